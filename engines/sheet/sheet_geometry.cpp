/*
 * Geometry helpers over the piece, cut and waste records of a sheet layout. They find bounds of
 * pieces inside a rectangle, move the contents of two neighbouring blocks, clip rectangles to the
 * trimmed sheet, keep waste figures and waste order, match parts to pieces, and exchange array
 * ownership. Most of them treat a null array or a zero count as empty.
 */
#include "engines/sheet/sheet_geometry.h"

#include "foundation/tolerance.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

int32_t max_piece_x_in_rect(const t_sheet_piece* pieces, int32_t count, const t_sheet_rect& rect)
{
    // With no piece inside rect, the answer is rect.x1 itself; this also covers a null array.
    int32_t best = rect.x1;
    for (int32_t i = 0; pieces && i < count; ++i)
        if (pieces[i].is_inside(rect))
            best = std::max(best, std::max(pieces[i].top_x, pieces[i].bottom_x));
    return best;
}

int32_t max_piece_y_in_rect(const t_sheet_piece* pieces, int32_t count, const t_sheet_rect& rect)
{
    int32_t best = rect.y1;
    for (int32_t i = 0; pieces && i < count; ++i)
        if (pieces[i].is_inside(rect))
            best = std::max(best, std::max(pieces[i].top_y, pieces[i].bottom_y));
    return best;
}

namespace {

template <typename T>
void move_record(T& record, bool along_x, int32_t d)
{
    if (along_x) {
        record.top_x += d;
        record.bottom_x += d;
    } else {
        record.top_y += d;
        record.bottom_y += d;
    }
}

}  // namespace

void shift_layout_contents(t_sheet_piece* pieces, int32_t num_pieces, t_sheet_cut* cuts, int32_t num_cuts,
                           t_sheet_waste* wastes, int32_t num_wastes, int32_t skip_1, int32_t skip_2,
                           int32_t skip_3, const t_sheet_rect& r1, const t_sheet_rect& r2, bool along_x, int32_t a,
                           int32_t b, int32_t kerf)
{
    // Example: a = 300, b = 500 and kerf = 4 move r1's contents by +504 and r2's contents by -304.
    const int32_t forward = b + kerf;
    const int32_t back = -(a + kerf);
    for (int32_t i = 0; cuts && i < num_cuts; ++i) {
        // The three skip indices exclude cuts only; pieces and wastes are always tested. A record
        // inside both rectangles moves with r1.
        if (i == skip_1 || i == skip_2 || i == skip_3)
            continue;
        if (cuts[i].is_inside(r1))
            move_record(cuts[i], along_x, forward);
        else if (cuts[i].is_inside(r2))
            move_record(cuts[i], along_x, back);
    }
    for (int32_t i = 0; pieces && i < num_pieces; ++i) {
        if (pieces[i].is_inside(r1))
            move_record(pieces[i], along_x, forward);
        else if (pieces[i].is_inside(r2))
            move_record(pieces[i], along_x, back);
    }
    for (int32_t i = 0; wastes && i < num_wastes; ++i) {
        if (wastes[i].is_inside(r1))
            move_record(wastes[i], along_x, forward);
        else if (wastes[i].is_inside(r2))
            move_record(wastes[i], along_x, back);
    }
}

bool cut_inside_corner_rect(const t_sheet_cut* cuts, int32_t count, int32_t i, int32_t limit,
                            const t_sheet_rect& rect)
{
    // limit < count answers true before any other check, even for a null array or an index out of
    // range.
    if (limit < count)
        return true;
    if (!cuts || i < 0 || i >= count)
        return false;
    // The corner rectangle runs from cut i's top point to rect's second corner; a zero width or
    // height leaves no interior to cross.
    t_sheet_rect corner(cuts[i].top_x, cuts[i].top_y, rect.x2, rect.y2);
    if (corner.x1 == corner.x2 || corner.y1 == corner.y2)
        return false;
    for (int32_t k = 0; k < count; ++k)
        if (cuts[k].crosses_interior(corner))
            return true;
    return false;
}

void clip_to_usable_area(int32_t& x1, int32_t& y1, int32_t& x2, int32_t& y2, int32_t length, int32_t width,
                         const t_sheet_trim& trim)
{
    // Negative trims count as 0. The right and bottom edges are computed in 64 bits, so a large
    // length less a trim cannot overflow. Example: length 3000 with a right trim of 10 clips x2 =
    // 3000 to 2990.
    const int64_t right = int64_t(length) - std::max(trim.right_thick, 0);
    const int64_t bottom = int64_t(width) - std::max(trim.bottom_thick, 0);
    x1 = std::max(x1, std::max(trim.left_thick, 0));
    y1 = std::max(y1, std::max(trim.top_thick, 0));
    x2 = int32_t(std::min<int64_t>(x2, right));
    y2 = int32_t(std::min<int64_t>(y2, bottom));
}

