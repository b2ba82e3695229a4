// A random driver of the editing bridge on the layouts of real runs: from one
// seed it makes a project (random parts with decimal or fraction sizes, a
// kerf of 0, 3, 3.5 or 4.2, sheets with trims of 0, 10 or 12.5 on some
// sides), runs the optimisation, and then edits the shown layouts through
// the bridge's own steps, as the main window does: Delete piece, Insert
// piece into a clicked waste, the drag and drop of a piece (turned or not),
// and the right click on a cut followed by the command the popup offers.
// After the run and after every step every layout must be sound (see
// check_shown_layout), every piece must name a row of the parts list that
// holds enough, and the material statistics must equal a rebuild. Same seed,
// same run. Plain code shared by the editing tests and the Release runner
// under bench/.
#ifndef TREVALO_TESTS_EDITING_EDITING_BRIDGE_RANDOM_DRIVER_H
#define TREVALO_TESTS_EDITING_EDITING_BRIDGE_RANDOM_DRIVER_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "editing/editing_bridge.h"
#include "editing_bridge_test_util.h"
#include "layout_editor_random_driver.h"
#include "project/project_statistics.h"
#include "project/sheet_run.h"

namespace bridge_random {

using bridge_test::layout_text;
using bridge_test::text_of;

// Whether two values agree within a tolerance that grows with their size
// (areas of large sheets are sums of many products).
inline bool near(double a, double b) { return std::fabs(a - b) <= 1e-6 + 1e-9 * std::max(std::fabs(a), std::fabs(b)); }

// The interiors of two closed intervals meet; a degenerate one (the line of
// a cut without thickness) meets the other where it lies strictly inside it.
inline bool spans_meet(double a1, double a2, double b1, double b2)
{
    const double e = 1e-7;
    if (std::min(a2, b2) - std::max(a1, b1) > e)
        return true;
    if (a2 - a1 <= e && a1 > b1 + e && a1 < b2 - e)
        return true;
    return b2 - b1 <= e && b1 > a1 + e && b1 < a2 - e;
}

struct t_rect {
    double x1, y1, x2, y2;
};

inline bool rects_meet(const t_rect& a, const t_rect& b)
{
    return spans_meet(a.x1, a.x2, b.x1, b.x2) && spans_meet(a.y1, a.y2, b.y1, b.y2);
}

inline std::string rect_text(const t_rect& r)
{
    return "(" + std::to_string(r.x1) + ", " + std::to_string(r.y1) + ")-(" + std::to_string(r.x2) + ", " +
           std::to_string(r.y2) + ")";
}

// A layout's figures as the run makes them from its records: the covered
// area (the pieces' sizes), the waste surface (the wastes' total), the
// garbage waste (the wastes shorter or narrower than the minimal useful
// size), the cut length and the cost.
struct t_layout_figures {
    double covered = 0, surface = 0, garbage = 0, cut_length = 0, cost = 0;
};

inline t_layout_figures rebuilt_figures(const t_sheet_result& layout, const t_cutting_project& project)
{
    t_layout_figures f;
    for (int32_t i = 0; i < layout.num_pieces; i++)
        f.covered += layout.pieces[i].length.to_double() * layout.pieces[i].width.to_double();
    const double minimal_useful = project.technical_parameters->rectangular.minimal_useful_size.to_double();
    for (int32_t i = 0; i < layout.num_wastes; i++) {
        const t_waste& w = layout.wastes[i];
        const double area = w.length.to_double() * w.width.to_double();
        f.surface += area;
        if (w.length.to_double() < minimal_useful - 1e-6 || w.width.to_double() < minimal_useful - 1e-6)
            f.garbage += area;
    }
    for (int32_t i = 0; i < layout.num_cuts; i++) {
        const t_cut& c = layout.cuts[i];
        f.cut_length += (c.bottom_x.to_double() - c.top_x.to_double()) + (c.bottom_y.to_double() - c.top_y.to_double());
    }
    f.cost = layout_solution_cost(f.covered, layout.board.sheet_price, layout.board.length.to_double(),
                                  layout.board.width.to_double(), project.technical_parameters->price_per_what);
    return f;
}

// The problems of a shown layout, one a line; empty when it is sound:
// - every piece lies on the board within its trims and keeps its length and
//   width in step with its corners;
// - no two pieces overlap;
// - no cut's band (from the cut's line, as thick as the cut) and no waste
//   lies over a piece;
// - every waste lies within the trims too, with its sizes in step;
// - the layout's figures equal a rebuild from its records: covered area,
//   waste surface (the wastes' total), garbage waste (the wastes below the
//   minimal useful size), cut length and cost.
inline std::string check_shown_layout(const t_sheet_result& layout, const t_cutting_project& project)
{
    std::string problems;
    auto problem = [&](const std::string& text) { problems += text + "\n"; };
    const double L = layout.board.length.to_double();
    const double W = layout.board.width.to_double();
    const t_rect usable{layout.board.trim.left.to_double(), layout.board.trim.top.to_double(),
                        L - layout.board.trim.right.to_double(), W - layout.board.trim.bottom.to_double()};
    const double e = 1e-7;
    auto within_usable = [&](const t_rect& q) {
        return q.x1 >= usable.x1 - e && q.y1 >= usable.y1 - e && q.x2 <= usable.x2 + e && q.y2 <= usable.y2 + e;
    };

    std::vector<t_rect> pieces;
    for (int32_t i = 0; i < layout.num_pieces; i++) {
        const t_placed_part& p = layout.pieces[i];
        const t_rect q{p.top_x.to_double(), p.top_y.to_double(), p.bottom_x.to_double(), p.bottom_y.to_double()};
        const std::string name = "piece " + std::to_string(i) + " " + rect_text(q);
        if (!(q.x2 - q.x1 > e && q.y2 - q.y1 > e))
            problem(name + " has no area");
        if (!within_usable(q))
            problem(name + " is not within the trims " + rect_text(usable));
        if (!near(p.length.to_double(), q.x2 - q.x1) || !near(p.width.to_double(), q.y2 - q.y1))
            problem(name + " keeps length " + text_of(p.length) + " and width " + text_of(p.width));
        for (size_t j = 0; j < pieces.size(); j++)
            if (rects_meet(q, pieces[j]))
                problem(name + " overlaps piece " + std::to_string(j) + " " + rect_text(pieces[j]));
        pieces.push_back(q);
    }

    for (int32_t i = 0; i < layout.num_cuts; i++) {
        const t_cut& c = layout.cuts[i];
        t_rect band{c.top_x.to_double(), c.top_y.to_double(), c.bottom_x.to_double(), c.bottom_y.to_double()};
        const std::string name = "cut " + std::to_string(i) + " " + rect_text(band) + " thickness " +
                                 text_of(c.thickness);
        const bool horizontal = std::fabs(band.y2 - band.y1) <= e;
        const bool vertical = std::fabs(band.x2 - band.x1) <= e;
        if (horizontal == vertical || band.x2 < band.x1 - e || band.y2 < band.y1 - e || c.thickness.to_double() < 0)
            problem(name + " is not a straight cut");
        if (horizontal)
            band.y2 += c.thickness.to_double();
        else
            band.x2 += c.thickness.to_double();
        for (size_t j = 0; j < pieces.size(); j++)
            if (rects_meet(band, pieces[j]))
                problem(name + " runs over piece " + std::to_string(j) + " " + rect_text(pieces[j]));
    }

    for (int32_t i = 0; i < layout.num_wastes; i++) {
        const t_waste& w = layout.wastes[i];
        const t_rect q{w.top_x.to_double(), w.top_y.to_double(), w.bottom_x.to_double(), w.bottom_y.to_double()};
        const std::string name = "waste " + std::to_string(i) + " " + rect_text(q);
        if (!within_usable(q))
            problem(name + " is not within the trims " + rect_text(usable));
        if (!near(w.length.to_double(), q.x2 - q.x1) || !near(w.width.to_double(), q.y2 - q.y1))
            problem(name + " keeps length " + text_of(w.length) + " and width " + text_of(w.width));
        for (size_t j = 0; j < pieces.size(); j++)
            if (rects_meet(q, pieces[j]))
                problem(name + " lies over piece " + std::to_string(j) + " " + rect_text(pieces[j]));
    }

    const t_layout_figures rebuilt = rebuilt_figures(layout, project);
    auto figure = [&](const char* name, double kept, double again) {
        if (!near(kept, again))
            problem(std::string(name) + " " + std::to_string(kept) + " is not the rebuilt " + std::to_string(again));
    };
    figure("covered area", layout.area_covered.to_double(), rebuilt.covered);
    figure("waste surface", layout.waste_surface.to_double(), rebuilt.surface);
    figure("garbage waste", layout.garbage_waste.to_double(), rebuilt.garbage);
    figure("cut length", layout.cut_length.to_double(), rebuilt.cut_length);
    figure("cost", layout.solution_cost, rebuilt.cost);
    return problems;
}

// Every piece of every layout names a row of the parts list, and every row
// holds at least what the layouts place of it.
inline std::string check_part_rows(const t_cutting_project& project)
{
    std::map<int32_t, int64_t> used;
    for (t_list_node* node = project.rectangular_results->layouts.head; node; node = node->next) {
        const t_sheet_result& l = *static_cast<const t_sheet_result*>(node->item);
        for (int32_t j = 0; j < l.num_pieces; j++) {
            const int32_t row = l.pieces[j].row_index;
            if (row < 0 || row >= project.parts->count)
                return "a piece names row " + std::to_string(row) + " of " + std::to_string(project.parts->count) +
                       "\n";
            used[row] += l.quantity;
        }
    }
    for (const auto& u : used)
        if (project.parts->items[u.first].quantity < u.second)
            return "row " + std::to_string(u.first) + " holds " + std::to_string(project.parts->items[u.first].quantity) +
                   " but the layouts place " + std::to_string(u.second) + "\n";
    return "";
}

// The 2-D material statistics as the edits left them against a rebuild from
// the layouts (which then stands).
inline std::string check_statistics(t_cutting_project& project)
{
    const auto edited = bridge_test::figures_of(project.rectangular_material_statistics);
    update_rectangular_statistics(project);
    const auto rebuilt = bridge_test::figures_of(project.rectangular_material_statistics);
    if (edited.size() != rebuilt.size())
        return "the statistics hold " + std::to_string(edited.size()) + " materials, a rebuild " +
               std::to_string(rebuilt.size()) + "\n";
    std::string problems;
    for (const auto& e : edited) {
        const bridge_test::t_material_figures& a = e.second;
        const bridge_test::t_material_figures& b = rebuilt.at(e.first);
        auto figure = [&](const char* name, double kept, double again) {
            if (!near(kept, again))
                problems += std::string("statistics: ") + name + " " + std::to_string(kept) + ", rebuilt " +
                            std::to_string(again) + "\n";
        };
        figure("utilized", a.utilized, b.utilized);
        figure("reused waste", a.reused, b.reused);
        figure("garbage waste", a.garbage, b.garbage);
        figure("stock", a.stock, b.stock);
        figure("cuts", a.cuts, b.cuts);
        figure("price", a.price, b.price);
        figure("parts", a.parts, b.parts);
    }
    return problems;
}

struct t_bridge_result {
    std::string problems;  // empty when every step was sound
    bool ran = false;      // the run made layouts to edit
    int insertions = 0;
    int removals = 0;
    int moves = 0;
    int cut_deletions = 0;
    int direction_changes = 0;
    int refused = 0;  // insertions, drops and cut clicks that changed nothing
};

// A size in the project's notation: decimals of one or two places, or
// fractions of the given denominator (1 for decimal notation), at least one
// step and at most `at_most` (when that is positive).
inline t_mixed_number size_in_notation(double value, int32_t denominator, editor_random::t_random& rnd)
{
    t_mixed_number size;
    if (denominator > 1) {
        const int64_t steps = std::max<int64_t>(1, int64_t(std::floor(value * denominator)));
        const int64_t whole = steps / denominator;
        const int64_t rest = steps % denominator;
        // In normal form, as the grids and the dialog rewrite a size.
        std::string text = std::to_string(whole);
        const int64_t common = std::gcd(rest, int64_t(denominator));
        if (rest != 0)
            text += " " + std::to_string(rest / common) + "/" + std::to_string(denominator / common);
        parse_mixed_number(size, text.c_str());
        return size;
    }
    const int places = rnd.in(0, 2);
    const double step = places == 0 ? 1.0 : places == 1 ? 0.5 : 0.25;
    size = std::max(step, std::floor(value / step) * step);
    return size;
}

inline t_mixed_number size_of_text(const char* text)
{
    t_mixed_number size;
    parse_mixed_number(size, text);
    return size;
}

// Gives the shown layout a cut that no piece needs across waste w, as a
// stored layout may hold one: the waste becomes the two wastes beside the
// cut, and the layout's figures and the statistics follow. False (nothing
// changed) when the waste is too short for it.
inline bool add_spare_cut(t_sheet_result& layout, int32_t w, t_cutting_project& project, int32_t denominator,
                          editor_random::t_random& rnd)
{
    const t_mixed_number kerf = project.technical_parameters->rectangular.cutter_thickness;
    const t_waste waste = layout.wastes[w];
    const double room = waste.length.to_double() - kerf.to_double();
    if (room < 3)
        return false;
    const t_mixed_number offset = size_in_notation(rnd.in(1, int32_t(room) - 1), denominator, rnd);
    const t_mixed_number x = waste.top_x + offset;
    if (!(offset.to_double() > 0) || !((x + kerf).to_double() < waste.bottom_x.to_double()))
        return false;
    project.rectangular_material_statistics.remove_sheet_result(layout);
    const int32_t cuts = layout.num_cuts;
    layout.resize_cuts(cuts + 1);
    t_cut& cut = layout.cuts[cuts];
    cut.top_x = x;
    cut.top_y = waste.top_y;
    cut.bottom_x = x;
    cut.bottom_y = waste.bottom_y;
    cut.thickness = kerf;
    const int32_t wastes = layout.num_wastes;
    layout.resize_wastes(wastes + 1);
    t_waste& before = layout.wastes[w];
    before.bottom_x = x;
    before.length = x - waste.top_x;
    t_waste& after = layout.wastes[wastes];
    after = waste;
    after.top_x = x + kerf;
    after.length = waste.bottom_x - after.top_x;
    const t_layout_figures f = rebuilt_figures(layout, project);
    layout.waste_surface = f.surface;
    layout.garbage_waste = f.garbage;
    layout.cut_length = f.cut_length;
    project.rectangular_material_statistics.add_sheet_result(layout);
    return true;
}

// Runs one seed; the globals g_project and g_layout_editor point at the
// seed's own project and engine while it runs and at nothing after.
inline t_bridge_result run_bridge_edits(uint64_t seed, int steps)
{
    t_bridge_result result;
    editor_random::t_random rnd(seed);
    bridge_test::t_bridge_fixture f;
    t_cutting_project& project = f.project;
    t_rectangular_parameters& r = project.technical_parameters->rectangular;

    // The project.
    const bool fractions = rnd.chance(35);
    const int32_t denominator = fractions ? (rnd.chance(50) ? 2 : rnd.chance(50) ? 4 : 8) : 1;
    const char* kerfs_decimal[4] = {"0", "3", "3.5", "4.2"};
    const char* kerfs_fraction[3] = {"0", "3", "3 1/2"};
    const char* kerf_text = fractions ? kerfs_fraction[rnd.in(0, 2)] : kerfs_decimal[rnd.in(0, 3)];
    r.cutter_thickness = size_of_text(kerf_text);
    r.optimization_level = 1;
    r.which_optimization_engine = uint8_t(rnd.in(0, 2));
    r.trim_everything_from_beginning = uint8_t(rnd.chance(20) ? 1 : 0);
    r.minimal_useful_size = size_of_text(rnd.chance(30) ? "0" : rnd.chance(50) ? "50" : "120");
    r.random_seed = int32_t(seed % 1000);
    std::string history = "seed " + std::to_string(seed) + ": " + (fractions ? "fractions of 1/" : "decimals") +
                          (fractions ? std::to_string(denominator) : std::string()) + ", kerf " + kerf_text +
                          ", engine " + std::to_string(int(r.which_optimization_engine)) +
                          (r.trim_everything_from_beginning ? ", trims first" : "") + ", minimal useful size " +
                          text_of(r.minimal_useful_size) + "\n";

    const int32_t stock_items = rnd.in(1, 2);
    for (int32_t k = 0; k < stock_items; k++) {
        t_stock_item item;
        item.length = size_in_notation(rnd.in(600, 2400), denominator, rnd);
        item.width = size_in_notation(rnd.in(400, 1400), denominator, rnd);
        item.quantity = rnd.in(1, 2);
        item.material = "board";
        item.grain = 0;
        item.price = rnd.in(0, 40);
        const char* trims[3] = {"0", "10", fractions ? "12 1/2" : "12.5"};
        t_mixed_number* sides[4] = {&item.trim.top, &item.trim.left, &item.trim.bottom, &item.trim.right};
        const bool trimmed = rnd.chance(75);
        for (t_mixed_number* side : sides)
            *side = size_of_text(trimmed && rnd.chance(60) ? trims[rnd.in(1, 2)] : trims[0]);
        history += "stock " + text_of(item.length) + " x " + text_of(item.width) + " x " +
                   std::to_string(item.quantity) + " trims " + text_of(item.trim.top) + " " + text_of(item.trim.left) +
                   " " + text_of(item.trim.bottom) + " " + text_of(item.trim.right) + "\n";
        project.stock->push_back(item);
    }
    const int32_t part_rows = rnd.in(2, 6);
    for (int32_t k = 0; k < part_rows; k++) {
        t_part part;
        part.length = size_in_notation(rnd.in(40, 700) + rnd.in(0, 99) / 100.0, denominator, rnd);
        part.width = size_in_notation(rnd.in(30, 500) + rnd.in(0, 99) / 100.0, denominator, rnd);
        part.quantity = rnd.in(1, 4);
        part.material = "board";
        part.allow_rotation = int8_t(rnd.in(0, 1));
        part.label = ("part " + std::to_string(k)).c_str();
        history += "part " + text_of(part.length) + " x " + text_of(part.width) + " x " +
                   std::to_string(part.quantity) + "\n";
        project.parts->push_back(part);
    }
    const t_run_summary summary = project.run_all_optimizations(nullptr);
    g_project = &project;
    if (summary.status != 0 && summary.status != 9) {
        result.problems = history + "-> the run answered status " + std::to_string(summary.status) + "\n";
        return result;
    }
    t_sheet_result_list& results = *project.rectangular_results;
    if (results.layouts.count == 0)
        return result;
    result.ran = true;

    auto layout_at = [&](int32_t i) { return static_cast<t_sheet_result*>(results.layouts.item_at(i)); };
    // Every layout, the part rows and the statistics.
    auto check_all = [&](const std::string& step, const std::string& before) {
        std::string problems;
        for (int32_t i = 0; i < results.layouts.count; i++) {
            const std::string found = check_shown_layout(*layout_at(i), project);
            if (!found.empty())
                problems += "layout " + std::to_string(i) + ":\n" + found + layout_text(*layout_at(i));
        }
        problems += check_part_rows(project);
        problems += check_statistics(project);
        if (!problems.empty())
            result.problems = history + "-> after " + step + ":\n" + problems + "the layout before the step:\n" + before;
        return problems.empty();
    };
    if (!check_all("the run", ""))
        return result;
    // Now and then the layouts were cut with another kerf than the one set
    // now (a project whose results were saved before the kerf changed):
    // their cuts keep their own thickness, new cuts take the kerf.
    if (rnd.chance(20)) {
        kerf_text = fractions ? kerfs_fraction[rnd.in(0, 2)] : kerfs_decimal[rnd.in(0, 3)];
        r.cutter_thickness = size_of_text(kerf_text);
        history += "kerf set to " + std::string(kerf_text) + "\n";
    }

    const double kerf = r.cutter_thickness.to_double();
    for (int step = 0; step < steps; step++) {
        const int32_t index = rnd.in(0, results.layouts.count - 1);
        t_sheet_result* layout = layout_at(index);
        const std::string before = layout_text(*layout);
        const int32_t pieces = layout->num_pieces;
        const int32_t wastes = layout->num_wastes;
        int kind = rnd.in(0, 99);
        if (pieces == 0 && kind < 40)
            kind = 40;
        std::string step_text;
        g_layout_view.clicked_cut_index = -1;
        g_layout_view.clicked_piece_index = -1;
        g_layout_view.clicked_waste_index = -1;
        g_layout_view.dragged_piece_index = -1;

        // A corner and a size for a piece: in a random waste, often filling
        // it or leaving a rest of about one kerf, or anywhere on the board.
        auto rest_of = [&](double room) {
            const int how = rnd.in(0, 4);
            if (how == 0)
                return room;
            if (how == 1)
                return room - kerf;
            if (how == 2)
                return room - kerf - rnd.in(0, 30);
            return double(rnd.in(1, std::max(1, int32_t(room))));
        };

        if (kind < 15) {
            // Delete piece.
            g_layout_view.clicked_piece_index = rnd.in(0, pieces - 1);
            step_text = "delete piece " + std::to_string(g_layout_view.clicked_piece_index);
            int32_t quantity = -1;
            remove_piece_from_layout(layout, quantity);
            result.removals++;
        } else if (kind < 40) {
            // Drag a piece and drop it.
            const int32_t p = rnd.in(0, pieces - 1);
            const t_placed_part piece = layout->pieces[p];
            const bool turn = rnd.chance(30);
            const double length = (turn ? piece.width : piece.length).to_double();
            const double width = (turn ? piece.length : piece.width).to_double();
            double x = 0, y = 0;
            const int where = rnd.in(0, 9);
            if (where == 0 || wastes == 0) {
                x = piece.top_x.to_double();
                y = piece.top_y.to_double();
            } else if (where == 1) {
                x = rnd.in(0, int32_t(layout->board.length.to_double()));
                y = rnd.in(0, int32_t(layout->board.width.to_double()));
            } else {
                const t_waste& w = layout->wastes[rnd.in(0, wastes - 1)];
                x = w.top_x.to_double() + (rnd.chance(50) ? 0 : rnd.in(0, 100) / 100.0 * w.length.to_double());
                y = w.top_y.to_double() + (rnd.chance(50) ? 0 : rnd.in(0, 100) / 100.0 * w.width.to_double());
            }
            const uint8_t rotated = uint8_t(turn ? !piece.rotated : piece.rotated);
            step_text = "drag piece " + std::to_string(p) + (turn ? " turned" : "") + " to " + std::to_string(x) +
                        ", " + std::to_string(y);
            const bool pressed = begin_piece_drag(layout, p);
            if (pressed && drop_dragged_piece(layout, x, y, x + length, y + width, rotated))
                result.moves++;
            else
                result.refused++;
        } else if (kind < 75) {
            // Insert piece into a clicked waste.
            if (wastes == 0)
                continue;
            const int32_t w = rnd.in(0, wastes - 1);
            g_layout_view.clicked_waste_index = w;
            t_part part;
            part.length = size_in_notation(rest_of(layout->wastes[w].length.to_double()), denominator, rnd);
            part.width = size_in_notation(rest_of(layout->wastes[w].width.to_double()), denominator, rnd);
            part.label = "inserted";
            step_text = "insert " + text_of(part.length) + " x " + text_of(part.width) + " into waste " +
                        std::to_string(w);
            int32_t row = -1;
            if (insert_piece_into_layout(layout, part, row) == insert_piece_done)
                result.insertions++;
            else
                result.refused++;
        } else {
            // A right click on a cut and the command the popup offers. Now
            // and then the layout first gets a cut that no piece needs, as a
            // stored layout may hold one, and the click is on it: the popup
            // offers to delete it.
            int32_t spare = -1;
            if (wastes > 0 && rnd.chance(25)) {
                const int32_t w = rnd.in(0, wastes - 1);
                if (add_spare_cut(*layout, w, project, denominator, rnd)) {
                    spare = layout->num_cuts - 1;
                    history += "layout " + std::to_string(index) + ": a spare cut across waste " + std::to_string(w) +
                               "\n" + layout_text(*layout);
                }
            }
            if (layout->num_cuts == 0)
                continue;
            const int32_t c = spare >= 0 ? spare : rnd.in(0, layout->num_cuts - 1);
            const t_cut& cut = layout->cuts[c];
            const double along = rnd.in(0, 100) / 100.0;
            const double x = cut.top_x.to_double() + along * (cut.bottom_x.to_double() - cut.top_x.to_double());
            const double y = cut.top_y.to_double() + along * (cut.bottom_y.to_double() - cut.top_y.to_double());
            uint8_t can_delete = 0, can_change = 0;
            ask_cut_commands(layout, c, x, y, can_delete, can_change);
            g_layout_view.clicked_cut_index = c;
            step_text = "right click on cut " + std::to_string(c) + " at " + std::to_string(x) + ", " +
                        std::to_string(y);
            if (can_delete) {
                step_text += ", delete cut";
                delete_clicked_cut(layout);
                result.cut_deletions++;
            } else if (can_change) {
                step_text += ", change cut direction";
                change_clicked_cut_direction(layout);
                result.direction_changes++;
            } else if (rnd.chance(20)) {
                // A command the popup did not offer changes nothing but the
                // figures it writes back.
                step_text += ", delete cut (not offered)";
                delete_clicked_cut(layout);
                result.refused++;
            } else {
                result.refused++;
            }
        }
        history += "layout " + std::to_string(index) + ": " + step_text + "\n";
        if (!check_all(step_text, before))
            return result;
    }
    return result;
}

} // namespace bridge_random

#endif
