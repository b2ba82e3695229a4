/*
 * Holds the sheet optimiser's settings and moves them to and from the children of one XML element.
 * The constructor fills start values through set_defaults. write_xml appends one child per field,
 * sizes as mixed numbers and switches as integers. read_xml takes them back through three local
 * helpers: one squeezes switches to 0 or 1, one takes one-digit codes from a text's first
 * character, and one lets two sizes fall back to older key names. Because read_xml uses its own
 * values for missing keys, reading a file with few keys does not restore the set_defaults values.
 */
#include "data/rectangular_parameters.h"

#include "data/xml_io.h"

// The struct gives its fields no initialisers, so the constructor relies on set_defaults to give
// each one a value.
t_rectangular_parameters::t_rectangular_parameters() { set_defaults(); }

void t_rectangular_parameters::set_defaults()
{
    cutter_thickness = 0;
    use_the_same_cutter_thickness_for_all_materials = 1;
    minimal_break_width = 0;
    minimal_break_length_2d = 0;
    optimization_level = 100;
    cut_all_strips_first = 0;
    first_direction_multi_stages = 0;
    size_tolerance = 0;
    maximal_cut_length = 7000;
    minimal_useful_size = 0;
    // Starts at 0 here, although read_xml never leaves it below 1.
    number_of_stages = 0;
    only_pieces_of_the_same_size_in_a_strip = 0;
    single_piece_strips = 0;
    waste_type = 0;
    precision = 0.000001;
    num_threads = 2;
    which_optimization_engine = 0;
    max_digits_after_comma = 3;
    force_waste_to_fractional = 1;
    subtract_band_thickness_from_part_size = 0;
    add_grinding_thickness_to_part_size = 0;
    edge_band_tollerance = 0;
    trim_everything_from_beginning = 0;
    random_seed = 0;
}

// No older key names are written, so a file written here carries cutter_thickness and
// minimal_useful_size only under their current keys; the answer is true whatever the appends do.
bool t_rectangular_parameters::write_xml(pugi::xml_node e) const
{
    xml_append_int(e, "random_seed", random_seed);
    xml_append_double(e, "precision", precision);
    xml_append_mixed(e, "cutter_thickness", cutter_thickness);
    xml_append_int(e, "use_the_same_cutter_thickness_for_all_materials", use_the_same_cutter_thickness_for_all_materials);
    xml_append_mixed(e, "minimal_break_width", minimal_break_width);
    xml_append_mixed(e, "minimal_break_length_2d", minimal_break_length_2d);
    xml_append_mixed(e, "size_tolerance", size_tolerance);
    xml_append_mixed(e, "maximal_cut_length", maximal_cut_length);
    xml_append_mixed(e, "minimal_useful_size", minimal_useful_size);
    xml_append_int(e, "optimization_level", optimization_level);
    xml_append_int(e, "cut_all_strips_first", cut_all_strips_first);
    xml_append_int(e, "first_direction_multi_stages", first_direction_multi_stages);
    xml_append_int(e, "number_of_stages", number_of_stages);
    xml_append_int(e, "only_pieces_of_the_same_size_in_a_strip", only_pieces_of_the_same_size_in_a_strip);
    xml_append_int(e, "single_piece_strips", single_piece_strips);
    xml_append_int(e, "waste_type", waste_type);
    xml_append_int(e, "which_optimization_engine", which_optimization_engine);
    xml_append_int(e, "subtract_band_thickness_from_part_size", subtract_band_thickness_from_part_size);
    xml_append_int(e, "add_grinding_thickness_to_part_size", add_grinding_thickness_to_part_size);
    xml_append_mixed(e, "edge_band_tollerance", edge_band_tollerance);
    xml_append_int(e, "trim_everything_from_beginning", trim_everything_from_beginning);
    xml_append_int(e, "max_digits_after_comma", max_digits_after_comma);
    xml_append_int(e, "force_waste_to_fractional", force_waste_to_fractional);
    xml_append_int(e, "num_threads", num_threads);
    return true;
}

