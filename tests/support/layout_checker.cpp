/*
 * Checks rectangular sheet layouts and collects counts and messages in a t_check_report.
 * check_layouts runs check_geometry on each layout: pieces inside the usable area, sized as their
 * part, neither overlapping nor closer than the kerf; cuts straight, on the sheet, not through
 * pieces and forming a guillotine tree. It also tallies part uses over all layouts. check_uses
 * compares those totals with the part quantities once, at the end. Messages carry a "sheet k: "
 * prefix only when more than one layout is checked. The to_check_* functions turn the sheet
 * engine's stock, layouts and parts into these plain structures.
 */
#include "support/layout_checker.h"

#include "engines/sheet/sheet_layout.h"
#include "engines/sheet/sheet_layout_base.h"
#include "engines/sheet/sheet_layout_set.h"
#include "engines/sheet/sheet_part.h"
#include "engines/sheet/sheet_stock.h"

#include <algorithm>
#include <sstream>

namespace {

// Axis-aligned rectangle from corner (x1, y1) to corner (x2, y2).
struct t_region {
    int64_t x1;
    int64_t y1;
    int64_t x2;
    int64_t y2;
};

std::string rect_text(int64_t x1, int64_t y1, int64_t x2, int64_t y2)
{
    std::ostringstream out;
    out << "(" << x1 << "," << y1 << ")-(" << x2 << "," << y2 << ")";
    return out.str();
}

std::string piece_text(const std::vector<t_check_piece>& pieces, size_t i)
{
    const t_check_piece& p = pieces[i];
    return "piece " + std::to_string(i) + " " + rect_text(p.x1, p.y1, p.x2, p.y2);
}

std::string cut_text(const std::vector<t_check_cut>& cuts, size_t i)
{
    const t_check_cut& c = cuts[i];
    return "cut " + std::to_string(i) + " " + rect_text(c.x1, c.y1, c.x2, c.y2) + " thickness " +
           std::to_string(c.thickness);
}

// A cut of zero length counts as both horizontal and vertical.
bool is_horizontal(const t_check_cut& c) { return c.y1 == c.y2; }
bool is_vertical(const t_check_cut& c) { return c.x1 == c.x2; }

// A cut with its ends in increasing order.
t_check_cut normalised(t_check_cut c)
{
    if (c.x1 > c.x2)
        std::swap(c.x1, c.x2);
    if (c.y1 > c.y2)
        std::swap(c.y1, c.y2);
    return c;
}

// Whether the band of a straight cut meets the open interior of a piece.
bool band_meets_piece(const t_check_cut& c, const t_check_piece& p)
{
    // A negative thickness counts as 0. The band runs from the cut line to line + t, and the
    // comparisons are strict, so touching a piece's edge does not count. Example: a horizontal cut
    // at y = 100 with t = 4 meets a piece starting at y = 102 but not one starting at y = 104. A
    // zero-length or diagonal cut never meets a piece.
    const int64_t t = c.thickness > 0 ? c.thickness : 0;
    if (is_horizontal(c) && !is_vertical(c))
        return c.x1 < p.x2 && c.x2 > p.x1 && c.y1 < p.y2 && c.y1 + t > p.y1;
    if (is_vertical(c) && !is_horizontal(c))
        return c.y1 < p.y2 && c.y2 > p.y1 && c.x1 < p.x2 && c.x1 + t > p.x1;
    return false;
}

bool cut_within(const t_check_cut& c, const t_region& r)
{
    return c.x1 >= r.x1 && c.x2 <= r.x2 && c.y1 >= r.y1 && c.y2 <= r.y2;
}

// The guillotine tree of the cuts over a region: some cut spans the region
// from edge to edge and every other cut lies within one of the two parts it
// leaves (before the cut, and behind its band); both parts are then cut the
// same way. Pieces go with the part their top corner lies in; a leaf region
// (without cuts) holding two or more pieces is counted.
struct t_cut_tree {
    // Keeps references, so both vectors must outlive the tree; the cuts must already be
    // normalised.
    t_cut_tree(const std::vector<t_check_cut>& c, const std::vector<t_check_piece>& p) : cuts(c), pieces(p) {}

