/*
 * Gives the interface settings record its defaults and moves it to and from XML, alone or inside a
 * larger document. write_xml puts each plain value in a child named as its field and gives each
 * nested record an element of its own; read_xml looks each child up by that name, so element order
 * in a file does not matter. Reading builds on the values already held rather than resetting
 * first: a missing record or margin keeps its current value, while a missing flag or plain number
 * takes a fixed fallback. The two file functions wrap these in a data document and hold the "C"
 * numeric locale while numbers are formatted or parsed.
 */
#include "data/interface_settings_data.h"

#include "data/numeric_locale.h"
#include "data/xml_io.h"

t_interface_settings_data::t_interface_settings_data() { set_defaults(); }

// read_xml's fallbacks for missing flags and plain numbers equal these values, so an element
// holding only some keys reads like defaults for the rest.
void t_interface_settings_data::set_defaults()
{
    language = "English";
    show_info_2d.set_defaults();
    show_info_1d.set_defaults();
    line_thickness_cuts = 1;
    line_thickness_edge_bands = 1;
    my_company.clear();
    font.set_defaults();
    font_grid.set_defaults();
    // The grid font differs from the other two only in size: set_defaults runs first, then the
    // size is set to 14.
    font_grid.size = 14;
    font_print.set_defaults();
    group_similar_layout = 1;
    show_edge_band_setting_in_new_window = 0;
    show_trim_setting_in_new_window = 0;
    group_parts_after_loading_from_file = 0;
    show_grinding_setting_in_new_window = 0;
    group_identical_parts_in_a_single_row = 0;
    same_grinding_for_all_edges = 0;
    same_edge_bands_for_all_edges = 0;
    same_trim_for_all_edges = 0;
    print_options.set_defaults();
    print_statistics_options_1d.set_defaults();
    print_statistics_options_2d.set_defaults();
    print_statistics_options_true_shape.set_defaults();
    print_statistics_options_extra.set_defaults();
    image_margin_2d = 20;
    image_margin_1d = 20;
    cell_margin = 1;
    design_margin = 5;
    mirror = 1;
    move_pieces = 0;
    display_the_size_for_small_waste = 1;
    image_size_to_file = 720;
    save_all_images = 0;
    save_image_filter_index = 0;
    dxf_export_options.set_defaults();
}

bool t_interface_settings_data::write_xml(pugi::xml_node e) const
{
    xml_append_int(e, "line_thickness_cuts", line_thickness_cuts);
    xml_append_int(e, "line_thickness_edge_bands", line_thickness_edge_bands);
    show_info_1d.write_xml(e.append_child("show_info_1d"));
    show_info_2d.write_xml(e.append_child("show_info_2d"));
    xml_append_int(e, "display_the_size_for_small_waste", display_the_size_for_small_waste);
    font.write_xml(e.append_child("font"));
    font_grid.write_xml(e.append_child("font_grid"));
    font_print.write_xml(e.append_child("font_print"));
    xml_append_int(e, "group_similar_layout", group_similar_layout);
    xml_append_int(e, "show_edge_band_setting_in_new_window", show_edge_band_setting_in_new_window);
    xml_append_int(e, "show_trim_setting_in_new_window", show_trim_setting_in_new_window);
    xml_append_int(e, "group_parts_after_loading_from_file", group_parts_after_loading_from_file);
    xml_append_int(e, "show_grinding_setting_in_new_window", show_grinding_setting_in_new_window);
    xml_append_int(e, "same_grinding_for_all_edges", same_grinding_for_all_edges);
    xml_append_int(e, "same_edge_bands_for_all_edges", same_edge_bands_for_all_edges);
    xml_append_int(e, "same_trim_for_all_edges", same_trim_for_all_edges);
    xml_append_int(e, "mirror", mirror);
    xml_append_int(e, "move_pieces", move_pieces);
    xml_append_int(e, "image_margin_2d", image_margin_2d);
    xml_append_int(e, "image_margin_1d", image_margin_1d);
    xml_append_int(e, "image_size_to_file", image_size_to_file);
    xml_append_int(e, "save_image_filter_index", save_image_filter_index);
    xml_append_int(e, "save_all_images", save_all_images);
    xml_append_int(e, "cell_margin", cell_margin);
    xml_append_int(e, "design_margin", design_margin);
    xml_append_int(e, "group_identical_parts_in_a_single_row", group_identical_parts_in_a_single_row);
    xml_append_text(e, "language", language);
    my_company.write_xml(e.append_child("my_company"));
    print_statistics_options_1d.write_xml(e.append_child("print_statistics_options_1d"));
    print_statistics_options_2d.write_xml(e.append_child("print_statistics_options_2d"));
    print_statistics_options_true_shape.write_xml(e.append_child("print_statistics_options_true_shape"));
    print_statistics_options_extra.write_xml(e.append_child("print_statistics_options_extra"));
    print_options.write_xml(e.append_child("print_options"));
    dxf_export_options.write_xml(e.append_child("dxf_export_options"));
    return true;
}

