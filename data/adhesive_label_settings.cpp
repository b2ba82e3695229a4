/*
 * Saves the adhesive label print settings as named children of a pugixml element and reads them
 * back. write_xml appends one child per field, with the font in its own "font" child and each flag
 * written as 0 or 1. read_xml looks each child up by name, so the order of children does not
 * matter, and a missing child takes the default given at that read. The two methods agree only
 * through these child names, so renaming a key in one needs the same change in the other.
 */
#include "data/adhesive_label_settings.h"

#include "data/xml_io.h"

// A new record asks for 8 rows by 3 columns, 2-D codes only, every label line shown and all parts
// printed; every margin starts at 1.0 except the label margin at 0.1.
t_adhesive_label_settings::t_adhesive_label_settings()
    : print_1d(0),
      print_2d(1),
      num_rows(8),
      num_cols(3),
      distance_between_rows(10),
      paper_top_margin_percent(1.0),
      paper_left_margin_percent(1.0),
      paper_right_margin_percent(1.0),
      paper_bottom_margin_percent(1.0),
      label_margin_percent(1.0),
      paper_top_margin(1.0),
      paper_left_margin(1.0),
      paper_right_margin(1.0),
      paper_bottom_margin(1.0),
      label_margin(0.1),
      show_company(1),
      show_customer(1),
      show_label(1),
      show_size(1),
      show_edge_band(1),
      show_material(1),
      show_date(1),
      show_custom_text1(1),
      text1(""),
      print_all_parts(1)
{
}

t_adhesive_label_settings::~t_adhesive_label_settings() {}

// Each flag is written through `? 1 : 0`, so any non-zero byte is stored as 1; read_flag turns
// every positive number back into 1, which makes a write followed by a read keep each flag.
// Answers true whatever the appends do.
bool t_adhesive_label_settings::write_xml(pugi::xml_node e) const
{
    // Reals go through the shared writer, whose buffer holds "%lf" of any
    // double, so no margin is ever cut short.
    font.write_xml(e.append_child("font"));
    xml_append_double(e, "paper_top_margin_percent", paper_top_margin_percent);
    xml_append_double(e, "paper_left_margin_percent", paper_left_margin_percent);
    xml_append_double(e, "paper_bottom_margin_percent", paper_bottom_margin_percent);
    xml_append_double(e, "paper_right_margin_percent", paper_right_margin_percent);
    xml_append_double(e, "label_margin_percent", label_margin_percent);
    xml_append_double(e, "paper_top_margin", paper_top_margin);
    xml_append_double(e, "paper_left_margin", paper_left_margin);
    xml_append_double(e, "paper_bottom_margin", paper_bottom_margin);
    xml_append_double(e, "paper_right_margin", paper_right_margin);
    xml_append_double(e, "label_margin", label_margin);
    xml_append_int(e, "num_rows", num_rows);
    xml_append_int(e, "num_cols", num_cols);
    xml_append_int(e, "show_company", show_company ? 1 : 0);
    xml_append_int(e, "show_customer", show_customer ? 1 : 0);
    xml_append_int(e, "show_label", show_label ? 1 : 0);
    xml_append_int(e, "show_size", show_size ? 1 : 0);
    xml_append_int(e, "show_edge_band", show_edge_band ? 1 : 0);
    xml_append_int(e, "show_material", show_material ? 1 : 0);
    xml_append_int(e, "show_date", show_date ? 1 : 0);
    xml_append_int(e, "show_custom_text1", show_custom_text1 ? 1 : 0);
    xml_append_int(e, "print_1d", print_1d ? 1 : 0);
    xml_append_int(e, "print_2d", print_2d ? 1 : 0);
    xml_append_text(e, "text1", text1);
    xml_append_int(e, "print_all_parts", print_all_parts ? 1 : 0);
    xml_append_int(e, "distance_between_rows", distance_between_rows);
    return true;
}

namespace {

// Turns a stored integer into a flag byte: positive gives 1, zero or negative gives 0. For example
// "5" reads as 1 and "-1" as 0, and a missing child gives `if_missing` mapped the same way.
uint8_t read_flag(pugi::xml_node e, const char* key, int if_missing)
{
    return xml_read_int(e, key, if_missing) > 0 ? 1 : 0;
}

}  // namespace

bool t_adhesive_label_settings::read_xml(pugi::xml_node e)
{
    // Without a "font" child the font keeps whatever values it already had, so reading into a
    // fresh record leaves the constructor's font.
    pugi::xml_node font_element = e.child("font");
    if (font_element)
        font.read_xml(font_element);
    paper_top_margin_percent = xml_read_double(e, "paper_top_margin_percent", 0.0);
    paper_left_margin_percent = xml_read_double(e, "paper_left_margin_percent", 0.0);
    paper_bottom_margin_percent = xml_read_double(e, "paper_bottom_margin_percent", 0.0);
    paper_right_margin_percent = xml_read_double(e, "paper_right_margin_percent", 0.0);
    label_margin_percent = xml_read_double(e, "label_margin_percent", 0.0);
    paper_top_margin = xml_read_double(e, "paper_top_margin", 0.0);
    paper_left_margin = xml_read_double(e, "paper_left_margin", 0.0);
    paper_bottom_margin = xml_read_double(e, "paper_bottom_margin", 0.0);
    paper_right_margin = xml_read_double(e, "paper_right_margin", 0.0);
    label_margin = xml_read_double(e, "label_margin", 0.0);
    // Row and column counts are taken as stored, with no check against zero or negative values;
    // only a missing child gets 8 or 3.
    num_rows = xml_read_int(e, "num_rows", 8);
    num_cols = xml_read_int(e, "num_cols", 3);
    show_company = read_flag(e, "show_company", 1);
    show_customer = read_flag(e, "show_customer", 1);
    show_label = read_flag(e, "show_label", 1);
    show_size = read_flag(e, "show_size", 1);
    show_edge_band = read_flag(e, "show_edge_band", 1);
    show_material = read_flag(e, "show_material", 1);
    show_date = read_flag(e, "show_date", 1);
    show_custom_text1 = read_flag(e, "show_custom_text1", 1);
    // A file that stores neither code flag reads as printing neither 1-D nor 2-D codes.
    print_1d = read_flag(e, "print_1d", 0);
    print_2d = read_flag(e, "print_2d", 0);
    // An absent custom text reads as the empty text: any other default would
    // print on every label as the custom message.
    if (!xml_read_text(e, "text1", text1))
        text1 = "";
    print_all_parts = read_flag(e, "print_all_parts", 1);
    // A missing row distance reads as 0. Like every other field here, it is read without a range
    // check. Answers true whatever was found.
    distance_between_rows = xml_read_int(e, "distance_between_rows", 0);
    return true;
}
