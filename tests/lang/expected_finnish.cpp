#include "language_expectation.h"

const t_language_expectation expected_finnish = {
    "Finnish",
    // unset entries
    {493, 555, 597, 598, 599, 601, 602, 603, 604, 605, 606},
    // exact texts
    {
        {3, "Pieces"},
        {62, "Cuts"},
        {359, "Top"},
        {504, "taulukot "},
    },
    // shown entries equal to English
    {3, 62, 359},
    // entries allowed empty
    {},
    // script of the shown texts
    {{is_latin_letter}, {}},
};
