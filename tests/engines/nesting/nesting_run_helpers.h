// Helpers of the nester's run tests: outlines described as plain values, fed
// into the component the way its owner does, and a run whose result is read
// back through the component's getters from inside on_finished.
#pragma once

#include <cstdint>
#include <vector>

#include "engines/nesting/nesting_optimizer.h"
#include "foundation/circle.h"
#include "foundation/polygon.h"
#include "support/polygon_overlap_checker.h"

namespace nesting_run {

// A polygon (points, with optional arc edges) or a circle.
struct t_outline {
    // is_circle decides which fields count: a circle uses center and radius and leaves points
    // empty, so the feeders send it zero vertices; a polygon uses points and the arc vectors and
    // leaves center and radius at zero.
    bool is_circle = false;
    std::vector<t_point> points;
    // arc_edges, arc_centers and arc_directions are parallel vectors: entry a describes the edge
    // that starts at vertex arc_edges[a]. to_polygon and both feeders index all three with the
    // same a, so they must be the same size, and every arc_edges value must lie in [0,
    // points.size()).
    std::vector<int> arc_edges;          // edges (from vertex i) that are arcs
    std::vector<t_point> arc_centers;    // one per arc edge
    std::vector<uint8_t> arc_directions; // one per arc edge
    t_point center;
    double radius = 0;
};

// Corners in the order (x,y), (x+length,y), (x+length,y+width), (x,y+width); for example
// rectangle(0, 0, 4, 2) gives (0,0), (4,0), (4,2), (0,2), which runs counter-clockwise when length
// and width are positive.
inline t_outline rectangle(double x, double y, double length, double width)
{
    t_outline o;
    o.points = {t_point(x, y), t_point(x + length, y), t_point(x + length, y + width), t_point(x, y + width)};
    return o;
}

inline t_outline circle(double x, double y, double r)
{
    t_outline o;
    o.is_circle = true;
    o.center = t_point(x, y);
    o.radius = r;
    return o;
}

inline t_outline polygon(std::vector<t_point> points)
{
    t_outline o;
    o.points = std::move(points);
    return o;
}

// quantity is expanded into one engine entry per unit by feed_parts and feed_stock. rotation_step,
// allow_mirror and fill_holes reach the engine only through feed_parts; feed_stock passes
// constants in those places.
struct t_item {
    t_outline outline;
    std::vector<t_outline> holes;
    int quantity = 1;
    double rotation_step = 90;
    uint8_t allow_mirror = 0;
    uint8_t fill_holes = 1; // parts: the allow-fill flag of every hole
};

// Builds an item with no holes, mirroring off and holes fillable.
inline t_item item(t_outline outline, int quantity = 1, double rotation_step = 90)
{
    t_item it;
    it.outline = std::move(outline);
    it.quantity = quantity;
    it.rotation_step = rotation_step;
    return it;
}

// The outline as a polygon object (for the checker's ring).
inline t_polygon to_polygon(const t_outline& o)
{
    // Vertex i gets tag i. Arc data then overwrites the edge that starts at the listed vertex; all
    // other edges keep their defaults.
    t_polygon p(int(o.points.size()));
    for (size_t i = 0; i < o.points.size(); ++i)
        p.vertices[i] = t_vertex(o.points[i].x, o.points[i].y, int64_t(i));
    for (size_t a = 0; a < o.arc_edges.size(); ++a) {
        t_edge& e = p.edges[o.arc_edges[a]];
        e.is_arc = 1;
        e.center = o.arc_centers[a];
        e.direction = o.arc_directions[a];
    }
    return p;
}

// Arcs and circles become chords that bulge at most max_sagitta.
const double k_default_sagitta = 1e-4;

// Circles are flattened directly; polygons are first rebuilt with to_polygon so that their arc
// edges are flattened too.
inline overlap_check::t_ring ring_of(const t_outline& o, double max_sagitta = k_default_sagitta)
{
    if (o.is_circle)
        return overlap_check::ring_of(t_circle(o.center.x, o.center.y, o.radius), max_sagitta);
    return overlap_check::ring_of(to_polygon(o), max_sagitta);
}

// The outline and every hole are flattened with the same max_sagitta, so one tolerance governs the
// whole region.
inline overlap_check::t_region region_of(const t_item& it, double max_sagitta = k_default_sagitta)
{
    overlap_check::t_region r;
    r.outline = ring_of(it.outline, max_sagitta);
    for (const t_outline& h : it.holes)
        r.holes.push_back(ring_of(h, max_sagitta));
    return r;
}

// The sum of the quantities; an item with quantity 0 adds nothing and is skipped by the feeders as
// well.
inline int total_quantity(const std::vector<t_item>& items)
{
    int n = 0;
    for (const t_item& it : items)
        n += it.quantity;
    return n;
}

// Parts: one engine part per unit; user data = item number x 1000 + unit.
inline void feed_parts(t_nesting_optimizer& opt, const std::vector<t_item>& parts)
{
    // The total is set before any part is written. k then runs across all items, so units get
    // consecutive engine indices: with quantities 2 and 3, item 0 takes k = 0, 1 (user 0, 1) and
    // item 1 takes k = 2, 3, 4 (user 1000, 1001, 1002).
    opt.set_number_of_parts(total_quantity(parts));
    int k = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        const t_item& it = parts[i];
        for (int u = 0; u < it.quantity; ++u, ++k) {
            const t_outline& o = it.outline;
            // The user value i × 1000 + u stays distinct for every unit only while each quantity
            // is below 1000.
            opt.set_part(k, o.is_circle ? 1 : 0, int32_t(o.points.size()), int32_t(it.holes.size()),
                         it.allow_mirror, o.center.x, o.center.y, o.radius, it.rotation_step, 0, 0,
                         int64_t(i) * 1000 + u);
            // Polygon vertices carry their index j as the tag; the arc and hole loops below refer
            // to the same part k.
            for (size_t j = 0; j < o.points.size(); ++j)
                opt.set_part_vertex(k, int32_t(j), int64_t(j), o.points[j].x, o.points[j].y);
            for (size_t a = 0; a < o.arc_edges.size(); ++a)
                opt.set_part_arc(k, o.arc_edges[a], o.arc_directions[a], 0, o.arc_centers[a].x,
                                 o.arc_centers[a].y);
            for (size_t h = 0; h < it.holes.size(); ++h) {
                const t_outline& ho = it.holes[h];
                // Every hole of the part gets the item's single fill_holes flag, and its user
                // value is the hole index h.
                opt.set_part_hole(k, int32_t(h), ho.is_circle ? 1 : 0, int32_t(ho.points.size()), it.fill_holes,
                                  ho.center.x, ho.center.y, ho.radius, int64_t(h));
                for (size_t j = 0; j < ho.points.size(); ++j)
                    opt.set_part_hole_vertex(k, int32_t(h), int32_t(j), 0, ho.points[j].x, ho.points[j].y);
            }
        }
    }
}

