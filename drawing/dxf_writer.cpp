/*
 * Collects entities in owned lists and renders them as the text of an R2000 DXF file. The add_
 * methods allocate records into the four lists. file_text holds a C numeric locale and interleaves
 * the fixed template pieces with the generated $HANDSEED value, $INSUNITS, the VPORT table and an
 * ENTITIES section, giving each written entity the next handle. Every writer appends code/value
 * line pairs through t_dxf_text_out, and text and layer values pass through dxf_value first.
 */
#include "drawing/dxf_writer.h"

#include <cmath>
#include <cstring>

#include "data/numeric_locale.h"
#include "drawing/dxf_template_r2000.h"
#include "drawing/owned_list_items.h"
#include "foundation/atomic_save.h"
#include "foundation/utf8_text.h"

namespace {

// The handle of the first written entity; file_text numbers entities upward from here and
// dxf_handle_seed derives $HANDSEED from the same base, so the two stay in step.
constexpr uint32_t first_entity_handle = 0x292;
constexpr double pi = 3.14159265358979323846;

// The lines of one file: a group code, then its value, each ending with a
// line feed.
struct t_dxf_text_out {
    // Every call appends to this caller-owned string and the helper keeps no other state, so
    // several helpers can wrap the same string in turn, as file_text and the write_ methods do.
    std::string& text;

    explicit t_dxf_text_out(std::string& target) : text(target) {}

    void raw(const char* fixed) { text += fixed; }
    void line(const char* value)
    {
        text += value;
        text += '\n';
    }
    void line(const std::string& value) { line(value.c_str()); }
    void group(int code, const char* value)
    {
        integer_line(code);
        line(value);
    }
    void group(int code, const std::string& value) { group(code, value.c_str()); }
    void integer_line(long long value)
    {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%lld", value);
        line(buffer);
    }
    void integer(int code, long long value)
    {
        integer_line(code);
        integer_line(value);
    }
    // "%lf" with a decimal point (the caller holds the "C" numeric locale);
    // a value that is not finite is written as 0.
    void real(int code, double value)
    {
        if (!std::isfinite(value))
            value = 0;
        // "%lf" prints every integer digit, so a finite value near the double maximum needs over
        // 300 characters; the buffer has room for them.
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%lf", value);
        integer_line(code);
        line(buffer);
    }
    // Group code 5 with the handle in lowercase hexadecimal, so 0x292 is written as "292".
    void handle(uint32_t value)
    {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%x", value);
        group(5, buffer);
    }
};

// A character beyond ASCII as R2000 writes it: \U+ and four hexadecimal
// digits (two such escapes, a surrogate pair, above U+FFFF).
void append_escape(std::string& out, uint32_t code)
{
    char buffer[24];
    // Above U+FFFF the code point is split into a surrogate pair: for U+1F600, 0xF600 >> 10 = 0x3D
    // gives \U+D83D and 0xF600 & 0x3FF = 0x200 gives \U+DE00.
    if (code > 0xFFFF) {
        code -= 0x10000;
        std::snprintf(buffer, sizeof buffer, "\\U+%04X\\U+%04X", 0xD800 + (code >> 10), 0xDC00 + (code & 0x3FF));
    } else {
        std::snprintf(buffer, sizeof buffer, "\\U+%04X", code);
    }
    out += buffer;
}

// Walks the UTF-8 text one character at a time. `layer` switches on the layer-name rules
// (forbidden characters become "_", and a null or empty name becomes "0"); otherwise a null text
// gives an empty value.
std::string dxf_value(const char* text, bool layer)
{
    std::string out;
    if (text == nullptr)
        return layer ? "0" : out;
    const char* position = text;
    while (*position != '\0') {
        uint32_t code = next_utf8_character(position);
        // A line feed or other control character inside a value would split the one-value-per-line
        // layout, so each becomes a blank.
        if (code < 0x20 || code == 0x7F)
            out += ' ';
        else if (code > 0x7F)
            append_escape(out, code);
        else if (layer && std::strchr("<>/\\\":;?*|=`", (int)code) != nullptr)
            out += '_';
        else
            out += (char)code;
    }
    // Every input character produces at least one output character, so only an empty name reaches
    // this point empty.
    if (layer && out.empty())
        out = "0";
    return out;
}

// MTEXT reads a backslash and braces as formatting; written as \\, \{ and
// \} they stay plain characters.
std::string mtext_source(const char* text)
{
    std::string out;
    // Runs byte by byte. Multi-byte UTF-8 sequences pass through untouched because their bytes are
    // never a backslash or a brace, and dxf_value escapes them later.
    for (const char* c = text != nullptr ? text : ""; *c != '\0'; ++c) {
        if (*c == '\\' || *c == '{' || *c == '}')
            out += '\\';
        out += *c;
    }
    return out;
}

}  // namespace

