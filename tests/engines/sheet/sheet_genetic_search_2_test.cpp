/*
 * Tests the second genetic search for sheet layouts, from single pieces of it up to whole runs. A
 * search case collects parts, runs candidate selection over the whole sheet, sizes a work layout
 * to the candidates and hands both to the search's run, with a progress callback that can ask for
 * a stop. The end-to-end tests compare layouts made with equal seeds and pass random instances
 * through the layout checker. The unit tests check one piece each (population set-up, mutation,
 * runs of equal pieces, comparison, sorting, writing the best individual, the sort by position)
 * against references built from the ordering helpers or from a second generator seeded the same
 * way. Random instances come from std::mt19937 with fixed seeds, so every run of the tests sees
 * the same cases.
 */
#include "engines/sheet/sheet_genetic_search_2.h"

#include "engines/sheet/piece_orderings.h"
#include "engines/sheet/sheet_candidates.h"
#include "engines/sheet/sheet_work_layout.h"
#include "engines/sheet/staged_decoders.h"
#include "support/layout_checker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// Counts progress calls and asks for a stop at a given call.
struct t_progress_probe {
    // Set by run before each search so that the callback can reach the search's stop_requested
    // flag; the probe only points at the search and does not own it.
    t_sheet_genetic_search_2* search = nullptr;
    int calls = 0;
    // Once the call count reaches this value, that call and every later one set the stop flag
    // again.
    int stop_at = 0;  // 0: never
};

// The engine callback carries only an int64_t, so the probe's address travels through it and is
// turned back into a pointer here; the probe must outlive the run it watches.
void probe_progress(int64_t user_data)
{
    t_progress_probe* probe = reinterpret_cast<t_progress_probe*>(user_data);
    ++probe->calls;
    // With stop_at 3, calls 1 and 2 only count and the third sets stop_requested; when the flag
    // takes effect is up to the search.
    if (probe->stop_at > 0 && probe->calls >= probe->stop_at)
        probe->search->stop_requested = 1;
}

// One search call: the parts offered, the candidates the selection made of
// them, the sheet, and the result.
struct t_search_case {
    // Every part offered to selection, in the order add created them; the layout checker is given
    // this full list, not the candidates.
    std::vector<t_sheet_part> parts;
    std::vector<t_sheet_part> candidates;
    // Starts at 0 and is passed first to the selection and then, as it stands afterwards, to the
    // search.
    int32_t capacity = 0;
    t_sheet_stock sheet;
    t_sheet_parameters parameters;
    t_sheet_genetic_search_2 search;
    t_sheet_work_layout result;
    // One table per case, handed to every run of the case.
    t_factor_pair_table table;
    t_progress_probe probe;

    // Two stages, level 3 and seed 7 on every case. The cut length limit is the longer sheet side
    // plus one kerf: 1000 x 800 with kerf 2 gives 1002.
    t_search_case(int32_t length, int32_t width, int32_t kerf)
    {
        sheet.length = length;
        sheet.width = width;
        parameters.cutter_thickness = kerf;
        parameters.number_of_stages = 2;
        parameters.optimization_level = 3;
        parameters.maximal_cut_length = std::max(length, width) + kerf;
        parameters.random_seed = 7;
        search.generations_without_improvement = 3;
        search.mutation_rate = 0.2;
    }

    // Each copy's index is the current part count, so add(2, ...) followed by add(3, ...) gives
    // indices 0 to 4 and user data 300 to 304; fit_count is 1 for all.
    void add(int32_t count, int32_t length, int32_t width, uint8_t allow_rotation)
    {
        for (int32_t k = 0; k < count; ++k) {
            t_sheet_part p;
            p.length = length;
            p.width = width;
            p.allow_rotation = allow_rotation;
            p.index = int32_t(parts.size());
            p.user_data = 300 + p.index;
            p.fit_count = 1;
            parts.push_back(p);
        }
    }

    // The candidate buffer gets one slot per offered part as its bound, and the region is a waste
    // from the origin to the full sheet length and width. Afterwards the buffer shrinks to the
    // count returned.
    void select()
    {
        candidates.assign(parts.size(), t_sheet_part());
        const t_sheet_waste whole(0, 0, sheet.length, sheet.width);
        const int32_t n = select_sheet_candidates(parts.data(), int32_t(parts.size()), whole, sheet, parameters,
                                                  candidates.data(), int32_t(candidates.size()), capacity);
        // A negative count leaves an empty candidate list rather than reaching resize as a huge
        // size_t.
        candidates.resize(std::max(n, 0));
    }

    // Selects only when no candidates exist yet, so a test may set candidates by hand. The result
    // layout is released and rebuilt before every run, so a second run of the same case starts
    // from an empty layout sized to the current candidates.
    void run(int32_t order_kind = 0)
    {
        if (candidates.empty())
            select();
        search.parameters = parameters;
        // Without the release, a second run would allocate over the arrays left by the first.
        result.release();
        result.part_count = int32_t(candidates.size());
        result.L = sheet.length;
        result.W = sheet.width;
        result.allocate();
        result.reset();
        probe.search = &search;
        probe.calls = 0;
        // The probe's address is the callback's user data; probe_progress turns it back into a
        // pointer.
        const t_engine_callback progress(probe_progress, reinterpret_cast<int64_t>(&probe));
        search.run(result, candidates.data(), int32_t(candidates.size()), sheet, order_kind, capacity, table,
                   progress);
    }

    // Sums length times width of each placed piece as a double, e.g. pieces of 300 x 200 and 100 x
    // 50 give 65000. This is the reference for covered_area_by_parts_full.
    double placed_area() const
    {
        double a = 0;
        for (int32_t k = 0; k < result.num_pieces; ++k)
            a += double(result.pieces[k].length) * double(result.pieces[k].width);
        return a;
    }
};

