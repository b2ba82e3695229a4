/*
 * Gathers pointers to the language records into one array for the parameterized suite and
 * find_language_expectation to iterate, with the count worked out from the array itself.
 */
#include "language_expectation.h"

// Every language record; a new language adds its line.
const t_language_expectation* const language_expectations[] = {
    &expected_afrikaans,
    &expected_albanian,
    &expected_bulgarian,
    &expected_croatian,
    &expected_czech,
    &expected_french,
    &expected_german,
    &expected_greek,
    &expected_hindi,
    &expected_indonesian,
    &expected_italian,
    &expected_lithuanian,
    &expected_malaysian,
    &expected_polish,
    &expected_portuguese,
    &expected_romana,
    &expected_russian,
    &expected_spanish,
    &expected_turkish,
    &expected_ukrainian,
    &expected_vietnamese,
};

// The whole array's size over one pointer's size gives the number of lines, so the 21 pointers
// listed give 21 and a new line needs no other change.
const std::size_t language_expectation_count = sizeof(language_expectations) / sizeof(language_expectations[0]);
