/*
 * Keeps the two DXF import settings and writes them as XML children; reading uses the same
 * fallbacks as set_defaults, 0.01 and flag 1.
 */
#include "data/dxf_import_parameters.h"

#include "data/xml_io.h"

void t_dxf_import_parameters::set_defaults()
{
    allow_mix_layers = 1;
    linking_distance = 0.01;
}

bool t_dxf_import_parameters::write_xml(pugi::xml_node element) const
{
    xml_append_double(element, "linking_distance", linking_distance);
    xml_append_int(element, "allow_mix_layers", allow_mix_layers);
    return true;
}

bool t_dxf_import_parameters::read_xml(pugi::xml_node element)
{
    linking_distance = xml_read_double(element, "linking_distance", 0.01);
    // Any positive stored value becomes 1 and anything else 0.
    allow_mix_layers = xml_read_int(element, "allow_mix_layers", 1) > 0 ? 1 : 0;
    return true;
}
