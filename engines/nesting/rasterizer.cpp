#include "engines/nesting/rasterizer.h"

#include <cmath>
#include <vector>

#include "foundation/tolerance.h"

namespace {

// One piece of a contour, from point i to point i + 1: a line, or an arc that
// stays within one quarter of its circle, so that it is monotone in x and in
// y and its x-range within any band is given by its points there.
struct t_piece {
    bool is_arc;
    double side; // arcs: +1 right of the centre, -1 left of it
    t_point center;
    double radius;
};

struct t_contour {
    int first; // index of the first point in the shared arrays
    int count; // number of points (and pieces)
    bool is_outline;
};

// A crossing of a contour with a scan line, with the x-ranges that the
// contour covers next to it in the band above (upper) and below (lower).
struct t_crossing {
    double x;
    double upper_min, upper_max, lower_min, lower_max;
    bool has_upper, has_lower;
};

int32_t to_raster_x(double x)
{
    const double v = std::floor(x + 0.5);
    if (!(v > double(INT32_MIN)))
        return INT32_MIN;
    if (!(v < double(INT32_MAX)))
        return INT32_MAX;
    return int32_t(v);
}

class t_scan {
  public:
    explicit t_scan(double tolerance) : tol(tolerance) {}

    std::vector<t_point> points;
    std::vector<t_piece> pieces;
    std::vector<t_contour> contours;

    void add_polygon(const t_polygon& polygon, bool is_outline);
    void add_circle(const t_circle& circle, bool is_outline);

    // The crossings of every contour with the line at height y.
    void collect(double y, double step, std::vector<t_crossing>& out) const;

    // x-range of a contour and whether some scan line touches it.
    void contour_range(const t_contour& c, double& min_x, double& max_x, double& min_y, double& max_y) const;

  private:
    double tol;

