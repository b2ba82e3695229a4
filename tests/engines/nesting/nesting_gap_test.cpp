// The cutter's gap in finished runs, judged by the independent polygon-overlap
// checker on the geometry read back through the getters (flattened outlines,
// no rasters): every piece inside its sheet and out of the sheet's holes, no
// overlaps, and at least the cutter diameter between neighbours and between a
// part inside a hole and the hole's edge, for every start corner and
// direction, both cutter types, several diameters and raster resolutions.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "engines/nesting/nesting_optimizer.h"
#include "nesting_layout_checks.h"
#include "nesting_run_helpers.h"
#include "support/polygon_overlap_checker.h"

using namespace nesting_run;

namespace {

struct t_orientation {
    uint8_t corner;
    uint8_t direction;
};

const t_orientation k_orientations[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {3, 1}};

std::string orientation_name(const t_orientation& o)
{
    return "corner " + std::to_string(o.corner) + " direction " + std::to_string(o.direction);
}

// Flattening of the table's outlines: chords that bulge at most this much
// keep the pairwise measures of many round pieces quick, and the checks allow
// twice as much (two chorded outlines facing each other).
const double k_table_sagitta = 4e-3;
const double k_table_tolerance = 2 * k_table_sagitta + 1e-6;

// A square frame of side 50 whose fillable hole runs from 10.3 to 39.7, and
// nine 10 x 10 squares, on a 58 x 58 sheet: with any gap the squares find no
// room beside the frame, so the ones placed lie in its hole.
std::vector<t_item> frame_and_squares()
{
    t_item frame = item(rectangle(0, 0, 50, 50), 1);
    frame.holes = {rectangle(10.3, 10.3, 29.4, 29.4)};
    return {frame, item(rectangle(0, 0, 10, 10), 9)};
}

} // namespace

// The squares in the frame's hole keep the cutter diameter to the hole's edge
// (they used to reach 0.5 into the frame with cutter type 1 and diameter 2.5,
// and to touch the edge with diameter 3), in every start orientation.
TEST(NestingGap, PartsInAFillableHoleKeepTheGapToItsEdge)
{
    const std::vector<t_item> parts = frame_and_squares();
    const std::vector<t_item> stock = {item(rectangle(0, 0, 58, 58), 1)};
    for (uint8_t type : {uint8_t(1), uint8_t(0)}) {
        for (double diameter : {0.0, 1.0, 2.5, 3.0}) {
            for (const t_orientation& o : k_orientations) {
                const std::string name = "cutter type " + std::to_string(type) + " diameter " +
                                         std::to_string(diameter) + " " + orientation_name(o);
                t_nesting_optimizer opt;
                opt.set_cutter_type(type);
                opt.set_cutter_diameter(diameter);
                opt.set_resolution(1);
                opt.set_starting_corner(o.corner);
                opt.set_starting_direction(o.direction);
                const t_run_record run = run_nesting(opt, parts, stock);
                ASSERT_EQ(run.finished_calls, 1) << name;
                ASSERT_EQ(run.sheets.size(), 1u) << name;
                const t_sheet_record& sheet = run.sheets[0];
                const t_piece_record* frame = nullptr;
                for (const t_piece_record& p : sheet.pieces)
                    if (p.part_user == 0)
                        frame = &p;
                ASSERT_NE(frame, nullptr) << name;
                int inside = 0;
                for (const t_piece_record& p : sheet.pieces) {
                    if (&p == frame)
                        continue;
                    ++inside;
                    EXPECT_FALSE(overlap_check::regions_overlap(p.region, frame->region, 1e-6)) << name;
                    EXPECT_GE(overlap_check::boundary_gap(p.region, frame->region), diameter - 1e-6) << name;
                }
                // Two rows of two fit the hole up to a gap of 1; with the
                // larger gaps the raster rows leave room for two (one for
                // cutter type 0 and 3, where each square grows by 3).
                EXPECT_GE(inside, diameter <= 1 ? 4 : (type == 1 || diameter <= 2.5 ? 2 : 1)) << name;
                expect_sound_layout(run, stock, diameter, 1e-6);
            }
        }
    }
}

// ---------------------------------------------------------------------------
// The table: scenes x cutter settings x start orientations.

