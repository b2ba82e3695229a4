#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engines/linear/bar_filler.h"

namespace {

struct t_piece_case {
    int32_t length;
    double angle_1;
    double angle_2;
    double utility;
};

void set_pieces(t_bar_filler& filler, const std::vector<t_piece_case>& wanted)
{
    filler.set_number_of_pieces(static_cast<int32_t>(wanted.size()));
    for (size_t k = 0; k < wanted.size(); ++k) {
        t_demand_piece& piece = filler.pieces.items[k];
        piece.length = wanted[k].length;
        piece.angle_1 = wanted[k].angle_1;
        piece.angle_2 = wanted[k].angle_2;
        piece.utility = wanted[k].utility;
        piece.index = static_cast<int32_t>(k);
    }
}

std::vector<t_piece_case> square(const std::vector<int32_t>& lengths)
{
    std::vector<t_piece_case> wanted;
    for (int32_t length : lengths)
        wanted.push_back({length, 90.0, 90.0, 0.0});
    return wanted;
}

// What on_filled saw: every repetition's slots and the values of the bar.
struct t_seen {
    int calls = 0;
    int32_t placed = -1;
    int32_t patterns = -1;
    double waste = -1.0;
    double utility = -1.0;
    int32_t last_blade_thick = -1;
    double waste_without_blade = -1.0;
    std::vector<std::vector<t_bar_slot>> rows;
};

void record(void* user_data, void* context)
{
    t_seen* seen = static_cast<t_seen*>(context);
    const t_bar_filler* filler = static_cast<const t_bar_filler*>(user_data);
    seen->calls += 1;
    seen->placed = filler->get_number_of_placed_pieces();
    seen->patterns = filler->get_pattern_count();
    seen->waste = filler->get_waste();
    seen->utility = filler->get_utility();
    seen->last_blade_thick = filler->last_blade_thick;
    seen->waste_without_blade = filler->waste_without_blade;
    seen->rows.clear();
    for (int32_t r = 0; r < seen->patterns; ++r) {
        std::vector<t_bar_slot> row;
        for (int32_t c = 0; c < seen->placed; ++c) {
            t_bar_slot slot;
            filler->get_slot(c, r, slot);
            row.push_back(slot);
        }
        seen->rows.push_back(row);
    }
}

void stop_at_once(void* user_data, void*)
{
    static_cast<t_bar_filler*>(user_data)->stop();
}

t_seen run(t_bar_filler& filler)
{
    t_seen seen;
    filler.set_callbacks(&filler, stop_at_once, record, &seen);
    filler.fill();
    return seen;
}

std::vector<int32_t> placed_lengths(const t_bar_filler& filler, const t_seen& seen, int32_t row = 0)
{
    std::vector<int32_t> lengths;
    if (row < static_cast<int32_t>(seen.rows.size()))
        for (const t_bar_slot& slot : seen.rows[row])
            lengths.push_back(filler.pieces.items[slot.piece_index].length);
    return lengths;
}

std::vector<int32_t> marks(const t_bar_filler& filler)
{
    std::vector<int32_t> result;
    for (int32_t k = 0; k < filler.pieces.count; ++k)
        result.push_back(filler.pieces.items[k].mark);
    return result;
}

}  // namespace

TEST(BarFiller, Construction)
{
    t_bar_filler filler;
    EXPECT_EQ(filler.dp_length, -1);
    EXPECT_EQ(filler.exact_fill_max_length, 200000);
    EXPECT_TRUE(filler.idle);
    EXPECT_TRUE(filler.find_repetitions);
    EXPECT_TRUE(filler.ox_allowed && filler.oy_allowed && filler.oz_allowed);
    EXPECT_EQ(filler.tolerance, 1e-6);
    EXPECT_EQ(filler.pieces.count, 0);
    EXPECT_EQ(filler.placed, nullptr);
    EXPECT_EQ(filler.patterns, nullptr);

    set_pieces(filler, square({100, 200}));
    EXPECT_EQ(filler.pieces.count, 2);
    filler.set_number_of_pieces(3);
    EXPECT_EQ(filler.pieces.items[2].length, 0);
    EXPECT_EQ(filler.pieces.items[2].angle_1, 90.0);
    filler.set_number_of_pieces(0);
    EXPECT_EQ(filler.pieces.count, 0);
    EXPECT_EQ(filler.pieces.items, nullptr);
    // Refused while a fill runs.
    filler.idle = false;
    filler.set_number_of_pieces(4);
    EXPECT_EQ(filler.pieces.count, 0);
}

