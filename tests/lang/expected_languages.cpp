#include "language_expectation.h"

// Every language record; a new language adds its line.
const t_language_expectation* const language_expectations[] = {
    &expected_afrikaans,
    &expected_french,
    &expected_german,
    &expected_italian,
    &expected_polish,
    &expected_portuguese,
    &expected_spanish,
};

const std::size_t language_expectation_count = sizeof(language_expectations) / sizeof(language_expectations[0]);
