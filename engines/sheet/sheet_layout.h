#ifndef TREVALO_ENGINES_SHEET_SHEET_LAYOUT_H
#define TREVALO_ENGINES_SHEET_SHEET_LAYOUT_H

#include "engines/sheet/sheet_layout_base.h"

#include <cstdint>
#include <cstdio>

// One result layout: the base with its coverage and waste figures, the stock
// sheet it is cut from and the second cut list.
struct t_sheet_layout : t_sheet_layout_base {
    int32_t last_x;                     // x up to which the layout uses the sheet
    int32_t last_y;                     // y up to which the layout uses the sheet
    double covered_area_by_parts_full;  // area of the placed pieces
    double covered_area_percent;        // covered area x 100 / (L x W)
    double area_max1;                   // largest waste area
    double area_max2;                   // second largest
    double area_max3;                   // third largest
    double cut_waste;                   // sum of cut length x thickness
    double garbage_waste;               // area of wastes narrower than the minimal useful size
    double waste_surface;               // area of all wastes
    double cut_length;                  // sum of the cut lengths
    int32_t index_repository;           // index of the stock sheet, -1 none
    t_sheet_cut* second_cuts;           // cuts measured from the previous cut of their group
    int32_t num_second_cuts;

    t_sheet_layout();
    ~t_sheet_layout();
    t_sheet_layout(const t_sheet_layout&) = delete;
    t_sheet_layout& operator=(const t_sheet_layout&) = delete;

    // The waste (cut) array gets one more default entry after the counted
    // ones, which keep their places; the count is left to the caller.
    void grow_wastes();
    void grow_cuts();

    // Deep copy of the base, the second cut list and every figure.
    void assign(const t_sheet_layout& other);

    // Rebuilds second_cuts from the cuts: every cut measured from the nearest
    // earlier cut of the same level parity in its group.
    void make_second_cuts();

    // The base dump followed by the layout's figures.
    void print(FILE* file) const;
};

// Whether candidate a is better than the kept layout b: -1 a better, 1 worse,
// 0 equal. engine_0 / engine_1 are the flags of the running engine (both 0 for
// engine 2).
int compare_sheet_layouts(const t_sheet_layout& a, const t_sheet_layout& b, uint8_t engine_0, uint8_t engine_1,
                          uint8_t waste_type, uint8_t first_direction_multi_stages);
// The same order on covered_area_by_parts_full; layouts of different sheet
// sizes that are still tied after the extents give 1.
int compare_sheet_layouts_by_area(const t_sheet_layout& a, const t_sheet_layout& b, uint8_t engine_0,
                                  uint8_t engine_1, uint8_t waste_type, uint8_t first_direction_multi_stages);

#endif
