/*
 * Sets the parameter defaults and moves the record to and from XML, one child element per field
 * with its value as text. Reading looks each key up by name, so the order of the reads does not
 * have to match the order of the writes. A missing child falls back to the same default that
 * set_defaults uses. A present child is parsed from its leading characters only.
 */
#include "engines/nesting/true_shape_parameters.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

t_true_shape_parameters::t_true_shape_parameters() { set_defaults(); }

void t_true_shape_parameters::set_defaults()
{
    // These values must equal the if_missing defaults in read_true_shape_parameters. Otherwise a
    // record loaded from XML with missing keys would differ from a freshly constructed one.
    optimization_level = 1;
    precision = 0.000001;
    offset_step = 0.1;
    cutter_diameter = 0;
    rotation_center = 1;
    resolution = 1.0;
    starting_corner = 0;
    starting_direction = 0;
    cutter_type = 0;
    random_seed = 0;
    allow_part_in_part = 1;
    num_threads = 2;
}

namespace {

void append_int(pugi::xml_node parent, const char* name, int value)
{
    char buffer[32];
    // An int prints at most 11 characters, so the 32-byte buffer never truncates.
    std::snprintf(buffer, sizeof buffer, "%d", value);
    parent.append_child(name).text().set(buffer);
}

void append_real(pugi::xml_node parent, const char* name, double value)
{
    // "%lf" of the largest double has 316 characters.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%lf", value);
    parent.append_child(name).text().set(buffer);
}

// The text of the first child `name`, null when there is none.
const char* child_text(pugi::xml_node node, const char* name)
{
    pugi::xml_node child = node.child(name);
    return child ? child.text().get() : nullptr;
}

// The leading integer of a text (0 when there is none), clamped to int.
int leading_int(const char* text)
{
    // strtol yields a long, which can be wider than int, so the value is clamped. For example,
    // "3000000000" stores INT_MAX, and text with no leading digits gives 0.
    long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return (int)value;
}

// The leading real of a text (0 when there is none or it is not finite).
double leading_real(const char* text)
{
    double value = std::strtod(text, nullptr);
    // strtod turns "1e999" into infinity, which this stores as 0, as it does a NaN.
    return std::isfinite(value) ? value : 0;
}

int read_int(pugi::xml_node node, const char* name, int if_missing)
{
    const char* text = child_text(node, name);
    return text ? leading_int(text) : if_missing;
}

double read_real(pugi::xml_node node, const char* name, double if_missing)
{
    const char* text = child_text(node, name);
    return text ? leading_real(text) : if_missing;
}

// A one-digit key: the code of the first character minus that of '0'.
void read_digit(pugi::xml_node node, const char* name, uint8_t if_missing, uint8_t& value)
{
    const char* text = child_text(node, name);
    // Only the first character counts: "3" stores 3, and "12" stores 1.
    if (text == nullptr)
        value = if_missing;
    else if (text[0] != '\0')
        value = (uint8_t)((unsigned char)text[0] - '0');
}

}  // namespace

bool write_true_shape_parameters(const t_true_shape_parameters& p, pugi::xml_node element)
{
    append_int(element, "optimization_level", p.optimization_level);
    append_int(element, "rotation_center", p.rotation_center);
    append_int(element, "starting_corner", p.starting_corner);
    append_int(element, "starting_direction", p.starting_direction);
    append_int(element, "cutter_type", p.cutter_type);
    append_real(element, "precision", p.precision);
    append_real(element, "resolution", p.resolution);
    append_real(element, "cutter_diameter", p.cutter_diameter);
    append_int(element, "random_seed", p.random_seed);
    append_int(element, "allow_part_in_part", p.allow_part_in_part);
    append_int(element, "num_threads", p.num_threads);
    return true;
}

bool read_true_shape_parameters(t_true_shape_parameters& p, pugi::xml_node element)
{
    p.optimization_level = read_int(element, "optimization_level", 1);
    p.resolution = read_real(element, "resolution", 1.0);
    p.cutter_diameter = read_real(element, "cutter_diameter", 0);
    p.precision = read_real(element, "precision", 0.000001);
    read_digit(element, "starting_direction", 0, p.starting_direction);
    read_digit(element, "starting_corner", 0, p.starting_corner);
    read_digit(element, "rotation_center", 1, p.rotation_center);
    read_digit(element, "cutter_type", 0, p.cutter_type);
    p.random_seed = read_int(element, "random_seed", 0);
    // The value is normalised to a flag: "5" stores 1, while "0", "-2" or non-numeric text stores
    // 0.
    p.allow_part_in_part = read_int(element, "allow_part_in_part", 1) > 0 ? 1 : 0;
    p.num_threads = read_int(element, "num_threads", 2);
    return true;
}