// Stock: one engine item per unit; user data = item number.
inline void feed_stock(t_nesting_optimizer& opt, const std::vector<t_item>& stock)
{
    // Stock units of one item share the user value i, so only the engine index k tells them apart.
    opt.set_number_of_stock(total_quantity(stock));
    int k = 0;
    for (size_t i = 0; i < stock.size(); ++i) {
        const t_item& it = stock[i];
        for (int u = 0; u < it.quantity; ++u, ++k) {
            const t_outline& o = it.outline;
            opt.set_stock(k, o.is_circle ? 1 : 0, int32_t(o.points.size()), int32_t(it.holes.size()), 0,
                          o.center.x, o.center.y, o.radius, 0, int64_t(i));
            for (size_t j = 0; j < o.points.size(); ++j)
                opt.set_stock_vertex(k, int32_t(j), int64_t(j), o.points[j].x, o.points[j].y);
            for (size_t a = 0; a < o.arc_edges.size(); ++a)
                opt.set_stock_arc(k, o.arc_edges[a], o.arc_directions[a], 0, o.arc_centers[a].x,
                                  o.arc_centers[a].y);
            for (size_t h = 0; h < it.holes.size(); ++h) {
                const t_outline& ho = it.holes[h];
                opt.set_stock_hole(k, int32_t(h), ho.is_circle ? 1 : 0, int32_t(ho.points.size()), int64_t(h),
                                   ho.center.x, ho.center.y, ho.radius, 0);
                for (size_t j = 0; j < ho.points.size(); ++j)
                    opt.set_stock_hole_vertex(k, int32_t(h), int32_t(j), 0, ho.points[j].x, ho.points[j].y);
            }
        }
    }
}

