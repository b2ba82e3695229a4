/*
 * Builds a guillotine strip layout of one sheet from a pattern of strips and pieces, returned as a
 * heap-allocated t_sheet_layout. t_strip_builder records pieces, cuts and wastes in strip
 * coordinates (u along the strips, v across) and turns them into x/y as it stores them, while
 * tracking the longest cut. build_strip_layout first walks every strip and piece to check that all
 * fit inside the trims with a kerf between them, and rejects the pattern before anything is
 * recorded. It then records whole-sheet trim and strip cuts (level 0), cuts inside each strip
 * (level 1) and cuts under low pieces (level 2), together with the wastes they leave. Finally it
 * checks the cut length limit, copies the records into arrays and computes the area and cut
 * figures.
 */
#include "engines/sheet/pattern_layout.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// The layout under construction in strip coordinates (u along the strips, v
// across them); records are turned into x/y when they are added.
struct t_strip_builder {
    // True when u runs along y and v along x (vertical strips); false when u is x and v is y.
    bool columns;
    // Largest u-extent plus v-extent of any recorded cut; each cut runs along one axis, so one
    // term is zero and the sum is that cut's length, later compared with maximal_cut_length.
    int64_t longest_cut;
    std::vector<t_sheet_piece> pieces;
    std::vector<t_sheet_cut> cuts;
    std::vector<t_sheet_waste> wastes;

    explicit t_strip_builder(bool c) : columns(c), longest_cut(0) {}

    // With columns true, u = 10 and v = 20 give x = 20 and y = 10. The narrowing keeps the value
    // because every coordinate lies within the int32_t sheet sizes.
    void to_xy(int64_t u, int64_t v, int32_t& x, int32_t& y) const
    {
        x = static_cast<int32_t>(columns ? v : u);
        y = static_cast<int32_t>(columns ? u : v);
    }

    // A cut across the v axis at u, from v1 to v2 (vertical for rows).
    void cut_at_u(int64_t u, int64_t v1, int64_t v2, int64_t thickness, int32_t level)
    {
        add_cut(u, v1, u, v2, thickness, level);
    }
    // A cut along the u axis at v, from u1 to u2 (horizontal for rows).
    void cut_at_v(int64_t v, int64_t u1, int64_t u2, int64_t thickness, int32_t level)
    {
        add_cut(u1, v, u2, v, thickness, level);
    }

    void add_cut(int64_t u1, int64_t v1, int64_t u2, int64_t v2, int64_t thickness, int32_t level)
    {
        t_sheet_cut cut;
        to_xy(u1, v1, cut.top_x, cut.top_y);
        to_xy(u2, v2, cut.bottom_x, cut.bottom_y);
        cut.thickness = static_cast<int32_t>(thickness);
        cut.level = level;
        longest_cut = std::max(longest_cut, (u2 - u1) + (v2 - v1));
        cuts.push_back(cut);
    }

    void add_waste(int64_t u1, int64_t v1, int64_t u2, int64_t v2, int32_t level, uint8_t in_strip)
    {
        // Empty or inverted rectangles are dropped, so callers can pass leftovers that may be
        // zero-sized, such as the end of a strip filled exactly to u_end, without checking first.
        if (u2 <= u1 || v2 <= v1)
            return;
        int32_t x1, y1, x2, y2;
        to_xy(u1, v1, x1, y1);
        to_xy(u2, v2, x2, y2);
        t_sheet_waste waste(x1, y1, x2, y2);
        waste.level = level;
        waste.in_strip = in_strip;
        wastes.push_back(waste);
    }

    void add_piece(int64_t u1, int64_t v1, int64_t u2, int64_t v2, const t_pattern_piece& source)
    {
        t_sheet_piece piece;
        to_xy(u1, v1, piece.top_x, piece.top_y);
        to_xy(u2, v2, piece.bottom_x, piece.bottom_y);
        // Length and width are x and y extents, so for vertical strips length is the piece's
        // across size.
        piece.length = piece.bottom_x - piece.top_x;
        piece.width = piece.bottom_y - piece.top_y;
        piece.rotated = source.rotated;
        piece.part_index = source.type;
        piece.user_data = 0;
        pieces.push_back(piece);
    }
};

template <typename T>
T* copy_array(const std::vector<T>& items)
{
    // An empty vector gives a null array to go with its zero count; otherwise the array comes from
    // new[] and the caller must release it with delete[].
    if (items.empty())
        return nullptr;
    T* array = new T[items.size()];
    std::copy(items.begin(), items.end(), array);
    return array;
}

}  // namespace

