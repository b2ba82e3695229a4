#include "language_expectation.h"

const t_language_expectation expected_german = {
    "German",
    // unset entries
    usual_unset_entries(),
    // exact texts
    {
        {174, "Material"},
        {269, "Rotation"},
        {504, "Tabellen "},
    },
    // shown entries equal to English
    {174, 269},
    // entries allowed empty
    {},
    // script of the shown texts
    {{is_latin_letter}, {}},
};
