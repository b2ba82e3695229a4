#include "engines/sheet/lfsr113_random.h"
#include "engines/sheet/sheet_candidates.h"
#include "engines/sheet/sheet_filler.h"
#include "engines/sheet/sheet_genetic_search.h"
#include "engines/sheet/sheet_genetic_search_2.h"
#include "support/layout_checker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

enum : int32_t { engine_0 = 0, engine_1 = 1, engine_2 = 2 };

struct part_case {
    int32_t length;  // as the part has to lie when it may not turn
    int32_t width;
    uint8_t allow_rotation;
    uint8_t stored_rotated;
    int count;
};

struct copy_identity {
    int32_t part;
    uint8_t rotated;
    int64_t user_data;
};

// What the layout callback saw.
struct captured_layout {
    int32_t L = 0;
    int32_t W = 0;
    std::vector<t_sheet_piece> pieces;
    std::vector<t_sheet_cut> cuts;
    std::vector<t_sheet_waste> wastes;
    std::vector<int32_t> part_repetition;
    int32_t repetitions = 0;
    std::vector<std::vector<copy_identity>> copies;  // per repetition, per piece
    int32_t running = -2;
    int32_t counted_pieces = -1;
    double coverage = -1;
};

// Runs strategies on one filler the way the driver does: parameters, sheet,
// callbacks and parts set before each sheet, results read in the callback.
struct harness {
    t_sheet_filler filler;
    t_factor_pair_table table;
    std::vector<part_case> wanted;
    t_sheet_stock sheet;
    t_sheet_parameters parameters;
    int32_t generations = 3;

    int progress_calls = 0;
    int layout_calls = 0;
    int stop_after = 0;             // > 0: stop at that progress call
    bool try_setters = false;       // try the guarded setters inside the progress callback
    bool setters_refused = true;
    std::set<int32_t> running_seen;  // running_strategy() during progress calls
    bool coverage_in_range = true;   // coverage_percent() during progress calls within [0, 100]
    captured_layout got;

    harness()
    {
        parameters.cutter_thickness = 0;
        parameters.optimization_level = 2;
        parameters.maximal_cut_length = 1073741824;
        parameters.number_of_stages = 2;
        parameters.random_seed = 7;
    }

    static void on_progress(int64_t user)
    {
        harness* h = reinterpret_cast<harness*>(user);
        ++h->progress_calls;
        h->running_seen.insert(h->filler.running_strategy());
        const double coverage = h->filler.coverage_percent();
        if (!(coverage >= 0.0 && coverage <= 100.0))
            h->coverage_in_range = false;
        if (h->try_setters) {
            t_sheet_filler& f = h->filler;
            const int32_t level = f.get_level();
            const int32_t width = f.get_sheet_width();
            const int32_t trim = f.get_trim_bottom();
            const int32_t parts = f.get_number_of_parts();
            f.set_level(level + 11);
            f.set_sheet_width(width + 11);
            f.set_trim_bottom(trim + 11);
            f.allocate_parts(parts + 11);
            f.set_parameters(t_sheet_parameters());
            if (f.get_level() != level || f.get_sheet_width() != width || f.get_trim_bottom() != trim ||
                f.get_number_of_parts() != parts || f.get_number_of_pieces() != 0)
                h->setters_refused = false;
        }
        if (h->stop_after > 0 && h->progress_calls == h->stop_after)
            h->filler.stop();
    }

    static void on_layout(int64_t user)
    {
        harness* h = reinterpret_cast<harness*>(user);
        ++h->layout_calls;
        const t_sheet_filler& f = h->filler;
        captured_layout& c = h->got;
        c = captured_layout();
        const t_sheet_work_layout& l = f.result_layout();
        c.L = l.L;
        c.W = l.W;
        c.counted_pieces = f.get_number_of_pieces();
        c.pieces.assign(l.pieces, l.pieces + l.num_pieces);
        c.cuts.assign(l.cuts, l.cuts + l.num_cuts);
        c.wastes.assign(l.wastes, l.wastes + l.num_wastes);
        for (int32_t i = 0; i < f.get_number_of_parts(); ++i)
            c.part_repetition.push_back(f.get_part_repetition(i));
        c.repetitions = f.get_repetitions();
        c.running = f.running_strategy();
        c.coverage = f.coverage_percent();
        for (int32_t r = 0; r < c.repetitions; ++r) {
            std::vector<copy_identity> ids;
            for (int32_t i = 0; i < l.num_pieces; ++i) {
                int32_t x1, y1, x2, y2;
                copy_identity id{};
                EXPECT_TRUE(f.get_repeated_piece(i, r, x1, y1, x2, y2, id.part, id.rotated, id.user_data));
                ids.push_back(id);
            }
            c.copies.push_back(ids);
        }
    }

    int32_t part_count() const
    {
        int32_t n = 0;
        for (const part_case& s : wanted)
            n += s.count;
        return n;
    }

