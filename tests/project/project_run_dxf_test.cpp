// project_run --dxf and --bars-dxf: the drawings of real runs read back as a
// workshop's CAD program reads them (tests/drawing/check_dxf.py, ezdxf) and
// compared with the results the run saved.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "bench/project_run/project_run_tool.h"
#include "data/bar.h"
#include "data/project_file.h"
#include "data/project_info.h"
#include "data/true_shape_sheet.h"
#include "drawing/dxf_check.h"
#include "engines/nesting/hole.h"
#include "project/cutting_project.h"
#include "project_test_helpers.h"
#include "support/test_files.h"

namespace {

// The tool's return value and everything it wrote to standard error; standard output is not kept.
// answer starts at -1, so a result that was never set cannot pass a check for 0.
struct t_run {
    int answer = -1;
    std::string err;
};

// Runs the tool in-process with the program name put in front as argv[0], so callers pass only
// options. Both streams are temporary files. After the call the error file is read back in
// 512-byte chunks and both files are closed, which discards whatever went to standard output.
t_run run(std::vector<const char*> arguments)
{
    arguments.insert(arguments.begin(), "project_run");
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    t_run result;
    result.answer = run_project_tool(static_cast<int>(arguments.size()), arguments.data(), out, err);
    // The tool's writes leave the file position at the end; without rewinding, fread would return
    // 0 at once and err would stay empty.
    std::rewind(err);
    char buffer[512];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, err)) > 0)
        result.err.append(buffer, n);
    std::fclose(out);
    std::fclose(err);
    return result;
}

// What check_dxf.py --detail says about one entity.
struct t_entity {
    std::string kind;  // LWPOLYLINE, CIRCLE or TEXT
    std::string layer;
    // Read for polylines and circles only; a TEXT entity keeps 0.
    int colour = 0;
    std::vector<double> numbers;  // box and vertices (x, y, bulge); centre and radius; insertion and height
    // Only TEXT entities fill this, with everything after the first '|' of their line.
    std::string text;
};

// Turns check_dxf.py --detail output into entities in drawing order, and the leading word of each
// line picks the kind. VERTEX lines add x, y and bulge to the entity before them, so a polyline's
// numbers are its four box values followed by three per vertex: a rectangle gives 4 + 4 × 3 = 16.
// Lines with any other leading word, such as AUDIT or BBOX, are skipped, as is a VERTEX with no
// entity before it.
std::vector<t_entity> entities_of(const std::vector<std::string>& lines)
{
    std::vector<t_entity> entities;
    for (const std::string& line : lines) {
        // Only the part before the first '|' is parsed as words and numbers; find gives npos when
        // there is no '|', and substr then keeps the whole line.
        std::istringstream in(line.substr(0, line.find('|')));
        std::string kind;
        in >> kind;
        if (kind == "VERTEX" && !entities.empty()) {
            double x, y, bulge;
            in >> x >> y >> bulge;
            entities.back().numbers.insert(entities.back().numbers.end(), {x, y, bulge});
            continue;
        }
        if (kind != "LWPOLYLINE" && kind != "CIRCLE" && kind != "TEXT")
            continue;
        t_entity entity;
        entity.kind = kind;
        in >> entity.layer;
        if (kind == "LWPOLYLINE") {
            // After the layer come the closed flag, the box's minimum x and y and maximum x and y,
            // the vertex count and the colour; count is read only to reach the colour.
            int closed, count;
            double box[4];
            in >> closed >> box[0] >> box[1] >> box[2] >> box[3] >> count >> entity.colour;
            // Every outline the export writes must be a closed polyline; the message shows the
            // offending line.
            EXPECT_EQ(closed, 1) << line;
            entity.numbers.assign(box, box + 4);
        } else if (kind == "CIRCLE") {
            double x, y, r;
            in >> x >> y >> r >> entity.colour;
            entity.numbers = {x, y, r};
        } else {
            double x, y, h;
            in >> x >> y >> h;
            entity.numbers = {x, y, h};
            // The text may hold spaces and colons, so it is taken raw from the line rather than
            // through the stream.
            entity.text = line.substr(line.find('|') + 1);
        }
        entities.push_back(entity);
    }
    return entities;
}

