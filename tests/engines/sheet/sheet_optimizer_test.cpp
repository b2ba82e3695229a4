/*
 * Drives t_sheet_optimizer as an application would: feed parts and stock, install the progress and
 * finished callbacks, start an engine, and read every result through the getters while the
 * finished callback runs. Once that callback returns, the layouts can no longer be read. One
 * run_capture travels through the callbacks' user value and holds the optimizer pointer. Per-test
 * hooks are plain function pointers, so they keep their state in statics that are reset before
 * each run. Captured layouts are checked by hand for sizes, uniqueness and user values, and by
 * check_layouts for geometry. Other tests cover setter limits, the idle guard during a run, break
 * fallbacks, placement getters, and the XML forms of the parameters and the input file.
 */
#include "engines/sheet/sheet_optimizer.h"
#include "support/layout_checker.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One placed piece as get_layout_piece reports it: its corners, whether it was turned, and its
// sheet and part with their user values.
struct captured_piece {
    int32_t x1, y1, x2, y2;
    uint8_t rotated;
    int32_t stock_index;
    int32_t part_index;
    int64_t stock_user;
    int64_t part_user;
};

// Holds cuts, and also waste rectangles, for which thickness and level stay 0.
struct captured_cut {
    int32_t x1, y1, x2, y2, thickness, level;
};

// One sheet's results, copied inside the finished callback because the optimizer drops them once
// the callback returns.
struct captured_layout {
    int32_t stock_index = -1;
    int64_t stock_user = 0;
    std::vector<captured_piece> pieces;
    std::vector<captured_cut> cuts;
    std::vector<captured_cut> wastes;
    double waste_surface = 0;
    double cut_length = 0;
};

// Installs both callbacks and reads every result through the getters inside
// the finished callback, as the application does.
struct run_capture {
    t_sheet_optimizer* optimizer = nullptr;
    int progress_calls = 0;
    int finished_calls = 0;
    int stop_at = 0;  // progress call at which stop() is called; 0 never
    bool idle_in_finished = false;
    // -2 means the finished callback never ran; -1 is the optimizer's own value for no engine.
    int engine_in_finished = -2;
    int32_t placed = 0;
    std::vector<captured_layout> layouts;
    // Optional per-test hooks run inside the callbacks. Captureless lambdas convert to these
    // pointers.
    void (*in_progress)(run_capture&) = nullptr;
    void (*in_finished)(run_capture&) = nullptr;

    // The callbacks receive only a user value, so this object's address is stored in it and turned
    // back into a reference in progress() and finished(). The capture must therefore outlive the
    // run.
    explicit run_capture(t_sheet_optimizer& o) : optimizer(&o)
    {
        o.on_progress.set(&run_capture::progress, reinterpret_cast<intptr_t>(this));
        o.on_finished.set(&run_capture::finished, reinterpret_cast<intptr_t>(this));
    }

    // Counts the call and runs the hook. Once the count reaches stop_at, it asks the optimizer to
    // stop.
    static void progress(int64_t user)
    {
        run_capture& self = *reinterpret_cast<run_capture*>(static_cast<intptr_t>(user));
        ++self.progress_calls;
        if (self.in_progress)
            self.in_progress(self);
        if (self.stop_at > 0 && self.progress_calls == self.stop_at)
            self.optimizer->stop();
    }

    // Records the idle flag, engine number and placed count at entry, then copies each layout's
    // stock, pieces, cuts, wastes, waste surface and cut length. The sheet outputs of the count
    // getters are scratch, because get_layout_stock already filled the layout's own fields.
    static void finished(int64_t user)
    {
        run_capture& self = *reinterpret_cast<run_capture*>(static_cast<intptr_t>(user));
        t_sheet_optimizer& o = *self.optimizer;
        ++self.finished_calls;
        self.idle_in_finished = o.idle == 1;
        self.engine_in_finished = o.get_which_optimization_engine();
        self.placed = o.get_number_of_placed_pieces();
        // Cleared so that a later finished call replaces the results instead of appending to them.
        self.layouts.clear();
        const int32_t n = o.get_number_of_layouts();
        for (int32_t i = 0; i < n; ++i) {
            captured_layout layout;
            o.get_layout_stock(i, layout.stock_index, layout.stock_user);
            int32_t si = 0;
            int64_t su = 0;
            const int32_t np = o.get_layout_number_of_pieces(i, si, su);
            for (int32_t j = 0; j < np; ++j) {
                captured_piece p{};
                o.get_layout_piece(i, j, p.x1, p.y1, p.x2, p.y2, p.rotated, p.stock_index, p.part_index, p.stock_user,
                                   p.part_user);
                layout.pieces.push_back(p);
            }
            const int32_t nc = o.get_layout_number_of_cuts(i, si, su);
            for (int32_t j = 0; j < nc; ++j) {
                captured_cut c{};
                o.get_layout_cut(i, j, c.x1, c.y1, c.x2, c.y2, c.thickness, c.level, si, su);
                layout.cuts.push_back(c);
            }
            const int32_t nw = o.get_layout_number_of_wastes(i, si, su);
            for (int32_t j = 0; j < nw; ++j) {
                captured_cut w{};
                o.get_layout_waste(i, j, w.x1, w.y1, w.x2, w.y2, si, su);
                layout.wastes.push_back(w);
            }
            o.get_layout_waste_surface(i, layout.waste_surface, si, su);
            o.get_layout_cut_length(i, layout.cut_length, si, su);
            self.layouts.push_back(layout);
        }
        if (self.in_finished)
            self.in_finished(self);
    }
};

struct part_case {
    int32_t length;
    int32_t width;
};

// Part k gets user value 1000 + k, so every result can be traced back to its input. Every part
// gets the same rotation flag.
void feed_parts(t_sheet_optimizer& o, const std::vector<part_case>& parts, uint8_t allow_rotation = 1)
{
    o.set_number_of_parts(int32_t(parts.size()));
    for (size_t k = 0; k < parts.size(); ++k)
        o.set_part_with_rotation(int32_t(k), parts[k].length, parts[k].width, allow_rotation, 1000 + int64_t(k));
}