namespace {

// Any positive number becomes 1, and zero or a negative number becomes 0: a stored 5 reads 1 and
// -1 reads 0, which keeps the byte fields to the two values written back.
uint8_t read_flag(pugi::xml_node e, const char* key, int if_missing)
{
    return xml_read_int(e, key, if_missing) > 0 ? 1 : 0;
}

// A one-digit key: the code of the text's first character minus that of
// '0' ("12" reads 1). A present but empty element keeps the value.
void read_digit(pugi::xml_node e, const char* key, int8_t& value)
{
    const char* text = xml_child_text(e, key);
    // A missing element sets the code to 0, unlike the present-but-empty case.
    if (text == nullptr)
        value = 0;
    else if (text[0] != '\0')
        value = (int8_t)((unsigned char)text[0] - '0');
}

// A size under its key, else under its older key, else the value when absent.
void read_size(pugi::xml_node e, const char* key, const char* older_key, int if_missing,
               t_mixed_number& value)
{
    if (xml_read_mixed(e, key, value))
        return;
    // The older key is tried only when the current key gives nothing; a null older key skips it.
    if (older_key != nullptr && xml_read_mixed(e, older_key, value))
        return;
    // The int default becomes a mixed number here, so maximal_cut_length gets 7000 when neither
    // key is present.
    value = if_missing;
}

}  // namespace

bool t_rectangular_parameters::read_xml(pugi::xml_node e)
{
    read_size(e, "cutter_thickness", "cutter_thickness_2d", 0, cutter_thickness);
    use_the_same_cutter_thickness_for_all_materials = read_flag(e, "use_the_same_cutter_thickness_for_all_materials", 1);
    read_size(e, "minimal_break_width", nullptr, 0, minimal_break_width);
    read_size(e, "minimal_break_length_2d", nullptr, 0, minimal_break_length_2d);
    optimization_level = xml_read_int(e, "optimization_level", 1);
    cut_all_strips_first = read_flag(e, "cut_all_strips_first", 0);
    read_digit(e, "first_direction_multi_stages", first_direction_multi_stages);
    read_size(e, "size_tolerance", nullptr, 0, size_tolerance);
    read_size(e, "maximal_cut_length", nullptr, 7000, maximal_cut_length);
    read_size(e, "minimal_useful_size", "minimal_useful_size_2d", 0, minimal_useful_size);
    // A missing key gives 3; a stored 0 or any negative count is raised to 1, so "-2" reads as 1
    // stage.
    number_of_stages = xml_read_int(e, "number_of_stages", 3);
    if (number_of_stages <= 0)
        number_of_stages = 1;
    only_pieces_of_the_same_size_in_a_strip = read_flag(e, "only_pieces_of_the_same_size_in_a_strip", 0);
    single_piece_strips = read_flag(e, "single_piece_strips", 0);
    read_digit(e, "waste_type", waste_type);
    // precision, num_threads and which_optimization_engine fall back to the same values as
    // set_defaults; max_digits_after_comma below does not.
    precision = xml_read_double(e, "precision", 0.000001);
    num_threads = xml_read_int(e, "num_threads", 2);
    which_optimization_engine = xml_read_int(e, "which_optimization_engine", 0);
    max_digits_after_comma = xml_read_int(e, "max_digits_after_comma", 1);
    force_waste_to_fractional = read_flag(e, "force_waste_to_fractional", 1);
    subtract_band_thickness_from_part_size = read_flag(e, "subtract_band_thickness_from_part_size", 0);
    add_grinding_thickness_to_part_size = read_flag(e, "add_grinding_thickness_to_part_size", 0);
    read_size(e, "edge_band_tollerance", nullptr, 0, edge_band_tollerance);
    trim_everything_from_beginning = read_flag(e, "trim_everything_from_beginning", 0);
    random_seed = xml_read_int(e, "random_seed", 0);
    return true;
}