// Keeps the entities of one kind in their original order, which the tests rely on to pair entities
// with saved shapes one by one.
std::vector<t_entity> of_kind(const std::vector<t_entity>& entities, const std::string& kind)
{
    std::vector<t_entity> found;
    for (const t_entity& entity : entities)
        if (entity.kind == kind)
            found.push_back(entity);
    return found;
}

// A size mismatch stops only this helper, because ASSERT returns from the void function, not the
// calling test. Each number must agree to within 1e-5, and a failure names its index.
void expect_numbers(const std::vector<double>& actual, const std::vector<double>& expected, const std::string& what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5) << what << " number " << i;
}

// --- nested sheets

t_shape* polygon_shape(const std::vector<t_point>& points, int arc_edge = -1, t_point center = t_point(),
                       uint8_t direction = 0)
{
    // Builds a heap polygon from the points, optionally with one arc edge. Edge i runs from vertex
    // i to vertex i + 1, and its radius is the distance from center to vertex i. For the tab, edge
    // 1 runs from (200, 0) to (200, 160) about (200, 80): radius 80, a half circle. The new shape
    // is returned for a part or stock item to hold.
    t_polygon* polygon = new t_polygon(static_cast<int>(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
        polygon->vertices[i] = points[i];
    if (arc_edge >= 0) {
        polygon->edges[arc_edge].is_arc = 1;
        polygon->edges[arc_edge].direction = direction;
        polygon->edges[arc_edge].center = center;
        polygon->edges[arc_edge].radius = point_distance(center, points[arc_edge]);
    }
    // Run after the arc edge is set, so that the arc points, box and area reflect it.
    polygon->update_arc_points(1e-9);
    polygon->update_bounding_box();
    polygon->compute_area();
    t_shape* shape = new t_shape();
    shape->main_shape->polygon = polygon;
    shape->main_shape->update_bounding_box();
    return shape;
}

// The sizes are given as "0" and then taken from the outline's box, so they match the shape: the
// triangle from (0, 0), (250, 0), (0, 150) gets length 250 and width 150.
t_part outline_part(const char* label, int quantity, t_shape* shape)
{
    t_part part = make_part("0", "0", quantity, "steel", 0, label);
    part.shape.shape = shape;
    const t_bounding_box& box = shape->main_shape->bbox;
    part.length = box.max.x - box.min.x;
    part.width = box.max.y - box.min.y;
    return part;
}

// Steel plate 1200 x 800 with a round hole; a tab with a rounded end, a
// triangular and a round hole; discs; L shapes and triangles.
void write_nesting_project(const std::string& path)
{
    // The units add up to 2 + 3 + 2 + 2 = 9, the number the test expects to be placed; only the
    // two tabs carry holes.
    t_parts_list parts;
    t_shape* tab = polygon_shape({t_point(0, 0), t_point(200, 0), t_point(200, 160), t_point(0, 160)}, 1,
                                 t_point(200, 80), 0);
    // The tab gets two holes: a circle of radius 30 at (150, 80) and a triangle in its lower left
    // corner.
    tab->holes->push_back(new t_simple_shape(new t_circle(150, 80, 30)));
    t_polygon* notch = new t_polygon(t_vertex(20, 20, 0), t_vertex(80, 20, 0), t_vertex(20, 80, 0));
    tab->holes->push_back(new t_simple_shape(notch));
    parts.push_back(outline_part("tab", 2, tab));
    t_shape* disc = new t_shape();
    disc->main_shape->circle = new t_circle(60, 60, 60);
    disc->main_shape->update_bounding_box();
    parts.push_back(outline_part("disc", 3, disc));
    // The boxes are updated again after set_l_shape, because polygon_shape computed them for the
    // single starting point.
    t_shape* l_shape = polygon_shape({t_point(0, 0)});
    l_shape->main_shape->polygon->set_l_shape(300, 200, 200, 100);
    l_shape->main_shape->polygon->update_bounding_box();
    l_shape->main_shape->update_bounding_box();
    parts.push_back(outline_part("L", 2, l_shape));
    parts.push_back(outline_part("triangle", 2, polygon_shape({t_point(0, 0), t_point(250, 0), t_point(0, 150)})));

    t_stock_list stock;
    // There are three plates of 1200 × 800, each with one round hole of radius 50 at (1100, 700),
    // so every saved sheet layout brings one sheet hole.
    t_stock_item plate = make_stock("1200", "800", 3, "steel", "plate");
    plate.shape.shape = polygon_shape({t_point(0, 0), t_point(1200, 0), t_point(1200, 800), t_point(0, 800)});
    plate.shape.shape->holes->push_back(new t_simple_shape(new t_circle(1100, 700, 50)));
    stock.push_back(plate);

    t_technical_parameters parameters;
    parameters.true_shape.optimization_level = 1;
    parameters.true_shape.resolution = 2;
    t_project_info info;
    ASSERT_TRUE(save_project_file(path.c_str(), &parts, &stock, &parameters, nullptr, nullptr, nullptr, &info,
                                  nullptr, nullptr, nullptr));
}

// Owns the sheets loaded from the saved project and deletes each one when the test ends, including
// after an ASSERT returns early.
struct t_saved_sheets {
    t_list sheets;
    ~t_saved_sheets()
    {
        for (t_list_node* node = sheets.head; node; node = node->next)
            delete static_cast<t_true_shape_sheet*>(node->item);
    }
};

// Works on a copy so the box can be refreshed without changing the loaded sheet, which is const
// here.
t_bounding_box outline_box(const t_simple_shape& shape)
{
    t_simple_shape copy(shape);
    copy.update_bounding_box();
    return copy.bbox;
}

// The bulge of the arc from a to b about c: the tangent of a quarter of
// its sweep, negative for a clockwise arc.
double bulge_of(const t_point& a, const t_point& b, const t_edge& edge)
{
    const double from = std::atan2(a.y - edge.center.y, a.x - edge.center.x);
    const double to = std::atan2(b.y - edge.center.y, b.x - edge.center.x);
    // For the tab's end, a = (200, 0) and b = (200, 160) about (200, 80). from is -π/2 and to is
    // π/2, so a counter-clockwise arc sweeps π and gives tan(π/4) = 1. A clockwise one gives from
    // - to = -π, which is raised to π, so its bulge is -1.
    double sweep = edge.direction == k_arc_clockwise ? from - to : to - from;
    // A sweep of 0 or less is lifted by full turns, so an arc whose two ends coincide counts as a
    // whole circle, 2π.
    while (sweep <= 0)
        sweep += 2 * M_PI;
    return edge.direction == k_arc_clockwise ? -std::tan(sweep / 4) : std::tan(sweep / 4);
}

// What the drawing must hold for an outline moved by (dx, dy): a polyline's
// vertices with their bulges, or a circle's centre and radius.
void expect_outline(const t_entity& entity, const t_simple_shape& shape, double dx, double dy, const char* layer,
                    int colour, const std::string& what, int& arcs)
{
    // Circles are compared by their moved centre and their unchanged radius. Polygons are compared
    // vertex by vertex, each moved by (dx, dy) and paired with the bulge of the edge that starts
    // there; the last edge wraps back to vertex 0. arcs counts every arc edge met, across all
    // calls.
    EXPECT_EQ(entity.layer, layer) << what;
    EXPECT_EQ(entity.colour, colour) << what;
    if (shape.circle != nullptr) {
        EXPECT_EQ(entity.kind, "CIRCLE") << what;
        expect_numbers(entity.numbers, {shape.circle->center.x + dx, shape.circle->center.y + dy,
                                        shape.circle->radius}, what);
        return;
    }
    ASSERT_NE(shape.polygon, nullptr) << what;
    EXPECT_EQ(entity.kind, "LWPOLYLINE") << what;
    const t_polygon& polygon = *shape.polygon;
    std::vector<double> expected;
    for (int i = 0; i < polygon.num_vertices; ++i) {
        const t_point& a = polygon.vertices[i].point;
        const t_point& b = polygon.vertices[(i + 1) % polygon.num_vertices].point;
        const bool arc = polygon.edges[i].is_arc != 0;
        arcs += arc ? 1 : 0;
        expected.insert(expected.end(), {a.x + dx, a.y + dy, arc ? bulge_of(a, b, polygon.edges[i]) : 0.0});
    }
    ASSERT_GE(entity.numbers.size(), 4u) << what;
    // The first four numbers are ezdxf's box, not vertices, so only the rest are compared.
    expect_numbers(std::vector<double>(entity.numbers.begin() + 4, entity.numbers.end()), expected, what);
}

TEST(ProjectRunDxf, EveryNestedSheetWithItsPiecesWhereTheRunPlacedThem)
{
    const std::string in_path = temp_path("nesting_in.xml");
    const std::string out_path = temp_path("nesting_out.xml");
    const std::string dxf_path = temp_path("nesting.dxf");
    write_nesting_project(in_path);
    const t_run result = run({"--project", in_path.c_str(), "--save", out_path.c_str(), "--dxf", dxf_path.c_str()});
    ASSERT_EQ(result.answer, 0) << result.err;

    t_saved_sheets saved;
    // The final true loads the true-shape sheets the run placed; every other section is left
    // unread.
    ASSERT_TRUE(load_project_file(out_path.c_str(), nullptr, false, nullptr, false, nullptr, false, nullptr, false,
                                  nullptr, false, nullptr, false, nullptr, false, nullptr, nullptr, nullptr,
                                  &saved.sheets, true));
    ASSERT_GT(saved.sheets.count, 0);

    int status = -1;
    const std::vector<std::string> lines = check_dxf_files({"--detail", dxf_path}, status);
    ASSERT_EQ(status, 0) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines_of(lines, "AUDIT"), std::vector<std::string>{"AUDIT 0 0"});
    const std::vector<t_entity> entities = entities_of(lines);
    const std::vector<t_entity> polylines = of_kind(entities, "LWPOLYLINE");
    const std::vector<t_entity> circles = of_kind(entities, "CIRCLE");
    const std::vector<t_entity> texts = of_kind(entities, "TEXT");

    // The sheets stacked from the bottom up, 1.4 text heights (50) apart,
    // each from the lower corner of its outline's box; polylines and
    // circles each in the order they were drawn.
    size_t next_polyline = 0;
    size_t next_circle = 0;
    // Circles and polylines come from two separate queues because of_kind split them. A null
    // result means the drawing ran out of that kind before the saved sheets did.
    auto take = [&](const t_simple_shape& shape) -> const t_entity* {
        if (shape.circle != nullptr)
            return next_circle < circles.size() ? &circles[next_circle++] : nullptr;
        return next_polyline < polylines.size() ? &polylines[next_polyline++] : nullptr;
    };
    double offset = 0;
    int arcs = 0, sheet_holes = 0, piece_holes = 0, pieces = 0;
    int sheet_number = 0;
    for (t_list_node* node = saved.sheets.head; node; node = node->next) {
        const t_true_shape_sheet& sheet = *static_cast<const t_true_shape_sheet*>(node->item);
        const std::string what = "sheet " + std::to_string(++sheet_number);
        const t_bounding_box box = outline_box(sheet.main_shape);
        // dx and dy move the sheet box's lower corner to (0, offset). Its holes and pieces get the
        // same shift, so they keep their place on the sheet. A first sheet whose box is 0..1200 ×
        // 0..800 gets dx = dy = 0.
        const double dx = -box.min.x;
        const double dy = offset - box.min.y;
        const t_entity* outline = take(sheet.main_shape);
        ASSERT_NE(outline, nullptr) << what;
        // Outlines are expected with colour 0, sheet holes with colour 1 and piece holes with
        // colour 5, all on layer "0".
        expect_outline(*outline, sheet.main_shape, dx, dy, "0", 0, what, arcs);
        for (int32_t h = 0; h < sheet.num_holes; ++h, ++sheet_holes) {
            const t_entity* hole = take(sheet.holes[h].shape);
            ASSERT_NE(hole, nullptr) << what;
            expect_outline(*hole, sheet.holes[h].shape, dx, dy, "0", 1, what + " hole", arcs);
        }
        for (int32_t j = 0; j < sheet.num_pieces; ++j, ++pieces) {
            const t_true_shape_piece& piece = sheet.pieces[j];
            const std::string piece_what = what + " piece " + std::to_string(j) + " " + piece.label.c_str();
            const t_entity* entity = take(piece.main_shape);
            ASSERT_NE(entity, nullptr) << piece_what;
            expect_outline(*entity, piece.main_shape, dx, dy, "0", 0, piece_what, arcs);
            // Inside the sheet's box (ezdxf's box takes in the arcs).
            if (entity->kind == "LWPOLYLINE") {
                EXPECT_GE(entity->numbers[0], -1e-3) << piece_what;
                EXPECT_GE(entity->numbers[1], offset - 1e-3) << piece_what;
                EXPECT_LE(entity->numbers[2], box.max.x - box.min.x + 1e-3) << piece_what;
                EXPECT_LE(entity->numbers[3], offset + box.max.y - box.min.y + 1e-3) << piece_what;
            }
            for (int32_t h = 0; h < piece.num_holes; ++h, ++piece_holes) {
                const t_entity* hole = take(piece.holes[h].shape);
                ASSERT_NE(hole, nullptr) << piece_what;
                expect_outline(*hole, piece.holes[h].shape, dx, dy, "0", 5, piece_what + " hole", arcs);
            }
        }
        ASSERT_LT(size_t(sheet_number - 1), texts.size());
        EXPECT_EQ(texts[sheet_number - 1].text, "plate:" + std::to_string(sheet.quantity) + "x");
        // The sheet's label sits at x 0, 10 above the top of its outline, with height 50; for an
        // 800-high first sheet that is y 810.
        expect_numbers(texts[sheet_number - 1].numbers, {0, offset + box.max.y - box.min.y + 10, 50}, what);
        // The next sheet starts 70 above this one's top: after an 800-high sheet at 0, it starts
        // at 870.
        offset += box.max.y - box.min.y + 70;
    }
    // Every polyline and circle in the drawing must belong to a saved outline; leftovers would be
    // entities the run never placed.
    EXPECT_EQ(next_polyline, polylines.size());
    EXPECT_EQ(next_circle, circles.size());
    EXPECT_EQ(texts.size(), size_t(sheet_number));
    // Every part unit went on a sheet: 9 pieces, the tabs' two holes each,
    // the plates' round hole each, the tabs' rounded ends as bulges.
    int placed = 0;
    // A layout with quantity q is cut q times, so its pieces count q times towards the 9 units.
    for (t_list_node* node = saved.sheets.head; node; node = node->next)
        placed += static_cast<const t_true_shape_sheet*>(node->item)->num_pieces *
                  static_cast<const t_true_shape_sheet*>(node->item)->quantity;
    EXPECT_EQ(placed, 9);
    EXPECT_EQ(piece_holes, 2 * (pieces - 7));  // the tabs only
    // Each layout is one plate, and the plate has exactly one hole.
    EXPECT_EQ(sheet_holes, saved.sheets.count);
    EXPECT_GE(arcs, 1);
    std::remove(in_path.c_str());
    std::remove(out_path.c_str());
    std::remove(dxf_path.c_str());
}

// The example of nested flanges and discs once gave an empty drawing.
TEST(ProjectRunDxf, NestingExampleIsDrawn)
{
    const std::string dxf_path = temp_path("nesting_example.dxf");
    const std::string project = std::string(TREVALO_SOURCE_DIR) + "/examples/nesting.xml";
    // The run must succeed and leave a drawing that check_dxf reads without error.
    ASSERT_EQ(run({"--project", project.c_str(), "--dxf", dxf_path.c_str()}).answer, 0);
    int status = -1;
    const std::vector<std::string> lines = check_dxf_files({dxf_path}, status);
    ASSERT_EQ(status, 0) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines_of(lines, "LWPOLYLINE").size(), 1u + 6u);  // the plate and six flanges
    EXPECT_EQ(lines_of(lines, "CIRCLE").size(), 6u + 8u);      // their holes and eight discs
    // The extent check_dxf reports for the whole drawing must be exactly 1500 by 1000 from the
    // origin.
    EXPECT_EQ(lines_of(lines, "BBOX"), std::vector<std::string>{"BBOX 0.000000 0.000000 1500.000000 1000.000000"});
    std::remove(dxf_path.c_str());
}

