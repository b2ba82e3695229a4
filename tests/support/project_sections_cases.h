// Shared by the plain and the window tests of the project options: records
// as the project commands make them, and the four section boxes as text.
#ifndef TREVALO_TESTS_SUPPORT_PROJECT_SECTIONS_CASES_H
#define TREVALO_TESTS_SUPPORT_PROJECT_SECTIONS_CASES_H

#include <cstdint>
#include <string>

#include "data/project_sections_choice.h"
#include "data/save_load_options.h"

// A record set to the defaults with the available sections (bytes 8 to 11)
// as given.
inline t_save_load_options sections_available(int parts, int stock, int parameters, int results)
{
    t_save_load_options options;
    options.flags[t_save_load_options::found_parts] = static_cast<uint8_t>(parts);
    options.flags[t_save_load_options::found_stock] = static_cast<uint8_t>(stock);
    options.flags[t_save_load_options::found_parameters] = static_cast<uint8_t>(parameters);
    options.flags[t_save_load_options::found_results] = static_cast<uint8_t>(results);
    return options;
}

// The boxes as "EeTt" per box, parts to results: enabled (E) or not (e),
// ticked (T) or not (t); e.g. "eT et eT ET".
inline std::string sections_text(const t_project_sections_choice& choice)
{
    std::string text;
    for (const t_project_sections_choice::t_box& box : choice.boxes) {
        text += box.enabled ? 'E' : 'e';
        text += box.ticked ? 'T' : 't';
        text += ' ';
    }
    text.pop_back();
    return text;
}

#endif
