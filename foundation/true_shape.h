// The outline field of a part or a stock item: an optional outline with holes
// and the name of the file it came from.
#pragma once

#include <pugixml.hpp>

#include "foundation/own_string.h"
#include "foundation/shape.h"

struct t_true_shape {
    t_shape* shape;    // owned; null means that the item has no outline
    t_string filename; // the outline file's name, empty by default

    t_true_shape();
    // Deep copies of the shape (null stays null) and of the file name.
    t_true_shape(const t_true_shape& other);
    t_true_shape& operator=(const t_true_shape& other);
    ~t_true_shape();

    // Releases the shape; the file name stays.
    void delete_shape();

    // Both without shape: equal; one without: unequal; else the shapes
    // compared. The file name is not compared.
    bool operator==(const t_true_shape& other) const;
    bool operator!=(const t_true_shape& other) const { return !(*this == other); }
};

// Appends "filename" and "shape"; a field without shape writes an empty
// "shape" element.
bool write_true_shape_xml(const t_true_shape& field, pugi::xml_node row);
// Reads "filename" and "shape" from the row element. Without "shape", or with a
// "shape" that has no usable main outline, the field has no shape and the
// answer is false; the file name is kept either way.
bool read_true_shape_xml(t_true_shape& field, pugi::xml_node row);
