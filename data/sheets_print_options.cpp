/*
 * Sets, writes and reads the print options as child elements through the xml_io helpers, with the
 * margins nested in an element of their own.
 */
#include "data/sheets_print_options.h"

#include "data/xml_io.h"

void t_sheets_print_options::set_defaults()
{
    sheets_per_page_horizontal = 1;
    sheets_per_page_vertical = 1;
    print_magnification = 100;
    print_only_usable_parts = 0;
    fill_wastes = 1;
    print_margins.set_defaults();
}

bool t_sheets_print_options::write_xml(pugi::xml_node element) const
{
    xml_append_int(element, "sheets_per_page_horizontal", sheets_per_page_horizontal);
    xml_append_int(element, "sheets_per_page_vertical", sheets_per_page_vertical);
    xml_append_int(element, "print_only_usable_parts", print_only_usable_parts);
    xml_append_int(element, "fill_wastes", fill_wastes);
    xml_append_double(element, "print_magnification", print_magnification);
    print_margins.write_xml(element.append_child("print_margins"));
    return true;
}

bool t_sheets_print_options::read_xml(pugi::xml_node element)
{
    // The page counts and the magnification are taken as read, without bounds.
    sheets_per_page_horizontal = xml_read_int(element, "sheets_per_page_horizontal", 1);
    sheets_per_page_vertical = xml_read_int(element, "sheets_per_page_vertical", 1);
    print_magnification = xml_read_double(element, "print_magnification", 100);
    // Any positive value reads as 1 and zero or a negative value as 0, so after reading each flag
    // is 0 or 1.
    print_only_usable_parts = xml_read_int(element, "print_only_usable_parts", 0) > 0 ? 1 : 0;
    fill_wastes = xml_read_int(element, "fill_wastes", 1) > 0 ? 1 : 0;
    // Without a print_margins element the margins keep the values they held before the call, not
    // the defaults.
    pugi::xml_node margins = element.child("print_margins");
    if (margins)
        print_margins.read_xml(margins);
    return true;
}
