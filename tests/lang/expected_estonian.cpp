#include "language_expectation.h"

const t_language_expectation expected_estonian = {
    "Estonian",
    // unset entries
    {493, 555, 597, 598, 599, 601, 602, 603, 604, 605, 606},
    // exact texts
    {
        {141, "Interface"},
        {150, "Labels"},
        {216, "PARTS"},
        {504, "Tabelid "},
    },
    // shown entries equal to English
    {141, 150},
    // entries allowed empty
    {},
    // script of the shown texts
    {{is_latin_letter}, {}},
};