// Determinism check: after equals, it compares each cut's level, each piece's part index and
// rotation, and the scalar scores, all exactly, since runs with the same seed must give bit-equal
// numbers.
bool same_layout(const t_sheet_work_layout& a, const t_sheet_work_layout& b)
{
    if (!a.equals(b))
        return false;
    for (int32_t k = 0; k < a.num_cuts; ++k)
        if (a.cuts[k].level != b.cuts[k].level)
            return false;
    for (int32_t k = 0; k < a.num_pieces; ++k)
        if (a.pieces[k].part_index != b.pieces[k].part_index || a.pieces[k].rotated != b.pieces[k].rotated)
            return false;
    return a.covered_area_by_parts_full == b.covered_area_by_parts_full && a.area_max1 == b.area_max1 &&
           a.area_max2 == b.area_max2 && a.area_max3 == b.area_max3 && a.waste_surface == b.waste_surface &&
           a.last_x == b.last_x && a.last_y == b.last_y;
}

// Every value is drawn from gen in a fixed sequence: sheet, parameters, trims, then the part
// groups. Adding or moving a draw changes every case that comes after it.
void make_random_case(std::mt19937& gen, t_search_case& c)
{
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
    c.sheet.length = pick(400, 2800);
    c.sheet.width = pick(400, 2100);
    // One case in four has no kerf; the others draw a kerf from 1 to 5.
    c.parameters.cutter_thickness = pick(0, 3) == 0 ? 0 : pick(1, 5);
    // Break lengths and widths are each nonzero at most in one case of three, and may still draw
    // 0.
    c.parameters.minimal_break_length = pick(0, 2) == 0 ? pick(0, 10) : 0;
    c.parameters.minimal_break_width = pick(0, 2) == 0 ? pick(0, 10) : 0;
    c.parameters.number_of_stages = pick(1, 4);
    c.parameters.first_direction_multi_stages = uint8_t(pick(0, 2));
    c.parameters.single_piece_strips = uint8_t(pick(0, 1));
    // One case in five asks for strips of equal pieces only.
    c.parameters.only_pieces_of_the_same_size_in_a_strip = uint8_t(pick(0, 4) == 0);
    c.parameters.size_tolerance = pick(0, 20);
    c.parameters.waste_type = uint8_t(pick(0, 1));
    c.parameters.optimization_level = pick(1, 6);
    c.parameters.random_seed = pick(0, 100000);
    // The same rule as in the constructor, recomputed once the sheet and kerf are drawn.
    c.parameters.maximal_cut_length = std::max(c.sheet.length, c.sheet.width) + c.parameters.cutter_thickness;
    c.search.generations_without_improvement = pick(1, 4);
    // Trims are given in one case of three. Left and top trims are added in half of those.
    if (pick(0, 2) == 0) {
        // Trims as the strategy hands them on: the near edges only where the
        // far edges have one too.
        c.sheet.trim.right_thick = pick(1, 20);
        c.sheet.trim.bottom_thick = pick(1, 20);
        if (pick(0, 1) == 0) {
            c.sheet.trim.left_thick = pick(1, 20);
            c.sheet.trim.top_thick = pick(1, 20);
        }
    }
    // One to nine groups of one to seven equal parts, so 1 to 63 parts. Each side is drawn from 20
    // up to a half to a fifth of the matching sheet side, and the upper bound is at least 21 so
    // the range never falls below the lower bound.
    const int runs = pick(1, 9);
    for (int r = 0; r < runs; ++r)
        c.add(pick(1, 7), pick(20, std::max(21, c.sheet.length / pick(2, 5))),
              pick(20, std::max(21, c.sheet.width / pick(2, 5))), uint8_t(pick(0, 1)));
    // Selection runs with the drawn parameters, so the case is ready for run.
    c.select();
}

}  // namespace

// Progress comes twice after the initial population and once per
// generation; a population that cannot improve runs exactly the limit.
TEST(SheetGeneticSearch2, ProgressIsCalledTwicePlusOncePerGeneration)
{
    // One 300 x 200 part on a 1000 x 800 sheet: no generation can improve on it, so limits 0, 1
    // and 4 give 2, 3 and 6 calls.
    for (int32_t limit : {0, 1, 4}) {
        t_search_case c(1000, 800, 2);
        c.add(1, 300, 200, 0);
        c.search.generations_without_improvement = limit;
        c.run();
        EXPECT_EQ(c.probe.calls, 2 + limit) << limit;
        ASSERT_EQ(c.result.num_pieces, 1);
        // The run leaves the stop flag set and the population freed.
        EXPECT_EQ(c.search.stop_requested, 1);
        EXPECT_EQ(c.search.individuals, nullptr);
    }
}

// A stop during the initial decoding runs no generation and still writes the
// best layout; a later stop ends the run after the generation it came in.
TEST(SheetGeneticSearch2, StopEndsTheRunAtTheNextBoundary)
{
    // By the expectation std::max(stop_at, 2): stops at 1 and 2 both come during the initial
    // decoding and give two calls; 3 and 5 give exactly that many.
    for (int stop_at : {1, 2, 3, 5}) {
        t_search_case c(2000, 1000, 3);
        c.add(5, 410, 230, 1);
        c.add(3, 333, 125, 1);
        c.add(7, 150, 90, 0);
        // A limit this high means that only the probe's stop ends the run.
        c.search.generations_without_improvement = 1000;
        c.probe.stop_at = stop_at;
        c.run();
        EXPECT_EQ(c.probe.calls, std::max(stop_at, 2)) << stop_at;
        EXPECT_GT(c.result.num_pieces, 0);
        // Checked with kerf 3 against all offered parts, not only the candidates.
        EXPECT_TRUE(layout_is_sound(check_layout(to_check_layout(c.result, c.sheet, 3),
                                                 to_check_parts(c.parts.data(), int32_t(c.parts.size())))));
    }
}

