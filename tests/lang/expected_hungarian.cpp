#include "language_expectation.h"

const t_language_expectation expected_hungarian = {
    "Hungarian",
    // unset entries
    usual_unset_entries(),
    // exact texts
    {
        {107, "Export"},
        {238, "Nyomtatás"},
        {504, "asztalok "},
        {555, "Nyomtatás"},
    },
    // shown entries equal to English
    {107},
    // entries allowed empty
    {},
    // script of the shown texts
    {{is_latin_letter}, {}},
};