    void prepare()
    {
        filler.set_callbacks(reinterpret_cast<int64_t>(this), &on_progress, &on_layout);
        filler.set_parameters(parameters);
        filler.set_mutation_rate(0.2);
        filler.set_level(parameters.optimization_level);
        filler.set_minimal_break_width(parameters.minimal_break_width);
        filler.set_minimal_break_length(parameters.minimal_break_length);
        filler.set_sheet_length(sheet.length);
        filler.set_sheet_width(sheet.width);
        filler.set_trim_top(sheet.trim.top_thick);
        filler.set_trim_left(sheet.trim.left_thick);
        filler.set_trim_bottom(sheet.trim.bottom_thick);
        filler.set_trim_right(sheet.trim.right_thick);
        filler.set_generations_limit(generations);
        filler.allocate_parts(part_count());
        int32_t k = 0;
        for (const part_case& s : wanted)
            for (int i = 0; i < s.count; ++i, ++k)
                filler.set_part(k, s.length, s.width, s.allow_rotation, 1000 + k, 1, s.stored_rotated);
    }

    void fill(int32_t engine, int32_t order_kind = 0)
    {
        prepare();
        progress_calls = 0;
        layout_calls = 0;
        if (engine == engine_0)
            filler.fill_with_genetic_search(order_kind, table);
        else if (engine == engine_1)
            filler.fill_with_strips(order_kind, table);
        else
            filler.fill_with_genetic_search_2(order_kind, table);
    }

    t_check_layout check_input() const
    {
        t_check_layout l;
        l.sheet = to_check_sheet(sheet);
        l.kerf = parameters.cutter_thickness;
        for (const t_sheet_piece& p : got.pieces)
            l.pieces.push_back({p.top_x, p.top_y, p.bottom_x, p.bottom_y, p.part_index});
        for (const t_sheet_cut& c : got.cuts)
            l.cuts.push_back({c.top_x, c.top_y, c.bottom_x, c.bottom_y, c.thickness});
        return l;
    }

    t_check_report check() const
    {
        return check_layout(check_input(), to_check_parts(filler.parts, filler.number_of_parts));
    }
};

// Every piece and every copy names a distinct part, lies the way that part
// may lie, and carries a rotated flag told against the caller's part; the
// part marks agree with the pieces and the copies.
::testing::AssertionResult identities_hold(const harness& h)
{
    const captured_layout& c = h.got;
    const t_sheet_part* parts = h.filler.parts;
    const int32_t n = h.filler.number_of_parts;
    if (c.repetitions < 1)
        return ::testing::AssertionFailure() << "repetitions " << c.repetitions;
    std::vector<int32_t> expected(size_t(n), -1);
    for (int32_t r = 0; r < c.repetitions; ++r) {
        for (size_t i = 0; i < c.pieces.size(); ++i) {
            const copy_identity& id = c.copies[size_t(r)][i];
            const t_sheet_piece& p = c.pieces[i];
            if (id.part < 0 || id.part >= n)
                return ::testing::AssertionFailure() << "copy " << r << " piece " << i << " names part " << id.part;
            if (expected[size_t(id.part)] != -1)
                return ::testing::AssertionFailure() << "part " << id.part << " used twice";
            expected[size_t(id.part)] = r;
            const t_sheet_part& part = parts[id.part];
            if (id.user_data != part.user_data)
                return ::testing::AssertionFailure() << "part " << id.part << " user data " << id.user_data;
            const int32_t l = p.bottom_x - p.top_x;
            const int32_t w = p.bottom_y - p.top_y;
            const bool as_held = l == part.length && w == part.width;
            const bool turned = l == part.width && w == part.length;
            if (!as_held && !(turned && part.allow_rotation != 0))
                return ::testing::AssertionFailure()
                       << "part " << id.part << " (" << part.length << " x " << part.width << ", rotation "
                       << int(part.allow_rotation) << ") lies " << l << " x " << w << " on copy " << r;
            if (part.length != part.width) {
                const int lies_turned = as_held ? 0 : 1;
                if (id.rotated != (lies_turned ^ part.stored_rotated))
                    return ::testing::AssertionFailure()
                           << "part " << id.part << " rotated " << int(id.rotated) << " on copy " << r;
            }
        }
    }
    for (int32_t j = 0; j < n; ++j)
        if (c.part_repetition[size_t(j)] != expected[size_t(j)])
            return ::testing::AssertionFailure()
                   << "part " << j << " marked " << c.part_repetition[size_t(j)] << ", expected "
                   << expected[size_t(j)];
    return ::testing::AssertionSuccess();
}