    const std::vector<t_check_cut>& cuts;  // normalised
    const std::vector<t_check_piece>& pieces;
    // Number of cuts left in regions where no cut could be taken as the spanning one.
    int unreached = 0;
    int unseparated = 0;
    std::vector<t_region> crowded;

    // Tries the cuts in order and takes the first one that spans r from edge to edge and leaves
    // every other cut wholly in one part. No other candidate is tried once one is taken, even if a
    // sub-split fails. Example: region (0,0)-(1000,500) with a horizontal cut at y = 300,
    // thickness 4, gives before (0,0)-(1000,300) and behind (0,304)-(1000,500).
    bool split(const t_region& r, const std::vector<size_t>& in_cuts, const std::vector<size_t>& in_pieces)
    {
        if (in_cuts.empty()) {
            if (in_pieces.size() > 1) {
                ++unseparated;
                crowded.push_back(r);
            }
            return true;
        }
        for (size_t candidate : in_cuts) {
            const t_check_cut& c = cuts[candidate];
            const int64_t t = c.thickness > 0 ? c.thickness : 0;
            t_region before = r;
            t_region behind = r;
            bool horizontal;
            if (is_horizontal(c) && c.x1 == r.x1 && c.x2 == r.x2 && c.y1 >= r.y1 && c.y1 <= r.y2) {
                horizontal = true;
                before.y2 = c.y1;
                // Clamped to the region's edge so a cut lying on the far edge does not give an
                // inverted region.
                behind.y1 = std::min(c.y1 + t, r.y2);
            } else if (is_vertical(c) && c.y1 == r.y1 && c.y2 == r.y2 && c.x1 >= r.x1 && c.x1 <= r.x2) {
                horizontal = false;
                before.x2 = c.x1;
                behind.x1 = std::min(c.x1 + t, r.x2);
            } else {
                continue;
            }
            std::vector<size_t> cuts_before;
            std::vector<size_t> cuts_behind;
            bool clean = true;
            for (size_t k : in_cuts) {
                if (k == candidate)
                    continue;
                if (cut_within(cuts[k], before))
                    cuts_before.push_back(k);
                else if (cut_within(cuts[k], behind))
                    cuts_behind.push_back(k);
                else {
                    clean = false;
                    break;
                }
            }
            if (!clean)
                continue;
            std::vector<size_t> pieces_before;
            std::vector<size_t> pieces_behind;
            for (size_t k : in_pieces) {
                // Pieces are sorted by their top or left edge only; a piece straddling the cut is
                // caught separately by band_meets_piece.
                const bool first = horizontal ? pieces[k].y1 < c.y1 : pieces[k].x1 < c.x1;
                (first ? pieces_before : pieces_behind).push_back(k);
            }
            const bool a = split(before, cuts_before, pieces_before);
            const bool b = split(behind, cuts_behind, pieces_behind);
            return a && b;
        }
        // No cut spans this region cleanly, so every cut in it counts as unreached.
        unreached += int(in_cuts.size());
        return false;
    }
};

// Whether a set of pieces can be separated by straight cuts from edge to
// edge, recursively: some line along x or y leaves every piece on one side.
bool pieces_separable(const std::vector<t_check_piece>& pieces, std::vector<size_t> ids)
{
    // Sorts each axis by the low edge and sweeps the furthest high edge seen so far. The first gap
    // where that reach is at or before the next low edge splits the set, and both halves are
    // checked the same way. Touching pieces can be split: x ranges [0,100] and [100,200] give
    // reach 100 <= 100. If neither axis has such a gap, the result is false. ids is a copy, so
    // sorting does not affect the caller.
    if (ids.size() <= 1)
        return true;
    for (int axis = 0; axis < 2; ++axis) {
        auto low = [&](size_t k) { return axis == 0 ? pieces[k].x1 : pieces[k].y1; };
        auto high = [&](size_t k) { return axis == 0 ? pieces[k].x2 : pieces[k].y2; };
        std::stable_sort(ids.begin(), ids.end(), [&](size_t a, size_t b) { return low(a) < low(b); });
        int64_t reach = high(ids[0]);
        for (size_t n = 1; n < ids.size(); ++n) {
            if (reach <= low(ids[n])) {
                std::vector<size_t> first(ids.begin(), ids.begin() + std::ptrdiff_t(n));
                std::vector<size_t> second(ids.begin() + std::ptrdiff_t(n), ids.end());
                return pieces_separable(pieces, first) && pieces_separable(pieces, second);
            }
            reach = std::max(reach, high(ids[n]));
        }
    }
    return false;
}

void add_problem(t_check_report& report, const std::string& prefix, const std::string& text)
{
    report.problems.push_back(prefix + text);
}

// Everything but the part usage, which may run over several sheets.
void check_geometry(const t_check_layout& layout, const std::vector<t_check_part>& parts, t_check_report& report,
                    const std::string& prefix)
{
    const t_check_sheet& s = layout.sheet;
    const std::vector<t_check_piece>& pieces = layout.pieces;
    // Usable area after trims: with length 2000 and 10 trimmed left and right, x runs from 10 to
    // 1990.
    const int64_t ux1 = s.trim_left;
    const int64_t uy1 = s.trim_top;
    const int64_t ux2 = s.length - s.trim_right;
    const int64_t uy2 = s.width - s.trim_bottom;

    for (size_t i = 0; i < pieces.size(); ++i) {
        const t_check_piece& p = pieces[i];
        if (p.x2 <= p.x1 || p.y2 <= p.y1) {
            ++report.pieces_outside;
            add_problem(report, prefix, piece_text(pieces, i) + " has no area");
        } else if (p.x1 < ux1 || p.y1 < uy1 || p.x2 > ux2 || p.y2 > uy2) {
            ++report.pieces_outside;
            add_problem(report, prefix,
                        piece_text(pieces, i) + " lies outside the usable area " + rect_text(ux1, uy1, ux2, uy2));
        }
        // With no parts given, part names and sizes are not checked at all.
        if (parts.empty())
            continue;
        if (p.part < 0 || size_t(p.part) >= parts.size()) {
            ++report.unknown_parts;
            add_problem(report, prefix, piece_text(pieces, i) + " names no part (" + std::to_string(p.part) + ")");
            continue;
        }
        const t_check_part& part = parts[size_t(p.part)];
        const int64_t l = p.x2 - p.x1;
        const int64_t w = p.y2 - p.y1;
        const bool as_is = l == part.length && w == part.width;
        // A turned piece matches only when the part may rotate: a 600 x 400 part fits a 400 x 600
        // piece.
        const bool turned = part.may_rotate && l == part.width && w == part.length;
        if (!as_is && !turned) {
            ++report.size_mismatches;
            add_problem(report, prefix,
                        piece_text(pieces, i) + " is not the size of part " + std::to_string(p.part) + " (" +
                            std::to_string(part.length) + " x " + std::to_string(part.width) + ")");
        }
    }

    for (size_t i = 0; i < pieces.size(); ++i) {
        for (size_t j = i + 1; j < pieces.size(); ++j) {
            const t_check_piece& a = pieces[i];
            const t_check_piece& b = pieces[j];
            // Negative gaps on both axes mean the interiors overlap; a gap of 0 is touching.
            // Otherwise the larger gap is the room a cut could use, for example gaps of 2 and 3
            // with kerf 4 are reported.
            const int64_t gap_x = std::max(b.x1 - a.x2, a.x1 - b.x2);
            const int64_t gap_y = std::max(b.y1 - a.y2, a.y1 - b.y2);
            if (gap_x < 0 && gap_y < 0) {
                ++report.overlaps;
                add_problem(report, prefix, piece_text(pieces, i) + " overlaps " + piece_text(pieces, j));
            } else if (std::max(gap_x, gap_y) < layout.kerf) {
                // Some cut has to run between the two; it needs a kerf.
                ++report.kerf_violations;
                add_problem(report, prefix,
                            piece_text(pieces, i) + " and " + piece_text(pieces, j) + " are less than the kerf " +
                                std::to_string(layout.kerf) + " apart");
            }
        }
    }

    std::vector<t_check_cut> cuts;
    cuts.reserve(layout.cuts.size());
    // Cuts are normalised for every check, but the messages use layout.cuts, so they show each cut
    // as given.
    for (const t_check_cut& c : layout.cuts)
        cuts.push_back(normalised(c));
    for (size_t k = 0; k < cuts.size(); ++k) {
        const t_check_cut& c = cuts[k];
        if (!is_horizontal(c) && !is_vertical(c)) {
            report.cuts_guillotine = false;
            add_problem(report, prefix, cut_text(layout.cuts, k) + " is neither horizontal nor vertical");
        }
        if (c.x1 < 0 || c.y1 < 0 || c.x2 > s.length || c.y2 > s.width) {
            ++report.cuts_outside;
            add_problem(report, prefix, cut_text(layout.cuts, k) + " leaves the sheet");
        }
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (band_meets_piece(c, pieces[i])) {
                ++report.cuts_through_pieces;
                add_problem(report, prefix, cut_text(layout.cuts, k) + " runs through " + piece_text(pieces, i));
            }
        }
    }

