/*
 * Builds display lists of free-form outlines by adding named layers to a drawing, sending every
 * outline through add_true_shape_outline, which picks a polygon or a circle item, and ending with
 * update_bounds. Items refer to layers by index, so each builder adds its layers before any item.
 * The sheet builder derives indexes from the nesting depth: with coloured pieces the sheet is
 * layer 0, level L pieces go on 2L+1, their holes on 2L+2, and the sheet's holes on the last
 * layer.
 */
#include "drawing/true_shape_drawing.h"

#include <cstdio>

#include "engines/nesting/hole.h"

namespace {

// The highest nesting level of the sheet's pieces; 0 when none is positive.
int32_t deepest_level(const t_true_shape_sheet& sheet)
{
    // Starting at 0 means negative levels never lower the result; a null pieces array with a
    // positive count also gives 0.
    int32_t deepest = 0;
    for (int32_t i = 0; i < sheet.num_pieces && sheet.pieces != nullptr; ++i)
        if (sheet.pieces[i].inside_other_part > deepest)
            deepest = sheet.pieces[i].inside_other_part;
    return deepest;
}

}  // namespace

t_bounding_box true_shape_outline_box(const t_simple_shape& shape)
{
    if (!shape.has_outline())
        return t_bounding_box();
    t_simple_shape copy(shape);
    copy.update_bounding_box();
    return copy.bbox;
}

void add_true_shape_outline(t_drawing& drawing, int32_t layer, const t_simple_shape& shape, int32_t pen_colour,
                            int32_t fill_colour, int32_t fill_kind)
{
    // A polygon with at least one vertex wins over a circle; a polygon with no vertices falls
    // through to the circle, and with neither nothing is added.
    if (shape.polygon != nullptr && shape.polygon->num_vertices > 0)
        drawing.add_polygon(layer, shape.polygon, 1, pen_colour, fill_colour, fill_kind);
    else if (shape.circle != nullptr)
        drawing.add_circle(layer, 1, pen_colour, fill_colour, fill_kind, shape.circle->center.x,
                           shape.circle->center.y, shape.circle->radius);
}

void build_true_shape_outline_drawing(const t_shape& shape, t_drawing& drawing)
{
    if (shape.main_shape == nullptr || !shape.main_shape->has_outline())
        return;
    // The outlines below use layer index 0, which is this layer only when the drawing starts with
    // no layers.
    drawing.add_layer("first layer");
    add_true_shape_outline(drawing, 0, *shape.main_shape, k_colour_black, k_colour_white, k_fill_none);
    for (int i = 0; i < shape.hole_count(); ++i) {
        const t_simple_shape* hole = shape.hole_at(i);
        if (hole != nullptr)
            add_true_shape_outline(drawing, 0, *hole, k_colour_black, k_colour_white, k_fill_none);
    }
    drawing.update_bounds();
}

void build_shape_set_drawing(const t_shape_set& set, t_drawing& drawing)
{
    if (set.items.count == 0)
        return;
    drawing.add_layer("first layer");
    for (const t_list_node* node = set.items.head; node != nullptr; node = node->next) {
        const t_shape_set_item* item = static_cast<const t_shape_set_item*>(node->item);
        if (item == nullptr || item->shape == nullptr)
            continue;
        // The current item is checked first, so an item that is both current and selected is red.
        int32_t colour = k_colour_black;
        if (item == set.current)
            colour = k_colour_red;
        else if (set.find_selected(item) != nullptr)
            colour = k_colour_green;
        add_true_shape_outline(drawing, 0, *item->shape, colour, k_colour_white, k_fill_none);
    }
    drawing.update_bounds();
}

void build_true_shape_sheet_drawing(const t_true_shape_sheet& sheet, t_drawing& drawing,
                                    const t_interface_settings_data& settings)
{
    drawing.add_layer("sheet");
    const bool colours = settings.show_info_2d.show_color_pieces_2d != 0;
    // The depth is only scanned when colours are on; otherwise every item uses layer 0 and the
    // depth is not needed.
    const int32_t deepest = colours ? deepest_level(sheet) : 0;
    if (colours) {
        char name[32];
        // For deepest 1 this adds p#0 (1), h#0 (2), p#1 (3), h#1 (4), then sheet_holes (5);
        // overwriting the first character turns "p#1" into "h#1" in the same buffer.
        for (int32_t level = 0; level <= deepest; ++level) {
            std::snprintf(name, sizeof name, "p#%d", level);
            drawing.add_layer(name);
            name[0] = 'h';
            drawing.add_layer(name);
        }
        drawing.add_layer("sheet_holes");
    }

    add_true_shape_outline(drawing, 0, sheet.main_shape, k_colour_black, k_colour_white, k_fill_none);
    for (int32_t i = 0; i < sheet.num_pieces && sheet.pieces != nullptr; ++i) {
        const t_true_shape_piece& piece = sheet.pieces[i];
        // A level below 0 counts as 0.
        const int32_t level = piece.inside_other_part > 0 ? piece.inside_other_part : 0;
        if (colours) {
            // For level 1 the piece goes on layer 3 (p#1) and its holes on layer 4 (h#1), matching
            // the order the loop above added them.
            add_true_shape_outline(drawing, 2 * level + 1, piece.main_shape, k_colour_black, piece.color,
                                   k_fill_solid);
            for (int32_t h = 0; h < piece.num_holes && piece.holes != nullptr; ++h)
                add_true_shape_outline(drawing, 2 * level + 2, piece.holes[h].shape, k_colour_blue, k_colour_white,
                                       k_fill_solid);
        } else {
            add_true_shape_outline(drawing, 0, piece.main_shape, k_colour_black, k_colour_white, k_fill_none);
            for (int32_t h = 0; h < piece.num_holes && piece.holes != nullptr; ++h)
                add_true_shape_outline(drawing, 0, piece.holes[h].shape, k_colour_blue, k_colour_white,
                                       k_fill_none);
        }
    }
    for (int32_t h = 0; h < sheet.num_holes && sheet.holes != nullptr; ++h)
        add_true_shape_outline(drawing, colours ? 2 * deepest + 3 : 0, sheet.holes[h].shape, k_colour_red,
                               k_colour_white, k_fill_solid);
    // The bounds are taken after every item is in place.
    drawing.update_bounds();
}