// Of a run of identical pieces only as many are offered as could fit; the
// running sum restarts at a differing piece and takes the mitres off.
TEST(BarFiller, CandidateSelection)
{
    struct t_case {
        const char* name;
        std::vector<t_piece_case> pieces;
        int32_t bar;
        int32_t width;
        std::vector<int32_t> expected;  // piece positions offered
    };
    std::vector<t_piece_case> ten(10, {400, 90, 90, 0});
    std::vector<t_piece_case> mixed = {{400, 90, 90, 0}, {400, 90, 90, 0}, {400, 90, 90, 0},
                                       {300, 90, 90, 0}, {400, 90, 90, 0}, {400, 90, 90, 0}};
    std::vector<t_piece_case> same_length_other_utility = {{600, 90, 90, 0}, {600, 90, 90, 1}, {600, 90, 90, 1}};
    // Each 45/135 piece of 400 with W 100 counts 400 - 2 x 100 = 200.
    std::vector<t_piece_case> mitred(7, {400, 45, 135, 0});
    std::vector<t_piece_case> negative = {{-500, 90, 90, 0}, {300, 90, 90, 0}};
    const t_case cases[] = {
        {"ten of 400", ten, 1000, 0, {0, 1}},
        {"restart at a different piece", mixed, 1000, 0, {0, 1, 3, 4, 5}},
        {"utility separates runs", same_length_other_utility, 1000, 0, {0, 1}},
        {"mitres reduce the count", mitred, 1000, 100, {0, 1, 2, 3, 4}},
        {"negative length never offered", negative, 1000, 0, {1}},
        {"nothing fits", square({1200, 1300}), 1000, 0, {}},
    };
    for (const t_case& c : cases) {
        t_bar_filler filler;
        set_pieces(filler, c.pieces);
        filler.bar_length = c.bar;
        filler.profile_width = c.width;
        t_demand_piece_list candidates;
        candidates.allocate(filler.pieces.count);
        std::vector<int32_t> map(c.pieces.size(), -1);
        const int32_t count = filler.select_candidates(candidates, map.data());
        std::vector<int32_t> offered(map.begin(), map.begin() + count);
        EXPECT_EQ(offered, c.expected) << c.name;
        for (int32_t k = 0; k < count; ++k) {
            EXPECT_EQ(candidates.items[k].length, c.pieces[map[k]].length) << c.name;
            EXPECT_EQ(candidates.items[k].mark, 0) << c.name;
        }
    }
}

// The exact fill stops at the first exact fill; the final kerf is not charged
// when it would make the waste negative.
TEST(BarFiller, ExactFillWithoutNegativeWaste)
{
    t_bar_filler filler;
    set_pieces(filler, square({500, 495, 200}));
    filler.bar_length = 1000;
    filler.blade_width = 5;
    const t_seen seen = run(filler);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.placed, 2);
    EXPECT_EQ(seen.waste, 0.0);
    EXPECT_EQ(seen.last_blade_thick, 0);
    EXPECT_EQ(seen.waste_without_blade, 5.0);
    // Slots come from the walk back: the last piece first.
    EXPECT_EQ(placed_lengths(filler, seen), (std::vector<int32_t>{495, 500}));
    EXPECT_EQ(marks(filler), (std::vector<int32_t>{0, 0, -1}));
    EXPECT_EQ(filler.dp_length, 1000);
    EXPECT_EQ(filler.placed, nullptr);   // released after on_filled
    EXPECT_EQ(filler.patterns, nullptr);
    EXPECT_EQ(filler.get_number_of_placed_pieces(), 2);
}