// Wastes lie on the sheet and meet no piece.
::testing::AssertionResult wastes_are_free(const captured_layout& c)
{
    for (const t_sheet_waste& w : c.wastes) {
        if (w.top_x < 0 || w.top_y < 0 || w.bottom_x > c.L || w.bottom_y > c.W || w.width < 1 || w.height < 1)
            return ::testing::AssertionFailure()
                   << "waste " << w.top_x << "," << w.top_y << "-" << w.bottom_x << "," << w.bottom_y;
        for (const t_sheet_piece& p : c.pieces)
            if (std::max(w.top_x, p.top_x) < std::min(w.bottom_x, p.bottom_x) &&
                std::max(w.top_y, p.top_y) < std::min(w.bottom_y, p.bottom_y))
                return ::testing::AssertionFailure()
                       << "waste " << w.top_x << "," << w.top_y << "-" << w.bottom_x << "," << w.bottom_y
                       << " meets piece " << p.top_x << "," << p.top_y;
    }
    return ::testing::AssertionSuccess();
}

std::string dump(const captured_layout& c)
{
    std::ostringstream out;
    out << c.L << ' ' << c.W << ' ' << c.repetitions << '\n';
    for (const t_sheet_piece& p : c.pieces)
        out << "p " << p.top_x << ' ' << p.top_y << ' ' << p.bottom_x << ' ' << p.bottom_y << ' ' << int(p.rotated)
            << ' ' << p.part_index << ' ' << p.user_data << '\n';
    for (const t_sheet_cut& k : c.cuts)
        out << "c " << k.top_x << ' ' << k.top_y << ' ' << k.bottom_x << ' ' << k.bottom_y << ' ' << k.thickness
            << ' ' << k.level << '\n';
    for (const t_sheet_waste& w : c.wastes)
        out << "w " << w.top_x << ' ' << w.top_y << ' ' << w.bottom_x << ' ' << w.bottom_y << '\n';
    for (int32_t r : c.part_repetition)
        out << r << ' ';
    return out.str();
}

t_sheet_stock make_sheet(int32_t length, int32_t width, int32_t top = 0, int32_t left = 0, int32_t bottom = 0,
                         int32_t right = 0)
{
    t_sheet_stock s;
    s.length = length;
    s.width = width;
    s.trim.top_thick = top;
    s.trim.left_thick = left;
    s.trim.bottom_thick = bottom;
    s.trim.right_thick = right;
    return s;
}

// A random sheet and its parts in runs of equal parts; parts held turned for
// the grain as the driver writes them now and then.
void random_instance(harness& h, t_lfsr113_random& random, int32_t engine)
{
    const int32_t length = random.uniform_int(600, 3000);
    const int32_t width = random.uniform_int(500, 2100);
    const auto trim = [&random]() { return random.uniform_int(0, 3) == 0 ? random.uniform_int(1, 30) : 0; };
    h.sheet = make_sheet(length, width, trim(), trim(), trim(), trim());
    h.parameters.cutter_thickness = random.uniform_int(0, 5);
    h.parameters.minimal_break_length = random.coin() ? random.uniform_int(1, 40) : 0;
    h.parameters.minimal_break_width = random.coin() ? random.uniform_int(1, 40) : 0;
    h.parameters.optimization_level = random.uniform_int(1, 4);
    h.parameters.random_seed = random.uniform_int(0, 100000);
    h.parameters.maximal_cut_length = random.coin() ? 0 : 1073741824;
    h.parameters.number_of_stages = random.uniform_int(2, 4);
    h.parameters.first_direction_multi_stages = uint8_t(random.uniform_int(0, 2));
    h.parameters.cut_all_strips_first = uint8_t(random.coin() ? 1 : 0);
    h.parameters.waste_type = uint8_t(random.coin() ? 1 : 0);
    h.parameters.single_piece_strips = uint8_t(engine == engine_2 && random.coin() ? 1 : 0);
    h.generations = random.uniform_int(1, 4);
    const int32_t total = random.uniform_int(1, 40);
    const int32_t divisor = random.coin() ? 6 : 2;
    h.wanted.clear();
    int32_t made = 0;
    while (made < total) {
        part_case s;
        s.length = random.uniform_int(20, length * 2 / (divisor + 1));
        s.width = random.uniform_int(20, width * 2 / (divisor + 1));
        s.allow_rotation = uint8_t(random.uniform_int(0, 2) == 0 ? 0 : 1);
        s.stored_rotated = uint8_t(s.allow_rotation == 0 && random.coin() ? 1 : 0);
        s.count = std::min(total - made, random.uniform_int(1, 10));
        made += s.count;
        h.wanted.push_back(s);
    }
}

int32_t pieces_on_all_copies(const captured_layout& c)
{
    return int32_t(c.pieces.size()) * c.repetitions;
}

}  // namespace

