#include "data/part.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/record_list.h"
#include "data/xml_io.h"
#include "foundation/tolerance.h"

namespace {

const double size_tolerance = 1e-6;

// The rotation steps with which a part still counts as rectangular.
bool is_right_angle_step(double step)
{
    const double steps[5] = {0, 90, 180, 270, 360};
    for (double s : steps)
        if (equal_within(step, s, size_tolerance))
            return true;
    return false;
}

// The numbers of a rotation table text: each is read where the previous one
// ended, so any run of blanks, tabs or line feeds separates them; the table
// ends at the first text that is not a number. Values that are not finite
// are left out.
std::vector<double> parse_rotation_table(const char* text)
{
    std::vector<double> angles;
    const char* position = text;
    while (position != nullptr && *position != '\0') {
        char* end = nullptr;
        double value = std::strtod(position, &end);
        if (end == position)
            break;
        if (std::isfinite(value))
            angles.push_back(value);
        position = end;
    }
    return angles;
}

// The rotation table, every angle "%lg" followed by one blank; nothing for an
// empty table.
void append_rotation_table(pugi::xml_node row, const t_part& part)
{
    if (part.rotation_table_count <= 0 || part.rotation_table == nullptr)
        return;
    std::string text;
    for (int i = 0; i < part.rotation_table_count; ++i) {
        char number[400];
        std::snprintf(number, sizeof number, "%lg ", part.rotation_table[i]);
        text += number;
    }
    xml_append_text(row, "rotation_table", text.c_str());
}

void append_common_tail(pugi::xml_node row, const t_part& part)
{
    xml_append_int(row, "color", part.color);
    xml_append_int(row, "id", part.id);
    xml_append_int(row, "use_it", part.use_it);
    xml_append_int(row, "utilized_in_optimization", part.utilized_in_optimization);
}

}  // namespace

t_part::t_part()
    : kind(2),
      quantity(1),
      grain(-1),
      allow_rotation(-1),
      index(-1),
      id(-1),
      use_it(1),
      angle_1(90),
      angle_2(90),
      rotation_step(0),
      rotation_table(nullptr),
      rotation_table_count(0),
      allow_mirror(0),
      format_flag_1(2),
      format_flag_2(2),
      color(0xffffff),
      utilized_in_optimization(0)
{
}

t_part::t_part(const t_part& other)
    : kind(other.kind),
      length(other.length),
      width(other.width),
      quantity(other.quantity),
      grain(other.grain),
      allow_rotation(other.allow_rotation),
      label(other.label),
      index(other.index),
      id(other.id),
      material(other.material),
      use_it(other.use_it),
      customer(other.customer),
      edge_band(other.edge_band),
      angle_1(other.angle_1),
      angle_2(other.angle_2),
      grinding(other.grinding),
      rotation_step(other.rotation_step),
      rotation_table(nullptr),
      rotation_table_count(0),
      allow_mirror(other.allow_mirror),
      format_flag_1(other.format_flag_1),
      format_flag_2(other.format_flag_2),
      color(other.color),
      utilized_in_optimization(other.utilized_in_optimization)
{
    shape = other.shape;
    set_rotation_table(other.rotation_table, other.rotation_table_count);
}

t_part& t_part::operator=(const t_part& other)
{
    if (this == &other)
        return *this;
    kind = other.kind;
    length = other.length;
    width = other.width;
    quantity = other.quantity;
    grain = other.grain;
    allow_rotation = other.allow_rotation;
    label = other.label;
    index = other.index;
    id = other.id;
    material = other.material;
    use_it = other.use_it;
    customer = other.customer;
    edge_band = other.edge_band;
    angle_1 = other.angle_1;
    angle_2 = other.angle_2;
    grinding = other.grinding;
    shape = other.shape;
    rotation_step = other.rotation_step;
    set_rotation_table(other.rotation_table, other.rotation_table_count);
    allow_mirror = other.allow_mirror;
    format_flag_1 = other.format_flag_1;
    format_flag_2 = other.format_flag_2;
    color = other.color;
    utilized_in_optimization = other.utilized_in_optimization;
    return *this;
}

