/*
 * Paints a drawing's display list on a wxDC through one shared routine. The two public entry
 * points only build a t_mapping, upright or turned, and pass it to render. render clips, clears
 * white and walks each layer's rectangles, circles, lines, polygons and texts in that order.
 * t_tools remembers the last pen and brush so that shapes of the same colour make no new dc calls,
 * and it widens the pen when the dc is scaled down. Arc edges of polygons are flattened into
 * points every 10 degrees before drawing. render_layout_view chooses between the two entry points,
 * or only clears when no layout is shown.
 */
#include "drawing/drawing_wx/drawing_renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <wx/brush.h>
#include <wx/pen.h>

#include "drawing/drawing_wx/text_measures.h"
#include "drawing/layout_drawing.h"
#include "drawing/layout_view.h"

namespace {

// Where model points land: upright, or turned 90 degrees counter-clockwise.
struct t_mapping {
    // True for the turned view. map then swaps the axes, feeding W - y as the horizontal
    // coordinate and x as the vertical one.
    bool rotated;
    int32_t origin_x;
    int32_t origin_y;
    double scale;
    bool upright;
    double W;      // the drawing's bounds W
    double max_x;  // the drawing's bounds max x

    // Upright, (x, y) goes straight through the model_to_screen helpers with W as the vertical
    // extent. Turned, W - y becomes the horizontal value and x the vertical one, with max_x as the
    // extent. For example, with W = 100 the model point (10, 30) is mapped, when turned, as the
    // upright point (70, 10).
    wxPoint map(double x, double y) const
    {
        if (rotated)
            return wxPoint(model_to_screen_x(origin_x, 0, W - y, scale),
                           model_to_screen_y(origin_y, 0, upright, x, scale, max_x));
        return wxPoint(model_to_screen_x(origin_x, 0, x, scale), model_to_screen_y(origin_y, 0, upright, y, scale, W));
    }
};

// The pen width that keeps a line at least one device pixel wide: a dc
// scaled down (a print preview draws the printer's pixels on a small
// surface) would otherwise thin one-pixel outlines and cuts until they
// vanish.
int line_width(const wxDC& dc)
{
    double x = 1, y = 1;
    dc.GetUserScale(&x, &y);
    // The smaller axis scale decides. A scale that is NaN, zero, negative, or 1 or more keeps the
    // width at 1.
    const double s = std::min(x, y);
    if (!(s > 0) || s >= 1)
        return 1;
    // Rounds the inverse up, so a scale of 0.3 gives ceil(3.33) = 4. The 1000 cap bounds the width
    // when the scale is tiny.
    return int(std::min(std::ceil(1.0 / s), 1000.0));
}

// Pens and brushes of one pass, set on the dc only when they change.
class t_tools {
public:
    // The width is computed once per pass, so a dc scale changed during the pass is not followed.
    explicit t_tools(wxDC& dc_) : dc(dc_), width(line_width(dc_)) {}

