#pragma once

#include <cstdint>

#include <pugixml.hpp>

#include "data/dxf_export_options.h"
#include "data/font_info.h"
#include "data/my_company.h"
#include "data/sheets_print_options.h"
#include "data/show_info_1d.h"
#include "data/show_info_2d.h"
#include "data/statistics_print_options.h"
#include "foundation/own_string.h"

// The interface settings proper: language, fonts, line thicknesses, label,
// printing and picture options, the company address and the DXF export
// options. Stored as "interface_settings" in "interface.xml" and in project
// files. Each field is named as its XML key.
struct t_interface_settings_data {
    t_string language;  // English name of the interface language
    t_show_info_2d show_info_2d;
    t_show_info_1d show_info_1d;
    int32_t line_thickness_cuts;
    int32_t line_thickness_edge_bands;
    t_my_company my_company;
    t_font_info font;        // drawings
    t_font_info font_grid;   // grids
    t_font_info font_print;  // printouts
    uint8_t group_similar_layout;
    uint8_t show_edge_band_setting_in_new_window;
    uint8_t show_trim_setting_in_new_window;
    uint8_t group_parts_after_loading_from_file;
    uint8_t show_grinding_setting_in_new_window;
    uint8_t group_identical_parts_in_a_single_row;
    uint8_t same_grinding_for_all_edges;
    uint8_t same_edge_bands_for_all_edges;
    uint8_t same_trim_for_all_edges;
    t_sheets_print_options print_options;
    t_statistics_print_options print_statistics_options_1d;
    t_statistics_print_options print_statistics_options_2d;
    t_statistics_print_options print_statistics_options_true_shape;
    t_statistics_print_options print_statistics_options_extra;
    int32_t image_margin_2d;
    int32_t image_margin_1d;
    int32_t cell_margin;
    int32_t design_margin;
    uint8_t mirror;
    uint8_t move_pieces;
    uint8_t display_the_size_for_small_waste;
    int32_t image_size_to_file;  // pixels
    uint8_t save_all_images;
    int32_t save_image_filter_index;
    t_dxf_export_options dxf_export_options;

    t_interface_settings_data();
    void set_defaults();

    bool write_xml(pugi::xml_node element) const;
    // Plain keys take their value when absent (language "English"; the four
    // margins are kept); a record element is read only when it exists.
    bool read_xml(pugi::xml_node element);
};

// The record alone as data/interface_settings, numbers under the "C" locale.
bool save_interface_settings_data_file(const t_interface_settings_data& settings, const char* path);
// False, changing nothing, when the file cannot be read or parsed or lacks
// data/interface_settings.
bool load_interface_settings_data_file(t_interface_settings_data& settings, const char* path);