t_sheet_layout* build_strip_layout(int32_t length, int32_t width, const t_sheet_trim& trim, int32_t ct,
                                   bool columns, const t_pattern_strip* strips, int32_t strip_count,
                                   const t_pattern_piece* pieces, int32_t piece_count, int32_t maximal_cut_length)
{
    if (length <= 0 || width <= 0 || !strips || strip_count <= 0 || !pieces || piece_count <= 0)
        return nullptr;
    // A negative kerf counts as none; negative trims below are clamped to zero in the same way.
    const int64_t kerf = ct > 0 ? ct : 0;
    // Strip coordinates: U along the strips, V across; u0/u1 the trims at the
    // start and the end of a strip, v0/v1 those before the first strip and
    // after the last.
    const int64_t U = columns ? width : length;
    const int64_t V = columns ? length : width;
    const int64_t u0 = std::max<int32_t>(columns ? trim.top_thick : trim.left_thick, 0);
    const int64_t u1 = std::max<int32_t>(columns ? trim.bottom_thick : trim.right_thick, 0);
    const int64_t v0 = std::max<int32_t>(columns ? trim.left_thick : trim.top_thick, 0);
    const int64_t v1 = std::max<int32_t>(columns ? trim.right_thick : trim.bottom_thick, 0);
    const int64_t u_end = U - u1;  // usable room along a strip: [u0, u_end)
    const int64_t v_end = V - v1;  // usable room across the strips: [v0, v_end)
    if (u_end <= u0 || v_end <= v0)
        return nullptr;

    // Everything must fit before anything is recorded.
    int64_t v = v0;
    int32_t placed = 0;
    for (int32_t s = 0; s < strip_count; ++s) {
        const t_pattern_strip& strip = strips[s];
        // The range test subtracts rather than adding first_piece + piece_count, so it cannot
        // overflow; with piece_count 10 and a strip of 3 pieces, first_piece may be 0..7.
        if (strip.height <= 0 || strip.piece_count < 0 || strip.first_piece < 0 ||
            strip.first_piece > piece_count - strip.piece_count)
            return nullptr;
        // A kerf separates strips but none comes before the first, the same spacing the recording
        // pass uses.
        if (s > 0)
            v += kerf;
        if (v + strip.height > v_end)
            return nullptr;
        int64_t u = u0;
        for (int32_t k = 0; k < strip.piece_count; ++k) {
            const t_pattern_piece& p = pieces[strip.first_piece + k];
            if (p.along <= 0 || p.across <= 0 || p.across > strip.height)
                return nullptr;
            if (k > 0)
                u += kerf;
            if (u + p.along > u_end)
                return nullptr;
            u += p.along;
        }
        v += strip.height;
        placed += strip.piece_count;
    }
    // Strips without pieces pass the checks, but a pattern with no piece at all is rejected.
    if (placed <= 0)
        return nullptr;

    t_strip_builder b(columns);
    // Trims across the strips: cuts over the whole sheet.
    if (v0 > 0) {
        // The cut lies inside the trim and ends at v0, with thickness min(kerf, v0). With v0 = 10
        // and kerf = 4 the cut is at 6, thickness 4, and 0..6 is waste; with v0 = 3 the cut is at
        // 0, thickness 3, and the empty waste is dropped.
        const int64_t at = std::max<int64_t>(v0 - kerf, 0);
        b.cut_at_v(at, 0, U, v0 - at, 0);
        b.add_waste(0, 0, U, at, 0, 0);
    }
    if (v1 > 0) {
        // Mirror of the first trim: the cut starts at v_end and the trim beyond it is waste.
        const int64_t t = std::min(kerf, v1);
        b.cut_at_v(v_end, 0, U, t, 0);
        b.add_waste(0, v_end + t, U, V, 0, 0);
    }
    // The strip cuts.
    std::vector<int64_t> strip_start(static_cast<size_t>(strip_count));
    v = v0;
    for (int32_t s = 0; s < strip_count; ++s) {
        // Each strip's start is kept for the second pass, which lays out the strip's pieces.
        strip_start[static_cast<size_t>(s)] = v;
        const int64_t bottom = v + strips[s].height;
        const int64_t room = v_end - bottom;
        // Between strips the room is at least one kerf, reserved by the fit check, so strips land
        // where that check placed them; only after the last strip can the cut be thinner or, with
        // room 0, absent.
        const int64_t t = std::min(kerf, room);
        if (room > 0)
            b.cut_at_v(bottom, 0, U, t, 0);
        v = bottom + t;
    }
    // End of the last strip's cut; the room from here to v_end becomes waste at the end.
    const int64_t after_strips = v;
    // The strips' own cuts, strip by strip.
    for (int32_t s = 0; s < strip_count; ++s) {
        const t_pattern_strip& strip = strips[s];
        const int64_t top = strip_start[static_cast<size_t>(s)];
        const int64_t bottom = top + strip.height;
        // A strip's trim cuts span only the strip's height and share level 1 with the cuts between
        // its pieces.
        if (u0 > 0) {
            const int64_t at = std::max<int64_t>(u0 - kerf, 0);
            b.cut_at_u(at, top, bottom, u0 - at, 1);
            b.add_waste(0, top, at, bottom, 1, 1);
        }
        if (u1 > 0) {
            const int64_t t = std::min(kerf, u1);
            b.cut_at_u(u_end, top, bottom, t, 1);
            b.add_waste(u_end + t, top, U, bottom, 1, 1);
        }
        int64_t u = u0;
        for (int32_t k = 0; k < strip.piece_count; ++k) {
            const t_pattern_piece& p = pieces[strip.first_piece + k];
            const int64_t right = u + p.along;
            b.add_piece(u, top, right, top + p.across, p);
            // A piece lower than its strip gets a level 2 cut under it, as wide as the piece, and
            // the rest of the strip's height below that cut is waste.
            const int64_t gap = strip.height - p.across;
            if (gap > 0) {
                const int64_t t = std::min(kerf, gap);
                b.cut_at_v(top + p.across, u, right, t, 2);
                b.add_waste(u, top + p.across + t, right, bottom, 2, 1);
            }
            // Same room rule as between strips: full kerf while room is left, otherwise a thinner
            // cut or none.
            const int64_t room = u_end - right;
            const int64_t t = std::min(kerf, room);
            if (room > 0)
                b.cut_at_u(right, top, bottom, t, 1);
            u = right + t;
        }
        // Unfilled end of the strip; a strip with no pieces becomes waste along its whole length.
        b.add_waste(u, top, u_end, bottom, 1, 1);
    }
    b.add_waste(0, after_strips, U, v_end, 0, 0);

    // The check runs once every cut is recorded; returning here lets the builder's vectors go with
    // it.
    if (maximal_cut_length > 0 && b.longest_cut > maximal_cut_length)
        return nullptr;

    t_sheet_layout* layout = new t_sheet_layout;
    layout->L = length;
    layout->W = width;
    layout->part_count = static_cast<int32_t>(b.pieces.size());
    layout->num_pieces = static_cast<int32_t>(b.pieces.size());
    layout->pieces = copy_array(b.pieces);
    layout->num_cuts = static_cast<int32_t>(b.cuts.size());
    layout->cuts = copy_array(b.cuts);
    layout->num_wastes = static_cast<int32_t>(b.wastes.size());
    layout->wastes = copy_array(b.wastes);

    double covered = 0.0;
    for (const t_sheet_piece& p : b.pieces) {
        covered += static_cast<double>(p.length) * static_cast<double>(p.width);
        // last_x and last_y take the furthest piece corner in x and in y.
        layout->last_x = std::max(layout->last_x, p.bottom_x);
        layout->last_y = std::max(layout->last_y, p.bottom_y);
    }
    const double sheet_area = static_cast<double>(length) * static_cast<double>(width);
    layout->covered_area_by_parts_full = covered;
    // sheet_area is positive because length and width passed the first check; waste_surface counts
    // trims and kerf as well as recorded wastes.
    layout->covered_area_percent = covered * 100.0 / sheet_area;
    layout->waste_surface = sheet_area - covered;
    std::vector<double> areas;
    for (const t_sheet_waste& w : b.wastes)
        areas.push_back(static_cast<double>(w.width) * static_cast<double>(w.height));
    // Sorted descending, so the first three entries are the largest waste areas; with fewer wastes
    // the remaining figures are 0.
    std::sort(areas.begin(), areas.end(), [](double a, double c) { return a > c; });
    layout->area_max1 = areas.size() > 0 ? areas[0] : 0.0;
    layout->area_max2 = areas.size() > 1 ? areas[1] : 0.0;
    layout->area_max3 = areas.size() > 2 ? areas[2] : 0.0;
    for (const t_sheet_cut& c : b.cuts) {
        const double cut_length = static_cast<double>(c.cut_length());
        layout->cut_length += cut_length;
        // Cut waste adds each cut's cut_length() times its thickness.
        layout->cut_waste += cut_length * c.thickness;
    }
    return layout;
}
