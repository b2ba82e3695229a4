/*
 * Tests of the genetic layout search for a single sheet, from whole runs down to the individual's
 * own operations. For whole runs, search_run selects candidates the way the sheet filler does,
 * moves trims to the far edges and runs the search into a work layout. It counts progress
 * callbacks and checks the result against the independent layout checker. The unit tests replay
 * the generator draws of the initial population and of mutation, check how individuals rank and
 * sort, and check how an individual writes itself into a work layout.
 */
#include "engines/sheet/piece_orderings.h"
#include "engines/sheet/sheet_candidates.h"
#include "engines/sheet/sheet_genetic_search.h"
#include "engines/sheet/sheet_individual.h"
#include "engines/sheet/sheet_work_layout.h"
#include "support/layout_checker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A run of count equal parts with one size and one rotation flag.
struct part_case {
    int32_t length;
    int32_t width;
    uint8_t allow_rotation;
    int count;
};

// Expands each run into count single parts in input order. Each part gets its position as index
// and 1000 plus its position as user_data, so parts of the same size still differ in a dump;
// {{500, 400, 1, 4}} gives indices 0 to 3 and user_data 1000 to 1003.
std::vector<t_sheet_part> make_parts(const std::vector<part_case>& wanted)
{
    std::vector<t_sheet_part> parts;
    for (const part_case& s : wanted) {
        for (int k = 0; k < s.count; ++k) {
            t_sheet_part p;
            p.length = s.length;
            p.width = s.width;
            p.allow_rotation = s.allow_rotation;
            p.index = static_cast<int32_t>(parts.size());
            p.user_data = 1000 + static_cast<int64_t>(parts.size());
            p.fit_count = 1;
            parts.push_back(p);
        }
    }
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

// Counts progress calls and can ask the search to stop on one chosen call.
struct progress_counter {
    int calls = 0;
    int stop_at = 0;  // 0: never
    t_sheet_genetic_search* search = nullptr;

    static void on_progress(int64_t user)
    {
        // The user value is the address packed by callback(), so the counter must stay alive for
        // the whole run.
        progress_counter* c = reinterpret_cast<progress_counter*>(user);
        ++c->calls;
        // The equality test makes the stop request happen at most once, on call stop_at exactly.
        if (c->stop_at > 0 && c->calls == c->stop_at && c->search)
            c->search->request_stop();
    }
    t_engine_callback callback() { return t_engine_callback(&on_progress, reinterpret_cast<int64_t>(this)); }
};

// What the sheet filler does around the search: the candidates, the far-edge
// trims, no cut length limit, a result layout sized for the candidates.
struct search_run {
    std::vector<t_sheet_part> parts;
    t_sheet_stock sheet;  // trims as the search saw them
    t_sheet_parameters parameters;
    std::vector<t_sheet_part> candidates;
    int32_t capacity = 0;
    t_factor_pair_table table;
    t_sheet_genetic_search search;
    t_sheet_work_layout result;
    progress_counter progress;

    // Candidates are selected with the sheet's trims as given; only after that are the trims moved
    // to the far edges for the search. The layout check therefore uses the moved trims.
    search_run(const std::vector<t_sheet_part>& p, const t_sheet_stock& s, int32_t kerf, int32_t level,
               int32_t generations, int32_t seed, int32_t break_length = 0, int32_t break_width = 0)
        : parts(p), sheet(s)
    {
        parameters.cutter_thickness = kerf;
        parameters.minimal_break_length = break_length;
        parameters.minimal_break_width = break_width;
        parameters.optimization_level = level;
        parameters.random_seed = seed;
        // Longer than either sheet side plus a kerf, so no cut is ever limited by length.
        parameters.maximal_cut_length = std::max(sheet.length, sheet.width) + kerf;
        const t_sheet_waste room(0, 0, sheet.length, sheet.width);
        // Sized to the number of parts as an upper bound; the count returned by the selection
        // shrinks it afterwards.
        candidates.resize(parts.size());
        const int32_t n = select_sheet_candidates(parts.data(), static_cast<int32_t>(parts.size()), room, sheet,
                                                  parameters, candidates.data(),
                                                  static_cast<int32_t>(candidates.size()), capacity);
        candidates.resize(size_t(n));
        // A top trim moves to the bottom only when there is no bottom trim, e.g. top 8, bottom 0
        // becomes top 0, bottom 8; with both nonzero the trims stay put.
        if (sheet.trim.top_thick > 0 && sheet.trim.bottom_thick == 0)
            std::swap(sheet.trim.top_thick, sheet.trim.bottom_thick);
        if (sheet.trim.left_thick > 0 && sheet.trim.right_thick == 0)
            std::swap(sheet.trim.left_thick, sheet.trim.right_thick);
        // Copied after every parameter field is set, so the search sees the kerf, breaks, level
        // and seed.
        search.parameters = parameters;
        search.generations_without_improvement = generations;
        search.mutation_rate = 0.2;
        progress.search = &search;
        // The result has one repetition slot per candidate, not per part, and must be allocated
        // before it is reset.
        result.part_count = n;
        result.L = sheet.length;
        result.W = sheet.width;
        result.allocate();
        result.reset();
    }

    int32_t n() const { return static_cast<int32_t>(candidates.size()); }

    // order_kind is passed to the search unchanged; the tests use the candidate capacity found
    // during selection.
    void run(int32_t order_kind = 0)
    {
        search.run(result, candidates.data(), n(), sheet, order_kind, capacity, table, progress.callback());
    }

    // Checks against all the parts, not only the candidates, using the sheet with its trims
    // already moved.
    t_check_report check() const
    {
        return check_layout(to_check_layout(result, sheet, parameters.cutter_thickness),
                            to_check_parts(parts.data(), static_cast<int32_t>(parts.size())));
    }
};

// Every field of the layout, so that two layouts compare equal only when they
// are the same to the last work field.
std::string dump(const t_sheet_work_layout& l)
{
    // The header line holds the scalar fields; then one line per piece, cut and waste, and finally
    // the repetition of every candidate.
    std::ostringstream out;
    out << l.L << ' ' << l.W << ' ' << l.num_pieces << ' ' << l.num_cuts << ' ' << l.num_wastes << ' ' << l.last_x
        << ' ' << l.last_y << ' ' << l.covered_area_by_parts_full << ' ' << l.area_max1 << ' ' << l.area_max2 << ' '
        << l.area_max3 << ' ' << l.waste_surface << '\n';
    for (int32_t i = 0; i < l.num_pieces; ++i) {
        const t_sheet_piece& p = l.pieces[i];
        out << "p " << p.top_x << ' ' << p.top_y << ' ' << p.bottom_x << ' ' << p.bottom_y << ' ' << p.length << ' '
            << p.width << ' ' << int(p.rotated) << ' ' << p.part_index << ' ' << p.user_data << '\n';
    }
    for (int32_t i = 0; i < l.num_cuts; ++i) {
        const t_sheet_cut& c = l.cuts[i];
        out << "c " << c.top_x << ' ' << c.top_y << ' ' << c.bottom_x << ' ' << c.bottom_y << ' ' << c.thickness
            << ' ' << c.level << ' ' << c.work << ' ' << c.pieces_across << '\n';
    }
    for (int32_t i = 0; i < l.num_wastes; ++i) {
        const t_sheet_waste& w = l.wastes[i];
        out << "w " << w.top_x << ' ' << w.top_y << ' ' << w.bottom_x << ' ' << w.bottom_y << ' ' << w.width << ' '
            << w.height << ' ' << w.level << ' ' << int(w.in_strip) << ' ' << w.top_cut << ' ' << w.left_cut << ' '
            << w.bottom_cut << ' ' << w.right_cut << ' ' << w.parent_waste << '\n';
    }
    for (int32_t i = 0; i < l.part_count; ++i)
        out << l.part_repetition[i] << ' ';
    return out.str();
}

// A random sheet with its parts in runs of equal parts.
struct random_instance {
    std::vector<t_sheet_part> parts;
    t_sheet_stock sheet;
    int32_t kerf;
    int32_t break_length;
    int32_t break_width;

    // Sheet sides, kerf, breaks and trims are drawn first and the part runs after them, so one
    // seed fixes the whole instance.
    explicit random_instance(t_lfsr113_random& random)
    {
        const int32_t length = random.uniform_int(600, 3000);
        const int32_t width = random.uniform_int(500, 2100);
        kerf = random.uniform_int(0, 5);
        break_length = random.coin() ? random.uniform_int(1, 40) : 0;
        break_width = random.coin() ? random.uniform_int(1, 40) : 0;
        // A trim is nonzero only when the first draw comes out 0, one value out of the drawn
        // range; it then takes a second draw.
        const auto trim = [&random]() { return random.uniform_int(0, 3) == 0 ? random.uniform_int(1, 30) : 0; };
        sheet = make_sheet(length, width, trim(), trim(), trim(), trim());
        const uint8_t sheet_grain = static_cast<uint8_t>(random.uniform_int(0, 2));
        const int32_t total = random.uniform_int(5, 60);
        // Large parts on some sheets, small ones on others.
        const int32_t divisor = random.coin() ? 6 : 2;
        std::vector<part_case> wanted;
        int32_t made = 0;
        while (made < total) {
            part_case s;
            s.length = random.uniform_int(20, length * 2 / (divisor + 1));
            s.width = random.uniform_int(20, width * 2 / (divisor + 1));
            const uint8_t grain = static_cast<uint8_t>(random.uniform_int(0, 2));
            // Rotation is forbidden only when both the part's grain draw and the sheet's grain
            // draw are nonzero.
            s.allow_rotation = (grain != 0 && sheet_grain != 0) ? 0 : 1;
            // Clipping to what is left makes the runs add up to exactly total parts.
            s.count = std::min(total - made, random.uniform_int(1, 12));
            made += s.count;
            wanted.push_back(s);
        }
        parts = make_parts(wanted);
    }
};

}  // namespace