TEST(BarFiller, ExactFillCases)
{
    struct t_case {
        const char* name;
        std::vector<int32_t> lengths;
        int32_t bar;
        int32_t kerf;
        int32_t garbage;
        int32_t reused;
        std::vector<int32_t> expected;
        double waste;
    };
    const t_case cases[] = {
        // One piece: waste L - length - K.
        {"one piece", {300}, 1000, 4, 0, 0, {300}, 696.0},
        // 0/1: a piece is used once even though three copies would fit.
        {"no reuse", {300, 450}, 1000, 0, 0, 0, {450, 300}, 250.0},
        {"one piece overfull kerf", {998}, 1000, 5, 0, 0, {998}, 0.0},
        // Best subset with kerfs: 480 + 5 + 510 = 995 beats 700 + 5 + 200 = 905.
        {"best subset", {700, 200, 480, 510}, 1000, 5, 0, 0, {510, 480}, 0.0},
        // The waste band: 995 leaves waste 0 (acceptable under the garbage
        // limit); forbid [1, 299] and the fill still takes the full position.
        {"band allows full", {700, 200, 480, 510}, 1000, 5, 0, 300, {510, 480}, 0.0},
        // Positions whose waste L - K - p lies in (50, 400) are refused: 905
        // (waste 90) and 700 (295) are, so the end is 200 (waste 795).
        {"band refuses", {700, 200}, 1000, 5, 50, 400, {200}, 795.0},
    };
    for (const t_case& c : cases) {
        t_bar_filler filler;
        set_pieces(filler, square(c.lengths));
        filler.bar_length = c.bar;
        filler.blade_width = c.kerf;
        filler.max_garbage_waste = c.garbage;
        filler.min_reused_waste = c.reused;
        const t_seen seen = run(filler);
        EXPECT_EQ(placed_lengths(filler, seen), c.expected) << c.name;
        EXPECT_DOUBLE_EQ(seen.waste, c.waste) << c.name;
        EXPECT_GE(seen.waste, 0.0) << c.name;
    }
}

// With max_pieces 2 an exact fill of three pieces gives way to the greedy fill.
TEST(BarFiller, PieceLimitFallsBackToGreedy)
{
    t_bar_filler filler;
    set_pieces(filler, std::vector<t_piece_case>{{500, 90, 90, 1}, {300, 90, 90, 2}, {200, 90, 90, 4}, {450, 90, 90, 8}});
    filler.bar_length = 1000;
    t_seen seen = run(filler);
    EXPECT_EQ(placed_lengths(filler, seen), (std::vector<int32_t>{200, 300, 500}));
    EXPECT_EQ(seen.waste, 0.0);
    EXPECT_EQ(seen.utility, 7.0);

    filler.max_pieces = 2;
    seen = run(filler);
    EXPECT_EQ(placed_lengths(filler, seen), (std::vector<int32_t>{500, 300}));
    EXPECT_EQ(seen.waste, 200.0);
    EXPECT_EQ(seen.utility, 3.0);
    EXPECT_EQ(marks(filler), (std::vector<int32_t>{0, 0, -1, -1}));
}

TEST(BarFiller, GreedyFill)
{
    struct t_case {
        const char* name;
        std::vector<int32_t> lengths;
        int32_t kerf;
        int32_t garbage;
        int32_t reused;
        std::vector<int32_t> expected;
        double waste;
        int32_t last_blade_thick;
    };
    const t_case cases[] = {
        {"first fit", {400, 700, 300, 200}, 10, 0, 0, {400, 300, 200}, 70.0, 10},
        {"exact end without kerf", {600, 400, 100}, 0, 0, 0, {600, 400}, 0.0, 0},
        // 600 + 5 + 393 leaves 2, less than the kerf: the cut is 2 wide.
        {"partial kerf", {600, 393}, 5, 0, 0, {600, 393}, 0.0, 2},
        // Waste 300 lies in (100, 700): the last piece goes, and only once
        // (600 is still inside the band).
        {"band drops the last piece once", {400, 300}, 0, 100, 700, {400}, 600.0, 0},
        {"band keeps an acceptable waste", {400, 300}, 0, 100, 250, {400, 300}, 300.0, 0},
    };
    for (const t_case& c : cases) {
        t_bar_filler filler;
        set_pieces(filler, square(c.lengths));
        filler.bar_length = 1000;
        filler.blade_width = c.kerf;
        filler.max_garbage_waste = c.garbage;
        filler.min_reused_waste = c.reused;
        filler.set_exact_fill_max_length(0);
        const t_seen seen = run(filler);
        EXPECT_EQ(placed_lengths(filler, seen), c.expected) << c.name;
        EXPECT_DOUBLE_EQ(seen.waste, c.waste) << c.name;
        if (c.garbage == 0)
            EXPECT_EQ(seen.last_blade_thick, c.last_blade_thick) << c.name;
        else
            EXPECT_EQ(seen.last_blade_thick, c.kerf) << c.name;  // reset to K after dropping
        EXPECT_EQ(filler.dp_length, -1) << c.name;             // the exact fill never ran
    }
}