std::string dxf_text_value(const char* text) { return dxf_value(text, false); }

std::string dxf_layer_name(const char* layer) { return dxf_value(layer, true); }

uint32_t dxf_handle_seed(int64_t entities)
{
    // Negative counts count as zero. With 6 entities the next handle is 0x292 + 6 = 0x298, which
    // is below the floor, so the seed is 0x1000.
    const int64_t next = (int64_t)first_entity_handle + (entities > 0 ? entities : 0);
    return next > 0x1000 ? (uint32_t)next : 0x1000u;
}

t_dxf_vertex::t_dxf_vertex()
    : is_arc(0), point(), start_angle(0), end_angle(0), sweep_angle(0), clockwise(0), bulge(0)
{
}

t_dxf_polyline::t_dxf_polyline() : vertices(), layer(), color(0) {}

t_dxf_polyline::~t_dxf_polyline() { delete_list_items<t_dxf_vertex>(vertices); }

t_dxf_writer::t_dxf_writer()
    : lines(new t_list()),
      circles(new t_list()),
      polylines(new t_list()),
      texts(new t_list()),
      min_x(0),
      min_y(0),
      max_x(0),
      max_y(0),
      units(0)
{
    std::snprintf(version, sizeof version, "%s", "2021.02.27.0");
}

t_dxf_writer::~t_dxf_writer()
{
    // The records are deleted through clear before the list objects themselves are deleted.
    clear();
    delete lines;
    delete circles;
    delete polylines;
    delete texts;
}

void t_dxf_writer::clear()
{
    delete_list_items<t_dxf_line>(*lines);
    delete_list_items<t_dxf_circle>(*circles);
    delete_list_items<t_dxf_polyline>(*polylines);
    delete_list_items<t_dxf_text>(*texts);
}

void t_dxf_writer::set_extents(double x1, double y1, double x2, double y2)
{
    min_x = x1;
    min_y = y1;
    max_x = x2;
    max_y = y2;
}

void t_dxf_writer::add_rectangle(const char* layer, double x1, double y1, double x2, double y2)
{
    // There is no fifth vertex back to the start, because polylines are written closed (70 = 1)
    // and the last vertex joins the first.
    add_polyline(layer, 0);
    add_vertex(false, false, x1, y1, 0, 0);
    add_vertex(false, false, x1, y2, 0, 0);
    add_vertex(false, false, x2, y2, 0, 0);
    add_vertex(false, false, x2, y1, 0, 0);
}

void t_dxf_writer::add_polyline(const char* layer, int32_t color)
{
    t_dxf_polyline* polyline = new t_dxf_polyline();
    polyline->layer = layer != nullptr ? layer : "";
    polyline->color = color;
    polylines->push_back(polyline);
}

void t_dxf_writer::add_vertex(bool is_arc, bool clockwise, double x, double y, double start_angle, double end_angle)
{
    // Vertices go to the polyline added last; a null from back() drops the vertex.
    t_dxf_polyline* polyline = static_cast<t_dxf_polyline*>(polylines->back());
    if (polyline == nullptr)
        return;
    t_dxf_vertex* vertex = new t_dxf_vertex();
    vertex->is_arc = is_arc ? 1 : 0;
    vertex->clockwise = clockwise ? 1 : 0;
    vertex->point = t_point(x, y);
    if (is_arc) {
        vertex->start_angle = start_angle;
        vertex->end_angle = end_angle;
        // For example, counter-clockwise from 350 to 10 gives -340, which is not positive, so
        // adding 360 gives a sweep of 20. Clockwise from 10 to 350 gives 10 - 350 = -340 and
        // likewise 20.
        double sweep = clockwise ? start_angle - end_angle : end_angle - start_angle;
        if ((clockwise && start_angle <= end_angle) || (!clockwise && end_angle <= start_angle))
            sweep += 360;
        vertex->sweep_angle = sweep;
        // The bulge is the tangent of a quarter of the sweep, negative for clockwise arcs, so a
        // 90-degree sweep gives tan(22.5°) ≈ 0.414. A sweep of about zero leaves the bulge at 0, a
        // straight segment.
        if (std::fabs(sweep) > 1e-6) {
            double bulge = std::tan(sweep / 4 * pi / 180);
            vertex->bulge = clockwise ? -bulge : bulge;
        }
    }
    polyline->vertices.push_back(vertex);
}

void t_dxf_writer::add_circle(const char* layer, int32_t color, double center_x, double center_y, double radius)
{
    t_dxf_circle* circle = new t_dxf_circle();
    circle->circle = t_circle(center_x, center_y, radius);
    circle->layer = layer != nullptr ? layer : "";
    circle->color = color;
    circles->push_back(circle);
}