    std::vector<size_t> all_pieces(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i)
        all_pieces[i] = i;
    // The tree is only built when there are cuts. Its root is the whole sheet, not the usable
    // area, so a spanning cut must reach the sheet's edges. Piece separability is checked in
    // either case.
    if (!cuts.empty()) {
        std::vector<size_t> all_cuts(cuts.size());
        for (size_t k = 0; k < cuts.size(); ++k)
            all_cuts[k] = k;
        t_cut_tree tree(cuts, pieces);
        const bool tree_ok = tree.split({0, 0, s.length, s.width}, all_cuts, all_pieces);
        if (!tree_ok) {
            report.cuts_guillotine = false;
            report.unreached_cuts += tree.unreached;
            add_problem(report, prefix,
                        "the cuts do not form a guillotine tree (" + std::to_string(tree.unreached) +
                            " cuts unreached)");
        }
        report.unseparated_regions += tree.unseparated;
        for (const t_region& r : tree.crowded)
            add_problem(report, prefix,
                        "region " + rect_text(r.x1, r.y1, r.x2, r.y2) + " holds several pieces without a cut");
    }
    if (!pieces_separable(pieces, all_pieces)) {
        report.pieces_guillotine = false;
        add_problem(report, prefix, "the pieces cannot be separated by guillotine cuts");
    }
}