// Nothing fits: one waste equal to the sheet, no pieces, no cuts, one sheet,
// one layout callback, for every strategy.
TEST(SheetStrategies, SheetOnWhichNothingFits)
{
    for (int32_t engine : {engine_0, engine_1, engine_2}) {
        SCOPED_TRACE(engine);
        harness h;
        h.sheet = make_sheet(1000, 600, 5, 0, 0, 7);
        h.wanted = {{1200, 700, 1, 0, 2}, {650, 1100, 0, 0, 1}};
        h.fill(engine);
        EXPECT_EQ(1, h.layout_calls);
        EXPECT_EQ(0, h.progress_calls);
        EXPECT_TRUE(h.got.pieces.empty());
        EXPECT_TRUE(h.got.cuts.empty());
        ASSERT_EQ(1u, h.got.wastes.size());
        const t_sheet_waste& w = h.got.wastes[0];
        EXPECT_EQ(0, w.top_x);
        EXPECT_EQ(0, w.top_y);
        EXPECT_EQ(1000, w.bottom_x);
        EXPECT_EQ(600, w.bottom_y);
        EXPECT_EQ(1000, w.width);
        EXPECT_EQ(600, w.height);
        EXPECT_EQ(1, h.got.repetitions);
        EXPECT_EQ(std::vector<int32_t>({-1, -1, -1}), h.got.part_repetition);
        EXPECT_EQ(-1, h.filler.running_strategy());
        EXPECT_EQ(1, h.filler.layout_ready);
        // The trims are the sheet's again and the layout is released.
        EXPECT_EQ(5, h.filler.get_trim_top());
        EXPECT_EQ(7, h.filler.get_trim_right());
        EXPECT_EQ(nullptr, h.filler.layout.pieces);
    }
}

// A sheet without area (a length the driver never clamps): no piece, no
// waste of negative size, still one layout callback.
TEST(SheetStrategies, SheetWithoutArea)
{
    for (int32_t engine : {engine_0, engine_1, engine_2}) {
        for (int32_t length : {0, -5}) {
            SCOPED_TRACE(::testing::Message() << engine << ' ' << length);
            harness h;
            h.sheet = make_sheet(length, 500);
            h.wanted = {{100, 100, 1, 0, 2}};
            h.fill(engine);
            EXPECT_EQ(1, h.layout_calls);
            EXPECT_TRUE(h.got.pieces.empty());
            EXPECT_TRUE(h.got.wastes.empty());
            EXPECT_EQ(1, h.got.repetitions);
        }
    }
}

// A lone top (left) trim is searched at the far edge and mirrored back: the
// pieces keep clear of it. The trims are the sheet's again afterwards.
TEST(SheetStrategies, LoneTopOrLeftTrimIsMirroredBack)
{
    struct row {
        int32_t top, left;
    };
    for (int32_t engine : {engine_0, engine_2}) {
        for (const row& r : {row{30, 0}, row{0, 45}, row{30, 45}}) {
            for (int32_t seed = 1; seed <= 6; ++seed) {
                SCOPED_TRACE(::testing::Message() << "engine " << engine << " top " << r.top << " left " << r.left
                                                  << " seed " << seed);
                harness h;
                h.sheet = make_sheet(1220, 810, r.top, r.left, 0, 0);
                h.parameters.random_seed = seed;
                h.parameters.first_direction_multi_stages = uint8_t(seed % 2);
                h.wanted = {{400, 250, 1, 0, 4}, {300, 170, 1, 0, 3}, {180, 90, 0, 0, 5}};
                h.fill(engine);
                ASSERT_EQ(1, h.layout_calls);
                ASSERT_FALSE(h.got.pieces.empty());
                for (const t_sheet_piece& p : h.got.pieces) {
                    EXPECT_GE(p.top_y, r.top);
                    EXPECT_GE(p.top_x, r.left);
                }
                const t_check_report report = h.check();
                EXPECT_TRUE(layout_is_sound(report));
                EXPECT_TRUE(identities_hold(h));
                EXPECT_EQ(r.top, h.filler.get_trim_top());
                EXPECT_EQ(r.left, h.filler.get_trim_left());
                EXPECT_EQ(0, h.filler.get_trim_bottom());
                EXPECT_EQ(0, h.filler.get_trim_right());
            }
        }
    }
}

