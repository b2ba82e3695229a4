/*
 * Drives t_sheet_optimizer only through its public setters, its three engine entry points and its
 * callbacks, and checks what comes out: run budgets and seeds, the sorted working copies, sheet
 * priorities and sweeps, grain and rotation rules, stopping, inputs without area, and sound,
 * repeatable layouts. driver_run registers itself as the user value of the progress, finished and
 * run-hook callbacks, so a test builds one, feeds parts and sheets, sets options, starts an engine
 * and then reads the fields the callbacks filled. Results are copied inside the finished callback,
 * because after the run the optimiser reports no layouts. A second group reads benchmark layout
 * files named by environment variables and hands them to the layout checker.
 */
#include "engines/sheet/sheet_driver.h"
#include "engines/sheet/sheet_optimizer.h"
#include "support/layout_checker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One entry per optimiser run as reported by the run hook, plus the no-improvement generation
// budget read from the optimiser at that moment.
struct run_record {
    int32_t level;
    int32_t order_kind;
    int32_t seed;
    int32_t generations;
};

// Corner coordinates as returned by get_layout_piece; rotated is widened from uint8_t so it
// compares and prints as a number.
struct piece_record {
    int32_t x1, y1, x2, y2;
    int rotated;
    int32_t part;
    int64_t part_user;
};

// stock_index stays -1 until the finished callback fills it from get_layout_stock; length and
// width come from the stock itself, not the layout.
struct layout_record {
    int32_t stock_index = -1;
    int64_t stock_user = 0;
    int32_t length = 0;
    int32_t width = 0;
    std::vector<piece_record> pieces;
    // Cuts are kept in the checker's own form so check() can pass them on unchanged.
    std::vector<t_check_cut> cuts;
};

// Runs the optimiser with callbacks that count progress calls, may stop the
// run, note every single run through the run hook and read every layout
// inside the finished callback.
struct driver_run {
    t_sheet_optimizer optimizer;
    std::vector<run_record> runs;
    int progress_calls = 0;
    int progress_after_stop = 0;
    size_t runs_at_stop = 0;
    int stop_at = 0;  // progress call at which stop() is called; 0 never
    bool stopped = false;
    int finished_calls = 0;
    int32_t placed = 0;
    std::vector<layout_record> layouts;

    // The constructor hands this as the user value to all three callbacks, so a driver_run must
    // stay at its address for the whole run; a copy or move would leave the callbacks pointing at
    // the old object.
    driver_run()
    {
        optimizer.on_progress.set(&driver_run::progress, reinterpret_cast<intptr_t>(this));
        optimizer.on_finished.set(&driver_run::finished, reinterpret_cast<intptr_t>(this));
        optimizer.run_hook.function = &driver_run::hook;
        optimizer.run_hook.user_data = reinterpret_cast<intptr_t>(this);
    }

    // Turns the int64_t user value back into the driver_run pointer that the constructor stored;
    // it only works for values that came from there.
    static driver_run& of(int64_t user) { return *reinterpret_cast<driver_run*>(static_cast<intptr_t>(user)); }

    static void hook(int64_t user, int32_t level, int32_t order_kind, int32_t seed)
    {
        driver_run& self = of(user);
        // Generations are read at hook time, so each record holds the budget that applied to that
        // very run.
        self.runs.push_back({level, order_kind, seed, self.optimizer.generations_without_improvement});
    }

    static void progress(int64_t user)
    {
        driver_run& self = of(user);
        ++self.progress_calls;
        // Progress calls that arrive after the stop call are counted, so a test can bound how
        // quickly the search winds down.
        if (self.stopped)
            ++self.progress_after_stop;
        // stop() is issued once, on exactly the stop_at-th call; runs_at_stop records how many
        // runs had started, so tests can check that none begins later.
        if (self.stop_at > 0 && self.progress_calls == self.stop_at) {
            self.optimizer.stop();
            self.stopped = true;
            self.runs_at_stop = self.runs.size();
        }
    }

    static void finished(int64_t user)
    {
        driver_run& self = of(user);
        t_sheet_optimizer& o = self.optimizer;
        ++self.finished_calls;
        // All results are read here rather than after the engine returns, since afterwards
        // get_number_of_layouts gives 0.
        self.placed = o.get_number_of_placed_pieces();
        // Clearing keeps only the last hand-over should the callback come more than once.
        self.layouts.clear();
        for (int32_t i = 0; i < o.get_number_of_layouts(); ++i) {
            layout_record l;
            o.get_layout_stock(i, l.stock_index, l.stock_user);
            int32_t tt, tl, tb, tr, priority;
            int64_t user_data;
            uint8_t grain;
            double price;
            // Only the sheet length and width are kept; trims, user data, priority, grain and
            // price are read into scratch variables and dropped.
            o.get_stock(l.stock_index, l.length, l.width, tt, tl, tb, tr, user_data, priority, grain, price);
            int32_t si;
            int64_t su;
            // si and su are scratch outputs reused by every layout query below.
            const int32_t np = o.get_layout_number_of_pieces(i, si, su);
            for (int32_t j = 0; j < np; ++j) {
                piece_record p{};
                uint8_t rotated = 0;
                o.get_layout_piece(i, j, p.x1, p.y1, p.x2, p.y2, rotated, si, p.part, su, p.part_user);
                p.rotated = rotated;
                l.pieces.push_back(p);
            }
            const int32_t nc = o.get_layout_number_of_cuts(i, si, su);
            for (int32_t j = 0; j < nc; ++j) {
                int32_t x1, y1, x2, y2, thickness, level;
                o.get_layout_cut(i, j, x1, y1, x2, y2, thickness, level, si, su);
                // The cut level is dropped; the checker only needs the line and its thickness.
                l.cuts.push_back({x1, y1, x2, y2, thickness});
            }
            self.layouts.push_back(l);
        }
    }