    void pen(int32_t colour)
    {
        // Skipping an unchanged colour avoids building a new wxPen for every shape of that colour.
        if (has_pen && colour == pen_colour)
            return;
        dc.SetPen(wxPen(drawing_colour(colour), width, wxPENSTYLE_SOLID));
        has_pen = true;
        pen_colour = colour;
    }
    void black_pen()
    {
        // Clearing has_pen makes the next pen(colour) call set a coloured pen again, even when the
        // colour equals the one used before the black pen.
        has_pen = false;
        dc.SetPen(wxPen(*wxBLACK, width, wxPENSTYLE_SOLID));
    }
    void brush(const t_drawing_fill& fill)
    {
        // Every kind other than solid and none is drawn as a diagonal hatch, so all hatch kinds
        // share one cache key.
        const int32_t kind = fill.kind == k_fill_solid || fill.kind == k_fill_none ? fill.kind : k_fill_hatch;
        // For the none kind the colour does not matter, so a colour change alone does not reset
        // the transparent brush.
        if (has_brush && kind == brush_kind && (kind == k_fill_none || fill.colour == brush_colour))
            return;
        if (kind == k_fill_none)
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
        else if (kind == k_fill_solid)
            dc.SetBrush(wxBrush(drawing_colour(fill.colour), wxBRUSHSTYLE_SOLID));
        else
            dc.SetBrush(wxBrush(drawing_colour(fill.colour), wxBRUSHSTYLE_BDIAGONAL_HATCH));
        has_brush = true;
        brush_kind = kind;
        brush_colour = fill.colour;
    }

private:
    wxDC& dc;
    int width;
    bool has_pen = false;
    int32_t pen_colour = 0;
    bool has_brush = false;
    int32_t brush_kind = 0;
    int32_t brush_colour = 0;
};

void add_arc_points(std::vector<wxPoint>& points, const t_edge& edge, const t_mapping& mapping)
{
    // A sweep that is NaN, infinite or negative adds no intermediate points, only the end point at
    // the start angle. More than a full turn is clamped to 360.
    double sweep = edge.sweep_angle;
    if (!std::isfinite(sweep) || sweep < 0)
        sweep = 0;
    if (sweep > 360)
        sweep = 360;
    const double a0 = edge.start_angle;
    const double r = edge.radius;
    // A direction of 1 walks the angle downwards; any other value walks it upwards.
    const bool clockwise = edge.direction == 1;
    const double end = clockwise ? a0 - sweep : a0 + sweep;
    auto point_at = [&](double degrees) {
        const double radians = degrees * M_PI / 180.0;
        return mapping.map(edge.center.x + r * std::cos(radians), edge.center.y + r * std::sin(radians));
    };
    // Adds a point every 10 degrees strictly before the end, then the end point itself. For
    // example, start 0 and sweep 25 counter-clockwise give points at 10 and 20, then 25. With a
    // NaN start angle every comparison is false, so the loop stops at once.
    for (int step = 1;; ++step) {
        const double a = clockwise ? a0 - 10.0 * step : a0 + 10.0 * step;
        if (clockwise ? !(a > end) : !(a < end))
            break;
        points.push_back(point_at(a));
    }
    points.push_back(point_at(end));
}

void draw_polygon(wxDC& dc, const t_drawing_polygon& polygon, const t_mapping& mapping)
{
    const t_polygon* outline = polygon.outline;
    // A missing or empty outline draws nothing.
    if (outline == nullptr || outline->num_vertices <= 0)
        return;
    std::vector<wxPoint> points;
    // Reserves the vertex count plus, for each finite arc, its clamped sweep / 10 + 1. This is at
    // least what add_arc_points pushes for such arcs: a sweep of 30 reserves 4 for 3 points. It is
    // a reservation, not a limit.
    size_t capacity = size_t(outline->num_vertices);
    if (polygon.has_arcs)
        for (int i = 0; i < outline->num_vertices; ++i)
            if (outline->edges[i].is_arc && std::isfinite(outline->edges[i].sweep_angle))
                capacity += size_t(std::min(std::max(outline->edges[i].sweep_angle, 0.0), 360.0) / 10) + 1;
    points.reserve(capacity);
    // Each vertex is followed by the points of its edge when that edge is an arc, so edge i runs
    // on from vertex i. Arc points are added only when the polygon is flagged has_arcs.
    for (int i = 0; i < outline->num_vertices; ++i) {
        points.push_back(mapping.map(outline->vertices[i].point.x, outline->vertices[i].point.y));
        if (polygon.has_arcs && outline->edges[i].is_arc)
            add_arc_points(points, outline->edges[i], mapping);
    }
    // The odd-even rule makes areas where the outline crosses or overlaps itself show as holes.
    dc.DrawPolygon(int(points.size()), points.data(), 0, 0, wxODDEVEN_RULE);
}

void draw_rectangle_between(wxDC& dc, const wxPoint& a, const wxPoint& b)
{
    // The corners are ordered because a turned or bottom-up mapping can put the second corner
    // above or to the left of the first. The size is the absolute difference.
    dc.DrawRectangle(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// Shared body of both entry points. scale sizes circle radii; font_scale sizes the text fonts.
void render(const t_drawing& drawing, wxDC& dc, const wxRect& clip, double scale, double font_scale,
            const t_mapping& mapping)
{
    // The clip is set before Clear, so only the clip area turns white.
    dc.SetClippingRegion(clip);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    t_tools tools(dc);
    tools.black_pen();
    // Fonts are cached for this pass only. selected_font tracks the dc's current font, so SetFont
    // runs only when a text's font differs from the previous one.
    t_font_cache fonts;
    const wxFont* selected_font = nullptr;

    for (const t_list_node* node = drawing.layers.head; node != nullptr; node = node->next) {
        const t_drawing_layer& layer = *static_cast<const t_drawing_layer*>(node->item);
        for (const t_list_node* n = layer.rectangles.head; n != nullptr; n = n->next) {
            const t_drawing_rectangle& r = *static_cast<const t_drawing_rectangle*>(n->item);
            tools.brush(r.fill);
            tools.pen(r.pen.colour);
            draw_rectangle_between(dc, mapping.map(r.x, r.y), mapping.map(r.x + r.width, r.y + r.height));
        }
        for (const t_list_node* n = layer.circles.head; n != nullptr; n = n->next) {
            const t_drawing_circle& c = *static_cast<const t_drawing_circle*>(n->item);
            tools.brush(c.fill);
            tools.pen(c.pen.colour);
            // Radius in device units. The circle is drawn as the ellipse inside the square around
            // the mapped centre, the same in both mappings.
            const int32_t r = truncate_to_int32(c.radius * scale);
            const wxPoint centre = mapping.map(c.x, c.y);
            dc.DrawEllipse(centre.x - r, centre.y - r, 2 * r, 2 * r);
        }
        for (const t_list_node* n = layer.lines.head; n != nullptr; n = n->next) {
            const t_drawing_line& l = *static_cast<const t_drawing_line*>(n->item);
            tools.pen(l.pen.colour);
            dc.DrawLine(mapping.map(l.x1, l.y1), mapping.map(l.x2, l.y2));
        }
        for (const t_list_node* n = layer.polygons.head; n != nullptr; n = n->next) {
            const t_drawing_polygon& p = *static_cast<const t_drawing_polygon*>(n->item);
            tools.brush(p.fill);
            tools.pen(p.pen.colour);
            draw_polygon(dc, p, mapping);
        }
        // Layers without texts skip the black pen reset.
        if (layer.texts.count == 0)
            continue;
        // The black pen also resets the pen cache, so the first shape of the next layer sets its
        // colour again.
        tools.black_pen();
        dc.SetTextForeground(*wxBLACK);
        for (const t_list_node* n = layer.texts.head; n != nullptr; n = n->next) {
            const t_drawing_text& t = *static_cast<const t_drawing_text*>(n->item);
            const wxFont* font = &fonts.font_for(t.font, font_scale);
            if (font != selected_font) {
                dc.SetFont(*font);
                selected_font = font;
            }
            const wxString text = wxString::FromUTF8(t.c_str());
            const wxPoint anchor = mapping.map(t.x, t.y);
            if (!mapping.rotated) {
                if (t.angle == 0)
                    dc.DrawText(text, anchor);
                else
                    dc.DrawRotatedText(text, anchor, t.angle);
            } else if (t.angle == 90) {
                // Turned back to horizontal: its top-left corner moves left by
                // its width and up by its height.
                wxCoord width = 0, height = 0;
                dc.GetTextExtent(text, &width, &height);
                dc.DrawText(text, anchor.x - width, anchor.y - height);
            } else {
                // In the turned view any other angle adds 90 to the text's own angle, so a text at
                // 0 degrees is drawn at 90.
                dc.DrawRotatedText(text, anchor, t.angle + 90);
            }
        }
    }
    // Removes the clip so that later drawing on the same dc is not limited to it.
    dc.DestroyClippingRegion();
}

}  // namespace

wxColour drawing_colour(int32_t colour)
{
    // The low byte is red, the next byte green and the third blue; the top byte is ignored. For
    // example, 0x0000FF gives pure red.
    return wxColour(static_cast<unsigned char>(colour & 0xff), static_cast<unsigned char>((colour >> 8) & 0xff),
                    static_cast<unsigned char>((colour >> 16) & 0xff));
}

void render_drawing(const t_drawing& drawing, wxDC& dc, const wxRect& clip, double scale, double font_scale,
                    int32_t origin_x, int32_t origin_y, bool upright)
{
    // Fields in declaration order: not rotated, origin, scale, upright, W and max_x.
    const t_mapping mapping = {false, origin_x, origin_y, scale, upright, drawing.bounds.W, drawing.bounds.max.x};
    render(drawing, dc, clip, scale, font_scale, mapping);
}

void render_drawing_rotated(const t_drawing& drawing, wxDC& dc, const wxRect& clip, double scale, double font_scale,
                            int32_t origin_x, int32_t origin_y, bool upright)
{
    const t_mapping mapping = {true, origin_x, origin_y, scale, upright, drawing.bounds.W, drawing.bounds.max.x};
    render(drawing, dc, clip, scale, font_scale, mapping);
}

void render_layout_view(const t_drawing& drawing, wxDC& dc, int32_t width, int32_t height, int32_t origin_x,
                        int32_t origin_y, double scale, double font_scale, bool rotated)
{
    // With no layout shown, nothing from the drawing is painted.
    if (g_layout_view.current_layout == nullptr) {
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        return;
    }
    const wxRect clip(0, 0, width, height);
    // Both paths pass upright as true.
    if (rotated)
        render_drawing_rotated(drawing, dc, clip, scale, font_scale, origin_x, origin_y, true);
    else
        render_drawing(drawing, dc, clip, scale, font_scale, origin_x, origin_y, true);
}