// Four parts that fill the sheet as one block: the first decode leaves no
// waste, so the search ends after the single progress call before the
// generations.
TEST(SheetGeneticSearch, SheetFilledByTheFirstDecodeEndsAtOnce)
{
    for (int32_t level : {1, 3}) {
        // Four 500 x 400 parts tile the 1000 x 800 sheet: 4 * 200000 = 800000, with no kerf.
        search_run r(make_parts({{500, 400, 1, 4}}), make_sheet(1000, 800), 0, level, 10, 0);
        ASSERT_EQ(r.n(), 4);
        r.run();
        EXPECT_EQ(r.progress.calls, 1) << level;
        EXPECT_EQ(r.result.num_pieces, 4);
        EXPECT_EQ(r.result.num_wastes, 0);
        EXPECT_EQ(r.result.waste_surface, 0.0);
        EXPECT_EQ(r.result.covered_area_by_parts_full, 800000.0);
        // A repetition of 0 marks a candidate as placed; the random test counts placed parts the
        // same way.
        for (int32_t i = 0; i < 4; ++i)
            EXPECT_EQ(r.result.part_repetition[i], 0);
        // After the early end the population is released, and the best individual is too because
        // releases_best is left at its default.
        EXPECT_EQ(r.search.stop, 1);
        EXPECT_EQ(r.search.population, nullptr);
        EXPECT_EQ(r.search.best.pieces, nullptr) << "best is released";
        EXPECT_TRUE(layout_is_sound(r.check()));
    }
}

