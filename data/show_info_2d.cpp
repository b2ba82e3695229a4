/*
 * Display settings for 2-D layouts: thirteen flags and one custom text. set_defaults assigns every
 * field, write_xml appends each as a child element, and read_xml takes every key by name, turning
 * each stored integer into 0 or 1 and each missing key into a fixed value.
 */
#include "data/show_info_2d.h"

#include "data/xml_io.h"

// The constructor leaves nothing unset, since set_defaults assigns every field.
t_show_info_2d::t_show_info_2d() { set_defaults(); }

void t_show_info_2d::set_defaults()
{
    show_part_size_2d = 1;
    show_part_label_2d = 1;
    show_customer_name_2d = 0;
    show_edge_band = 1;
    show_color_pieces_2d = 1;
    show_custom_text_for_parts = 0;
    horizontal_labels_always = 0;
    custom_text_for_parts = "";
    show_edge_band_color = 0;
    show_piece_index = 0;
    show_waste_size_2d = 0;
    show_waste_label_2d = 0;
    show_cut_index = 0;
    show_cut_length = 0;
}

bool t_show_info_2d::write_xml(pugi::xml_node element) const
{
    xml_append_int(element, "show_part_size_2d", show_part_size_2d);
    xml_append_int(element, "show_waste_size_2d", show_waste_size_2d);
    xml_append_int(element, "show_part_label_2d", show_part_label_2d);
    xml_append_int(element, "show_waste_label_2d", show_waste_label_2d);
    xml_append_int(element, "horizontal_labels_always", horizontal_labels_always);
    xml_append_int(element, "show_cut_length", show_cut_length);
    xml_append_int(element, "show_customer_name_2d", show_customer_name_2d);
    xml_append_int(element, "show_color_pieces_2d", show_color_pieces_2d);
    xml_append_int(element, "show_edge_band", show_edge_band);
    xml_append_int(element, "show_cut_index", show_cut_index);
    xml_append_int(element, "show_custom_text_for_parts", show_custom_text_for_parts);
    xml_append_int(element, "show_piece_index", show_piece_index);
    xml_append_int(element, "show_edge_band_color", show_edge_band_color);
    // The custom text follows all the flags, as a text child.
    xml_append_text(element, "custom_text_for_parts", custom_text_for_parts);
    return true;
}

namespace {

// Same rule as the 1-D helper: a positive value becomes 1, anything else 0.
uint8_t read_flag(pugi::xml_node element, const char* key, int if_missing)
{
    return xml_read_int(element, key, if_missing) > 0 ? 1 : 0;
}

}  // namespace

bool t_show_info_2d::read_xml(pugi::xml_node element)
{
    // Every field is assigned whether or not its key exists, so a read fully replaces the settings
    // held before.
    show_part_size_2d = read_flag(element, "show_part_size_2d", 1);
    show_part_label_2d = read_flag(element, "show_part_label_2d", 1);
    show_customer_name_2d = read_flag(element, "show_customer_name_2d", 0);
    show_edge_band = read_flag(element, "show_edge_band", 0);
    show_color_pieces_2d = read_flag(element, "show_color_pieces_2d", 1);
    show_custom_text_for_parts = read_flag(element, "show_custom_text_for_parts", 0);
    horizontal_labels_always = read_flag(element, "horizontal_labels_always", 0);
    // When the key cannot be read the text is emptied, so text from an earlier record does not
    // survive a read.
    if (!xml_read_text(element, "custom_text_for_parts", custom_text_for_parts))
        custom_text_for_parts = "";
    show_edge_band_color = read_flag(element, "show_edge_band_color", 0);
    show_piece_index = read_flag(element, "show_piece_index", 0);
    show_waste_size_2d = read_flag(element, "show_waste_size_2d", 0);
    show_waste_label_2d = read_flag(element, "show_waste_label_2d", 0);
    show_cut_index = read_flag(element, "show_cut_index", 0);
    show_cut_length = read_flag(element, "show_cut_length", 0);
    return true;
}
