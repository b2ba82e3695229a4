#include "language_expectation.h"

const t_language_expectation expected_hindi = {
    "Hindi",
    // unset entries
    usual_unset_entries(),
    // exact texts
    {
        {45, "कॉलम"},
        {547, "डाउनलोड"},
    },
    // shown entries equal to English
    {},
    // entries allowed empty
    {},
    // script of the shown texts
    {{is_devanagari}, {}},
};
