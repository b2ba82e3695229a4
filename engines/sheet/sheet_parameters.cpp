/*
 * Holds the optimiser's parameters with two sets of defaults: the constructor's, and
 * set_optimizer_defaults, which marks both breaks unset with -1 and uses level 1 and 2 stages. It
 * also writes and reads them as XML children of one node. The read and write keys match, so a
 * written node reads back, except that the three digit fields keep only the first character of
 * their text.
 */
#include "engines/sheet/sheet_parameters.h"

#include "engines/sheet/sheet_xml.h"

// These defaults differ from set_optimizer_defaults: level 100, cut length 7000, 0 stages, and
// breaks of 0 rather than the unset -1.
t_sheet_parameters::t_sheet_parameters()
    : cutter_thickness(0),
      minimal_break_width(0),
      minimal_break_length(0),
      optimization_level(100),
      cut_all_strips_first(0),
      first_direction_multi_stages(0),
      size_tolerance(0),
      maximal_cut_length(7000),
      minimal_useful_size(0),
      number_of_stages(0),
      only_pieces_of_the_same_size_in_a_strip(0),
      single_piece_strips(0),
      waste_type(0),
      which_optimization_engine(0),
      random_seed(0)
{
}

// The answer tells whether a limit is set; for example -5 stores 0 and answers false, while 300
// stores 300 and answers true.
bool t_sheet_parameters::take_maximal_cut_length(int32_t value)
{
    maximal_cut_length = value <= 0 ? 0 : value;
    return value > 0;
}

void t_sheet_parameters::set_optimizer_defaults()
{
    cutter_thickness = 0;
    // -1 marks a break as not set, so it stays apart from a caller's explicit 0.
    minimal_break_width = -1;
    minimal_break_length = -1;
    optimization_level = 1;
    cut_all_strips_first = 0;
    first_direction_multi_stages = 0;
    size_tolerance = 0;
    maximal_cut_length = 1073741824;
    minimal_useful_size = 0;
    number_of_stages = 2;
    only_pieces_of_the_same_size_in_a_strip = 0;
    single_piece_strips = 0;
    waste_type = 0;
    which_optimization_engine = 0;
    random_seed = 0;
}

void t_sheet_parameters::write_xml(pugi::xml_node node) const
{
    sheet_xml_append_int(node, "random_seed", random_seed);
    sheet_xml_append_int(node, "cutter_thickness", cutter_thickness);
    sheet_xml_append_int(node, "minimal_break_width", minimal_break_width);
    // The length uses the "_2d" key on both write and read.
    sheet_xml_append_int(node, "minimal_break_length_2d", minimal_break_length);
    sheet_xml_append_int(node, "size_tolerance", size_tolerance);
    sheet_xml_append_int(node, "maximal_cut_length", maximal_cut_length);
    sheet_xml_append_int(node, "minimal_useful_size", minimal_useful_size);
    sheet_xml_append_int(node, "optimization_level", optimization_level);
    sheet_xml_append_int(node, "cut_all_strips_first", cut_all_strips_first);
    sheet_xml_append_int(node, "first_direction_multi_stages", first_direction_multi_stages);
    sheet_xml_append_int(node, "number_of_stages", number_of_stages);
    sheet_xml_append_int(node, "only_pieces_of_the_same_size_in_a_strip", only_pieces_of_the_same_size_in_a_strip);
    sheet_xml_append_int(node, "single_piece_strips", single_piece_strips);
    sheet_xml_append_int(node, "waste_type", waste_type);
    sheet_xml_append_int(node, "which_optimization_engine", which_optimization_engine);
}

namespace {

// The first character of the child's text minus '0'; 0 when the child is
// missing or its text is empty.
uint8_t read_digit(pugi::xml_node node, const char* name)
{
    const char* text = node.child(name).text().get();
    if (!text || !*text)
        return 0;
    // Only the first character counts, so the text "12" reads as 1.
    return static_cast<uint8_t>(*text - '0');
}

uint8_t read_flag(pugi::xml_node node, const char* name)
{
    // Any positive value becomes 1, so "5" reads as 1 and "0" or "-2" as 0.
    return sheet_xml_read_int(node, name) > 0 ? 1 : 0;
}

}  // namespace

void t_sheet_parameters::read_xml(pugi::xml_node node)
{
    random_seed = sheet_xml_read_int(node, "random_seed");
    cutter_thickness = sheet_xml_read_int(node, "cutter_thickness");
    minimal_break_width = sheet_xml_read_int(node, "minimal_break_width");
    minimal_break_length = sheet_xml_read_int(node, "minimal_break_length_2d");
    size_tolerance = sheet_xml_read_int(node, "size_tolerance");
    // The fallbacks here are 7000, level 1 and 3 stages; they match neither default set.
    maximal_cut_length = sheet_xml_read_int(node, "maximal_cut_length", 7000);
    minimal_useful_size = sheet_xml_read_int(node, "minimal_useful_size");
    optimization_level = sheet_xml_read_int(node, "optimization_level", 1);
    cut_all_strips_first = read_flag(node, "cut_all_strips_first");
    first_direction_multi_stages = read_digit(node, "first_direction_multi_stages");
    number_of_stages = sheet_xml_read_int(node, "number_of_stages", 3);
    // A stored 0 or negative stage count becomes 1, while a missing key gives 3.
    if (number_of_stages <= 0)
        number_of_stages = 1;
    only_pieces_of_the_same_size_in_a_strip = read_flag(node, "only_pieces_of_the_same_size_in_a_strip");
    single_piece_strips = read_flag(node, "single_piece_strips");
    waste_type = read_digit(node, "waste_type");
    which_optimization_engine = read_digit(node, "which_optimization_engine");
}