// Trims on both sides stay where they are: the layout is exactly what the
// search builds on the sheet as given.
TEST(SheetStrategies, TrimsOnBothSidesAreNotMirrored)
{
    for (int32_t seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        harness h;
        h.sheet = make_sheet(1500, 900, 12, 25, 20, 9);
        h.parameters.random_seed = seed;
        h.parameters.cutter_thickness = 3;
        h.wanted = {{500, 300, 1, 0, 3}, {260, 200, 1, 0, 4}, {120, 80, 0, 0, 6}};
        h.fill(engine_0);
        ASSERT_EQ(1, h.layout_calls);

        // The same search run directly on the same candidates.
        t_sheet_parameters p = h.parameters;
        p.maximal_cut_length = 1073741824;
        std::vector<t_sheet_part> candidates(size_t(h.filler.number_of_parts));
        int32_t capacity = 0;
        const int32_t n =
            select_sheet_candidates(h.filler.parts, h.filler.number_of_parts, t_sheet_waste(0, 0, 1500, 900),
                                    h.sheet, p, candidates.data(), int32_t(candidates.size()), capacity);
        t_sheet_genetic_search search;
        search.parameters = p;
        search.mutation_rate = 0.2;
        search.generations_without_improvement = h.generations;
        t_sheet_work_layout direct;
        direct.part_count = n;
        direct.allocate();
        direct.reset();
        search.run(direct, candidates.data(), n, h.sheet, 0, capacity, h.table, t_engine_callback());
        ASSERT_EQ(direct.num_pieces, int32_t(h.got.pieces.size()));
        for (int32_t i = 0; i < direct.num_pieces; ++i) {
            EXPECT_EQ(direct.pieces[i].top_x, h.got.pieces[size_t(i)].top_x);
            EXPECT_EQ(direct.pieces[i].top_y, h.got.pieces[size_t(i)].top_y);
            EXPECT_EQ(direct.pieces[i].bottom_x, h.got.pieces[size_t(i)].bottom_x);
            EXPECT_EQ(direct.pieces[i].bottom_y, h.got.pieces[size_t(i)].bottom_y);
        }
        EXPECT_TRUE(layout_is_sound(h.check()));
    }
}

// Two equal parts and a layout of one piece: two sheets; three parts and a
// layout of two: one sheet and the third part stays free.
TEST(SheetStrategies, RepetitionsOfTheFinishedLayout)
{
    for (int32_t engine : {engine_0, engine_2}) {
        SCOPED_TRACE(engine);
        {
            harness h;
            h.sheet = make_sheet(1000, 1000);
            h.wanted = {{600, 600, 1, 0, 2}};
            h.fill(engine);
            ASSERT_EQ(1u, h.got.pieces.size());
            EXPECT_EQ(2, h.got.repetitions);
            const int32_t own = h.got.pieces[0].part_index;
            ASSERT_TRUE(own == 0 || own == 1);
            EXPECT_EQ(0, h.got.part_repetition[size_t(own)]);
            EXPECT_EQ(1, h.got.part_repetition[size_t(1 - own)]);
            EXPECT_EQ(1 - own, h.got.copies[1][0].part);
            EXPECT_EQ(1000 + 1 - own, h.got.copies[1][0].user_data);
            EXPECT_TRUE(identities_hold(h));
        }
        {
            harness h;
            h.sheet = make_sheet(1000, 1000);
            h.wanted = {{400, 1000, 0, 0, 3}};
            h.fill(engine);
            ASSERT_EQ(2u, h.got.pieces.size());
            EXPECT_EQ(1, h.got.repetitions);
            EXPECT_EQ(std::vector<int32_t>({0, 0, -1}), h.got.part_repetition);
            EXPECT_TRUE(identities_hold(h));
        }
    }
}

// A 500 x 300 part with grain 1 and a 300 x 500 part with grain 2 on a
// grain-1 sheet: both are held as 500 x 300, the second turned; the copy
// that takes the second part reports it turned.
TEST(SheetStrategies, CopyOfAPartHeldTurnedReportsItTurned)
{
    harness h;
    h.sheet = make_sheet(700, 400);
    h.wanted = {{500, 300, 0, 0, 1}, {500, 300, 0, 1, 1}};
    h.fill(engine_0);
    ASSERT_EQ(1u, h.got.pieces.size());
    ASSERT_EQ(2, h.got.repetitions);
    EXPECT_EQ(0, h.got.copies[0][0].part);
    EXPECT_EQ(0, h.got.copies[0][0].rotated);
    EXPECT_EQ(1, h.got.copies[1][0].part);
    EXPECT_EQ(1, h.got.copies[1][0].rotated);
    EXPECT_TRUE(identities_hold(h));
}

// The running-strategy field is -1 before and after a strategy and names the
// strategy while it runs; the guarded setters refuse while it runs.
TEST(SheetStrategies, RunningStrategyAndGuardedSetters)
{
    for (int32_t engine : {engine_0, engine_1, engine_2}) {
        SCOPED_TRACE(engine);
        harness h;
        h.sheet = make_sheet(1200, 800);
        h.wanted = {{300, 200, 1, 0, 5}, {150, 130, 1, 0, 6}};
        h.parameters.optimization_level = 3;
        h.try_setters = true;
        EXPECT_EQ(-1, h.filler.running_strategy());
        h.fill(engine);
        EXPECT_EQ(-1, h.filler.running_strategy());
        EXPECT_EQ(1, h.layout_calls);
        EXPECT_GT(h.progress_calls, 0);
        EXPECT_EQ(std::set<int32_t>({engine}), h.running_seen);
        EXPECT_EQ(engine, h.got.running);  // still running inside the layout callback
        EXPECT_TRUE(h.setters_refused);
        EXPECT_TRUE(h.coverage_in_range);
        EXPECT_EQ(int32_t(h.got.pieces.size()), h.got.counted_pieces);
        double covered = 0;
        for (const t_sheet_piece& p : h.got.pieces)
            covered += double(p.bottom_x - p.top_x) * double(p.bottom_y - p.top_y);
        EXPECT_NEAR(covered * 100.0 / (1200.0 * 800.0), h.got.coverage, 1e-9);
        // After the strategy the setters work again.
        h.filler.set_level(9);
        EXPECT_EQ(9, h.filler.get_level());
        EXPECT_EQ(0, h.filler.get_number_of_pieces());
    }
}