t_part::~t_part()
{
    delete[] rotation_table;
    rotation_table = nullptr;
    rotation_table_count = 0;
}

void t_part::set_rotation_table(const double* angles, int count)
{
    double* table = nullptr;
    if (angles != nullptr && count > 0) {
        table = new double[count];
        for (int i = 0; i < count; ++i)
            table[i] = angles[i];
    } else {
        count = 0;
    }
    delete[] rotation_table;
    rotation_table = table;
    rotation_table_count = count;
}

bool t_part::operator==(const t_part& other) const
{
    if (length != other.length || width != other.width)
        return false;
    if (grain != other.grain || allow_rotation != other.allow_rotation || use_it != other.use_it)
        return false;
    if (material.compare(other.material) != 0 || label.compare(other.label) != 0 ||
        customer.compare(other.customer) != 0)
        return false;
    if (edge_band != other.edge_band || grinding != other.grinding)
        return false;
    if (allow_mirror != other.allow_mirror || format_flag_1 != other.format_flag_1 ||
        format_flag_2 != other.format_flag_2)
        return false;
    if (!equal_within(rotation_step, other.rotation_step, size_tolerance) ||
        !equal_within(angle_1, other.angle_1, size_tolerance) ||
        !equal_within(angle_2, other.angle_2, size_tolerance))
        return false;
    if (color != other.color)
        return false;
    if (shape != other.shape)
        return false;
    if (rotation_table_count != other.rotation_table_count)
        return false;
    for (int i = 0; i < rotation_table_count; ++i)
        if (!equal_within(rotation_table[i], other.rotation_table[i], size_tolerance))
            return false;
    return true;
}

bool t_part::is_linear() const { return record_is_linear(*this); }

bool t_part::is_rectangular() const
{
    if (kind == 1)
        return false;
    if (!is_right_angle_step(rotation_step))
        return false;
    if (!has_outline())
        return record_size_above_zero(length) && record_size_above_zero(width);
    return outline_is_axis_parallel_rectangle(shape);
}

bool t_part::has_rectangular_outline() const
{
    if (kind == 1)
        return false;
    if (!has_outline())
        return record_size_above_zero(length) && record_size_above_zero(width);
    return is_right_angle_step(rotation_step) && outline_is_axis_parallel_rectangle(shape);
}

bool t_part::is_true_shape() const { return !is_linear() && !is_rectangular(); }

bool t_part::is_nestable() const { return is_true_shape() || is_rectangular(); }

bool t_part::round_to_fraction(int n)
{
    bool changed = false;
    changed = round_up_to_fraction(length, n) || changed;
    changed = round_up_to_fraction(width, n) || changed;
    changed = round_down_to_fraction(grinding.top, n) || changed;
    changed = round_down_to_fraction(grinding.left, n) || changed;
    changed = round_down_to_fraction(grinding.bottom, n) || changed;
    changed = round_down_to_fraction(grinding.right, n) || changed;
    return changed;
}

bool t_part::write_xml(pugi::xml_node row) const
{
    // A free-form part keeps its outline, which the reader takes before the
    // sizes; the free-form and profile values follow the fixed children only
    // when they differ from their defaults, so that rows of plain parts stay
    // as they were and readers that do not know them ignore them.
    if (has_outline())
        write_true_shape_xml(shape, row);
    xml_append_mixed(row, "length", length);
    xml_append_mixed(row, "width", width);
    xml_append_int(row, "quantity", quantity);
    xml_append_int(row, "grain", grain);
    xml_append_int(row, "allow_rotation", allow_rotation);
    xml_append_text(row, "label", label);
    xml_append_text(row, "material", material);
    xml_append_text(row, "customer", customer);
    edge_band.write_xml(row.append_child("edge_band"));
    grinding.write_xml(row.append_child("grinding"));
    if (!equal_within(angle_1, 90, size_tolerance) || !equal_within(angle_2, 90, size_tolerance)) {
        xml_append_double(row, "angle_1", angle_1);
        xml_append_double(row, "angle_2", angle_2);
    }
    if (rotation_step != 0)
        xml_append_double(row, "rotation_step", rotation_step);
    append_rotation_table(row, *this);
    if (allow_mirror != 0)
        xml_append_int(row, "allow_mirror", allow_mirror);
    append_common_tail(row, *this);
    return true;
}