TEST(ProjectRunDxf, DrawingNameMustEndInDxf)
{
    const std::string project = std::string(TREVALO_SOURCE_DIR) + "/examples/nesting.xml";
    // Each name is rejected: an upper-case extension (the check is case-sensitive), no extension,
    // an extension with no name before it, and .dxf followed by more text.
    for (const char* name : {"out.DXF", "out", ".dxf", "out.dxf.txt"}) {
        const t_run result = run({"--project", project.c_str(), "--dxf", name});
        EXPECT_EQ(result.answer, 2) << name;
        // rfind at position 0 checks that standard error begins with this message; more may follow
        // it.
        EXPECT_EQ(result.err.rfind(std::string("project_run: --dxf needs a file name ending in .dxf, not \"") +
                                       name + "\"\n",
                                   0),
                  0u)
            << result.err;
    }
}

// --- bars

struct t_saved_bars {
    // Owns the bars loaded from the saved project and deletes each one when the test ends.
    t_list bars;
    ~t_saved_bars()
    {
        for (t_list_node* node = bars.head; node; node = node->next)
            delete static_cast<t_bar*>(node->item);
    }
};

TEST(ProjectRunDxf, EveryBarWithItsPiecesMitredOnesSlanted)
{
    const std::string out_path = temp_path("profiles_out.xml");
    const std::string dxf_path = temp_path("bars.dxf");
    const std::string project = std::string(TREVALO_SOURCE_DIR) + "/examples/profiles.xml";
    const t_run result =
        run({"--project", project.c_str(), "--save", out_path.c_str(), "--bars-dxf", dxf_path.c_str()});
    ASSERT_EQ(result.answer, 0) << result.err;
    t_saved_bars saved;
    // Only the bars the run placed are loaded.
    ASSERT_TRUE(load_project_file(out_path.c_str(), nullptr, false, nullptr, false, nullptr, false, nullptr, false,
                                  nullptr, false, &saved.bars, true, nullptr, false, nullptr, nullptr, nullptr));
    ASSERT_GT(saved.bars.count, 0);

    int status = -1;
    const std::vector<std::string> lines = check_dxf_files({"--detail", dxf_path}, status);
    ASSERT_EQ(status, 0) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines_of(lines, "AUDIT"), std::vector<std::string>{"AUDIT 0 0"});
    const std::vector<t_entity> polylines = of_kind(entities_of(lines), "LWPOLYLINE");

    // The bars without width are drawn one text height (50) high, the last
    // at the bottom, 1.4 text heights apart.
    std::vector<const t_bar*> bars;
    // Inserting at the front reverses the saved order, so the last saved bar is checked first, at
    // offset 0, as the drawing places it.
    for (t_list_node* node = saved.bars.head; node; node = node->next)
        bars.insert(bars.begin(), static_cast<const t_bar*>(node->item));
    const double h = 50;
    double offset = 0;
    size_t next = 0;
    int slanted = 0;
    for (const t_bar* bar : bars) {
        ASSERT_LT(next, polylines.size());
        const t_entity& outline = polylines[next++];
        EXPECT_EQ(outline.layer, "0");
        const double length = bar->length.to_double();
        // A bar is a rectangle from 0 to its length and from offset to offset + h: its box, then
        // its corners lower left, upper left, upper right and lower right, all with bulge 0.
        expect_numbers(outline.numbers, {0, offset, length, offset + h, 0, offset, 0, 0, offset + h, 0, length,
                                         offset + h, 0, length, offset, 0},
                       "bar");
        for (int32_t j = 0; j < bar->num_pieces; ++j) {
            ASSERT_LT(next, polylines.size());
            const t_entity& piece = polylines[next++];
            const t_bar_piece& p = bar->pieces[j];
            // start_x is counted from the end of the bar's left trim.
            const double x0 = bar->trim.left.to_double() + p.start_x.to_double();
            const double x1 = x0 + p.length.to_double();
            const std::string what = std::string("piece ") + p.label.c_str();
            // A mitred end is cut back by h / tan(angle) on the edge where
            // its corner is acute: above for an angle below 90, below for
            // one above 90.
            auto back = [h](double angle) { return h / std::tan((angle > 90 ? 180 - angle : angle) * M_PI / 180); };
            // Both ends within 1e-6 of 90 make a square piece, drawn in the bar's corner order and
            // not counted as slanted.
            if (std::fabs(p.a1 - 90) < 1e-6 && std::fabs(p.a2 - 90) < 1e-6) {
                expect_numbers(piece.numbers, {x0, offset, x1, offset + h, x0, offset, 0, x0, offset + h, 0, x1,
                                               offset + h, 0, x1, offset, 0},
                               what);
                continue;
            }
            ++slanted;
            // With h = 50, a1 = 45 gives back = 50 / tan 45° = 50, so the upper left corner moves
            // to x0 + 50 and the lower stays at x0. An a1 of 120 folds to 60 and moves the lower
            // corner by 28.87. An a2 of 30 moves the upper right corner to x1 - 86.60.
            const double lower0 = p.a1 > 90 ? x0 + back(p.a1) : x0;
            const double upper0 = p.a1 < 90 ? x0 + back(p.a1) : x0;
            const double lower1 = p.a2 > 90 ? x1 - back(p.a2) : x1;
            const double upper1 = p.a2 < 90 ? x1 - back(p.a2) : x1;
            // A slanted piece is listed lower left, lower right, upper right, upper left, unlike
            // the bar and the square pieces, while its box still spans x0 to x1.
            expect_numbers(piece.numbers, {x0, offset, x1, offset + h, lower0, offset, 0, lower1, offset, 0, upper1,
                                           offset + h, 0, upper0, offset + h, 0},
                           what);
        }
        // The next bar sits the bar height plus 70 higher: 50 + 70 = 120.
        offset += h + 70;
    }
    // Every polyline must have been paired with a bar or a piece.
    EXPECT_EQ(next, polylines.size());
    EXPECT_GE(slanted, 8);  // the 45/45 frame pieces and the 60/30 rafters
    // This label line must appear word for word, below the bottom bar at y -60 and with height 50.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "TEXT 0 3000.000000 -60.000000 50.000000|6000x0:Bar 6 m:1x"),
              lines.end())
        << ::testing::PrintToString(lines_of(lines, "TEXT"));
    std::remove(out_path.c_str());
    std::remove(dxf_path.c_str());
}

