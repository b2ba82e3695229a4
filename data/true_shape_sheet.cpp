/*
 * Implements the stock sheet of a free-form nesting result: ownership of its piece and hole
 * arrays, comparison within a tolerance, lookup of its stock item, counting of pieces that lie in
 * other pieces' holes, and the XML form. clear releases both arrays and is run by the destructor
 * and by read_xml before refilling. allocate_pieces swaps in an array of default pieces, so any
 * pieces filled in before it are lost.
 */
#include "data/true_shape_sheet.h"

#include "data/stock_item.h"
#include "data/stock_list.h"
#include "data/xml_io.h"
#include "engines/nesting/hole.h"
#include "foundation/tolerance.h"

// Index -1 marks a sheet without a stock item, so get_stock_item answers false until an index is
// set or read.
t_true_shape_sheet::t_true_shape_sheet()
    : area_covered(0),
      spare_value(0),
      pieces(nullptr),
      num_pieces(0),
      piece_capacity(0),
      quantity(0),
      stock_index(0),
      spare_flag(0),
      holes(nullptr),
      num_holes(0),
      trim(0),
      user_data(0),
      index(-1),
      solution_cost(0),
      stock_area(0),
      priority(0)
{
}

t_true_shape_sheet::~t_true_shape_sheet() { clear(); }

void t_true_shape_sheet::clear()
{
    // Deleting the piece array destroys each piece and so releases its own holes; nulling the
    // pointers lets clear run again, from the destructor or read_xml, without a second delete.
    delete[] pieces;
    pieces = nullptr;
    num_pieces = 0;
    main_shape.clear();
    area_covered = 0;
    delete[] holes;
    holes = nullptr;
    num_holes = 0;
}

bool t_true_shape_sheet::equals(const t_true_shape_sheet& other, double tolerance) const
{
    // Counts are checked before the pairwise loops, so the other sheet's arrays are indexed only
    // within sizes known to match.
    if (!main_shape.equals(other.main_shape, tolerance))
        return false;
    if (num_holes != other.num_holes || num_pieces != other.num_pieces)
        return false;
    if (label != other.label || material != other.material)
        return false;
    if (!equal_within(trim, other.trim, tolerance) || !equal_within(solution_cost, other.solution_cost, tolerance))
        return false;
    if (priority != other.priority)
        return false;
    if (!hole_arrays_equal(holes, other.holes, num_holes, tolerance))
        return false;
    for (int i = 0; i < num_pieces; ++i)
        if (!pieces[i].equals(other.pieces[i], tolerance))
            return false;
    return true;
}

bool t_true_shape_sheet::get_stock_item(t_stock_item& item, const t_stock_list& stock) const
{
    // Index -1, the default and the value read when "index" is missing, gives false here.
    if (index < 0 || index >= stock.count || stock.items == nullptr)
        return false;
    item = stock.items[index];
    return true;
}

// Only stored bounding boxes are compared, so a piece counts as inside when its box fits a hole's
// box, whatever the outlines do; for example, a piece B whose box fits a hole of A gets 1, and A
// gets 0.
void t_true_shape_sheet::count_parts_inside_holes(double tolerance)
{
    for (int i = 0; i < num_pieces; ++i) {
        t_true_shape_piece& piece = pieces[i];
        piece.inside_other_part = 0;
        // A piece without an outline has no box to enclose.
        if (!piece.main_shape.has_outline())
            continue;
        for (int j = 0; j < num_pieces; ++j) {
            if (j == i)
                continue;
            const t_true_shape_piece& other = pieces[j];
            for (int h = 0; h < other.num_holes; ++h) {
                const t_simple_shape& hole = other.holes[h].shape;
                if (hole.has_outline() && piece.main_shape.bbox.is_inside(hole.bbox, tolerance)) {
                    ++piece.inside_other_part;
                    // Stop at the first enclosing hole so each other piece adds at most 1.
                    break;
                }
            }
        }
    }
}

void t_true_shape_sheet::allocate_pieces()
{
    // The old pieces are destroyed first; a capacity of 0 or below leaves no array.
    delete[] pieces;
    pieces = nullptr;
    if (piece_capacity > 0)
        pieces = new t_true_shape_piece[piece_capacity];
    // num_pieces is clamped into 0..capacity; for example capacity 5 and num_pieces 8 give 5,
    // capacity 0 gives 0.
    const int32_t room = piece_capacity > 0 ? piece_capacity : 0;
    if (num_pieces > room)
        num_pieces = room;
    if (num_pieces < 0)
        num_pieces = 0;
    quantity = 1;
}

bool t_true_shape_sheet::write_xml(pugi::xml_node element) const
{
    write_simple_shape_xml(main_shape, element.append_child("main_shape"));
    write_holes_xml(holes, num_holes, element.append_child("holes"));
    xml_append_double(element, "trim", trim);
    // num_pieces is written for readers of the file, but read_xml counts "piece" children instead;
    // stock_index, user_data and stock_area are not written.
    xml_append_int(element, "num_pieces", num_pieces);
    xml_write_array(element.append_child("pieces"), "piece", pieces, num_pieces);
    xml_append_double(element, "area_covered", area_covered);
    xml_append_int(element, "quantity", quantity);
    xml_append_text(element, "material", material);
    xml_append_text(element, "label", label);
    xml_append_int(element, "priority", priority);
    xml_append_double(element, "solution_cost", solution_cost);
    xml_append_int(element, "index", index);
    return true;
}

bool t_true_shape_sheet::read_xml(pugi::xml_node element)
{
    // Old arrays go first; values whose element is missing take the defaults passed below, so
    // index becomes -1.
    clear();
    pugi::xml_node shape = element.child("main_shape");
    if (shape)
        read_simple_shape_xml(main_shape, shape);
    trim = xml_read_double(element, "trim", 0);

    // The pieces: as many as there are "piece" children ("num_pieces" is not read).
    xml_read_array(element.child("pieces"), "piece", pieces, num_pieces);

    xml_read_text(element, "label", label);
    xml_read_text(element, "material", material);
    solution_cost = xml_read_double(element, "solution_cost", 0);
    quantity = xml_read_int(element, "quantity", 0);
    priority = xml_read_int(element, "priority", 0);
    area_covered = xml_read_double(element, "area_covered", 0);
    index = xml_read_int(element, "index", -1);
    // The answer of read_holes_xml is ignored; without "holes" the sheet keeps the empty state
    // clear left.
    read_holes_xml(holes, num_holes, element);
    return true;
}