// Sheet k gets no trims, price 10, user value 500 + k, priority 0 and grain value 255, following
// the argument order read back through get_stock.
void feed_equal_sheets(t_sheet_optimizer& o, int n, int32_t length, int32_t width)
{
    o.set_number_of_stock(n);
    for (int k = 0; k < n; ++k)
        o.set_stock(k, length, width, 0, 0, 0, 0, 10.0, 500 + k, 0, 255);
}

// Five copies of each of six sizes, together covering 982000 square units.
std::vector<part_case> thirty_parts()
{
    std::vector<part_case> parts;
    const int32_t sizes[][2] = {{300, 200}, {250, 120}, {180, 180}, {400, 90}, {120, 60}, {220, 140}};
    for (int k = 0; k < 30; ++k)
        parts.push_back({sizes[k % 6][0], sizes[k % 6][1]});
    return parts;
}

// Prints each sheet's pieces and cuts, so a failed check shows the layout it judged.
std::string describe(const run_capture& capture)
{
    std::ostringstream s;
    for (const captured_layout& l : capture.layouts) {
        s << "sheet " << l.stock_index << ":";
        for (const captured_piece& p : l.pieces)
            s << " [" << p.x1 << "," << p.y1 << "-" << p.x2 << "," << p.y2 << "]";
        s << "\n  cuts:";
        for (const captured_cut& c : l.cuts)
            s << " [" << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2 << " t" << c.thickness << " l" << c.level
              << "]";
        s << "\n";
    }
    return s.str();
}

// Rebuilds each captured layout for check_layouts. The sheet's size and trims are read back
// through get_stock, the kerf is the one the run used, and each part is checked at its input size.
t_check_report check_capture(const run_capture& capture, t_sheet_optimizer& o, const std::vector<part_case>& parts,
                             int64_t kerf)
{
    std::vector<t_check_layout> layouts;
    for (const captured_layout& l : capture.layouts) {
        t_check_layout c;
        int32_t length = 0, width = 0, tt = 0, tl = 0, tb = 0, tr = 0, priority = 0;
        int64_t user = 0;
        uint8_t grain = 0;
        double price = 0;
        o.get_stock(l.stock_index, length, width, tt, tl, tb, tr, user, priority, grain, price);
        c.sheet.length = length;
        c.sheet.width = width;
        c.sheet.trim_top = tt;
        c.sheet.trim_left = tl;
        c.sheet.trim_bottom = tb;
        c.sheet.trim_right = tr;
        c.kerf = kerf;
        for (const captured_piece& p : l.pieces)
            c.pieces.push_back({p.x1, p.y1, p.x2, p.y2, p.part_index});
        for (const captured_cut& k : l.cuts)
            c.cuts.push_back({k.x1, k.y1, k.x2, k.y2, k.thickness});
        layouts.push_back(c);
    }
    std::vector<t_check_part> check_parts;
    for (const part_case& p : parts)
        check_parts.push_back({p.length, p.width, 1, true});
    return check_layouts(layouts, check_parts);
}

// The setter clamp table.

struct clamp_case {
    const char* name;
    void (*apply)(t_sheet_optimizer&);
    int32_t (*read)(const t_sheet_optimizer&);
    int32_t expected;
};

// Each case applies one setter to a fresh optimizer and reads the stored field. Negative
// thickness, breaks, tolerance and cut length become 0. Levels below 1 become 1, and stage counts
// below 1 become 2. The same-size flag becomes 0 or 1, and first direction 7 becomes 2. An unknown
// waste type keeps the previous one. The seed, useful size and the other flags are stored as
// given.
const clamp_case clamp_cases[] = {
    {"cutter -3", [](t_sheet_optimizer& o) { o.set_cutter_thickness(-3); },
     [](const t_sheet_optimizer& o) { return o.parameters.cutter_thickness; }, 0},
    {"cutter 4", [](t_sheet_optimizer& o) { o.set_cutter_thickness(4); },
     [](const t_sheet_optimizer& o) { return o.parameters.cutter_thickness; }, 4},
    {"break width -1", [](t_sheet_optimizer& o) { o.set_minimal_break_width(-1); },
     [](const t_sheet_optimizer& o) { return o.parameters.minimal_break_width; }, 0},
    {"break length -9", [](t_sheet_optimizer& o) { o.set_minimal_break_length(-9); },
     [](const t_sheet_optimizer& o) { return o.parameters.minimal_break_length; }, 0},
    {"break length 12", [](t_sheet_optimizer& o) { o.set_minimal_break_length(12); },
     [](const t_sheet_optimizer& o) { return o.parameters.minimal_break_length; }, 12},
    {"level 0", [](t_sheet_optimizer& o) { o.set_optimization_level(0); },
     [](const t_sheet_optimizer& o) { return o.parameters.optimization_level; }, 1},
    {"level -7", [](t_sheet_optimizer& o) { o.set_optimization_level(-7); },
     [](const t_sheet_optimizer& o) { return o.parameters.optimization_level; }, 1},
    {"level 250", [](t_sheet_optimizer& o) { o.set_optimization_level(250); },
     [](const t_sheet_optimizer& o) { return o.parameters.optimization_level; }, 250},
    {"seed -5", [](t_sheet_optimizer& o) { o.set_random_seed(-5); },
     [](const t_sheet_optimizer& o) { return o.parameters.random_seed; }, -5},
    {"strips first 9", [](t_sheet_optimizer& o) { o.set_cut_all_strips_first(9); },
     [](const t_sheet_optimizer& o) { return int32_t(o.parameters.cut_all_strips_first); }, 9},
    {"first direction 1", [](t_sheet_optimizer& o) { o.set_first_direction_multi_stages(1); },
     [](const t_sheet_optimizer& o) { return int32_t(o.parameters.first_direction_multi_stages); }, 1},
    {"first direction 7", [](t_sheet_optimizer& o) { o.set_first_direction_multi_stages(7); },
     [](const t_sheet_optimizer& o) { return int32_t(o.parameters.first_direction_multi_stages); }, 2},
    {"same size 5", [](t_sheet_optimizer& o) { o.set_only_pieces_of_the_same_size_in_a_strip(5); },
     [](const t_sheet_optimizer& o) { return int32_t(o.parameters.only_pieces_of_the_same_size_in_a_strip); }, 1},
    {"same size -2", [](t_sheet_optimizer& o) { o.set_only_pieces_of_the_same_size_in_a_strip(-2); },
     [](const t_sheet_optimizer& o) { return int32_t(o.parameters.only_pieces_of_the_same_size_in_a_strip); }, 0},
    {"single piece strips 3", [](t_sheet_optimizer& o) { o.set_single_piece_strips(3); },
     [](const t_sheet_optimizer& o) { return int32_t(o.parameters.single_piece_strips); }, 3},
    {"waste type 1", [](t_sheet_optimizer& o) { o.set_waste_type(1); },
     [](const t_sheet_optimizer& o) { return int32_t(o.parameters.waste_type); }, 1},
    {"waste type 3 ignored",
     [](t_sheet_optimizer& o) {
         o.set_waste_type(1);
         o.set_waste_type(3);
     },
     [](const t_sheet_optimizer& o) { return int32_t(o.parameters.waste_type); }, 1},
    {"tolerance -1", [](t_sheet_optimizer& o) { o.set_size_tolerance(-1); },
     [](const t_sheet_optimizer& o) { return o.parameters.size_tolerance; }, 0},
    {"cut length -5", [](t_sheet_optimizer& o) { o.set_maximal_cut_length(-5); },
     [](const t_sheet_optimizer& o) { return o.parameters.maximal_cut_length; }, 0},
    {"cut length 0", [](t_sheet_optimizer& o) { o.set_maximal_cut_length(0); },
     [](const t_sheet_optimizer& o) { return o.parameters.maximal_cut_length; }, 0},
    {"cut length 3000", [](t_sheet_optimizer& o) { o.set_maximal_cut_length(3000); },
     [](const t_sheet_optimizer& o) { return o.parameters.maximal_cut_length; }, 3000},
    {"useful size -7 kept", [](t_sheet_optimizer& o) { o.set_minimal_useful_size(-7); },
     [](const t_sheet_optimizer& o) { return o.parameters.minimal_useful_size; }, -7},
    {"stages -1", [](t_sheet_optimizer& o) { o.set_number_of_stages(-1); },
     [](const t_sheet_optimizer& o) { return o.parameters.number_of_stages; }, 2},
    {"stages 0", [](t_sheet_optimizer& o) { o.set_number_of_stages(0); },
     [](const t_sheet_optimizer& o) { return o.parameters.number_of_stages; }, 2},
    {"stages 4", [](t_sheet_optimizer& o) { o.set_number_of_stages(4); },
     [](const t_sheet_optimizer& o) { return o.parameters.number_of_stages; }, 4},
};

}  // namespace

