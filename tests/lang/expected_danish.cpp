#include "language_expectation.h"

const t_language_expectation expected_danish = {
    "Danish",
    // unset entries
    {493, 597, 598, 599, 601, 602, 603, 604, 605, 606},
    // exact texts
    {
        {62, "Cuts"},
        {148, "STOCK"},
        {238, "Print"},
        {269, "Rotation"},
        {359, "Top"},
        {555, "Trykning"},
    },
    // shown entries equal to English
    {62, 148, 238, 269, 359},
    // entries allowed empty
    {},
    // script of the shown texts
    {{is_latin_letter}, {}},
};
