#pragma once

#include <cstdint>

#include <pugixml.hpp>

#include "data/embedded_file.h"
#include "foundation/mixed_number.h"
#include "foundation/own_string.h"

// A material of sheets and bars: name (the key, compared ignoring letter
// case), thickness, label and pictures.
struct t_sheet_bar {
    t_string name;
    t_string label;
    t_mixed_number thickness;
    t_string default_image_file_name;  // which picture to show
    t_mixed_number spare_size;         // not stored, not copied
    t_embedded_file* images;           // owned, exactly num_images entries
    int32_t num_images;

    t_sheet_bar();
    explicit t_sheet_bar(const t_string& material_name);
    explicit t_sheet_bar(const char* material_name);
    t_sheet_bar(const t_sheet_bar& other);
    t_sheet_bar& operator=(const t_sheet_bar& other);
    ~t_sheet_bar();

    // Texts emptied, numbers 0, pictures freed.
    void reset();

    bool same_name(const t_sheet_bar& other) const;
    bool different_name(const t_sheet_bar& other) const;

    // Children "name", "thickness", "label", "default_image_file_name",
    // "images". Always true.
    bool write_xml(pugi::xml_node element) const;
    // "name", "label" and "default_image_file_name" give their text or empty,
    // "thickness" 0 when missing; a present "images" replaces the pictures,
    // without it they are kept. Always true.
    bool read_xml(pugi::xml_node element);

    // Library folders (data/material_library.h): "sheet_bar.xml".
    bool save_to_library_folder(const char* folder) const;
    bool write_images_to_folder(const char* folder) const;
    bool load_from_library_folder(const char* folder, const char* material_name);

    // Reserved per-material steps of the list's reserved visits; they do nothing.
    void reserved_step_1() const {}
    void reserved_step_2() const {}
};

// A list of sheet and bar materials: a value array of exactly `count`
// entries, grown by one per append.
struct t_sheet_bar_list {
    t_sheet_bar* items;  // owned new[] array, null when empty
    int32_t count;
    uint8_t modified;    // 1 after assignment, add, add_name, merge and the defaults; 0 after clear and a saved file

    t_sheet_bar_list();
    t_sheet_bar_list(const t_sheet_bar_list&) = delete;
    t_sheet_bar_list& operator=(const t_sheet_bar_list& other);  // deep copy; modified 1
    ~t_sheet_bar_list();

    void clear();  // empty, modified 0

    // One "material" child per entry. Always true.
    bool write_xml(pugi::xml_node element) const;
    // Replaces the entries by the "material" children; modified unchanged.
    bool read_xml(pugi::xml_node element);
    // List file: data/materials/rectangular, "C" numeric locale; the save
    // sets modified to the opposite of its answer.
    bool save_file(const char* path);
    bool load_file(const char* path);
    // Byte order mark, "Name;Thickness;Label", then one line per entry.
    bool write_csv(const char* path, char separator) const;

    // "wood" 3, "MDF" 2, "glass" 1, "pipe" 20, "metal" 1 (name, thickness);
    // modified 1.
    void set_defaults();

    int find(const t_sheet_bar& item) const;
    int find_name(const t_string& material_name) const;
    // Appends a copy when no entry has that name (modified 1).
    void add(const t_sheet_bar& item);
    // Appends a default entry with that name when the name is new (modified
    // 1, true); false otherwise.
    bool add_name(const t_string& material_name);
    // Appends copies of the other list's entries whose names are new (their
    // pictures written into `folder` when it is given). Nothing happens for an
    // empty other list; otherwise modified 1.
    void merge(const t_sheet_bar_list& other, const char* folder);

    bool save_new_to_library(const char* base) const;
    bool save_all_to_library(const char* base) const;

    // Reserved visits of every entry with the entries' reserved steps, and a
    // reserved operation; none of them changes anything.
    void reserved_visit_1() const;
    void reserved_visit_2() const;
    void reserved_operation() {}
};

// The program's sheet and bar materials; empty.
extern t_sheet_bar_list g_sheet_bar_materials;
