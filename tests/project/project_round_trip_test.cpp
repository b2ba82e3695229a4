// A project survives its own round trip: what is saved reads back field by
// field, and saving what was read gives the same bytes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "data/bar.h"
#include "data/interface_settings_data.h"
#include "data/project_file.h"
#include "data/project_info.h"
#include "data/true_shape_sheet.h"
#include "foundation/runtime_random.h"
#include "foundation/shape.h"
#include "project/cutting_project.h"
#include "project/results_csv.h"
#include "project_test_helpers.h"
#include "support/file_size_limit.h"
#include "support/test_files.h"

namespace {

// A small generator of its own so that the cases do not depend on others.
struct t_case_random {
    uint64_t state;
    // The +1 makes seed 0 start from state 1 rather than 0, a state the xorshift steps would never
    // leave.
    explicit t_case_random(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    // Three xorshift steps with shifts 13, 7 and 17 mix the state. The result keeps bits 11 to 42
    // of the new state.
    uint32_t next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return (uint32_t)(state >> 11);
    }
    // Inclusive range: in(1, 4) returns 1, 2, 3 or 4. high must be at least low.
    int in(int low, int high) { return low + (int)(next() % (uint32_t)(high - low + 1)); }
    // True or false from the low bit of the next value.
    bool coin() { return next() % 2 == 0; }
};

// Four corners in order (x0,y0), (x1,y0), (x1,y1), (x0,y1). The area is computed here, and the
// caller takes ownership of the new polygon.
t_polygon* rectangle_polygon(double x0, double y0, double x1, double y1)
{
    t_polygon* polygon = new t_polygon(t_vertex(x0, y0, 0), t_vertex(x1, y0, 1), t_vertex(x1, y1, 2),
                                       t_vertex(x0, y1, 3));
    polygon->compute_area();
    return polygon;
}

// A frame: an outer rectangle with one rectangular hole.
t_part frame_part(int length, int width, int quantity, const char* material, const char* label)
{
    // Starts from a zero-sized part; the outline and size are set below.
    t_part part = make_part("0", "0", quantity, material, 0, label);
    part.shape.shape = new t_shape();
    part.shape.shape->main_shape->polygon = rectangle_polygon(0, 0, length, width);
    // The hole's corners use integer division, so length 300 and width 200 give a hole from
    // (75,50) to (150,100).
    t_simple_shape* hole = new t_simple_shape(rectangle_polygon(length / 4, width / 4, length / 2, width / 2));
    // Allocates the hole list only when the shape does not have one yet.
    if (part.shape.shape->holes == nullptr)
        part.shape.shape->holes = new t_list();
    part.shape.shape->holes->push_back(hole);
    // Must run after the hole is added so that every bounding box, the hole's included, is up to
    // date.
    part.shape.shape->update_bounding_boxes();
    // A file name is set so that the round trip also checks that shape.filename is kept.
    part.shape.filename = "frame.dxf";
    part.length = length;
    part.width = width;
    part.rotation_step = 90;
    part.allow_mirror = 1;
    return part;
}

// Parts of the three kinds with random values: boards in grain or rotation
// mode, profiles with mitre angles and frames with holes; the stock of each.
void fill_random_project(t_cutting_project& project, uint64_t seed)
{
    // All values are drawn from r in a fixed order, so a seed always gives the same project.
    // Adding or moving a draw changes the projects of every seed.
    t_case_random r(seed);
    const bool grain_mode = r.coin();
    // These labels contain ';', a non-ASCII letter, quotes, '&', '<' and '>', which have a meaning
    // in XML or in ';'-separated text.
    const char* labels[] = {"Door", "Shelf; left", "Küche Ø", "\"quoted\"", "a&b<c>"};
    // Between 1 and 4 board part rows.
    for (int i = 0, n = r.in(1, 4); i < n; ++i) {
        t_part part = make_part(std::to_string(r.in(100, 900)).c_str(), std::to_string(r.in(80, 500)).c_str(),
                                r.in(1, 3), "wood", 0, labels[r.in(0, 4)]);
        if (r.coin())
            part.length = size_of((std::to_string(r.in(100, 900)) + " 3/8").c_str());
        // In grain mode each part has a grain from -1 to 2 and rotation -1. Otherwise grain is -1
        // and rotation is 0 or 1, so both ways are saved.
        if (grain_mode) {
            part.grain = (int8_t)r.in(-1, 2);
            part.allow_rotation = -1;
        } else {
            part.grain = -1;
            part.allow_rotation = (int8_t)r.in(0, 1);
        }
        part.customer = r.coin() ? "Smith" : "";
        part.id = r.in(-1, 50);
        part.color = r.in(0, 0xffffff);
        part.edge_band = t_edge_band_sides(r.coin() ? "ABS" : "", "", "PVC", "");
        part.grinding.left = r.in(0, 3);
        project.parts->push_back(part);
    }
    // Between 1 and 3 bar rows, each with its own pair of mitre angles.
    for (int i = 0, n = r.in(1, 3); i < n; ++i) {
        t_part profile = make_part(std::to_string(r.in(300, 2000)).c_str(), "0", r.in(1, 4), "alu", 0, "profile");
        profile.angle_1 = r.coin() ? 45 : 90;
        profile.angle_2 = r.in(30, 90);
        project.parts->push_back(profile);
    }
    // A glass frame only on half of the seeds. With no frame, no part uses the glass pane, so the
    // true-shape results stay empty.
    if (r.coin())
        project.parts->push_back(frame_part(r.in(200, 400), r.in(150, 300), r.in(1, 2), "glass", "frame"));

    t_stock_item board = make_stock("2800", "2070", r.in(1, 3), "wood", "board");
    // The board's grain is drawn only in grain mode, so the board and its parts agree on the mode.
    board.grain = (int8_t)(grain_mode ? r.in(-1, 2) : -1);
    // A price drawn in quarters, from 0 to 25.
    board.price = r.in(0, 100) / 4.0;
    board.trim.top = r.in(0, 10);
    board.priority = r.in(0, 2);
    project.stock->push_back(board);
    project.stock->push_back(make_stock("6000", "0", r.in(2, 4), "alu", "bar"));
    t_stock_item pane = make_stock("1200", "800", 2, "glass", "pane");
    // The pane gets a polygon outline that matches its 1200 x 800 size, so it is saved as shaped
    // stock.
    pane.shape.shape = new t_shape();
    pane.shape.shape->main_shape->polygon = rectangle_polygon(0, 0, 1200, 800);
    pane.shape.shape->update_bounding_boxes();
    project.stock->push_back(pane);

    // Every section of the technical parameters away from its defaults.
    t_technical_parameters& p = *project.technical_parameters;
    p.rectangular.cutter_thickness = size_of("3 1/8");
    p.rectangular.optimization_level = 1;
    p.rectangular.number_of_stages = r.in(2, 4);
    p.linear.cutter_thickness = r.in(2, 5);
    p.linear.optimization_level = 1;
    p.linear.minimal_useful_size = r.in(0, 20);
    p.true_shape.optimization_level = 1;
    p.true_shape.resolution = 2;
    p.true_shape.cutter_diameter = r.in(0, 5);
    p.true_shape.starting_corner = (uint8_t)r.in(0, 3);
    p.round_to_fractional_index = r.in(0, 4);
    p.price_per_what = r.in(0, 2);
}

// format_raw prints with no indentation or line breaks, so the text can be compared exactly.
std::string xml_of(const pugi::xml_node& node)
{
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return out.str();
}

std::string parameters_xml(const t_technical_parameters& parameters)
{
    pugi::xml_document doc;
    // Writes the parameters under a fresh "p" node, so two sets of parameters can be compared as
    // text.
    parameters.write_xml(doc.append_child("p"), true, true, true);
    return xml_of(doc);
}

// Works for any record with write_xml(node). Comparing the XML text covers every field the record
// writes.
template <class T>
std::string record_xml(const T& record)
{
    pugi::xml_document doc;
    record.write_xml(doc.append_child("r"));
    return xml_of(doc);
}

template <class T>
std::string records_xml(const t_list& list)
{
    std::string text;
    for (t_list_node* node = list.head; node; node = node->next)
        text += record_xml(*static_cast<const T*>(node->item));
    return text;
}

void expect_parts_equal(const t_parts_list& a, const t_parts_list& b)
{
    // A fatal count mismatch returns from this helper only; the calling test goes on.
    ASSERT_EQ(a.count, b.count);
    for (int32_t i = 0; i < a.count; ++i) {
        SCOPED_TRACE(i);
        const t_part& x = a.items[i];
        const t_part& y = b.items[i];
        // Single fields are also compared after operator==, so a failure shows which field
        // differs.
        EXPECT_TRUE(x == y);
        EXPECT_EQ(x.length, y.length);
        EXPECT_EQ(x.width, y.width);
        EXPECT_EQ(x.quantity, y.quantity);
        EXPECT_EQ(x.grain, y.grain);
        EXPECT_EQ(x.allow_rotation, y.allow_rotation);
        EXPECT_EQ(x.angle_1, y.angle_1);
        EXPECT_EQ(x.angle_2, y.angle_2);
        EXPECT_EQ(x.rotation_step, y.rotation_step);
        EXPECT_EQ(x.allow_mirror, y.allow_mirror);
        EXPECT_EQ(x.has_outline(), y.has_outline());
        // Shapes are compared only when both parts have one; a mismatch in has_outline is already
        // reported above.
        if (x.has_outline() && y.has_outline()) {
            EXPECT_TRUE(x.shape.shape->equals(*y.shape.shape));
            EXPECT_EQ(x.shape.shape->hole_count(), y.shape.shape->hole_count());
            EXPECT_STREQ(x.shape.filename.c_str(), y.shape.filename.c_str());
        }
        EXPECT_STREQ(x.label.c_str(), y.label.c_str());
        EXPECT_STREQ(x.customer.c_str(), y.customer.c_str());
        EXPECT_EQ(x.id, y.id);
        EXPECT_EQ(x.color, y.color);
        EXPECT_EQ(x.use_it, y.use_it);
        EXPECT_EQ(x.utilized_in_optimization, y.utilized_in_optimization);
        EXPECT_EQ(x.is_linear(), y.is_linear());
        EXPECT_EQ(x.is_rectangular(), y.is_rectangular());
        EXPECT_EQ(x.is_true_shape(), y.is_true_shape());
    }
}

// Everything a project file holds, to be saved and read back.
struct t_loaded {
    t_parts_list parts;
    t_stock_list stock;
    t_technical_parameters parameters;
    t_sheet_result_list sheets;
    t_list bars;
    t_list nested;
    t_interface_settings_data settings;
    t_project_info info;
    ~t_loaded()
    {
        for (t_list_node* node = bars.head; node; node = node->next)
            delete static_cast<t_bar*>(node->item);
        for (t_list_node* node = nested.head; node; node = node->next)
            delete static_cast<t_true_shape_sheet*>(node->item);
    }
    // Loads every section, including the results of all three engines, the interface settings and
    // the project info.
    bool load(const std::string& path)
    {
        return load_project_file(path.c_str(), &parts, true, &stock, true, &parameters, true, nullptr, false, &sheets,
                                 true, &bars, true, &settings, true, nullptr, nullptr, &info, &nested, true);
    }
    // Writes the same members back, so that the bytes can be compared with the first save.
    bool save(const std::string& path) const
    {
        return save_project_file(path.c_str(), &parts, &stock, &parameters, nullptr, &sheets, &bars, &info, &settings,
                                 nullptr, nullptr, &nested);
    }
};

// Saves the project together with whatever results its three engines hold; the lists are empty if
// no run took place.
bool save_whole_project(const t_cutting_project& project, const t_interface_settings_data& settings,
                        const t_project_info& info, const std::string& path)
{
    return save_project_file(path.c_str(), project.parts, project.stock, project.technical_parameters, nullptr,
                             project.rectangular_results, project.linear_results, &info, &settings, nullptr, nullptr,
                             project.true_shape_results);
}

void expect_round_trip(const t_cutting_project& project, const std::string& path)
{
    // Settings and info are given non-default values, so that their round trip is also checked.
    t_interface_settings_data settings;
    settings.language = "German";
    settings.line_thickness_cuts = 3;
    t_project_info info;
    info.demand_file_name = "/home/u/kitchen.xml";
    info.comments = "draft";
    ASSERT_TRUE(save_whole_project(project, settings, info, path));
    // The bytes are kept now, because the second save below writes over the same file.
    const std::string saved = file_bytes(path);

    t_loaded loaded;
    ASSERT_TRUE(loaded.load(path));
    expect_parts_equal(*project.parts, loaded.parts);
    ASSERT_EQ(project.stock->count, loaded.stock.count);
    for (int32_t i = 0; i < loaded.stock.count; ++i) {
        // Stock items are compared through their XML, one at a time, with the index in the
        // message.
        EXPECT_EQ(record_xml(project.stock->items[i]), record_xml(loaded.stock.items[i])) << i;
        EXPECT_EQ(project.stock->items[i].has_outline(), loaded.stock.items[i].has_outline()) << i;
    }
    EXPECT_EQ(parameters_xml(*project.technical_parameters), parameters_xml(loaded.parameters));
    EXPECT_EQ(record_xml(settings), record_xml(loaded.settings));
    EXPECT_STREQ(loaded.info.comments.c_str(), "draft");
    EXPECT_EQ(loaded.sheets.count(), project.rectangular_results->count());
    EXPECT_EQ(records_xml<t_sheet_result>(project.rectangular_results->layouts),
              records_xml<t_sheet_result>(loaded.sheets.layouts));
    EXPECT_EQ(loaded.bars.count, project.linear_results->count);
    EXPECT_EQ(records_xml<t_bar>(*project.linear_results), records_xml<t_bar>(loaded.bars));
    EXPECT_EQ(loaded.nested.count, project.true_shape_results->count);
    EXPECT_EQ(records_xml<t_true_shape_sheet>(*project.true_shape_results),
              records_xml<t_true_shape_sheet>(loaded.nested));

    // Saving what was read gives the same bytes.
    ASSERT_TRUE(loaded.save(path));
    EXPECT_EQ(file_bytes(path), saved);
}

}  // namespace