// Part indexes outside the list are skipped here; check_geometry has already reported them. With
// no parts, nothing is counted.
void count_uses(const t_check_layout& layout, const std::vector<t_check_part>& parts, t_check_report& report)
{
    for (const t_check_piece& p : layout.pieces)
        if (p.part >= 0 && size_t(p.part) < parts.size())
            ++report.uses[size_t(p.part)];
}

void check_uses(const std::vector<t_check_part>& parts, t_check_report& report)
{
    for (size_t k = 0; k < parts.size(); ++k) {
        // Totals cover all layouts, so these messages carry no sheet prefix.
        if (report.uses[k] > parts[k].quantity) {
            ++report.overused_parts;
            report.problems.push_back("part " + std::to_string(k) + " is used " + std::to_string(report.uses[k]) +
                                      " times, its quantity is " + std::to_string(parts[k].quantity));
        }
    }
}

}  // namespace

// One problem per line, in the order found.
std::string t_check_report::text() const
{
    std::string out;
    for (const std::string& line : problems)
        out += line + "\n";
    return out;
}

t_check_report check_layout(const t_check_layout& layout, const std::vector<t_check_part>& parts)
{
    return check_layouts({layout}, parts);
}

t_check_report check_layouts(const std::vector<t_check_layout>& layouts, const std::vector<t_check_part>& parts)
{
    t_check_report report;
    report.uses.assign(parts.size(), 0);
    for (size_t k = 0; k < layouts.size(); ++k) {
        // For example, the third of several layouts gets "sheet 2: ".
        const std::string prefix = layouts.size() > 1 ? "sheet " + std::to_string(k) + ": " : std::string();
        check_geometry(layouts[k], parts, report, prefix);
        count_uses(layouts[k], parts, report);
    }
    check_uses(parts, report);
    return report;
}

