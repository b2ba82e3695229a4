#include "engines/sheet/sheet_optimizer.h"
#include "support/layout_checker.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

struct t_size {
    int32_t length;
    int32_t width;
    int32_t count;
};

// Parts (one entry per unit) and sheets of a small mixed instance, with more
// sheets than the parts need, three of them with trims. The 600 x 1200 parts
// fit a sheet only turned, so no pattern holds them: they are left over for
// the run.
void feed_instance(t_sheet_optimizer& o, int32_t kerf)
{
    const std::vector<t_size> part_sizes = {{300, 200, 13}, {450, 330, 7}, {700, 500, 3},
                                            {123, 77, 9},   {980, 90, 2},   {600, 1200, 2}};
    int32_t total = 0;
    for (const t_size& s : part_sizes)
        total += s.count;
    o.set_number_of_parts(total);
    int32_t k = 0;
    for (const t_size& s : part_sizes)
        for (int32_t i = 0; i < s.count; ++i, ++k)
            o.set_part_with_rotation(k, s.length, s.width, 1, 7000 + k);

    o.set_number_of_stock(11);
    for (int32_t f = 0; f < 8; ++f)
        o.set_stock(f, 2000, 1000, 0, 0, 0, 0, 10.0, 500 + f, 0, 255);
    for (int32_t f = 8; f < 11; ++f)
        o.set_stock(f, 1500, 900, 10, 15, 5, 20, 6.0, 500 + f, 0, 255);
    o.set_cutter_thickness(kerf);
}

// Runs the alternative run with the flag of the given engine set as a run of
// that engine would.
void run_with_engine(t_sheet_optimizer& o, int engine)
{
    uint8_t* flag = engine == 0 ? &o.engine_0 : engine == 1 ? &o.engine_1 : &o.engine_2;
    *flag = 1;
    o.run_with_patterns();
    *flag = 0;
}

}  // namespace

TEST(RunWithPatterns, LayoutsAreSoundAndPlaceEveryPartOnce)
{
    const int32_t kerf = 4;
    for (int engine : {0, 1}) {
        SCOPED_TRACE(engine);
        t_sheet_optimizer o;
        feed_instance(o, kerf);
        run_with_engine(o, engine);

        const t_sheet_layout_set& set = o.alternative_set;
        ASSERT_GT(set.count(), 0);
        EXPECT_EQ(o.idle, 1);
        EXPECT_EQ(o.run_set.count(), 0);

        const std::vector<t_check_part> parts = to_check_parts(o.parts, o.num_parts);
        const t_check_report report = check_layouts(to_check_layouts(set, o.stock, o.num_stock, kerf), parts);
        EXPECT_TRUE(layout_is_sound(report));

        // Every part at most once over all layouts, every sheet at most once,
        // and the set's maps agree with the layouts.
        std::vector<int> uses(size_t(o.num_parts), 0);
        std::set<int32_t> sheets;
        for (int32_t i = 0; i < set.count(); ++i) {
            const t_sheet_layout* layout = set.layout_at(i);
            ASSERT_NE(layout, nullptr);
            EXPECT_TRUE(sheets.insert(layout->index_repository).second) << "sheet " << layout->index_repository;
            ASSERT_GE(layout->index_repository, 0);
            ASSERT_LT(layout->index_repository, o.num_stock);
            EXPECT_EQ(set.sheet_index_of_a_repository_piece[layout->index_repository], i);
            for (int32_t j = 0; j < layout->num_pieces; ++j) {
                const t_sheet_piece& piece = layout->pieces[j];
                ASSERT_GE(piece.part_index, 0);
                ASSERT_LT(piece.part_index, o.num_parts);
                ++uses[size_t(piece.part_index)];
                EXPECT_EQ(piece.user_data, 7000 + piece.part_index);
                EXPECT_EQ(set.repository_index_where_a_demand_piece_is_placed[piece.part_index],
                          layout->index_repository);
            }
        }
        for (int32_t p = 0; p < o.num_parts; ++p)
            EXPECT_LE(uses[size_t(p)], 1) << "part " << p;
        // The sheets are ample: what the patterns leave, the run places.
        for (int32_t p = 0; p < o.num_parts; ++p)
            EXPECT_EQ(uses[size_t(p)], 1) << "part " << p;

        // The same input gives the same layouts.
        t_sheet_optimizer again;
        feed_instance(again, kerf);
        run_with_engine(again, engine);
        ASSERT_EQ(again.alternative_set.count(), set.count());
        for (int32_t i = 0; i < set.count(); ++i)
            EXPECT_TRUE(again.alternative_set.layout_at(i)->equals(*set.layout_at(i))) << "layout " << i;
    }
}

TEST(RunWithPatterns, OnlyEnginesZeroAndOne)
{
    t_sheet_optimizer o;
    feed_instance(o, 4);
    o.run_with_patterns();  // no engine flag set
    EXPECT_EQ(o.alternative_set.count(), 0);
    run_with_engine(o, 2);
    EXPECT_EQ(o.alternative_set.count(), 0);
    EXPECT_EQ(o.idle, 1);

    // A later run of the component is unaffected.
    run_with_engine(o, 1);
    EXPECT_GT(o.alternative_set.count(), 0);
}
