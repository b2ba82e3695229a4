#include "language_expectation.h"

const t_language_expectation expected_latvian = {
    "Latvian",
    // unset entries
    {493, 555, 597, 598, 599, 601, 602, 603, 604, 605, 606},
    // exact texts
    {
        {504, "galdi "},
    },
    // shown entries equal to English
    {},
    // entries allowed empty
    {},
    // script of the shown texts
    {{is_latin_letter}, {}},
};