// A best that no child can beat and a limit of one generation: the call
// before the generations, the call before the only generation and the call
// that ends the search.
TEST(SheetGeneticSearch, GenerationLimitOneCallsProgressThreeTimes)
{
    for (int32_t level : {1, 2, 3, 6}) {
        // One fixed 1000 x 400 part on a 1000 x 800 sheet always leaves 1000 * 400 = 400000 of
        // waste, so no child can improve on the first layout.
        search_run r(make_parts({{1000, 400, 0, 1}}), make_sheet(1000, 800), 0, level, 1, 5);
        r.run();
        EXPECT_EQ(r.progress.calls, 3) << level;
        EXPECT_EQ(r.result.num_pieces, 1);
        EXPECT_EQ(r.result.waste_surface, 400000.0);
    }
}

TEST(SheetGeneticSearch, SameSeedGivesTheSameLayout)
{
    // A fixed seed makes the six instances the same on every run of the test.
    t_lfsr113_random random;
    random.seed(99);
    int differing = 0;
    for (int instance = 0; instance < 6; ++instance) {
        const random_instance inst(random);
        std::string first;
        // The first run sets the reference; the second run with seed 17 must match it exactly, and
        // the run with seed 90001 only counts as a difference.
        for (int32_t seed : {17, 17, 90001}) {
            search_run r(inst.parts, inst.sheet, inst.kerf, 6, 4, seed, inst.break_length, inst.break_width);
            r.run();
            const std::string text = dump(r.result);
            if (first.empty())
                first = text;
            else if (seed == 17)
                EXPECT_EQ(text, first) << "instance " << instance;
            else
                differing += text != first;
        }
    }
    // At least one of the six instances must change with the seed.
    EXPECT_GT(differing, 0) << "the seed reaches the search";
}

