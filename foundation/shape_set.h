// An editable set of outlines with a selection.
#pragma once

#include <cstdint>
#include <cstdio>

#include "foundation/bounding_box.h"
#include "foundation/list.h"
#include "foundation/point.h"
#include "foundation/shape.h"

struct t_shape_set_item {
    t_simple_shape* shape; // owned
    int64_t flag;          // non-zero keeps the item out of copies
    int64_t value;         // copied with the item
    int64_t reserved[3];   // always 0

    t_shape_set_item();
    ~t_shape_set_item();
    t_shape_set_item(const t_shape_set_item&) = delete;
    t_shape_set_item& operator=(const t_shape_set_item&) = delete;
};

struct t_shape_set {
    t_list items;             // owned t_shape_set_item pointers
    t_list* selected;         // owned list; the items in it are not owned by it
    t_shape_set_item* current; // not owned, null by default
    t_bounding_box bbox;

    t_shape_set();
    // A copy as by assignment.
    t_shape_set(const t_shape_set& other);
    // Copies every item whose flag is 0 (shape deep-copied, flag and value
    // copied) and the box; the selection is empty, no current item.
    t_shape_set& operator=(const t_shape_set& other);
    ~t_shape_set();

    // Releases every item with its shape; both lists empty, no current item.
    void clear();
    // A new item holding the shape (taken over); answers the item.
    t_shape_set_item* add(t_simple_shape* shape);
    // Refreshes every item's box and takes their union; an empty set gets an
    // all-zero box.
    void update_bounding_box();
    void make_counter_clockwise(double tolerance);
    void update_arc_points(double tolerance);
    // Moves every selected item.
    void translate(double dx, double dy);
    // The first item with flag 0 whose outline passes within d of the point.
    t_shape_set_item* item_near(const t_point& p, double d, double tolerance) const;
    t_list_node* find_selected(const t_shape_set_item* item) const;
    t_list_node* find_selected_with_previous(const t_shape_set_item* item, t_list_node*& previous) const;
    void clear_selection();
    // Releases every selected item and removes it from the set.
    void delete_selected();
    // Null does nothing; a selected item is unselected, any other selected.
    void toggle_selected(t_shape_set_item* item);

    // "%d\n" with the number of items whose flag is 0, then their outlines.
    void write_text(FILE* file) const;
    // Clears, reads a count, then one number per item (not kept), making an
    // item with an empty shape for each number read.
    bool read_text(FILE* file);

    // Clears the set and fills it with copies of the main shape and the holes.
    void from_shape(const t_shape& shape);
};