    // Each part gets user data 1000 + its index, so any placed piece can be checked with part_user
    // == 1000 + part; a missing third value allows rotation.
    void parts(const std::vector<std::vector<int32_t>>& wanted)  // {length, width[, allow_rotation]}
    {
        optimizer.set_number_of_parts(int32_t(wanted.size()));
        for (size_t k = 0; k < wanted.size(); ++k)
            optimizer.set_part_with_rotation(int32_t(k), wanted[k][0], wanted[k][1],
                                             uint8_t(wanted[k].size() > 2 ? wanted[k][2] : 1), 1000 + int64_t(k));
    }

    // {length, width[, priority[, price x 100]]}
    void sheets(const std::vector<std::vector<int32_t>>& wanted)
    {
        // Trims are all zero and grain is 255; the third value is the priority (default 0), and
        // the fourth is the price in hundredths, so {100, 100, 0, 200} gives price 2.0 and a
        // missing fourth value gives 1.0. User data is 500 + the sheet index.
        optimizer.set_number_of_stock(int32_t(wanted.size()));
        for (size_t k = 0; k < wanted.size(); ++k)
            optimizer.set_stock(int32_t(k), wanted[k][0], wanted[k][1], 0, 0, 0, 0,
                                wanted[k].size() > 3 ? wanted[k][3] / 100.0 : 1.0, 500 + int64_t(k),
                                wanted[k].size() > 2 ? wanted[k][2] : 0, 255);
    }

    // Being a set, duplicates collapse: comparing its size with placed_count() shows whether a
    // part was placed twice.
    std::set<int32_t> placed_parts() const
    {
        std::set<int32_t> out;
        for (const layout_record& l : layouts)
            for (const piece_record& p : l.pieces)
                out.insert(p.part);
        return out;
    }

    // Counts every piece, duplicates included, so it should agree with
    // get_number_of_placed_pieces.
    int placed_count() const
    {
        int n = 0;
        for (const layout_record& l : layouts)
            n += int(l.pieces.size());
        return n;
    }

    // Every layout as text, for comparing two runs.
    std::string text() const
    {
        // One line per layout: "S" and the stock index, then " P" with corners, rotation and part,
        // then " C" with each cut; two runs print the same text only when sheets, pieces and cuts
        // agree in value and order.
        std::ostringstream s;
        for (const layout_record& l : layouts) {
            s << "S" << l.stock_index;
            for (const piece_record& p : l.pieces)
                s << " P" << p.x1 << "," << p.y1 << "," << p.x2 << "," << p.y2 << "," << p.rotated << "," << p.part;
            for (const t_check_cut& c : l.cuts)
                s << " C" << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2 << "," << c.thickness;
            s << "\n";
        }
        return s.str();
    }

    // Builds the checker input from the copied layouts, using one kerf for all of them.
    t_check_report check(const std::vector<std::vector<int32_t>>& part_case_list, int64_t kerf) const
    {
        std::vector<t_check_layout> out;
        for (const layout_record& l : layouts) {
            t_check_layout c;
            c.sheet.length = l.length;
            c.sheet.width = l.width;
            c.kerf = kerf;
            for (const piece_record& p : l.pieces)
                c.pieces.push_back({p.x1, p.y1, p.x2, p.y2, p.part});
            c.cuts = l.cuts;
            out.push_back(c);
        }
        std::vector<t_check_part> parts;
        for (const std::vector<int32_t>& p : part_case_list)
            parts.push_back({p[0], p[1], 1, p.size() < 3 || p[2] != 0});
        return check_layouts(out, parts);
    }
};

// 0 and 1 pick those engines; any other value runs engine 2.
void start(t_sheet_optimizer& o, int engine)
{
    if (engine == 0)
        o.optimize_engine_0();
    else if (engine == 1)
        o.optimize_engine_1();
    else
        o.optimize_engine_2();
}

// The strip filling (engine 1) places pieces by a profile and makes no cuts:
// its layouts must only be free of overlaps and the other placement faults.
::testing::AssertionResult layout_is_sound_for(const t_check_report& report, bool without_cuts)
{
    if (!without_cuts)
        return layout_is_sound(report);
    // Only these six counters are required to be zero; any other counter in the report is ignored.
    if (report.pieces_outside == 0 && report.overlaps == 0 && report.kerf_violations == 0 &&
        report.size_mismatches == 0 && report.unknown_parts == 0 && report.overused_parts == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << report.text();
}

int count_level(const std::vector<run_record>& runs, int32_t level)
{
    int n = 0;
    for (const run_record& r : runs)
        n += r.level == level ? 1 : 0;
    return n;
}

// The same seed always gives the same list, so runs can be repeated and compared.
std::vector<std::vector<int32_t>> random_parts(uint32_t seed, int n, int32_t largest)
{
    std::vector<std::vector<int32_t>> parts;
    // The added constant keeps seed 0 from starting the xorshift at zero, where it would stay.
    uint32_t x = seed * 2654435761u + 12345u;
    auto next = [&x]() {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    };
    for (int k = 0; k < n; ++k) {
        // Runs of equal parts, as the manager hands in one part per unit.
        const int32_t length = 20 + int32_t(next() % uint32_t(largest - 20));
        const int32_t width = 20 + int32_t(next() % uint32_t(largest - 20));
        // One to three copies share a size, cut short once n parts exist; three in four of them
        // may rotate, since next() % 4 != 0 holds for three remainders out of four.
        const int copies = 1 + int(next() % 3);
        for (int c = 0; c < copies && int(parts.size()) < n; ++c)
            parts.push_back({length, width, int32_t(next() % 4 != 0)});
    }
    parts.resize(size_t(n));
    return parts;
}

}  // namespace

// Run budget.

