/*
 * Holds one cut bar of a linear solution, with an owned array of pieces, and keeps that array
 * consistent through copying, clearing and XML reading. Copy construction goes through assignment,
 * which releases the old pieces with clear() and then copies the array element by element. equals
 * compares sizes and piece angles within 1e-6 and gives the test for merging bars. write_xml and
 * read_xml pair by child name, and read_xml also accepts trims stored as two end values.
 * pattern_text renders the pieces as one line of text, grouping runs or leaving out mitred pieces.
 */
#include "data/bar.h"

#include <cstdio>

#include "data/stock_item.h"
#include "data/xml_io.h"
#include "foundation/tolerance.h"

namespace {

// One tolerance serves for lengths, widths, prices and angles alike.
const double k_size_tolerance = 1e-6;

// Compares through to_double, so two mixed numbers written differently but equal in value count as
// equal.
bool sizes_equal(const t_mixed_number& a, const t_mixed_number& b)
{
    return equal_within(a.to_double(), b.to_double(), k_size_tolerance);
}

// One entry of a pattern text: "L+" or "(L T)+".
void append_pattern_entry(t_string& text, const t_bar_piece& piece, bool show_labels)
{
    t_string length = mixed_number_to_string(piece.length);
    // An unlabelled piece always takes the short form, even when labels are asked for; for a 450
    // piece labelled door the entry is "(450 door)+", and without the label it is "450+".
    if (!show_labels || piece.label.is_empty()) {
        text += length;
        text += "+";
    } else {
        text += "(";
        text += length;
        text += " ";
        text += piece.label;
        text += ")+";
    }
}

}  // namespace

t_bar::t_bar()
    : pieces(nullptr),
      num_pieces(0),
      spare_value_1(0),
      quantity(0),
      spare_value_2(0),
      accepted(0),
      solution_cost(0),
      bar_price(0),
      priority(0),
      stock_index(-1),
      id(-1),
      bar_index(-1)
{
    // The trim starts at zero on all sides; the other mixed numbers take their own default
    // construction.
    trim.set_all(t_mixed_number(0));
}

// Starting from the default state gives assignment a null pieces pointer to release, so clear()
// inside it never deletes an uninitialised pointer.
t_bar::t_bar(const t_bar& other) : t_bar() { *this = other; }

t_bar& t_bar::operator=(const t_bar& other)
{
    // Self-assignment must return early, because clear() would free the very array that is about
    // to be copied.
    if (this == &other)
        return *this;
    clear();
    // A source with a null array or a count of 0 leaves this bar with no pieces and num_pieces 0,
    // as clear() set it.
    if (other.pieces != nullptr && other.num_pieces > 0) {
        pieces = new t_bar_piece[other.num_pieces];
        for (int i = 0; i < other.num_pieces; ++i)
            pieces[i] = other.pieces[i];
        num_pieces = other.num_pieces;
    }
    // utilized_length and label were reset by clear() and are set again here; accepted,
    // stock_index and bar_index are copied even though they are not stored.
    utilized_length = other.utilized_length;
    waste = other.waste;
    garbage_waste = other.garbage_waste;
    spare_value_1 = other.spare_value_1;
    quantity = other.quantity;
    spare_value_2 = other.spare_value_2;
    accepted = other.accepted;
    length = other.length;
    width = other.width;
    material = other.material;
    solution_cost = other.solution_cost;
    bar_price = other.bar_price;
    label = other.label;
    priority = other.priority;
    stock_index = other.stock_index;
    id = other.id;
    trim = other.trim;
    bar_index = other.bar_index;
    return *this;
}

t_bar::~t_bar() { clear(); }

void t_bar::clear()
{
    delete[] pieces;
    pieces = nullptr;
    num_pieces = 0;
    utilized_length = t_mixed_number();
    label.clear();
}

bool t_bar::equals(const t_bar& other) const
{
    // The cheap field tests come first. Because the piece counts must match before the loop,
    // other.pieces is only indexed within its own count.
    if (material != other.material)
        return false;
    if (!sizes_equal(length, other.length) || !sizes_equal(width, other.width) ||
        !sizes_equal(utilized_length, other.utilized_length))
        return false;
    if (num_pieces != other.num_pieces)
        return false;
    if (label != other.label)
        return false;
    if (trim != other.trim)
        return false;
    if (stock_index != other.stock_index)
        return false;
    if (!equal_within(bar_price, other.bar_price, k_size_tolerance))
        return false;
    // Pieces are compared in order, so the same pieces in a different cutting order make the bars
    // unequal.
    for (int i = 0; i < num_pieces; ++i) {
        const t_bar_piece& a = pieces[i];
        const t_bar_piece& b = other.pieces[i];
        if (!sizes_equal(a.length, b.length) || a.label != b.label ||
            !equal_within(a.a1, b.a1, k_size_tolerance) || !equal_within(a.a2, b.a2, k_size_tolerance) ||
            a.customer != b.customer || a.part_index != b.part_index)
            return false;
    }
    return true;
}

