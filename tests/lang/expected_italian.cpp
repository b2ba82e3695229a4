#include "language_expectation.h"

const t_language_expectation expected_italian = {
    "Italian",
    // unset entries
    {604, 605, 606},
    // exact texts
    {
        {238, "Stampa"},
        {555, "Stampa"},
    },
    // shown entries equal to English
    {},
    // entries allowed empty
    {},
    // script of the shown texts
    {{is_latin_letter}, {}},
};