// Patterns: one A and one B placed, three A and two B offered: the pattern
// repeats once more and the third A stays unmarked.
TEST(BarFiller, Repetitions)
{
    t_bar_filler filler;
    set_pieces(filler, std::vector<t_piece_case>{
                           {400, 90, 90, 0}, {400, 90, 90, 0}, {400, 90, 90, 0}, {500, 90, 90, 0}, {500, 90, 90, 0}});
    filler.bar_length = 900;
    const t_seen seen = run(filler);
    EXPECT_EQ(seen.placed, 2);
    EXPECT_EQ(seen.patterns, 2);
    EXPECT_EQ(marks(filler), (std::vector<int32_t>{0, 1, -1, 0, 1}));
    ASSERT_EQ(seen.rows.size(), 2u);
    EXPECT_EQ(seen.rows[0][0].piece_index, 3);
    EXPECT_EQ(seen.rows[0][1].piece_index, 0);
    EXPECT_EQ(seen.rows[1][0].piece_index, 4);
    EXPECT_EQ(seen.rows[1][1].piece_index, 1);

    // Without repetitions: one row, marks 0 for placed and -1 for the rest.
    filler.find_repetitions = false;
    const t_seen single = run(filler);
    EXPECT_EQ(single.patterns, 1);
    EXPECT_EQ(marks(filler), (std::vector<int32_t>{0, -1, -1, 0, -1}));

    // Ten pieces of 400 in 1000: two per bar, five repetitions.
    t_bar_filler ten;
    set_pieces(ten, std::vector<t_piece_case>(10, {400, 90, 90, 0}));
    ten.bar_length = 1000;
    const t_seen five = run(ten);
    EXPECT_EQ(five.placed, 2);
    EXPECT_EQ(five.patterns, 5);
    for (int32_t k = 0; k < 10; ++k)
        EXPECT_EQ(ten.pieces.items[k].mark, k / 2);
}

// Nothing to place: on_filled is still called, with no pattern (or one empty
// row without repetitions).
TEST(BarFiller, NothingPlaced)
{
    t_bar_filler filler;
    filler.bar_length = 1000;
    t_seen seen = run(filler);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.placed, 0);
    EXPECT_EQ(seen.patterns, 0);

    set_pieces(filler, square({1500}));
    seen = run(filler);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.patterns, 0);
    EXPECT_EQ(marks(filler), (std::vector<int32_t>{0}));

    filler.find_repetitions = false;
    seen = run(filler);
    EXPECT_EQ(seen.patterns, 1);
    EXPECT_EQ(marks(filler), (std::vector<int32_t>{-1}));
}

// A negative length never indexes the exact fill's arrays (it is not offered).
TEST(BarFiller, NegativeLengthIsSafe)
{
    t_bar_filler filler;
    set_pieces(filler, square({-500, -1, 300, 600}));
    filler.bar_length = 1000;
    const t_seen seen = run(filler);
    EXPECT_EQ(placed_lengths(filler, seen), (std::vector<int32_t>{600, 300}));
    EXPECT_EQ(marks(filler), (std::vector<int32_t>{-1, -1, 0, 0}));
}