// A stop asked for from inside the progress callback ends the search right
// after that call; the best layout found is still written.
TEST(SheetGeneticSearch, StopFromProgressEndsTheSearchAndKeepsTheBest)
{
    for (int stop_at : {1, 2, 4}) {
        // The limit of 1000 generations is far beyond the stop calls, so the stop request ends
        // each run.
        search_run r(make_parts({{310, 270, 1, 7}, {130, 450, 1, 5}}), make_sheet(1200, 900), 3, 4, 1000, 1);
        r.progress.stop_at = stop_at;
        r.run();
        // A stop asked for on the first call still leaves a second call, so the count is 2 for
        // stop_at 1 and 2, and 4 for stop_at 4.
        EXPECT_EQ(r.progress.calls, std::max(stop_at, 2)) << stop_at;
        EXPECT_EQ(r.search.stop, 1);
        EXPECT_GT(r.result.num_pieces, 0);
        EXPECT_GT(r.result.covered_area_by_parts_full, 0.0);
        EXPECT_TRUE(layout_is_sound(r.check()));
    }
}

// 200 random sheets: every layout the search hands back passes the
// independent checker, every part is placed at most once, and every cut has a
// stage.
TEST(SheetGeneticSearch, RandomInstancesPassTheLayoutChecker)
{
    t_lfsr113_random random;
    random.seed(2024);
    int placed_total = 0;
    int candidates_total = 0;
    // Each instance uses its own number as the search seed, a level drawn from 1 to 3 and a limit
    // of three generations.
    for (int instance = 0; instance < 200; ++instance) {
        const random_instance inst(random);
        const int32_t level = random.uniform_int(1, 3);
        search_run r(inst.parts, inst.sheet, inst.kerf, level, 3, instance, inst.break_length, inst.break_width);
        // Instances where no part fits the sheet give no candidates and are skipped.
        if (r.n() == 0)
            continue;
        r.run(random.uniform_int(0, 5));
        // Redundant cuts are removed before checking, so the checker sees the layout as it would
        // be handed on.
        r.result.remove_redundant_cuts();
        EXPECT_TRUE(layout_is_sound(r.check())) << "instance " << instance;
        int32_t placed = 0;
        // The number of candidates with repetition 0 must equal the number of pieces, so no
        // candidate is placed twice.
        for (int32_t i = 0; i < r.n(); ++i)
            placed += r.result.part_repetition[i] == 0;
        EXPECT_EQ(placed, r.result.num_pieces) << instance;
        for (int32_t i = 0; i < r.result.num_cuts; ++i) {
            EXPECT_GE(r.result.cuts[i].level, 0) << instance;
            // Each cut stage must lie between 0 and 4 * n + 4 for n candidates.
            EXPECT_LE(r.result.cuts[i].level, 4 * r.n() + 4) << instance;
        }
        double area = 0;
        for (int32_t i = 0; i < r.result.num_pieces; ++i)
            area += double(r.result.pieces[i].length) * r.result.pieces[i].width;
        // Exact equality holds because every side is at most 3000, so each product and the sum are
        // whole numbers that a double stores exactly.
        EXPECT_EQ(area, r.result.covered_area_by_parts_full) << instance;
        placed_total += placed;
        candidates_total += r.n();
    }
    std::printf("placed %d of %d candidates\n", placed_total, candidates_total);
    // Across the 200 instances more than one part per instance must be placed on average.
    EXPECT_GT(placed_total, 200);
}

// Small parts that cover a third of the sheet are all placed, with a kerf,
// breaks and trims on every side.
TEST(SheetGeneticSearch, SmallPartsAreAllPlaced)
{
    for (int32_t kerf : {0, 3}) {
        // 12 + 9 + 7 = 28 parts covering 96000 + 75600 + 56700 = 228300 of the 800000 sheet, with
        // 8 trimmed on each side and breaks of 10 both ways.
        search_run r(make_parts({{100, 80, 1, 12}, {60, 140, 1, 9}, {90, 90, 0, 7}}), make_sheet(1000, 800, 8, 8, 8, 8),
                     kerf, 3, 10, 11, 10, 10);
        ASSERT_EQ(r.n(), 28);
        r.run();
        EXPECT_EQ(r.result.num_pieces, 28) << kerf;
        EXPECT_TRUE(layout_is_sound(r.check())) << kerf;
    }
}

