/*
 * Defines the piece placed on a bar and the grouping of equal consecutive pieces. A piece can
 * rebuild the part it was cut for (to_part), test itself against a part using its original angles
 * (matches_part), or test itself against another piece using its current angles, rotation flags
 * and colour (operator==). write_xml and read_xml pair by child name. group_bar_pieces walks a
 * bar's pieces once, opening a group whenever the next piece differs from the run's first piece.
 */
#include "data/bar_piece.h"

#include "data/part.h"
#include "data/xml_io.h"
#include "foundation/tolerance.h"

namespace {

const double k_size_tolerance = 1e-6;
const int32_t k_white = 0xffffff;

// A rotation flag: the value of the first character of the text as a decimal
// digit. A missing element, an empty text or a text that does not begin with a
// digit gives 0.
uint8_t read_digit_flag(pugi::xml_node element, const char* name)
{
    // The text is read directly rather than as a number, so "12" gives 1 and "7" gives 7: only the
    // first digit counts.
    const char* text = xml_child_text(element, name);
    if (text == nullptr || text[0] < '0' || text[0] > '9')
        return 0;
    return (uint8_t)(text[0] - '0');
}

}  // namespace

// --- t_bar_piece

t_bar_piece::t_bar_piece()
    : original_a1(90),
      original_a2(90),
      a1(90),
      a2(90),
      rotated_ox(0),
      rotated_oy(0),
      rotated_oz(0),
      priority(0),
      part_index(-1),
      id(-1),
      color(k_white)
{
}

// Copies every field, part_index included, so a copied piece still points to the same part.
t_bar_piece::t_bar_piece(const t_bar_piece& other)
    : length(other.length),
      label(other.label),
      original_a1(other.original_a1),
      original_a2(other.original_a2),
      a1(other.a1),
      a2(other.a2),
      rotated_ox(other.rotated_ox),
      rotated_oy(other.rotated_oy),
      rotated_oz(other.rotated_oz),
      customer(other.customer),
      priority(other.priority),
      part_index(other.part_index),
      id(other.id),
      color(other.color),
      start_x(other.start_x)
{
}

t_bar_piece& t_bar_piece::operator=(const t_bar_piece& other)
{
    if (this == &other)
        return *this;
    length = other.length;
    label = other.label;
    original_a1 = other.original_a1;
    original_a2 = other.original_a2;
    a1 = other.a1;
    a2 = other.a2;
    rotated_ox = other.rotated_ox;
    rotated_oy = other.rotated_oy;
    rotated_oz = other.rotated_oz;
    customer = other.customer;
    priority = other.priority;
    part_index = other.part_index;
    id = other.id;
    color = other.color;
    start_x = other.start_x;
    return *this;
}

t_bar_piece::~t_bar_piece() {}

void t_bar_piece::to_part(t_part& part) const
{
    part.length = length;
    part.width = t_mixed_number();
    // The part built here always stands for one piece, with no width, and carries the angles as
    // the part gave them rather than as they lie on the bar.
    part.quantity = 1;
    part.label = label;
    part.customer = customer;
    part.index = part_index;
    part.angle_1 = original_a1;
    part.angle_2 = original_a2;
    part.use_it = 1;
    part.kind = 1;
}

bool t_bar_piece::matches_part(const t_part& part) const
{
    // Uses the original angles, so a piece that the optimiser turned still matches its part.
    return length == part.length && label == part.label && customer == part.customer &&
           equal_within(original_a1, part.angle_1, k_size_tolerance) &&
           equal_within(original_a2, part.angle_2, k_size_tolerance) && color == part.color;
}

bool t_bar_piece::operator==(const t_bar_piece& other) const
{
    // Unlike matches_part, this compares the current angles and the rotation flags, so two pieces
    // of one part turned differently are not equal; id, priority, part_index and start_x are
    // ignored.
    return length == other.length && label == other.label && customer == other.customer &&
           equal_within(a1, other.a1, k_size_tolerance) && equal_within(a2, other.a2, k_size_tolerance) &&
           rotated_ox == other.rotated_ox && rotated_oy == other.rotated_oy && rotated_oz == other.rotated_oz &&
           color == other.color;
}

bool t_bar_piece::write_xml(pugi::xml_node element) const
{
    xml_append_mixed(element, "length", length);
    xml_append_double(element, "a1", a1);
    xml_append_double(element, "original_a1", original_a1);
    xml_append_double(element, "a2", a2);
    xml_append_double(element, "original_a2", original_a2);
    xml_append_int(element, "rotated_ox", rotated_ox);
    xml_append_int(element, "rotated_oy", rotated_oy);
    xml_append_int(element, "rotated_oz", rotated_oz);
    xml_append_int(element, "priority", priority);
    xml_append_text(element, "label", label);
    xml_append_text(element, "customer", customer);
    xml_append_int(element, "color", color);
    xml_append_int(element, "id", id);
    xml_append_mixed(element, "start_x", start_x);
    return true;
}

bool t_bar_piece::read_xml(pugi::xml_node element)
{
    if (!xml_read_mixed(element, "length", length))
        length = t_mixed_number();
    xml_read_text(element, "label", label);
    xml_read_text(element, "customer", customer);
    priority = xml_read_int(element, "priority", 0);
    // Each rotation flag goes through the digit reader, so a missing or non-numeric text gives 0.
    rotated_ox = read_digit_flag(element, "rotated_ox");
    rotated_oy = read_digit_flag(element, "rotated_oy");
    rotated_oz = read_digit_flag(element, "rotated_oz");
    // Each angle defaults to 90 on its own, so a file that stores only a1 keeps a2 at 90.
    a1 = xml_read_double(element, "a1", 90);
    original_a1 = xml_read_double(element, "original_a1", 90);
    a2 = xml_read_double(element, "a2", 90);
    original_a2 = xml_read_double(element, "original_a2", 90);
    color = xml_read_int(element, "color", k_white);
    id = xml_read_int(element, "id", -1);
    if (!xml_read_mixed(element, "start_x", start_x))
        start_x = t_mixed_number();
    return true;
}

// --- t_bar_piece_group

t_bar_piece_group::t_bar_piece_group() : count(0), a1(90), a2(90) {}

void t_bar_piece_group::assign_piece(const t_bar_piece& piece)
{
    length = piece.length;
    label = piece.label;
    customer = piece.customer;
    a1 = piece.a1;
    a2 = piece.a2;
    count = 1;
}

bool t_bar_piece_group::matches(const t_bar_piece& piece) const
{
    return length == piece.length && label == piece.label && customer == piece.customer &&
           equal_within(a1, piece.a1, k_size_tolerance) && equal_within(a2, piece.a2, k_size_tolerance);
}

t_bar_piece_group* group_bar_pieces(const t_bar_piece* pieces, int n, int& run_count)
{
    run_count = 0;
    if (pieces == nullptr || n <= 0)
        return nullptr;
    // Allocating n groups covers the worst case of every piece being different, since run_count
    // can never exceed n.
    t_bar_piece_group* groups = new t_bar_piece_group[n];
    int i = 0;
    while (i < n) {
        t_bar_piece_group& group = groups[run_count++];
        group.assign_piece(pieces[i]);
        ++i;
        // Each piece is compared with the values the group took from the run's first piece, not
        // with the piece just before it. For 500, 500, 300 this gives a 500 group of count 2 and a
        // 300 group of count 1, with run_count 2.
        while (i < n && group.matches(pieces[i])) {
            ++group.count;
            ++i;
        }
    }
    return groups;
}