void t_bar::to_stock_item(t_stock_item& item) const
{
    item.length = length;
    item.width = width;
    item.label = label;
    item.material = material;
    item.trim = trim;
    item.priority = priority;
    item.index = stock_index;
    item.id = id;
    item.price = bar_price;
    item.quantity = 1;
    item.grain = 0;
    item.use_it = 1;
    item.kind = 2;
}

bool t_bar::write_xml(pugi::xml_node element) const
{
    xml_append_mixed(element, "length", length);
    xml_append_mixed(element, "width", width);
    xml_append_int(element, "num_pieces", num_pieces);
    // The count is written as its own child as well, but read_xml takes the number of pieces from
    // the "piece" children only.
    xml_write_array(element.append_child("pieces"), "piece", pieces, num_pieces);
    xml_append_mixed(element, "utilized_length", utilized_length);
    xml_append_int(element, "quantity", quantity);
    xml_append_text(element, "material", material);
    xml_append_text(element, "label", label);
    xml_append_int(element, "priority", priority);
    xml_append_mixed(element, "waste", waste);
    xml_append_mixed(element, "garbage_waste", garbage_waste);
    xml_append_double(element, "bar_price", bar_price);
    xml_append_double(element, "solution_cost", solution_cost);
    xml_append_int(element, "id", id);
    trim.write_xml(element.append_child("trim"));
    return true;
}

bool t_bar::read_xml(pugi::xml_node element)
{
    // The four sizes are read in one loop; each missing one is reset to zero rather than keeping
    // its old value.
    t_mixed_number* sizes[4] = {&garbage_waste, &waste, &length, &width};
    const char* size_names[4] = {"garbage_waste", "waste", "length", "width"};
    for (int i = 0; i < 4; ++i)
        if (!xml_read_mixed(element, size_names[i], *sizes[i]))
            *sizes[i] = t_mixed_number();

    // The pieces: as many as there are "piece" children.
    xml_read_array(element.child("pieces"), "piece", pieces, num_pieces);

    xml_read_text(element, "label", label);
    xml_read_text(element, "material", material);
    bar_price = xml_read_double(element, "bar_price", 0);
    solution_cost = xml_read_double(element, "solution_cost", 0);
    priority = xml_read_int(element, "priority", 0);
    quantity = xml_read_int(element, "quantity", 0);
    if (!xml_read_mixed(element, "utilized_length", utilized_length))
        utilized_length = t_mixed_number();
    // A missing id reads as -1, the same value the constructor gives.
    id = xml_read_int(element, "id", -1);

    // A "trim" child wins. Only without it are the two end trims read, and in that case the trim's
    // other members keep their current values.
    pugi::xml_node trim_node = element.child("trim");
    if (trim_node) {
        trim.read_xml(trim_node);
    } else {
        // Older files keep only the two end trims of the bar.
        if (!xml_read_mixed(element, "trim_left", trim.left))
            trim.left = t_mixed_number();
        if (!xml_read_mixed(element, "trim_right", trim.right))
            trim.right = t_mixed_number();
    }
    return true;
}

t_string t_bar::pattern_text(bool group, bool show_labels) const
{
    t_string text;
    if (pieces == nullptr || num_pieces <= 0)
        return text;
    // Runs are found with operator== of the piece, so all the pieces of a run must equal the first
    // one. For example 500, 500, 300 gives "2 x 500+300".
    if (group) {
        int i = 0;
        while (i < num_pieces) {
            int run = 1;
            while (i + run < num_pieces && pieces[i + run] == pieces[i])
                ++run;
            if (run > 1) {
                char prefix[32];
                std::snprintf(prefix, sizeof prefix, "%d x ", run);
                text += prefix;
            }
            append_pattern_entry(text, pieces[i], show_labels);
            i += run;
        }
    } else {
        // A piece enters the ungrouped text only when both of its end angles are within 1e-6 of
        // 90; for example 500 (90/90), 400 (45/90) and 300 (90/90) give "500+300".
        for (int i = 0; i < num_pieces; ++i)
            if (equal_within(pieces[i].a1, 90, k_size_tolerance) && equal_within(pieces[i].a2, 90, k_size_tolerance))
                append_pattern_entry(text, pieces[i], show_labels);
    }
    // Every entry ends with "+", so dropping the last character removes the trailing one; an empty
    // text has nothing to drop.
    if (!text.is_empty())
        text.drop_last(1);
    return text;
}
