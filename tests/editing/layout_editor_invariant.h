// The soundness check of an edited layout, for the editor tests and the
// random editing runner: every piece, waste and cut band lies inside the
// sheet, and every piece within the sheet's trims; no two of them share
// interior (so pieces never overlap, no waste lies over a piece, a cut's
// band or another waste, and no cut runs through a piece or another cut);
// the records keep their sizes in step with their corners; and the area of
// pieces, wastes and cut bands leaves a non-negative rest of unlisted
// strips. Plain code, no test framework.
#ifndef TREVALO_TESTS_EDITING_LAYOUT_EDITOR_INVARIANT_H
#define TREVALO_TESTS_EDITING_LAYOUT_EDITOR_INVARIANT_H

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "editing/layout_editor_engine.h"

namespace editor_invariant {

struct t_item {
    int64_t x1, y1, x2, y2;
    char kind;  // 'p' piece, 'w' waste, 'c' cut band
    int32_t index;
};

inline std::string rect_text(int64_t x1, int64_t y1, int64_t x2, int64_t y2)
{
    return "(" + std::to_string(x1) + ", " + std::to_string(y1) + ")-(" + std::to_string(x2) + ", " +
           std::to_string(y2) + ")";
}

// Whether two closed intervals share interior; a degenerate interval (a
// line) shares it when it lies strictly inside the other one.
inline bool intervals_share_interior(int64_t a1, int64_t a2, int64_t b1, int64_t b2)
{
    if (std::max(a1, b1) < std::min(a2, b2))
        return true;
    if (a1 == a2 && b1 < a1 && a1 < b2)
        return true;
    if (b1 == b2 && a1 < b1 && b1 < a2)
        return true;
    return false;
}

inline bool items_meet(const t_item& a, const t_item& b)
{
    const bool a_line_x = a.x1 == a.x2;
    const bool a_line_y = a.y1 == a.y2;
    const bool b_line_x = b.x1 == b.x2;
    const bool b_line_y = b.y1 == b.y2;
    // Two lines along the same axis on the same coordinate meet where their
    // spans overlap (a cut made twice with kerf 0).
    if (a_line_y && b_line_y && a.y1 == b.y1 && !a_line_x && !b_line_x)
        return std::max(a.x1, b.x1) < std::min(a.x2, b.x2);
    if (a_line_x && b_line_x && a.x1 == b.x1 && !a_line_y && !b_line_y)
        return std::max(a.y1, b.y1) < std::min(a.y2, b.y2);
    return intervals_share_interior(a.x1, a.x2, b.x1, b.x2) && intervals_share_interior(a.y1, a.y2, b.y1, b.y2);
}

// The problems of the engine's layout, one a line; empty when it is sound.
inline std::string check_editor_layout(const t_layout_editor_engine& engine)
{
    std::string problems;
    auto problem = [&](const std::string& text) { problems += text + "\n"; };
    const t_sheet_layout* layout = engine.layout;
    if (!layout)
        return problems;
    const int64_t L = engine.sheet.length;
    const int64_t W = engine.sheet.width;
    std::vector<t_item> items;
    double area = 0;
    // Names are made only for the problems found.
    auto name_of = [&](const t_item& item) {
        const int32_t i = item.index;
        if (item.kind == 'p') {
            const t_sheet_piece& p = layout->pieces[i];
            return "piece " + std::to_string(i) + " " + rect_text(p.top_x, p.top_y, p.bottom_x, p.bottom_y);
        }
        if (item.kind == 'w') {
            const t_sheet_waste& w = layout->wastes[i];
            return "waste " + std::to_string(i) + " " + rect_text(w.top_x, w.top_y, w.bottom_x, w.bottom_y);
        }
        const t_sheet_cut& c = layout->cuts[i];
        return "cut " + std::to_string(i) + " " + rect_text(c.top_x, c.top_y, c.bottom_x, c.bottom_y) +
               " thickness " + std::to_string(c.thickness);
    };

    for (int32_t i = 0; i < layout->num_pieces; i++) {
        const t_sheet_piece& p = layout->pieces[i];
        const t_item item{p.top_x, p.top_y, p.bottom_x, p.bottom_y, 'p', i};
        if (p.bottom_x <= p.top_x || p.bottom_y <= p.top_y)
            problem(name_of(item) + " has no area");
        if (int64_t(p.length) != int64_t(p.bottom_x) - p.top_x || int64_t(p.width) != int64_t(p.bottom_y) - p.top_y)
            problem(name_of(item) + " keeps length " + std::to_string(p.length) + " and width " + std::to_string(p.width));
        if (p.part_index != i)
            problem(name_of(item) + " has part index " + std::to_string(p.part_index));
        items.push_back(item);
        area += double(int64_t(p.bottom_x) - p.top_x) * double(int64_t(p.bottom_y) - p.top_y);
    }
    for (int32_t i = 0; i < layout->num_wastes; i++) {
        const t_sheet_waste& w = layout->wastes[i];
        const t_item item{w.top_x, w.top_y, w.bottom_x, w.bottom_y, 'w', i};
        if (w.bottom_x <= w.top_x || w.bottom_y <= w.top_y)
            problem(name_of(item) + " has no area");
        if (int64_t(w.width) != int64_t(w.bottom_x) - w.top_x || int64_t(w.height) != int64_t(w.bottom_y) - w.top_y)
            problem(name_of(item) + " keeps width " + std::to_string(w.width) + " and height " + std::to_string(w.height));
        items.push_back(item);
        area += double(int64_t(w.bottom_x) - w.top_x) * double(int64_t(w.bottom_y) - w.top_y);
    }
    for (int32_t i = 0; i < layout->num_cuts; i++) {
        const t_sheet_cut& c = layout->cuts[i];
        t_item band{c.top_x, c.top_y, c.bottom_x, c.bottom_y, 'c', i};
        const bool horizontal = c.top_y == c.bottom_y;
        const bool vertical = c.top_x == c.bottom_x;
        if (horizontal == vertical || c.bottom_x < c.top_x || c.bottom_y < c.top_y || c.thickness < 0) {
            problem(name_of(band) + " is not a straight cut");
            continue;
        }
        if (horizontal)
            band.y2 += c.thickness;
        else
            band.x2 += c.thickness;
        items.push_back(band);
        area += double(band.x2 - band.x1) * double(band.y2 - band.y1);
    }
    for (const t_item& item : items)
        if (item.x1 < 0 || item.y1 < 0 || item.x2 > L || item.y2 > W)
            problem(name_of(item) + " lies outside the sheet " + rect_text(0, 0, L, W));
    // Pieces within the trims.
    const t_sheet_trim& trim = engine.sheet.trim;
    const int64_t ux1 = std::max(trim.left_thick, 0), uy1 = std::max(trim.top_thick, 0);
    const int64_t ux2 = L - std::max(trim.right_thick, 0), uy2 = W - std::max(trim.bottom_thick, 0);
    for (const t_item& item : items)
        if (item.kind == 'p' && (item.x1 < ux1 || item.y1 < uy1 || item.x2 > ux2 || item.y2 > uy2))
            problem(name_of(item) + " lies in a trim; the usable area is " + rect_text(ux1, uy1, ux2, uy2));
    for (size_t i = 0; i < items.size(); i++)
        for (size_t j = i + 1; j < items.size(); j++)
            if (items_meet(items[i], items[j]))
                problem(name_of(items[i]) + " overlaps " + name_of(items[j]));
    if (area > double(L) * double(W) + 1e-6)
        problem("pieces, wastes and cut bands cover " + std::to_string(area) + " of a sheet of " +
                std::to_string(double(L) * double(W)));
    return problems;
}

// A full copy of the engine's arrays, to compare a layout before and after
// an operation that must leave it as it was.
struct t_snapshot {
    std::vector<t_sheet_piece> pieces;
    std::vector<t_sheet_waste> wastes;
    std::vector<t_sheet_cut> cuts;
};

inline t_snapshot snapshot(const t_layout_editor_engine& engine)
{
    t_snapshot s;
    if (!engine.layout)
        return s;
    const t_sheet_layout& l = *engine.layout;
    s.pieces.assign(l.pieces, l.pieces + (l.pieces ? l.num_pieces : 0));
    s.wastes.assign(l.wastes, l.wastes + (l.wastes ? l.num_wastes : 0));
    s.cuts.assign(l.cuts, l.cuts + (l.cuts ? l.num_cuts : 0));
    return s;
}

// The pieces, wastes and cuts, one a line.
inline std::string snapshot_text(const t_snapshot& s)
{
    std::string text;
    for (const t_sheet_piece& p : s.pieces)
        text += "  piece " + rect_text(p.top_x, p.top_y, p.bottom_x, p.bottom_y) + "\n";
    for (const t_sheet_waste& w : s.wastes)
        text += "  waste " + rect_text(w.top_x, w.top_y, w.bottom_x, w.bottom_y) + "\n";
    for (const t_sheet_cut& c : s.cuts)
        text += "  cut " + rect_text(c.top_x, c.top_y, c.bottom_x, c.bottom_y) + " " + std::to_string(c.thickness) +
                "\n";
    return text;
}

// Every field of every record, in order.
inline bool same_records(const t_snapshot& a, const t_snapshot& b)
{
    if (a.pieces.size() != b.pieces.size() || a.wastes.size() != b.wastes.size() || a.cuts.size() != b.cuts.size())
        return false;
    for (size_t i = 0; i < a.pieces.size(); i++) {
        const t_sheet_piece& p = a.pieces[i];
        const t_sheet_piece& q = b.pieces[i];
        if (p.top_x != q.top_x || p.top_y != q.top_y || p.bottom_x != q.bottom_x || p.bottom_y != q.bottom_y ||
            p.length != q.length || p.width != q.width || p.rotated != q.rotated || p.part_index != q.part_index ||
            p.user_data != q.user_data)
            return false;
    }
    for (size_t i = 0; i < a.wastes.size(); i++) {
        const t_sheet_waste& w = a.wastes[i];
        const t_sheet_waste& v = b.wastes[i];
        if (w.top_x != v.top_x || w.top_y != v.top_y || w.bottom_x != v.bottom_x || w.bottom_y != v.bottom_y ||
            w.width != v.width || w.height != v.height || w.level != v.level || w.in_strip != v.in_strip ||
            w.top_cut != v.top_cut || w.left_cut != v.left_cut || w.bottom_cut != v.bottom_cut ||
            w.right_cut != v.right_cut || w.parent_waste != v.parent_waste)
            return false;
    }
    for (size_t i = 0; i < a.cuts.size(); i++) {
        const t_sheet_cut& c = a.cuts[i];
        const t_sheet_cut& d = b.cuts[i];
        if (c.top_x != d.top_x || c.top_y != d.top_y || c.bottom_x != d.bottom_x || c.bottom_y != d.bottom_y ||
            c.thickness != d.thickness || c.level != d.level || c.work != d.work || c.pieces_across != d.pieces_across)
            return false;
    }
    return true;
}

} // namespace editor_invariant

#endif