TEST(SheetGeneticSearch, NothingHappensWithoutCapacity)
{
    search_run r(make_parts({{100, 100, 1, 2}}), make_sheet(1000, 800), 0, 1, 1, 0);
    // The search is called directly with a capacity of 0 instead of the selected capacity.
    r.search.run(r.result, r.candidates.data(), r.n(), r.sheet, 0, 0, r.table, r.progress.callback());
    EXPECT_EQ(r.progress.calls, 0);
    EXPECT_EQ(r.result.num_pieces, 0);
    // The factor pair table is left empty, so the early return happens before any table work.
    EXPECT_EQ(r.table.count, 0);
}

// With releases_best cleared the best individual keeps its arrays for the
// caller, who releases it.
TEST(SheetGeneticSearch, BestKeptWhenAsked)
{
    search_run r(make_parts({{300, 200, 1, 3}}), make_sheet(1000, 800), 2, 2, 2, 3);
    // Must be cleared before run so that the best individual keeps its arrays.
    r.search.releases_best = 0;
    r.run();
    const t_sheet_individual& best = r.search.best;
    ASSERT_NE(best.pieces, nullptr);
    ASSERT_EQ(best.num_pieces, r.result.num_pieces);
    for (int32_t i = 0; i < best.num_pieces; ++i)
        EXPECT_EQ(best.pieces[i].top_x, r.result.pieces[i].top_x);
    // Piece 0 tested at its own place with the run's kerf of 2 must be clear of every later piece.
    EXPECT_TRUE(best.is_clear_of_later_pieces(0, best.pieces[0].top_x, best.pieces[0].top_y, 2));
    // With releases_best cleared, the caller frees best itself.
    r.search.best.release();
    EXPECT_EQ(r.search.best.pieces, nullptr);
}

// The starts: ordered orientations for the first five pairs, the orders of
// the table, twins that differ only in their flags, and the random draws in
// their fixed sequence.
TEST(SheetGeneticSearch, InitialPopulationOrdersAndDraws)
{
    // Runs: 2 turnable, 3 fixed squares, 1 turnable.
    const std::vector<t_sheet_part> c = make_parts({{300, 200, 1, 2}, {150, 150, 0, 3}, {400, 100, 1, 1}});
    // Candidates 0 and 1 are turnable 300 x 200 parts, 2 to 4 are fixed 150 squares and 5 is a
    // turnable 400 x 100 part.
    const int32_t n = 6;
    t_sheet_genetic_search search;
    search.parameters.waste_type = 1;
    search.make_population(24, n, 800, 1000, n);
    t_lfsr113_random random;
    random.seed(7);
    // The loop below checks 12 individuals as 6 pairs, matching the 6 passed here.
    search.initial_population(c.data(), n, 6, 0, random);

    // Five ordered pairs: (n + 2) draws each; the shuffled pair: its flag, 3
    // orientations, 6 split bits, 3 shuffle swaps for 3 runs and the twin's flag.
    t_lfsr113_random expected;
    expected.seed(7);
    // 5 * (6 + 2) = 40 draws for the ordered pairs and 1 + 3 + 6 + 3 + 1 = 14 for the shuffled
    // pair, 54 in all.
    for (int k = 0; k < 5 * (n + 2) + (1 + 3 + n + 3 + 1); ++k)
        expected.next();
    // Matching every state word of both generators shows that exactly 54 draws were taken.
    EXPECT_EQ(random.z1, expected.z1);
    EXPECT_EQ(random.z2, expected.z2);
    EXPECT_EQ(random.z3, expected.z3);
    EXPECT_EQ(random.z4, expected.z4);

    std::vector<int32_t> order(n);
    for (int32_t i = 0; i < 12; i += 2) {
        const t_sheet_individual& s = search.population[i];
        const t_sheet_individual& twin = search.population[i + 1];
        // In each pair only the rotation flag differs, 0 for the first and 1 for the twin; the
        // genome is the same.
        EXPECT_EQ(s.always_try_rotation, 0);
        EXPECT_EQ(twin.always_try_rotation, 1);
        EXPECT_EQ(s.waste_type, 1);
        for (int32_t k = 0; k < n; ++k) {
            EXPECT_EQ(twin.order[k], s.order[k]);
            EXPECT_EQ(twin.orientation[k], s.orientation[k]);
            EXPECT_EQ(twin.split_choice[k], s.split_choice[k]);
            EXPECT_EQ(twin.run_same_size[k], s.run_same_size[k]);
        }
        // Only the first five pairs have a fixed order and orientation; the sixth is shuffled.
        if (i < 10) {
            // The sheet is wider than long: turnable parts lie turned.
            const uint8_t expected_orientation[6] = {1, 1, 0, 0, 0, 1};
            for (int32_t k = 0; k < n; ++k)
                EXPECT_EQ(s.orientation[k], expected_orientation[k]) << i << ' ' << k;
            for (int32_t k = 0; k < n; ++k)
                order[size_t(k)] = k;
            // Pairs 0, 2, 4, 6 and 8 follow the five table orders, in the same sequence as order
            // kinds 0 to 4.
            switch (i) {
            case 0:
                sort_part_indices_by_fit_and_area(c.data(), order.data(), 0, n - 1);
                break;
            case 2:
                order_size_groups_by_count(c.data(), n, order.data());
                break;
            case 4:
                order_size_groups_by_area(c.data(), n, order.data());
                break;
            case 6:
                sort_part_indices_by_fit_and_longer_side(c.data(), order.data(), 0, n - 1);
                break;
            case 8:
                sort_part_indices_by_fit_and_shorter_side(c.data(), order.data(), 0, n - 1);
                break;
            }
            for (int32_t k = 0; k < n; ++k)
                EXPECT_EQ(s.order[k], order[size_t(k)]) << i << ' ' << k;
        }
    }
    // The counts by size: the squares first.
    EXPECT_EQ(search.population[2].order[0], 2);
    EXPECT_EQ(search.population[2].run_same_size[0], 3);
}

