#ifndef TREVALO_ENGINES_SHEET_SHEET_LAYOUT_BASE_H
#define TREVALO_ENGINES_SHEET_SHEET_LAYOUT_BASE_H

#include "engines/sheet/sheet_cut.h"
#include "engines/sheet/sheet_piece.h"
#include "engines/sheet/sheet_waste.h"

#include <cstdint>
#include <cstdio>

// The base of every layout the sheet optimiser builds: the sheet's size and
// the owned arrays of placed pieces, cuts (in cutting order) and wastes.
struct t_sheet_layout_base {
    int32_t L;           // sheet length
    int32_t W;           // sheet width
    int32_t part_count;  // number of parts the arrays were made for
    t_sheet_piece* pieces;
    int32_t num_pieces;
    t_sheet_cut* cuts;
    int32_t num_cuts;
    t_sheet_waste* wastes;
    int32_t num_wastes;

    t_sheet_layout_base();
    ~t_sheet_layout_base();
    t_sheet_layout_base(const t_sheet_layout_base&) = delete;
    t_sheet_layout_base& operator=(const t_sheet_layout_base&) = delete;

    // Frees the three arrays; counts and part_count 0; L and W kept.
    void clear();
    // Deep copy of the arrays (as many elements as the other's counts), the
    // counts, part_count, L and W.
    void assign(const t_sheet_layout_base& other);
    // Same counts, L and W; cuts equal in order; wastes and pieces with equal
    // corners in order.
    bool equals(const t_sheet_layout_base& other) const;

    // Moves every waste, piece and cut by d along x (y); d <= 0 does nothing.
    void shift_x(int32_t d);
    void shift_y(int32_t d);

    // The text dump of the sizes, the counts, the cuts and the wastes.
    void print(FILE* file) const;
};

#endif
