#include "engines/sheet/lfsr113_random.h"
#include "engines/sheet/piece_orderings.h"
#include "engines/sheet/sheet_candidates.h"
#include "engines/sheet/sheet_strip_search.h"
#include "engines/sheet/sheet_work_layout.h"
#include "support/layout_checker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

t_sheet_part make_part(int32_t length, int32_t width, uint8_t allow_rotation, int32_t index)
{
    t_sheet_part p;
    p.length = length;
    p.width = width;
    p.allow_rotation = allow_rotation;
    p.index = index;
    p.user_data = 9000 + index;
    p.fit_count = 1;
    return p;
}

// Parts in runs of equal parts, each with its position as index.
std::vector<t_sheet_part> make_parts(const std::vector<std::vector<int32_t>>& runs)
{
    std::vector<t_sheet_part> parts;
    for (const std::vector<int32_t>& r : runs)  // length, width, rotation, count
        for (int32_t k = 0; k < r[3]; ++k)
            parts.push_back(make_part(r[0], r[1], uint8_t(r[2]), int32_t(parts.size())));
    return parts;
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

struct progress_counter {
    int calls = 0;
    int inner_calls = 0;         // calls made by the genetic search 1 run
    int stop_at = 0;             // 0: never
    bool stop_in_inner = false;  // stop at the first call of the genetic search 1 run
    t_sheet_strip_search* search = nullptr;

    static void on_progress(int64_t user)
    {
        progress_counter* c = reinterpret_cast<progress_counter*>(user);
        ++c->calls;
        const bool inner = c->search && c->search->inner_search;
        c->inner_calls += inner;
        if (c->search && ((c->stop_at > 0 && c->calls == c->stop_at) || (c->stop_in_inner && inner)))
            c->search->request_stop();
    }
    t_engine_callback callback() { return t_engine_callback(&on_progress, reinterpret_cast<int64_t>(this)); }
};

// A strip search on a whole sheet (or a given region) with the candidates
// given, as the strategy runs it.
struct strip_run {
    std::vector<t_sheet_part> candidates;
    t_sheet_stock sheet;
    t_sheet_waste region;
    int32_t capacity;
    t_factor_pair_table table;
    t_sheet_strip_search search;
    t_sheet_work_layout result;
    progress_counter progress;

    strip_run(const std::vector<t_sheet_part>& c, const t_sheet_stock& s, int32_t kerf, int32_t level,
              int32_t generations, int32_t seed)
        : candidates(c), sheet(s), region(0, 0, s.length, s.width), capacity(int32_t(c.size()))
    {
        search.parameters.cutter_thickness = kerf;
        search.parameters.optimization_level = level;
        search.parameters.random_seed = seed;
        search.generations_without_improvement = generations;
        search.mutation_rate = 0.2;
        progress.search = &search;
        result.part_count = int32_t(c.size());
        result.L = s.length;
        result.W = s.width;
        result.allocate();
        result.reset();
    }

    void run(int32_t order_kind = 0)
    {
        search.run(result, candidates.data(), int32_t(candidates.size()), region, sheet, order_kind, capacity,
                   table, progress.callback());
    }
};

std::string dump(const t_sheet_work_layout& l)
{
    std::ostringstream out;
    out << l.L << ' ' << l.W << ' ' << l.num_pieces << ' ' << l.num_cuts << ' ' << l.num_wastes << ' ' << l.last_x
        << ' ' << l.last_y << ' ' << l.covered_area_by_parts_full << ' ' << l.area_max1 << ' ' << l.area_max2 << ' '
        << l.area_max3 << ' ' << l.waste_surface << '\n';
    for (int32_t i = 0; i < l.num_pieces; ++i) {
        const t_sheet_piece& p = l.pieces[i];
        out << "p " << p.top_x << ' ' << p.top_y << ' ' << p.bottom_x << ' ' << p.bottom_y << ' ' << p.length << ' '
            << p.width << ' ' << int(p.rotated) << ' ' << p.part_index << ' ' << p.user_data << '\n';
    }
    for (int32_t i = 0; i < l.num_wastes; ++i) {
        const t_sheet_waste& w = l.wastes[i];
        out << "w " << w.top_x << ' ' << w.top_y << ' ' << w.bottom_x << ' ' << w.bottom_y << ' ' << w.width << ' '
            << w.height << '\n';
    }
    for (int32_t i = 0; i < l.part_count; ++i)
        out << l.part_repetition[i] << ' ';
    return out.str();
}

// The strip layouts carry no cuts: a feasible packing within the usable
// area is what they promise.
::testing::AssertionResult packing_is_sound(const t_sheet_work_layout& l, const t_sheet_stock& sheet, int32_t kerf,
                                            const std::vector<t_sheet_part>& parts)
{
    const t_check_report r = check_layout(to_check_layout(l, sheet, kerf),
                                          to_check_parts(parts.data(), int32_t(parts.size())));
    if (r.pieces_outside || r.overlaps || r.kerf_violations || r.unknown_parts || r.size_mismatches ||
        r.overused_parts || r.cuts_outside)
        return ::testing::AssertionFailure() << r.text();
    // Wastes within the usable area, clear of the pieces.
    for (int32_t i = 0; i < l.num_wastes; ++i) {
        const t_sheet_waste& w = l.wastes[i];
        if (w.top_x < sheet.trim.left_thick || w.top_y < sheet.trim.top_thick ||
            w.bottom_x > sheet.length - sheet.trim.right_thick || w.bottom_y > sheet.width - sheet.trim.bottom_thick)
            return ::testing::AssertionFailure() << "waste " << i << " leaves the usable area";
        for (int32_t k = 0; k < l.num_pieces; ++k) {
            const t_sheet_piece& p = l.pieces[k];
            if (w.top_x < p.bottom_x && p.top_x < w.bottom_x && w.top_y < p.bottom_y && p.top_y < w.bottom_y)
                return ::testing::AssertionFailure() << "waste " << i << " covers piece " << k;
        }
    }
    return ::testing::AssertionSuccess();
}

// Every part marked placed lies on exactly one piece, and every piece's part
// is marked. marks[k] is the mark of the part with index index_of[k].
::testing::AssertionResult marks_match_pieces(const t_sheet_work_layout& l, const std::vector<int32_t>& index_of,
                                              const std::vector<int32_t>& marks)
{
    for (size_t k = 0; k < index_of.size(); ++k) {
        int on = 0;
        for (int32_t i = 0; i < l.num_pieces; ++i)
            on += l.pieces[i].part_index == index_of[k];
        if (on > 1)
            return ::testing::AssertionFailure() << "part " << index_of[k] << " lies " << on << " times";
        if ((marks[k] == 0) != (on == 1))
            return ::testing::AssertionFailure()
                   << "part " << index_of[k] << " is marked " << marks[k] << " and lies " << on << " times";
    }
    return ::testing::AssertionSuccess();
}

std::vector<int32_t> candidate_indices(const std::vector<t_sheet_part>& c)
{
    std::vector<int32_t> out;
    for (const t_sheet_part& p : c)
        out.push_back(p.index);
    return out;
}

std::vector<int32_t> marks_of(const t_sheet_work_layout& l, int32_t n)
{
    return std::vector<int32_t>(l.part_repetition, l.part_repetition + n);
}

}  // namespace

