#include "language_expectation.h"

extern const t_language_expectation expected_afrikaans = {
    "Afrikaans",
    usual_unset_entries(),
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
    {30, 141, 148, 149, 150, 238, 297, 359, 389},
    {},
    {{is_latin_letter}, {}},
};
