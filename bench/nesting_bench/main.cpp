// Development runner of the true-shape nester: reads a small instance file,
// nests its parts on its sheets and prints the sheets used, the placed parts,
// the utilisation and the processor seconds; with --svg it also draws the
// result so that a person can look at it, and with --placements it writes the
// placed geometry as text so that the result can be checked outside the
// program (tests/engines/nesting/check_placements.py does).
//
// Instance file: one outline per line, "part" or "sheet", the quantity and
// then the vertices as x,y pairs separated by blanks; a line "hole" and its
// vertices adds a hole to the outline of the part or sheet line before it;
// "#" starts a comment:
//   part 12 0,0 40,0 40,40 0,40
//   hole 10,10 30,10 30,30 10,30
//   sheet 3 0,0 100,0 100,100 0,100
// A vertex repeating the one before it is dropped. Outlines the nester cannot
// take (no area, crossing themselves, also holes) are named and their lines
// left out; the run goes on with the rest and ends with exit status 9, as it
// does when units are left unplaced.
// Usage: see usage_text below (nesting_bench --help).

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engines/nesting/nesting_optimizer.h"

namespace {

const char* const program = "nesting_bench";

const char* const usage_text =
    "usage: nesting_bench [OPTION]... INSTANCE\n"
    "Nests the parts of the instance file on its sheets and prints the sheets used,\n"
    "the placed parts, the utilisation and the processor seconds.\n"
    "\n"
    "  --level N            optimisation level, 1 to 1000 (default 1)\n"
    "  --seed S             random seed (default 0)\n"
    "  --cutter-type T      0: each part keeps the cutter diameter around itself, so\n"
    "                       neighbours stay twice that apart; 1: the gap is rounded up\n"
    "                       to whole raster rows and kept once between neighbours\n"
    "                       (default 0)\n"
    "  --cutter-diameter D  the cutter's gap, 0 or more (default 0)\n"
    "  --gap D              the same as --cutter-diameter\n"
    "  --step DEG           rotation step of every part, 0 to 360; 0 keeps the parts\n"
    "                       as given (default 90)\n"
    "  --corner C           starting corner, 0 to 3 (default 0)\n"
    "  --direction D        starting direction, 0 or 1 (default 0)\n"
    "  --fill-holes         other parts may be placed in the holes of parts\n"
    "  --svg FILE           draws the result into FILE\n"
    "  --placements FILE    writes the result into FILE, one line per used sheet\n"
    "                       \"S;sheet;x,y x,y ...\" (its outline), per sheet hole\n"
    "                       \"H;sheet;x,y ...\", per placed part \"P;sheet;part;x,y ...\"\n"
    "                       (its outline) and per hole of a placed part\n"
    "                       \"PH;sheet;part;x,y ...\", in sheet coordinates, arcs and\n"
    "                       circles flattened\n"
    "  --help               shows this text\n"
    "\n"
    "INSTANCE holds one outline per line: \"part\" or \"sheet\", the quantity, then the\n"
    "vertices as x,y pairs; a line \"hole\" with its vertices adds a hole to the\n"
    "outline of the line before it; \"#\" starts a comment.\n"
    "\n"
    "An outline without area or one that crosses itself (also a hole) is named on\n"
    "standard error and its line left out; after the run every part line with units\n"
    "not placed is named. Exit status: 0 every part placed, 1 the instance or an\n"
    "output file could not be read or written, 2 bad command line, 9 not every part\n"
    "placed (the summary is printed all the same).\n";

// More units than this in one instance are refused rather than allocated.
const int64_t max_units = 100000;
// Counts the vertices of outlines and holes times their line's quantity, over the whole instance.
const int64_t max_vertices = 100000;
const double max_coordinate = 1e9;

// Chords of flattened arcs and circles bulge at most this much.
const double flattening_sagitta = 1e-3;
const double k_pi = 3.14159265358979323846;

// A closed ring: the last vertex is joined back to the first, as the (i + 1) % n steps below
// assume.
typedef std::vector<t_point> t_ring;

// One part or sheet line with the holes from the hole lines after it. hole_line_numbers runs in
// parallel to holes, for messages.
struct t_outline_line {
    bool is_sheet = false;
    int64_t quantity = 0;
    t_ring points;
    std::vector<t_ring> holes;
    int line_number = 0;
    std::vector<int> hole_line_numbers;
};

// The defaults used when an option is not given; step 90 gives each part the turns 0, 90, 180 and
// 270.
struct t_options {
    int32_t level = 1;
    int32_t seed = 0;
    double gap = 0;
    double step = 90;
    int32_t corner = 0;
    int32_t direction = 0;
    int32_t cutter_type = 0;
    bool fill_holes = false;
    bool help = false;
    std::string svg_path;
    std::string placements_path;
    std::string instance_path;
};

bool read_integer(const char* text, int64_t low, int64_t high, int64_t& value)
{
    if (!text || !*text)
        return false;
    char* end = nullptr;
    errno = 0;
    const long long read = std::strtoll(text, &end, 10);
    if (errno != 0 || !end || *end != '\0' || read < low || read > high)
        return false;
    value = read;
    return true;
}

// Like read_integer, but for real numbers. "inf", "nan" and overflowing texts such as "1e400"
// fail, through isfinite or errno.
bool read_real(const char* text, double low, double high, double& value)
{
    if (!text || !*text)
        return false;
    char* end = nullptr;
    errno = 0;
    const double read = std::strtod(text, &end);
    if (errno != 0 || !end || *end != '\0' || !std::isfinite(read) || read < low || read > high)
        return false;
    value = read;
    return true;
}

// Splits at the first comma. "1,2,3" fails because the y text "2,3" has a trailing comma, and a
// blank inside a pair cannot occur because words are split on whitespace.
bool read_point(const std::string& word, t_point& point)
{
    const size_t comma = word.find(',');
    if (comma == std::string::npos)
        return false;
    const std::string x = word.substr(0, comma);
    const std::string y = word.substr(comma + 1);
    return read_real(x.c_str(), -max_coordinate, max_coordinate, point.x) &&
           read_real(y.c_str(), -max_coordinate, max_coordinate, point.y);
}

// The vertices that follow on a line; an error text when one is not a pair or
// there are fewer than 3.
bool read_ring(std::istringstream& words, const std::string& where, const char* what, t_ring& ring,
               std::string& error)
{
    // Reads every remaining word of the line and appends it to ring, which the callers pass in
    // empty.
    std::string word;
    while (words >> word) {
        t_point p;
        if (!read_point(word, p)) {
            error = where + "\"" + word + "\" is not an x,y pair";
            return false;
        }
        ring.push_back(p);
    }
    if (ring.size() < 3) {
        error = where + what + " needs at least 3 vertices";
        return false;
    }
    return true;
}

bool read_instance(const std::string& path, std::vector<t_outline_line>& lines, std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::string text;
    int line_number = 0;
    int64_t parts = 0;
    int64_t sheets = 0;
    int64_t vertices = 0;
    // Text after "#" is dropped before the line is split. Blank and comment-only lines are skipped
    // without changing the numbering.
    while (std::getline(in, text)) {
        ++line_number;
        const size_t hash = text.find('#');
        if (hash != std::string::npos)
            text.erase(hash);
        std::istringstream words(text);
        std::string kind;
        if (!(words >> kind))
            continue;
        const std::string where = path + ":" + std::to_string(line_number) + ": ";
        if (kind == "hole") {
            if (lines.empty()) {
                error = where + "a \"hole\" line follows a \"part\" or \"sheet\" line";
                return false;
            }
            t_ring hole;
            if (!read_ring(words, where, "a hole", hole, error))
                return false;
            // A hole counts once per unit of its owner. For example, a 4-vertex hole on a part of
            // quantity 12 adds 48 vertices.
            vertices += int64_t(hole.size()) * lines.back().quantity;
            if (vertices > max_vertices) {
                error = where + "the instance is too large";
                return false;
            }
            // A hole attaches to the last part or sheet line read, however many hole lines came
            // between.
            lines.back().holes.push_back(hole);
            lines.back().hole_line_numbers.push_back(line_number);
            continue;
        }
        t_outline_line line;
        line.line_number = line_number;
        if (kind == "sheet")
            line.is_sheet = true;
        else if (kind != "part") {
            error = where + "a line starts with \"part\", \"sheet\" or \"hole\"";
            return false;
        }
        std::string word;
        if (!(words >> word) || !read_integer(word.c_str(), 1, max_units, line.quantity)) {
            error = where + "the quantity is a whole number from 1 to " + std::to_string(max_units);
            return false;
        }
        if (!read_ring(words, where, "an outline", line.points, error))
            return false;
        vertices += int64_t(line.points.size()) * line.quantity;
        (line.is_sheet ? sheets : parts) += line.quantity;
        // Parts and sheets are limited separately, and the vertex budget covers both.
        if (parts > max_units || sheets > max_units || vertices > max_vertices) {
            error = where + "the instance is too large";
            return false;
        }
        lines.push_back(line);
    }
    // An instance needs at least one part unit and one sheet unit.
    if (parts == 0 || sheets == 0) {
        error = path + ": the instance needs parts and sheets";
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Outlines the nester cannot take

// The ring without vertices that repeat the one before (the last one also
// against the first, so that a closing vertex is dropped).
t_ring without_repeated_vertices(const t_ring& ring)
{
    // For example, (0,0) (1,0) (1,0) (1,1) (0,0) keeps (0,0) (1,0) (1,1). A ring of identical
    // points shrinks to one vertex.
    t_ring kept;
    for (const t_point& p : ring)
        if (kept.empty() || p.x != kept.back().x || p.y != kept.back().y)
            kept.push_back(p);
    while (kept.size() > 1 && kept.back().x == kept.front().x && kept.back().y == kept.front().y)
        kept.pop_back();
    return kept;
}

// Twice the signed area, each vertex taken relative to the first so that
// large coordinates keep their precision.
double twice_signed_area(const t_ring& ring)
{
    // Fan of triangles from vertex 0; the sum is positive for counter-clockwise rings. For the
    // square 0,0 40,0 40,40 0,40, the terms are 1600 + 1600 = 3200, twice its area.
    double sum = 0;
    for (size_t i = 1; i + 1 < ring.size(); ++i) {
        const double ax = ring[i].x - ring[0].x, ay = ring[i].y - ring[0].y;
        const double bx = ring[i + 1].x - ring[0].x, by = ring[i + 1].y - ring[0].y;
        sum += ax * by - bx * ay;
    }
    return sum;
}

// Areas below this share of the squared extent count as no area.
const double relative_zero = 1e-12;

// -1, 0 or 1: c right of, on or left of the line through a and b. Points
// within a tiny share of the lengths involved count as on the line.
int side_of(const t_point& a, const t_point& b, const t_point& c)
{
    const double ux = b.x - a.x, uy = b.y - a.y;
    const double vx = c.x - a.x, vy = c.y - a.y;
    const double cross = ux * vy - uy * vx;
    // The test amounts to the sine of the angle at a being at most relative_zero. When c equals a
    // or b equals a, scale and cross are both 0, and c counts as on the line.
    const double scale = std::hypot(ux, uy) * std::hypot(vx, vy);
    if (std::fabs(cross) <= relative_zero * scale)
        return 0;
    return cross > 0 ? 1 : -1;
}

// c, known to lie on the line through a and b, lies within the segment.
bool within_segment(const t_point& a, const t_point& b, const t_point& c)
{
    // A bounding-box test, enough only because c is already known to be on the line.
    return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= c.y &&
           c.y <= std::max(a.y, b.y);
}

// The closed segments ab and cd share a point.
bool segments_meet(const t_point& a, const t_point& b, const t_point& c, const t_point& d)
{
    // The segments cross properly when each one's ends lie strictly on opposite sides of the
    // other. The remaining cases are an endpoint on the other segment. This also makes segments
    // that share an endpoint meet, which is why ring_crosses_itself treats neighbouring edges
    // apart.
    const int s1 = side_of(a, b, c), s2 = side_of(a, b, d);
    const int s3 = side_of(c, d, a), s4 = side_of(c, d, b);
    if (s1 * s2 < 0 && s3 * s4 < 0)
        return true;
    return (s1 == 0 && within_segment(a, b, c)) || (s2 == 0 && within_segment(a, b, d)) ||
           (s3 == 0 && within_segment(c, d, a)) || (s4 == 0 && within_segment(c, d, b));
}

// Two edges of the ring cross or touch: edges that do not follow each other
// share a point, or two that do fold back over each other. Edges are swept
// in the order of their left ends, so only edges whose x ranges overlap are
// compared.
bool ring_crosses_itself(const t_ring& ring)
{
    // Edge e runs from ring[e] to ring[(e + 1) % n]. Edges are sorted by their lower x, so once a
    // later edge starts right of e's higher x, every edge after it does too and the inner loop can
    // stop.
    const size_t n = ring.size();
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = i;
    auto low_x = [&](size_t e) { return std::min(ring[e].x, ring[(e + 1) % n].x); };
    auto high_x = [&](size_t e) { return std::max(ring[e].x, ring[(e + 1) % n].x); };
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return low_x(a) < low_x(b); });
    for (size_t u = 0; u < n; ++u) {
        const size_t e = order[u];
        const t_point& a = ring[e];
        const t_point& b = ring[(e + 1) % n];
        for (size_t v = u + 1; v < n && low_x(order[v]) <= high_x(e); ++v) {
            const size_t f = order[v];
            const t_point& c = ring[f];
            const t_point& d = ring[(f + 1) % n];
            // Neighbouring edges always share a vertex, so only a fold back counts for them. For
            // example, in (0,0) (2,0) (1,0), the shared vertex is (2,0) and the other ends lie on
            // one ray from it (dot product 2). In a triangle every pair of edges is a pair of
            // neighbours.
            if ((e + 1) % n == f || (f + 1) % n == e) {
                // Neighbours share one vertex; they overlap when the other
                // ends lie on one ray from it.
                const t_point& shared = (e + 1) % n == f ? b : a;
                const t_point& p = (e + 1) % n == f ? a : b;
                const t_point& q = (e + 1) % n == f ? d : c;
                if (side_of(shared, p, q) == 0 &&
                    (p.x - shared.x) * (q.x - shared.x) + (p.y - shared.y) * (q.y - shared.y) > 0)
                    return true;
                continue;
            }
            if (segments_meet(a, b, c, d))
                return true;
        }
    }
    return false;
}

// Why the nester cannot take the ring (its repeated vertices already
// dropped), or null. Vertices all on one line give no area; a ring that
// crosses itself may have lobes whose areas cancel, so the crossing is
// looked for before the area.
const char* ring_fault(const t_ring& ring)
{
    if (ring.size() < 3)
        return "has zero area";
    // far is the vertex farthest from vertex 0. Collinearity is tested against the line through
    // the two, the longest baseline from vertex 0.
    size_t far = 0;
    double far_distance = 0;
    for (size_t i = 1; i < ring.size(); ++i) {
        const double d = std::hypot(ring[i].x - ring[0].x, ring[i].y - ring[0].y);
        if (d > far_distance) {
            far = i;
            far_distance = d;
        }
    }
    bool on_one_line = true;
    for (size_t i = 1; i < ring.size() && on_one_line; ++i)
        on_one_line = side_of(ring[0], ring[far], ring[i]) == 0;
    if (on_one_line)
        return "has zero area";
    if (ring_crosses_itself(ring))
        return "crosses itself";
    // The area limit scales with the ring's size. With a farthest distance of 100, twice the area
    // must exceed 1e-8.
    if (std::fabs(twice_signed_area(ring)) <= relative_zero * far_distance * far_distance)
        return "has zero area";
    return nullptr;
}

// Drops repeated vertices of the line's outline and holes; when one of them
// cannot be nested says so on standard error, naming the file line, and
// answers false.
bool outline_line_usable(const std::string& path, t_outline_line& line)
{
    const char* kind = line.is_sheet ? "sheet" : "part";
    // The line's outline and holes are replaced by their deduplicated forms, so the nester and the
    // area sums later see the cleaned rings.
    line.points = without_repeated_vertices(line.points);
    if (const char* fault = ring_fault(line.points)) {
        std::fprintf(stderr, "%s: %s:%d: %s outline %s, left out\n", program, path.c_str(), line.line_number, kind,
                     fault);
        return false;
    }
    // Only the first faulty hole is named. Holes after it are not checked or cleaned, because the
    // whole line is left out.
    for (size_t h = 0; h < line.holes.size(); ++h) {
        line.holes[h] = without_repeated_vertices(line.holes[h]);
        if (const char* fault = ring_fault(line.holes[h])) {
            std::fprintf(stderr, "%s: %s:%d: hole %s, the %s of line %d is left out\n", program, path.c_str(),
                         line.hole_line_numbers[h], fault, kind, line.line_number);
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Flattening

// Points of the arc from a to b about centre c (direction 0 counter-clockwise,
// else clockwise), a excluded and b excluded, chords within the sagitta.
void append_arc(t_ring& ring, const t_point& a, const t_point& b, const t_point& c, uint8_t direction)
{
    // The radius is taken from a. b is used only for its angle, so it is treated as lying on the
    // same circle. A zero or non-finite radius adds no points.
    const double r = std::hypot(a.x - c.x, a.y - c.y);
    if (!(r > 0) || !std::isfinite(r))
        return;
    const double a0 = std::atan2(a.y - c.y, a.x - c.x);
    const double a1 = std::atan2(b.y - c.y, b.x - c.x);
    double sweep = direction == 0 ? a1 - a0 : a0 - a1;
    // The sweep ends up in (0, 2π], so a == b gives a full circle, which circle_ring relies on.
    while (sweep <= 0)
        sweep += 2 * k_pi;
    // A chord over angle θ bulges r(1 − cos(θ/2)), so 2·acos(1 − s/r) is the largest angle within
    // sagitta s. Steps are never over a quarter turn. For example, r = 1000 gives a step of about
    // 0.00283 and 2222 chords for a full circle.
    double step = k_pi / 2;
    if (flattening_sagitta < r)
        step = std::min(step, 2 * std::acos(1 - flattening_sagitta / r));
    const int n = std::max(1, std::min(100000, int(std::ceil(sweep / step))));
    const double signed_step = (direction == 0 ? sweep : -sweep) / n;
    // Only the n − 1 inner points are added. a is pushed by the caller, and the closing chord to b
    // comes from the ring order.
    for (int i = 1; i < n; ++i) {
        const double t = a0 + signed_step * i;
        ring.push_back(t_point(c.x + r * std::cos(t), c.y + r * std::sin(t)));
    }
}

t_ring circle_ring(const t_point& c, double r)
{
    t_ring ring;
    // The ring starts at angle 0 and runs counter-clockwise back to itself. Its last chord is the
    // implicit closing edge.
    const t_point start(c.x + r, c.y);
    ring.push_back(start);
    append_arc(ring, start, start, c, 0);
    return ring;
}

// A polygon read vertex by vertex: vertex(v, is_arc, x, y, cx, cy, direction).
template <class t_get_vertex>
t_ring polygon_ring(int32_t count, t_get_vertex vertex)
{
    struct t_read {
        uint8_t is_arc = 0;
        t_point p, c;
        uint8_t direction = 0;
    };
    // Every vertex is read before the ring is built, because an arc ends at the next vertex's
    // point; the last vertex's arc ends at vertex 0. A negative count reads nothing and gives an
    // empty ring.
    std::vector<t_read> read(size_t(std::max(count, 0)));
    for (int32_t v = 0; v < count; ++v)
        vertex(v, read[size_t(v)].is_arc, read[size_t(v)].p.x, read[size_t(v)].p.y, read[size_t(v)].c.x,
               read[size_t(v)].c.y, read[size_t(v)].direction);
    t_ring ring;
    for (size_t v = 0; v < read.size(); ++v) {
        ring.push_back(read[v].p);
        if (read[v].is_arc)
            append_arc(ring, read[v].p, read[(v + 1) % read.size()].p, read[v].c, read[v].direction);
    }
    return ring;
}

// ---------------------------------------------------------------------------
// The result, read inside on_finished.

struct t_drawn_piece {
    // part_index is the nester's part index. line is the user value the nester reports back; main
    // passes each line's index in lines as the last argument of set_part and uses it that way.
    int32_t part_index = -1;
    int64_t line = -1;  // the instance line of the part
    t_ring outline;
    std::vector<t_ring> holes;
};

struct t_drawn_sheet {
    int32_t stock_index = -1;
    std::vector<t_drawn_piece> pieces;
};

// Filled by collect_result. optimizer must be set before optimize runs.
struct t_run_result {
    t_nesting_optimizer* optimizer = nullptr;
    int32_t placed = 0;
    std::vector<t_drawn_sheet> sheets;
};

void collect_result(int64_t user)
{
    // user is the address of main's t_run_result, passed when on_finished was set.
    t_run_result& result = *reinterpret_cast<t_run_result*>(user);
    t_nesting_optimizer& opt = *result.optimizer;
    opt.get_number_of_placed_parts(result.placed);
    int32_t count = 0;
    opt.get_number_of_sheets(count);
    for (int32_t i = 0; i < count; ++i) {
        t_drawn_sheet sheet;
        int32_t pieces = 0;
        int64_t stock_user = 0;
        opt.get_sheet_number_of_pieces(i, pieces, sheet.stock_index, stock_user);
        for (int32_t j = 0; j < pieces; ++j) {
            t_drawn_piece piece;
            uint8_t type = 0, mirrored = 0;
            int32_t vertices = 0, holes = 0, stock_index = 0;
            double cx = 0, cy = 0, r = 0, angle = 0, ox = 0, oy = 0;
            int64_t su = 0, pu = 0;
            opt.get_piece(i, j, type, vertices, cx, cy, r, angle, mirrored, holes, ox, oy, stock_index,
                          piece.part_index, su, pu);
            piece.line = pu;
            // Type 1 pieces are circles around (cx, cy). Every other type is read as a polygon
            // whose arc vertices are flattened.
            if (type == 1) {
                piece.outline = circle_ring(t_point(cx, cy), r);
            } else {
                piece.outline = polygon_ring(vertices, [&](int32_t v, uint8_t& is_arc, double& x, double& y,
                                                           double& ax, double& ay, uint8_t& direction) {
                    int32_t s = 0, p = 0;
                    int64_t tag = 0;
                    opt.get_piece_vertex(i, j, v, is_arc, x, y, ax, ay, direction, s, p, su, pu, tag);
                });
            }
            for (int32_t h = 0; h < holes; ++h) {
                uint8_t is_circle = 0;
                int32_t n = 0, s = 0, p = 0;
                double hx = 0, hy = 0, hr = 0;
                int64_t hu = 0;
                opt.get_piece_hole(i, j, h, is_circle, n, hx, hy, hr, s, p, su, pu, hu);
                if (is_circle) {
                    piece.holes.push_back(circle_ring(t_point(hx, hy), hr));
                    continue;
                }
                piece.holes.push_back(polygon_ring(n, [&](int32_t v, uint8_t& is_arc, double& x, double& y,
                                                          double& ax, double& ay, uint8_t& direction) {
                    int64_t tag = 0;
                    opt.get_piece_hole_vertex(i, j, h, v, is_arc, x, y, ax, ay, direction, s, p, su, pu, hu, tag);
                }));
            }
            sheet.pieces.push_back(piece);
        }
        result.sheets.push_back(sheet);
    }
}

double ring_area(const t_ring& points) { return std::fabs(twice_signed_area(points)) / 2; }

// The outline's area minus each hole's. This assumes the holes lie inside the outline and do not
// overlap.
double region_area(const t_ring& outline, const std::vector<t_ring>& holes)
{
    double area = ring_area(outline);
    for (const t_ring& hole : holes)
        area -= ring_area(hole);
    return area;
}

// A part whose outline, in every turn its rotation step gives, is wider or
// higher than each sheet's outline (or has more area than the sheet) fits on
// none. Steps giving more turns than are tried here never count as too
// large.
bool larger_than_every_sheet(const t_outline_line& part, double step, const std::vector<t_outline_line>& sheets)
{
    const int max_turns = 3600;
    // A step of about 0 keeps one turn, as given. Otherwise the number of turns is floor(360 /
    // step): step 90 gives 4 turns, step 7 gives 51, and steps below 0.1 exceed max_turns and
    // count as fitting.
    int turns = 1;
    if (step > 1e-6) {
        const double q = 360.0 / step;
        if (q > max_turns)
            return false;
        turns = std::max(1, int(q));
    }
    const double area = region_area(part.points, part.holes);
    for (const t_outline_line& sheet : sheets) {
        // Only each sheet's bounding box is compared, so the sheet's shape and holes are ignored.
        // The part's extents come from its outline alone.
        double sheet_min_x = 1e300, sheet_min_y = 1e300, sheet_max_x = -1e300, sheet_max_y = -1e300;
        for (const t_point& p : sheet.points) {
            sheet_min_x = std::min(sheet_min_x, p.x);
            sheet_min_y = std::min(sheet_min_y, p.y);
            sheet_max_x = std::max(sheet_max_x, p.x);
            sheet_max_y = std::max(sheet_max_y, p.y);
        }
        if (area > region_area(sheet.points, sheet.holes))
            continue;
        const double sheet_w = sheet_max_x - sheet_min_x, sheet_h = sheet_max_y - sheet_min_y;
        // A tolerance relative to the sheet's larger side, so an exact fit survives rounding in
        // the rotation.
        const double slack = 1e-9 * std::max(1.0, std::max(sheet_w, sheet_h));
        for (int k = 0; k < turns; ++k) {
            const double angle = turns == 1 ? 0 : k * step * k_pi / 180;
            const double c = std::cos(angle), s = std::sin(angle);
            double min_x = 1e300, min_y = 1e300, max_x = -1e300, max_y = -1e300;
            for (const t_point& p : part.points) {
                const double x = p.x * c - p.y * s, y = p.x * s + p.y * c;
                min_x = std::min(min_x, x);
                min_y = std::min(min_y, y);
                max_x = std::max(max_x, x);
                max_y = std::max(max_y, y);
            }
            // One turn fitting one sheet is enough for the part not to count as too large.
            if (max_x - min_x <= sheet_w + slack && max_y - min_y <= sheet_h + slack)
                return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Output files

std::string svg_path_data(const t_ring& points, double dx, double dy, double height)
{
    // dx and dy move a sheet into its frame. The y flip against the total height puts the first
    // sheet at the bottom of the picture.
    std::string text;
    char pair[64];
    for (size_t i = 0; i < points.size(); ++i) {
        // y grows downwards in SVG.
        std::snprintf(pair, sizeof pair, "%c%.4f,%.4f ", i == 0 ? 'M' : 'L', points[i].x + dx,
                      height - (points[i].y + dy));
        text += pair;
    }
    return text + "Z ";
}

// Holes follow as extra subpaths; with the evenodd fill rule they are drawn empty.
std::string svg_region(const t_ring& outline, const std::vector<t_ring>& holes, double dx, double dy, double height)
{
    std::string d = svg_path_data(outline, dx, dy, height);
    for (const t_ring& hole : holes)
        d += svg_path_data(hole, dx, dy, height);
    return d;
}

bool write_svg(const std::string& path, const t_run_result& result, const std::vector<t_outline_line>& stock)
{
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file)
        return false;
    // The sheets one above the other, each in its own frame.
    double total_height = 0;
    double width = 0;
    std::vector<double> shift_y;
    std::vector<double> shift_x;
    const double margin = 10;
    // Each sheet's bounding box is moved to x = margin, and the boxes are stacked with a margin
    // between them. For example, two sheets 100 high get y shifts of 10 and 120 (less their
    // minimum y) and a total height of 230.
    for (const t_drawn_sheet& sheet : result.sheets) {
        // stock holds one entry per sheet unit, in the order of the set_stock indices, so the
        // drawn sheet's stock_index selects its outline.
        const t_ring& outline = stock[size_t(sheet.stock_index)].points;
        double min_x = 1e300, min_y = 1e300, max_x = -1e300, max_y = -1e300;
        for (const t_point& p : outline) {
            min_x = std::min(min_x, p.x);
            min_y = std::min(min_y, p.y);
            max_x = std::max(max_x, p.x);
            max_y = std::max(max_y, p.y);
        }
        shift_x.push_back(margin - min_x);
        shift_y.push_back(total_height + margin - min_y);
        total_height += max_y - min_y + margin;
        width = std::max(width, max_x - min_x + 2 * margin);
    }
    total_height += margin;
    std::fprintf(file,
                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" "
                 "viewBox=\"0 0 %.4f %.4f\">\n",
                 std::max(width, 1.0), std::max(total_height, 1.0), std::max(width, 1.0),
                 std::max(total_height, 1.0));
    for (size_t s = 0; s < result.sheets.size(); ++s) {
        const t_drawn_sheet& sheet = result.sheets[s];
        const t_outline_line& unit = stock[size_t(sheet.stock_index)];
        std::fprintf(file,
                     "<path d=\"%s\" fill=\"#f4f1e8\" fill-rule=\"evenodd\" stroke=\"#555\" "
                     "stroke-width=\"0.5\"/>\n",
                     svg_region(unit.points, unit.holes, shift_x[s], shift_y[s], total_height).c_str());
        // Pieces are told apart by a hue that advances 47 degrees per piece.
        for (size_t j = 0; j < sheet.pieces.size(); ++j)
            std::fprintf(file,
                         "<path d=\"%s\" fill=\"hsl(%zu,55%%,65%%)\" fill-rule=\"evenodd\" stroke=\"#222\" "
                         "stroke-width=\"0.3\"/>\n",
                         svg_region(sheet.pieces[j].outline, sheet.pieces[j].holes, shift_x[s], shift_y[s],
                                    total_height)
                             .c_str(),
                         (j * 47) % 360);
    }
    std::fprintf(file, "</svg>\n");
    // The fclose result is returned, so a failure when the buffered text is flushed is reported.
    return std::fclose(file) == 0;
}

void write_ring(std::FILE* file, const t_ring& ring)
{
    for (size_t i = 0; i < ring.size(); ++i)
        std::fprintf(file, "%s%.6f,%.6f", i == 0 ? "" : " ", ring[i].x, ring[i].y);
    std::fprintf(file, "\n");
}

// unit_numbers: the instance's number of each part unit the nester got.
bool write_placements(const std::string& path, const t_run_result& result, const std::vector<t_outline_line>& stock,
                      const std::vector<int32_t>& unit_numbers)
{
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file)
        return false;
    for (size_t s = 0; s < result.sheets.size(); ++s) {
        const t_drawn_sheet& sheet = result.sheets[s];
        const t_outline_line& unit = stock[size_t(sheet.stock_index)];
        std::fprintf(file, "S;%zu;", s);
        write_ring(file, unit.points);
        for (const t_ring& hole : unit.holes) {
            std::fprintf(file, "H;%zu;", s);
            write_ring(file, hole);
        }
        for (const t_drawn_piece& piece : sheet.pieces) {
            // Part indices the nester reports are turned back into the instance's unit numbers. An
            // index out of range is written as it is.
            const int32_t unit = piece.part_index >= 0 && size_t(piece.part_index) < unit_numbers.size()
                                     ? unit_numbers[size_t(piece.part_index)]
                                     : piece.part_index;
            std::fprintf(file, "P;%zu;%d;", s, unit);
            write_ring(file, piece.outline);
            for (const t_ring& hole : piece.holes) {
                std::fprintf(file, "PH;%zu;%d;", s, unit);
                write_ring(file, hole);
            }
        }
    }
    return std::fclose(file) == 0;
}

// ---------------------------------------------------------------------------
// Command line

// An error text that names the option, or empty when the line is sound.
std::string read_options(int argc, char** argv, t_options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // value is null after the last argument, and read_integer and read_real fail on null. A
        // missing value therefore gets the same "needs" message as a bad one, and i only moves
        // past a value that was accepted.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        int64_t n = 0;
        auto needs = [&](const char* what) { return arg + " needs " + what; };
        // Parsing goes on after --help, so later errors are still returned; main checks help
        // first.
        if (arg == "--help") {
            options.help = true;
        } else if (arg == "--fill-holes") {
            options.fill_holes = true;
        } else if (arg == "--level") {
            if (!read_integer(value, 1, 1000, n))
                return needs("a whole number from 1 to 1000");
            options.level = int32_t(n);
            ++i;
        } else if (arg == "--seed") {
            if (!read_integer(value, INT32_MIN, INT32_MAX, n))
                return needs("a whole number");
            options.seed = int32_t(n);
            ++i;
        } else if (arg == "--corner") {
            if (!read_integer(value, 0, 3, n))
                return needs("0, 1, 2 or 3");
            options.corner = int32_t(n);
            ++i;
        } else if (arg == "--direction") {
            if (!read_integer(value, 0, 1, n))
                return needs("0 or 1");
            options.direction = int32_t(n);
            ++i;
        } else if (arg == "--cutter-type") {
            if (!read_integer(value, 0, 1, n))
                return needs("0 or 1");
            options.cutter_type = int32_t(n);
            ++i;
        } else if (arg == "--gap" || arg == "--cutter-diameter") {
            // --gap and --cutter-diameter write the same field, so the last one given wins.
            if (!read_real(value, 0, 1e6, options.gap))
                return needs("a number from 0 to 1000000");
            ++i;
        } else if (arg == "--step") {
            if (!read_real(value, 0, 360, options.step))
                return needs("a number of degrees from 0 to 360");
            ++i;
        } else if (arg == "--svg" || arg == "--placements") {
            if (!value || !*value)
                return needs("a file name");
            (arg == "--svg" ? options.svg_path : options.placements_path) = value;
            ++i;
        } else if (!arg.empty() && arg[0] == '-') {
            return "unknown option " + arg + " (see --help)";
        } else if (!options.instance_path.empty()) {
            return "one instance file only: " + options.instance_path + " and " + arg;
        } else {
            options.instance_path = arg;
        }
    }
    if (!options.help && options.instance_path.empty())
        return "no instance file given (see --help)";
    return std::string();
}

} // namespace

int main(int argc, char** argv)
{
    t_options options;
    const std::string bad_option = read_options(argc, argv, options);
    // Help wins over any command-line error.
    if (options.help) {
        std::fputs(usage_text, stdout);
        return 0;
    }
    if (!bad_option.empty()) {
        std::fprintf(stderr, "%s: %s\n", program, bad_option.c_str());
        return 2;
    }
    std::vector<t_outline_line> lines;
    std::string error;
    if (!read_instance(options.instance_path, lines, error)) {
        std::fprintf(stderr, "%s: %s\n", program, error.c_str());
        return 1;
    }

    // Outlines the nester cannot take are named and left out; the run goes
    // on with the others.
    bool incomplete = false;
    // These counts include left-out lines, so the summary's "of N" matches the file.
    int64_t part_units_in_file = 0;
    int64_t sheet_units_in_file = 0;
    std::vector<bool> usable(lines.size());
    for (size_t l = 0; l < lines.size(); ++l) {
        t_outline_line& line = lines[l];
        (line.is_sheet ? sheet_units_in_file : part_units_in_file) += line.quantity;
        // Besides the verdict, this replaces the line's rings with deduplicated ones. It must run
        // before any vertex is handed to the nester.
        usable[l] = outline_line_usable(options.instance_path, line);
        incomplete = incomplete || !usable[l];
    }

    t_nesting_optimizer opt;
    opt.set_optimization_level(options.level);
    opt.set_random_seed(options.seed);
    opt.set_cutter_type(uint8_t(options.cutter_type));
    opt.set_cutter_diameter(options.gap);
    opt.set_starting_corner(uint8_t(options.corner));
    opt.set_starting_direction(uint8_t(options.direction));

    // Only usable lines are counted. The totals are set before any set_part or set_stock call that
    // uses an index up to them.
    int32_t part_units = 0;
    int32_t stock_units = 0;
    for (size_t l = 0; l < lines.size(); ++l)
        if (usable[l])
            (lines[l].is_sheet ? stock_units : part_units) += int32_t(lines[l].quantity);
    opt.set_number_of_parts(part_units);
    opt.set_number_of_stock(stock_units);
    std::vector<t_outline_line> stock_outlines;
    // The instance's number of each part unit the nester gets.
    std::vector<int32_t> unit_numbers;
    int32_t unit_number = 0;
    int32_t part = 0;
    int32_t sheet = 0;
    const uint8_t fill = options.fill_holes ? 1 : 0;
    for (size_t l = 0; l < lines.size(); ++l) {
        const t_outline_line& line = lines[l];
        if (!usable[l]) {
            if (!line.is_sheet)
                unit_number += int32_t(line.quantity);
            continue;
        }
        const int32_t n = int32_t(line.points.size());
        const int32_t holes = int32_t(line.holes.size());
        for (int64_t u = 0; u < line.quantity; ++u) {
            if (line.is_sheet) {
                // The last argument is the line's index l. It comes back as each piece's user
                // value and is counted in placed_of_line.
                opt.set_stock(sheet, 0, n, holes, 0, 0, 0, 0, 0, int64_t(l));
                for (int32_t j = 0; j < n; ++j)
                    opt.set_stock_vertex(sheet, j, j, line.points[size_t(j)].x, line.points[size_t(j)].y);
                for (int32_t h = 0; h < holes; ++h) {
                    const t_ring& hole = line.holes[size_t(h)];
                    opt.set_stock_hole(sheet, h, 0, int32_t(hole.size()), h, 0, 0, 0, 0);
                    for (size_t j = 0; j < hole.size(); ++j)
                        opt.set_stock_hole_vertex(sheet, h, int32_t(j), int64_t(j), hole[j].x, hole[j].y);
                }
                // One copy per sheet unit, in sheet index order, for the area sums and the output
                // files.
                stock_outlines.push_back(line);
                stock_outlines.back().quantity = 1;
                ++sheet;
            } else {
                opt.set_part(part, 0, n, holes, 0, 0, 0, 0, options.step, 0, 0, int64_t(l));
                for (int32_t j = 0; j < n; ++j)
                    opt.set_part_vertex(part, j, j, line.points[size_t(j)].x, line.points[size_t(j)].y);
                for (int32_t h = 0; h < holes; ++h) {
                    const t_ring& hole = line.holes[size_t(h)];
                    opt.set_part_hole(part, h, 0, int32_t(hole.size()), fill, 0, 0, 0, h);
                    for (size_t j = 0; j < hole.size(); ++j)
                        opt.set_part_hole_vertex(part, h, int32_t(j), int64_t(j), hole[j].x, hole[j].y);
                }
                unit_numbers.push_back(unit_number++);
                ++part;
            }
        }
    }

    t_run_result result;
    result.optimizer = &opt;
    // The address of result is passed as the callback's user data. result stays alive until main
    // returns.
    opt.on_finished.set(collect_result, int64_t(reinterpret_cast<intptr_t>(&result)));
    const std::clock_t start = std::clock();
    // With no part or no sheet left there is nothing to nest.
    if (part_units > 0 && stock_units > 0)
        opt.optimize(nullptr, nullptr);
    const double seconds = double(std::clock() - start) / double(CLOCKS_PER_SEC);

    double placed_area = 0;
    double sheet_area = 0;
    std::vector<int64_t> placed_of_line(lines.size());
    for (const t_drawn_sheet& s : result.sheets) {
        for (const t_drawn_piece& piece : s.pieces) {
            placed_area += region_area(piece.outline, piece.holes);
            if (piece.line >= 0 && size_t(piece.line) < lines.size())
                ++placed_of_line[size_t(piece.line)];
        }
        // Only used sheets are summed, so utilisation is the placed area over the used sheets'
        // area, with arcs flattened.
        const t_outline_line& unit = stock_outlines[size_t(s.stock_index)];
        sheet_area += region_area(unit.points, unit.holes);
    }
    std::printf("sheets used: %zu of %lld\n", result.sheets.size(), static_cast<long long>(sheet_units_in_file));
    std::printf("placed parts: %d of %lld\n", result.placed, static_cast<long long>(part_units_in_file));
    std::printf("utilisation: %.4f\n", sheet_area > 0 ? placed_area / sheet_area : 0.0);
    std::printf("cpu seconds: %.3f\n", seconds);
    std::fflush(stdout);

    // Every part line the run left units of, but those named above.
    for (size_t l = 0; l < lines.size(); ++l) {
        const t_outline_line& line = lines[l];
        // Sheet lines, lines already named as left out and lines with every unit placed are
        // skipped.
        if (line.is_sheet || !usable[l] || placed_of_line[l] >= line.quantity)
            continue;
        incomplete = true;
        // With no usable sheet there is nothing to compare against. Otherwise the size test
        // chooses between "too large" and "no room".
        const char* why = stock_outlines.empty() ? "no sheet to nest on"
                          : larger_than_every_sheet(line, options.step, stock_outlines)
                              ? "larger than every sheet"
                              : "no room found on the sheets";
        std::fprintf(stderr, "%s: %s:%d: %lld of %lld part units not placed: %s\n", program,
                     options.instance_path.c_str(), line.line_number,
                     static_cast<long long>(line.quantity - placed_of_line[l]), static_cast<long long>(line.quantity),
                     why);
    }

    // The files are written after the summary. A failure exits with 1, which replaces 9, and a
    // failed SVG means the placements file is not written.
    if (!options.svg_path.empty() && !write_svg(options.svg_path, result, stock_outlines)) {
        std::fprintf(stderr, "%s: cannot write %s\n", program, options.svg_path.c_str());
        return 1;
    }
    if (!options.placements_path.empty() &&
        !write_placements(options.placements_path, result, stock_outlines, unit_numbers)) {
        std::fprintf(stderr, "%s: cannot write %s\n", program, options.placements_path.c_str());
        return 1;
    }
    // 9 covers both left-out lines and units left unplaced.
    return incomplete ? 9 : 0;
}