// With one pair the first start follows the driver's pass.
TEST(SheetGeneticSearch, SinglePairFollowsOrderKind)
{
    const std::vector<t_sheet_part> c = make_parts({{100, 100, 1, 1}, {300, 200, 1, 3}, {200, 50, 1, 1}});
    const int32_t n = 5;
    // Kinds 5 and 6 pick no table order below, so the expected order stays 0 to 4.
    for (int32_t kind = 0; kind <= 6; ++kind) {
        t_sheet_genetic_search search;
        search.make_population(4, n, 1000, 1000, n);
        t_lfsr113_random random;
        // With a single pair, the first individual takes the order of the kind passed in.
        search.initial_population(c.data(), n, 1, kind, random);
        std::vector<int32_t> order = {0, 1, 2, 3, 4};
        if (kind == 0) {
            sort_part_indices_by_fit_and_area(c.data(), order.data(), 0, n - 1);
        } else if (kind == 1) {
            order_size_groups_by_count(c.data(), n, order.data());
        } else if (kind == 2) {
            order_size_groups_by_area(c.data(), n, order.data());
        } else if (kind == 3) {
            sort_part_indices_by_fit_and_longer_side(c.data(), order.data(), 0, n - 1);
        } else if (kind == 4) {
            sort_part_indices_by_fit_and_shorter_side(c.data(), order.data(), 0, n - 1);
        }
        for (int32_t k = 0; k < n; ++k)
            EXPECT_EQ(search.population[0].order[k], order[size_t(k)]) << kind << ' ' << k;
    }
}