TEST(sheet_optimizer, construction_gives_the_optimizer_defaults)
{
    t_sheet_optimizer o;
    EXPECT_STREQ(o.get_version(), "4.7.3.6");
    EXPECT_EQ(o.idle, 1);
    EXPECT_EQ(o.passes, 5);
    EXPECT_EQ(o.generations_without_improvement, 5);
    EXPECT_DOUBLE_EQ(o.mutation_rate, 0.2);
    EXPECT_EQ(o.cursor_index, -1);
    EXPECT_EQ(o.cursor_node, nullptr);
    EXPECT_EQ(o.total_placed_pieces, 0);
    EXPECT_EQ(o.parameters.cutter_thickness, 0);
    // Breaks start at -1, meaning unset; the getters below report that as 0.
    EXPECT_EQ(o.parameters.minimal_break_width, -1);
    EXPECT_EQ(o.parameters.minimal_break_length, -1);
    EXPECT_EQ(o.parameters.optimization_level, 1);
    EXPECT_EQ(o.parameters.maximal_cut_length, 1073741824);
    EXPECT_EQ(o.parameters.number_of_stages, 2);
    EXPECT_EQ(o.parameters.random_seed, 0);
    // Breaks that are not set read as 0; no engine is running.
    EXPECT_EQ(o.get_minimal_break_width(), 0);
    EXPECT_EQ(o.get_minimal_break_length(), 0);
    EXPECT_EQ(o.get_which_optimization_engine(), -1);
    EXPECT_EQ(o.get_number_of_layouts(), 0);
    EXPECT_FALSE(o.on_progress.is_set());
    EXPECT_FALSE(o.on_finished.is_set());
}

TEST(sheet_optimizer, reserved_entries_answer_as_documented_and_change_nothing)
{
    t_sheet_optimizer o;
    o.set_number_of_parts(2);
    o.set_part_with_rotation(1, 300, 200, 1, 77);
    o.set_cutter_thickness(4);
    struct reserved_case {
        const char* name;
        bool (*call)(t_sheet_optimizer&);
    };
    // Each reserved entry must report success and leave parts, settings, idle state and results
    // unchanged. One optimizer serves all cases, so a change made by one would show in the next.
    const reserved_case cases[] = {
        {"operation 1", [](t_sheet_optimizer& x) { x.reserved_operation_1(); return true; }},
        {"operation 2", [](t_sheet_optimizer& x) { x.reserved_operation_2(); return true; }},
        {"operation 3", [](t_sheet_optimizer& x) { x.reserved_operation_3(); return true; }},
        {"check", [](t_sheet_optimizer& x) { return x.reserved_check(); }},
    };
    for (const reserved_case& c : cases) {
        EXPECT_TRUE(c.call(o)) << c.name;
        EXPECT_EQ(o.idle, 1) << c.name;
        EXPECT_EQ(o.get_number_of_parts(), 2) << c.name;
        EXPECT_EQ(o.get_cutter_thickness(), 4) << c.name;
        int32_t length = 0, width = 0;
        uint8_t rotation = 0;
        int64_t user = 0;
        EXPECT_TRUE(o.get_part_with_rotation(1, length, width, rotation, user)) << c.name;
        EXPECT_EQ(length, 300) << c.name;
        EXPECT_EQ(user, 77) << c.name;
        EXPECT_EQ(o.get_number_of_layouts(), 0) << c.name;
    }
}

