#include "language_expectation.h"

// Every language record; a new language adds its line.
const t_language_expectation* const language_expectations[] = {
    &expected_afrikaans,
    &expected_chinese,
    &expected_french,
    &expected_german,
    &expected_hungarian,
    &expected_italian,
    &expected_korean,
    &expected_latvian,
    &expected_polish,
    &expected_portuguese,
    &expected_slovak,
    &expected_slovenian,
    &expected_spanish,
    &expected_swedish,
};

const std::size_t language_expectation_count = sizeof(language_expectations) / sizeof(language_expectations[0]);