// Forty seeds with no optimization run, so every result list in the file is empty.
TEST(ProjectRoundTrip, RandomProjectsWithoutResults)
{
    const std::string path = temp_path("round_trip_plain.xml");
    for (uint64_t seed = 0; seed < 40; ++seed) {
        SCOPED_TRACE(seed);
        t_cutting_project project;
        fill_random_project(project, seed);
        expect_round_trip(project, path);
    }
    std::remove(path.c_str());
}

// Each seed must give board and bar results. True-shape results appear only on seeds that drew a
// frame. The counter below makes sure that at least one seed round-trips nested sheets.
TEST(ProjectRoundTrip, RandomProjectsWithResultsOfAllThreeEngines)
{
    const std::string path = temp_path("round_trip_results.xml");
    int with_all_three = 0;
    for (uint64_t seed = 0; seed < 6; ++seed) {
        SCOPED_TRACE(seed);
        t_cutting_project project;
        fill_random_project(project, seed);
        project.run_all_optimizations(nullptr);
        ASSERT_GT(project.rectangular_results->count(), 0);
        ASSERT_GT(project.linear_results->count, 0);
        if (project.true_shape_results->count > 0)
            ++with_all_three;
        expect_round_trip(project, path);
    }
    EXPECT_GT(with_all_three, 0);
    std::remove(path.c_str());
}