TEST(ProjectRunDxf, HelpNamesTheDrawingsAndFailuresNameTheFile)
{
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const char* help[] = {"project_run", "--help"};
    // --help writes to standard output and answers 0, so out is rewound and read back.
    ASSERT_EQ(run_project_tool(2, help, out, err), 0);
    std::rewind(out);
    std::string text;
    char buffer[512];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, out)) > 0)
        text.append(buffer, n);
    std::fclose(out);
    std::fclose(err);
    // The help must name both drawing options and the wording "nested sheet 1".
    for (const char* option : {"--dxf OUT.dxf", "--bars-dxf OUT.dxf", "nested sheet 1"})
        EXPECT_NE(text.find(option), std::string::npos) << option;

    const std::string project = std::string(TREVALO_SOURCE_DIR) + "/examples/profiles.xml";
    // The folder in this path is never created, so the drawing cannot be opened: the answer is 1
    // and the error is exactly this message.
    const std::string missing = temp_path("missing") + "/bars.dxf";
    const t_run result = run({"--project", project.c_str(), "--bars-dxf", missing.c_str()});
    EXPECT_EQ(result.answer, 1);
    EXPECT_EQ(result.err, "project_run: cannot write the DXF \"" + missing + "\"\n");
    // --bars-dxf with no file name after it is a command-line error, answer 2.
    EXPECT_EQ(run({"--project", project.c_str(), "--bars-dxf"}).answer, 2);
}

}  // namespace