TEST(sheet_driver, one_part_at_level_1_makes_five_runs)
{
    // One part on one sheet at the default level: one run per order kind 0 to 4, all from seed 17,
    // with a budget of 3 generations.
    driver_run d;
    d.parts({{100, 50}});
    d.sheets({{300, 200}});
    d.optimizer.set_random_seed(17);
    d.optimizer.optimize_engine_0();
    ASSERT_EQ(d.runs.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(d.runs[size_t(k)].level, 1);
        EXPECT_EQ(d.runs[size_t(k)].order_kind, k);
        EXPECT_EQ(d.runs[size_t(k)].seed, 17);  // one run per pass, each from the first seed
        EXPECT_EQ(d.runs[size_t(k)].generations, 3);
    }
    EXPECT_EQ(d.finished_calls, 1);
    // The seed parameter ends as it was set, even though runs take their own seeds.
    EXPECT_EQ(d.optimizer.parameters.random_seed, 17);
}

TEST(sheet_driver, one_part_at_level_100_adds_five_second_phase_runs)
{
    // Two sheets of the same size count as one size; besides the five first-phase runs at level 1,
    // level 100 adds five second-phase runs, all of order kind 0 and with seeds 40 to 44.
    driver_run d;
    d.parts({{100, 50}});
    d.sheets({{300, 200}, {300, 200}});  // one sheet size
    d.optimizer.set_optimization_level(100);
    d.optimizer.set_random_seed(40);
    d.optimizer.optimize_engine_0();
    ASSERT_EQ(d.runs.size(), 10u);
    for (size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(d.runs[k].level, 1);
        EXPECT_EQ(d.runs[k].seed, 40);
    }
    for (size_t k = 5; k < 10; ++k) {
        EXPECT_EQ(d.runs[k].level, 100);
        EXPECT_EQ(d.runs[k].order_kind, 0);
        EXPECT_EQ(d.runs[k].seed, 40 + int32_t(k - 5));
    }
    EXPECT_EQ(d.optimizer.parameters.random_seed, 40);
    EXPECT_EQ(d.placed, 1);
}

TEST(sheet_driver, a_level_of_five_or_less_has_no_second_phase)
{
    // Levels 1, 2 and 5 give the five first-phase runs only; level 6 adds three runs tagged with
    // level 6.
    for (int32_t level : {1, 2, 5, 6}) {
        driver_run d;
        d.parts({{100, 50}});
        d.sheets({{300, 200}});
        d.optimizer.set_optimization_level(level);
        d.optimizer.optimize_engine_0();
        // j = 1: cap = level, d = 7 runs, so 3 second-phase runs from level 6 on.
        EXPECT_EQ(d.runs.size(), level <= 5 ? 5u : 8u) << level;
        EXPECT_EQ(count_level(d.runs, 1), 5) << level;
        // At level 1 the first-phase runs themselves carry level 1, hence 5 rather than 0.
        EXPECT_EQ(count_level(d.runs, level), level <= 5 ? (level == 1 ? 5 : 0) : 3) << level;
    }
}

TEST(sheet_driver, small_problems_run_ten_times_per_pass_with_rising_seeds)
{
    // Three parts make a small problem: ten runs per pass over five order kinds give 50 runs,
    // where run r has order kind r / 10 and seed 7 + r % 10, so seeds 7 to 16 come again in every
    // pass.
    driver_run d;
    d.parts({{100, 50}, {80, 40}, {60, 60}});
    d.sheets({{300, 200}});
    d.optimizer.set_random_seed(7);
    d.optimizer.optimize_engine_1();
    ASSERT_EQ(d.runs.size(), 50u);
    for (size_t r = 0; r < d.runs.size(); ++r) {
        EXPECT_EQ(d.runs[r].order_kind, int32_t(r / 10));
        EXPECT_EQ(d.runs[r].seed, 7 + int32_t(r % 10));
        EXPECT_EQ(d.runs[r].generations, 10);
    }
    EXPECT_EQ(d.optimizer.parameters.random_seed, 7);
}

TEST(sheet_driver, the_seed_wraps_round_at_the_largest_int)
{
    // Seeds rise by one and wrap: INT_MAX is followed by INT_MIN, and run 9 gets INT_MIN + 8. The
    // 53 runs are 50 first-phase runs and 3 second-phase runs at level 6, and the second phase
    // starts again from the set seed, INT_MAX.
    driver_run d;
    d.parts({{100, 50}, {80, 40}});
    d.sheets({{300, 200}});
    d.optimizer.set_random_seed(INT_MAX);
    d.optimizer.set_optimization_level(6);
    d.optimizer.optimize_engine_0();
    ASSERT_EQ(d.runs.size(), 53u);
    EXPECT_EQ(d.runs[0].seed, INT_MAX);
    EXPECT_EQ(d.runs[1].seed, INT_MIN);
    EXPECT_EQ(d.runs[9].seed, INT_MIN + 8);
    EXPECT_EQ(d.runs[50].seed, INT_MAX);
    EXPECT_EQ(d.runs[51].seed, INT_MIN);
    EXPECT_EQ(d.optimizer.parameters.random_seed, INT_MAX);
}

