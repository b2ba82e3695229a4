/*
 * Stores a part placed on a layout, with its corners and sizes, and reads and writes it as XML
 * children.
 */
#include "engines/sheet/sheet_piece.h"

#include "engines/sheet/sheet_xml.h"

t_sheet_piece::t_sheet_piece()
    : top_x(0), top_y(0), bottom_x(0), bottom_y(0), length(0), width(0), rotated(0), part_index(0), user_data(0)
{
}

bool t_sheet_piece::is_inside(const t_sheet_rect& r) const
{
    // The bounds are inclusive, so a piece that touches an edge of the rectangle still counts as
    // inside.
    return r.x1 <= top_x && top_x <= r.x2 && r.y1 <= top_y && top_y <= r.y2 && r.x1 <= bottom_x &&
           bottom_x <= r.x2 && r.y1 <= bottom_y && bottom_y <= r.y2;
}

void t_sheet_piece::write_xml(pugi::xml_node node) const
{
    sheet_xml_append_int(node, "length", length);
    sheet_xml_append_int(node, "width", width);
    sheet_xml_append_int(node, "top_x", top_x);
    sheet_xml_append_int(node, "top_y", top_y);
    sheet_xml_append_int(node, "bottom_x", bottom_x);
    sheet_xml_append_int(node, "bottom_y", bottom_y);
    // rotated is written as a number, and read_xml reads it back from its first character only.
    sheet_xml_append_int(node, "rotated", rotated);
    sheet_xml_append_int(node, "id", static_cast<int32_t>(user_data));
}

void t_sheet_piece::read_xml(pugi::xml_node node)
{
    length = sheet_xml_read_int(node, "length");
    width = sheet_xml_read_int(node, "width");
    top_x = sheet_xml_read_int(node, "top_x");
    top_y = sheet_xml_read_int(node, "top_y");
    bottom_x = sheet_xml_read_int(node, "bottom_x");
    bottom_y = sheet_xml_read_int(node, "bottom_y");
    rotated = 0;
    pugi::xml_node r = node.child("rotated");
    if (r) {
        const char* text = r.text().get();
        // pugixml gives an empty string for a child without text, so the first character is
        // checked before the digit is taken; the text "1" gives 1.
        if (text[0] != '\0')
            rotated = static_cast<uint8_t>(text[0] - '0');
    }
    user_data = sheet_xml_read_int(node, "id", -1);
}
