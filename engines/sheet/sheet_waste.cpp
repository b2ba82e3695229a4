/*
 * Implements the waste rectangle. The four-corner constructor derives width and height from the
 * corners, is_inside tests that both corners lie in a rectangle, and write_xml and print emit the
 * geometry.
 */
#include "engines/sheet/sheet_waste.h"

#include "engines/sheet/sheet_xml.h"

t_sheet_waste::t_sheet_waste()
    : top_x(0), top_y(0), bottom_x(0), bottom_y(0), width(0), height(0), level(0), in_strip(0), top_cut(0),
      left_cut(0), bottom_cut(0), right_cut(0), parent_waste(-1)
{
}

// Delegating to the default constructor first leaves level, in_strip and the four cut indices at 0
// and parent_waste at -1. Example: (10, 5)-(40, 25) gives width 30 and height 20.
t_sheet_waste::t_sheet_waste(int32_t x1, int32_t y1, int32_t x2, int32_t y2) : t_sheet_waste()
{
    top_x = x1;
    top_y = y1;
    bottom_x = x2;
    bottom_y = y2;
    width = x2 - x1;
    height = y2 - y1;
}

bool t_sheet_waste::is_inside(const t_sheet_rect& r) const
{
    return r.x1 <= top_x && top_x <= r.x2 && r.y1 <= top_y && top_y <= r.y2 && r.x1 <= bottom_x &&
           bottom_x <= r.x2 && r.y1 <= bottom_y && bottom_y <= r.y2;
}

void t_sheet_waste::write_xml(pugi::xml_node node) const
{
    sheet_xml_append_int(node, "length", width);
    sheet_xml_append_int(node, "width", height);
    sheet_xml_append_int(node, "top_x", top_x);
    sheet_xml_append_int(node, "top_y", top_y);
    sheet_xml_append_int(node, "bottom_x", bottom_x);
    sheet_xml_append_int(node, "bottom_y", bottom_y);
}

void t_sheet_waste::print(FILE* file) const
{
    // A null file prints nothing.
    if (!file)
        return;
    std::fprintf(file, "topX = %d topY = %d BottomX = %d BottomY = %d W = %d H = %d\n", top_x, top_y, bottom_x,
                 bottom_y, width, height);
}
