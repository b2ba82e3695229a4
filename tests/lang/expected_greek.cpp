#include "language_expectation.h"

const t_language_expectation expected_greek = {
    "Greek",
    // unset entries
    usual_unset_entries(),
    // exact texts
    {
        {83, "Θέλετε να διαγράψετε τα δεδομένα;"},
        {504, "πίνακες "},
        {538, "Current version"},
    },
    // shown entries equal to English
    {538},
    // entries allowed empty
    {},
    // script of the shown texts
    {{is_greek}, {538}},
};
