#ifndef TREVALO_PROJECT_ACCEPT_SOLUTION_H
#define TREVALO_PROJECT_ACCEPT_SOLUTION_H

#include <cstdint>

#include "data/parts_list.h"
#include "data/stock_list.h"
#include "foundation/own_string.h"

struct t_cutting_project;

// Accept applies the last solution to the data: the stock that the 2-D
// layouts, true-shape sheets and bars use and the parts they place are taken
// off the lists, the reusable wastes become new stock with a prorated price,
// and the products and edge bands consumed are booked into the usage lists.
// It keeps copies of what it changes, so that Undo Accept can put everything
// back. Grouping merges equal 2-D layouts into one with a quantity;
// ungrouping splits every layout into copies of quantity 1.

// What one Accept did.
struct t_accept_report {
    // False when nothing was changed: a solution is accepted already (its
    // backups exist) or a run is active.
    bool applied;
    // Results left out because the stock row they name is not a row of the
    // stock list (results read from a project file carry -1), or because
    // their quantity is below 1: they take nothing off the parts or the
    // stock and give no waste stock.
    int32_t skipped_layouts;
    int32_t skipped_true_shape_sheets;
    int32_t skipped_bars;

    t_accept_report() : applied(false), skipped_layouts(0), skipped_true_shape_sheets(0), skipped_bars(0) {}
    int32_t skipped() const { return skipped_layouts + skipped_true_shape_sheets + skipped_bars; }
};

// Applies the solution once; a second call before Undo Accept or the next run
// changes nothing. The saved flags of parts and stock become 0.
t_accept_report accept_solution(t_cutting_project& project);

// Puts parts, stock, products and usage lists back as they were before
// Accept and clears the accepted marks; nothing without an Accept.
void undo_accept_solution(t_cutting_project& project);

// Merges equal layouts (within 1e-6) into the first of them, adding the
// quantities; rectangular_merged tells whether any was merged, and so does
// the answer.
bool group_rectangular_layouts(t_cutting_project& project);

// Splits every layout of quantity n into n layouts of quantity 1 (a layout of
// a quantity above t_sheet_result_list::ungroup_limit stays as it is);
// rectangular_merged 0. Answers whether some layout had a quantity other
// than 1.
bool ungroup_rectangular_layouts(t_cutting_project& project);

// --- steps shared by the three kinds of results

// Takes `quantity` units of one placed piece off the parts: in list order,
// each part of the given material (letter case ignored) that `matches` gives
// up as many units as it has, until the units are used up. Parts of quantity
// 0 or below give nothing.
template <class t_matches>
void take_piece_off_parts(t_parts_list& parts, int64_t quantity, const t_string& material, t_matches matches)
{
    int64_t left = quantity;
    for (int32_t i = 0; i < parts.count && left > 0; ++i) {
        t_part& part = parts.items[i];
        if (part.quantity <= 0 || !(part.material == material) || !matches(part))
            continue;
        const int64_t taken = left < part.quantity ? left : part.quantity;
        part.quantity = static_cast<int32_t>(part.quantity - taken);
        left -= taken;
    }
}

// Takes `quantity` units off the stock item at `row`; a quantity never falls
// below 0. False, changing nothing, when the row is not a row of the list.
bool take_units_off_stock(t_stock_list& stock, int32_t row, int32_t quantity);

// --- the true-shape and 1-D branches

// Step of the true-shape sheets: each sheet whose stock row is valid takes
// its quantity off that stock item and its pieces off the parts; the others
// are counted in the report.
void accept_true_shape_results(t_cutting_project& project, t_accept_report& report);
// Step of the bars: each applied bar gets its accepted mark, takes its pieces
// off the parts and its quantity off the stock item of its row; the others
// are counted in the report.
void accept_linear_results(t_cutting_project& project, t_accept_report& report);
// Appends to `new_stock` one stock item per applied bar whose waste can be
// used again.
void append_linear_waste_stock(t_cutting_project& project, t_stock_list& new_stock);
// Clears the accepted mark of every bar.
void undo_linear_accept(t_cutting_project& project);

#endif
