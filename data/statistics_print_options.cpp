/*
 * Keeps the eleven section flags of a statistics printout as 0 or 1 and moves them to and from
 * XML, one integer child per flag. read_xml passes each stored value through read_flag, so a
 * missing key counts as selected. set_defaults and clear give the two fixed starting states, and
 * count_selected counts the flags that are not zero.
 */
#include "data/statistics_print_options.h"

#include "data/xml_io.h"

void t_statistics_print_options::set_defaults()
{
    edge_bands = extra_components = utilized_parts = utilized_stock = 1;
    garbage_waste = reused_waste = materials = cuts = misc = summary = 1;
    // Title stays off by default even though every other section is on.
    title = 0;
}

void t_statistics_print_options::clear()
{
    edge_bands = extra_components = utilized_parts = utilized_stock = 0;
    garbage_waste = reused_waste = materials = cuts = misc = summary = 0;
    title = 0;
}

int t_statistics_print_options::count_selected() const
{
    // The flags are copied into an array so one loop can count them; a flag added to the struct
    // must also be listed here, or it is never counted.
    const uint8_t flags[] = {edge_bands, extra_components, utilized_parts, utilized_stock,
                             garbage_waste, reused_waste, materials, cuts, misc, summary, title};
    int count = 0;
    for (uint8_t flag : flags)
        if (flag != 0)
            ++count;
    return count;
}

bool t_statistics_print_options::write_xml(pugi::xml_node element) const
{
    xml_append_int(element, "utilized_parts", utilized_parts);
    xml_append_int(element, "utilized_stock", utilized_stock);
    xml_append_int(element, "garbage_waste", garbage_waste);
    xml_append_int(element, "reused_waste", reused_waste);
    xml_append_int(element, "materials", materials);
    xml_append_int(element, "cuts", cuts);
    xml_append_int(element, "misc", misc);
    xml_append_int(element, "summary", summary);
    xml_append_int(element, "title", title);
    xml_append_int(element, "edge_bands", edge_bands);
    xml_append_int(element, "extra_components", extra_components);
    return true;
}

namespace {

uint8_t read_flag(pugi::xml_node element, const char* key)
{
    // The default of 1 selects a section whose key is missing. Any stored value above 0 reads as
    // 1, so a file holding 5 still gives a plain flag, while 0 or a negative value gives 0.
    return xml_read_int(element, key, 1) > 0 ? 1 : 0;
}

}  // namespace

bool t_statistics_print_options::read_xml(pugi::xml_node element)
{
    utilized_parts = read_flag(element, "utilized_parts");
    utilized_stock = read_flag(element, "utilized_stock");
    garbage_waste = read_flag(element, "garbage_waste");
    reused_waste = read_flag(element, "reused_waste");
    materials = read_flag(element, "materials");
    cuts = read_flag(element, "cuts");
    misc = read_flag(element, "misc");
    summary = read_flag(element, "summary");
    title = read_flag(element, "title");
    extra_components = read_flag(element, "extra_components");
    edge_bands = read_flag(element, "edge_bands");
    return true;
}