TEST(SheetStripSearch, ConstructionAndStop)
{
    t_sheet_strip_search s;
    EXPECT_EQ(s.stop, 1);
    EXPECT_EQ(s.generations_without_improvement, 1);
    EXPECT_DOUBLE_EQ(s.mutation_rate, 0.1);
    EXPECT_EQ(s.population, nullptr);
    EXPECT_EQ(s.turned_population, nullptr);
    EXPECT_EQ(s.inner_search, nullptr);
    s.stop = 0;
    s.request_stop();
    EXPECT_EQ(s.stop, 1);
}

// Left trim 10 and right trim 5 on a 1000 long sheet: the search works on a
// length of 985 (a 985 long part fits, a 986 long one does not) and the
// result is moved right by 10; L and W are the sheet's again.
TEST(SheetStripSearch, TrimmedSheetIsSearchedWithoutItsTrims)
{
    const t_sheet_stock sheet = make_sheet(1000, 500, 0, 10, 0, 5);
    std::vector<t_sheet_part> c = {make_part(985, 100, 0, 0), make_part(986, 50, 0, 1)};
    for (int32_t i = 2; i < 8; ++i)
        c.push_back(make_part(150, 90, 1, i));
    strip_run r(c, sheet, 0, 3, 2, 1);
    r.run();
    EXPECT_EQ(r.result.L, 1000);
    EXPECT_EQ(r.result.W, 500);
    EXPECT_EQ(r.result.num_cuts, 0);
    EXPECT_EQ(r.result.part_repetition[0], 0);
    EXPECT_EQ(r.result.part_repetition[1], -1);
    bool long_one = false;
    for (int32_t i = 0; i < r.result.num_pieces; ++i) {
        const t_sheet_piece& p = r.result.pieces[i];
        EXPECT_GE(p.top_x, 10);
        EXPECT_LE(p.bottom_x, 995);
        if (p.part_index == 0) {
            long_one = true;
            EXPECT_EQ(p.top_x, 10);
            EXPECT_EQ(p.bottom_x, 995);
        }
    }
    EXPECT_TRUE(long_one);
    EXPECT_TRUE(packing_is_sound(r.result, sheet, 0, c));
    EXPECT_TRUE(marks_match_pieces(r.result, candidate_indices(c), marks_of(r.result, int32_t(c.size()))));
    // The trims of the sheet are untouched.
    EXPECT_EQ(r.sheet.trim.left_thick, 10);
    EXPECT_EQ(r.sheet.trim.right_thick, 5);

    // A top trim moves the result down.
    const t_sheet_stock topped = make_sheet(1000, 500, 7, 0, 3, 0);
    strip_run t(c, topped, 2, 2, 1, 3);
    t.run();
    ASSERT_GT(t.result.num_pieces, 0);
    for (int32_t i = 0; i < t.result.num_pieces; ++i) {
        EXPECT_GE(t.result.pieces[i].top_y, 7);
        EXPECT_LE(t.result.pieces[i].bottom_y, 497);
    }
    EXPECT_TRUE(packing_is_sound(t.result, topped, 2, c));
}

