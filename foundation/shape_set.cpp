/*
 * Keeps an owning list of outline items, a second list `selected` that points at some of the same
 * items without owning them, and a `current` item that is cleared when its item is deleted.
 * Copies, text output and proximity lookups skip items whose flag is non-zero. Box, orientation
 * and arc-point refreshes go item by item to the shape and its polygon, while translate moves only
 * the selection. Conversion to and from t_shape treats one outline as the main shape and the rest
 * as holes, and from_shape_set picks the item with the largest box area as the main shape.
 */
#include "foundation/shape_set.h"

#include <cmath>

namespace {

// Both `items` and `selected` hold only t_shape_set_item pointers, so this cast relies on that.
t_shape_set_item* item_of(const t_list_node* node) { return static_cast<t_shape_set_item*>(t_list::item_of(node)); }

// Whether the outline passes within d of p.
bool shape_near(const t_simple_shape& shape, const t_point& p, double d, double tolerance)
{
    // A polygon is checked in preference to a circle when the shape has both.
    if (shape.polygon) {
        const t_polygon& polygon = *shape.polygon;
        const int n = polygon.num_vertices;
        for (int i = 0; i < n; ++i) {
            const t_edge& e = polygon.edges[i];
            if (e.is_arc) {
                // Arc edges measure their own distance, using the tolerance.
                if (e.arc_distance_to_point(p, tolerance) <= d)
                    return true;
            } else {
                double distance = 0;
                // The modulo closes the outline: with n = 4, edge 3 runs from vertex 3 back to
                // vertex 0. A straight edge counts only when the helper reports success.
                if (point_segment_foot_distance(polygon.vertices[i].point, polygon.vertices[(i + 1) % n].point, p,
                                                distance) &&
                    distance <= d)
                    return true;
            }
        }
        // No edge came within d, so the polygon is not near.
        return false;
    }
    if (shape.circle)
        return shape.circle->distance_to_outline(p) <= d;
    // A shape with neither a polygon nor a circle is never near.
    return false;
}

} // namespace

t_shape_set_item::t_shape_set_item() : shape(nullptr), flag(0), value(0), reserved{0, 0, 0} {}

t_shape_set_item::~t_shape_set_item()
{
    // The item owns its shape, so destroying the item releases the outline.
    delete shape;
    shape = nullptr;
}

t_shape_set::t_shape_set() : items(), selected(new t_list()), current(nullptr), bbox() {}

t_shape_set::t_shape_set(const t_shape_set& other) : t_shape_set() { *this = other; }

t_shape_set& t_shape_set::operator=(const t_shape_set& other)
{
    // Without this guard, clear() would destroy the source's items before they are copied.
    if (this == &other)
        return *this;
    // clear() also empties the selection and drops `current`, so the copy starts with neither.
    clear();
    for (t_list_node* node = other.items.head; node; node = node->next) {
        const t_shape_set_item* source = item_of(node);
        // Flagged items are skipped, so the copy can hold fewer items than the source.
        if (!source || source->flag != 0)
            continue;
        t_shape_set_item* item = new t_shape_set_item();
        item->shape = source->shape ? new t_simple_shape(*source->shape) : nullptr;
        item->flag = source->flag;
        item->value = source->value;
        items.push_back(item);
    }
    // The box is copied as stored, not recomputed from the copied items.
    bbox = other.bbox;
    return *this;
}

t_shape_set::~t_shape_set()
{
    clear();
    delete selected;
    selected = nullptr;
}

void t_shape_set::clear()
{
    // Only `items` owns the items, so they are deleted here. The selection list is merely emptied.
    for (t_list_node* node = items.head; node; node = node->next)
        delete item_of(node);
    items.clear();
    if (selected)
        selected->clear();
    current = nullptr;
}

t_shape_set_item* t_shape_set::add(t_simple_shape* shape)
{
    t_shape_set_item* item = new t_shape_set_item();
    item->shape = shape;
    items.push_back(item);
    return item;
}

void t_shape_set::update_bounding_box()
{
    bbox.reset();
    bool any = false;
    for (t_list_node* node = items.head; node; node = node->next) {
        t_shape_set_item* item = item_of(node);
        // Items without a shape or an outline add nothing to the union.
        if (!item || !item->shape || !item->shape->has_outline())
            continue;
        item->shape->update_bounding_box();
        const t_bounding_box& b = item->shape->bbox;
        // std::fmin and std::fmax return the other operand when one is NaN.
        bbox.min.x = std::fmin(bbox.min.x, b.min.x);
        bbox.min.y = std::fmin(bbox.min.y, b.min.y);
        bbox.max.x = std::fmax(bbox.max.x, b.max.x);
        bbox.max.y = std::fmax(bbox.max.y, b.max.y);
        any = true;
    }
    // When no item contributed, the box is set explicitly to zeros instead of keeping what reset()
    // left.
    if (!any) {
        bbox.set(0, 0, 0, 0, 0, 0);
        return;
    }
    // Example: a union from (1, 2) to (4, 7) gives L = 3 and W = 5.
    bbox.L = bbox.max.x - bbox.min.x;
    bbox.W = bbox.max.y - bbox.min.y;
}

void t_shape_set::make_counter_clockwise(double tolerance)
{
    for (t_list_node* node = items.head; node; node = node->next) {
        t_shape_set_item* item = item_of(node);
        // Polygons with fewer than two vertices are left as they are.
        if (item && item->shape && item->shape->polygon && item->shape->polygon->num_vertices > 1)
            item->shape->polygon->make_counter_clockwise(tolerance);
    }
}

