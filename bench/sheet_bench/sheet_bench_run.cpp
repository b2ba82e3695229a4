/*
 * Drives one sheet-optimiser run from parts and stock lists and gathers what it produced.
 * run_sheet_bench collects every size that will reach the engine and finds one power-of-ten
 * multiplier that makes all of them integers within range. It feeds one engine part per part unit
 * and one engine sheet per stock unit, then runs and times the chosen engine. The engine reports
 * through on_progress and on_finished, which reach a bench_run on the caller's stack via the int64
 * user value; on_finished turns each layout into board-frame rows and merges duplicates.
 * bench_number and write_bench_layouts turn engine units back into exact decimal text.
 */
#include "sheet_bench_run.h"

#include "engines/sheet/sheet_optimizer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>

namespace {

// The largest scaled value and multiplier (the largest int32 divided by ten).
constexpr double scale_limit = 214748364.0;

// Raises multiplier (and digits) until value x multiplier is an integer
// within 1e-6; false when that would pass the limit.
bool find_multiplier(double value, double& multiplier, int32_t& digits)
{
    // The multiplier carries over between calls, so it only grows; e.g. 12.25 with multiplier 1
    // goes 122.5, then 1225, leaving multiplier 100 and digits 2. Values already whole leave it
    // unchanged.
    double a = value * multiplier;
    while (std::fabs(a - std::round(a)) > 1e-6) {
        multiplier *= 10;
        ++digits;
        a *= 10;
        // This bounds only the value at hand; the caller rechecks every value against the final
        // multiplier.
        if (a > scale_limit || multiplier > scale_limit)
            return false;
    }
    return true;
}

// Parts and stock with use_it 0 or a quantity of 0 or less are left out of scaling, counting and
// feeding alike.
bool takes_part(const t_part& part)
{
    return part.use_it != 0 && part.quantity > 0;
}

bool takes_stock(const t_stock_item& item)
{
    return item.use_it != 0 && item.quantity > 0;
}

// Every size that is scaled to engine units, in the manager's order.
std::vector<double> scaled_values(const t_parts_list& parts, const t_stock_list& stock,
                                  const t_rectangular_parameters& r)
{
    // Follows the same conditions as the feeding in run_sheet_bench: band thicknesses only when
    // subtracted, grinding only when added, all four trims of each sheet, and six parameters.
    // Every sum or difference later passed to scaled is therefore built from exact multiples.
    std::vector<double> values;
    for (int32_t k = 0; k < parts.count; ++k) {
        const t_part& p = parts.items[k];
        if (!takes_part(p))
            continue;
        values.push_back(p.length.to_double());
        values.push_back(p.width.to_double());
        if (r.subtract_band_thickness_from_part_size) {
            values.push_back(p.edge_band.top_thick.to_double());
            values.push_back(p.edge_band.left_thick.to_double());
            values.push_back(p.edge_band.bottom_thick.to_double());
            values.push_back(p.edge_band.right_thick.to_double());
        }
        if (r.add_grinding_thickness_to_part_size) {
            values.push_back(p.grinding.top.to_double());
            values.push_back(p.grinding.left.to_double());
            values.push_back(p.grinding.bottom.to_double());
            values.push_back(p.grinding.right.to_double());
        }
    }
    for (int32_t k = 0; k < stock.count; ++k) {
        const t_stock_item& s = stock.items[k];
        if (!takes_stock(s))
            continue;
        values.push_back(s.length.to_double());
        values.push_back(s.width.to_double());
        values.push_back(s.trim.top.to_double());
        values.push_back(s.trim.left.to_double());
        values.push_back(s.trim.right.to_double());
        values.push_back(s.trim.bottom.to_double());
    }
    values.push_back(r.cutter_thickness.to_double());
    values.push_back(r.minimal_break_width.to_double());
    values.push_back(r.minimal_break_length_2d.to_double());
    values.push_back(r.size_tolerance.to_double());
    values.push_back(r.maximal_cut_length.to_double());
    values.push_back(r.minimal_useful_size.to_double());
    return values;
}

int32_t scaled(double value, double multiplier)
{
    // Rounds half up. Each value here is within 1e-6 of an integer once multiplied, so this gives
    // that integer; e.g. 12.25 × 100 gives 1225.
    return int32_t(std::floor(value * multiplier + 0.5));
}

// The state of one run, reached from the engine's callbacks.
struct bench_run {
    // All pointers refer to objects in run_sheet_bench's frame and are valid only while that call
    // runs.
    t_sheet_optimizer* optimizer = nullptr;
    const t_parts_list* parts = nullptr;
    const t_stock_list* stock = nullptr;
    const t_rectangular_parameters* parameters = nullptr;
    t_bench_result* result = nullptr;
};

void on_progress(int64_t user)
{
    // The user value is the address of the bench_run registered in run_sheet_bench, passed through
    // intptr_t.
    bench_run& run = *reinterpret_cast<bench_run*>(static_cast<intptr_t>(user));
    ++run.result->progress_calls;
}

// Reads every layout, as the manager does inside the finished callback.
void on_finished(int64_t user)
{
    bench_run& run = *reinterpret_cast<bench_run*>(static_cast<intptr_t>(user));
    t_sheet_optimizer& o = *run.optimizer;
    t_bench_result& result = *run.result;
    ++result.finished_calls;
    const double m = result.multiplier;
    const bool from_beginning = run.parameters->trim_everything_from_beginning != 0;
    result.placed = o.get_number_of_placed_pieces();

    const int32_t count = o.get_number_of_layouts();
    for (int32_t i = 0; i < count; ++i) {
        int32_t sheet = -1;
        int64_t row = -1;
        // row is the stock row k given to set_stock as user data; a layout whose stock cannot be
        // read or whose row is out of range is dropped.
        if (!o.get_layout_stock(i, sheet, row) || row < 0 || row >= run.stock->count)
            continue;
        const t_stock_item& item = run.stock->items[row];
        int32_t length = 0, width = 0, tt = 0, tl = 0, tb = 0, tr = 0, priority = 0;
        int64_t user_data = 0;
        uint8_t grain = 0;
        double price = 0;
        o.get_stock(sheet, length, width, tt, tl, tb, tr, user_data, priority, grain, price);
        // Left and top trims were removed before feeding, so adding them back puts coordinates in
        // the whole board's frame; e.g. with m = 10 and a left trim of 1.5, x = 0 becomes 15.
        const int64_t left = scaled(item.trim.left.to_double(), m);
        const int64_t top = scaled(item.trim.top.to_double(), m);
        t_bench_layout layout;
        layout.stock_row = int32_t(row);
        layout.length = int64_t(length) + left;
        layout.width = int64_t(width) + top;
        // With trim_everything_from_beginning the right and bottom trims were subtracted too, so
        // they are added back to reach the full board size. Otherwise the engine received them as
        // far trims within its length and width.
        if (from_beginning) {
            layout.length += scaled(item.trim.right.to_double(), m);
            layout.width += scaled(item.trim.bottom.to_double(), m);
        }

        int32_t si = 0;
        int64_t su = 0;
        // si and su are output arguments reused by every count and item call; their values are not
        // read here.
        const int32_t pieces = o.get_layout_number_of_pieces(i, si, su);
        for (int32_t j = 0; j < pieces; ++j) {
            int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0, part_index = 0;
            int64_t part_user = -1;
            uint8_t rotated = 0;
            if (!o.get_layout_piece(i, j, x1, y1, x2, y2, rotated, si, part_index, su, part_user))
                continue;
            t_bench_row r;
            r.kind = 'P';
            r.x1 = x1 + left;
            r.y1 = y1 + top;
            r.x2 = x2 + left;
            r.y2 = y2 + top;
            // part_user is the part row k given to set_part_with_grain or set_part_with_rotation.
            r.part = part_user;
            r.rotated = rotated ? 1 : 0;
            layout.rows.push_back(r);
        }
        const int32_t cuts = o.get_layout_number_of_cuts(i, si, su);
        for (int32_t j = 0; j < cuts; ++j) {
            int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0, thickness = 0, level = 0;
            if (!o.get_layout_cut(i, j, x1, y1, x2, y2, thickness, level, si, su))
                continue;
            t_bench_row r;
            r.kind = 'C';
            r.x1 = x1 + left;
            r.y1 = y1 + top;
            r.x2 = x2 + left;
            r.y2 = y2 + top;
            r.thickness = thickness;
            layout.rows.push_back(r);
        }
        const int32_t wastes = o.get_layout_number_of_wastes(i, si, su);
        for (int32_t j = 0; j < wastes; ++j) {
            int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            if (!o.get_layout_waste(i, j, x1, y1, x2, y2, si, su))
                continue;
            t_bench_row r;
            r.kind = 'W';
            r.x1 = x1 + left;
            r.y1 = y1 + top;
            r.x2 = x2 + left;
            r.y2 = y2 + top;
            layout.rows.push_back(r);
        }

        // Equal layouts become one with a quantity.
        bool merged = false;
        // A match needs the same stock row, board size and rows in the same order; each new layout
        // is compared with every stored one.
        for (t_bench_layout& earlier : result.layouts) {
            if (earlier.stock_row == layout.stock_row && earlier.length == layout.length &&
                earlier.width == layout.width && earlier.rows == layout.rows) {
                ++earlier.quantity;
                merged = true;
                break;
            }
        }
        if (!merged)
            result.layouts.push_back(layout);
    }
}

}  // namespace