namespace {

// The pieces of the layouts as text: board, then every piece's place.
std::string layouts_text(const t_sheet_result_list& sheets)
{
    // One line per layout: the board "LxW:", then each piece as "top_x,top_y-bottom_x,bottom_y".
    std::string text;
    for (t_list_node* node = sheets.layouts.head; node; node = node->next) {
        const t_sheet_result& layout = *static_cast<const t_sheet_result*>(node->item);
        text += text_of(layout.board.length) + "x" + text_of(layout.board.width) + ":";
        for (int32_t j = 0; j < layout.num_pieces; ++j) {
            const t_placed_part& piece = layout.pieces[j];
            text += " " + text_of(piece.top_x) + "," + text_of(piece.top_y) + "-" + text_of(piece.bottom_x) + "," +
                    text_of(piece.bottom_y);
        }
        text += "\n";
    }
    return text;
}

}  // namespace

// Runs once for each engine value from 0 to 2. Both parts have rotation locked, and the board has
// grain 1. "fits" (2100 x 560) fits the 2800 x 2070 board as it stands. "turned only" (560 x 2100)
// fits only when turned, because 2100 is more than 2070. So exactly one piece, 2100 x 560, must be
// placed.
TEST(ProjectRoundTrip, LockedPartOnGrainedBoardIsNeverTurnedAndKeepsItsLock)
{
    const std::string path = temp_path("locked.xml");
    for (int engine = 0; engine < 3; ++engine) {
        SCOPED_TRACE(engine);
        t_cutting_project project;
        t_part fits = make_part("2100", "560", 1, "oak", 0, "fits");
        fits.grain = -1;
        fits.allow_rotation = 0;
        t_part turned_only = make_part("560", "2100", 1, "oak", 0, "turned only");
        turned_only.grain = -1;
        turned_only.allow_rotation = 0;
        project.parts->push_back(fits);
        project.parts->push_back(turned_only);
        t_stock_item board = make_stock("2800", "2070", 1, "oak", "board");
        board.grain = 1;
        project.stock->push_back(board);
        project.technical_parameters->rectangular.which_optimization_engine = engine;
        project.technical_parameters->rectangular.optimization_level = 1;
        project.run_all_optimizations(nullptr);
        ASSERT_EQ(project.rectangular_results->count(), 1);
        const t_sheet_result& layout =
            *static_cast<const t_sheet_result*>(project.rectangular_results->layouts.head->item);
        ASSERT_EQ(layout.num_pieces, 1);
        EXPECT_EQ(layout.pieces[0].bottom_x.to_double() - layout.pieces[0].top_x.to_double(), 2100);
        EXPECT_EQ(layout.pieces[0].bottom_y.to_double() - layout.pieces[0].top_y.to_double(), 560);
        const std::string before = layouts_text(*project.rectangular_results);

        // Saved and reopened: the lock is kept, and the same run gives the
        // same layouts.
        t_project_info info;
        // Saved without any results, so the reopened project must rebuild its layouts by running
        // again.
        ASSERT_TRUE(save_project_file(path.c_str(), project.parts, project.stock, project.technical_parameters,
                                      nullptr, nullptr, nullptr, &info, nullptr, nullptr, nullptr));
        t_cutting_project reopened;
        ASSERT_TRUE(load_project_file(path.c_str(), reopened.parts, true, reopened.stock, true,
                                      reopened.technical_parameters, true, nullptr, false, nullptr, false, nullptr,
                                      false, nullptr, false, nullptr, nullptr, nullptr));
        EXPECT_EQ(reopened.parts->items[0].allow_rotation, 0);
        EXPECT_EQ(reopened.parts->items[1].allow_rotation, 0);
        reopened.run_all_optimizations(nullptr);
        // The same layout text after reopening shows that the lock and the settings came back, and
        // that the run repeats exactly.
        EXPECT_EQ(layouts_text(*reopened.rectangular_results), before);
    }
    std::remove(path.c_str());
}

