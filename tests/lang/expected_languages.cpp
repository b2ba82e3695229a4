#include "language_expectation.h"

// Every language record; a new language adds its line.
const t_language_expectation* const language_expectations[] = {
    &expected_afrikaans,
    &expected_arabic,
    &expected_bulgarian,
    &expected_chinese,
    &expected_croatian,
    &expected_czech,
    &expected_danish,
    &expected_dutch,
    &expected_estonian,
    &expected_finnish,
    &expected_french,
    &expected_german,
    &expected_greek,
    &expected_hungarian,
    &expected_italian,
    &expected_korean,
    &expected_latvian,
    &expected_norwegian,
    &expected_polish,
    &expected_portuguese,
    &expected_romana,
    &expected_russian,
    &expected_slovak,
    &expected_slovenian,
    &expected_spanish,
    &expected_swedish,
    &expected_thai,
    &expected_ukrainian,
};

const std::size_t language_expectation_count = sizeof(language_expectations) / sizeof(language_expectations[0]);