// With no generations allowed each search calls progress twice: the square
// region runs the search as it lies and genetic search 1 (4 calls), the
// oblong one also the turned search (6 calls).
TEST(SheetStripSearch, SquareRegionSkipsTheTurnedSearch)
{
    const std::vector<t_sheet_part> c = make_parts({{100, 60, 1, 3}});
    strip_run square(c, make_sheet(500, 500), 3, 2, 0, 5);
    square.run();
    EXPECT_EQ(square.progress.calls, 4);
    strip_run oblong(c, make_sheet(600, 500), 3, 2, 0, 5);
    oblong.run();
    EXPECT_EQ(oblong.progress.calls, 6);
    EXPECT_EQ(oblong.search.stop, 1);
}

// A stop request ends every remaining generation loop, that of genetic
// search 1 included, whether it came before that search started or during
// it: each search then calls progress twice (before its generations and once
// more, after which it reads the stop).
TEST(SheetStripSearch, StopReachesTheGeneticSearch)
{
    const std::vector<t_sheet_part> c = make_parts({{130, 70, 1, 6}, {90, 45, 1, 9}, {210, 33, 1, 4}});
    struct stop_case {
        int stop_at;
        bool stop_in_inner;
        int32_t generations;
        int calls;  // -1: not fixed
    };
    const stop_case cases[] = {
        {1, false, 100000, 6},  // at the first call
        {3, false, 100000, 7},  // in the first search's second generation
        {0, true, 4, -1},       // at the genetic search's first call
    };
    for (const stop_case& k : cases) {
        strip_run r(c, make_sheet(1200, 700), 4, 4, k.generations, 11);
        r.progress.stop_at = k.stop_at;
        r.progress.stop_in_inner = k.stop_in_inner;
        r.run();
        if (k.calls >= 0) {
            EXPECT_EQ(r.progress.calls, k.calls) << "stop at " << k.stop_at;
        }
        EXPECT_EQ(r.progress.inner_calls, 2) << "stop at " << k.stop_at;
        EXPECT_EQ(r.search.inner_search, nullptr);
        EXPECT_EQ(r.search.stop, 1);
        EXPECT_GT(r.result.num_pieces, 0);
        EXPECT_TRUE(packing_is_sound(r.result, r.sheet, 4, c));
    }
}

