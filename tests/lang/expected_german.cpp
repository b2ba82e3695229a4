#include "language_expectation.h"

extern const t_language_expectation expected_german = {
    "German",
    usual_unset_entries(),
    {
        {174, "Material"},
        {269, "Rotation"},
        {504, "Tabellen "},
    },
    {174, 269},
    {},
    {{is_latin_letter}, {}},
};