void t_dxf_writer::add_text(const char* layer, const char* text, int32_t color, double x, double y, double height,
                            double width, double angle)
{
    t_dxf_text* entry = new t_dxf_text();
    entry->layer = layer != nullptr ? layer : "";
    entry->text = text != nullptr ? text : "";
    entry->color = color;
    entry->x = x;
    entry->y = y;
    entry->height = height;
    entry->width = width;
    entry->angle = angle;
    texts->push_back(entry);
}

void t_dxf_writer::add_line(const char* layer, double x1, double y1, double x2, double y2)
{
    t_dxf_line* line = new t_dxf_line();
    line->start = t_point(x1, y1);
    line->end = t_point(x2, y2);
    line->layer = layer != nullptr ? layer : "";
    line->color = 0;
    lines->push_back(line);
}

void t_dxf_writer::write_vport_table(std::string& text) const
{
    t_dxf_text_out out(text);
    out.group(0, "TABLE");
    out.group(2, "VPORT");
    out.group(5, "8");
    out.group(330, "0");
    out.group(100, "AcDbSymbolTable");
    out.integer(70, 1);
    out.group(0, "VPORT");
    out.group(5, "EA");
    out.group(330, "8");
    out.group(100, "AcDbSymbolTableRecord");
    out.group(100, "AcDbViewportTableRecord");
    out.group(2, "*Active");
    out.integer(70, 0);
    // Fixed corner, snap, grid and direction values: in each pair the first element is the group
    // code and the second is the value, written as a real.
    const double fixed_points[][2] = {{10, 0.0}, {20, 0.0}, {11, 1.0}, {21, 1.0}, {12, 0.0}, {22, 0.0},
                                      {13, 0.0}, {23, 0.0}, {14, 10.0}, {24, 10.0}, {15, 10.0}, {25, 10.0},
                                      {16, 0.0}, {26, 0.0}, {36, 1.0}};
    for (const auto& pair : fixed_points)
        out.real((int)pair[0], pair[1]);
    // The view: centre and height from the extents. A drawing without height
    // keeps the aspect 1, so that no number written is infinite.
    const double height = max_y - min_y;
    // For example, extents 0..200 by 0..100 give aspect 2 and a view height of 120. A height of 0
    // or less keeps aspect 1, and height * 1.2 is written as it is.
    const double aspect = height > 0 ? (max_x - min_x) / height : 1.0;
    out.real(17, (max_x + min_x) / 2.1);
    out.real(27, (max_y + min_y) / 2.1);
    out.real(37, 0.0);
    out.real(40, height * 1.2);
    out.real(41, aspect);
    out.real(42, 50.0);
    out.real(43, 0.0);
    out.real(44, 0.0);
    out.real(50, 0.0);
    out.real(51, 0.0);
    const int flags[][2] = {{71, 0}, {72, 1000}, {73, 1}, {74, 3}, {75, 0},
                            {76, 1}, {77, 0},    {78, 0}, {281, 0}, {65, 1}};
    for (const auto& pair : flags)
        out.integer(pair[0], pair[1]);
    const double axes[][2] = {{110, 0.0}, {120, 0.0}, {130, 0.0}, {111, 1.0}, {121, 0.0},
                              {131, 0.0}, {112, 0.0}, {122, 1.0}, {132, 0.0}};
    for (const auto& pair : axes)
        out.real((int)pair[0], pair[1]);
    out.integer(79, 0);
    out.real(146, 0.0);
    out.group(1001, "ACAD_NAV_VCDISPLAY");
    out.integer(1070, 3);
    out.group(0, "ENDTAB");
}

void t_dxf_writer::write_insunits(std::string& text) const
{
    t_dxf_text_out out(text);
    out.line("$INSUNITS");
    out.integer(70, units);
    // The 9 opens the next header variable, whose name the following template piece supplies.
    out.integer_line(9);
}

void t_dxf_writer::write_vertex(std::string& text, const t_dxf_vertex& vertex) const
{
    t_dxf_text_out out(text);
    out.real(10, vertex.point.x);
    out.real(20, vertex.point.y);
    out.real(30, 0.0);
    // This is the bulge stored by add_vertex: 0 for straight segments, and signed by direction for
    // arcs.
    out.real(42, vertex.bulge);
}

void t_dxf_writer::write_polyline(std::string& text, const t_dxf_polyline& polyline, uint32_t handle) const
{
    t_dxf_text_out out(text);
    out.group(0, "LWPOLYLINE");
    out.handle(handle);
    out.group(8, dxf_layer_name(polyline.layer.c_str()));
    out.integer(62, polyline.color);
    out.integer(370, -1);
    out.group(6, "BYLAYER");
    out.group(100, "AcDbEntity");
    out.group(100, "AcDbPolyline");
    // The count comes from the list itself, so it matches the number of vertices the loop below
    // writes.
    out.integer(90, polyline.vertices.count);
    out.integer(70, 1);
    for (t_list_node* node = polyline.vertices.head; node != nullptr; node = node->next)
        write_vertex(text, *static_cast<const t_dxf_vertex*>(node->item));
}

