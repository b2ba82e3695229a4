#include "language_expectation.h"

extern const t_language_expectation expected_italian = {
    "Italian",
    {604, 605, 606},
    {
        {238, "Stampa"},
        {555, "Stampa"},
    },
    {},
    {},
    {{is_latin_letter}, {}},
};