// Each row gives j, the level asked for and the part count, then the expected runs per pass,
// generations, capped level and second-phase runs. The rows show runs per pass 10 below 200, 5 up
// to 500, 3 with 6 generations up to 1000, 2 up to 1999 and 1 from 2000; the level cap falls from
// 400 to 10 as j grows, a level of 5 or less gives no second phase, and one part gives 1 run and 3
// generations whatever j is.
TEST(sheet_driver, run_budget_table)
{
    struct budget_case {
        int64_t j;
        int32_t level;
        int32_t parts;
        int32_t runs_per_pass, generations, cap, second_runs;
    };
    const budget_case cases[] = {
        {40, 100, 30, 10, 10, 100, 5},     // d = 7 x 2 = 14
        {40, 400, 30, 10, 10, 400, 10},    // d = 35
        {40, 5, 30, 10, 10, 5, 0},         // level 5: no second phase
        {49, 1000, 30, 10, 10, 400, 10},
        {50, 300, 30, 10, 10, 300, 5},     // d = 5 x 4 = 20
        {99, 100, 30, 10, 10, 100, 3},     // d = 10
        {100, 400, 30, 10, 10, 400, 5},    // d = 4 x 5 = 20
        {101, 1000, 30, 10, 10, 300, 5},   // d = 16
        {199, 99, 30, 10, 10, 99, 2},      // d = 4
        {200, 100, 30, 5, 5, 100, 3},      // d = 6
        {400, 300, 30, 5, 5, 300, 5},      // d = 12
        {401, 300, 30, 5, 5, 300, 3},      // d = 8
        {500, 50, 30, 5, 5, 50, 1},        // d = 2
        {501, 500, 30, 3, 6, 200, 3},      // d = 2 x 2 + 2 = 6
        {600, 100, 30, 3, 6, 100, 2},      // d = 4
        {601, 500, 30, 3, 6, 200, 1},
        {700, 100, 30, 3, 6, 100, 1},
        {1000, 5, 30, 3, 6, 5, 0},
        {1001, 500, 30, 2, 5, 100, 1},
        {1999, 500, 30, 2, 5, 100, 1},
        {2000, 500, 30, 1, 5, 100, 1},
        {5000, 500, 30, 1, 5, 100, 1},
        {5001, 500, 30, 1, 5, 20, 1},
        {10000, 500, 30, 1, 5, 20, 1},
        {10001, 500, 30, 1, 5, 10, 1},
        {10001, 5, 30, 1, 5, 5, 0},
        {3000, 100, 1, 1, 3, 100, 1},  // one part: 1 run per pass, 3 generations
        {1, 100, 1, 1, 3, 100, 5},
    };
    for (const budget_case& c : cases) {
        // Failure messages print j, and also the level where the cap or the second-phase count is
        // wrong.
        const t_sheet_run_budget b = sheet_run_budget(c.j, c.level, c.parts);
        EXPECT_EQ(b.runs_per_pass, c.runs_per_pass) << c.j;
        EXPECT_EQ(b.generations_without_improvement, c.generations) << c.j;
        EXPECT_EQ(b.level, c.cap) << c.j << " " << c.level;
        EXPECT_EQ(b.second_phase_runs, c.second_runs) << c.j << " " << c.level;
    }
}

TEST(sheet_driver, size_class_counts_small_parts_by_area_times_sheet_sizes)
{
    // Working order: fit count ascending, area descending; the last part is
    // the smallest. Sheet area 10000; last part 10 wide.
    t_sheet_part parts[4];
    // Already in working order, so the last entry, 20 x 10, is the smallest part.
    const int32_t sizes[4][2] = {{50, 40}, {30, 20}, {25, 10}, {20, 10}};
    for (int k = 0; k < 4; ++k) {
        parts[k].length = sizes[k][0];
        parts[k].width = sizes[k][1];
    }
    t_sheet_stock sheets[3];
    sheets[0].length = 100;
    sheets[0].width = 100;
    sheets[1].length = 100;
    sheets[1].width = 100;
    sheets[2].length = 100;
    sheets[2].width = 100;
    // Lengths x 10 from the last part backwards: 200, 250, 300, 500 -> all 4 stay below 10000.
    EXPECT_EQ(sheet_size_class(parts, 4, sheets, 3), 4);
    // The sizes now run 100, 90, 100, three groups, so the same 4 small parts count three times: 4
    // x 3 = 12.
    sheets[1].length = 90;  // sizes 100, 90, 100: two changes
    EXPECT_EQ(sheet_size_class(parts, 4, sheets, 3), 12);
    // The sums 200, 450 and 750 stay below the area of 1000 but 1250 does not, so 3 parts count,
    // times the three sheet sizes: 9.
    sheets[2].length = 10;  // last sheet 10 x 100 = 1000: 200, 450, 750, then 1250 > 1000
    sheets[2].width = 100;
    EXPECT_EQ(sheet_size_class(parts, 4, sheets, 3), 3 * 3);
    // The first sum, 200, already equals the sheet area of 2 x 100 and is not below it, so no part
    // counts and the product is 0.
    sheets[2].length = 2;  // area 200: the first part already uses it all
    EXPECT_EQ(sheet_size_class(parts, 4, sheets, 3), 0);
}

TEST(sheet_driver, working_copies_are_sorted_and_skip_parts_and_sheets_without_area)
{
    t_sheet_part parts[5];
    // Parts 1 and 4 have a side of zero or less and are dropped; part 3, 500 x 500, is larger than
    // every sheet but still kept.
    const int32_t p_sizes[5][2] = {{10, 10}, {0, 10}, {40, 30}, {500, 500}, {20, -5}};
    for (int k = 0; k < 5; ++k) {
        parts[k].length = p_sizes[k][0];
        parts[k].width = p_sizes[k][1];
        parts[k].index = k;
    }
    t_sheet_stock stock[4];
    // Sheet 2 has zero length and is dropped, leaving three sheets ordered by priority and then by
    // rising area: sheet 1, then sheet 3 (2500) before sheet 0 (10000).
    const int32_t s_sizes[4][3] = {{100, 100, 2}, {200, 50, 1}, {0, 100, 0}, {50, 50, 2}};
    for (int k = 0; k < 4; ++k) {
        stock[k].length = s_sizes[k][0];
        stock[k].width = s_sizes[k][1];
        stock[k].priority = s_sizes[k][2];
        stock[k].index = k;
    }
    t_sheet_part working_parts[5];
    t_sheet_stock working_stock[4];
    int32_t n_parts = -1, n_stock = -1;
    int32_t stock_order[4], part_order[5], part_position[5];
    prepare_working_copies(parts, 5, stock, 4, working_parts, n_parts, working_stock, n_stock, stock_order,
                           part_order, part_position);
    ASSERT_EQ(n_stock, 3);
    EXPECT_EQ(stock_order[0], 1);  // priority 1 first
    EXPECT_EQ(stock_order[1], 3);  // then priority 2 by area
    EXPECT_EQ(stock_order[2], 0);
    EXPECT_EQ(working_stock[0].index, 1);
    ASSERT_EQ(n_parts, 3);
    // Part 3 fits no sheet (fit count 0) and comes first; then by falling area.
    EXPECT_EQ(part_order[0], 3);
    EXPECT_EQ(working_parts[0].fit_count, 0);
    EXPECT_EQ(part_order[1], 2);
    EXPECT_EQ(working_parts[1].fit_count, 3);
    EXPECT_EQ(part_order[2], 0);
    // part_position maps an input index to its working position, with -1 for dropped parts.
    EXPECT_EQ(part_position[1], -1);
    EXPECT_EQ(part_position[4], -1);
    EXPECT_EQ(part_position[0], 2);
    EXPECT_EQ(part_position[3], 0);
}