TEST(SheetStripSearch, SameSeedGivesTheSameLayout)
{
    const std::vector<t_sheet_part> c = make_parts({{230, 170, 1, 5}, {90, 45, 1, 9}, {310, 133, 0, 4}});
    strip_run a(c, make_sheet(1300, 900, 0, 12, 0, 0), 3, 7, 3, 42);
    strip_run b(c, make_sheet(1300, 900, 0, 12, 0, 0), 3, 7, 3, 42);
    a.run();
    b.run();
    EXPECT_EQ(dump(a.result), dump(b.result));
    EXPECT_EQ(a.progress.calls, b.progress.calls);
}

// With a single individual the order follows the order kind; every
// individual draws its orientations only for the turnable candidates.
TEST(SheetStripSearch, InitialOrders)
{
    const std::vector<t_sheet_part> c = make_parts({{50, 40, 1, 2}, {90, 80, 0, 3}, {70, 10, 1, 1}});
    const int32_t n = int32_t(c.size());
    t_sheet_strip_search s;
    for (int32_t kind = 0; kind < 6; ++kind) {
        t_sheet_individual_3* population = s.make_population(2, n, 100, 100, n);
        t_lfsr113_random random;
        s.initial_orders(population, 1, n, c.data(), kind, random);
        std::vector<int32_t> expected(static_cast<size_t>(n), 0);
        for (int32_t k = 0; k < n; ++k)
            expected[size_t(k)] = k;
        if (kind == 0)
            sort_part_indices_by_fit_and_area(c.data(), expected.data(), 0, n - 1);
        else if (kind == 1)
            order_size_groups_by_count(c.data(), n, expected.data());
        else if (kind == 2)
            order_size_groups_by_area(c.data(), n, expected.data());
        else if (kind == 3)
            sort_part_indices_by_fit_and_longer_side(c.data(), expected.data(), 0, n - 1);
        else if (kind == 4)
            sort_part_indices_by_fit_and_shorter_side(c.data(), expected.data(), 0, n - 1);
        EXPECT_EQ(std::vector<int32_t>(population[0].order, population[0].order + n), expected) << kind;
        for (int32_t k = 2; k < 5; ++k)
            EXPECT_EQ(population[0].orientation[k], 0);
        // One coin per turnable candidate.
        t_lfsr113_random reference;
        for (int k = 0; k < 3; ++k)
            reference.next();
        EXPECT_EQ(random.z1, reference.z1);
        int32_t count = 2;
        t_sheet_strip_search::free_population(population, count);
        EXPECT_EQ(population, nullptr);
        EXPECT_EQ(count, 0);
    }
}