// Without a given maximal cut length the genetic searches cut across the
// whole sheet; the default is made again for every sheet. A given length is
// used as it is. Strip filling leaves the parameter alone.
TEST(SheetStrategies, MaximalCutLengthDefault)
{
    for (int32_t engine : {engine_0, engine_1, engine_2}) {
        SCOPED_TRACE(engine);
        harness h;
        h.sheet = make_sheet(2000, 1000);
        h.wanted = {{300, 200, 1, 0, 3}};
        h.parameters.cutter_thickness = 4;
        h.parameters.maximal_cut_length = 0;
        h.fill(engine);
        const int32_t expected_first = engine == engine_1 ? 0 : 2004;
        EXPECT_EQ(expected_first, h.filler.get_maximal_cut_length());
        EXPECT_EQ(0, h.filler.maximal_cut_length_given);
        if (engine == engine_0) {
            EXPECT_EQ(2004, h.filler.genetic_search.parameters.maximal_cut_length);
        } else if (engine == engine_2) {
            EXPECT_EQ(2004, h.filler.genetic_search_2.parameters.maximal_cut_length);
        }

        // The next sheet, without new parameters: the default follows the sheet.
        h.filler.set_sheet_length(900);
        h.filler.set_sheet_width(1500);
        h.filler.fill_with_genetic_search(0, h.table);
        EXPECT_EQ(1504, h.filler.get_maximal_cut_length());

        // A given length stays for the sheet it was given for.
        h.parameters.maximal_cut_length = 1500;
        h.fill(engine);
        EXPECT_EQ(1500, h.filler.get_maximal_cut_length());
        EXPECT_EQ(0, h.filler.maximal_cut_length_given);
    }
}

// A stop from the progress callback ends the search; its best layout is still
// finished and handed over once.
TEST(SheetStrategies, StopFromTheProgressCallback)
{
    for (int32_t engine : {engine_0, engine_1, engine_2}) {
        SCOPED_TRACE(engine);
        harness h;
        h.sheet = make_sheet(2000, 1000, 0, 0, 0, 0);
        h.wanted = {{310, 230, 1, 0, 9}, {170, 120, 1, 0, 11}, {95, 60, 1, 0, 9}};
        h.parameters.optimization_level = 6;
        h.generations = 1000;
        h.stop_after = 2;
        h.fill(engine);
        EXPECT_EQ(1, h.layout_calls);
        // The strip search still ends its turned search and its run of
        // genetic search 1, each at its first generation.
        EXPECT_LE(h.progress_calls, engine == engine_1 ? 8 : 3);
        EXPECT_FALSE(h.got.pieces.empty());
        EXPECT_TRUE(identities_hold(h));
        EXPECT_EQ(-1, h.filler.running_strategy());
    }
}

