/*
 * Tests t_cutting_pattern, a record of per-part quantities held in an array it allocates, plus a
 * stock index, repetitions, unused and utilized lengths and a shadow cost. A default or zero-sized
 * pattern has no array and stock index -1, and a sized one starts with every quantity at 0.
 * Copying gives the copy its own array, while assignment replaces the target's array only when the
 * part counts differ. reset clears every value but keeps the array.
 */
#include <gtest/gtest.h>

#include "engines/linear/cutting_pattern.h"

namespace {

// Quantity i becomes base + i so each slot can be checked after a copy; base 5 with three parts
// gives 5, 6, 7.
void fill(t_cutting_pattern& p, int32_t base)
{
    for (int32_t i = 0; i < p.parts_count; ++i)
        p.parts_quantity[i] = base + i;
    p.stock_index = base;
    p.repetitions = 1.5;
    p.unused_length = 20.0;
    p.utilized_part_length = 980.0;
    p.shadow_cost = 0.75;
}

}  // namespace

TEST(CuttingPattern, Construction)
{
    const t_cutting_pattern empty;
    EXPECT_EQ(empty.stock_index, -1);
    EXPECT_EQ(empty.parts_quantity, nullptr);
    EXPECT_EQ(empty.parts_count, 0);
    EXPECT_EQ(empty.repetitions, 0.0);
    EXPECT_EQ(empty.unused_length, 0.0);
    EXPECT_EQ(empty.utilized_part_length, 0.0);
    EXPECT_EQ(empty.shadow_cost, 0.0);

    const t_cutting_pattern sized(4);
    ASSERT_NE(sized.parts_quantity, nullptr);
    EXPECT_EQ(sized.parts_count, 4);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(sized.parts_quantity[i], 0);
    EXPECT_EQ(sized.stock_index, -1);
    // quantity reads 0 outside [0, parts_count) instead of indexing the array; 4 is one past the
    // last slot.
    EXPECT_EQ(sized.quantity(4), 0);
    EXPECT_EQ(sized.quantity(-1), 0);

    const t_cutting_pattern none(0);
    EXPECT_EQ(none.parts_quantity, nullptr);
}

TEST(CuttingPattern, CopyConstruction)
{
    t_cutting_pattern source(3);
    fill(source, 5);
    const t_cutting_pattern copy(source);
    ASSERT_NE(copy.parts_quantity, nullptr);
    // A different pointer shows the copy owns a separate array rather than sharing the source's.
    EXPECT_NE(copy.parts_quantity, source.parts_quantity);
    EXPECT_EQ(copy.parts_count, 3);
    EXPECT_EQ(copy.parts_quantity[2], 7);
    EXPECT_EQ(copy.stock_index, 5);
    EXPECT_EQ(copy.repetitions, 1.5);
    EXPECT_EQ(copy.unused_length, 20.0);
    EXPECT_EQ(copy.utilized_part_length, 980.0);
    EXPECT_EQ(copy.shadow_cost, 0.75);

    t_cutting_pattern without;
    without.repetitions = 2.0;
    const t_cutting_pattern copy_without(without);
    EXPECT_EQ(copy_without.parts_quantity, nullptr);
    EXPECT_EQ(copy_without.parts_count, 0);
    EXPECT_EQ(copy_without.repetitions, 2.0);
}

TEST(CuttingPattern, AssignmentReplacesOrReusesTheArray)
{
    t_cutting_pattern three(3);
    fill(three, 1);
    t_cutting_pattern five(5);
    // The counts differ (5 against 3), so the target's array of 5 is replaced by a new one of 3.
    five = three;  // a new array of 3
    EXPECT_EQ(five.parts_count, 3);
    EXPECT_NE(five.parts_quantity, three.parts_quantity);
    EXPECT_EQ(five.parts_quantity[0], 1);
    EXPECT_EQ(five.parts_quantity[2], 3);
    EXPECT_EQ(five.stock_index, 1);
    EXPECT_EQ(five.shadow_cost, 0.75);

    t_cutting_pattern other(3);
    const int32_t* kept = other.parts_quantity;
    // With equal counts the existing array is overwritten in place, so its address stays the same.
    other = three;  // equal counts: the same array
    EXPECT_EQ(other.parts_quantity, kept);
    EXPECT_EQ(other.parts_quantity[1], 2);

    other = other;
    EXPECT_EQ(other.parts_quantity, kept);
    EXPECT_EQ(other.parts_quantity[1], 2);

    const t_cutting_pattern empty;
    // Assigning a pattern without an array drops the target's array and sets its count to 0.
    other = empty;
    EXPECT_EQ(other.parts_quantity, nullptr);
    EXPECT_EQ(other.parts_count, 0);
    EXPECT_EQ(other.stock_index, -1);
}

TEST(CuttingPattern, ResetKeepsTheArray)
{
    t_cutting_pattern p(4);
    fill(p, 2);
    const int32_t* kept = p.parts_quantity;
    // reset zeroes the quantities and scalars but keeps the array and count, so the pattern can be
    // refilled without reallocating.
    p.reset();
    EXPECT_EQ(p.parts_quantity, kept);
    EXPECT_EQ(p.parts_count, 4);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(p.parts_quantity[i], 0);
    EXPECT_EQ(p.stock_index, -1);
    EXPECT_EQ(p.repetitions, 0.0);
    EXPECT_EQ(p.unused_length, 0.0);
    EXPECT_EQ(p.utilized_part_length, 0.0);
    EXPECT_EQ(p.shadow_cost, 0.0);
}

// A record that extends the pattern, as the other pattern generations do,
// is listed and read through its pattern part.
TEST(CuttingPattern, ExtendedRecordsWorkThroughThePattern)
{
    struct t_extended : t_cutting_pattern {
        int* owned;
        explicit t_extended(int32_t n) : t_cutting_pattern(n), owned(new int(3)) {}
        ~t_extended() { delete owned; }
    };
    t_extended* e = new t_extended(2);
    e->parts_quantity[1] = 4;
    // The base-class pointer reaches the same array, so quantity and reset act on the derived
    // record's data.
    t_cutting_pattern* as_pattern = e;
    EXPECT_EQ(as_pattern->quantity(1), 4);
    as_pattern->reset();
    EXPECT_EQ(e->parts_quantity[1], 0);
    delete e;
}
