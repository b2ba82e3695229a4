#pragma once

#include <cstdint>

#include <pugixml.hpp>

#include "data/edge_band_sides.h"
#include "data/embedded_file.h"
#include "foundation/mixed_number.h"
#include "foundation/own_string.h"

// An edge band of the material catalogue: its name (the key, compared
// ignoring letter case), the length in stock (library) or used (tally), its
// thickness, price, label and pictures.
struct t_edge_band {
    uint8_t is_filled;  // 1 once named, copied, assigned, read or loaded; consulted by nothing
    t_string name;
    t_mixed_number quantity;
    t_mixed_number thickness;
    double price;
    t_string label;
    t_string default_image_file_name;  // which picture to show
    t_embedded_file* images;           // owned, exactly num_images entries
    int32_t num_images;

    t_edge_band();
    explicit t_edge_band(const t_string& band_name);
    explicit t_edge_band(const char* band_name);
    t_edge_band(const t_edge_band& other);
    t_edge_band& operator=(const t_edge_band& other);
    ~t_edge_band();

    // Texts emptied, numbers 0, pictures freed, is_filled 0.
    void reset();

    bool same_name(const t_edge_band& other) const;
    bool different_name(const t_edge_band& other) const;

    // Children "name", "default_image_file_name", "thickness", "price",
    // "quantity", "label", "images" (one "image" per picture). Always true.
    bool write_xml(pugi::xml_node element) const;
    // Reads in place: "name" and "default_image_file_name" when present (else
    // kept), "price", "thickness" and "quantity" 0 when missing, "label" its
    // text or empty. A present "images" replaces the pictures (its "image"
    // children; with none the read ends there). Then is_filled 1. Always true.
    bool read_xml(pugi::xml_node element);

    // The thickness rounded up to the step 1/n; answers whether it changed.
    bool round_up_thickness(int n);

    // Library folders (data/material_library.h): "edge_band.xml" and the
    // pictures in the item's folder text (ending with the separator).
    bool save_to_library_folder(const char* folder) const;
    // Writes every picture into the folder; answers whether all were written.
    bool write_images_to_folder(const char* folder) const;
    // True when the item file reads and its stored name equals `band_name`
    // exactly; then is_filled 1. What was read is kept in any case.
    bool load_from_library_folder(const char* folder, const char* band_name);

    // Reserved per-band steps of the list's reserved visits; they do nothing.
    void reserved_step_1() const {}
    void reserved_step_2() const {}
};

// A list of edge bands: the catalogue, or the tally of the bands that the 2-D
// results use. A value array of exactly `count` bands, grown by one per
// append.
struct t_edge_band_list {
    t_edge_band* items;  // owned new[] array, null when empty
    int32_t count;
    uint8_t modified;    // 1 after assignment, copy, merge and the defaults; 0 after clear and a saved file

    t_edge_band_list();
    t_edge_band_list(const t_edge_band_list& other);  // deep copy; modified 1
    t_edge_band_list& operator=(const t_edge_band_list& other);  // deep copy; modified 1
    ~t_edge_band_list();

    // Empty list, modified 0.
    void clear();

    // One "edge_band" child per band. Always true.
    bool write_xml(pugi::xml_node element) const;
    // Replaces the bands by the "edge_band" children; modified unchanged.
    bool read_xml(pugi::xml_node element);
    // List file: data/materials/edge_bands, "C" numeric locale. The save sets
    // modified to the opposite of its answer; the load answers false and
    // keeps the list when the file does not parse or lacks an element.
    bool save_file(const char* path);
    bool load_file(const char* path);
    // Byte order mark, "Name;Quantity;Thickness;Price;Label" (UI texts), then
    // name, quantity, thickness, price ("%lf") and label per band. False when
    // the file cannot be created or a write fails.
    bool write_csv(const char* path, char separator) const;

    // Two bands: "ABS" (price 1, quantity 1000, thickness 2) and "PVC" (price
    // 0.5, quantity 100, thickness 1); modified 1.
    void set_defaults();

    // The index of the first band with the same name, -1 when none.
    int find(const t_edge_band& band) const;
    int find_name(const t_string& band_name) const;
    // Adds the band's quantity to the band of that name, or appends a copy.
    void add_or_merge(const t_edge_band& band);
    // Adds the other list's bands: quantities of known names are added up,
    // new bands appended (their pictures written into `folder` when it is
    // given). Nothing happens for an empty other list; otherwise modified 1.
    void merge(const t_edge_band_list& other, const char* folder);
    // Appends a default band with that name and quantity; modified unchanged.
    void append_usage(const t_string& band_name, const t_mixed_number& quantity);
    // The tally of one placed piece: top and bottom count the length, left
    // and right the width, each times the layout count n. A side adds to the
    // first band of its name (the quantity becomes a plain decimal); a
    // non-empty name without a band appends one. Modified unchanged.
    void add_part_usage(const t_edge_band_sides& sides, const t_mixed_number& length, const t_mixed_number& width,
                        int n);
    // Each side's thickness becomes that of the first band of its name; 0 for
    // an empty name or an unknown band.
    void lookup_thicknesses(t_edge_band_sides& sides) const;
    // Rounds every thickness up to the step 1/n; answers whether any changed.
    bool round_up_thicknesses(int n);

    // Library folders (data/material_library.h), base folder text ending with
    // the separator.
    bool save_new_to_library(const char* base) const;
    bool save_all_to_library(const char* base) const;

    // Reserved visits of every entry with the entries' reserved steps, and a
    // reserved operation; none of them changes anything.
    void reserved_visit_1() const;
    void reserved_visit_2() const;
    void reserved_operation() {}
};
