/*
 * Holds the DXF export choices and moves them to and from XML. set_defaults gives a new record its
 * values, and the constructor calls it. write_xml stores each flag as 0 or 1 together with the
 * unit, the text height and the layer names. read_xml restores them, uses a per-child fallback for
 * each missing child, and replaces a unit outside 0..6 or a height that is not above 0.
 */
#include "data/dxf_export_options.h"

#include "data/xml_io.h"

t_dxf_export_options::t_dxf_export_options() { set_defaults(); }

void t_dxf_export_options::set_defaults()
{
    export_all_diagrams = 0;
    export_all_diagrams_in_one_file = 0;
    export_sheet_size = 1;
    export_sheet_label = 1;
    export_sheet = 1;
    export_sheet_quantity = 1;
    export_customer_name = 0;
    export_parts_size = 1;
    export_parts_label = 0;
    measurement_unit = dxf_default_measurement_unit;
    font_height = dxf_default_font_height;
    // Layer "0" is also the name read_layer falls back to, so a new record and a read with missing
    // layer children agree.
    text_layer_name = "0";
    parts_layer_name = "0";
    sheet_layer_name = "0";
}

bool t_dxf_export_options::write_xml(pugi::xml_node e) const
{
    // Flags are normalised on write, so any non-zero byte is stored as 1.
    xml_append_int(e, "export_sheet_size", export_sheet_size ? 1 : 0);
    xml_append_int(e, "export_parts_size", export_parts_size ? 1 : 0);
    xml_append_int(e, "export_parts_label", export_parts_label ? 1 : 0);
    xml_append_int(e, "export_sheet_label", export_sheet_label ? 1 : 0);
    xml_append_int(e, "export_sheet", export_sheet ? 1 : 0);
    xml_append_int(e, "export_sheet_quantity", export_sheet_quantity ? 1 : 0);
    xml_append_int(e, "measurement_unit", measurement_unit);
    xml_append_double(e, "font_height", font_height);
    xml_append_text(e, "text_layer_name", text_layer_name);
    xml_append_text(e, "sheet_layer_name", sheet_layer_name);
    xml_append_text(e, "parts_layer_name", parts_layer_name);
    xml_append_int(e, "export_all_diagrams", export_all_diagrams ? 1 : 0);
    xml_append_int(e, "export_all_diagrams_in_one_file", export_all_diagrams_in_one_file ? 1 : 0);
    xml_append_int(e, "export_customer_name", export_customer_name ? 1 : 0);
    return true;
}

namespace {

// Any stored value above 0 sets the flag; 0 or a negative number clears it, and `if_missing` is
// the value used when the child is absent.
uint8_t read_flag(pugi::xml_node e, const char* key, int if_missing)
{
    return xml_read_int(e, key, if_missing) > 0 ? 1 : 0;
}

// When the text cannot be read, the name becomes "0" instead of keeping the old layer name.
void read_layer(pugi::xml_node e, const char* key, t_string& value)
{
    if (!xml_read_text(e, key, value))
        value = "0";
}

}  // namespace

bool t_dxf_export_options::read_xml(pugi::xml_node e)
{
    export_sheet_size = read_flag(e, "export_sheet_size", 1);
    export_parts_size = read_flag(e, "export_parts_size", 1);
    export_sheet_label = read_flag(e, "export_sheet_label", 1);
    export_sheet = read_flag(e, "export_sheet", 1);
    export_sheet_quantity = read_flag(e, "export_sheet_quantity", 1);
    export_parts_label = read_flag(e, "export_parts_label", 0);
    export_all_diagrams = read_flag(e, "export_all_diagrams", 0);
    export_all_diagrams_in_one_file = read_flag(e, "export_all_diagrams_in_one_file", 0);
    // set_defaults clears export_customer_name, but a missing child here turns it on.
    export_customer_name = read_flag(e, "export_customer_name", 1);
    // Only the seven $INSUNITS codes 0 to 6 can be shown and exported.
    measurement_unit = xml_read_int(e, "measurement_unit", dxf_default_measurement_unit);
    // Example: a stored 9 or -1 is replaced by 4, the millimetre default.
    if (measurement_unit < 0 || measurement_unit > 6)
        measurement_unit = dxf_default_measurement_unit;
    // A text of no height cannot be drawn.
    font_height = xml_read_double(e, "font_height", dxf_default_font_height);
    // Written as a negated "greater than 0" test so that NaN, which fails every comparison, takes
    // the default just as 0 and negative heights do.
    if (!(font_height > 0))
        font_height = dxf_default_font_height;
    read_layer(e, "text_layer_name", text_layer_name);
    read_layer(e, "sheet_layer_name", sheet_layer_name);
    read_layer(e, "parts_layer_name", parts_layer_name);
    return true;
}