// Genetic search 2 without strips first: when a first-stage cut of the kind
// the direction asks for runs across the whole sheet, a zero-thickness
// level-0 cut along the sheet's far edge is added and every other cut goes
// one level down; otherwise the cuts stay as the search made them. The
// pieces are the search's own either way.
TEST(SheetStrategies, FrameStepOfGeneticSearch2)
{
    struct row {
        uint8_t direction;
        std::vector<part_case> wanted;
        bool frame;  // a cut qualifies
    };
    const row rows[] = {
        // Full-width parts side by side: vertical cuts from y = 0 to y = W.
        {0, {{500, 1220, 0, 0, 3}}, true},
        // Full-length parts: horizontal cuts from x = 0 to x = L.
        {1, {{2440, 300, 0, 0, 3}}, true},
        // Strips along the other direction: no cut qualifies.
        {0, {{700, 400, 1, 0, 4}, {520, 300, 1, 0, 5}, {260, 240, 1, 0, 6}}, false},
        {1, {{500, 1220, 0, 0, 3}}, false},
    };
    int k = 0;
    for (const row& r : rows) {
        for (int32_t seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(::testing::Message() << "row " << k << " seed " << seed);
            harness h;
            h.sheet = make_sheet(2440, 1220, 0, 0, 0, 0);
            h.parameters.cut_all_strips_first = 0;
            h.parameters.first_direction_multi_stages = r.direction;
            h.parameters.cutter_thickness = 4;
            h.parameters.number_of_stages = 3;
            h.parameters.random_seed = seed;
            h.wanted = r.wanted;
            h.fill(engine_2);
            ASSERT_EQ(1, h.layout_calls);

            // The same search directly, with the filler's redundant-cut pass.
            t_sheet_parameters p = h.parameters;
            p.maximal_cut_length = 1073741824;
            std::vector<t_sheet_part> candidates(size_t(h.filler.number_of_parts));
            int32_t capacity = 0;
            const int32_t n = select_sheet_candidates(h.filler.parts, h.filler.number_of_parts,
                                                      t_sheet_waste(0, 0, 2440, 1220), h.sheet, p,
                                                      candidates.data(), int32_t(candidates.size()), capacity);
            t_sheet_genetic_search_2 search;
            search.parameters = p;
            search.mutation_rate = 0.2;
            search.generations_without_improvement = h.generations;
            t_sheet_work_layout direct;
            direct.part_count = n;
            direct.allocate();
            direct.reset();
            search.run(direct, candidates.data(), n, h.sheet, 0, capacity, h.table, t_engine_callback());
            direct.remove_redundant_cuts();

            const int32_t added = r.frame ? 1 : 0;
            ASSERT_EQ(size_t(direct.num_cuts + added), h.got.cuts.size()) << dump(h.got);
            std::multiset<std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, int32_t>> before, after;
            for (int32_t i = 0; i < direct.num_cuts; ++i) {
                const t_sheet_cut& c = direct.cuts[i];
                before.insert({c.top_x, c.top_y, c.bottom_x, c.bottom_y, c.thickness, c.level + added});
            }
            int frames = 0;
            for (const t_sheet_cut& c : h.got.cuts) {
                const bool frame = r.direction == 0 ? (c.top_x == 0 && c.top_y == 1220 && c.bottom_x == 2440 &&
                                                       c.bottom_y == 1220)
                                                    : (c.top_x == 2440 && c.top_y == 0 && c.bottom_x == 2440 &&
                                                       c.bottom_y == 1220);
                if (frame && c.thickness == 0 && c.level == 0) {
                    ++frames;
                    continue;
                }
                after.insert({c.top_x, c.top_y, c.bottom_x, c.bottom_y, c.thickness, c.level});
            }
            EXPECT_EQ(added, frames);
            EXPECT_EQ(before, after);
            ASSERT_EQ(direct.num_pieces, int32_t(h.got.pieces.size()));
            for (int32_t i = 0; i < direct.num_pieces; ++i) {
                EXPECT_EQ(direct.pieces[i].top_x, h.got.pieces[size_t(i)].top_x);
                EXPECT_EQ(direct.pieces[i].top_y, h.got.pieces[size_t(i)].top_y);
            }
            const t_check_report report = h.check();
            EXPECT_TRUE(layout_is_sound(report));
        }
        ++k;
    }
}

// With strips first, or with a top or left trim, no frame cut is added.
TEST(SheetStrategies, NoFrameCutOtherwise)
{
    struct row {
        uint8_t strips_first;
        int32_t top, left;
    };
    for (const row& r : {row{1, 0, 0}, row{0, 10, 0}, row{0, 0, 10}}) {
        SCOPED_TRACE(::testing::Message() << int(r.strips_first) << ' ' << r.top << ' ' << r.left);
        harness h;
        h.sheet = make_sheet(2440, 1220, r.top, r.left, 0, 0);
        h.parameters.cut_all_strips_first = r.strips_first;
        h.parameters.cutter_thickness = 4;
        h.wanted = {{700, 400, 1, 0, 4}, {520, 300, 1, 0, 5}};
        h.fill(engine_2);
        ASSERT_FALSE(h.got.cuts.empty());
        for (const t_sheet_cut& c : h.got.cuts)
            EXPECT_NE(0, c.thickness);
    }
}