bool t_part::write_xml_true_shape(pugi::xml_node row) const
{
    if (has_outline())
        write_true_shape_xml(shape, row);
    xml_append_mixed(row, "length", length);
    xml_append_mixed(row, "width", width);
    xml_append_int(row, "quantity", quantity);
    xml_append_text(row, "label", label);
    xml_append_text(row, "material", material);
    xml_append_int(row, "allow_mirror", allow_mirror);
    xml_append_double(row, "rotation_step", rotation_step);
    append_rotation_table(row, *this);
    xml_append_text(row, "customer", customer);
    append_common_tail(row, *this);
    return true;
}

bool t_part::write_xml_linear(pugi::xml_node row) const
{
    xml_append_mixed(row, "length", length);
    xml_append_mixed(row, "width", width);
    xml_append_int(row, "quantity", quantity);
    xml_append_text(row, "label", label);
    xml_append_text(row, "material", material);
    xml_append_text(row, "customer", customer);
    xml_append_double(row, "angle_1", angle_1);
    xml_append_double(row, "angle_2", angle_2);
    append_common_tail(row, *this);
    return true;
}

bool t_part::read_xml(pugi::xml_node row)
{
    // 1. to 2. The outline, and the sizes from its box or from the row;
    // older files name the width "height" and the length "width".
    read_row_outline_and_sizes(row, shape, length, width);

    // 3. to 4. Quantity, grain and rotation: a grain element overrides any
    // allow_rotation element.
    // A set grain rules over the rotation flag, as in every older form; a
    // grain that is not set leaves the flag as written beside it, so a part
    // the user locked stays locked.
    quantity = xml_read_int(row, "quantity", 1);
    if (row.child("grain")) {
        grain = (int8_t)xml_read_int(row, "grain", -1, -1);
        allow_rotation = grain == -1 ? (int8_t)xml_read_int(row, "allow_rotation", -1, -1) : (int8_t)-1;
    } else {
        grain = -1;
        allow_rotation = (int8_t)xml_read_int(row, "allow_rotation", 1, 1);
    }

    // 5. to 7. Texts, side records and mirroring.
    xml_read_text(row, "label", label);
    xml_read_text(row, "material", material);
    xml_read_text(row, "customer", customer);
    if (pugi::xml_node element = row.child("edge_band"))
        edge_band.read_xml(element);
    if (pugi::xml_node element = row.child("grinding"))
        grinding.read_xml(element);
    allow_mirror = (int8_t)xml_read_int(row, "allow_mirror", 0, 0);

    // 8. to 9. Rotation step (written as a real) and the rotation table.
    // A step of 90 degrees lets the part turn, unless the row says itself
    // whether it may.
    rotation_step = xml_read_double(row, "rotation_step", 0);
    if (rotation_step == 90 && !row.child("allow_rotation"))
        allow_rotation = 1;
    set_rotation_table(nullptr, 0);
    if (const char* text = xml_child_text(row, "rotation_table")) {
        std::vector<double> angles = parse_rotation_table(text);
        set_rotation_table(angles.data(), (int)angles.size());
    }

    // 10. to 14. Angles, colour, id and the two flags; "useit" is the older
    // name of "use_it".
    angle_1 = xml_read_double(row, "angle_1", 90);
    angle_2 = xml_read_double(row, "angle_2", 90);
    color = xml_read_int(row, "color", 0xffffff);
    id = xml_read_int(row, "id", -1);
    if (row.child("use_it"))
        use_it = (int8_t)xml_read_int(row, "use_it", 1, 1);
    else
        use_it = (int8_t)xml_read_int(row, "useit", 1, 1);
    utilized_in_optimization = (int8_t)xml_read_int(row, "utilized_in_optimization", 0, 0);
    return true;
}
