#include "language_expectation.h"

// Every language record, defined in expected_<suffix>.cpp. A new language
// adds its declaration below and its line to the array.
extern const t_language_expectation expected_afrikaans;
extern const t_language_expectation expected_french;
extern const t_language_expectation expected_german;
extern const t_language_expectation expected_italian;
extern const t_language_expectation expected_polish;
extern const t_language_expectation expected_portuguese;
extern const t_language_expectation expected_spanish;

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