::testing::AssertionResult layout_is_sound(const t_check_report& report)
{
    if (report.ok())
        return ::testing::AssertionSuccess();
    // The failure message lists every problem in the report.
    return ::testing::AssertionFailure() << report.text();
}

t_check_sheet to_check_sheet(const t_sheet_stock& sheet)
{
    t_check_sheet s;
    s.length = sheet.length;
    s.width = sheet.width;
    s.trim_top = sheet.trim.top_thick;
    s.trim_left = sheet.trim.left_thick;
    s.trim_bottom = sheet.trim.bottom_thick;
    s.trim_right = sheet.trim.right_thick;
    return s;
}

t_check_layout to_check_layout(const t_sheet_layout_base& layout, const t_sheet_stock& sheet, int64_t kerf)
{
    t_check_layout out;
    // Null piece or cut arrays count as empty. The top corner maps to (x1, y1) and the bottom
    // corner to (x2, y2).
    out.sheet = to_check_sheet(sheet);
    out.kerf = kerf;
    for (int32_t i = 0; layout.pieces && i < layout.num_pieces; ++i) {
        const t_sheet_piece& p = layout.pieces[i];
        t_check_piece piece;
        piece.x1 = p.top_x;
        piece.y1 = p.top_y;
        piece.x2 = p.bottom_x;
        piece.y2 = p.bottom_y;
        piece.part = p.part_index;
        out.pieces.push_back(piece);
    }
    for (int32_t i = 0; layout.cuts && i < layout.num_cuts; ++i) {
        const t_sheet_cut& c = layout.cuts[i];
        t_check_cut cut;
        cut.x1 = c.top_x;
        cut.y1 = c.top_y;
        cut.x2 = c.bottom_x;
        cut.y2 = c.bottom_y;
        cut.thickness = c.thickness;
        out.cuts.push_back(cut);
    }
    return out;
}

// Builds a dense list indexed by part index up to the largest one. Quantity counts the entries
// with that index, and size and rotation come from the first such entry. Example: indexes {0, 2,
// 2} give three parts with quantities 1, 0 and 2. Negative indexes are skipped. A null or empty
// array gives an empty list, which turns off the part checks.
std::vector<t_check_part> to_check_parts(const t_sheet_part* parts, int32_t count)
{
    std::vector<t_check_part> out;
    int32_t largest = -1;
    for (int32_t i = 0; parts && i < count; ++i)
        largest = std::max(largest, parts[i].index);
    if (largest < 0)
        return out;
    out.resize(size_t(largest) + 1);
    for (t_check_part& part : out)
        part.quantity = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (parts[i].index < 0)
            continue;
        t_check_part& part = out[size_t(parts[i].index)];
        if (part.quantity == 0) {
            part.length = parts[i].length;
            part.width = parts[i].width;
            part.may_rotate = parts[i].allow_rotation != 0;
        }
        ++part.quantity;
    }
    return out;
}

std::vector<t_check_layout> to_check_layouts(const t_sheet_layout_set& set, const t_sheet_stock* stock,
                                             int32_t stock_count, int64_t kerf)
{
    // Null layouts are skipped, so a "sheet k" prefix counts the returned layouts, not positions
    // in the set.
    std::vector<t_check_layout> out;
    for (int32_t i = 0; i < set.count(); ++i) {
        const t_sheet_layout* layout = set.layout_at(i);
        if (!layout)
            continue;
        t_sheet_stock sheet;
        // The layout's own size is used unless the first stock entry whose index matches the
        // layout's index_repository is assigned over it.
        sheet.length = layout->L;
        sheet.width = layout->W;
        for (int32_t k = 0; stock && k < stock_count; ++k) {
            if (stock[k].index == layout->index_repository) {
                sheet.assign(stock[k]);
                break;
            }
        }
        out.push_back(to_check_layout(*layout, sheet, kerf));
    }
    return out;
}
