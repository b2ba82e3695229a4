#include "data/font_info.h"

#include "data/xml_io.h"

bool t_font_info::write_xml(pugi::xml_node element) const
{
    xml_append_text(element, "name", name);
    xml_append_int(element, "size", size);
    xml_append_int(element, "bold", bold);
    xml_append_int(element, "italic", italic);
    return true;
}

bool t_font_info::read_xml(pugi::xml_node element)
{
    const char* face = xml_child_text(element, "name");
    if (face != nullptr)
        set_name(face);
    size = xml_read_int(element, "size", font_info_size_when_absent);
    // A font of no size cannot be drawn; such a file value gets the size of
    // a missing key.
    if (size <= 0)
        size = font_info_size_when_absent;
    bold = xml_read_int(element, "bold", 0) > 0 ? 1 : 0;
    italic = xml_read_int(element, "italic", 0) > 0 ? 1 : 0;
    return true;
}