TEST(sheet_optimizer, setters_clamp_as_the_table_says)
{
    for (const clamp_case& c : clamp_cases) {
        t_sheet_optimizer o;
        // A fresh optimizer per case, so each one starts from the defaults.
        c.apply(o);
        EXPECT_EQ(c.read(o), c.expected) << c.name;
    }
}

TEST(sheet_optimizer, guarded_setters_and_input_do_nothing_during_a_run)
{
    t_sheet_optimizer o;
    feed_parts(o, {{100, 50}, {60, 40}});
    feed_equal_sheets(o, 1, 300, 200);
    o.set_random_seed(11);
    run_capture capture(o);
    // The hook is a captureless lambda, so its counter is a static, reset before the run.
    static int checked = 0;
    checked = 0;
    capture.in_progress = [](run_capture& c) {
        t_sheet_optimizer& o = *c.optimizer;
        // Only the first progress call runs the checks.
        if (checked++)
            return;
        EXPECT_EQ(o.idle, 0);
        for (const clamp_case& cc : clamp_cases) {
            // Seed cases are skipped because the seed, unlike the others, is accepted during a
            // run.
            if (std::string(cc.name).rfind("seed", 0) == 0)
                continue;
            // While idle is 0, every other setter in the table must leave its field unchanged,
            // whatever value it passes.
            const int32_t before = cc.read(o);
            cc.apply(o);
            EXPECT_EQ(cc.read(o), before) << cc.name;
        }
        // The input setters are ignored too: the counts and part 0 keep their values.
        o.set_number_of_parts(0);
        o.set_number_of_stock(0);
        o.set_part_with_rotation(0, 1, 1, 0, 0);
        EXPECT_EQ(o.num_parts, 2);
        EXPECT_EQ(o.num_stock, 1);
        EXPECT_EQ(o.parts[0].length, 100);
        // Getters answer nothing while the run is active.
        EXPECT_EQ(o.get_number_of_layouts(), 0);
        EXPECT_EQ(o.get_number_of_placed_pieces(), 0);
        int32_t si = 77;
        int64_t su = 77;
        EXPECT_FALSE(o.get_layout_stock(0, si, su));
        EXPECT_EQ(si, 77);
        // The seed may be set during a run.
        o.set_random_seed(12345);
        EXPECT_EQ(o.parameters.random_seed, 12345);
    };
    o.optimize_engine_0();
    EXPECT_GT(checked, 0);
    EXPECT_EQ(capture.finished_calls, 1);
    // Both small parts fit the 300 x 200 sheet.
    EXPECT_EQ(capture.placed, 2);
    // The run ends with the caller's seed of the run's start.
    EXPECT_EQ(o.parameters.random_seed, 11);
}

TEST(sheet_optimizer, a_run_without_parts_or_stock_does_nothing_and_stays_idle)
{
    // Case 0 has no parts, 1 no stock, 2 parts cut back to 0, and 3 a negative stock count. In
    // each case all three engines must return without a callback and leave the engine number at
    // -1.
    for (int c = 0; c < 4; ++c) {
        t_sheet_optimizer o;
        if (c != 0)
            feed_parts(o, {{100, 50}});
        if (c != 1)
            feed_equal_sheets(o, 2, 300, 200);
        if (c == 2)
            o.set_number_of_parts(0);
        if (c == 3)
            o.set_number_of_stock(-4);
        run_capture capture(o);
        o.optimize_engine_0();
        o.optimize_engine_1();
        o.optimize_engine_2();
        EXPECT_EQ(capture.finished_calls, 0) << c;
        EXPECT_EQ(capture.progress_calls, 0) << c;
        EXPECT_EQ(o.idle, 1) << c;
        EXPECT_EQ(o.get_which_optimization_engine(), -1) << c;
        // The component still takes input and runs once it has both.
        o.set_cutter_thickness(3);
        EXPECT_EQ(o.parameters.cutter_thickness, 3);
        feed_parts(o, {{100, 50}});
        feed_equal_sheets(o, 1, 300, 200);
        o.optimize_engine_0();
        EXPECT_EQ(capture.finished_calls, 1) << c;
        EXPECT_EQ(capture.placed, 1) << c;
    }
}

TEST(sheet_optimizer, input_setters_and_get_stock)
{
    t_sheet_optimizer o;
    o.set_number_of_parts(3);
    ASSERT_EQ(o.num_parts, 3);
    // A new part starts with 255 in both its rotation and grain fields.
    EXPECT_EQ(o.parts[1].allow_rotation, 255);
    EXPECT_EQ(o.parts[1].grain, 255);
    o.set_part_with_grain(1, 40, 30, 2, 77);
    EXPECT_EQ(o.parts[1].allow_rotation, 255);  // kept: may turn where the grain rules allow
    EXPECT_EQ(o.parts[1].grain, 2);
    EXPECT_EQ(o.parts[1].index, 1);
    EXPECT_EQ(o.parts[1].user_data, 77);
    o.set_part_with_rotation(2, 50, 20, 0, 88);
    EXPECT_EQ(o.parts[2].allow_rotation, 0);
    EXPECT_EQ(o.parts[2].grain, 255);
    // Setting the grain later keeps an explicit rotation flag of 0.
    o.set_part_with_grain(2, 50, 20, 1, 88);
    EXPECT_EQ(o.parts[2].allow_rotation, 0);
    o.set_part_with_rotation(3, 1, 1, 1, 1);   // out of range
    o.set_part_with_rotation(-1, 1, 1, 1, 1);  // out of range
    uint8_t flag = 9;
    int32_t l = 0, w = 0;
    int64_t u = 0;
    EXPECT_TRUE(o.get_part_with_rotation(2, l, w, flag, u));
    EXPECT_EQ(l, 50);
    EXPECT_EQ(w, 20);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(u, 88);
    // Index 3 is past the three parts, so the getter fails.
    EXPECT_FALSE(o.get_part_with_grain(3, l, w, flag, u));

    o.set_number_of_stock(2);
    // After the size come the top, left, bottom and right trims, price, user value, priority and
    // grain. get_stock returns the same values in a different order.
    o.set_stock(1, 2440, 1220, 1, 2, 3, 4, 99.5, -12, 3, 1);
    o.set_stock(2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0);  // out of range
    int32_t length = 0, width = 0, tt = 0, tl = 0, tb = 0, tr = 0, priority = 0;
    int64_t user = 0;
    uint8_t grain = 0;
    double price = 0;
    ASSERT_TRUE(o.get_stock(1, length, width, tt, tl, tb, tr, user, priority, grain, price));
    EXPECT_EQ(length, 2440);
    EXPECT_EQ(width, 1220);
    EXPECT_EQ(tt, 1);
    EXPECT_EQ(tl, 2);
    EXPECT_EQ(tb, 3);
    EXPECT_EQ(tr, 4);
    EXPECT_EQ(user, -12);
    EXPECT_EQ(priority, 3);
    EXPECT_EQ(grain, 1);
    EXPECT_DOUBLE_EQ(price, 99.5);
    EXPECT_EQ(o.stock[1].index, 1);
    // A failed read leaves its outputs untouched.
    length = -1;
    EXPECT_FALSE(o.get_stock(2, length, width, tt, tl, tb, tr, user, priority, grain, price));
    EXPECT_EQ(length, -1);
    // A count of 0 or below leaves a count of 0 and a null array.
    o.set_number_of_stock(0);
    EXPECT_EQ(o.num_stock, 0);
    EXPECT_EQ(o.stock, nullptr);
    o.set_number_of_parts(-1);
    EXPECT_EQ(o.num_parts, 0);
    EXPECT_EQ(o.parts, nullptr);
}