// Random sheets: each run and the refills after it give a feasible packing
// in the usable area, and no part is lost or marked placed without lying on
// the layout.
TEST(SheetStripSearch, RandomInstancesAndRefillsLoseNoPart)
{
    int refilled_sheets = 0;
    t_lfsr113_random random;
    random.seed(2024);
    for (int round = 0; round < 60; ++round) {
        const int32_t length = random.uniform_int(500, 2800);
        const int32_t width = random.uniform_int(400, 2000);
        const auto trim = [&random]() { return random.uniform_int(0, 3) == 0 ? random.uniform_int(1, 30) : 0; };
        const t_sheet_stock sheet = make_sheet(length, width, trim(), trim(), trim(), trim());
        const int32_t kerf = random.uniform_int(0, 5);
        std::vector<std::vector<int32_t>> runs;
        const int32_t total = random.uniform_int(5, 50);
        const int32_t divisor = random.coin() ? 6 : 2;
        for (int32_t made = 0; made < total;) {
            const int32_t count = std::min(total - made, random.uniform_int(1, 10));
            runs.push_back({random.uniform_int(20, length * 2 / (divisor + 1)),
                            random.uniform_int(20, width * 2 / (divisor + 1)), random.uniform_int(0, 3) ? 1 : 0,
                            count});
            made += count;
        }
        const std::vector<t_sheet_part> parts = make_parts(runs);
        const int32_t count = int32_t(parts.size());

        t_sheet_parameters parameters;
        parameters.cutter_thickness = kerf;
        parameters.minimal_break_length = random.coin() ? random.uniform_int(1, 30) : 0;
        parameters.minimal_break_width = random.coin() ? random.uniform_int(1, 30) : 0;
        parameters.optimization_level = random.uniform_int(1, 7);
        parameters.random_seed = round;
        std::vector<t_sheet_part> candidates(parts.size());
        int32_t capacity = 0;
        // The run sees only the first parts, so that the refills have parts
        // to offer.
        const int32_t offered = std::max<int32_t>(1, count * 2 / 3);
        const int32_t n = select_sheet_candidates(parts.data(), offered, t_sheet_waste(0, 0, length, width), sheet,
                                                  parameters, candidates.data(), count, capacity);
        candidates.resize(size_t(n));

        strip_run r(candidates, sheet, kerf, parameters.optimization_level, 2, round);
        r.search.parameters = parameters;
        r.capacity = capacity;
        r.run(round % 5);
        ASSERT_TRUE(packing_is_sound(r.result, sheet, kerf, parts)) << "round " << round;
        ASSERT_TRUE(marks_match_pieces(r.result, candidate_indices(candidates), marks_of(r.result, n)))
            << "round " << round;

        // The layout over all parts, as the strategy keeps it, refilled while
        // anything is placed.
        t_sheet_work_layout layout;
        layout.part_count = count;
        layout.allocate();
        layout.reset();
        layout.assign(r.result);
        for (int32_t i = 0; i < count; ++i)
            layout.part_repetition[i] = -1;
        for (int32_t i = 0; i < n; ++i)
            if (r.result.part_repetition[i] == 0)
                layout.part_repetition[candidates[size_t(i)].index] = 0;
        const int32_t before = layout.num_pieces;
        int refills = 0;
        while (r.search.refill_wastes(layout, parts.data(), count, 0, sheet, r.table, t_engine_callback()) &&
               refills < 50)
            ++refills;
        EXPECT_GE(layout.num_pieces, before);
        refilled_sheets += refills > 0;
        EXPECT_EQ(refills > 0, layout.num_pieces > before);
        ASSERT_TRUE(packing_is_sound(layout, sheet, kerf, parts)) << "round " << round;
        ASSERT_TRUE(marks_match_pieces(layout, candidate_indices(parts), marks_of(layout, count)))
            << "round " << round;
        double area = 0;
        for (int32_t i = 0; i < layout.num_pieces; ++i)
            area += double(layout.pieces[i].length) * layout.pieces[i].width;
        EXPECT_DOUBLE_EQ(area, layout.covered_area_by_parts_full);
        double wastes = 0;
        for (int32_t i = 0; i < layout.num_wastes; ++i)
            wastes += double(layout.wastes[i].width) * layout.wastes[i].height;
        EXPECT_DOUBLE_EQ(wastes, layout.waste_surface);
    }
    // The refills did take runs on a good share of the sheets.
    EXPECT_GE(refilled_sheets, 10);
}