// The same seed gives the same layout, record by record.
TEST(SheetGeneticSearch2, SameSeedSameLayout)
{
    // Twelve rounds from the fixed seed 4242; each round builds case a from the generator and
    // copies its inputs into case b.
    std::mt19937 gen(4242);
    for (int round = 0; round < 12; ++round) {
        t_search_case a(0, 0, 0);
        make_random_case(gen, a);
        t_search_case b(0, 0, 0);
        // b copies the offered parts and settings but runs its own selection, so the selection's
        // repeatability is tested as well.
        b.parts = a.parts;
        b.sheet = a.sheet;
        b.parameters = a.parameters;
        b.search.generations_without_improvement = a.search.generations_without_improvement;
        b.search.mutation_rate = a.search.mutation_rate;
        b.select();
        // Order kinds 0 to 5 in turn, the same kind for both cases.
        a.run(round % 6);
        b.run(round % 6);
        EXPECT_TRUE(same_layout(a.result, b.result)) << "round " << round;
        EXPECT_EQ(a.probe.calls, b.probe.calls);
        // A second run of the same search object repeats itself as well.
        a.run(round % 6);
        EXPECT_TRUE(same_layout(a.result, b.result)) << "round " << round << ", second run";
    }
}

// Random instances through the search: sound guillotine layouts on the
// sheet, every part at most once, the placed flags matching the pieces and
// the cut levels within the stage setting.
TEST(SheetGeneticSearch2, RandomInstancesPassTheLayoutChecker)
{
    // 120 rounds from seed 987, with order kinds 0 to 4 in turn.
    std::mt19937 gen(987);
    int pieces_total = 0;
    for (int round = 0; round < 120; ++round) {
        t_search_case c(0, 0, 0);
        make_random_case(gen, c);
        c.run(round % 5);
        SCOPED_TRACE("round " + std::to_string(round));
        const t_check_report report =
            check_layout(to_check_layout(c.result, c.sheet, c.parameters.cutter_thickness),
                         to_check_parts(c.parts.data(), int32_t(c.parts.size())));
        EXPECT_TRUE(layout_is_sound(report));
        EXPECT_TRUE(report.cuts_guillotine);

        // part_repetition is indexed by candidate slot; a count of its zeros must equal the number
        // of pieces.
        int placed = 0;
        for (size_t k = 0; k < c.candidates.size(); ++k) {
            EXPECT_TRUE(c.result.part_repetition[k] == 0 || c.result.part_repetition[k] == -1);
            placed += c.result.part_repetition[k] == 0;
        }
        EXPECT_EQ(placed, c.result.num_pieces);
        for (int32_t k = 0; k < c.result.num_pieces; ++k) {
            // The candidate behind the piece is marked placed.
            const int32_t part = c.result.pieces[k].part_index;
            // A piece's part_index holds the candidate's index field (the part's position among
            // the offered parts), not its slot, so find_if maps it back to the slot for the flag
            // check.
            auto it = std::find_if(c.candidates.begin(), c.candidates.end(),
                                   [&](const t_sheet_part& p) { return p.index == part; });
            ASSERT_NE(it, c.candidates.end());
            EXPECT_EQ(c.result.part_repetition[it - c.candidates.begin()], 0);
        }
        // EXPECT_DOUBLE_EQ allows a few units in the last place, so summation order does not
        // matter here.
        EXPECT_DOUBLE_EQ(c.result.covered_area_by_parts_full, c.placed_area());
        // Degenerate wastes are gone; what is left has area.
        for (int32_t k = 0; k < c.result.num_wastes; ++k) {
            EXPECT_GE(c.result.wastes[k].width, 1);
            EXPECT_GE(c.result.wastes[k].height, 1);
        }
        // Cut levels are bounded by the stage count only when no left or top trim exists; with
        // near trims the test leaves the levels unchecked.
        const bool near_trims = c.sheet.trim.left_thick > 0 || c.sheet.trim.top_thick > 0;
        for (int32_t k = 0; k < c.result.num_cuts && !near_trims; ++k)
            EXPECT_LE(c.result.cuts[k].level, c.parameters.number_of_stages);
        pieces_total += c.result.num_pieces;
    }
    // More than 600 pieces over 120 rounds, an average above five a round, so the checks above
    // cannot all pass on nearly empty layouts.
    EXPECT_GT(pieces_total, 600);
}

// With the first direction 2 the strips decoder places pieces, and the
// covered area is that of the placed pieces.
TEST(SheetGeneticSearch2, FirstDirectionTwoPlacesPieces)
{
    // make_random_case has already selected candidates with the drawn settings; the overrides
    // below reach the search only, because run keeps those candidates.
    std::mt19937 gen(2);
    for (int round = 0; round < 30; ++round) {
        t_search_case c(0, 0, 0);
        make_random_case(gen, c);
        c.parameters.first_direction_multi_stages = 2;
        c.parameters.single_piece_strips = 1;
        c.parameters.only_pieces_of_the_same_size_in_a_strip = 0;
        c.run();
        // Rounds with no candidate are skipped, since no piece can be placed in them.
        if (c.candidates.empty())
            continue;
        EXPECT_GT(c.result.num_pieces, 0) << round;
        EXPECT_DOUBLE_EQ(c.result.covered_area_by_parts_full, c.placed_area()) << round;
        // Checked without the parts list, so only the geometry of the layout is tested.
        EXPECT_TRUE(layout_is_sound(check_layout(to_check_layout(c.result, c.sheet, c.parameters.cutter_thickness))));
    }
}

