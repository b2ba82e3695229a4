#pragma once

#include <cstdint>

#include <pugixml.hpp>

#include "foundation/own_string.h"

// What is written and drawn on 2-D layouts.
struct t_show_info_2d {
    uint8_t show_part_size_2d;
    uint8_t show_part_label_2d;
    uint8_t show_customer_name_2d;
    uint8_t show_edge_band;
    uint8_t show_color_pieces_2d;
    uint8_t show_custom_text_for_parts;
    uint8_t horizontal_labels_always;
    t_string custom_text_for_parts;
    uint8_t show_edge_band_color;
    uint8_t show_piece_index;
    uint8_t show_waste_size_2d;
    uint8_t show_waste_label_2d;
    uint8_t show_cut_index;
    uint8_t show_cut_length;

    t_show_info_2d();
    void set_defaults();

    bool write_xml(pugi::xml_node element) const;
    // Missing keys: show_part_size_2d, show_part_label_2d and
    // show_color_pieces_2d 1, the other flags 0 (show_edge_band too, although a
    // new record has it on), custom_text_for_parts "".
    bool read_xml(pugi::xml_node element);
};