// A bar beyond the position cap never sizes the exact fill's arrays: the
// greedy fill takes over, even when the length limit asks for the exact fill.
TEST(BarFiller, HugeBarUsesGreedyFill)
{
    t_bar_filler filler;
    set_pieces(filler, square({150000000, 120000000, 49999990}));
    filler.bar_length = 200000000;
    filler.blade_width = 5;
    filler.set_exact_fill_max_length(1000000000);
    const t_seen seen = run(filler);
    // Greedy: 150000000 + 5, then 120000000 does not fit, 49999990 ends at
    // 199999995 with a 5 wide cut.
    EXPECT_EQ(placed_lengths(filler, seen), (std::vector<int32_t>{150000000, 49999990}));
    EXPECT_EQ(seen.waste, 0.0);
    EXPECT_EQ(filler.dp_length, -1);
    EXPECT_EQ(filler.reached, nullptr);

    // Below the cap the exact fill runs and finds the better subset.
    t_bar_filler exact;
    set_pieces(exact, square({1200000, 1500000, 499990}));  // greedy would take 1200000 first
    exact.bar_length = 2000000;
    exact.blade_width = 5;
    exact.set_exact_fill_max_length(1000000000);
    const t_seen best = run(exact);
    EXPECT_EQ(exact.dp_length, 2000000);
    EXPECT_EQ(placed_lengths(exact, best), (std::vector<int32_t>{499990, 1500000}));
}

// Against a brute force over subsets: the exact fill reaches the longest
// position any subset reaches (lengths plus a kerf between pieces), and uses
// each piece at most once. Runs on one filler so the arrays are reused.
TEST(BarFiller, ExactFillMatchesBruteForce)
{
    std::mt19937 rng(20240611);
    t_bar_filler filler;
    for (int round = 0; round < 300; ++round) {
        const int32_t bar = 500 + static_cast<int32_t>(rng() % 3) * 250;
        const int32_t kerf = static_cast<int32_t>(rng() % 4);
        const int n = 1 + static_cast<int>(rng() % 9);
        std::vector<int32_t> lengths;
        while (static_cast<int>(lengths.size()) < n) {
            const int32_t length = 20 + static_cast<int32_t>(rng() % 600);
            bool fresh = true;
            for (int32_t l : lengths)
                fresh = fresh && l != length;
            if (fresh)
                lengths.push_back(length);
        }
        set_pieces(filler, square(lengths));
        filler.bar_length = bar;
        filler.blade_width = kerf;
        const t_seen seen = run(filler);

        int64_t best = 0;
        for (uint32_t mask = 1; mask < (1u << n); ++mask) {
            int64_t used = -kerf;
            for (int k = 0; k < n; ++k)
                if (mask & (1u << k))
                    used += lengths[k] + kerf;
            if (used <= bar && used > best)
                best = used;
        }
        int64_t used = seen.placed > 0 ? -kerf : 0;
        std::vector<bool> taken(n, false);
        for (const t_bar_slot& slot : seen.rows.empty() ? std::vector<t_bar_slot>() : seen.rows[0]) {
            ASSERT_FALSE(taken[slot.piece_index]) << "round " << round;
            taken[slot.piece_index] = true;
            used += lengths[slot.piece_index] + kerf;
        }
        ASSERT_EQ(used, best) << "round " << round;
        if (seen.placed > 0) {
            ASSERT_DOUBLE_EQ(seen.waste, best > bar - kerf ? 0.0 : static_cast<double>(bar - best - kerf));
        }
    }
}

// get_slot answers only inside on_filled and within range.
TEST(BarFiller, SlotGuards)
{
    t_bar_filler filler;
    set_pieces(filler, square({400, 400}));
    filler.bar_length = 1000;
    run(filler);
    t_bar_slot slot;
    slot.piece_index = 77;
    filler.get_slot(0, 0, slot);  // the rows are gone after the fill
    EXPECT_EQ(slot.piece_index, 77);
    filler.get_slot(-1, 0, slot);
    EXPECT_EQ(slot.piece_index, 77);
}