// Runs the same end-to-end case through engines 0, 1 and 2.
class sheet_optimizer_engines : public ::testing::TestWithParam<int> {};

TEST_P(sheet_optimizer_engines, thirty_parts_on_three_equal_sheets_end_to_end)
{
    const int engine = GetParam();
    t_sheet_optimizer o;
    const std::vector<part_case> parts = thirty_parts();
    feed_parts(o, parts);
    feed_equal_sheets(o, 3, 1000, 600);
    // Kerf 4, the same value check_capture receives below.
    o.set_cutter_thickness(4);
    o.set_random_seed(42);
    run_capture capture(o);
    if (engine == 0)
        o.optimize_engine_0();
    else if (engine == 1)
        o.optimize_engine_1();
    else
        o.optimize_engine_2();

    ASSERT_EQ(capture.finished_calls, 1);
    // The component is idle again when the finished callback runs, and it reports the engine that
    // ran.
    EXPECT_TRUE(capture.idle_in_finished);
    EXPECT_EQ(capture.engine_in_finished, engine);
    EXPECT_GT(capture.progress_calls, 0);
    ASSERT_FALSE(capture.layouts.empty());
    // At most one layout per sheet, and there are three sheets.
    EXPECT_LE(capture.layouts.size(), 3u);

    std::set<int32_t> placed_parts;
    std::set<int32_t> used_sheets;
    int total = 0;
    for (const captured_layout& l : capture.layouts) {
        // Each sheet may carry one layout and each part may appear once. Indices and user values
        // must match what feed_parts and feed_equal_sheets gave.
        EXPECT_TRUE(used_sheets.insert(l.stock_index).second) << "sheet used twice";
        EXPECT_EQ(l.stock_user, 500 + l.stock_index);
        for (const captured_piece& p : l.pieces) {
            ASSERT_GE(p.part_index, 0);
            ASSERT_LT(p.part_index, 30);
            EXPECT_TRUE(placed_parts.insert(p.part_index).second) << "part placed twice: " << p.part_index;
            EXPECT_EQ(p.part_user, 1000 + p.part_index);
            EXPECT_EQ(p.stock_index, l.stock_index);
            EXPECT_EQ(p.stock_user, l.stock_user);
            const part_case& s = parts[size_t(p.part_index)];
            // A rotated piece swaps the part's length and width. For example, part 0 (300 x 200)
            // turned spans 200 along x and 300 along y.
            const int32_t along_x = p.rotated ? s.width : s.length;
            const int32_t along_y = p.rotated ? s.length : s.width;
            EXPECT_EQ(p.x2 - p.x1, along_x);
            EXPECT_EQ(p.y2 - p.y1, along_y);
            ++total;
        }
        double waste_area = 0;
        // The reported waste surface must equal the summed areas of the waste rectangles.
        for (const captured_cut& w : l.wastes)
            waste_area += double(w.x2 - w.x1) * double(w.y2 - w.y1);
        EXPECT_NEAR(l.waste_surface, waste_area, 1e-6);
    }
    EXPECT_EQ(capture.placed, total);
    EXPECT_GE(total, 20);  // the parts cover 1.17 of the 1.8 million of the three sheets
    const t_check_report report = check_capture(capture, o, parts, 4);
    // For engine 1 only these report counts must be zero, and its layouts must carry no cuts. The
    // other engines must pass layout_is_sound.
    if (engine == 1) {
        // The strip filling places pieces by a profile and makes no cuts.
        EXPECT_EQ(report.pieces_outside + report.overlaps + report.kerf_violations + report.size_mismatches +
                      report.unknown_parts + report.overused_parts,
                  0)
            << report.text() << describe(capture);
        for (const captured_layout& l : capture.layouts)
            EXPECT_TRUE(l.cuts.empty());
    } else {
        EXPECT_TRUE(layout_is_sound(report)) << describe(capture);
    }

    // After the callback: no results, the caller's seed and unset breaks.
    EXPECT_EQ(o.get_number_of_layouts(), 0);
    // The placed-piece count survives the callback even though the layouts do not.
    EXPECT_EQ(o.get_number_of_placed_pieces(), total);
    EXPECT_EQ(o.parameters.random_seed, 42);
    EXPECT_EQ(o.parameters.minimal_break_width, -1);
    EXPECT_EQ(o.parameters.minimal_break_length, -1);
    EXPECT_EQ(o.idle, 1);
    EXPECT_EQ(o.get_which_optimization_engine(), -1);
}

INSTANTIATE_TEST_SUITE_P(engines, sheet_optimizer_engines, ::testing::Values(0, 1, 2));