// The initial pairs: 0 by the order kind (one pair) or fit and area, 2 by
// size groups by area, 4 by fit and shorter side, 6 on random; each pair's
// second member is the twin with always_try_rotation set.
TEST(SheetGeneticSearch2, InitialPopulationOrders)
{
    // Ten parts: 0 and 1 are 100 x 300 and may turn, 2 to 4 are 200 x 250 and fixed, 5 is 500 x
    // 100, and 6 to 9 are 120 x 120 squares that may turn.
    t_search_case c(1000, 600, 0);
    c.add(2, 100, 300, 1);
    c.add(3, 200, 250, 0);
    c.add(1, 500, 100, 1);
    c.add(4, 120, 120, 1);
    c.candidates = c.parts;
    // Candidate 4 gets fit_count 0 while the others keep 1, so the fit-based orders differ from
    // pure area or side orders.
    c.candidates[4].fit_count = 0;
    const int32_t n = int32_t(c.candidates.size());
    const t_sheet_part* parts = c.candidates.data();

    // One pair per kind. Kinds 0 to 4 are expected in the order of the matching helper; kind 5
    // expects the identity order.
    for (int32_t kind = 0; kind < 6; ++kind) {
        c.search.parameters = c.parameters;
        // Room for four individuals, though only the first pair is set.
        c.search.allocate_population(4, n, 1000, 600, n);
        t_lfsr113_random random;
        c.search.init_population(1, kind, parts, n, random);
        std::vector<int32_t> expected(n);
        for (int32_t k = 0; k < n; ++k)
            expected[k] = k;
        switch (kind) {
        case 0: sort_part_indices_by_fit_and_area(parts, expected.data(), 0, n - 1); break;
        case 1: order_size_groups_by_count(parts, n, expected.data()); break;
        case 2: order_size_groups_by_area(parts, n, expected.data()); break;
        case 3: sort_part_indices_by_fit_and_longer_side(parts, expected.data(), 0, n - 1); break;
        case 4: sort_part_indices_by_fit_and_shorter_side(parts, expected.data(), 0, n - 1); break;
        default: break;
        }
        const t_sheet_individual_2& a = c.search.individuals[0];
        const t_sheet_individual_2& b = c.search.individuals[1];
        EXPECT_EQ(std::vector<int32_t>(a.order, a.order + n), expected) << kind;
        EXPECT_EQ(std::vector<int32_t>(b.order, b.order + n), expected) << kind;
        EXPECT_EQ(a.always_try_rotation, 0);
        EXPECT_EQ(b.always_try_rotation, 1);
        // Longer sides along the sheet's length where the part may turn.
        const std::vector<uint8_t> turned{1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
        EXPECT_EQ(std::vector<uint8_t>(a.orientation, a.orientation + n), turned);
        EXPECT_EQ(std::vector<uint8_t>(b.orientation, b.orientation + n), turned);
        // A pair draws nothing from the generator.
        t_lfsr113_random untouched;
        // Both generators start from the default state, so equal next values show that
        // init_population drew nothing.
        EXPECT_EQ(random.next(), untouched.next());
    }

    // Four pairs: the fixed orders, then a random one.
    c.search.allocate_population(16, n, 1000, 600, n);
    t_lfsr113_random random;
    random.seed(11);
    c.search.init_population(4, 3, parts, n, random);
    std::vector<int32_t> by_area(n), by_groups(n), by_shorter(n);
    for (int32_t k = 0; k < n; ++k)
        by_area[k] = by_shorter[k] = k;
    sort_part_indices_by_fit_and_area(parts, by_area.data(), 0, n - 1);
    order_size_groups_by_area(parts, n, by_groups.data());
    sort_part_indices_by_fit_and_shorter_side(parts, by_shorter.data(), 0, n - 1);
    const t_sheet_individual_2* ind = c.search.individuals;
    EXPECT_EQ(std::vector<int32_t>(ind[0].order, ind[0].order + n), by_area);
    EXPECT_EQ(std::vector<int32_t>(ind[2].order, ind[2].order + n), by_groups);
    EXPECT_EQ(std::vector<int32_t>(ind[4].order, ind[4].order + n), by_shorter);
    // The random pair: one coin per rotatable candidate, then the shuffle.
    t_lfsr113_random reference;
    reference.seed(11);
    std::vector<uint8_t> orientation(n);
    for (int32_t k = 0; k < n; ++k)
        orientation[k] = parts[k].allow_rotation ? uint8_t(reference.coin()) : 0;
    std::vector<int32_t> shuffled(n);
    shuffle_size_groups(parts, n, shuffled.data(), reference);
    EXPECT_EQ(std::vector<uint8_t>(ind[6].orientation, ind[6].orientation + n), orientation);
    EXPECT_EQ(std::vector<int32_t>(ind[6].order, ind[6].order + n), shuffled);
    EXPECT_EQ(std::vector<int32_t>(ind[7].order, ind[7].order + n), shuffled);
    EXPECT_EQ(ind[6].always_try_rotation, 0);
    EXPECT_EQ(ind[7].always_try_rotation, 1);
    c.search.free_population();
}

// Mutation: n x rate + 1 steps; parents 0 to 4 only flip orientations (two
// draws a step), later parents also swap order entries (four draws a step);
// only candidates with allow_rotation 1 flip.
TEST(SheetGeneticSearch2, MutationDrawsAndEffects)
{
    // Ten parts, 100 to 190 long and 50 wide; only even indices may turn.
    std::vector<t_sheet_part> parts(10);
    for (int32_t k = 0; k < 10; ++k) {
        parts[k].length = 100 + 10 * k;
        parts[k].width = 50;
        parts[k].allow_rotation = k % 2 == 0 ? 1 : 0;
        parts[k].index = k;
    }
    // Parents 0 and 4 fall in the flip-only range and 5 and 9 in the swapping range, which gives
    // both sides of the boundary at 5.
    for (int32_t parent : {0, 4, 5, 9}) {
        t_sheet_individual_2 a;
        a.part_count = 10;
        a.allocate();
        for (int32_t k = 0; k < 10; ++k)
            a.order[k] = k;
        t_lfsr113_random random;
        // The reference is a copy of the generator's state taken before mutate, so it replays the
        // same stream.
        random.seed(parent + 3);
        t_lfsr113_random reference = random;
        a.mutate(parts.data(), parent, random, 0.35);  // 3 + 1 steps

        std::vector<int32_t> order(10);
        std::vector<uint8_t> orientation(10, 0);
        for (int32_t k = 0; k < 10; ++k)
            order[k] = k;
        // Four steps: 10 x 0.35 is 3.5, taken as 3, plus 1. For parents from 5 upward, each step
        // first draws the two swap positions, then the flip position, then one more value.
        for (int step = 0; step < 4; ++step) {
            if (parent >= 5) {
                const int x = reference.uniform_int(0, 9);
                const int y = reference.uniform_int(0, 9);
                std::swap(order[x], order[y]);
            }
            const int p = reference.uniform_int(0, 9);
            if (parts[p].allow_rotation == 1)
                orientation[p] = uint8_t(1 - orientation[p]);
            // This fourth draw is consumed and discarded; without it the reference stream would
            // fall out of step with mutate's.
            reference.uniform_int(0, 9);
        }
        EXPECT_EQ(std::vector<int32_t>(a.order, a.order + 10), order) << parent;
        EXPECT_EQ(std::vector<uint8_t>(a.orientation, a.orientation + 10), orientation) << parent;
        // Equal next values show that mutate made no draw beyond those replayed.
        EXPECT_EQ(random.next(), reference.next()) << parent;
        // Odd candidates may not turn, so their flags stay 0 whatever positions were drawn.
        for (int32_t k = 1; k < 10; k += 2)
            EXPECT_EQ(a.orientation[k], 0);
        // The runs are recomputed: every piece here differs from its neighbours.
        for (int32_t k = 0; k < 10; ++k)
            EXPECT_EQ(a.run_same_size[k], 1);
    }
}

TEST(SheetGeneticSearch2, RunsOfEqualPieces)
{
    // Candidates: 0, 1: 300 x 200 rotatable; 2: 200 x 300 rotatable; 3: 200 x
    // 300 fixed; 4: 100 x 100.
    std::vector<t_sheet_part> parts(5);
    // Sizes as listed in the comment above; only candidate 3 has allow_rotation 0.
    const int32_t sizes[5][2] = {{300, 200}, {300, 200}, {200, 300}, {200, 300}, {100, 100}};
    for (int32_t k = 0; k < 5; ++k) {
        parts[k].length = sizes[k][0];
        parts[k].width = sizes[k][1];
        parts[k].allow_rotation = k == 3 ? 0 : 1;
    }
    t_sheet_individual_2 a;
    a.part_count = 5;
    a.allocate();
    const int32_t order[5] = {0, 1, 2, 3, 4};
    std::copy(order, order + 5, a.order);
    a.orientation[2] = 1;  // 2 lies as 300 x 200
    // With 2 turned, candidates 0 to 2 all lie as 300 x 200, so the same-size run from 0 is 3.
    // Candidate 3 lies as 200 x 300 and ends it.
    a.compute_runs(parts.data());
    EXPECT_EQ(std::vector<int32_t>(a.run_same_size, a.run_same_size + 5), (std::vector<int32_t>{3, 2, 1, 1, 1}));
    EXPECT_EQ(std::vector<int32_t>(a.run_any_orientation, a.run_any_orientation + 5),
              (std::vector<int32_t>{3, 2, 1, 1, 1}));
    a.orientation[2] = 0;
    a.compute_runs(parts.data());
    // With 2 unturned, 0 and 1 pair up and 2 and 3 pair up by size as they lie.
    // run_any_orientation still joins 0 to 2 and leaves the fixed candidate 3 on its own.
    EXPECT_EQ(std::vector<int32_t>(a.run_same_size, a.run_same_size + 5), (std::vector<int32_t>{2, 1, 2, 1, 1}));
    EXPECT_EQ(std::vector<int32_t>(a.run_any_orientation, a.run_any_orientation + 5),
              (std::vector<int32_t>{3, 2, 1, 1, 1}));
}

// The comparison: uncovered area within 0.01 counts as equal; with
// waste_type 1 the extent of the first direction decides; then the waste
// areas (within 0.01). The sort compares the areas exactly and then the
// number of wastes.
TEST(SheetGeneticSearch2, ComparisonOfIndividuals)
{
    // Fills a 1000 x 1000 individual with its covered area, the extents in x and y, the three
    // largest waste areas and the waste count.
    auto make = [](t_sheet_individual_2& a, double covered, int32_t last_x, int32_t last_y, double max1,
                   double max2, double max3, int32_t wastes) {
        a.L = 1000;
        a.W = 1000;
        a.covered_area_by_parts_full = covered;
        a.last_x = last_x;
        a.last_y = last_y;
        a.area_max1 = max1;
        a.area_max2 = max2;
        a.area_max3 = max3;
        a.num_wastes = wastes;
    };
    t_sheet_individual_2 a, b;
    make(a, 5000.0, 10, 10, 100, 50, 20, 3);
    // The difference of 0.005 is under the 0.01 tolerance, so neither is better.
    make(b, 5000.005, 10, 10, 100, 50, 20, 3);
    EXPECT_FALSE(a.is_better_than(b));
    EXPECT_FALSE(b.is_better_than(a));
    // 0.02 is beyond the tolerance: more covered area wins, and compare_individuals_2 returns a
    // negative value when its first argument sorts first.
    b.covered_area_by_parts_full = 5000.02;
    EXPECT_TRUE(b.is_better_than(a));
    EXPECT_LT(compare_individuals_2(b, a), 0);

    // waste_type 1: direction 0 looks at last_y, otherwise at last_x.
    make(b, 5000.0, 5, 20, 100, 50, 20, 3);
    EXPECT_FALSE(a.is_better_than(b));
    a.waste_type = 1;
    b.waste_type = 1;
    EXPECT_TRUE(a.is_better_than(b));
    EXPECT_LT(compare_individuals_2(a, b), 0);
    a.first_direction = 1;
    EXPECT_FALSE(a.is_better_than(b));
    EXPECT_GT(compare_individuals_2(a, b), 0);
    a.waste_type = 0;
    a.first_direction = 0;

    // Waste areas: beyond 0.01 for the better test, exactly for the sort.
    make(b, 5000.0, 10, 10, 100.005, 50, 20, 3);
    EXPECT_FALSE(b.is_better_than(a));
    EXPECT_LT(compare_individuals_2(b, a), 0);
    // A third waste of 20.5 against 20 is beyond the tolerance, and the larger waste area makes b
    // better.
    make(b, 5000.0, 10, 10, 100, 50, 20.5, 3);
    EXPECT_TRUE(b.is_better_than(a));
    EXPECT_FALSE(a.is_better_than(b));
    // Fewer wastes, 2 against 3, does not make b better but does sort it first.
    make(b, 5000.0, 10, 10, 100, 50, 20, 2);
    EXPECT_FALSE(b.is_better_than(a));
    EXPECT_LT(compare_individuals_2(b, a), 0);
    // All fields equal, so the comparison gives 0.
    make(b, 5000.0, 10, 10, 100, 50, 20, 3);
    EXPECT_EQ(compare_individuals_2(b, a), 0);
}

// With N = 3 the sort orders slots 5 and 6 alone.
TEST(SheetGeneticSearch2, PopulationSortLeavesTheEliteAndTheirChildren)
{
    // Twelve individuals whose covered area grows with the slot. Sorting from 5 swaps slots 5 and
    // 6, putting 600 before 500, and leaves 0 to 4 and 7 to 11 where they were.
    t_sheet_genetic_search_2 search;
    search.allocate_population(12, 2, 100, 100, 2);
    for (int32_t i = 0; i < 12; ++i) {
        search.individuals[i].covered_area_by_parts_full = 100.0 * i;  // later is better
        search.individuals[i].order[0] = i;
    }
    search.sort_population(12, 5);
    for (int32_t i = 0; i < 12; ++i) {
        const int32_t expected = i == 5 ? 6 : i == 6 ? 5 : i;
        EXPECT_EQ(search.individuals[i].order[0], expected) << i;
        EXPECT_DOUBLE_EQ(search.individuals[i].covered_area_by_parts_full, 100.0 * expected);
    }
    // A larger population: the middle comes out in order.
    search.allocate_population(40, 2, 100, 100, 2);
    std::mt19937 gen(5);
    for (int32_t i = 0; i < 40; ++i) {
        // Only 50 values for 40 slots, so ties are likely; the check below accepts them by asking
        // for a result of at most 0.
        search.individuals[i].covered_area_by_parts_full = double(gen() % 50);
        search.individuals[i].order[0] = i;
    }
    search.sort_population(40, 5);
    for (int32_t i = 5; i + 1 < 35; ++i)
        EXPECT_LE(compare_individuals_2(search.individuals[i], search.individuals[i + 1]), 0);
    for (int32_t i : {0, 1, 2, 3, 4, 35, 36, 37, 38, 39})
        EXPECT_EQ(search.individuals[i].order[0], i);
    search.free_population();
}

// The best individual written into the strategy's layout: placed flags as
// -1 / 0, the wastes in an array of exactly their number.
TEST(SheetGeneticSearch2, WriteToLayoutCopiesFlagsAndRecords)
{
    // Three parts on a 500 x 400 sheet with room for three records; allocate_with_layout also
    // creates the placed flags and record arrays filled below.
    t_sheet_individual_2 best;
    best.part_count = 3;
    best.L = 500;
    best.W = 400;
    best.capacity = 3;
    best.allocate_with_layout();
    best.placed[0] = 0;
    // A placed value of 255 comes out as -1 in part_repetition, and 0 stays 0.
    best.placed[1] = 255;
    best.placed[2] = 0;
    best.num_pieces = 2;
    best.pieces[0].top_x = 1;
    best.pieces[1].top_x = 2;
    best.num_cuts = 1;
    best.cuts[0].level = 2;
    best.num_wastes = 2;
    // Two wastes given by corner coordinates; the layout's waste array must end up with a capacity
    // of exactly two.
    best.wastes[0] = t_sheet_waste(0, 300, 500, 400);
    best.wastes[1] = t_sheet_waste(300, 0, 500, 300);
    best.covered_area_by_parts_full = 123;
    best.area_max1 = 50000;
    best.last_x = 77;

    t_sheet_work_layout layout;
    layout.part_count = 3;
    layout.allocate();
    layout.reset();
    best.write_to_layout(layout);
    EXPECT_EQ(layout.part_repetition[0], 0);
    EXPECT_EQ(layout.part_repetition[1], -1);
    EXPECT_EQ(layout.part_repetition[2], 0);
    EXPECT_EQ(layout.num_pieces, 2);
    EXPECT_EQ(layout.pieces[1].top_x, 2);
    EXPECT_EQ(layout.num_cuts, 1);
    EXPECT_EQ(layout.cuts[0].level, 2);
    EXPECT_EQ(layout.num_wastes, 2);
    EXPECT_EQ(layout.waste_capacity, 2);
    EXPECT_EQ(layout.wastes[1].top_x, 300);
    EXPECT_EQ(layout.L, 500);
    EXPECT_EQ(layout.W, 400);
    EXPECT_DOUBLE_EQ(layout.covered_area_by_parts_full, 123);
    EXPECT_DOUBLE_EQ(layout.area_max1, 50000);
    EXPECT_EQ(layout.last_x, 77);
    // Utilization is 123 over 500 x 400 = 200000 times 100, which is 0.0615 percent.
    EXPECT_DOUBLE_EQ(best.utilization_percent(), 123 * 100.0 / 200000.0);
}

// No candidates and a degenerate level: the run still ends with a layout.
TEST(SheetGeneticSearch2, EmptyCandidatesAndLevelZero)
{
    // A 600 x 300 sheet and one fixed 700 x 400 part that is longer than the sheet, so selection
    // returns no candidate.
    t_search_case c(600, 300, 2);
    c.parameters.optimization_level = 0;
    c.add(1, 700, 400, 0);
    c.select();
    ASSERT_TRUE(c.candidates.empty());
    c.run();
    // The constructor's generation limit is 3, so five calls.
    EXPECT_EQ(c.probe.calls, 2 + c.search.generations_without_improvement);
    EXPECT_EQ(c.result.num_pieces, 0);
    ASSERT_EQ(c.result.num_wastes, 1);
    // The single waste spans the whole 600 x 300 sheet.
    EXPECT_EQ(c.result.wastes[0].width, 600);
    EXPECT_EQ(c.result.wastes[0].height, 300);
}

// The first pairs laid along and across the sheet: identity orders, the
// candidates that may turn laid with their longer side along the sheet's
// longer side (0 and 1), or across it (2 and 3).
TEST(SheetGeneticSearch2, FirstIndividualsAlongAndAcrossTheSheet)
{
    // The same ten parts as in the initial population test.
    t_search_case c(1000, 600, 0);
    c.add(2, 100, 300, 1);
    c.add(3, 200, 250, 0);
    c.add(1, 500, 100, 1);
    c.add(4, 120, 120, 1);
    const std::vector<t_sheet_part>& parts = c.parts;
    const int32_t n = int32_t(parts.size());
    // The same parts with rotation forbidden, for the case where nothing turns.
    std::vector<t_sheet_part> fixed = parts;
    for (t_sheet_part& p : fixed)
        p.allow_rotation = 0;
    const std::vector<int32_t> identity_order{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // On a 1000 x 600 sheet, along turns 0 and 1 so that their 300 lies in x. Across leaves them
    // unturned and sets the flag for 5 and the squares 6 to 9.
    const std::vector<uint8_t> along{1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<uint8_t> across{0, 0, 0, 0, 0, 1, 1, 1, 1, 1};
    const std::vector<uint8_t> unturned(size_t(n), 0);
    // On a 600 x 1000 sheet the longer side is y, so the first pair takes the across pattern of
    // the wide sheet and the second pair the along pattern.
    const std::vector<uint8_t> along_narrow{0, 0, 0, 0, 0, 1, 1, 1, 1, 1};  // sheet longer along y

    struct first_case {
        const char* name;
        int32_t population;
        int32_t count;
        int32_t L;
        int32_t W;
        bool rotating;
        int32_t answer;
        std::vector<uint8_t> first;
        std::vector<uint8_t> third;
    };
    // A sheet that is not square, with turnable parts and a count and population above two, sets
    // four individuals, as does count three with a population of eight. A square sheet, no
    // turnable parts, a count of two or a population of two sets only the first pair.
    const first_case cases[] = {
        {"four", 4, 4, 1000, 600, true, 4, along, across},
        {"count three", 8, 3, 1000, 600, true, 4, along, across},
        {"count two", 8, 2, 1000, 600, true, 2, along, {}},
        {"square sheet", 4, 4, 600, 600, true, 2, along, {}},
        {"nothing turns", 4, 4, 1000, 600, false, 2, unturned, {}},
        {"two individuals", 2, 4, 1000, 600, true, 2, along, {}},
        {"narrow sheet", 4, 4, 600, 1000, true, 4, along_narrow, along},
    };
    for (const first_case& c : cases) {
        SCOPED_TRACE(c.name);
        const t_sheet_part* candidates = c.rotating ? parts.data() : fixed.data();
        t_sheet_genetic_search_2 search;
        search.allocate_population(c.population, n, c.L, c.W, n);
        // Leave marks that show which individuals are set.
        for (int32_t i = 0; i < c.population; ++i) {
            t_sheet_individual_2& a = search.individuals[i];
            for (int32_t k = 0; k < n; ++k) {
                a.order[k] = n - 1 - k;
                a.orientation[k] = 7;
            }
            a.always_try_rotation = 9;
        }
        ASSERT_EQ(search.init_first_individuals(c.count, candidates, n), c.answer);
        for (int32_t i = 0; i < c.population; ++i) {
            const t_sheet_individual_2& a = search.individuals[i];
            const std::vector<int32_t> order(a.order, a.order + n);
            const std::vector<uint8_t> orientation(a.orientation, a.orientation + n);
            // Slots from the returned count onward must keep their marks.
            if (i >= c.answer) {
                EXPECT_EQ(a.always_try_rotation, 9) << i;
                EXPECT_EQ(orientation[0], 7) << i;
                continue;
            }
            EXPECT_EQ(order, identity_order) << i;
            // Slots 0 and 1 take the first pattern and slots 2 and 3 the second;
            // always_try_rotation alternates 0, 1 within each pair.
            EXPECT_EQ(orientation, i < 2 ? c.first : c.third) << i;
            EXPECT_EQ(a.always_try_rotation, i % 2) << i;
            // The runs are those of the individual's own order and orientation.
            t_sheet_individual_2 reference;
            reference.part_count = n;
            reference.allocate();
            std::copy(a.order, a.order + n, reference.order);
            std::copy(a.orientation, a.orientation + n, reference.orientation);
            reference.compute_runs(candidates);
            EXPECT_EQ(std::vector<int32_t>(a.run_same_size, a.run_same_size + n),
                      std::vector<int32_t>(reference.run_same_size, reference.run_same_size + n))
                << i;
            EXPECT_EQ(std::vector<int32_t>(a.run_any_orientation, a.run_any_orientation + n),
                      std::vector<int32_t>(reference.run_any_orientation, reference.run_any_orientation + n))
                << i;
        }
    }

    // No population, or fewer candidates than the individuals hold: nothing.
    t_sheet_genetic_search_2 none;
    // An object that has no population allocated returns 0.
    EXPECT_EQ(none.init_first_individuals(4, parts.data(), n), 0);
    t_sheet_genetic_search_2 search;
    search.allocate_population(4, n, 1000, 600, n);
    search.individuals[0].always_try_rotation = 9;
    // Fewer candidates than the individuals hold, or a null pointer, is refused with 0, and the
    // mark in slot 0 stays 9.
    EXPECT_EQ(search.init_first_individuals(4, parts.data(), n - 1), 0);
    EXPECT_EQ(search.init_first_individuals(4, nullptr, n), 0);
    EXPECT_EQ(search.individuals[0].always_try_rotation, 9);
}

// The index sort by position follows the engine's quicksort scheme: with the
// start position in place of the fit count it gives the permutation of the
// part index sort by fit, length and width, ties included.
TEST(SheetGeneticSearch2, PieceIndicesByPosition)
{
    // Sixty rounds with 1 to 17 pieces, the axis alternating. Positions and sizes come from only
    // four values each, which forces many ties.
    std::mt19937 gen(5);
    std::uniform_int_distribution<int32_t> small(0, 3);
    for (int round = 0; round < 60; ++round) {
        const int32_t n = 1 + round % 17;
        const bool by_x = round % 2 == 0;
        t_sheet_individual_2 a;
        a.part_count = n;
        a.capacity = n;
        a.allocate_with_layout();
        a.num_pieces = n;
        std::vector<t_sheet_part> keys(static_cast<size_t>(n));
        for (int32_t k = 0; k < n; ++k) {
            t_sheet_piece& p = a.pieces[k];
            p.top_x = small(gen) * 10;
            p.top_y = small(gen) * 10;
            p.length = 1 + small(gen);
            p.width = 1 + small(gen);
            // The keys mirror each piece: its position on the axis as fit_count, its extent along
            // the axis as length and across it as width. The part sort over the keys must give the
            // same permutation, ties included.
            keys[size_t(k)].fit_count = by_x ? p.top_x : p.top_y;
            keys[size_t(k)].length = by_x ? p.length : p.width;
            keys[size_t(k)].width = by_x ? p.width : p.length;
        }
        std::vector<int32_t> indices(static_cast<size_t>(n));
        std::vector<int32_t> expected(static_cast<size_t>(n));
        for (int32_t k = 0; k < n; ++k) {
            indices[size_t(k)] = expected[size_t(k)] = k;
            // Order entries are filled with 100 + k so that their movement alongside the indices
            // can be seen.
            a.order[k] = 100 + k;
        }
        sort_piece_indices_by_position(a, indices.data(), 0, n - 1, by_x);
        sort_part_indices_by_fit_length_width(keys.data(), expected.data(), 0, n - 1);
        ASSERT_EQ(indices, expected) << "round " << round;
        // The order entries travelled with the indices.
        for (int32_t k = 0; k < n; ++k)
            ASSERT_EQ(a.order[k], 100 + indices[size_t(k)]) << "round " << round;
        // Positions along the chosen axis must not decrease through the sorted indices.
        for (int32_t k = 1; k < n; ++k) {
            const t_sheet_piece& p = a.pieces[indices[size_t(k - 1)]];
            const t_sheet_piece& q = a.pieces[indices[size_t(k)]];
            ASSERT_LE(by_x ? p.top_x : p.top_y, by_x ? q.top_x : q.top_y) << "round " << round;
        }
    }

    // A fixed case: by x, then by y.
    t_sheet_individual_2 a;
    a.part_count = 4;
    a.capacity = 4;
    a.allocate_with_layout();
    a.num_pieces = 4;
    // Each row gives top x, top y, bottom x and bottom y; length and width are derived from them
    // below.
    const int32_t corners[4][4] = {{50, 0, 80, 40}, {0, 20, 30, 30}, {0, 0, 40, 20}, {50, 40, 70, 90}};
    for (int32_t k = 0; k < 4; ++k) {
        t_sheet_piece& p = a.pieces[k];
        p.top_x = corners[k][0];
        p.top_y = corners[k][1];
        p.bottom_x = corners[k][2];
        p.bottom_y = corners[k][3];
        p.length = p.bottom_x - p.top_x;
        p.width = p.bottom_y - p.top_y;
    }
    std::vector<int32_t> indices{0, 1, 2, 3};
    sort_piece_indices_by_position(a, indices.data(), 0, 3, true);
    EXPECT_EQ(indices, (std::vector<int32_t>{2, 1, 0, 3}));  // x 0 (length 40, 30), then x 50 (30, 20)
    indices = {0, 1, 2, 3};
    sort_piece_indices_by_position(a, indices.data(), 0, 3, false);
    EXPECT_EQ(indices, (std::vector<int32_t>{0, 2, 1, 3}));  // y 0 (width 40, 20), 20, 40

    // Ranges and indices that cannot be sorted leave everything as it was.
    const std::vector<int32_t> untouched{3, 2, 1, 0};
    struct refused_case {
        std::vector<int32_t> indices;
        int32_t lo;
        int32_t hi;
    };
    // Each refused call starts from a fresh order of 100 to 103 to show that neither the indices
    // nor the order entries move.
    const refused_case refused[] = {
        {untouched, 0, 4},             // beyond the order
        {untouched, 2, 2},             // one position
        {untouched, 3, 1},             // empty range
        {untouched, -1, 3},            // negative start
        {{3, 2, 9, 0}, 0, 3},          // an index beyond the pieces
        {{3, -1, 1, 0}, 0, 3},         // a negative index
    };
    for (const refused_case& r : refused) {
        std::vector<int32_t> v = r.indices;
        for (int32_t k = 0; k < 4; ++k)
            a.order[k] = 100 + k;
        sort_piece_indices_by_position(a, v.data(), r.lo, r.hi, true);
        EXPECT_EQ(v, r.indices) << r.lo << " .. " << r.hi;
        EXPECT_EQ(std::vector<int32_t>(a.order, a.order + 4), (std::vector<int32_t>{100, 101, 102, 103}));
    }
    // Built with allocate alone, so it has no piece records, and the sort leaves the indices as
    // given.
    t_sheet_individual_2 without_pieces;
    without_pieces.part_count = 4;
    without_pieces.allocate();
    std::vector<int32_t> v = untouched;
    sort_piece_indices_by_position(without_pieces, v.data(), 0, 3, true);
    EXPECT_EQ(v, untouched);
}
