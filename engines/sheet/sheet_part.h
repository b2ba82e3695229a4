#ifndef TREVALO_ENGINES_SHEET_SHEET_PART_H
#define TREVALO_ENGINES_SHEET_SHEET_PART_H

#include <cstdint>
#include <pugixml.hpp>

// One part to cut (one entry per unit of quantity), sizes in engine units.
struct t_sheet_part {
    int32_t length;          // size along x
    int32_t width;           // size along y
    uint8_t allow_rotation;  // 1 may turn, 0 may not, 255 not set
    uint8_t stored_rotated;  // 1 in a candidate copy that holds the part turned
    int32_t index;           // position of the part in the input array
    int64_t user_data;       // the caller's value
    int32_t fit_count;       // number of stock sheets the part fits on
    uint8_t grain;           // 0 none, 1 or 2 a direction, 255 not set

    t_sheet_part();

    void assign(const t_sheet_part& other);
    // Same length, width, allow_rotation and grain.
    bool equals(const t_sheet_part& other) const;

    // Appends "length", "width", "grain", "allow_rotation" and "id".
    void write_xml(pugi::xml_node node) const;
    // Reads the children written by write_xml; missing numbers give 0, a
    // missing "grain" or "allow_rotation" leaves 255 (not set).
    void read_xml(pugi::xml_node node);
};

// One "row" child per part.
void write_sheet_parts_xml(pugi::xml_node node, const t_sheet_part* parts, int32_t count);
// Reads every "row" child of node into a new array (its length in count,
// null and 0 when there is none); each part's index is its row position.
t_sheet_part* read_sheet_parts_xml(pugi::xml_node node, int32_t& count);

// Swaps the part's length and width and the two values of the pair.
void swap_part_sides(t_sheet_part& part, int32_t pair[2]);
// Writes into output a copy of every part turned: length and width exchanged,
// a grain of 1 or 2 turned into the other (0 and 255 kept).
void rotate_part_list(const t_sheet_part* parts, int32_t count, t_sheet_part* output);

#endif