bool run_sheet_bench(const t_parts_list& parts, const t_stock_list& stock, const t_technical_parameters& parameters,
                     t_bench_result& result)
{
    // Resets every field, so a reused result carries nothing over from an earlier run.
    result = t_bench_result();
    const t_rectangular_parameters& r = parameters.rectangular;

    // One power of ten for every size, then the range of every scaled size.
    const std::vector<double> values = scaled_values(parts, stock, r);
    double m = 1;
    int32_t digits = 0;
    for (double v : values) {
        if (!std::isfinite(v) || !find_multiplier(v, m, digits)) {
            result.error = "a size cannot be scaled to whole engine units: " + std::to_string(v);
            return false;
        }
    }
    // A second pass is needed because early values were bounded only against a smaller multiplier;
    // e.g. 200000000 passes at m = 1 but fails once a later 0.5 raises m to 10.
    for (double v : values) {
        if (std::fabs(v) * m > scale_limit) {
            result.error = "a size is too large for the engine: " + std::to_string(v);
            return false;
        }
    }
    result.multiplier = m;
    result.digits = digits;

    int64_t part_units = 0;
    for (int32_t k = 0; k < parts.count; ++k)
        if (takes_part(parts.items[k]))
            part_units += parts.items[k].quantity;
    int64_t stock_units = 0;
    for (int32_t k = 0; k < stock.count; ++k)
        if (takes_stock(stock.items[k]))
            stock_units += stock.items[k].quantity;
    // Units are summed only over entries that are taken, so a list whose parts all have quantity 0
    // fails here.
    if (part_units == 0 || stock_units == 0) {
        result.error = "no parts or no stock to optimise";
        return false;
    }
    if (part_units > INT32_MAX || stock_units > INT32_MAX) {
        result.error = "too many part or sheet units";
        return false;
    }
    result.part_units = part_units;

    t_sheet_optimizer optimizer;
    bench_run run;
    run.optimizer = &optimizer;
    run.parts = &parts;
    run.stock = &stock;
    run.parameters = &r;
    run.result = &result;
    // &run is the callbacks' user value, so run must outlive the optimiser's use of it; both live
    // in this frame.
    optimizer.on_progress.set(on_progress, reinterpret_cast<intptr_t>(&run));
    optimizer.on_finished.set(on_finished, reinterpret_cast<intptr_t>(&run));

    optimizer.set_cutter_thickness(scaled(r.cutter_thickness.to_double(), m));
    optimizer.set_minimal_break_width(scaled(r.minimal_break_width.to_double(), m));
    optimizer.set_minimal_break_length(scaled(r.minimal_break_length_2d.to_double(), m));
    optimizer.set_optimization_level(r.optimization_level);
    optimizer.set_random_seed(r.random_seed);
    optimizer.set_cut_all_strips_first(r.cut_all_strips_first);
    optimizer.set_first_direction_multi_stages(uint8_t(r.first_direction_multi_stages));
    optimizer.set_single_piece_strips(r.single_piece_strips);
    optimizer.set_waste_type(uint8_t(r.waste_type));
    optimizer.set_only_pieces_of_the_same_size_in_a_strip(r.only_pieces_of_the_same_size_in_a_strip);
    optimizer.set_number_of_stages(r.number_of_stages);
    optimizer.set_size_tolerance(scaled(r.size_tolerance.to_double(), m));
    optimizer.set_maximal_cut_length(scaled(r.maximal_cut_length.to_double(), m));
    optimizer.set_minimal_useful_size(scaled(r.minimal_useful_size.to_double(), m));

    // Parts: the first part decides whether grains or rotation flags go in.
    optimizer.set_number_of_parts(int32_t(part_units));
    bool with_grain = false;
    for (int32_t k = 0; k < parts.count; ++k)
        if (takes_part(parts.items[k])) {
            with_grain = parts.items[k].allow_rotation == -1;
            break;
        }
    // unit numbers engine parts across rows; a row of quantity 3 after one of quantity 2 fills
    // units 2, 3 and 4, all with user data k.
    int32_t unit = 0;
    for (int32_t k = 0; k < parts.count; ++k) {
        const t_part& p = parts.items[k];
        if (!takes_part(p))
            continue;
        // Edge bands shrink and grinding grows the size handed to the engine; e.g. length 500 with
        // left and right bands of 2 becomes 496.
        double length = p.length.to_double();
        double width = p.width.to_double();
        if (r.subtract_band_thickness_from_part_size) {
            length -= p.edge_band.left_thick.to_double() + p.edge_band.right_thick.to_double();
            width -= p.edge_band.top_thick.to_double() + p.edge_band.bottom_thick.to_double();
        }
        if (r.add_grinding_thickness_to_part_size) {
            length += p.grinding.left.to_double() + p.grinding.right.to_double();
            width += p.grinding.top.to_double() + p.grinding.bottom.to_double();
        }
        // The area uses the listed size, not the adjusted one.
        result.part_area += p.length.to_double() * p.width.to_double() * p.quantity;
        for (int32_t q = 0; q < p.quantity; ++q, ++unit) {
            if (with_grain)
                optimizer.set_part_with_grain(unit, scaled(length, m), scaled(width, m), uint8_t(p.grain), k);
            else
                optimizer.set_part_with_rotation(unit, scaled(length, m), scaled(width, m),
                                                 uint8_t(p.allow_rotation), k);
        }
    }

    // Sheets, less their trims as the manager passes them.
    optimizer.set_number_of_stock(int32_t(stock_units));
    // With t = 1 every trim is removed up front and the far trims handed on become 0. With t = 0
    // only left and top are removed, and bottom and right go to the engine scaled.
    const double t = r.trim_everything_from_beginning ? 1.0 : 0.0;
    unit = 0;
    for (int32_t k = 0; k < stock.count; ++k) {
        const t_stock_item& s = stock.items[k];
        if (!takes_stock(s))
            continue;
        double length = s.length.to_double() - s.trim.left.to_double();
        double width = s.width.to_double() - s.trim.top.to_double();
        if (t > 0) {
            length -= s.trim.right.to_double();
            width -= s.trim.bottom.to_double();
        }
        result.largest_sheet_area = std::max(result.largest_sheet_area, s.length.to_double() * s.width.to_double());
        const int32_t bottom = int32_t(std::floor(s.trim.bottom.to_double() * (1 - t) * m + 0.5));
        const int32_t right = int32_t(std::floor(s.trim.right.to_double() * (1 - t) * m + 0.5));
        // Top and left trims go in as 0 because they are already subtracted; k is the stock row
        // that on_finished reads back through get_layout_stock.
        for (int32_t q = 0; q < s.quantity; ++q, ++unit)
            optimizer.set_stock(unit, scaled(length, m), scaled(width, m), 0, 0, bottom, right, s.price, k,
                                s.priority, uint8_t(s.grain));
    }

    // Both clocks surround only the engine call, so the feeding above is not timed.
    const std::clock_t cpu_start = std::clock();
    const auto wall_start = std::chrono::steady_clock::now();
    switch (r.which_optimization_engine) {
    case 0:
        optimizer.optimize_engine_0();
        break;
    case 1:
        optimizer.optimize_engine_1();
        break;
    case 2:
        optimizer.optimize_engine_2();
        break;
    // Any other engine number starts nothing, and the result keeps no layouts.
    default:
        break;
    }
    result.cpu_seconds = double(std::clock() - cpu_start) / CLOCKS_PER_SEC;
    result.wall_seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();

    // Totals come from the merged layouts, each weighted by its quantity and divided by m squared
    // to return to input units; e.g. with m = 10 a 25000 × 12000 board counts as 2500 × 1200.
    for (const t_bench_layout& layout : result.layouts) {
        result.sheets += layout.quantity;
        result.used_sheet_area += double(layout.length) * double(layout.width) / (m * m) * layout.quantity;
        for (const t_bench_row& row : layout.rows)
            if (row.kind == 'P')
                result.placed_area += double(row.x2 - row.x1) * double(row.y2 - row.y1) / (m * m) * layout.quantity;
    }
    return true;
}

