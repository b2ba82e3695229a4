#ifndef TREVALO_ENGINES_SHEET_SHEET_TRIM_H
#define TREVALO_ENGINES_SHEET_SHEET_TRIM_H

#include <cstdint>
#include <pugixml.hpp>

// The margins of a stock sheet that cannot be used.
struct t_sheet_trim {
    int32_t top_thick;     // at y = 0
    int32_t left_thick;    // at x = 0
    int32_t bottom_thick;  // at y = the sheet's width
    int32_t right_thick;   // at x = the sheet's length

    t_sheet_trim();
    explicit t_sheet_trim(int32_t all_sides);

    bool equals(const t_sheet_trim& other) const;
    // All four sides 0.
    bool is_zero() const;

    // "top_thick", "left_thick", "bottom_thick", "right_thick".
    void write_xml(pugi::xml_node node) const;
    // A missing element reads as 0.
    void read_xml(pugi::xml_node node);
};

#endif