// The defaults of -1 and 255 show fields that no getter has filled. type 1 is read as a circle
// (see read_result); vertices is filled only for other types, and region holds the flattened
// outline and holes that are used for overlap checks.
struct t_piece_record {
    uint8_t type = 255;
    int32_t part_index = -1;
    int64_t part_user = -1;
    int32_t stock_index = -1;
    double angle = 0;
    uint8_t mirrored = 0;
    double offset_x = 0;
    double offset_y = 0;
    std::vector<t_point> vertices; // polygon pieces
    t_point center;                // circle pieces
    double radius = 0;
    overlap_check::t_region region;
};

// One finished sheet: the stock it was cut from, its utilization and its placed pieces in getter
// order.
struct t_sheet_record {
    int32_t stock_index = -1;
    int64_t stock_user = -1;
    uint8_t stock_type = 255;
    double utilization = 0;
    std::vector<t_piece_record> pieces;
};

// A polygon rebuilt from the piece getters (vertices and arcs).
inline void read_polygon_piece(t_nesting_optimizer& opt, int32_t i, int32_t j, int32_t n, t_piece_record& r,
                               double max_sagitta = k_default_sagitta)
{
    // Each vertex getter also returns the edge that leaves that vertex (arc flag, center,
    // direction), so vertex v and edge v are filled together. The stock and part identifiers it
    // also returns are discarded.
    t_polygon p(n);
    for (int32_t v = 0; v < n; ++v) {
        uint8_t is_arc = 0, direction = 0;
        double x = 0, y = 0, cx = 0, cy = 0;
        int32_t s = 0, part = 0;
        int64_t su = 0, pu = 0, tag = 0;
        opt.get_piece_vertex(i, j, v, is_arc, x, y, cx, cy, direction, s, part, su, pu, tag);
        p.vertices[v] = t_vertex(x, y, tag);
        p.edges[v].is_arc = is_arc;
        p.edges[v].center = t_point(cx, cy);
        p.edges[v].direction = direction;
        r.vertices.push_back(t_point(x, y));
    }
    // The ring is built from the rebuilt polygon, so arc edges returned by the getters are
    // flattened rather than treated as chords.
    r.region.outline = overlap_check::ring_of(p, max_sagitta);
}

inline void read_piece_holes(t_nesting_optimizer& opt, int32_t i, int32_t j, int32_t holes, t_piece_record& r,
                             double max_sagitta = k_default_sagitta)
{
    for (int32_t h = 0; h < holes; ++h) {
        uint8_t is_circle = 0;
        int32_t n = 0, s = 0, part = 0;
        double cx = 0, cy = 0, radius = 0;
        int64_t su = 0, pu = 0, hu = 0;
        // n is the hole's vertex count. A circular hole ignores n and calls no vertex getter; it
        // is flattened from its center and radius.
        opt.get_piece_hole(i, j, h, is_circle, n, cx, cy, radius, s, part, su, pu, hu);
        if (is_circle) {
            r.region.holes.push_back(overlap_check::ring_of(t_circle(cx, cy, radius), max_sagitta));
            continue;
        }
        t_polygon p(n);
        for (int32_t v = 0; v < n; ++v) {
            uint8_t is_arc = 0, direction = 0;
            double x = 0, y = 0, ax = 0, ay = 0;
            int64_t tag = 0;
            opt.get_piece_hole_vertex(i, j, h, v, is_arc, x, y, ax, ay, direction, s, part, su, pu, hu, tag);
            p.vertices[v] = t_vertex(x, y, tag);
            p.edges[v].is_arc = is_arc;
            p.edges[v].center = t_point(ax, ay);
            p.edges[v].direction = direction;
        }
        r.region.holes.push_back(overlap_check::ring_of(p, max_sagitta));
    }
}