TEST(SheetGeneticSearch, MutationDraws)
{
    const std::vector<t_sheet_part> c = make_parts({{300, 200, 1, 3}, {150, 150, 0, 2}});
    const int32_t n = 5;
    struct example {
        int32_t parent;
        double rate;
        int draws;
    };
    // n x rate below 1 still makes one pass; parents from 10 on also swap
    // two positions; a negative rate changes nothing.
    const example examples[] = {{0, 0.1, 2}, {9, 0.0, 2}, {10, 0.1, 4}, {3, 0.5, 6}, {12, 0.5, 12}, {4, -1.0, 0}};
    for (const example& e : examples) {
        t_sheet_individual s;
        s.part_count = n;
        s.allocate_genome();
        t_lfsr113_random random;
        random.seed(3);
        s.mutate(c.data(), e.parent, random, e.rate);
        t_lfsr113_random expected;
        expected.seed(3);
        for (int k = 0; k < e.draws; ++k)
            expected.next();
        // Only two state words are compared here.
        EXPECT_EQ(random.z1, expected.z1) << e.parent << ' ' << e.rate;
        EXPECT_EQ(random.z4, expected.z4) << e.parent << ' ' << e.rate;
        if (e.parent < 10) {
            for (int32_t k = 0; k < n; ++k)
                EXPECT_EQ(s.order[k], k) << "parents below 10 keep their order";
        }
        // The squares never turn.
        EXPECT_EQ(s.orientation[3], 0);
        EXPECT_EQ(s.orientation[4], 0);
        // Runs are recomputed: 3 equal, then 2 equal squares.
        const int32_t same[5] = {3, 2, 1, 2, 1};
        // Run lengths are checked only when the order is untouched and candidates 0 to 2 lie the
        // same way; turning one of them breaks the run of three.
        if (e.parent < 10 && s.orientation[0] == s.orientation[1] && s.orientation[1] == s.orientation[2]) {
            for (int32_t k = 0; k < n; ++k)
                EXPECT_EQ(s.run_same_size[k], same[k]);
        }
    }
    // Over many mutations, parents from 10 on do get new orders.
    t_sheet_individual s;
    s.part_count = n;
    s.allocate_genome();
    t_lfsr113_random random;
    bool moved = false;
    // Up to 20 mutations of parent 10 at rate 0.2, with an unseeded generator, must move at least
    // one position.
    for (int k = 0; k < 20 && !moved; ++k) {
        s.mutate(c.data(), 10, random, 0.2);
        for (int32_t p = 0; p < n; ++p)
            moved = moved || s.order[p] != p;
    }
    EXPECT_TRUE(moved);
}

TEST(SheetGeneticSearch, ComparisonsOfIndividuals)
{
    // Builds an individual on the heap with only the fields the comparisons read; they are deleted
    // at the end.
    const auto make = [](int32_t l, int32_t w, double covered, int32_t wastes, double max1, int32_t last_x,
                         int32_t last_y, uint8_t type) {
        t_sheet_individual* s = new t_sheet_individual;
        s->L = l;
        s->W = w;
        s->covered_area_by_parts_full = covered;
        s->num_wastes = wastes;
        s->area_max1 = max1;
        s->last_x = last_x;
        s->last_y = last_y;
        s->waste_type = type;
        return s;
    };
    // Equal waste area on a 2000 x 1000 sheet with waste_type 1: the smaller
    // last_x wins; with waste_type 0 the number of wastes decides.
    t_sheet_individual* a = make(2000, 1000, 1000000, 3, 100, 1200, 900, 1);
    // The covered areas differ by 0.005 and still count as equal here, so last_x decides: 1200
    // beats 1500.
    t_sheet_individual* b = make(2000, 1000, 1000000.005, 2, 100, 1500, 500, 1);
    EXPECT_TRUE(a->is_better(*b));
    EXPECT_FALSE(b->is_better(*a));
    // A negative result puts a before b in the population order.
    EXPECT_LT(compare_individuals(*a, *b), 0);
    a->waste_type = b->waste_type = 0;
    EXPECT_FALSE(a->is_better(*b));
    EXPECT_TRUE(b->is_better(*a));

    // Fewer wastes come before larger wastes in is_better, after them in the
    // population order.
    t_sheet_individual* c = make(1000, 1000, 500000, 2, 100000, 0, 0, 0);
    // d has more wastes and a larger largest waste than c: is_better favours c, but the population
    // order puts d first.
    t_sheet_individual* d = make(1000, 1000, 500000, 3, 200000, 0, 0, 0);
    EXPECT_TRUE(c->is_better(*d));
    EXPECT_GT(compare_individuals(*c, *d), 0);
    EXPECT_EQ(compare_individuals(*c, *c), 0);
    EXPECT_FALSE(c->is_better(*c));

    // A square sheet uses the smaller of the two extents.
    t_sheet_individual* e = make(1000, 1000, 500000, 2, 0, 900, 300, 1);
    t_sheet_individual* f = make(1000, 1000, 500000, 2, 0, 400, 400, 1);
    EXPECT_TRUE(e->is_better(*f));

    // The population sort moves whole individuals, genomes included.
    t_sheet_individual population[5];
    const double covered[5] = {10, 50, 30, 50, 20};
    for (int i = 0; i < 5; ++i) {
        population[i].L = 10;
        population[i].W = 10;
        population[i].part_count = 1;
        population[i].allocate_genome();
        population[i].order[0] = 100 + i;
        population[i].covered_area_by_parts_full = covered[i];
    }
    // The bounds are inclusive: positions 0 to 4.
    sort_individuals(population, 0, 4);
    // Sorted by covered area from high to low; the two 50s keep their input order here, 101 before
    // 103.
    const int32_t expected[5] = {101, 103, 102, 104, 100};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(population[i].order[0], expected[i]) << i;
        // The covered area travels with its genome, so the sort moves whole individuals.
        EXPECT_EQ(population[i].covered_area_by_parts_full, covered[expected[i] - 100]) << i;
    }
    for (t_sheet_individual* s : {a, b, c, d, e, f})
        delete s;
}