TEST(sheet_optimizer, engine_2_layouts_carry_second_cuts_and_the_others_none)
{
    for (int engine : {0, 2}) {
        t_sheet_optimizer o;
        feed_parts(o, thirty_parts());
        feed_equal_sheets(o, 3, 1000, 600);
        run_capture capture(o);
        static int second_cuts = 0;
        static int cuts = 0;
        second_cuts = cuts = 0;
        // Sums cuts and second cuts over all layouts while the results can still be read.
        capture.in_finished = [](run_capture& c) {
            t_sheet_optimizer& o = *c.optimizer;
            for (int32_t i = 0; i < o.get_number_of_layouts(); ++i) {
                int32_t si = 0;
                int64_t su = 0;
                cuts += o.get_layout_number_of_cuts(i, si, su);
                second_cuts += o.get_layout_number_of_second_cuts(i);
            }
        };
        engine == 0 ? o.optimize_engine_0() : o.optimize_engine_2();
        EXPECT_GT(cuts, 0);
        // Engine 2 reports a second cut for every cut; engine 0 reports none.
        EXPECT_EQ(second_cuts, engine == 2 ? cuts : 0) << engine;
    }
}

TEST(sheet_optimizer, the_run_without_engine_yields_no_layouts)
{
    t_sheet_optimizer o;
    feed_parts(o, {{100, 50}});
    feed_equal_sheets(o, 1, 300, 200);
    run_capture capture(o);
    // With no engine the run still calls back once, with no layouts, no placed pieces and engine
    // -1.
    o.optimize_without_engine();
    EXPECT_EQ(capture.finished_calls, 1);
    EXPECT_TRUE(capture.layouts.empty());
    EXPECT_EQ(capture.engine_in_finished, -1);
    EXPECT_EQ(capture.placed, 0);
}

TEST(sheet_optimizer, the_cursor_reads_the_same_layout_in_any_order)
{
    t_sheet_optimizer o;
    std::vector<part_case> parts;
    // Squares from 300 down to 250 on 320 x 320 sheets. Even the two smallest (250 + 260) exceed
    // 320, so no sheet holds two parts and the layouts' contents differ.
    for (int k = 0; k < 6; ++k)
        parts.push_back({300 - 10 * k, 300 - 10 * k});
    feed_parts(o, parts);
    feed_equal_sheets(o, 6, 320, 320);
    run_capture capture(o);
    static std::vector<std::string> readings;
    readings.clear();
    capture.in_finished = [](run_capture& c) {
        t_sheet_optimizer& o = *c.optimizer;
        auto read = [&o](int32_t i) {
            std::ostringstream s;
            // Outputs start at -5 or 9, so a getter that skipped writing would show in the string.
            int32_t si = -5, x1 = -5, y1 = -5, x2 = -5, y2 = -5, part = -5;
            int64_t su = -5, pu = -5;
            uint8_t rotated = 9;
            const int32_t n = o.get_layout_number_of_pieces(i, si, su);
            s << n << ':' << si << ':' << su;
            for (int32_t j = 0; j < n; ++j) {
                o.get_layout_piece(i, j, x1, y1, x2, y2, rotated, si, part, su, pu);
                s << ' ' << x1 << ',' << y1 << ',' << x2 << ',' << y2 << ',' << int(rotated) << ',' << part << ','
                  << pu;
            }
            return s.str();
        };
        ASSERT_GE(o.get_number_of_layouts(), 3);
        // Reads 0, 1, 2 and then 1, 2, 0. Each repeat must match its first reading, whatever
        // position the earlier reads left behind.
        readings.push_back(read(0));
        readings.push_back(read(1));
        readings.push_back(read(2));
        readings.push_back(read(1));
        readings.push_back(read(2));
        readings.push_back(read(0));
        // An index equal to the count answers 0 or leaves the outputs alone.
        const int32_t n = o.get_number_of_layouts();
        int32_t si = 31;
        int64_t su = 32;
        EXPECT_EQ(o.get_layout_number_of_pieces(n, si, su), 0);
        EXPECT_EQ(o.get_layout_number_of_cuts(n, si, su), 0);
        EXPECT_EQ(o.get_layout_number_of_wastes(-1, si, su), 0);
        EXPECT_EQ(si, 31);
        EXPECT_EQ(su, 32);
        int32_t x1 = 33, y1 = 0, x2 = 0, y2 = 0, part = 0;
        int64_t pu = 0;
        uint8_t rotated = 0;
        EXPECT_FALSE(o.get_layout_piece(n, 0, x1, y1, x2, y2, rotated, si, part, su, pu));
        // Piece index 999 is out of range on a valid layout and fails as well.
        EXPECT_FALSE(o.get_layout_piece(0, 999, x1, y1, x2, y2, rotated, si, part, su, pu));
        EXPECT_EQ(x1, 33);
        double surface = 34;
        EXPECT_FALSE(o.get_layout_waste_surface(n, surface, si, su));
        EXPECT_EQ(surface, 34);
    };
    o.optimize_engine_0();
    ASSERT_EQ(readings.size(), 6u);
    EXPECT_EQ(readings[3], readings[1]);
    EXPECT_EQ(readings[4], readings[2]);
    EXPECT_EQ(readings[5], readings[0]);
    // Layouts 0 and 1 must differ, or the matching readings would prove nothing.
    EXPECT_NE(readings[0], readings[1]);
}