// Every sheet and piece of the finished run, read through the getters.
inline std::vector<t_sheet_record> read_result(t_nesting_optimizer& opt, double max_sagitta = k_default_sagitta)
{
    std::vector<t_sheet_record> sheets;
    int32_t count = 0;
    // Sheets are read in index order 0..count-1. Each sheet's record is filled in full, pieces
    // included, before it is appended.
    opt.get_number_of_sheets(count);
    for (int32_t i = 0; i < count; ++i) {
        t_sheet_record s;
        opt.get_sheet_stock(i, s.stock_type, s.stock_index, s.stock_user);
        int32_t pieces = 0, stock_index = 0;
        int64_t stock_user = 0;
        // These two getters also return the stock index and user value, but only into scratch
        // variables; the record keeps the ones from get_sheet_stock.
        opt.get_sheet_number_of_pieces(i, pieces, stock_index, stock_user);
        opt.get_sheet_utilization(i, s.utilization, stock_index, stock_user);
        for (int32_t j = 0; j < pieces; ++j) {
            t_piece_record r;
            int32_t n = 0, holes = 0;
            int64_t su = 0;
            // get_piece fills most of the record directly; only n and holes are kept locally to
            // drive the vertex and hole reads below.
            opt.get_piece(i, j, r.type, n, r.center.x, r.center.y, r.radius, r.angle, r.mirrored, holes, r.offset_x,
                          r.offset_y, r.stock_index, r.part_index, su, r.part_user);
            // Any type other than 1 is read as a polygon with n vertices.
            if (r.type == 1)
                r.region.outline = overlap_check::ring_of(t_circle(r.center.x, r.center.y, r.radius), max_sagitta);
            else
                read_polygon_piece(opt, i, j, n, r, max_sagitta);
            read_piece_holes(opt, i, j, holes, r, max_sagitta);
            s.pieces.push_back(r);
        }
        sheets.push_back(s);
    }
    return sheets;
}

// One run: counts the callbacks and keeps what on_finished could read.
struct t_run_record {
    t_nesting_optimizer* opt = nullptr;
    int prepared_calls = 0;
    // prepared_seconds stays at -1 until on_prepared fires, and placed stays at -1 until
    // on_finished fires, so a test can tell whether each callback ran.
    double prepared_seconds = -1;
    int finished_calls = 0;
    int progress_calls = 0;
    bool idle_in_finished = false;
    int32_t placed = -1;
    double max_sagitta = k_default_sagitta; // flattening of what is read back
    std::vector<t_sheet_record> sheets;
};

inline void record_prepared(int64_t user, double seconds)
{
    // The user value is the record's address, stored by attach; the record has to exist for as
    // long as the callbacks can fire.
    t_run_record* r = reinterpret_cast<t_run_record*>(user);
    r->prepared_calls++;
    r->prepared_seconds = seconds;
}

inline void record_progress(int64_t user) { reinterpret_cast<t_run_record*>(user)->progress_calls++; }

inline void record_finished(int64_t user)
{
    t_run_record* r = reinterpret_cast<t_run_record*>(user);
    r->finished_calls++;
    // The idle state, the placed count and the full result are captured inside on_finished, so
    // sheets holds what could be read at that moment.
    r->idle_in_finished = r->opt->is_idle();
    r->opt->get_number_of_placed_parts(r->placed);
    r->sheets = read_result(*r->opt, r->max_sagitta);
}

inline void attach(t_nesting_optimizer& opt, t_run_record& record)
{
    record.opt = &opt;
    // The pointer travels through intptr_t so that it fits into the int64_t user slot of the
    // callbacks.
    const int64_t user = int64_t(reinterpret_cast<intptr_t>(&record));
    opt.on_prepared.set(record_prepared, user);
    opt.on_progress.set(record_progress, user);
    opt.on_finished.set(record_finished, user);
}

// Feeds, runs and records; the pieces read back are flattened with
// max_sagitta.
inline t_run_record run_nesting(t_nesting_optimizer& opt, const std::vector<t_item>& parts,
                                const std::vector<t_item>& stock, t_engine_step_function step = nullptr,
                                double max_sagitta = k_default_sagitta)
{
    t_run_record record;
    record.max_sagitta = max_sagitta;
    // attach comes before feeding and before optimize, so all three callbacks are registered
    // before the run starts; step goes straight to optimize.
    attach(opt, record);
    feed_parts(opt, parts);
    feed_stock(opt, stock);
    opt.optimize(step, nullptr);
    return record;
}

} // namespace nesting_run