// Strip filling hands over layouts without cuts, and its refill places parts
// in the wastes that the search left.
TEST(SheetStrategies, StripFillingHasNoCutsAndRefillsItsWastes)
{
    int refilled = 0;
    t_lfsr113_random random;
    random.seed(99);
    for (int k = 0; k < 40; ++k) {
        SCOPED_TRACE(k);
        harness h;
        // Many small parts that may turn.
        h.sheet = make_sheet(random.uniform_int(600, 3000), random.uniform_int(500, 2100));
        h.parameters.cutter_thickness = random.uniform_int(0, 5);
        h.parameters.random_seed = k;
        const int32_t total = random.uniform_int(5, 60);
        for (int32_t made = 0; made < total;) {
            part_case wanted_part{random.uniform_int(20, h.sheet.length / 3), random.uniform_int(20, h.sheet.width / 3), 1,
                           0, random.uniform_int(1, 6)};
            made += wanted_part.count;
            h.wanted.push_back(wanted_part);
        }
        h.fill(engine_1);
        ASSERT_EQ(1, h.layout_calls);
        EXPECT_TRUE(h.got.cuts.empty());
        const t_check_report report = h.check();
        EXPECT_EQ(0, report.overlaps + report.pieces_outside + report.kerf_violations + report.size_mismatches)
            << report.text();
        EXPECT_TRUE(identities_hold(h));
        // Pieces placed beyond what the search of the whole sheet placed.
        t_sheet_parameters p = h.parameters;
        std::vector<t_sheet_part> candidates(size_t(h.filler.number_of_parts));
        int32_t capacity = 0;
        const int32_t n = select_sheet_candidates(h.filler.parts, h.filler.number_of_parts,
                                                  t_sheet_waste(0, 0, h.sheet.length, h.sheet.width), h.sheet, p,
                                                  candidates.data(), int32_t(candidates.size()), capacity);
        if (n == 0)
            continue;
        t_sheet_strip_search search;
        search.parameters = p;
        search.mutation_rate = 0.2;
        search.generations_without_improvement = h.generations;
        t_sheet_work_layout direct;
        direct.part_count = n;
        direct.L = h.sheet.length;
        direct.W = h.sheet.width;
        direct.allocate();
        direct.reset();
        t_sheet_stock sheet = h.sheet;
        search.run(direct, candidates.data(), n, t_sheet_waste(0, 0, h.sheet.length, h.sheet.width), sheet, 0,
                   capacity, h.table, t_engine_callback());
        EXPECT_GE(int32_t(h.got.pieces.size()), direct.num_pieces);
        if (int32_t(h.got.pieces.size()) > direct.num_pieces)
            ++refilled;
    }
    EXPECT_GT(refilled, 0);
}

// 100 random sheets per strategy through the layout checker: inside the
// trims, no overlaps, a kerf between pieces, sizes and identities right;
// genetic searches 1 and 2 also cut by guillotine.
TEST(SheetStrategies, RandomSheetsPassTheLayoutChecker)
{
    for (int32_t engine : {engine_0, engine_1, engine_2}) {
        t_lfsr113_random random;
        random.seed(1000 + engine);
        int with_copies = 0;
        for (int k = 0; k < 100; ++k) {
            SCOPED_TRACE(::testing::Message() << "engine " << engine << " sheet " << k);
            harness h;
            random_instance(h, random, engine);
            h.fill(engine, k % 5);
            ASSERT_EQ(1, h.layout_calls);
            EXPECT_EQ(-1, h.filler.running_strategy());
            const t_check_report report = h.check();
            if (engine == engine_1) {
                EXPECT_TRUE(h.got.cuts.empty());
                EXPECT_EQ(0, report.pieces_outside) << report.text();
                EXPECT_EQ(0, report.overlaps) << report.text();
                EXPECT_EQ(0, report.kerf_violations) << report.text();
                EXPECT_EQ(0, report.size_mismatches) << report.text();
                EXPECT_EQ(0, report.unknown_parts) << report.text();
                EXPECT_EQ(0, report.overused_parts) << report.text();
            } else {
                EXPECT_TRUE(layout_is_sound(report));
                EXPECT_TRUE(report.cuts_guillotine);
                EXPECT_TRUE(report.pieces_guillotine);
            }
            EXPECT_TRUE(identities_hold(h));
            EXPECT_TRUE(wastes_are_free(h.got));
            EXPECT_LE(pieces_on_all_copies(h.got), h.filler.number_of_parts);
            if (h.got.repetitions > 1)
                ++with_copies;
            // The trims are the sheet's again.
            EXPECT_EQ(h.sheet.trim.top_thick, h.filler.get_trim_top());
            EXPECT_EQ(h.sheet.trim.left_thick, h.filler.get_trim_left());
            EXPECT_EQ(h.sheet.trim.bottom_thick, h.filler.get_trim_bottom());
            EXPECT_EQ(h.sheet.trim.right_thick, h.filler.get_trim_right());
        }
        EXPECT_GT(with_copies, 0) << "engine " << engine;
    }
}

// The same seed gives the same layout, also on a filler that filled other
// sheets before.
TEST(SheetStrategies, SameSeedSameLayout)
{
    for (int32_t engine : {engine_0, engine_1, engine_2}) {
        SCOPED_TRACE(engine);
        t_lfsr113_random random;
        random.seed(77 + engine);
        harness first;
        random_instance(first, random, engine);
        harness second;
        second.sheet = make_sheet(900, 700);
        second.wanted = {{200, 100, 1, 0, 3}};
        second.fill(engine);
        second.sheet = first.sheet;
        second.wanted = first.wanted;
        second.parameters = first.parameters;
        second.generations = first.generations;
        first.fill(engine, 2);
        second.fill(engine, 2);
        EXPECT_EQ(dump(first.got), dump(second.got));
    }
}
