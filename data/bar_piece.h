#pragma once

#include <cstdint>

#include <pugixml.hpp>

#include "foundation/mixed_number.h"
#include "foundation/own_string.h"

struct t_part;

// One piece placed on a cut bar, in cutting order. The angles are the end
// angles in degrees: original_a1 / original_a2 as the part gives them, a1 / a2
// as the piece lies on the bar after the optimiser's turns.
struct t_bar_piece {
    t_mixed_number length;
    t_string label;
    double original_a1;
    double original_a2;
    double a1;
    double a2;
    uint8_t rotated_ox;  // 1 when the optimiser turned the piece about that axis
    uint8_t rotated_oy;
    uint8_t rotated_oz;
    t_string customer;
    int32_t priority;
    int32_t part_index;  // index of the part in the parts list; not stored
    int32_t id;          // id of that part
    int32_t color;       // red + 256 green + 65536 blue
    t_mixed_number start_x;  // where the piece starts along the bar

    t_bar_piece();
    t_bar_piece(const t_bar_piece& other);
    t_bar_piece& operator=(const t_bar_piece& other);  // every field
    ~t_bar_piece();

    // Fills the part's length (width 0), quantity 1, label, customer, index
    // (from part_index), both angles (from the original angles), use_it 1 and
    // kind 1; the part's other fields keep their values.
    void to_part(t_part& part) const;

    // Whether the piece was cut for this part: length within 1e-6, label and
    // customer ignoring letter case, original angles within 1e-6 of the part's
    // angles, and equal colours.
    bool matches_part(const t_part& part) const;

    // Length, a1 and a2 within 1e-6, label and customer ignoring letter case,
    // the three rotation flags and the colour.
    bool operator==(const t_bar_piece& other) const;
    bool operator!=(const t_bar_piece& other) const { return !(*this == other); }

    // The children of a "piece" element. Always answer true.
    bool write_xml(pugi::xml_node element) const;
    // Fills a freshly constructed piece; missing elements give the defaults
    // (the four angles 90, colour 0xffffff, id -1). part_index stays -1.
    bool read_xml(pugi::xml_node element);
};

// A run of equal consecutive pieces of a bar.
struct t_bar_piece_group {
    t_mixed_number length;
    int32_t count;
    t_string label;
    double a1;
    double a2;
    t_string customer;

    t_bar_piece_group();

    // Takes length, label, customer and both angles of the piece; count 1.
    void assign_piece(const t_bar_piece& piece);
    // Length within 1e-6, label and customer ignoring letter case, a1 and a2
    // within 1e-6.
    bool matches(const t_bar_piece& piece) const;
    bool differs(const t_bar_piece& piece) const { return !matches(piece); }
};

// Groups the n pieces into runs of equal consecutive pieces. Returns a new[]
// array of n groups (null when n <= 0 or pieces is null), of which the first
// `run_count` are filled; the caller releases it with delete[].
t_bar_piece_group* group_bar_pieces(const t_bar_piece* pieces, int n, int& run_count);