TEST(ProjectRoundTrip, ProfileProjectGivesTheSameBarsAfterReopening)
{
    const std::string path = temp_path("profiles.xml");
    t_cutting_project project;
    // Four profiles of 700, 850, 1000 and 1150, with 3 of each, have these pairs of angles at
    // their ends.
    const int angles[][2] = {{45, 45}, {45, 90}, {30, 60}, {90, 90}};
    for (int i = 0; i < 4; ++i) {
        t_part profile = make_part(std::to_string(700 + 150 * i).c_str(), "0", 3, "alu", 0, "mitre");
        profile.angle_1 = angles[i][0];
        profile.angle_2 = angles[i][1];
        project.parts->push_back(profile);
    }
    project.stock->push_back(make_stock("6000", "0", 10, "alu", "bar"));
    project.technical_parameters->linear.cutter_thickness = 4;
    project.technical_parameters->linear.optimization_level = 1;
    project.run_all_optimizations(nullptr);
    ASSERT_GT(project.linear_results->count, 0);
    const std::string bars_before = records_xml<t_bar>(*project.linear_results);

    t_project_info info;
    // No bars are saved here; only the parts, the stock and the parameters.
    ASSERT_TRUE(save_project_file(path.c_str(), project.parts, project.stock, project.technical_parameters, nullptr,
                                  nullptr, nullptr, &info, nullptr, nullptr, nullptr));
    t_cutting_project reopened;
    ASSERT_TRUE(load_project_file(path.c_str(), reopened.parts, true, reopened.stock, true,
                                  reopened.technical_parameters, true, nullptr, false, nullptr, false, nullptr, false,
                                  nullptr, false, nullptr, nullptr, nullptr));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(reopened.parts->items[i].angle_1, angles[i][0]);
        EXPECT_EQ(reopened.parts->items[i].angle_2, angles[i][1]);
    }
    // The linear settings come back although no bar was saved.
    EXPECT_EQ(reopened.technical_parameters->linear.cutter_thickness, 4);
    reopened.run_all_optimizations(nullptr);
    // The bars are rebuilt from the reloaded data alone and must match the first run's XML.
    EXPECT_EQ(records_xml<t_bar>(*reopened.linear_results), bars_before);
    std::remove(path.c_str());
}

