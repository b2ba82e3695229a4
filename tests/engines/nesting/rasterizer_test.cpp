#include "engines/nesting/rasterizer.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "nesting_test_shapes.h"

namespace {

const double k_tol = 1e-6;
typedef std::vector<std::pair<int, int>> t_row;

t_row row_of(const t_raster_shape& raster, int r)
{
    t_row out;
    for (int32_t i = 0; i < raster.rows[r].count; ++i)
        out.push_back({raster.rows[r].items[i].start, raster.rows[r].items[i].end});
    return out;
}

t_polygon rectangle(double length, double height, double x = 0, double y = 0)
{
    t_polygon p = nesting_test::make_polygon({{x, y}, {x + length, y}, {x + length, y + height}, {x, y + height}});
    p.update_bounding_box();
    return p;
}

// A hole with a copy of the polygon (or circle) as its outline.
t_hole polygon_hole(const t_polygon& outline, uint8_t allow_fill)
{
    t_hole h;
    h.shape.polygon = new t_polygon(outline);
    h.shape.update_bounding_box();
    h.AllowFillHole = allow_fill;
    h._AllowFillHole = allow_fill;
    return h;
}

t_hole circle_hole(double cx, double cy, double r, uint8_t allow_fill)
{
    t_hole h;
    h.shape.circle = new t_circle(cx, cy, r);
    h.shape.update_bounding_box();
    h.AllowFillHole = allow_fill;
    h._AllowFillHole = allow_fill;
    return h;
}

// --- an independent model of the shapes for the property tests

struct t_arc_info {
    bool is_arc;
    t_point center;
    double radius;
};

// Signed side of p against the line a-b (positive on the left).
double side_of(const t_point& a, const t_point& b, const t_point& p)
{
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Whether p lies inside an outline whose arcs are minor arcs: inside the
// chord polygon, toggled by every circular segment (between chord and arc)
// that holds p.
bool inside_polygon(const t_polygon& poly, const t_point& p)
{
    bool inside = false;
    const int n = poly.num_vertices;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const t_point& a = poly.vertices[i].point;
        const t_point& b = poly.vertices[j].point;
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    for (int i = 0; i < n; ++i) {
        const t_edge& e = poly.edges[i];
        if (!e.is_arc)
            continue;
        const t_point& a = poly.vertices[i].point;
        const t_point& b = poly.vertices[(i + 1) % n].point;
        const double r = point_distance(a, e.center);
        if (point_distance(p, e.center) < r && (side_of(a, b, p) > 0) != (side_of(a, b, e.center) > 0))
            inside = !inside;
    }
    return inside;
}

bool inside_circle(const t_circle& c, const t_point& p) { return point_distance(p, c.center) < c.radius; }

bool inside_hole(const t_hole& h, const t_point& p)
{
    if (h.shape.polygon)
        return inside_polygon(*h.shape.polygon, p);
    if (h.shape.circle)
        return inside_circle(*h.shape.circle, p);
    return false;
}

// One random test shape: outline (polygon or circle) and holes, moved so
// that its box starts at (0, 0).
struct t_test_shape {
    std::unique_ptr<t_polygon> polygon;
    std::unique_ptr<t_circle> circle;
    std::vector<t_hole> holes;
    double h = 0, w = 0;

    bool inside_outline(const t_point& p) const
    {
        return circle ? inside_circle(*circle, p) : inside_polygon(*polygon, p);
    }
};

double uniform(double lo, double hi) { return lo + (hi - lo) * (double(std::rand()) / RAND_MAX); }

// Turns edge i of the polygon into a minor arc bulging by sagitta s, outward
// (s > 0) or inward (s < 0) of a counter-clockwise outline.
void make_arc(t_polygon& poly, int i, double s)
{
    const int n = poly.num_vertices;
    const t_point a = poly.vertices[i].point;
    const t_point b = poly.vertices[(i + 1) % n].point;
    const double half = point_distance(a, b) / 2;
    const double bulge = std::fabs(s);
    const double d = (half * half - bulge * bulge) / (2 * bulge);
    const t_point mid((a.x + b.x) / 2, (a.y + b.y) / 2);
    const t_point left(-(b.y - a.y) / (2 * half), (b.x - a.x) / (2 * half));
    t_edge& e = poly.edges[i];
    e.is_arc = 1;
    if (s > 0) {
        e.center = t_point(mid.x + d * left.x, mid.y + d * left.y);
        e.direction = k_arc_counter_clockwise;
    } else {
        e.center = t_point(mid.x - d * left.x, mid.y - d * left.y);
        e.direction = k_arc_clockwise;
    }
    e.radius = point_distance(a, e.center);
}

// A star-shaped outline about (50, 50) with radii in [r_lo, r_hi], some
// edges arcs.
t_polygon* random_star(double r_lo, double r_hi, int n)
{
    t_polygon* poly = new t_polygon(n);
    const double turn = uniform(0, 360);
    for (int i = 0; i < n; ++i) {
        const double a = degrees_to_radians(turn + 360.0 * i / n);
        const double r = uniform(r_lo, r_hi);
        poly->vertices[i] = t_vertex(50 + r * std::cos(a), 50 + r * std::sin(a), i);
    }
    for (int i = 0; i < n; ++i)
        if (std::rand() % 3 == 0)
            make_arc(*poly, i, (std::rand() % 2 ? 1 : -1) * uniform(0.2, 3.0));
    poly->update_arc_points(k_tol);
    return poly;
}

t_test_shape random_shape(bool with_holes)
{
    t_test_shape shape;
    const bool circle_outline = std::rand() % 4 == 0;
    if (circle_outline)
        shape.circle.reset(new t_circle(50, 50, uniform(30, 45)));
    else
        shape.polygon.reset(random_star(35, 50, 8 + std::rand() % 6));
    if (with_holes) {
        const int count = std::rand() % 4;
        std::vector<std::pair<t_point, double>> taken;
        for (int k = 0; k < count; ++k) {
            const double size = uniform(0.3, 5);
            const double ang = uniform(0, 2 * 3.14159265);
            const double dist = uniform(0, 24);
            const t_point c(50 + dist * std::cos(ang), 50 + dist * std::sin(ang));
            bool clear = true;
            for (const auto& t : taken)
                clear = clear && point_distance(t.first, c) > t.second + size * 1.5 + 0.5;
            if (!clear)
                continue;
            taken.push_back({c, size * 1.5});
            const uint8_t allow = uint8_t(std::rand() % 2);
            if (std::rand() % 2) {
                shape.holes.push_back(circle_hole(c.x, c.y, size, allow));
            } else {
                t_polygon* p = new t_polygon(4);
                p->vertices[0] = t_vertex(c.x - size, c.y - size * 0.6, 0);
                p->vertices[1] = t_vertex(c.x + size, c.y - size * 0.9, 0);
                p->vertices[2] = t_vertex(c.x + size * 0.7, c.y + size, 0);
                p->vertices[3] = t_vertex(c.x - size * 0.8, c.y + size * 0.8, 0);
                if (std::rand() % 2)
                    make_arc(*p, std::rand() % 4, uniform(0.05, 0.4) * size);
                p->update_arc_points(k_tol);
                shape.holes.push_back(polygon_hole(*p, allow));
                delete p;
            }
        }
    }
    // Move everything so that the outline's box starts at (0, 0).
    t_point min;
    if (shape.circle) {
        shape.circle->update_bounding_box();
        min = shape.circle->bbox.min;
        shape.circle->translate(-min.x, -min.y);
        shape.circle->update_bounding_box();
        shape.h = shape.circle->bbox.max.y;
        shape.w = shape.circle->bbox.max.x;
    } else {
        shape.polygon->update_bounding_box();
        min = shape.polygon->bbox.min;
        shape.polygon->translate(-min.x, -min.y);
        shape.polygon->update_bounding_box();
        shape.h = shape.polygon->bbox.W;
        shape.w = shape.polygon->bbox.L;
    }
    for (t_hole& hole : shape.holes) {
        hole.shape.translate(-min.x, -min.y);
        hole.shape.update_bounding_box();
    }
    return shape;
}

void rasterize(t_raster_shape& raster, const t_test_shape& shape, double step, double scale, bool part_mode)
{
    rasterize_shape(raster, shape.polygon.get(), shape.circle.get(), bool(shape.circle), shape.holes.data(),
                    int32_t(shape.holes.size()), step, k_tol, scale, part_mode);
}

// Whether the raster point (x in model units) lies in an interval of the row,
// allowing one raster unit for the rounding of the interval ends.
bool covered(const t_raster_shape& raster, int row, double x)
{
    const double rx = x * raster.scale;
    for (int32_t i = 0; i < raster.rows[row].count; ++i)
        if (rx >= raster.rows[row].items[i].start - 1.0 && rx <= raster.rows[row].items[i].end + 1.0)
            return true;
    return false;
}

// Points of the part (outline less the holes that may be filled) that no
// interval of their row covers.
int uncovered_part_points(const t_raster_shape& raster, const t_test_shape& shape, int samples)
{
    int misses = 0;
    for (int k = 0; k < samples; ++k) {
        const t_point p(uniform(0, shape.w), uniform(0, shape.h));
        if (!shape.inside_outline(p))
            continue;
        bool in_hole = false;
        for (const t_hole& hole : shape.holes)
            in_hole = in_hole || (hole._AllowFillHole && inside_hole(hole, p));
        if (in_hole)
            continue;
        const int row = int(std::floor(p.y / raster.step));
        if (row < 0 || row >= raster.num_rows || !covered(raster, row, p.x))
            ++misses;
    }
    return misses;
}

// Points of a sheet's bands that are off the sheet or in a hole and that no
// blocked interval covers.
int free_points_off_sheet(const t_raster_shape& raster, const t_test_shape& shape, int samples)
{
    int misses = 0;
    const double top = raster.num_rows * raster.step;
    for (int k = 0; k < samples; ++k) {
        const t_point p(uniform(0, shape.w), uniform(0, top));
        bool off = !shape.inside_outline(p) || p.y > shape.h;
        for (const t_hole& hole : shape.holes)
            off = off || inside_hole(hole, p);
        if (!off)
            continue;
        const int row = int(std::floor(p.y / raster.step));
        if (row >= 0 && row < raster.num_rows && !covered(raster, row, p.x))
            ++misses;
    }
    return misses;
}

// Whether the part (outline less the holes it may take) holds every point of
// the band's vertical segment at x, widened by a little on both sides.
// `want` true asks for all points inside, false for all outside.
bool band_segment_all(const t_test_shape& shape, bool sheet, int row, double step, double x, bool want)
{
    for (int k = 0; k <= 20; ++k) {
        const double y = (row + k / 20.0) * step;
        for (double dx : {-0.05, 0.0, 0.05}) {
            const t_point p(x + dx, y);
            bool inside = shape.inside_outline(p) && p.y <= shape.h;
            for (const t_hole& hole : shape.holes)
                if (sheet || hole._AllowFillHole)
                    inside = inside && !inside_hole(hole, p);
            if (inside != want)
                return false;
        }
    }
    return true;
}

// Points whose whole band column is clear of the part (resp. well inside the
// sheet) that the rows still cover: the rows are not wider than they need be.
int needlessly_covered(const t_raster_shape& raster, const t_test_shape& shape, bool sheet, int samples,
                       int& checked)
{
    int wrong = 0;
    checked = 0;
    for (int k = 0; k < samples; ++k) {
        const int row = std::rand() % raster.num_rows;
        const double x = uniform(0.1, shape.w - 0.1);
        if (!band_segment_all(shape, sheet, row, raster.step, x, sheet))
            continue;
        ++checked;
        if (covered(raster, row, x))
            ++wrong;
    }
    return wrong;
}

// A toy raster for comparison: each row holds the shape's exact span on the
// middle line of its band, found by fine sampling.
void toy_raster(t_raster_shape& raster, const t_test_shape& shape, double step, double scale)
{
    int rows = int(std::ceil(shape.h / step - 1e-9));
    raster.allocate(rows, 0);
    raster.step = step;
    raster.scale = scale;
    for (int r = 0; r < rows; ++r) {
        const double y = (r + 0.5) * step;
        bool in = false;
        double start = 0;
        for (double x = 0; x <= shape.w + 0.01; x += 0.01) {
            bool inside = shape.inside_outline(t_point(x, y));
            for (const t_hole& hole : shape.holes)
                inside = inside && !(hole._AllowFillHole && inside_hole(hole, t_point(x, y)));
            if (inside && !in)
                start = x;
            if (!inside && in)
                raster.rows[r].push_back(int32_t(start * scale), int32_t(x * scale));
            in = inside;
        }
    }
}

} // namespace

TEST(Rasterizer, RectanglePartRowsAndNodes)
{
    const t_polygon rect = rectangle(10, 4);
    t_raster_shape raster;
    rasterize_shape(raster, &rect, nullptr, false, nullptr, 0, 1.0, k_tol, 1.0, true);
    ASSERT_EQ(raster.num_rows, 4);
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(row_of(raster, r), (t_row{{0, 10}})) << "row " << r;
    EXPECT_EQ(raster.L, 10);
    EXPECT_EQ(raster.W, 4);
    EXPECT_EQ(raster.LowerBoundX, -1);
    EXPECT_EQ(raster.LowerBoundY, -1);
    ASSERT_EQ(raster.num_nodes, 4);
    const int expected[4][2] = {{0, 0}, {0, 10}, {3, 10}, {3, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(raster.nodes[i].row, expected[i][0]);
        EXPECT_EQ(raster.nodes[i].x, expected[i][1]);
    }

    const t_polygon taller = rectangle(10, 4.5);
    rasterize_shape(raster, &taller, nullptr, false, nullptr, 0, 1.0, k_tol, 1.0, true);
    ASSERT_EQ(raster.num_rows, 5);
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(row_of(raster, r), (t_row{{0, 10}})) << "row " << r;

    // Scaled x: 10 model units at scale 1000.
    rasterize_shape(raster, &rect, nullptr, false, nullptr, 0, 1.0, k_tol, 1000.0, true);
    EXPECT_EQ(row_of(raster, 2), (t_row{{0, 10000}}));
    EXPECT_EQ(raster.L, 10000);
}

TEST(Rasterizer, RectangleStockRowsBlockOnlyTheBorders)
{
    const t_polygon rect = rectangle(10, 4);
    t_raster_shape sheet;
    rasterize_shape(sheet, &rect, nullptr, false, nullptr, 0, 1.0, k_tol, 1.0, false);
    ASSERT_EQ(sheet.num_rows, 4);
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(row_of(sheet, r), (t_row{{0, 0}, {10, 10}})) << "row " << r;

    // A part of length 10 fits at x 0 in every row.
    t_raster_shape part;
    rasterize_shape(part, &rect, nullptr, false, nullptr, 0, 1.0, k_tol, 1.0, true);
    part.LowerBoundX = 0;
    int32_t x, row, limit = 0;
    ASSERT_TRUE(find_first_fit(sheet, part, x, row, limit));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(row, 0);

    // A sheet 4.5 high: its fifth row reaches above the sheet and is blocked.
    const t_polygon taller = rectangle(10, 4.5);
    rasterize_shape(sheet, &taller, nullptr, false, nullptr, 0, 1.0, k_tol, 1.0, false);
    ASSERT_EQ(sheet.num_rows, 5);
    EXPECT_EQ(row_of(sheet, 3), (t_row{{0, 0}, {10, 10}}));
    EXPECT_EQ(row_of(sheet, 4), (t_row{{0, 10}}));
}

TEST(Rasterizer, PartHolesAreFilledOrKeptAndStockHolesBlock)
{
    const t_polygon rect = rectangle(10, 4);
    const t_polygon square = rectangle(4, 2, 3, 1);

    t_hole kept = polygon_hole(square, 0);
    t_raster_shape raster;
    rasterize_shape(raster, &rect, nullptr, false, &kept, 1, 1.0, k_tol, 1.0, true);
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(row_of(raster, r), (t_row{{0, 10}})) << "row " << r;

    t_hole open = polygon_hole(square, 1);
    rasterize_shape(raster, &rect, nullptr, false, &open, 1, 1.0, k_tol, 1.0, true);
    EXPECT_EQ(row_of(raster, 0), (t_row{{0, 10}}));
    EXPECT_EQ(row_of(raster, 1), (t_row{{0, 3}, {7, 10}}));
    EXPECT_EQ(row_of(raster, 2), (t_row{{0, 3}, {7, 10}}));
    EXPECT_EQ(row_of(raster, 3), (t_row{{0, 10}}));

    // A sheet hole always blocks, whatever its flags.
    rasterize_shape(raster, &rect, nullptr, false, &kept, 1, 1.0, k_tol, 1.0, false);
    EXPECT_EQ(row_of(raster, 0), (t_row{{0, 0}, {10, 10}}));
    EXPECT_EQ(row_of(raster, 1), (t_row{{0, 0}, {3, 7}, {10, 10}}));
    EXPECT_EQ(row_of(raster, 2), (t_row{{0, 0}, {3, 7}, {10, 10}}));
    EXPECT_EQ(row_of(raster, 3), (t_row{{0, 0}, {10, 10}}));

    // A small sheet hole between two scan lines still blocks its band.
    t_hole small = circle_hole(5, 2.5, 0.2, 0);
    rasterize_shape(raster, &rect, nullptr, false, &small, 1, 1.0, k_tol, 10.0, false);
    EXPECT_EQ(row_of(raster, 2), (t_row{{0, 0}, {48, 52}, {100, 100}}));
    EXPECT_EQ(row_of(raster, 1), (t_row{{0, 0}, {100, 100}}));
}

TEST(Rasterizer, CirclesAndArcsCoverTheirBulges)
{
    // A circle of radius 5 at (5, 5), step 1, scale 100.
    t_circle circle(5, 5, 5);
    circle.update_bounding_box();
    t_raster_shape raster;
    rasterize_shape(raster, nullptr, &circle, true, nullptr, 0, 1.0, k_tol, 100.0, true);
    ASSERT_EQ(raster.num_rows, 10);
    // The middle rows reach the full width; the bottom row the chord at y 1.
    EXPECT_EQ(row_of(raster, 4), (t_row{{0, 1000}}));
    EXPECT_EQ(row_of(raster, 5), (t_row{{0, 1000}}));
    const int chord = int(std::floor(100 * (5 - std::sqrt(25.0 - 16.0)) + 0.5));
    EXPECT_EQ(row_of(raster, 0), (t_row{{chord, 1000 - chord}}));
    ASSERT_EQ(raster.num_nodes, 4);
    EXPECT_EQ(raster.nodes[0].row, 0);
    EXPECT_EQ(raster.nodes[0].x, 500);
    EXPECT_EQ(raster.nodes[1].row, 4); // 5 lies on a line: lowered
    EXPECT_EQ(raster.nodes[3].row, 9);
    EXPECT_EQ(raster.nodes[2].x, 1000);

    // A rectangle 3 high whose right side is a half circle of radius 1.5: its
    // tip (11.5, 1.5) lies inside row 1, between the scan lines, where the
    // arc crosses the lines only at x 10 + sqrt(2). The row reaches the tip.
    t_polygon d = nesting_test::make_polygon({{0, 0}, {10, 0}, {10, 3}, {0, 3}});
    make_arc(d, 1, 1.5);
    d.update_arc_points(k_tol);
    d.update_bounding_box();
    ASSERT_NEAR(d.bbox.L, 11.5, 1e-9);
    rasterize_shape(raster, &d, nullptr, false, nullptr, 0, 1.0, k_tol, 100.0, true);
    ASSERT_EQ(raster.num_rows, 3);
    EXPECT_EQ(row_of(raster, 1), (t_row{{0, 1150}}));
    EXPECT_EQ(row_of(raster, 0), (t_row{{0, int(std::floor(100 * (10 + std::sqrt(2.0)) + 0.5))}}));
}

TEST(Rasterizer, ABottomEdgeOnLineZeroGivesUpperExtentsOnly)
{
    // A triangle standing on its base: row 0 is the widest, the apex row the
    // narrowest, and nothing belongs below row 0.
    const t_polygon tri = nesting_test::make_polygon({{0, 0}, {8, 0}, {4, 4}});
    t_polygon t(tri);
    t.update_bounding_box();
    t_raster_shape raster;
    rasterize_shape(raster, &t, nullptr, false, nullptr, 0, 1.0, k_tol, 1.0, true);
    ASSERT_EQ(raster.num_rows, 4);
    EXPECT_EQ(row_of(raster, 0), (t_row{{0, 8}}));
    EXPECT_EQ(row_of(raster, 1), (t_row{{1, 7}}));
    EXPECT_EQ(row_of(raster, 3), (t_row{{3, 5}}));
}

TEST(Rasterizer, SizesBeyondThe32BitRangeGiveUnusableRastersNotOverflow)
{
    // The widest sheet is 10 long: scale 1e8 / 10 = 1e7. A part 1000 long
    // would need x 1e10.
    const double scale = 1e7;
    const t_polygon wide = rectangle(1000, 2);
    t_raster_shape part;
    rasterize_shape(part, &wide, nullptr, false, nullptr, 0, 1.0, k_tol, scale, true);
    EXPECT_FALSE(part.is_usable());
    EXPECT_EQ(part.num_rows, 0);

    // A sheet 10 long and 1000 high: x fits, its height times the scale does
    // not, and the raster stays usable with W clamped.
    const t_polygon tall = rectangle(10, 1000);
    t_raster_shape sheet;
    rasterize_shape(sheet, &tall, nullptr, false, nullptr, 0, 1.0, k_tol, scale, false);
    ASSERT_TRUE(sheet.is_usable());
    EXPECT_EQ(sheet.num_rows, 1000);
    EXPECT_EQ(sheet.W, INT32_MAX);
    EXPECT_EQ(row_of(sheet, 500), (t_row{{0, 0}, {100000000, 100000000}}));

    // The oversized part fits nowhere; a tall narrow part does.
    int32_t x, row, limit = sheet.num_rows;
    EXPECT_FALSE(find_first_fit(sheet, part, x, row, limit));
    const t_polygon pole = rectangle(5, 600);
    rasterize_shape(part, &pole, nullptr, false, nullptr, 0, 1.0, k_tol, scale, true);
    part.LowerBoundX = 0;
    limit = sheet.num_rows - part.num_rows;
    ASSERT_TRUE(find_first_fit(sheet, part, x, row, limit));
    EXPECT_EQ(row, 0);

    // Too many rows, a missing outline, a bad step or scale: unusable.
    rasterize_shape(part, &pole, nullptr, false, nullptr, 0, 1e-6, k_tol, 1.0, true);
    EXPECT_FALSE(part.is_usable());
    rasterize_shape(part, nullptr, nullptr, false, nullptr, 0, 1.0, k_tol, 1.0, true);
    EXPECT_FALSE(part.is_usable());
    rasterize_shape(part, &pole, nullptr, false, nullptr, 0, 0.0, k_tol, 1.0, true);
    EXPECT_FALSE(part.is_usable());
    rasterize_shape(part, &pole, nullptr, false, nullptr, 0, 1.0, k_tol, std::nan(""), true);
    EXPECT_FALSE(part.is_usable());
    const t_polygon stale = nesting_test::make_polygon({{0, 0}, {3, 0}, {3, 3}}); // box never refreshed
    rasterize_shape(part, &stale, nullptr, false, nullptr, 0, 1.0, k_tol, 1.0, true);
    EXPECT_FALSE(part.is_usable());
}

TEST(Rasterizer, ANotANumberVertexEndsTheScan)
{
    // A vertex that is not a number makes the crossings incomparable; the
    // scan must still end (what the rows then hold is of no account).
    t_polygon bad = rectangle(10, 4);
    bad.vertices[2].point.x = std::nan("");
    t_raster_shape part;
    rasterize_shape(part, &bad, nullptr, false, nullptr, 0, 1.0, k_tol, 1.0, true);
    t_raster_shape sheet;
    rasterize_shape(sheet, &bad, nullptr, false, nullptr, 0, 1.0, k_tol, 1.0, false);
    SUCCEED();
}

// Random outlines with arcs, circles and holes: every sampled point of a part
// lies in an interval of its row, every sampled point off a sheet or in its
// holes in a blocked interval of its row.
TEST(Rasterizer, PropertyRowsAreConservativeForRandomShapes)
{
    std::srand(2024);
    const double steps[] = {0.7, 1.0, 2.5, 3.3};
    for (int trial = 0; trial < 120; ++trial) {
        const t_test_shape shape = random_shape(true);
        const double step = steps[trial % 4];
        const double scale = 100.0;
        t_raster_shape part, sheet;
        rasterize(part, shape, step, scale, true);
        ASSERT_TRUE(part.is_usable());
        EXPECT_EQ(uncovered_part_points(part, shape, 4000), 0) << "part trial " << trial;
        rasterize(sheet, shape, step, scale, false);
        ASSERT_TRUE(sheet.is_usable());
        EXPECT_EQ(free_points_off_sheet(sheet, shape, 4000), 0) << "sheet trial " << trial;
        int checked = 0;
        EXPECT_EQ(needlessly_covered(part, shape, false, 300, checked), 0) << "part trial " << trial;
        EXPECT_GT(checked, 10);
        EXPECT_EQ(needlessly_covered(sheet, shape, true, 300, checked), 0) << "sheet trial " << trial;
        EXPECT_GT(checked, 10);
        // Rows are disjoint and sorted.
        for (const t_raster_shape* r : {&part, &sheet})
            for (int i = 0; i < r->num_rows; ++i)
                for (int32_t k = 1; k < r->rows[i].count; ++k)
                    ASSERT_GT(r->rows[i].items[k].start, r->rows[i].items[k - 1].end);
    }
}

// The same check catches a raster that records only each band's middle line.
TEST(Rasterizer, PropertyCheckRejectsAMiddleLineRaster)
{
    std::srand(99);
    int failing = 0;
    for (int trial = 0; trial < 10; ++trial) {
        const t_test_shape shape = random_shape(false);
        t_raster_shape toy;
        toy_raster(toy, shape, 2.5, 100.0);
        if (uncovered_part_points(toy, shape, 4000) > 0)
            ++failing;
    }
    EXPECT_GE(failing, 8);
}