namespace {

// A sheet 1000 x 500 with one placed 1000 x 300 part and the waste below it,
// and further parts not placed.
struct refill_fixture {
    t_sheet_stock sheet = make_sheet(1000, 500);
    std::vector<t_sheet_part> parts;
    t_sheet_work_layout layout;
    t_sheet_strip_search search;
    t_factor_pair_table table;

    explicit refill_fixture(const std::vector<t_sheet_part>& more)
    {
        parts.push_back(make_part(1000, 300, 0, 0));
        for (t_sheet_part p : more) {
            p.index = int32_t(parts.size());
            parts.push_back(p);
        }
        search.parameters.cutter_thickness = 4;
        search.parameters.optimization_level = 2;
        layout.part_count = int32_t(parts.size());
        layout.L = 1000;
        layout.W = 500;
        layout.allocate();
        layout.reset();
        t_sheet_piece& p = layout.pieces[0];
        p.top_x = 0;
        p.top_y = 0;
        p.bottom_x = 1000;
        p.bottom_y = 300;
        p.length = 1000;
        p.width = 300;
        p.part_index = 0;
        layout.num_pieces = 1;
        layout.wastes[0] = t_sheet_waste(0, 304, 1000, 500);
        layout.num_wastes = 1;
        layout.part_repetition[0] = 0;
        layout.covered_area_by_parts_full = 300000;
        layout.waste_surface = 196000;
        layout.area_max1 = 196000;
    }

    bool refill()
    {
        return search.refill_wastes(layout, parts.data(), int32_t(parts.size()), 0, sheet, table,
                                    t_engine_callback());
    }
};

}  // namespace

TEST(SheetStripSearch, RefillWithNothingThatFitsChangesNothing)
{
    refill_fixture f({make_part(1000, 200, 1, 0), make_part(1100, 50, 0, 0)});
    const std::string before = dump(f.layout);
    EXPECT_FALSE(f.refill());
    EXPECT_EQ(dump(f.layout), before);
}

// A part that fills the waste exactly leaves the run no waste: the run is
// discarded and the layout stays as it was.
TEST(SheetStripSearch, RefillThatLeavesNoWasteIsDiscarded)
{
    refill_fixture f({make_part(1000, 196, 0, 0)});
    const std::string before = dump(f.layout);
    EXPECT_FALSE(f.refill());
    EXPECT_EQ(dump(f.layout), before);
}

// A part as high as the waste leaves one waste beside it: the piece joins the
// layout inside the old waste, the part is marked, the old waste gives way to
// the new one and the figures follow.
TEST(SheetStripSearch, RefillTakesARunWithOneWaste)
{
    refill_fixture f({make_part(196, 250, 1, 0), make_part(400, 400, 0, 0)});
    ASSERT_TRUE(f.refill());
    EXPECT_EQ(f.layout.part_repetition[1], 0);
    EXPECT_EQ(f.layout.part_repetition[2], -1);
    ASSERT_EQ(f.layout.num_pieces, 2);
    const t_sheet_piece& p = f.layout.pieces[1];
    EXPECT_EQ(p.top_x, 0);
    EXPECT_EQ(p.top_y, 304);
    EXPECT_EQ(p.length, 250);
    EXPECT_EQ(p.width, 196);
    EXPECT_EQ(p.rotated, 1);
    EXPECT_EQ(p.part_index, 1);
    ASSERT_EQ(f.layout.num_wastes, 1);
    const t_sheet_waste& w = f.layout.wastes[0];
    EXPECT_EQ(w.top_x, 254);
    EXPECT_EQ(w.top_y, 304);
    EXPECT_EQ(w.bottom_x, 1000);
    EXPECT_EQ(w.bottom_y, 500);
    EXPECT_DOUBLE_EQ(f.layout.covered_area_by_parts_full, 300000 + 250 * 196);
    EXPECT_DOUBLE_EQ(f.layout.waste_surface, 746 * 196);
    EXPECT_DOUBLE_EQ(f.layout.area_max1, 746 * 196);
    EXPECT_EQ(f.layout.last_y, 500);
    // The new waste is too small for the other part: nothing more.
    EXPECT_FALSE(f.refill());
}