TEST(SheetGeneticSearch, WriteToAndClearance)
{
    t_sheet_individual s;
    s.part_count = 3;
    s.capacity = 3;
    s.L = 500;
    s.W = 400;
    // part_count, capacity and the sheet sides are set before allocation.
    s.allocate_layout();
    // Parts 0 and 2 are placed; part 1 is never set and comes out as -1 in the written layout.
    s.placed[0] = 0;
    s.placed[2] = 0;
    s.num_pieces = 2;
    s.pieces[0].top_x = 0;
    s.pieces[0].bottom_x = 100;
    s.pieces[0].bottom_y = 100;
    s.pieces[0].length = 100;
    s.pieces[0].width = 100;
    // Piece 1 starts at 104, the end of piece 0 plus a kerf of 4.
    s.pieces[1].top_x = 104;
    s.pieces[1].bottom_x = 204;
    s.pieces[1].bottom_y = 100;
    s.pieces[1].length = 100;
    s.pieces[1].width = 100;
    s.num_wastes = 2;
    s.wastes[0] = t_sheet_waste(0, 104, 500, 400);
    s.wastes[1] = t_sheet_waste(208, 0, 500, 100);
    s.num_cuts = 1;
    s.cuts[0].top_x = s.cuts[0].bottom_x = 100;
    s.cuts[0].bottom_y = 100;
    s.cuts[0].level = 1;
    // Two 100 x 100 pieces give 20000, which is 10 percent of the 500 x 400 = 200000 sheet.
    s.covered_area_by_parts_full = 20000;
    s.waste_surface = 150000 + 29200;
    s.last_x = 204;
    s.last_y = 100;
    EXPECT_DOUBLE_EQ(s.coverage_percent(), 10.0);

    t_sheet_work_layout layout;
    // write_to must grow the repetition array to the individual's three parts.
    layout.part_count = 1;  // too small: grows
    layout.allocate();
    layout.reset();
    s.write_to(layout);
    EXPECT_EQ(layout.L, 500);
    EXPECT_EQ(layout.W, 400);
    EXPECT_EQ(layout.part_repetition[0], 0);
    EXPECT_EQ(layout.part_repetition[1], -1);
    EXPECT_EQ(layout.part_repetition[2], 0);
    ASSERT_EQ(layout.num_pieces, 2);
    EXPECT_EQ(layout.pieces[1].top_x, 104);
    ASSERT_EQ(layout.num_wastes, 2);
    EXPECT_EQ(layout.waste_capacity, 2) << "the waste array holds exactly the wastes";
    EXPECT_EQ(layout.wastes[1].top_x, 208);
    ASSERT_EQ(layout.num_cuts, 1);
    EXPECT_EQ(layout.cuts[0].level, 1);
    EXPECT_EQ(layout.last_x, 204);
    EXPECT_EQ(layout.waste_surface, 179200.0);

    // Piece 0 moved right: clear of piece 1 only with the kerf kept.
    EXPECT_TRUE(s.is_clear_of_later_pieces(0, 0, 0, 4));
    // At x = 1 piece 0 ends at 101, and 101 + 4 = 105 passes the start of piece 1 at 104.
    EXPECT_FALSE(s.is_clear_of_later_pieces(0, 1, 0, 4));
    // At y = 200 piece 0 lies below piece 1, which ends at 100.
    EXPECT_TRUE(s.is_clear_of_later_pieces(0, 0, 200, 4));
    // Piece 1 is the last piece, so nothing can clash with it.
    EXPECT_TRUE(s.is_clear_of_later_pieces(1, 0, 0, 4)) << "no later piece";
}