    const t_point& point(const t_contour& c, int i) const { return points[size_t(c.first + wrap(c, i))]; }
    static int wrap(const t_contour& c, int i)
    {
        i %= c.count;
        return i < 0 ? i + c.count : i;
    }
    void push_line(const t_point& p);
    void push_arc_pieces(const t_point& a, const t_point& b, const t_point& center, double radius, int direction);
    double piece_x_at(const t_contour& c, int i, double y) const;
    void follow(const t_contour& c, int u, int dir, double near_y, double far_y, double& lo, double& hi) const;
    void contour_crossings(const t_contour& c, double y, double step, std::vector<t_crossing>& out) const;
};

void t_scan::push_line(const t_point& p)
{
    points.push_back(p);
    t_piece piece;
    piece.is_arc = false;
    piece.side = 1;
    piece.radius = 0;
    pieces.push_back(piece);
}

// The arc from a to b about center in the direction (0 counter-clockwise, 1
// clockwise), cut at every quarter of its circle that it passes.
void t_scan::push_arc_pieces(const t_point& a, const t_point& b, const t_point& center, double radius,
                             int direction)
{
    const double a0 = radians_to_degrees(std::atan2(a.y - center.y, a.x - center.x));
    const double a1 = radians_to_degrees(std::atan2(b.y - center.y, b.x - center.x));
    const double sign = direction == k_arc_clockwise ? -1.0 : 1.0;
    double sweep = std::fmod(sign * (a1 - a0) + 720.0, 360.0);
    if (sweep < 1e-9)
        sweep = 360.0;
    const double eps = 1e-9;

    std::vector<double> cuts;
    if (sign > 0) {
        for (double q = std::floor(a0 / 90.0) * 90.0 + 90.0; q < a0 + sweep - eps; q += 90.0)
            if (q > a0 + eps)
                cuts.push_back(q);
    } else {
        for (double q = std::ceil(a0 / 90.0) * 90.0 - 90.0; q > a0 - sweep + eps; q -= 90.0)
            if (q < a0 - eps)
                cuts.push_back(q);
    }
    double from = a0;
    t_point start = a;
    for (size_t k = 0; k <= cuts.size(); ++k) {
        const double to = k < cuts.size() ? cuts[k] : a0 + sign * sweep;
        const double mid = degrees_to_radians((from + to) / 2);
        points.push_back(start);
        t_piece piece;
        piece.is_arc = true;
        piece.side = std::cos(mid) >= 0 ? 1.0 : -1.0;
        piece.center = center;
        piece.radius = radius;
        pieces.push_back(piece);
        if (k < cuts.size()) {
            // Exact quarter points: the extremes of the circle.
            int quarter = int(std::lround(to / 90.0)) % 4;
            if (quarter < 0)
                quarter += 4;
            static const double dx[4] = {1, 0, -1, 0};
            static const double dy[4] = {0, 1, 0, -1};
            start = t_point(center.x + dx[quarter] * radius, center.y + dy[quarter] * radius);
        }
        from = to;
    }
}

void t_scan::add_polygon(const t_polygon& polygon, bool is_outline)
{
    const int n = polygon.num_vertices;
    if (n < 2 || !polygon.vertices || !polygon.edges)
        return;
    t_contour c;
    c.first = int(points.size());
    c.is_outline = is_outline;
    for (int i = 0; i < n; ++i) {
        const t_point& a = polygon.vertices[i].point;
        const t_point& b = polygon.vertices[(i + 1) % n].point;
        const t_edge& e = polygon.edges[i];
        const double radius = point_distance(a, e.center);
        if (e.is_arc && std::isfinite(radius) && radius > tol && !a.equals(b, tol))
            push_arc_pieces(a, b, e.center, radius, e.direction);
        else if (e.is_arc && std::isfinite(radius) && radius > tol && n == 1)
            push_arc_pieces(a, b, e.center, radius, e.direction);
        else
            push_line(a);
    }
    c.count = int(points.size()) - c.first;
    if (c.count >= 2)
        contours.push_back(c);
}

void t_scan::add_circle(const t_circle& circle, bool is_outline)
{
    const double r = circle.radius;
    if (!(r > 0) || !std::isfinite(r))
        return;
    const t_point& z = circle.center;
    t_contour c;
    c.first = int(points.size());
    c.count = 4;
    c.is_outline = is_outline;
    const t_point quarter[4] = {t_point(z.x, z.y - r), t_point(z.x + r, z.y), t_point(z.x, z.y + r),
                                t_point(z.x - r, z.y)};
    const double side[4] = {1, 1, -1, -1};
    for (int i = 0; i < 4; ++i) {
        points.push_back(quarter[i]);
        t_piece piece;
        piece.is_arc = true;
        piece.side = side[i];
        piece.center = z;
        piece.radius = r;
        pieces.push_back(piece);
    }
    contours.push_back(c);
}

// x of piece i (from point i to point i + 1) at height y, held within the
// piece's own x-range; heights beyond its ends give the nearer end.
double t_scan::piece_x_at(const t_contour& c, int i, double y) const
{
    const t_point& a = point(c, i);
    const t_point& b = point(c, i + 1);
    const t_piece& piece = pieces[size_t(c.first + wrap(c, i))];
    const double lo_y = a.y < b.y ? a.y : b.y;
    const double hi_y = a.y < b.y ? b.y : a.y;
    if (y <= lo_y)
        return a.y < b.y ? a.x : b.x;
    if (y >= hi_y)
        return a.y < b.y ? b.x : a.x;
    double x;
    if (piece.is_arc) {
        const double dy = y - piece.center.y;
        const double h2 = piece.radius * piece.radius - dy * dy;
        x = piece.center.x + piece.side * (h2 > 0 ? std::sqrt(h2) : 0.0);
    } else {
        x = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
    }
    const double lo_x = a.x < b.x ? a.x : b.x;
    const double hi_x = a.x < b.x ? b.x : a.x;
    if (x < lo_x)
        x = lo_x;
    if (x > hi_x)
        x = hi_x;
    return x;
}

// Follows the contour from point u in direction dir (+1 forward, -1 back)
// into the band between near_y and far_y, widening [lo, hi] by every point
// strictly inside the band and by the crossing where the contour leaves it.
void t_scan::follow(const t_contour& c, int u, int dir, double near_y, double far_y, double& lo, double& hi) const
{
    const bool upward = far_y > near_y;
    for (int steps = 0; steps <= c.count; ++steps) {
        const t_point& p = point(c, u);
        const bool inside = upward ? (p.y > near_y + tol && p.y < far_y - tol)
                                   : (p.y < near_y - tol && p.y > far_y + tol);
        if (inside) {
            if (p.x < lo)
                lo = p.x;
            if (p.x > hi)
                hi = p.x;
            u += dir;
            continue;
        }
        // The piece that led to u: the one ending at u going forward, the one
        // starting at u going back.
        const int leading = dir > 0 ? u - 1 : u;
        const bool beyond_far = upward ? p.y >= far_y - tol : p.y <= far_y + tol;
        const double x = piece_x_at(c, leading, beyond_far ? far_y : near_y);
        if (x < lo)
            lo = x;
        if (x > hi)
            hi = x;
        return;
    }
}

void t_scan::contour_crossings(const t_contour& c, double y, double step, std::vector<t_crossing>& out) const
{
    const int n = c.count;
    const double up_y = y + step;
    const double down_y = y - step;
    auto on_line = [&](const t_point& p) { return equal_within(p.y, y, tol); };
    auto make = [&](double x) {
        t_crossing r;
        r.x = x;
        r.upper_min = r.upper_max = r.lower_min = r.lower_max = x;
        r.has_upper = r.has_lower = false;
        return r;
    };
    auto upper = [&](t_crossing& r, int u, int dir) {
        follow(c, u, dir, y, up_y, r.upper_min, r.upper_max);
        r.has_upper = true;
    };
    auto lower = [&](t_crossing& r, int u, int dir) {
        follow(c, u, dir, y, down_y, r.lower_min, r.lower_max);
        r.has_lower = true;
    };

    for (int cur = 0; cur < n; ++cur) {
        const int prev = cur - 1;
        const t_point& p_prev = point(c, prev);
        const t_point& p_cur = point(c, cur);
        if (equal_within(p_prev.y, p_cur.y, tol) || on_line(p_prev))
            continue;
        const bool prev_above = p_prev.y > y;
        if (!on_line(p_cur)) {
            const bool cur_above = p_cur.y > y;
            if (prev_above == cur_above)
                continue;
            t_crossing r = make(piece_x_at(c, prev, y));
            if (prev_above) {
                upper(r, prev, -1);
                lower(r, cur, +1);
            } else {
                lower(r, prev, -1);
                upper(r, cur, +1);
            }
            out.push_back(r);
            continue;
        }
        // cur lies on the line: the run of points on it, then the next point.
        int last = cur;
        int run = 1;
        while (run < n && on_line(point(c, last + 1))) {
            ++last;
            ++run;
        }
        if (run >= n)
            continue;
        const int next = last + 1;
        const bool next_above = point(c, next).y > y;
        const double cur_x = p_cur.x;
        const double last_x = point(c, last).x;
        const bool distinct = !equal_within(cur_x, last_x, tol);
        if (prev_above && next_above) {
            t_crossing a = make(cur_x);
            upper(a, prev, -1);
            t_crossing b = make(last_x);
            upper(b, next, +1);
            out.push_back(a);
            out.push_back(b);
        } else if (prev_above && !next_above) {
            t_crossing a = make(cur_x);
            upper(a, prev, -1);
            if (distinct) {
                t_crossing b = make(last_x);
                lower(b, next, +1);
                out.push_back(a);
                out.push_back(b);
            } else {
                lower(a, next, +1);
                out.push_back(a);
            }
        } else if (!prev_above && next_above) {
            t_crossing a = make(last_x);
            upper(a, next, +1);
            if (distinct) {
                t_crossing b = make(cur_x);
                lower(b, prev, -1);
                out.push_back(a);
                out.push_back(b);
            } else {
                lower(a, prev, -1);
                out.push_back(a);
            }
        } else {
            t_crossing a = make(cur_x);
            lower(a, prev, -1);
            t_crossing b = make(last_x);
            lower(b, next, +1);
            out.push_back(a);
            out.push_back(b);
        }
    }
}

void t_scan::collect(double y, double step, std::vector<t_crossing>& out) const
{
    out.clear();
    for (const t_contour& c : contours)
        contour_crossings(c, y, step, out);
}

void t_scan::contour_range(const t_contour& c, double& min_x, double& max_x, double& min_y, double& max_y) const
{
    min_x = max_x = point(c, 0).x;
    min_y = max_y = point(c, 0).y;
    for (int i = 1; i < c.count; ++i) {
        const t_point& p = point(c, i);
        min_x = p.x < min_x ? p.x : min_x;
        max_x = p.x > max_x ? p.x : max_x;
        min_y = p.y < min_y ? p.y : min_y;
        max_y = p.y > max_y ? p.y : max_y;
    }
}

// Order of two crossings by x, then the upper and lower ranges, each within
// the tolerance.
int compare_crossings(const t_crossing& a, const t_crossing& b, double tol)
{
    int c = compare_within(a.x, b.x, tol);
    if (c == 0)
        c = compare_within(a.upper_min, b.upper_min, tol);
    if (c == 0)
        c = compare_within(a.upper_max, b.upper_max, tol);
    if (c == 0)
        c = compare_within(a.lower_min, b.lower_min, tol);
    if (c == 0)
        c = compare_within(a.lower_max, b.lower_max, tol);
    return c;
}

// Adjacent exchanges, stepping back after each one (stable).
void sort_crossings(std::vector<t_crossing>& records, double tol)
{
    // A consistent order needs at most n(n-1)/2 exchanges; a comparison that
    // is not one (a NaN coordinate, or tolerance chains) must not make the
    // walk go round for ever, so the exchanges are bounded by that number.
    const size_t n = records.size();
    size_t exchanges_left = n * (n > 0 ? n - 1 : 0) / 2;
    size_t i = 1;
    while (i < n) {
        if (i > 0 && exchanges_left > 0 && compare_crossings(records[i - 1], records[i], tol) > 0) {
            --exchanges_left;
            const t_crossing t = records[i - 1];
            records[i - 1] = records[i];
            records[i] = t;
            --i;
        } else {
            ++i;
        }
    }
}

// The intervals of one band side from the crossings that have that side.
void build_intervals(const std::vector<t_crossing>& records, bool upper_side, bool part_mode, double scale,
                     int32_t right_end, std::vector<const t_crossing*>& chosen, t_interval_list& row)
{
    chosen.clear();
    for (const t_crossing& r : records)
        if (upper_side ? r.has_upper : r.has_lower)
            chosen.push_back(&r);
    const size_t k = chosen.size();
    if (k == 0)
        return;
    auto lo = [&](size_t i) {
        return to_raster_x((upper_side ? chosen[i]->upper_min : chosen[i]->lower_min) * scale);
    };
    auto hi = [&](size_t i) {
        return to_raster_x((upper_side ? chosen[i]->upper_max : chosen[i]->lower_max) * scale);
    };
    if (part_mode) {
        size_t i = 0;
        for (; i + 1 < k; i += 2)
            row.push_back(lo(i), hi(i + 1));
        // An unpaired crossing (only on broken outlines) keeps its own range.
        if (i < k)
            row.push_back(lo(i), hi(i));
    } else {
        row.push_back(0, hi(0));
        for (size_t i = 1; i + 1 < k; i += 2)
            row.push_back(lo(i), hi(i + 1));
        row.push_back(lo(k - 1), right_end);
    }
    // Rows are built by x at the line; merging needs them sorted by start.
    for (int32_t i = 1; i < row.count; ++i) {
        const t_interval t = row.items[i];
        int32_t j = i - 1;
        while (j >= 0 && row.items[j].start > t.start) {
            row.items[j + 1] = row.items[j];
            --j;
        }
        row.items[j + 1] = t;
    }
    row.merge_overlapping();
}

// Row of a height: y / step truncated, lowered by one when y lies on a line
// above row 0.
int32_t node_row(double y, double step, double tol, int32_t num_rows)
{
    const double q = y / step;
    double t = std::trunc(q);
    if (equal_within(q, t, tol) && t > 0)
        t -= 1;
    if (!(t >= 0))
        t = 0;
    if (t > num_rows - 1)
        t = num_rows - 1;
    return int32_t(t);
}

} // namespace

