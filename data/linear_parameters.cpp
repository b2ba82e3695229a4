/*
 * Gives the 1-D cutting parameters their defaults and moves them to and from XML children named as
 * the fields. Sizes are mixed numbers, written and read with the mixed helpers; flags are read
 * back as 0 or 1. Each of the four sizes can also be found under an older key ending in "_1d",
 * which is read but never written, so a record read from an older file is written back under the
 * current keys.
 */
#include "data/linear_parameters.h"

#include "data/xml_io.h"

t_linear_parameters::t_linear_parameters() { set_defaults(); }

void t_linear_parameters::set_defaults()
{
    optimization_level = 100;
    cutter_thickness = 0;
    use_the_same_cutter_thickness_for_all_materials = 1;
    max_pieces_per_bar = 0;
    minimal_useful_size = 0;
    waste_less_equal_to = 0;
    waste_greater_equal_to = 0;
    // The default precision, 0.001, is also read_xml's fallback when the key is missing.
    precision = 0.001;
    subtract_band_thickness_from_part_size = 0;
    add_grinding_thickness_to_part_size = 0;
    force_waste_to_fractional = 1;
    optimization_type = 0;
    random_seed = 0;
    ox_rotation_allowed = 1;
    oy_rotation_allowed = 1;
    oz_rotation_allowed = 1;
    use_global_rotation_for_all_materials = 0;
    num_threads = 2;
}

bool t_linear_parameters::write_xml(pugi::xml_node e) const
{
    xml_append_int(e, "random_seed", random_seed);
    xml_append_double(e, "precision", precision);
    xml_append_int(e, "optimization_level", optimization_level);
    xml_append_int(e, "optimization_type", optimization_type);
    xml_append_mixed(e, "cutter_thickness", cutter_thickness);
    xml_append_int(e, "use_the_same_cutter_thickness_for_all_materials", use_the_same_cutter_thickness_for_all_materials);
    xml_append_mixed(e, "minimal_useful_size", minimal_useful_size);
    xml_append_mixed(e, "waste_less_equal_to", waste_less_equal_to);
    xml_append_mixed(e, "waste_greater_equal_to", waste_greater_equal_to);
    xml_append_int(e, "max_pieces_per_bar", max_pieces_per_bar);
    xml_append_int(e, "subtract_band_thickness_from_part_size", subtract_band_thickness_from_part_size);
    xml_append_int(e, "add_grinding_thickness_to_part_size", add_grinding_thickness_to_part_size);
    xml_append_int(e, "force_waste_to_fractional", force_waste_to_fractional);
    xml_append_int(e, "use_global_rotation_for_all_materials", use_global_rotation_for_all_materials);
    xml_append_int(e, "ox_rotation_allowed", ox_rotation_allowed);
    xml_append_int(e, "oy_rotation_allowed", oy_rotation_allowed);
    xml_append_int(e, "oz_rotation_allowed", oz_rotation_allowed);
    xml_append_int(e, "num_threads", num_threads);
    return true;
}

namespace {

// Above zero gives 1 and zero or below gives 0, with if_missing standing in for an absent key: "2"
// gives 1.
uint8_t read_flag(pugi::xml_node e, const char* key, int if_missing)
{
    return xml_read_int(e, key, if_missing) > 0 ? 1 : 0;
}

// A size under its key, else under its older key, else 0.
void read_size(pugi::xml_node e, const char* key, const char* older_key, t_mixed_number& value)
{
    // The current key wins over the older one: cutter_thickness 3 with cutter_thickness_1d 4 reads
    // 3; only the older key reads 4; neither gives 0, as set_defaults does.
    if (xml_read_mixed(e, key, value))
        return;
    if (older_key != nullptr && xml_read_mixed(e, older_key, value))
        return;
    value = 0;
}

}  // namespace

bool t_linear_parameters::read_xml(pugi::xml_node e)
{
    optimization_level = xml_read_int(e, "optimization_level", 1);
    read_size(e, "cutter_thickness", "cutter_thickness_1d", cutter_thickness);
    use_the_same_cutter_thickness_for_all_materials = read_flag(e, "use_the_same_cutter_thickness_for_all_materials", 1);
    max_pieces_per_bar = xml_read_int(e, "max_pieces_per_bar", 0);
    read_size(e, "minimal_useful_size", "minimal_useful_size_1d", minimal_useful_size);
    read_size(e, "waste_less_equal_to", "waste_less_equal_to_1d", waste_less_equal_to);
    read_size(e, "waste_greater_equal_to", "waste_greater_equal_to_1d", waste_greater_equal_to);
    precision = xml_read_double(e, "precision", 0.001);
    subtract_band_thickness_from_part_size = read_flag(e, "subtract_band_thickness_from_part_size", 0);
    add_grinding_thickness_to_part_size = read_flag(e, "add_grinding_thickness_to_part_size", 0);
    force_waste_to_fractional = read_flag(e, "force_waste_to_fractional", 1);
    // Plain integers such as the optimisation type, seed and thread count are kept as written,
    // without the 0/1 flag rule.
    optimization_type = xml_read_int(e, "optimization_type", 0);
    random_seed = xml_read_int(e, "random_seed", 0);
    ox_rotation_allowed = read_flag(e, "ox_rotation_allowed", 1);
    oy_rotation_allowed = read_flag(e, "oy_rotation_allowed", 1);
    oz_rotation_allowed = read_flag(e, "oz_rotation_allowed", 1);
    use_global_rotation_for_all_materials = read_flag(e, "use_global_rotation_for_all_materials", 0);
    // A missing thread count gives 2, matching set_defaults.
    num_threads = xml_read_int(e, "num_threads", 2);
    return true;
}