namespace {

struct t_scene {
    std::string name;
    std::vector<t_item> parts;
    std::vector<t_item> stock;
};

struct t_cutter {
    uint8_t type;
    double diameter;
    double resolution;
};

t_outline arched_part()
{
    t_outline o = polygon({t_point(0, 0), t_point(20, 0), t_point(20, 10), t_point(0, 10)});
    o.arc_edges = {2};
    o.arc_centers = {t_point(10, 10)};
    o.arc_directions = {0};
    return o;
}

std::vector<t_scene> scenes()
{
    std::vector<t_scene> all;

    // Frames with fillable square holes and small parts that fit in them.
    {
        t_item frame = item(rectangle(0, 0, 40, 40), 2);
        frame.holes = {rectangle(8, 8, 24, 24)};
        all.push_back({"holed frames", {frame, item(rectangle(0, 0, 6, 6), 10), item(circle(0, 0, 2.5), 4)},
                       {item(rectangle(0, 0, 100, 60), 1)}});
    }
    // Identical circles on a plain rectangle (the circle packer competes with
    // the search) and a mix of radii.
    all.push_back({"identical circles", {item(circle(0, 0, 7), 16)}, {item(rectangle(0, 0, 80, 50), 1)}});
    all.push_back({"mixed circles", {item(circle(0, 0, 9), 4), item(circle(5, 5, 4), 10)},
                   {item(rectangle(0, 0, 80, 60), 1)}});
    // A concave sheet with a round hole; parts with a fillable round hole,
    // mirrored L shapes, triangles, an arc-edged part, circles and squares.
    {
        t_item sheet = item(polygon({t_point(0, 0), t_point(120, 0), t_point(120, 90), t_point(80, 90),
                                     t_point(80, 50), t_point(40, 50), t_point(40, 90), t_point(0, 90)}),
                            1);
        sheet.holes = {circle(100, 25, 8)};
        t_item ring = item(rectangle(0, 0, 30, 30), 2);
        ring.holes = {circle(15, 15, 10)};
        t_item l_shape = item(polygon({t_point(0, 0), t_point(24, 0), t_point(24, 8), t_point(8, 8),
                                       t_point(8, 20), t_point(0, 20)}),
                              3, 90);
        l_shape.allow_mirror = 1;
        all.push_back({"concave sheet with a hole",
                       {ring, l_shape, item(polygon({t_point(0, 0), t_point(20, 0), t_point(5, 15)}), 3, 45),
                        item(arched_part(), 2, 180), item(circle(0, 0, 4), 4), item(rectangle(0, 0, 5, 5), 6)},
                       {sheet}});
    }
    return all;
}

const t_cutter k_cutters[] = {
    {0, 0, 1}, {0, 1, 0.5}, {0, 2.5, 1}, {1, 1, 1}, {1, 2.5, 1}, {1, 3, 0.5}, {1, 2.5, 2},
};

} // namespace

// One test per scene, so that the scenes run side by side.
class NestingGapTable : public ::testing::TestWithParam<size_t> {};

TEST_P(NestingGapTable, EveryPieceInsideItsSheetApartAndAtLeastTheGapAway)
{
    const t_scene scene = scenes()[GetParam()];
    for (const t_cutter& cutter : k_cutters) {
        for (const t_orientation& o : k_orientations) {
            const std::string name = scene.name + ", cutter type " + std::to_string(cutter.type) + " diameter " +
                                     std::to_string(cutter.diameter) + " resolution " +
                                     std::to_string(cutter.resolution) + ", " + orientation_name(o);
            t_nesting_optimizer opt;
            opt.set_cutter_type(cutter.type);
            opt.set_cutter_diameter(cutter.diameter);
            opt.set_resolution(cutter.resolution);
            opt.set_starting_corner(o.corner);
            opt.set_starting_direction(o.direction);
            opt.set_random_seed(3);
            const t_run_record run = run_nesting(opt, scene.parts, scene.stock, nullptr, k_table_sagitta);
            ASSERT_EQ(run.finished_calls, 1) << name;
            EXPECT_GT(run.placed, 0) << name;
            expect_each_part_once(run, total_quantity(scene.parts));
            SCOPED_TRACE(name);
            expect_sound_layout(run, units_of(scene.stock), cutter.diameter, k_table_tolerance);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, NestingGapTable, ::testing::Range(size_t(0), scenes().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             std::string name = scenes()[info.param].name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });
