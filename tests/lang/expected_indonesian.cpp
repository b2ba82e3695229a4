#include "language_expectation.h"

const t_language_expectation expected_indonesian = {
    "Indonesian",
    // unset entries
    usual_unset_entries(),
    // exact texts
    {
        {149, "Label"},
        {150, "Label"},
    },
    // shown entries equal to English
    {149},
    // entries allowed empty
    {},
    // script of the shown texts
    {{is_ascii_letter}, {}},
};
