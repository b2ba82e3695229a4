// The entities a DXF writer holds, as plain lines of text, for exact
// comparisons in the tests:
//   POLYLINE <layer> <colour> <x>,<y>,<bulge> ...
//   CIRCLE <layer> <colour> <x> <y> <radius>
//   TEXT <layer> <x> <y> <height> <width>|<text>
// numbers with six decimals ("-0.000000" printed as "0.000000").
#ifndef TREVALO_TESTS_DRAWING_DXF_ENTITIES_H
#define TREVALO_TESTS_DRAWING_DXF_ENTITIES_H

#include <cstdio>
#include <string>
#include <vector>

#include "drawing/dxf_writer.h"

namespace dxf_test {

// Prints six decimals and maps negative zero to positive zero. For example, -0.0000001 prints as
// "-0.000000" and is returned as "0.000000", so tiny negative rounding does not break exact
// comparisons.
inline std::string num(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6f", value);
    const std::string text = buffer;
    return text == "-0.000000" ? "0.000000" : text;
}

// Walks the writer's polyline list in order and casts each node's item to t_dxf_polyline. Each
// vertex adds one "x,y,bulge" group after the layer and colour.
inline std::vector<std::string> polylines_of(const t_dxf_writer& writer)
{
    std::vector<std::string> lines;
    for (const t_list_node* node = writer.polylines->head; node; node = node->next) {
        const t_dxf_polyline& polyline = *static_cast<const t_dxf_polyline*>(node->item);
        std::string line = "POLYLINE " + std::string(polyline.layer.c_str()) + " " + std::to_string(polyline.color);
        for (const t_list_node* v = polyline.vertices.head; v; v = v->next) {
            const t_dxf_vertex& vertex = *static_cast<const t_dxf_vertex*>(v->item);
            line += " " + num(vertex.point.x) + "," + num(vertex.point.y) + "," + num(vertex.bulge);
        }
        lines.push_back(line);
    }
    return lines;
}

// Gives one line per circle in list order: layer, colour, centre x and y, then radius.
inline std::vector<std::string> circles_of(const t_dxf_writer& writer)
{
    std::vector<std::string> lines;
    for (const t_list_node* node = writer.circles->head; node; node = node->next) {
        const t_dxf_circle& circle = *static_cast<const t_dxf_circle*>(node->item);
        lines.push_back("CIRCLE " + std::string(circle.layer.c_str()) + " " + std::to_string(circle.color) + " " +
                        num(circle.circle.center.x) + " " + num(circle.circle.center.y) + " " +
                        num(circle.circle.radius));
    }
    return lines;
}

// The text comes after "|", so any blanks inside the text stay part of it and do not split the
// fields.
inline std::vector<std::string> texts_of(const t_dxf_writer& writer)
{
    std::vector<std::string> lines;
    for (const t_list_node* node = writer.texts->head; node; node = node->next) {
        const t_dxf_text& text = *static_cast<const t_dxf_text*>(node->item);
        lines.push_back("TEXT " + std::string(text.layer.c_str()) + " " + num(text.x) + " " + num(text.y) + " " +
                        num(text.height) + " " + num(text.width) + "|" + text.text.c_str());
    }
    return lines;
}

}  // namespace dxf_test

#endif