TEST(sheet_optimizer, breaks_not_set_take_the_other_one_during_the_run_only)
{
    struct break_case {
        int32_t width;   // -2: leave unset
        int32_t length;  // -2: leave unset
        int32_t width_in_run;
        int32_t length_in_run;
        int32_t width_after;
        int32_t length_after;
    };
    // Each row gives the breaks as set, as seen during the run, and as left after. During a run an
    // unset break takes the other's value, or 0 when both are unset. Afterwards an unset break
    // reads -1 again.
    const break_case cases[] = {
        {-2, -2, 0, 0, -1, -1},
        {5, -2, 5, 5, 5, -1},
        {-2, 7, 7, 7, -1, 7},
        {3, 9, 3, 9, 3, 9},
    };
    for (const break_case& c : cases) {
        t_sheet_optimizer o;
        if (c.width != -2)
            o.set_minimal_break_width(c.width);
        if (c.length != -2)
            o.set_minimal_break_length(c.length);
        feed_parts(o, {{100, 50}, {50, 50}});
        feed_equal_sheets(o, 1, 400, 300);
        run_capture capture(o);
        static int32_t seen_width, seen_length;
        seen_width = seen_length = -100;
        capture.in_progress = [](run_capture& r) {
            // Sampled on every progress call; the values from the last call are checked.
            seen_width = r.optimizer->parameters.minimal_break_width;
            seen_length = r.optimizer->parameters.minimal_break_length;
        };
        o.optimize_engine_0();
        EXPECT_EQ(seen_width, c.width_in_run);
        EXPECT_EQ(seen_length, c.length_in_run);
        EXPECT_EQ(o.parameters.minimal_break_width, c.width_after);
        EXPECT_EQ(o.parameters.minimal_break_length, c.length_after);
    }
}

TEST(sheet_optimizer, inside_the_finished_callback_the_component_is_idle_and_takes_settings)
{
    t_sheet_optimizer o;
    feed_parts(o, {{100, 50}});
    feed_equal_sheets(o, 1, 300, 200);
    run_capture capture(o);
    static int nested_finished = 0;
    nested_finished = 0;
    capture.in_finished = [](run_capture& c) {
        t_sheet_optimizer& o = *c.optimizer;
        // The component is idle here, so settings are accepted, and they survive the end of the
        // run.
        o.set_cutter_thickness(6);
        EXPECT_EQ(o.parameters.cutter_thickness, 6);
        EXPECT_EQ(o.get_number_of_layouts(), 1);
        // A run started from inside the callback is refused.
        const int before = c.finished_calls;
        o.optimize_engine_1();
        nested_finished = c.finished_calls - before;
        // The refused run leaves the current results readable.
        EXPECT_EQ(o.get_number_of_layouts(), 1);
    };
    o.optimize_engine_0();
    EXPECT_EQ(capture.finished_calls, 1);
    EXPECT_EQ(nested_finished, 0);
    EXPECT_EQ(o.parameters.cutter_thickness, 6);
    // After the callback the layouts are gone, but the placed count remains.
    EXPECT_EQ(o.get_number_of_layouts(), 0);
    EXPECT_EQ(o.get_number_of_placed_pieces(), 1);
}

TEST(sheet_optimizer, placement_getters_inside_the_callback)
{
    t_sheet_optimizer o;
    // Part 2 fits no sheet; sheet 1 is not needed.
    feed_parts(o, {{100, 50}, {90, 40}, {900, 900}});
    feed_equal_sheets(o, 2, 300, 200);
    run_capture capture(o);
    capture.in_finished = [](run_capture& c) {
        t_sheet_optimizer& o = *c.optimizer;
        ASSERT_EQ(o.get_number_of_layouts(), 1);
        int32_t position = -1, sheet = -1;
        int64_t part_user = 0, sheet_user = 0;
        // Part 0 sits at position 0 on sheet 0, whose user value is 500.
        ASSERT_TRUE(o.get_part_placement(0, position, sheet, part_user, sheet_user));
        EXPECT_EQ(position, 0);
        EXPECT_EQ(sheet, 0);
        EXPECT_EQ(part_user, 1000);
        EXPECT_EQ(sheet_user, 500);
        ASSERT_TRUE(o.get_part_placement(2, position, sheet, part_user, sheet_user));
        EXPECT_EQ(position, 2);  // the number of input sheets: not placed
        EXPECT_EQ(sheet, 2);
        // For the unplaced part, the sheet and its user value both read 2, the number of input
        // sheets.
        EXPECT_EQ(sheet_user, 2);
        EXPECT_EQ(part_user, 1002);
        int64_t user = 0;
        // Sheet 0 holds the layout at position 0. Unused sheet 1 returns 2, and index 5, past the
        // stock, returns 1.
        EXPECT_EQ(o.get_stock_placement(0, user), 0);
        EXPECT_EQ(user, 500);
        EXPECT_EQ(o.get_stock_placement(1, user), 2);
        EXPECT_EQ(o.get_stock_placement(5, user), 1);
        // Covered area is 100 x 50 + 90 x 40 = 8600. Sheet area counts only the one used sheet,
        // 60000.
        EXPECT_NEAR(o.get_total_covered_area(), 100 * 50 + 90 * 40, 1e-9);
        EXPECT_NEAR(o.get_total_sheet_area(), 300 * 200, 1e-9);
        EXPECT_NEAR(o.get_layout_covered_area(0), 100 * 50 + 90 * 40, 1e-9);
        // Waste percent is the total waste over that sheet area, times 100.
        EXPECT_NEAR(o.get_waste_percent(), o.get_total_waste() * 100 / (300 * 200), 1e-9);
    };
    o.optimize_engine_0();
    EXPECT_EQ(capture.finished_calls, 1);
    EXPECT_EQ(capture.placed, 2);
}

// The parameter block's XML forms.

