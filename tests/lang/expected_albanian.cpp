#include "language_expectation.h"

const t_language_expectation expected_albanian = {
    "Albanian",
    // unset entries
    usual_unset_entries(),
    // exact texts
    {
        {141, "Interface"},
        {321, "Sizes"},
        {543, "Updates"},
    },
    // shown entries equal to English
    {141, 321, 543},
    // entries allowed empty
    {},
    // script of the shown texts
    {{is_latin_letter}, {}},
};