void t_dxf_writer::write_circle(std::string& text, const t_dxf_circle& circle, uint32_t handle) const
{
    t_dxf_text_out out(text);
    out.group(0, "CIRCLE");
    out.handle(handle);
    out.group(100, "AcDbEntity");
    out.group(100, "AcDbCircle");
    out.group(8, dxf_layer_name(circle.layer.c_str()));
    out.integer(62, circle.color);
    out.integer(370, -1);
    out.group(6, "BYLAYER");
    out.real(10, circle.circle.center.x);
    out.real(20, circle.circle.center.y);
    out.group(30, "0.0");
    out.real(40, circle.circle.radius);
}

void t_dxf_writer::write_text(std::string& text, const t_dxf_text& entry, uint32_t handle) const
{
    t_dxf_text_out out(text);
    out.group(0, "TEXT");
    out.handle(handle);
    out.group(100, "AcDbEntity");
    out.group(8, dxf_layer_name(entry.layer.c_str()));
    out.group(100, "AcDbText");
    out.real(10, entry.x);
    out.real(20, entry.y);
    out.group(30, "0.0");
    out.real(40, entry.height);
    // The value has control characters blanked and characters beyond ASCII escaped; the entity's
    // width and colour are not written.
    out.group(1, dxf_text_value(entry.text.c_str()));
    out.real(50, entry.angle);
    out.group(100, "AcDbText");
}

void t_dxf_writer::write_mtext(std::string& text, const t_dxf_text& entry, uint32_t handle) const
{
    t_dxf_text_out out(text);
    out.group(0, "MTEXT");
    out.handle(handle);
    out.group(100, "AcDbEntity");
    out.group(100, "AcDbMText");
    out.group(8, dxf_layer_name(entry.layer.c_str()));
    out.integer(62, entry.color);
    out.real(10, entry.x);
    out.real(20, entry.y);
    out.group(30, "0.0");
    out.real(40, entry.height);
    out.real(41, entry.width);
    out.integer(71, 0);
    out.integer(72, 1);
    // Backslashes and braces are escaped first so that MTEXT reads them literally. dxf_value runs
    // after that, so the backslashes its \U+ escapes add are not doubled.
    out.group(1, dxf_text_value(mtext_source(entry.text.c_str()).c_str()));
    out.real(50, entry.angle);
}

std::string t_dxf_writer::file_text() const
{
    // Held for the whole build so that every "%lf" in the entity writers prints a decimal point
    // whatever the user's locale.
    t_numeric_locale_guard c_numbers;
    std::string text;
    t_dxf_text_out out(text);
    // Only polylines, circles and texts are counted, matching the three loops below; lines are
    // kept but never written and take no handle.
    const int64_t entities = (int64_t)polylines->count + circles->count + texts->count;
    char seed[16];
    std::snprintf(seed, sizeof seed, "%x", dxf_handle_seed(entities));

    // Template and generated pieces interleave in a fixed order, and each generated piece must
    // land exactly between its two template pieces.
    out.raw(dxf_template_header_to_handseed);
    out.line(seed);
    out.raw(dxf_template_header_to_insunits);
    write_insunits(text);
    out.raw(dxf_template_header_to_tables);
    write_vport_table(text);
    out.raw(dxf_template_tables_and_blocks);

    out.group(0, "SECTION");
    out.group(2, "ENTITIES");
    // Handles run on across the kinds: 2 polylines and 1 circle take 0x292, 0x293 and 0x294, and
    // the texts continue from 0x295.
    uint32_t handle = first_entity_handle;
    for (t_list_node* node = polylines->head; node != nullptr; node = node->next)
        write_polyline(text, *static_cast<const t_dxf_polyline*>(node->item), handle++);
    for (t_list_node* node = circles->head; node != nullptr; node = node->next)
        write_circle(text, *static_cast<const t_dxf_circle*>(node->item), handle++);
    for (t_list_node* node = texts->head; node != nullptr; node = node->next)
        write_text(text, *static_cast<const t_dxf_text*>(node->item), handle++);
    out.group(0, "ENDSEC");
    out.raw(dxf_template_objects);
    return text;
}

bool t_dxf_writer::save_file(const char* path) const
{
    if (path == nullptr)
        return false;
    // The text is built completely first, and its bytes then go to the file in a single atomic
    // save.
    const std::string text = file_text();
    return atomic_save_bytes(path, text.data(), text.size());
}
