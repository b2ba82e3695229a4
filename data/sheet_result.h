#pragma once

#include <cstdint>
#include <cstdio>

#include <pugixml.hpp>

#include "data/cut.h"
#include "data/placed_part.h"
#include "data/result_board.h"
#include "data/waste.h"
#include "foundation/mixed_number.h"

// One 2-D result layout: the sheet that is cut (the board), the pieces placed
// on it, the guillotine cuts, the rectangles left over and the totals.
// The three arrays are owned, each allocated with new[] to exactly its count
// and null when empty.
struct t_sheet_result {
    t_mixed_number area_covered;  // the area covered by pieces
    t_cut* cuts;
    t_waste* wastes;
    t_placed_part* pieces;
    int32_t num_pieces;
    int32_t num_cuts;
    int32_t num_wastes;
    t_result_board board;
    int32_t quantity;             // how many sheets are cut with this layout
    uint8_t accepted;             // 1 while the accepted solution holds it; not stored
    double solution_cost;
    t_mixed_number garbage_waste; // area of waste too small to reuse
    t_mixed_number waste_surface; // area of all waste
    t_mixed_number cut_length;    // summed length of the cuts
    t_mixed_number cut_waste;     // area lost in cuts

    t_sheet_result();
    t_sheet_result(const t_sheet_result& other);  // deep copy, as copy_construct
    t_sheet_result& operator=(const t_sheet_result& other);  // deep copy
    ~t_sheet_result();

    // Frees the three arrays and zeroes their counts, solution_cost and
    // area_covered.
    void clear();
    // Makes this layout a deep copy of every field of `other`.
    void copy_construct(const t_sheet_result& other);

    // The same layout within the tolerance: equal boards, the same numbers of
    // pieces and cuts, every piece of `other` paired with its own piece of
    // this layout (corners within the tolerance, edge band names, label,
    // grinding, customer and row_index equal) and every cut likewise (its four
    // coordinates). The order of pieces and cuts, the wastes, the quantity and
    // the totals do not matter.
    bool equals(const t_sheet_result& other, double tolerance) const;

    // The children of a layout element: "board", "num_pieces", "pieces",
    // "num_cuts", "cuts", "num_wastes", "wastes", then "area_covered",
    // "quantity", "garbage_waste", "waste_surface", "cut_length", "cut_waste",
    // "solution_cost". The true-shape form writes the pieces in their reduced
    // form. `accepted` is not written. Always answer true.
    bool write_xml(pugi::xml_node element) const;
    bool write_xml_true_shape(pugi::xml_node element) const;
    // Replaces the layout by the one in `element`. The board comes from the
    // child "board", else "sheet", else the element itself; the counts are
    // those of the "piece", "cut" and "waste" children ("num_pieces" and its
    // kin are not read). Never fails; always answers true.
    bool read_xml(pugi::xml_node element);

    // The body of the results CSV for this layout: the board, then the pieces,
    // wastes and cuts as asked, every value followed by ";". Numbers follow
    // the numeric conventions in force in the calling thread (the user's: the
    // data files switch to "C" only while they are read or written). Labels
    // and customers holding ";", a quote or a line break are quoted.
    // Answers whether every write succeeded.
    bool write_csv(std::FILE* file, bool with_pieces, bool with_wastes, bool with_cuts) const;

    // Replace an array by one of n items (n below 0 counts as 0), the first
    // min(n, old count) copied and the rest default; nothing when n equals
    // the count.
    void resize_cuts(int n);
    void resize_pieces(int n);
    void resize_wastes(int n);
    // Replaces the three arrays by default items for the current counts (a
    // count below 0 becomes 0).
    void allocate_items();
    // Adds dx to every x and dy to every y of the cuts, wastes, pieces and
    // both board corners; each changed value becomes a plain decimal.
    void translate(double dx, double dy);
};
