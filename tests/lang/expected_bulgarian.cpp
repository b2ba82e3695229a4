#include "language_expectation.h"

const t_language_expectation expected_bulgarian = {
    "Bulgarian",
    // unset entries
    {602, 603, 604, 605, 606},
    // exact texts
    {},
    // shown entries equal to English
    {},
    // entries allowed empty
    {},
    // script of the shown texts
    {{is_cyrillic}, {}},
};