// Priorities and sweeps.

TEST(sheet_driver, priority_one_sheets_are_used_before_priority_two)
{
    // Four parts fit on the two 210 x 210 priority-1 sheets, so the 1000 x 1000 priority-2 sheet,
    // index 0, must stay unused.
    driver_run d;
    // Two small priority-1 sheets that take everything; a larger priority-2 sheet.
    d.parts({{100, 100}, {100, 100}, {90, 90}, {80, 80}});
    d.sheets({{1000, 1000, 2}, {210, 210, 1}, {210, 210, 1}});
    d.optimizer.optimize_engine_0();
    ASSERT_EQ(d.finished_calls, 1);
    EXPECT_EQ(d.placed, 4);
    for (const layout_record& l : d.layouts)
        EXPECT_NE(l.stock_index, 0) << "a priority-2 sheet was used";

    // When the priority-1 sheets cannot take everything, the rest goes on
    // priority 2 afterwards.
    driver_run e;
    // The 600 x 600 part does not fit a 210 x 210 sheet, so it goes on the priority-2 sheet, and
    // its layout comes after the priority-1 layout.
    e.parts({{100, 100}, {100, 100}, {600, 600}});
    e.sheets({{1000, 1000, 2}, {210, 210, 1}});
    e.optimizer.optimize_engine_0();
    ASSERT_EQ(e.layouts.size(), 2u);
    EXPECT_EQ(e.layouts[0].stock_index, 1);
    EXPECT_EQ(e.layouts[1].stock_index, 0);
    EXPECT_EQ(e.placed, 3);
}

TEST(sheet_driver, a_layout_repeated_five_times_serves_three_equal_sheets_and_the_rest_goes_on)
{
    driver_run d;
    // Five parts that each fill a whole sheet: one layout with repetitions 5.
    d.parts({{100, 100}, {100, 100}, {100, 100}, {100, 100}, {100, 100}});
    // Three equal sheets, then two of the same size at another price (not
    // interchangeable with the first three).
    d.sheets({{100, 100, 0, 100}, {100, 100, 0, 100}, {100, 100, 0, 100}, {100, 100, 0, 200}, {100, 100, 0, 200}});
    d.optimizer.optimize_engine_0();
    ASSERT_EQ(d.layouts.size(), 5u);
    // The first sweep makes the three layouts of the equal sheets; the two
    // parts left go on the next sweep's sheets.
    for (size_t i = 0; i < 5; ++i) {
        // Layouts come in stock order and carry the user data set by sheets(), 500 + index.
        EXPECT_EQ(d.layouts[i].stock_index, int32_t(i));
        EXPECT_EQ(d.layouts[i].stock_user, 500 + int64_t(i));
        ASSERT_EQ(d.layouts[i].pieces.size(), 1u);
    }
    EXPECT_EQ(d.placed_parts().size(), 5u);
    EXPECT_EQ(d.placed, 5);
}

// Grain.

TEST(sheet_driver, grain_decides_how_a_part_may_lie)
{
    struct grain_case {
        uint8_t part_grain;
        uint8_t sheet_grain;
        int32_t length, width;       // part
        int32_t sheet_l, sheet_w;    // sheet
        int placed;                  // 0 or 1
        int rotated;                 // when placed
    };
    const grain_case cases[] = {
        {1, 2, 300, 100, 1000, 500, 1, 1},  // grains across: comes back turned
        {2, 1, 300, 100, 1000, 500, 1, 1},
        {255, 1, 600, 100, 700, 200, 1, 0},  // a part without grain: its rotation flag rules
        {1, 1, 300, 100, 1000, 500, 1, 0},  // the same grain: never turned
        {1, 1, 600, 100, 200, 700, 0, 0},   // ... so it does not fit at all
        {0, 1, 600, 100, 200, 700, 1, 1},   // no grain on the part: may turn
        {2, 0, 600, 100, 200, 700, 1, 1},   // no grain on the sheet: may turn
        {1, 255, 600, 100, 200, 700, 1, 1},  // sheet grain not set: allow_rotation (255) rules
        {1, 2, 100, 600, 700, 200, 1, 1},
    };
    for (const grain_case& c : cases) {
        driver_run d;
        d.optimizer.set_number_of_parts(1);
        // set_part_with_grain takes the grain in place of a rotation flag; the sheet grain is the
        // last argument of set_stock.
        d.optimizer.set_part_with_grain(0, c.length, c.width, c.part_grain, 77);
        d.optimizer.set_number_of_stock(1);
        d.optimizer.set_stock(0, c.sheet_l, c.sheet_w, 0, 0, 0, 0, 1.0, 5, 0, c.sheet_grain);
        d.optimizer.optimize_engine_0();
        const std::string name = std::to_string(c.part_grain) + "/" + std::to_string(c.sheet_grain);
        ASSERT_EQ(d.finished_calls, 1) << name;
        ASSERT_EQ(d.placed_count(), c.placed) << name;
        if (!c.placed)
            continue;
        const piece_record& p = d.layouts[0].pieces[0];
        EXPECT_EQ(p.rotated, c.rotated) << name;
        EXPECT_EQ(p.part_user, 77) << name;
        // An unturned piece spans its length along x; a turned one swaps the sides, so 300 x 100
        // turned spans 100 on x and 300 on y.
        EXPECT_EQ(p.x2 - p.x1, c.rotated ? c.width : c.length) << name;
        EXPECT_EQ(p.y2 - p.y1, c.rotated ? c.length : c.width) << name;
    }
}

