#pragma once

#include <cstdint>

#include <pugixml.hpp>

#include "data/font_info.h"
#include "foundation/own_string.h"

// How adhesive labels are printed: labels per page, paper and label margins,
// which lines a label shows, the font and a custom text. The interface
// settings hold two of them (parts and stock labels).
struct t_adhesive_label_settings {
    uint8_t print_1d;
    uint8_t print_2d;
    int32_t num_rows;
    int32_t num_cols;
    int32_t distance_between_rows;
    double paper_top_margin_percent;
    double paper_left_margin_percent;
    double paper_right_margin_percent;
    double paper_bottom_margin_percent;
    double label_margin_percent;
    double paper_top_margin;
    double paper_left_margin;
    double paper_right_margin;
    double paper_bottom_margin;
    double label_margin;
    uint8_t show_company;
    uint8_t show_customer;
    uint8_t show_label;
    uint8_t show_size;
    uint8_t show_edge_band;
    uint8_t show_material;
    uint8_t show_date;
    uint8_t show_custom_text1;
    t_string text1;  // UTF-8
    uint8_t print_all_parts;
    t_font_info font;

    t_adhesive_label_settings();
    ~t_adhesive_label_settings();

    bool write_xml(pugi::xml_node element) const;
    // Every child is looked up by name. Absent children do not take the
    // values of a new record: print_2d 0, distance_between_rows 0, margins
    // 0.0, text1 empty; the font is read only when present.
    bool read_xml(pugi::xml_node element);
};