TEST(sheet_parameters_xml, writes_every_field_in_order)
{
    t_sheet_parameters p;
    p.random_seed = -3;
    p.cutter_thickness = 4;
    p.minimal_break_width = 5;
    p.minimal_break_length = 6;
    p.size_tolerance = 7;
    p.maximal_cut_length = 8;
    p.minimal_useful_size = 9;
    p.optimization_level = 10;
    p.cut_all_strips_first = 1;
    p.first_direction_multi_stages = 2;
    p.number_of_stages = 3;
    p.only_pieces_of_the_same_size_in_a_strip = 1;
    p.single_piece_strips = 1;
    p.waste_type = 1;
    p.which_optimization_engine = 2;
    pugi::xml_document doc;
    pugi::xml_node node = doc.append_child("rectangular");
    // write_xml writes one element per field in a fixed order. The break length is written as
    // minimal_break_length_2d.
    p.write_xml(node);
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    EXPECT_EQ(out.str(),
              "<rectangular><random_seed>-3</random_seed><cutter_thickness>4</cutter_thickness>"
              "<minimal_break_width>5</minimal_break_width><minimal_break_length_2d>6</minimal_break_length_2d>"
              "<size_tolerance>7</size_tolerance><maximal_cut_length>8</maximal_cut_length>"
              "<minimal_useful_size>9</minimal_useful_size><optimization_level>10</optimization_level>"
              "<cut_all_strips_first>1</cut_all_strips_first>"
              "<first_direction_multi_stages>2</first_direction_multi_stages>"
              "<number_of_stages>3</number_of_stages>"
              "<only_pieces_of_the_same_size_in_a_strip>1</only_pieces_of_the_same_size_in_a_strip>"
              "<single_piece_strips>1</single_piece_strips><waste_type>1</waste_type>"
              "<which_optimization_engine>2</which_optimization_engine></rectangular>");

    t_sheet_parameters back;
    // Reading the written node back restores every value.
    back.read_xml(node);
    EXPECT_EQ(back.random_seed, -3);
    EXPECT_EQ(back.cutter_thickness, 4);
    EXPECT_EQ(back.minimal_break_width, 5);
    EXPECT_EQ(back.minimal_break_length, 6);
    EXPECT_EQ(back.size_tolerance, 7);
    EXPECT_EQ(back.maximal_cut_length, 8);
    EXPECT_EQ(back.minimal_useful_size, 9);
    EXPECT_EQ(back.optimization_level, 10);
    EXPECT_EQ(back.cut_all_strips_first, 1);
    EXPECT_EQ(back.first_direction_multi_stages, 2);
    EXPECT_EQ(back.number_of_stages, 3);
    EXPECT_EQ(back.only_pieces_of_the_same_size_in_a_strip, 1);
    EXPECT_EQ(back.single_piece_strips, 1);
    EXPECT_EQ(back.waste_type, 1);
    EXPECT_EQ(back.which_optimization_engine, 2);
}

TEST(sheet_parameters_xml, reading_fills_missing_and_odd_values)
{
    {
        pugi::xml_document doc;
        pugi::xml_node node = doc.append_child("rectangular");
        t_sheet_parameters p;
        p.cutter_thickness = 99;
        p.waste_type = 1;
        // Missing elements reset each field to a reading default, overwriting the earlier 99 and
        // 1. These defaults (cut length 7000, 3 stages) differ from the constructor's.
        p.read_xml(node);
        EXPECT_EQ(p.cutter_thickness, 0);
        EXPECT_EQ(p.optimization_level, 1);
        EXPECT_EQ(p.maximal_cut_length, 7000);
        EXPECT_EQ(p.number_of_stages, 3);
        EXPECT_EQ(p.waste_type, 0);
        EXPECT_EQ(p.first_direction_multi_stages, 0);
        EXPECT_EQ(p.which_optimization_engine, 0);
    }
    {
        pugi::xml_document doc;
        // Odd text is read and then limited. Stages 0 become 1 (the setter turns 0 into 2),
        // strips-first 7 becomes 1, single-piece -2 becomes 0, and engine 21 becomes 2. Waste type
        // "1abc" reads 1, cutter " 12mm" reads 12, and empty text reads 0.
        ASSERT_TRUE(doc.load_string("<r><number_of_stages>0</number_of_stages>"
                                    "<cut_all_strips_first>7</cut_all_strips_first>"
                                    "<single_piece_strips>-2</single_piece_strips>"
                                    "<only_pieces_of_the_same_size_in_a_strip>3x</only_pieces_of_the_same_size_in_a_strip>"
                                    "<waste_type>1abc</waste_type><first_direction_multi_stages></first_direction_multi_stages>"
                                    "<which_optimization_engine>21</which_optimization_engine>"
                                    "<cutter_thickness> 12mm</cutter_thickness></r>"));
        t_sheet_parameters p;
        p.read_xml(doc.child("r"));
        EXPECT_EQ(p.number_of_stages, 1);
        EXPECT_EQ(p.cut_all_strips_first, 1);
        EXPECT_EQ(p.single_piece_strips, 0);
        EXPECT_EQ(p.only_pieces_of_the_same_size_in_a_strip, 1);
        EXPECT_EQ(p.waste_type, 1);
        EXPECT_EQ(p.first_direction_multi_stages, 0);
        EXPECT_EQ(p.which_optimization_engine, 2);
        EXPECT_EQ(p.cutter_thickness, 12);
    }
}

TEST(sheet_optimizer, write_input_file_holds_parts_stock_and_parameters)
{
    t_sheet_optimizer o;
    feed_parts(o, {{100, 50}, {60, 40}, {30, 20}});
    feed_equal_sheets(o, 2, 300, 200);
    o.set_cutter_thickness(3);
    const std::string path = ::testing::TempDir() + "sheet_optimizer_input.xml";
    // The file has a data root holding parts and stock as lists of row elements, with the
    // parameters under technical_parameters/rectangular.
    ASSERT_TRUE(o.write_input_file(path.c_str()));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(path.c_str()));
    pugi::xml_node data = doc.child("data");
    ASSERT_TRUE(data);
    int parts = 0, sheets = 0;
    for (pugi::xml_node row : data.child("parts").children("row")) {
        // Each part row's id is its user value, 1000 + index.
        EXPECT_EQ(row.child("id").text().as_int(), 1000 + parts);
        ++parts;
    }
    for (pugi::xml_node row = data.child("stock").child("row"); row; row = row.next_sibling("row"))
        ++sheets;
    EXPECT_EQ(parts, 3);
    EXPECT_EQ(sheets, 2);
    EXPECT_EQ(data.child("technical_parameters").child("rectangular").child("cutter_thickness").text().as_int(), 3);
    // One tab of indentation.
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, n);
    std::fclose(file);
    // Lines start with tabs: one before the parts element and two before each row.
    EXPECT_NE(text.find("\n\t<parts>"), std::string::npos);
    EXPECT_NE(text.find("\n\t\t<row>"), std::string::npos);
    std::remove(path.c_str());
    // A path that can't be written makes the write report failure.
    EXPECT_FALSE(o.write_input_file("/nonexistent-folder/x/input.xml"));
}