TEST(sheet_driver, a_locked_part_without_grain_is_never_turned_on_a_grained_sheet)
{
    struct lock_case {
        int32_t length, width;
        uint8_t sheet_grain;
        int placed;
    };
    // A 2800 x 2070 board: 2100 x 560 fits unturned, 560 x 2100 only turned.
    const lock_case cases[] = {{2100, 560, 1, 1}, {2100, 560, 2, 1}, {560, 2100, 1, 0}, {560, 2100, 2, 0}};
    for (const lock_case& c : cases) {
        for (int engine = 0; engine < 3; ++engine) {
            driver_run d;
            d.optimizer.set_number_of_parts(1);
            d.optimizer.set_part_with_rotation(0, c.length, c.width, 0, 7);
            d.optimizer.set_number_of_stock(1);
            d.optimizer.set_stock(0, 2800, 2070, 0, 0, 0, 0, 1.0, 5, 0, c.sheet_grain);
            start(d.optimizer, engine);
            const std::string name = std::to_string(c.length) + "/" + std::to_string(c.sheet_grain) + "/" +
                                     std::to_string(engine);
            ASSERT_EQ(d.placed_count(), c.placed) << name;
            if (c.placed) {
                const piece_record& p = d.layouts[0].pieces[0];
                EXPECT_EQ(p.rotated, 0) << name;
                EXPECT_EQ(p.x2 - p.x1, c.length) << name;
                EXPECT_EQ(p.y2 - p.y1, c.width) << name;
            }
        }
    }
}

TEST(sheet_driver, a_part_that_may_not_rotate_stays_unturned_on_a_sheet_without_grain)
{
    driver_run d;
    // On the 200 x 700 sheet, part 0 (600 x 100) only fits turned but may not rotate, so engine 2
    // leaves it out; part 1 fits as given.
    d.parts({{600, 100, 0}, {100, 600, 1}});
    d.sheets({{200, 700}});
    d.optimizer.optimize_engine_2();
    ASSERT_EQ(d.placed_count(), 1);
    EXPECT_EQ(d.layouts[0].pieces[0].part, 1);
}

// Stop.

TEST(sheet_driver, a_stop_from_the_progress_callback_still_hands_over_the_best_set)
{
    // Each engine is stopped from the progress callback at its 1st, 3rd and 40th call, on 40
    // random parts over four equal sheets.
    for (int engine = 0; engine < 3; ++engine) {
        for (int stop_at : {1, 3, 40}) {
            driver_run d;
            const auto parts = random_parts(9, 40, 300);
            d.parts(parts);
            d.sheets({{1000, 600}, {1000, 600}, {1000, 600}, {1000, 600}});
            d.optimizer.set_random_seed(5);
            d.optimizer.set_optimization_level(50);
            d.stop_at = stop_at;
            start(d.optimizer, engine);
            const std::string name = std::to_string(engine) + "@" + std::to_string(stop_at);
            EXPECT_EQ(d.finished_calls, 1) << name;
            EXPECT_TRUE(d.stopped) << name;
            // The stopped search ends at its next look at its stop byte, and
            // no further run or sheet is started.
            EXPECT_LE(d.progress_after_stop, 10) << name;
            EXPECT_EQ(d.runs.size(), d.runs_at_stop) << name;
            // The strategy that was stopped still finished its layout.
            EXPECT_GE(d.layouts.size(), 1u) << name;
            // The placed count reported by the optimiser must match the pieces read in the
            // finished callback.
            EXPECT_EQ(d.placed, d.placed_count()) << name;
            EXPECT_LT(d.runs.size(), 50u) << name;
            EXPECT_EQ(d.optimizer.parameters.random_seed, 5) << name;
            // After the run the seed parameter is back at 5, minimal_break_width reads -1, the
            // optimiser is idle and holds no layouts.
            EXPECT_EQ(d.optimizer.parameters.minimal_break_width, -1) << name;
            EXPECT_EQ(d.optimizer.idle, 1) << name;
            EXPECT_EQ(d.optimizer.get_number_of_layouts(), 0) << name;
        }
    }
}

// Faults mended: sizes without area.

TEST(sheet_driver, parts_and_sheets_without_area_are_left_out)
{
    driver_run d;
    // Parts 1, 2 and 3 and sheets 0 and 1 have a side of zero or less; the layout keeps the input
    // index of the one usable sheet, 2, and parts keep their input indices 0 and 4.
    d.parts({{100, 50}, {0, 50}, {-20, 30}, {60, 0}, {40, 40}});
    d.sheets({{0, 300}, {300, -200}, {300, 200}});
    d.optimizer.optimize_engine_0();
    ASSERT_EQ(d.finished_calls, 1);
    EXPECT_EQ(d.placed, 2);
    EXPECT_EQ(d.placed_parts(), (std::set<int32_t>{0, 4}));
    ASSERT_EQ(d.layouts.size(), 1u);
    EXPECT_EQ(d.layouts[0].stock_index, 2);

    // Nothing usable at all: the finished callback comes with no result.
    for (int engine = 0; engine < 3; ++engine) {
        // With no usable part each engine still calls the finished callback once, starts no run
        // and ends idle.
        driver_run e;
        e.parts({{0, 0}, {-5, 10}});
        e.sheets({{300, 200}});
        start(e.optimizer, engine);
        EXPECT_EQ(e.finished_calls, 1);
        EXPECT_TRUE(e.layouts.empty());
        EXPECT_EQ(e.placed, 0);
        EXPECT_TRUE(e.runs.empty());
        EXPECT_EQ(e.optimizer.idle, 1);
        // The mirror case: a usable part but no sheet with area.
        driver_run f;
        f.parts({{10, 10}});
        f.sheets({{0, 200}, {100, 0}});
        f.optimizer.optimize_engine_0();
        EXPECT_EQ(f.finished_calls, 1);
        EXPECT_TRUE(f.layouts.empty());
    }
}

