#include "language_expectation.h"

const t_language_expectation expected_czech = {
    "Czech",
    // unset entries
    {602, 603, 604, 605, 606},
    // exact texts
    {
        {107, "Export"},
    },
    // shown entries equal to English
    {107},
    // entries allowed empty
    {},
    // script of the shown texts
    {{is_latin_letter}, {}},
};
