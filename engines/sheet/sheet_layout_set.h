#ifndef TREVALO_ENGINES_SHEET_SHEET_LAYOUT_SET_H
#define TREVALO_ENGINES_SHEET_SHEET_LAYOUT_SET_H

#include "engines/sheet/sheet_layout.h"
#include "foundation/list.h"

#include <cstdint>

// The result of one run: an owned list of layouts (t_sheet_layout*, in the
// order the sheets were filled) with its totals and the two placement maps.
struct t_sheet_layout_set {
    t_list layouts;
    double waste;       // total area of all wastes
    double surfmax1;    // largest area_max1 of the layouts
    double surfmax2;
    double surfmax3;
    int32_t num_wastes;
    int32_t num_pieces;
    int32_t num_cuts;
    int32_t* repository_index_where_a_demand_piece_is_placed;  // per part index: stock index, -1 none
    int32_t* sheet_index_of_a_repository_piece;               // per stock index: layout position, -1 none
    int32_t num_stocks;
    int32_t num_parts;
    double covered_area;
    double covered_area_percent;
    double sheet_area;
    double waste_plus_cuts_coverage;  // sheet area not covered by pieces
    int32_t last_sheet_last_x;
    int32_t last_sheet_last_y;
    int32_t last_sheet_Length;
    int32_t last_sheet_Width;

    t_sheet_layout_set();
    ~t_sheet_layout_set();
    t_sheet_layout_set(const t_sheet_layout_set&) = delete;
    t_sheet_layout_set& operator=(const t_sheet_layout_set&) = delete;

    // Deletes every layout; the two maps sized to num_parts and num_stocks and
    // filled with -1; every figure 0.
    void reset();
    // Deletes every layout, frees both maps, every figure 0.
    void clear();
    // Deep copy of another set.
    void assign(const t_sheet_layout_set& other);

    // Number of layouts, and layout i (null out of range).
    int32_t count() const { return layouts.count; }
    t_sheet_layout* layout_at(int32_t i) const;
    // Appends an owned layout.
    void add_layout(t_sheet_layout* layout);

    // Recomputes the layout figures and the set totals; m is the minimal useful size.
    void compute_totals(int32_t minimal_useful_size);
    // Moves the other set's layouts behind this set's and merges the figures
    // and the maps; the other set keeps no layout.
    void append_set(t_sheet_layout_set& other);

    // Whether result set a is better than b.
    static bool is_better_than(const t_sheet_layout_set& a, const t_sheet_layout_set& b, uint8_t engine_0,
                               uint8_t engine_1, uint8_t waste_type, uint8_t first_direction_multi_stages);

    // Writes the dump of every layout and of the totals to a new text file.
    // False when the file cannot be opened.
    bool write_statistics_file(const char* path) const;

private:
    void delete_layouts();
    void zero_figures();
    int32_t parts_capacity;
    int32_t stocks_capacity;
};

#endif
