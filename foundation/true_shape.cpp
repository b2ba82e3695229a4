/*
 * Holds an owned, optional outline and the name of its file, with deep copying, equality that
 * compares only the outlines, and XML write and read of both parts.
 */
#include "foundation/true_shape.h"

#include "foundation/utf8_text.h"

t_true_shape::t_true_shape() : shape(nullptr), filename() {}

t_true_shape::t_true_shape(const t_true_shape& other)
    : shape(other.shape ? new t_shape(*other.shape) : nullptr), filename(other.filename)
{
}

t_true_shape& t_true_shape::operator=(const t_true_shape& other)
{
    if (this == &other)
        return *this;
    // The copy is built before the old shape is released, so the field never points at a freed
    // shape.
    t_shape* copy = other.shape ? new t_shape(*other.shape) : nullptr;
    delete shape;
    shape = copy;
    filename = other.filename;
    return *this;
}

t_true_shape::~t_true_shape()
{
    delete shape;
    shape = nullptr;
}

void t_true_shape::delete_shape()
{
    delete shape;
    shape = nullptr;
}

bool t_true_shape::operator==(const t_true_shape& other) const
{
    if (!shape && !other.shape)
        return true;
    if (!shape || !other.shape)
        return false;
    return shape->equals(*other.shape);
}

bool write_true_shape_xml(const t_true_shape& field, pugi::xml_node row)
{
    // The file name passes through valid_xml_text so the element holds only characters XML allows.
    row.append_child("filename").text().set(valid_xml_text(field.filename.c_str()).c_str());
    pugi::xml_node shape_node = row.append_child("shape");
    if (field.shape)
        write_shape_xml(*field.shape, shape_node);
    return true;
}

bool read_true_shape_xml(t_true_shape& field, pugi::xml_node row)
{
    field.filename.clear();
    pugi::xml_node name_node = row.child("filename");
    if (name_node)
        field.filename = name_node.text().get();
    // The old shape is dropped before reading, so any false answer leaves the field without one.
    field.delete_shape();
    pugi::xml_node shape_node = row.child("shape");
    if (!shape_node)
        return false;
    t_shape* shape = new t_shape();
    if (!read_shape_xml(*shape, shape_node)) {
        delete shape; // no usable outline: the item has none
        return false;
    }
    field.shape = shape;
    return true;
}
