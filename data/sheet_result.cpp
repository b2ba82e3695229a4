/*
 * Holds one 2-D layout: the stock board, arrays of placed pieces, cuts and wastes each paired with
 * its count, and the layout totals. Copying and resizing go through local array helpers that build
 * the new array before freeing the old one, so each pointer and its count change together. equals
 * compares the boards and then matches pieces and cuts in any order. XML and CSV output, and
 * translate, walk the same three arrays.
 */
#include "data/sheet_result.h"

#include <string>
#include <vector>

#include "data/csv_text.h"
#include "data/xml_io.h"
#include "lang/ui_text.h"

namespace {

// Entries of the user-interface text table that title the CSV columns.
enum {
    text_pieces = 3,
    text_bottom = 30,
    text_color = 41,
    text_customer = 59,
    text_cuts = 62,
    text_texture_direction = 124,
    text_label = 149,
    text_length = 156,
    text_priority = 245,
    text_quantity = 253,
    text_rotation = 269,
    text_thickness = 354,
    text_top = 359,
    text_waste = 389,
    text_width = 396,
};

// A new array of n default items, or null for n <= 0.
template <typename T>
T* new_items(int n)
{
    return n > 0 ? new T[n] : nullptr;
}

// Replaces `array` (of `count` items) by one of n items, the first
// min(n, count) copied and the rest default.
template <typename T>
void resize_array(T*& array, int32_t& count, int n)
{
    // A negative size is treated as 0, which frees the array and leaves a null pointer.
    if (n < 0)
        n = 0;
    // The same size returns early, keeping the items and the pointer.
    if (n == count)
        return;
    // For count 3 and n 5, items 0 to 2 are copied into the new array and items 3 and 4 stay
    // default; for n 2 only items 0 and 1 survive.
    T* fresh = new_items<T>(n);
    for (int i = 0; i < n && i < count; ++i)
        fresh[i] = array[i];
    delete[] array;
    array = fresh;
    count = n;
}

template <typename T>
void copy_array(T*& array, int32_t& count, const T* source, int32_t source_count)
{
    // A null source or a non-positive source count yields an empty array and count 0.
    int n = (source != nullptr && source_count > 0) ? source_count : 0;
    T* fresh = new_items<T>(n);
    for (int i = 0; i < n; ++i)
        fresh[i] = source[i];
    // The old array is freed only after the copy, so a failed allocation leaves it in place.
    delete[] array;
    array = fresh;
    count = n;
}

void read_total(pugi::xml_node element, const char* name, t_mixed_number& value)
{
    // The value is reset first, so a missing child reads as 0 instead of keeping the old total.
    value = t_mixed_number();
    xml_read_mixed(element, name, value);
}

void shift(t_mixed_number& value, double d)
{
    // A zero offset leaves the value untouched.
    if (d != 0)
        value = value + d;
}

bool same_piece(const t_placed_part& a, const t_placed_part& b, double tolerance)
{
    // Corners are compared within the tolerance, and edge band, label, grinding, customer and row
    // exactly; length, width, grain, rotation and colour are not compared.
    return a.top_x.equals(b.top_x, tolerance) && a.top_y.equals(b.top_y, tolerance) &&
           a.bottom_x.equals(b.bottom_x, tolerance) && a.bottom_y.equals(b.bottom_y, tolerance) &&
           a.edge_band == b.edge_band && a.label == b.label && a.grinding == b.grinding &&
           a.customer == b.customer && a.row_index == b.row_index;
}

bool same_cut(const t_cut& a, const t_cut& b, double tolerance)
{
    // Only the four corner coordinates count; cut thickness is not compared.
    return a.top_x.equals(b.top_x, tolerance) && a.top_y.equals(b.top_y, tolerance) &&
           a.bottom_x.equals(b.bottom_x, tolerance) && a.bottom_y.equals(b.bottom_y, tolerance);
}

// Pairs every item of `theirs` with the first unpaired item of `ours` that
// `same` accepts; false as soon as one finds no partner.
template <typename T>
bool pair_all(const T* ours, const T* theirs, int n, double tolerance, bool (*same)(const T&, const T&, double))
{
    // Each of our items can be used once. For ours A, B and theirs B, A, their first pairs with
    // our second and their second with our first, so order does not matter. For ours A, A and
    // theirs A, B, the B finds no partner and the answer is false.
    std::vector<bool> paired((size_t)n, false);
    for (int b = 0; b < n; ++b) {
        bool found = false;
        for (int a = 0; a < n; ++a) {
            if (!paired[(size_t)a] && same(ours[a], theirs[b], tolerance)) {
                paired[(size_t)a] = true;
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

// A title of the text table followed by " X" or " Y".
void axis_title(t_csv_out& out, int entry, const char* axis)
{
    out.raw(ui_text(entry));
    out.raw(axis);
}

void title(t_csv_out& out, int entry)
{
    out.raw(ui_text(entry));
    out.end_field();
}

// "Top X;Top Y;Bottom X;Bottom Y;"
void corner_titles(t_csv_out& out)
{
    axis_title(out, text_top, " X");
    out.end_field();
    axis_title(out, text_top, " Y");
    out.end_field();
    axis_title(out, text_bottom, " X");
    out.end_field();
    axis_title(out, text_bottom, " Y");
    out.end_field();
}

}  // namespace

t_sheet_result::t_sheet_result()
    : cuts(nullptr),
      wastes(nullptr),
      pieces(nullptr),
      num_pieces(0),
      num_cuts(0),
      num_wastes(0),
      quantity(0),
      accepted(0),
      solution_cost(0)
{
}

// Delegating to the default constructor gives null arrays, so copy_construct can free them before
// copying.
t_sheet_result::t_sheet_result(const t_sheet_result& other) : t_sheet_result() { copy_construct(other); }

t_sheet_result& t_sheet_result::operator=(const t_sheet_result& other)
{
    if (this != &other)
        copy_construct(other);
    return *this;
}

t_sheet_result::~t_sheet_result() { clear(); }

// Only the arrays, counts, cost and covered area are reset; the board, quantity, accepted and the
// other totals keep their values.
void t_sheet_result::clear()
{
    delete[] cuts;
    delete[] wastes;
    delete[] pieces;
    cuts = nullptr;
    wastes = nullptr;
    pieces = nullptr;
    num_pieces = 0;
    num_cuts = 0;
    num_wastes = 0;
    solution_cost = 0;
    area_covered = t_mixed_number();
}

// Returns at once for itself; copy_array frees each old array, so this serves both the copy
// constructor and assignment.
void t_sheet_result::copy_construct(const t_sheet_result& other)
{
    if (this == &other)
        return;
    area_covered = other.area_covered;
    copy_array(cuts, num_cuts, other.cuts, other.num_cuts);
    copy_array(wastes, num_wastes, other.wastes, other.num_wastes);
    copy_array(pieces, num_pieces, other.pieces, other.num_pieces);
    board = other.board;
    quantity = other.quantity;
    accepted = other.accepted;
    solution_cost = other.solution_cost;
    garbage_waste = other.garbage_waste;
    waste_surface = other.waste_surface;
    cut_length = other.cut_length;
    cut_waste = other.cut_waste;
}

bool t_sheet_result::equals(const t_sheet_result& other, double tolerance) const
{
    if (!board.equals(other.board, tolerance))
        return false;
    // Counts must match before the null checks; wastes, quantity, layout cost and totals are not
    // compared at all.
    if (num_pieces != other.num_pieces || num_cuts != other.num_cuts)
        return false;
    // A positive count with a null array on either side answers false rather than reading through
    // the pointer.
    if (num_pieces > 0 && (pieces == nullptr || other.pieces == nullptr))
        return false;
    if (num_cuts > 0 && (cuts == nullptr || other.cuts == nullptr))
        return false;
    return pair_all(pieces, other.pieces, num_pieces, tolerance, same_piece) &&
           pair_all(cuts, other.cuts, num_cuts, tolerance, same_cut);
}

// --------------------------------------------------------------------- XML

namespace {

void write_layout(const t_sheet_result& layout, pugi::xml_node element, bool reduced_pieces)
{
    // Children go in a fixed order: the board, each array's count before its element, then the
    // totals and the cost; accepted is not written.
    layout.board.write_xml(element.append_child("board"));

    xml_append_int(element, "num_pieces", layout.num_pieces);
    pugi::xml_node pieces = element.append_child("pieces");
    for (int i = 0; i < layout.num_pieces && layout.pieces != nullptr; ++i) {
        pugi::xml_node piece = pieces.append_child("piece");
        // The reduced form is what write_xml_true_shape asks for; cuts and wastes are written the
        // same way in both forms.
        if (reduced_pieces)
            layout.pieces[i].write_xml_reduced(piece);
        else
            layout.pieces[i].write_xml(piece);
    }

    xml_append_int(element, "num_cuts", layout.num_cuts);
    xml_write_array(element.append_child("cuts"), "cut", layout.cuts, layout.num_cuts);

    xml_append_int(element, "num_wastes", layout.num_wastes);
    xml_write_array(element.append_child("wastes"), "waste", layout.wastes, layout.num_wastes);

    xml_append_mixed(element, "area_covered", layout.area_covered);
    xml_append_int(element, "quantity", layout.quantity);
    xml_append_mixed(element, "garbage_waste", layout.garbage_waste);
    xml_append_mixed(element, "waste_surface", layout.waste_surface);
    xml_append_mixed(element, "cut_length", layout.cut_length);
    xml_append_mixed(element, "cut_waste", layout.cut_waste);
    xml_append_double(element, "solution_cost", layout.solution_cost);
}

}  // namespace

bool t_sheet_result::write_xml(pugi::xml_node element) const
{
    write_layout(*this, element, false);
    return true;
}

bool t_sheet_result::write_xml_true_shape(pugi::xml_node element) const
{
    write_layout(*this, element, true);
    return true;
}

bool t_sheet_result::read_xml(pugi::xml_node element)
{
    // Arrays and several totals are cleared first, and accepted is reset because files never store
    // it.
    clear();
    accepted = 0;

    // 1. The board; older files kept its values in "sheet" or in the layout
    // element itself.
    pugi::xml_node board_element = element.child("board");
    if (!board_element)
        board_element = element.child("sheet");
    if (!board_element)
        board_element = element;
    // A fresh board is assigned first, so its index is -1 and nothing from the previous board
    // survives in children the file lacks.
    board = t_result_board();
    board.read_xml(board_element);

    // 2. to 5. Totals, pieces, cuts and wastes.
    read_total(element, "garbage_waste", garbage_waste);
    read_total(element, "waste_surface", waste_surface);
    read_total(element, "cut_length", cut_length);
    read_total(element, "cut_waste", cut_waste);
    // The num_pieces, num_cuts and num_wastes children that write_layout stores are not read here;
    // xml_read_array sets each count.
    xml_read_array(element.child("pieces"), "piece", pieces, num_pieces);
    xml_read_array(element.child("cuts"), "cut", cuts, num_cuts);
    xml_read_array(element.child("wastes"), "waste", wastes, num_wastes);

    // 6. Cost, quantity and covered area.
    solution_cost = xml_read_double(element, "solution_cost", 0);
    quantity = xml_read_int(element, "quantity", 0);
    read_total(element, "area_covered", area_covered);
    return true;
}

// --------------------------------------------------------------------- CSV

bool t_sheet_result::write_csv(std::FILE* file, bool with_pieces, bool with_wastes, bool with_cuts) const
{
    // A null file answers false before anything is written.
    if (file == nullptr)
        return false;
    // Every field of every block is separated by ';'.
    t_csv_out out(file, ';');

    // 1. and 2. The board.
    title(out, text_length);
    title(out, text_width);
    title(out, text_quantity);
    title(out, text_label);
    title(out, text_priority);
    out.end_line();
    out.size(board.length);
    out.size(board.width);
    out.integer(quantity);
    out.text(board.label);
    out.integer(board.priority);
    out.end_line();

    // 3. Pieces.
    if (with_pieces) {
        title(out, text_pieces);
        out.integer(num_pieces);
        out.end_line();
        title(out, text_length);
        title(out, text_width);
        corner_titles(out);
        title(out, text_texture_direction);
        title(out, text_rotation);
        title(out, text_label);
        title(out, text_customer);
        title(out, text_color);
        out.end_line();
        // The loop also stops on a null array, so a positive count without items prints the
        // block's titles and count but no rows.
        for (int i = 0; i < num_pieces && pieces != nullptr; ++i) {
            const t_placed_part& piece = pieces[i];
            out.size(piece.length);
            out.size(piece.width);
            out.size(piece.top_x);
            out.size(piece.top_y);
            out.size(piece.bottom_x);
            out.size(piece.bottom_y);
            out.integer(piece.grain);
            out.integer(piece.rotated);
            out.text(piece.label);
            out.text(piece.customer);
            out.integer(piece.color);
            out.end_line();
        }
        // An empty line closes each block, separating it from the next.
        out.end_line();
    }

    // 4. Wastes.
    if (with_wastes) {
        title(out, text_waste);
        out.integer(num_wastes);
        out.end_line();
        title(out, text_length);
        title(out, text_width);
        corner_titles(out);
        out.end_line();
        for (int i = 0; i < num_wastes && wastes != nullptr; ++i) {
            const t_waste& waste = wastes[i];
            out.size(waste.length);
            out.size(waste.width);
            out.size(waste.top_x);
            out.size(waste.top_y);
            out.size(waste.bottom_x);
            out.size(waste.bottom_y);
            out.end_line();
        }
        out.end_line();
    }

    // 5. Cuts; the last title has no separator after it.
    if (with_cuts) {
        title(out, text_cuts);
        out.integer(num_cuts);
        out.end_line();
        corner_titles(out);
        out.raw(ui_text(text_thickness));
        out.end_line();
        for (int i = 0; i < num_cuts && cuts != nullptr; ++i) {
            const t_cut& cut = cuts[i];
            out.size(cut.top_x);
            out.size(cut.top_y);
            out.size(cut.bottom_x);
            out.size(cut.bottom_y);
            out.size(cut.thickness);
            out.end_line();
        }
        out.end_line();
    }
    // The answer is that of the final flush, so a failed write shows up there.
    return out.flush();
}

// ------------------------------------------------------------- array edits

void t_sheet_result::resize_cuts(int n) { resize_array(cuts, num_cuts, n); }

void t_sheet_result::resize_pieces(int n) { resize_array(pieces, num_pieces, n); }

void t_sheet_result::resize_wastes(int n) { resize_array(wastes, num_wastes, n); }

// Allocates fresh default arrays for counts set beforehand, and any existing items are discarded.
// A negative count becomes 0 with a null array: num_cuts 4 and num_wastes -1 give four default
// cuts and no wastes.
void t_sheet_result::allocate_items()
{
    int n_cuts = num_cuts > 0 ? num_cuts : 0;
    int n_wastes = num_wastes > 0 ? num_wastes : 0;
    int n_pieces = num_pieces > 0 ? num_pieces : 0;
    delete[] cuts;
    delete[] wastes;
    delete[] pieces;
    cuts = new_items<t_cut>(n_cuts);
    wastes = new_items<t_waste>(n_wastes);
    pieces = new_items<t_placed_part>(n_pieces);
    num_cuts = n_cuts;
    num_wastes = n_wastes;
    num_pieces = n_pieces;
}

// Adds dx to every x and dy to every y of the cuts, wastes, pieces and board corners; lengths and
// widths are unchanged. With dx 10, a cut from x 0 to 500 moves to x 10 to 510.
void t_sheet_result::translate(double dx, double dy)
{
    for (int i = 0; i < num_cuts && cuts != nullptr; ++i) {
        shift(cuts[i].top_x, dx);
        shift(cuts[i].bottom_x, dx);
        shift(cuts[i].top_y, dy);
        shift(cuts[i].bottom_y, dy);
    }
    for (int i = 0; i < num_wastes && wastes != nullptr; ++i) {
        shift(wastes[i].top_x, dx);
        shift(wastes[i].bottom_x, dx);
        shift(wastes[i].top_y, dy);
        shift(wastes[i].bottom_y, dy);
    }
    for (int i = 0; i < num_pieces && pieces != nullptr; ++i) {
        shift(pieces[i].top_x, dx);
        shift(pieces[i].bottom_x, dx);
        shift(pieces[i].top_y, dy);
        shift(pieces[i].bottom_y, dy);
    }
    shift(board.corner_1.x, dx);
    shift(board.corner_2.x, dx);
    shift(board.corner_1.y, dy);
    shift(board.corner_2.y, dy);
}