int64_t bench_lower_bound(const t_bench_result& result)
{
    // A result that never reached the feeding of sheets has largest_sheet_area 0 and gives 0 here,
    // with no division.
    if (result.largest_sheet_area <= 0)
        return 0;
    // A relative allowance keeps an exact multiple from rounding up.
    return int64_t(std::ceil(result.part_area / result.largest_sheet_area - 1e-9));
}

std::string bench_number(int64_t value, int32_t digits)
{
    if (digits <= 0)
        return std::to_string(value);
    const bool negative = value < 0;
    // Written as -(value+1)+1 so that INT64_MIN negates without overflow.
    uint64_t magnitude = negative ? uint64_t(-(value + 1)) + 1 : uint64_t(value);
    std::string text = std::to_string(magnitude);
    // Zeros are padded so that at least one digit comes before the point; e.g. value 5 with digits
    // 2 becomes "005", then "0.05".
    if (text.size() <= size_t(digits))
        text.insert(0, size_t(digits) + 1 - text.size(), '0');
    text.insert(text.size() - size_t(digits), ".");
    // Trailing zeros and a bare point are dropped; e.g. 1200 with digits 2 goes "12.00", then
    // "12", and 0 gives "0".
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return negative ? "-" + text : text;
}

bool write_bench_layouts(FILE* file, const t_bench_result& result)
{
    const int32_t d = result.digits;
    bool ok = true;
    for (size_t i = 0; i < result.layouts.size(); ++i) {
        const t_bench_layout& layout = result.layouts[i];
        // The layout number is the position in result.layouts, so merged duplicates leave no gaps.
        const std::string head = std::to_string(i) + ";" + std::to_string(layout.stock_row) + ";" +
                                 bench_number(layout.length, d) + ";" + bench_number(layout.width, d) + ";";
        for (const t_bench_row& row : layout.rows) {
            std::string line = head;
            line += row.kind;
            line += ";" + bench_number(row.x1, d) + ";" + bench_number(row.y1, d) + ";" + bench_number(row.x2, d) +
                    ";" + bench_number(row.y2, d) + ";";
            // Each kind fills only its own columns and leaves the others empty, so every line has
            // the same thirteen fields.
            if (row.kind == 'P')
                line += std::to_string(row.part) + ";" + std::to_string(row.rotated) + ";;";
            else if (row.kind == 'C')
                line += ";;" + bench_number(row.thickness, d) + ";";
            else
                line += ";;;";
            line += std::to_string(layout.quantity) + "\n";
            // A failed write is remembered but writing goes on, so the answer is false if any line
            // failed.
            if (std::fputs(line.c_str(), file) < 0)
                ok = false;
        }
    }
    return ok;
}