TEST(sheet_driver, parts_larger_than_every_sheet_are_not_placed)
{
    driver_run d;
    // Part 1 is 301 long on a 300 x 200 sheet and turned it is 301 wide, too much either way; part
    // 2 is 201 wide and may not rotate; only part 0 is placed.
    d.parts({{100, 50}, {301, 50}, {60, 201, 0}});
    d.sheets({{300, 200}});
    d.optimizer.optimize_engine_0();
    EXPECT_EQ(d.placed_parts(), (std::set<int32_t>{0}));
}

// Whole runs: sound layouts, each part at most once, reproducible.

TEST(sheet_driver, random_problems_give_sound_reproducible_layouts)
{
    for (int engine = 0; engine < 3; ++engine) {
        for (uint32_t seed = 1; seed <= 3; ++seed) {
            // Seeds 1 to 3 give 30, 35 and 40 parts and kerfs 3, 6 and 0; each problem is solved
            // twice and both texts must match.
            const auto parts = random_parts(seed, 25 + int(seed) * 5, 350);
            const int32_t kerf = int32_t(seed % 3) * 3;
            std::string first;
            for (int repeat = 0; repeat < 2; ++repeat) {
                driver_run d;
                d.parts(parts);
                d.sheets({{1200, 800, 1}, {1200, 800, 1}, {900, 900, 1}, {1200, 800, 2}, {1200, 800, 2},
                          {1000, 700, 2}});
                d.optimizer.set_cutter_thickness(kerf);
                d.optimizer.set_random_seed(int32_t(seed) * 11);
                d.optimizer.set_optimization_level(6);
                start(d.optimizer, engine);
                const std::string name = std::to_string(engine) + "/" + std::to_string(seed);
                ASSERT_EQ(d.finished_calls, 1) << name;
                EXPECT_EQ(d.placed, d.placed_count()) << name;
                // Engine 1 makes no cuts, so its layouts get the check without cuts.
                EXPECT_TRUE(layout_is_sound_for(d.check(parts, kerf), engine == 1)) << name << "\n" << d.text();
                if (engine == 1) {
                    for (const layout_record& l : d.layouts) {
                        EXPECT_TRUE(l.cuts.empty()) << name;
                    }
                }
                std::set<int32_t> sheets;
                for (const layout_record& l : d.layouts) {
                    // Each sheet index may carry only one layout.
                    EXPECT_TRUE(sheets.insert(l.stock_index).second) << name;
                    for (const piece_record& p : l.pieces)
                        EXPECT_EQ(p.part_user, 1000 + p.part) << name;
                }
                if (repeat == 0)
                    first = d.text();
                else
                    EXPECT_EQ(d.text(), first) << name;
            }
        }
    }
}

// Layout files of the benchmark runner (bench/sheet_bench --layouts). This
// test checks files written beforehand: TREVALO_SHEET_BENCH_LAYOUTS names one
// file or a folder of "*.layouts" files; when TREVALO_SHEET_BENCH_DATA names
// the folder of the instances, the file "<instance>.layouts" is also checked
// against "<instance>_items.csv" (part sizes and quantities). A file without
// any cut (the strip filling's) is checked for overlaps, kerfs, sizes and
// counts only. Without the first variable the test is skipped.

namespace {

// getline yields no field after a final separator, so one is added: "a,b," gives {"a", "b", ""};
// an empty line gives no fields.
std::vector<std::string> split(const std::string& line, char separator)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream s(line);
    while (std::getline(s, field, separator))
        fields.push_back(field);
    if (!line.empty() && line.back() == separator)
        fields.push_back("");
    return fields;
}

// Input units to integers: thousandths.
int64_t thousandths(const std::string& text)
{
    // Rounds to the nearest thousandth, so "12.5" gives 12500; text that is not a number reads as
    // 0.
    return int64_t(std::llround(std::strtod(text.c_str(), nullptr) * 1000.0));
}

// Reads comma-separated rows with length in the second field, width in the third and an optional
// quantity in the fourth (default 1); every part may rotate.
std::vector<t_check_part> read_bench_items(const std::filesystem::path& path)
{
    std::vector<t_check_part> parts;
    std::ifstream in(path);
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        // A carriage return left by Windows line endings would otherwise end up in the last field.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        const std::vector<std::string> f = split(line, ',');
        if (first) {
            first = false;
            // The first non-empty row is taken as a header and skipped when its first field does
            // not start with a digit.
            if (f.empty() || f[0].empty() || !(std::isdigit(static_cast<unsigned char>(f[0][0]))))
                continue;
        }
        if (f.size() < 3)
            continue;
        t_check_part part;
        part.length = thousandths(f[1]);
        part.width = thousandths(f[2]);
        part.quantity = f.size() > 3 ? std::atoi(f[3].c_str()) : 1;
        part.may_rotate = true;
        parts.push_back(part);
    }
    return parts;
}