namespace {

// Any value above zero becomes 1 and zero or below becomes 0; a missing key takes if_missing
// first. "2" gives 1, "-3" gives 0, and no key with if_missing 1 gives 1.
uint8_t read_flag(pugi::xml_node e, const char* key, int if_missing)
{
    return xml_read_int(e, key, if_missing) > 0 ? 1 : 0;
}

// Assigns only when the key has text, so an absent key leaves the value as it was; there is no
// fallback value.
void read_kept_int(pugi::xml_node e, const char* key, int32_t& value)
{
    const char* text = xml_child_text(e, key);
    if (text != nullptr)
        value = text_to_int(text);
}

// Hands the child to the record's own reader only when it exists, so a missing record keeps every
// field it held.
template <class t_record>
void read_record(pugi::xml_node e, const char* key, t_record& record)
{
    pugi::xml_node child = e.child(key);
    if (child)
        record.read_xml(child);
}

}  // namespace

bool t_interface_settings_data::read_xml(pugi::xml_node e)
{
    // A missing language falls back to "English" instead of keeping the one held.
    if (!xml_read_text(e, "language", language))
        language = "English";
    read_record(e, "show_info_2d", show_info_2d);
    read_record(e, "show_info_1d", show_info_1d);
    line_thickness_cuts = xml_read_int(e, "line_thickness_cuts", 1);
    line_thickness_edge_bands = xml_read_int(e, "line_thickness_edge_bands", 1);
    read_record(e, "my_company", my_company);
    read_record(e, "font", font);
    read_record(e, "font_grid", font_grid);
    read_record(e, "font_print", font_print);
    group_similar_layout = read_flag(e, "group_similar_layout", 1);
    show_edge_band_setting_in_new_window = read_flag(e, "show_edge_band_setting_in_new_window", 0);
    show_trim_setting_in_new_window = read_flag(e, "show_trim_setting_in_new_window", 0);
    group_parts_after_loading_from_file = read_flag(e, "group_parts_after_loading_from_file", 0);
    show_grinding_setting_in_new_window = read_flag(e, "show_grinding_setting_in_new_window", 0);
    group_identical_parts_in_a_single_row = read_flag(e, "group_identical_parts_in_a_single_row", 0);
    same_grinding_for_all_edges = read_flag(e, "same_grinding_for_all_edges", 0);
    same_edge_bands_for_all_edges = read_flag(e, "same_edge_bands_for_all_edges", 0);
    same_trim_for_all_edges = read_flag(e, "same_trim_for_all_edges", 0);
    read_record(e, "print_options", print_options);
    read_record(e, "print_statistics_options_1d", print_statistics_options_1d);
    read_record(e, "print_statistics_options_2d", print_statistics_options_2d);
    read_record(e, "print_statistics_options_true_shape", print_statistics_options_true_shape);
    read_record(e, "print_statistics_options_extra", print_statistics_options_extra);
    // Absent margins keep the value held, e.g. 20 for image_margin_2d on a freshly built record.
    read_kept_int(e, "image_margin_2d", image_margin_2d);
    read_kept_int(e, "image_margin_1d", image_margin_1d);
    read_kept_int(e, "cell_margin", cell_margin);
    read_kept_int(e, "design_margin", design_margin);
    mirror = read_flag(e, "mirror", 1);
    move_pieces = read_flag(e, "move_pieces", 0);
    display_the_size_for_small_waste = read_flag(e, "display_the_size_for_small_waste", 1);
    // Plain numbers are taken as written, without the 0/1 flag rule; a missing key gives 720.
    image_size_to_file = xml_read_int(e, "image_size_to_file", 720);
    save_all_images = read_flag(e, "save_all_images", 0);
    save_image_filter_index = xml_read_int(e, "save_image_filter_index", 0);
    read_record(e, "dxf_export_options", dxf_export_options);
    return true;
}

bool save_interface_settings_data_file(const t_interface_settings_data& settings, const char* path)
{
    pugi::xml_document doc;
    pugi::xml_node data = xml_new_data(doc);
    {
        // The guard lives only for this block, so numbers are formatted under "C" and the previous
        // locale is back before the file is written.
        t_numeric_locale_guard c_locale;
        settings.write_xml(data.append_child("interface_settings"));
    }
    return xml_save_document(doc, path);
}

bool load_interface_settings_data_file(t_interface_settings_data& settings, const char* path)
{
    pugi::xml_document doc;
    // If the returned node is empty, child() on it gives another empty node, so the check below
    // also catches a file that could not be read or parsed.
    pugi::xml_node data = xml_load_data(doc, path);
    pugi::xml_node element = data.child("interface_settings");
    if (!element)
        return false;
    // The guard lasts until return and so covers read_xml's parsing; the record is not reset
    // first, so anything absent from the file keeps its value.
    t_numeric_locale_guard c_locale;
    settings.read_xml(element);
    return true;
}
