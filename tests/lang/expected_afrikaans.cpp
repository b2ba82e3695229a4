#include "language_expectation.h"

const t_language_expectation expected_afrikaans = {
    "Afrikaans",
    // unset entries
    usual_unset_entries(),
    // exact texts
    {
        {30, "Bottom"},
        {141, "Interface"},
        {148, "STOCK"},
        {149, "Label"},
        {150, "Labels"},
        {216, "PARTS"},
        {238, "Print"},
        {297, "Sheet"},
        {359, "Top"},
        {389, "Waste"},
    },
    // shown entries equal to English
    {30, 141, 148, 149, 150, 238, 297, 359, 389},
    // entries allowed empty
    {},
    // script of the shown texts
    {{is_latin_letter}, {}},
};