// Each row has 13 fields split by ';': layout number, sheet length and width, a kind P, C or W,
// four coordinates, a part number, a cut thickness and the layout's quantity. Rows are gathered by
// layout number.
t_check_report check_bench_layout_file(const std::filesystem::path& path, const std::vector<t_check_part>& parts,
                                       int& layouts_read, bool& without_cuts)
{
    std::map<long, t_check_layout> by_number;
    std::map<long, int> quantity;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        const std::vector<std::string> f = split(line, ';');
        EXPECT_EQ(f.size(), 13u) << path << ": " << line;
        if (f.size() != 13)
            continue;
        const long number = std::atol(f[0].c_str());
        // Sheet size and quantity are overwritten by every row of that number, so the last row
        // wins.
        t_check_layout& layout = by_number[number];
        layout.sheet.length = thousandths(f[2]);
        layout.sheet.width = thousandths(f[3]);
        quantity[number] = std::atoi(f[12].c_str());
        if (f[4] == "P") {
            // Without an item list the part number is -1, as there is nothing to match it against.
            layout.pieces.push_back({thousandths(f[5]), thousandths(f[6]), thousandths(f[7]), thousandths(f[8]),
                                     parts.empty() ? -1 : std::atoi(f[9].c_str())});
        } else if (f[4] == "C") {
            const int64_t thickness = thousandths(f[11]);
            layout.cuts.push_back({thousandths(f[5]), thousandths(f[6]), thousandths(f[7]), thousandths(f[8]),
                                   thickness});
            // A layout's kerf is the thickest of its cuts.
            layout.kerf = std::max(layout.kerf, thickness);
        } else {
            EXPECT_EQ(f[4], "W") << path << ": " << line;
        }
    }
    std::vector<t_check_layout> layouts;
    // A layout is checked as many times as its quantity says, at least once, so quantity 0 or a
    // non-number still counts one copy.
    for (const auto& entry : by_number)
        for (int q = 0; q < std::max(quantity[entry.first], 1); ++q)
            layouts.push_back(entry.second);
    // This counts distinct layout numbers, not the copies checked.
    layouts_read = int(by_number.size());
    // true unless some layout has a cut, which includes a file with no rows at all.
    without_cuts = true;
    for (const t_check_layout& layout : layouts)
        if (!layout.cuts.empty())
            without_cuts = false;
    return check_layouts(layouts, parts);
}

}  // namespace

TEST(sheet_bench_layouts, written_layouts_pass_the_layout_checker)
{
    const char* where = std::getenv("TREVALO_SHEET_BENCH_LAYOUTS");
    // The test only runs when the variable is set and not empty.
    if (!where || !*where)
        GTEST_SKIP() << "TREVALO_SHEET_BENCH_LAYOUTS is not set";
    const char* data = std::getenv("TREVALO_SHEET_BENCH_DATA");
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(where)) {
        // Only files directly in the folder with extension ".layouts" are taken; subfolders are
        // not searched.
        for (const auto& entry : std::filesystem::directory_iterator(where))
            if (entry.path().extension() == ".layouts")
                files.push_back(entry.path());
    } else {
        files.push_back(where);
    }
    ASSERT_FALSE(files.empty());
    int total = 0;
    for (const std::filesystem::path& file : files) {
        std::vector<t_check_part> parts;
        if (data && *data) {
            // The items file is found by the layout file's stem: "x.layouts" is matched with
            // "x_items.csv" in the data folder; without one, parts stays empty.
            const std::filesystem::path items = std::filesystem::path(data) / (file.stem().string() + "_items.csv");
            if (std::filesystem::exists(items))
                parts = read_bench_items(items);
        }
        int layouts = 0;
        bool without_cuts = false;
        const t_check_report report = check_bench_layout_file(file, parts, layouts, without_cuts);
        EXPECT_TRUE(layout_is_sound_for(report, without_cuts)) << file;
        total += layouts;
    }
    std::printf("checked %d layouts in %d files\n", total, int(files.size()));
}

// After a stop request the component is idle again while the run winds down:
// the caller may read results and feed new input from the progress callback.
TEST(sheet_driver, reading_and_feeding_after_a_stop_leave_the_run_sound)
{
    for (int engine = 0; engine < 3; ++engine) {
        for (int stop_at : {2, 60, 200, 400}) {
            driver_run d;
            d.parts(random_parts(3, 30, 300));
            d.sheets({{1000, 600}, {1000, 600}, {1000, 600}});
            d.stop_at = stop_at;
            // The lambda captures nothing, so it reaches the current driver_run through this
            // static pointer, reset for every case.
            static driver_run* current = nullptr;
            current = &d;
            d.optimizer.on_progress.set(
                [](int64_t user) {
                    driver_run::progress(user);
                    // progress() has just counted this call, so this goes on only for the very
                    // call in which stop() was issued; later calls have progress_after_stop above
                    // 0 and return.
                    if (!current->stopped || current->progress_after_stop > 0)
                        return;
                    t_sheet_optimizer& o = current->optimizer;
                    int32_t si = 0, x1, y1, x2, y2, part;
                    int64_t su = 0, pu;
                    uint8_t rotated;
                    // The best set so far; the cursor now holds its first layout.
                    if (o.get_number_of_layouts() > 0)
                        o.get_layout_piece(0, 0, x1, y1, x2, y2, rotated, si, part, su, pu);
                    // Replaces the input in the middle of the run; the layouts handed over must
                    // still carry the original parts' user data, and num_parts must read 500
                    // afterwards.
                    o.set_number_of_parts(500);
                    o.set_number_of_stock(1);
                    o.set_stock(0, 10, 10, 0, 0, 0, 0, 1.0, 9, 0, 255);
                },
                reinterpret_cast<intptr_t>(&d));
            start(d.optimizer, engine);
            EXPECT_EQ(d.finished_calls, 1);
            EXPECT_EQ(d.placed, d.placed_count());
            for (const layout_record& l : d.layouts)
                for (const piece_record& p : l.pieces)
                    EXPECT_EQ(p.part_user, 1000 + p.part);
            EXPECT_EQ(d.optimizer.num_parts, 500);
        }
    }
}
