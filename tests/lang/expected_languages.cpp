#include "language_expectation.h"

// Every language record, defined in expected_<suffix>.cpp. A new language
// adds one line to the declarations and one to the array.
extern const t_language_expectation expected_polish;

const t_language_expectation* const language_expectations[] = {
    &expected_polish,
};

const std::size_t language_expectation_count = sizeof(language_expectations) / sizeof(language_expectations[0]);