void t_shape_set::update_arc_points(double tolerance)
{
    for (t_list_node* node = items.head; node; node = node->next) {
        t_shape_set_item* item = item_of(node);
        if (item && item->shape && item->shape->polygon)
            item->shape->polygon->update_arc_points(tolerance);
    }
}

void t_shape_set::translate(double dx, double dy)
{
    for (t_list_node* node = selected->head; node; node = node->next) {
        t_shape_set_item* item = item_of(node);
        if (item && item->shape)
            item->shape->translate(dx, dy);
    }
}

t_shape_set_item* t_shape_set::item_near(const t_point& p, double d, double tolerance) const
{
    for (t_list_node* node = items.head; node; node = node->next) {
        t_shape_set_item* item = item_of(node);
        // The first match in list order wins, even if a later item is closer.
        if (item && item->flag == 0 && item->shape && shape_near(*item->shape, p, d, tolerance))
            return item;
    }
    return nullptr;
}

t_list_node* t_shape_set::find_selected(const t_shape_set_item* item) const
{
    t_list_node* previous = nullptr;
    return find_selected_with_previous(item, previous);
}

// `previous` ends as the node before the match (null at the head) because erase_node needs it. It
// is reset to null when nothing matches.
t_list_node* t_shape_set::find_selected_with_previous(const t_shape_set_item* item, t_list_node*& previous) const
{
    previous = nullptr;
    for (t_list_node* node = selected->head; node; previous = node, node = node->next)
        if (node->item == item)
            return node;
    previous = nullptr;
    return nullptr;
}

void t_shape_set::clear_selection() { selected->clear(); }

void t_shape_set::delete_selected()
{
    // For each selected entry, the item is unlinked from `items` by linear search, `current` is
    // dropped if it points there, and the item and its shape are deleted.
    for (t_list_node* chosen = selected->head; chosen; chosen = chosen->next) {
        t_list_node* previous = nullptr;
        for (t_list_node* node = items.head; node; previous = node, node = node->next) {
            if (node->item == chosen->item) {
                items.erase_node(node, previous);
                break;
            }
        }
        if (current == chosen->item)
            current = nullptr;
        delete item_of(chosen);
    }
    // The selection's nodes still point at the deleted items until this clear.
    selected->clear();
}

void t_shape_set::toggle_selected(t_shape_set_item* item)
{
    if (!item)
        return;
    t_list_node* previous = nullptr;
    // Toggling reuses the search's `previous` so the node can be unlinked in place.
    t_list_node* node = find_selected_with_previous(item, previous);
    if (node)
        selected->erase_node(node, previous);
    else
        selected->push_back(item);
}

void t_shape_set::write_text(FILE* file) const
{
    if (!file)
        return;
    // The count is gathered first because it is written before the outlines.
    int count = 0;
    for (t_list_node* node = items.head; node; node = node->next)
        if (item_of(node) && item_of(node)->flag == 0)
            ++count;
    fprintf(file, "%d\n", count);
    for (t_list_node* node = items.head; node; node = node->next) {
        const t_shape_set_item* item = item_of(node);
        if (item && item->flag == 0 && item->shape)
            item->shape->print(file);
    }
}

bool t_shape_set::read_text(FILE* file)
{
    // Clearing comes first, so a failed read leaves the items made before the failure.
    clear();
    if (!file)
        return false;
    int count = 0;
    if (fscanf(file, "%d", &count) != 1)
        return false;
    for (int i = 0; i < count; ++i) {
        int ignored = 0;
        if (fscanf(file, "%d", &ignored) != 1)
            return false; // the count alone never makes items
        // Each number read makes one item with a default-constructed shape.
        add(new t_simple_shape());
    }
    return true;
}

void t_shape_set::from_shape(const t_shape& shape)
{
    clear();
    // The main shape is added first, so it becomes the set's first item.
    if (shape.main_shape)
        add(new t_simple_shape(*shape.main_shape));
    if (shape.holes)
        for (t_list_node* node = shape.holes->head; node; node = node->next)
            if (node->item)
                add(new t_simple_shape(*static_cast<const t_simple_shape*>(node->item)));
}

t_shape* t_shape::from_shape_set(t_shape_set& set)
{
    const t_shape_set_item* largest = nullptr;
    double largest_area = 0;
    for (t_list_node* node = set.items.head; node; node = node->next) {
        t_shape_set_item* item = item_of(node);
        if (!item || !item->shape)
            continue;
        item->shape->update_bounding_box();
        const double area = item->shape->bbox.L * item->shape->bbox.W;
        // The comparison is strict, so boxes of zero area are never chosen and a tie keeps the
        // earlier item. If every area is zero, the answer is null.
        if (area > largest_area) {
            largest_area = area;
            largest = item;
        }
    }
    if (!largest)
        return nullptr;
    t_shape* shape = new t_shape();
    *shape->main_shape = *largest->shape;
    for (t_list_node* node = set.items.head; node; node = node->next) {
        const t_shape_set_item* item = item_of(node);
        // Every other item with a shape, flagged or not, becomes a copied hole.
        if (item && item != largest && item->shape)
            shape->holes->push_back(new t_simple_shape(*item->shape));
    }
    return shape;
}
