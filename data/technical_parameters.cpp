/*
 * Builds, stores and loads the technical parameters record. The constructor fills every engine
 * section with its own defaults. write_xml and read_xml move the two global values and the chosen
 * sections to and from one element, and the file functions wrap them in a data document under the
 * "C" numeric locale. fraction_denominator turns the rounding index into the step that
 * round_sizes_to_fraction applies to the 1-D and 2-D sizes. A load touches the caller's record
 * only after both the file and its section were found.
 */
#include "data/technical_parameters.h"

#include "data/numeric_locale.h"
#include "data/xml_io.h"

t_technical_parameters::t_technical_parameters()
    : price_per_what(0), round_to_fractional_index(default_round_to_fractional_index)
{
    // The sections start from their own defaults, so a record built here can be used before any
    // file is read.
    linear.set_defaults();
    rectangular.set_defaults();
    true_shape.set_defaults();
    dxf.set_defaults();
}

int64_t fraction_denominator(int32_t index)
{
    // Indices outside 0..4 fall back to 3, so the shift stays within the five steps. Example:
    // index 2 gives 1 << 3 = 8, a step of 1/8; index 7 gives 16.
    if (index < 0 || index > 4)
        index = default_round_to_fractional_index;
    return (int64_t)1 << (index + 1);
}

bool t_technical_parameters::write_xml(pugi::xml_node element, bool with_linear, bool with_rectangular,
                                       bool with_true_shape) const
{
    xml_append_int(element, "price_per_what", price_per_what);
    xml_append_int(element, "round_to_fractional_index", round_to_fractional_index);
    // Each section is a child named after it. The dxf child is written only together with
    // true_shape, so a file saved without true shape also holds no DXF values.
    if (with_rectangular)
        rectangular.write_xml(element.append_child("rectangular"));
    if (with_linear)
        linear.write_xml(element.append_child("linear"));
    if (with_true_shape) {
        write_true_shape_parameters(true_shape, element.append_child("true_shape"));
        dxf.write_xml(element.append_child("dxf"));
    }
    return true;
}

bool t_technical_parameters::read_xml(pugi::xml_node element)
{
    price_per_what = xml_read_int(element, "price_per_what", 0);
    // The index becomes a shift wherever fractions are rounded, so only the
    // five steps 1/2 to 1/32 are taken from a file.
    round_to_fractional_index = xml_read_int(element, "round_to_fractional_index", default_round_to_fractional_index);
    if (round_to_fractional_index < 0 || round_to_fractional_index > 4)
        round_to_fractional_index = default_round_to_fractional_index;

    // When a child is missing, the section reads from the element itself. That covers files where
    // these values sit directly under technical_parameters. The true-shape and DXF sections have
    // no such fallback and keep what they held.
    pugi::xml_node section = element.child("rectangular");
    rectangular.read_xml(section ? section : element);
    section = element.child("linear");
    linear.read_xml(section ? section : element);
    section = element.child("true_shape");
    if (section)
        read_true_shape_parameters(true_shape, section);
    section = element.child("dxf");
    if (section)
        dxf.read_xml(section);
    return true;
}

bool t_technical_parameters::round_sizes_to_fraction()
{
    // With the default index 3, n is 16, and each listed size is rounded up to a step of 1/16.
    int64_t n = fraction_denominator(round_to_fractional_index);
    t_mixed_number* sizes[] = {
        &linear.cutter_thickness,        &linear.minimal_useful_size,     &linear.waste_less_equal_to,
        &linear.waste_greater_equal_to,  &rectangular.cutter_thickness,   &rectangular.minimal_break_width,
        &rectangular.minimal_break_length_2d, &rectangular.size_tolerance, &rectangular.maximal_cut_length,
        &rectangular.minimal_useful_size, &rectangular.edge_band_tollerance,
    };
    // The loop never stops early, so every size is rounded even after the first change. True-shape
    // and DXF sizes are not in the list.
    bool changed = false;
    for (t_mixed_number* size : sizes)
        if (round_up_to_fraction(*size, n))
            changed = true;
    return changed;
}

void t_technical_parameters::reset_price_and_rounding()
{
    price_per_what = 0;
    round_to_fractional_index = default_round_to_fractional_index;
}

bool save_technical_parameters_file(const t_technical_parameters& parameters, const char* path, bool with_linear,
                                    bool with_rectangular, bool with_true_shape)
{
    pugi::xml_document doc;
    pugi::xml_node data = xml_new_data(doc);
    {
        // The guard lives only for the write block, so numbers are formatted under the "C" locale
        // whatever the user's locale. The user's locale is back in force before the file is saved.
        t_numeric_locale_guard c_locale;
        parameters.write_xml(data.append_child("technical_parameters"), with_linear, with_rectangular,
                             with_true_shape);
    }
    return xml_save_document(doc, path);
}

bool load_technical_parameters_file(t_technical_parameters& parameters, const char* path)
{
    pugi::xml_document doc;
    pugi::xml_node data = xml_load_data(doc, path);
    // Both checks come before any read, so a missing file or section leaves the record untouched.
    // Once the section is found, the load answers true.
    if (!data)
        return false;
    pugi::xml_node element = data.child("technical_parameters");
    if (!element)
        return false;
    t_numeric_locale_guard c_locale;
    parameters.read_xml(element);
    return true;
}
