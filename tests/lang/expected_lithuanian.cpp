#include "language_expectation.h"

const t_language_expectation expected_lithuanian = {
    "Lithuanian",
    // unset entries
    usual_unset_entries(),
    // exact texts
    {
    },
    // shown entries equal to English
    {},
    // entries allowed empty
    {},
    // script of the shown texts
    {{is_latin_letter}, {}},
};