TEST(ProjectRoundTrip, ResultsCsvUnderFileSizeLimitKeepsTheOldFile)
{
    const std::string path = temp_path("results_limit.csv");
    t_cutting_project project;
    // Sixty part rows, 100 to 159 long, with 2 of each, so the CSV grows past 4096 bytes, as
    // checked below.
    for (int i = 0; i < 60; ++i)
        project.parts->push_back(make_part(std::to_string(100 + i).c_str(), "90", 2, "wood", 0, "piece"));
    project.stock->push_back(make_stock("2800", "2070", 10, "wood", "board"));
    project.technical_parameters->rectangular.optimization_level = 1;
    project.run_all_optimizations(nullptr);
    // An old file of 5001 bytes, whose content must survive the save that is refused.
    const std::string old = std::string(5000, 'x') + "\n";
    write_file(path, old);
    // Under the limit the writer's save gives 0, and the file must still hold the old bytes.
    EXPECT_EQ(save_under_file_size_limit(
                  [&] { return write_results_csv(project, path.c_str(), ';', true, true, true); }),
              0);
    EXPECT_EQ(file_bytes(path), old);
    // Without the limit, the same write succeeds and replaces the old file with a CSV that starts
    // with its version line.
    ASSERT_TRUE(write_results_csv(project, path.c_str(), ';', true, true, true));
    EXPECT_GT(file_bytes(path).size(), 4096u);
    EXPECT_EQ(file_bytes(path).compare(0, 8, "VERSION;"), 0);
    std::remove(path.c_str());
}
