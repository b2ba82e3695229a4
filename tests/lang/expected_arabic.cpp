#include "language_expectation.h"

const t_language_expectation expected_arabic = {
    "Arabic",
    // unset entries
    {79, 597, 598, 599, 601, 602, 603, 604, 605, 606},
    // exact texts
    {
    },
    // shown entries equal to English
    {},
    // entries allowed empty
    {},
    // script of the shown texts
    {{is_arabic}, {}},
};