void rasterize_shape(t_raster_shape& raster, const t_polygon* polygon, const t_circle* circle, bool is_circle,
                     const t_hole* holes, int32_t num_holes, double step, double tolerance, double scale,
                     bool part_mode)
{
    raster.make_unusable();
    const bool has_outline = is_circle ? circle != nullptr : (polygon != nullptr && polygon->num_vertices > 0);
    if (!has_outline || !std::isfinite(step) || !(step > 0) || !std::isfinite(scale) || !(scale > 0))
        return;
    raster.scale = scale;
    raster.step = step;

    double h, w, g;
    if (is_circle) {
        h = circle->bbox.max.y;
        w = circle->bbox.max.x;
        g = circle->bbox.min.y;
    } else {
        h = polygon->bbox.W;
        w = polygon->bbox.L;
        g = polygon->bbox.min.y;
    }
    // An empty (never refreshed) box has its min above its max.
    if (!std::isfinite(h) || !std::isfinite(w) || !std::isfinite(g) || h < 0 || w < 0 ||
        (!is_circle && polygon->bbox.min.x > polygon->bbox.max.x))
        return;
    const double length = std::trunc(w * scale);
    if (!(length >= 0) || !(length <= double(INT32_MAX) - 1))
        return;
    const double rows_needed = h / step;
    if (!(rows_needed <= double(k_max_raster_rows)))
        return;
    int32_t num_rows = int32_t(std::trunc(rows_needed));
    if (!equal_within(rows_needed, std::trunc(rows_needed), tolerance))
        num_rows += 1;
    if (num_rows > k_max_raster_rows)
        return;

    raster.L = int32_t(length);
    raster.W = to_raster_x(h * scale);
    raster.LowerBoundX = -1;
    raster.LowerBoundY = -1;
    const int32_t right_end = is_circle ? to_raster_x(2 * circle->radius * scale) : to_raster_x(w * scale);

    // Nodes: the outline's corner points in raster coordinates.
    int32_t num_nodes = 0;
    if (num_rows > 0)
        num_nodes = is_circle ? 4 : polygon->num_vertices;
    raster.allocate(num_rows, num_nodes);
    raster.step = step;
    if (num_rows > 0) {
        if (is_circle) {
            const double r = circle->radius;
            raster.nodes[0] = {0, to_raster_x(r * scale)};
            raster.nodes[1] = {node_row(r, step, tolerance, num_rows), 0};
            raster.nodes[2] = {node_row(r, step, tolerance, num_rows), to_raster_x(2 * r * scale)};
            raster.nodes[3] = {node_row(2 * r, step, tolerance, num_rows), to_raster_x(r * scale)};
        } else {
            for (int32_t i = 0; i < num_nodes; ++i) {
                const t_point& p = polygon->vertices[i].point;
                raster.nodes[i] = {node_row(p.y - g, step, tolerance, num_rows), to_raster_x(p.x * scale)};
            }
        }
    }
    if (num_rows == 0)
        return;

    // Contours: the outline and the holes in use.
    t_scan scan(tolerance);
    if (is_circle)
        scan.add_circle(*circle, true);
    else
        scan.add_polygon(*polygon, true);
    const int32_t hole_count = holes && num_holes > 0 ? num_holes : 0;
    for (int32_t k = 0; k < hole_count; ++k) {
        const t_hole& hole = holes[k];
        if (part_mode && !hole._AllowFillHole)
            continue;
        if (hole.shape.polygon)
            scan.add_polygon(*hole.shape.polygon, false);
        else if (hole.shape.circle)
            scan.add_circle(*hole.shape.circle, false);
    }

    std::vector<t_interval_list> lower_rows(size_t(num_rows) + 1);
    t_interval_list discarded;
    std::vector<t_crossing> records;
    records.reserve(scan.points.size() * 2 + 8);
    std::vector<const t_crossing*> chosen;
    chosen.reserve(records.capacity());

    for (int32_t v = 0; v <= num_rows; ++v) {
        const double y = g + double(v) * step;
        scan.collect(y, step, records);
        sort_crossings(records, tolerance);
        // The band above the top line belongs to no row.
        t_interval_list& upper_row = v < num_rows ? raster.rows[v] : discarded;
        discarded.clear();
        build_intervals(records, true, part_mode, scale, right_end, chosen, upper_row);
        build_intervals(records, false, part_mode, scale, right_end, chosen, lower_rows[size_t(v)]);
    }
    for (int32_t r = 0; r < num_rows; ++r)
        raster.rows[r].merge_shifted(lower_rows[size_t(r) + 1], 0);

    // A sheet whose height is not a whole number of rows: its top row reaches
    // above the sheet, so no place in it is available anywhere in the band.
    if (!part_mode && !equal_within(rows_needed, std::trunc(rows_needed), tolerance)) {
        t_interval_list& top = raster.rows[num_rows - 1];
        top.clear();
        top.push_back(0, right_end > 0 ? right_end : 0);
    }

    // A contour that touches no scan line lies inside one band and gives no
    // crossings: a sheet hole (or an outline) there is blocked (covered) over
    // its whole x-range; a part hole there simply stays part of the part.
    for (const t_contour& c : scan.contours) {
        if (part_mode && !c.is_outline)
            continue;
        double min_x, max_x, min_y, max_y;
        scan.contour_range(c, min_x, max_x, min_y, max_y);
        const double first_line = std::ceil((min_y - tolerance - g) / step);
        if (g + first_line * step <= max_y + tolerance)
            continue;
        const double band = std::floor((min_y - g) / step);
        if (!(band >= 0) || band >= double(num_rows))
            continue;
        t_interval_list& row = raster.rows[int32_t(band)];
        t_interval_list extra;
        extra.push_back(to_raster_x(min_x * scale), to_raster_x(max_x * scale));
        row.merge_shifted(extra, 0);
    }
}