void remove_degenerate_wastes(t_sheet_waste* wastes, int32_t& count)
{
    if (!wastes || count <= 0)
        return;
    // Stable compaction in place: kept trails i, and a record is copied only after an earlier one
    // has been dropped.
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (wastes[i].width < 1 || wastes[i].height < 1)
            continue;
        if (kept != i)
            wastes[kept] = wastes[i];
        ++kept;
    }
    count = kept;
}

void add_waste_area(double area, double& total, double& max1, double& max2, double& max3)
{
    total += area;
    // Example with maxima 50, 30, 10: adding 40 gives 50, 40, 30; adding an area equal to 50 gives
    // 50, 50, 30; adding 5 changes only the total.
    const int c1 = compare_within(area, max1, 0.01);
    if (c1 > 0) {
        max3 = max2;
        max2 = max1;
        max1 = area;
    } else if (c1 == 0) {
        max3 = max2;
        max2 = max1;
    } else {
        const int c2 = compare_within(area, max2, 0.01);
        if (c2 > 0) {
            max3 = max2;
            max2 = area;
        } else if (c2 == 0) {
            max3 = max2;
        } else if (compare_within(area, max3, 0.01) > 0) {
            max3 = area;
        }
    }
}

int compare_wastes_by_position(const t_sheet_waste& a, const t_sheet_waste& b)
{
    // Summing top and bottom gives twice each centre. Comparing the difference with the sum of the
    // heights tests whether the two wastes overlap vertically. Overlapping wastes are ordered by
    // top_x, and a tie answers 1.
    int64_t dy = (static_cast<int64_t>(a.top_y) + a.bottom_y) - (static_cast<int64_t>(b.top_y) + b.bottom_y);
    if (std::llabs(dy) < static_cast<int64_t>(a.height) + b.height)
        return a.top_x < b.top_x ? -1 : 1;
    int64_t dx = (static_cast<int64_t>(a.top_x) + a.bottom_x) - (static_cast<int64_t>(b.top_x) + b.bottom_x);
    bool x_overlap = std::llabs(dx) < static_cast<int64_t>(a.width) + b.width;
    // Otherwise a comes second only when the two overlap along x and a.top_y is at least b.top_y.
    // Every other case answers -1, so 0 is never returned.
    if (x_overlap && a.top_y >= b.top_y)
        return 1;
    return -1;
}

int part_matches_piece(const t_sheet_part* parts, int32_t num_parts, int32_t k, const t_sheet_piece& piece)
{
    if (!parts || k < 0 || k >= num_parts || piece.part_index < 0 || piece.part_index >= num_parts)
        return 0;
    const t_sheet_part& part = parts[k];
    const t_sheet_part& placed = parts[piece.part_index];
    // Example: a part k of 600 x 200 that may rotate, against a piece of a 200 x 600 part, answers
    // 2. A piece of a 600 x 200 part answers 1, whatever either part allows.
    if (part.length == placed.length && part.width == placed.width)
        return 1;
    if (part.allow_rotation != 0 && part.length == placed.width && part.width == placed.length)
        return 2;
    return 0;
}

void swap_layout_arrays(t_sheet_layout_base& layout, t_sheet_layout_arrays& arrays)
{
    // Only the three pointers change hands; the counts of both sides stay as they were.
    std::swap(layout.pieces, arrays.pieces);
    std::swap(layout.cuts, arrays.cuts);
    std::swap(layout.wastes, arrays.wastes);
}

bool prefer_split_by_threshold(const int32_t first[2], const int32_t second[2], int32_t e)
{
    // Example with e = 100: first {80, 300} and second {120, 90} each have one side below 100, so
    // the shorter sides 80 and 90 decide, in favour of first.
    int below_first = int(first[0] < e) + int(first[1] < e);
    int below_second = int(second[0] < e) + int(second[1] < e);
    if (below_first != below_second)
        return below_first < below_second;
    int32_t short_first = std::min(first[0], first[1]);
    int32_t short_second = std::min(second[0], second[1]);
    if (short_first != short_second)
        return short_first < short_second;
    return std::max(second[0], second[1]) < std::max(first[0], first[1]);
}
