/*
 * Serialises history records of 2-D and 1-D optimisation results to and from XML, and compares
 * them. The shared base writes and reads the four texts, the garbage waste and a size whose key
 * each derived record supplies, so both record kinds go through one path. The list template hands
 * its whole array and count to the array XML helpers, and it is instantiated here for the two
 * record kinds only.
 */
#include "drawing/statistics_history.h"

#include "data/record_list.h"
#include "data/xml_io.h"

// The texts start empty rather than null, and the waste starts at 0; each derived constructor
// zeroes its own size.
t_statistics_history_fields::t_statistics_history_fields() : time(""), material(""), file_name(""), comment("")
{
    garbage_waste = 0.0;
}

bool t_statistics_history_fields::write_fields(pugi::xml_node parent, const char* size_key,
                                               const t_mixed_number& size) const
{
    xml_append_text(parent, "time", time);
    xml_append_text(parent, "material", material);
    xml_append_text(parent, "filename", file_name);
    xml_append_text(parent, "comment", comment);
    xml_append_mixed(parent, size_key, size);
    xml_append_mixed(parent, "garbage_waste", garbage_waste);
    return true;
}

namespace {

// Resets before the read so that the result never depends on the record's earlier number when the
// child is absent.
void read_number(pugi::xml_node node, const char* key, t_mixed_number& value)
{
    value = 0.0;
    xml_read_mixed(node, key, value);
}

bool same_fields(const t_statistics_history_fields& a, const t_statistics_history_fields& b)
{
    // Exact equality on texts and on garbage_waste, with no tolerance; each derived operator==
    // adds its own size field.
    return a.time == b.time && a.material == b.material && a.file_name == b.file_name && a.comment == b.comment &&
           a.garbage_waste == b.garbage_waste;
}

}  // namespace

bool t_statistics_history_fields::read_fields(pugi::xml_node node, const char* size_key, t_mixed_number& size)
{
    xml_read_text(node, "time", time);
    xml_read_text(node, "material", material);
    xml_read_text(node, "filename", file_name);
    xml_read_text(node, "comment", comment);
    read_number(node, size_key, size);
    read_number(node, "garbage_waste", garbage_waste);
    return true;
}

// Only the derived size needs zeroing here, because the base constructor has already set the texts
// and the waste.
t_statistics_history_2d::t_statistics_history_2d() { total_used_area = 0.0; }

bool t_statistics_history_2d::operator==(const t_statistics_history_2d& other) const
{
    return same_fields(*this, other) && total_used_area == other.total_used_area;
}

t_statistics_history_1d::t_statistics_history_1d() { total_used_length = 0.0; }

bool t_statistics_history_1d::operator==(const t_statistics_history_1d& other) const
{
    return same_fields(*this, other) && total_used_length == other.total_used_length;
}

template <class T>
void t_statistics_history_list<T>::push_back(const T& record)
{
    exact_array_append(items, count, record);
}

template <class T>
bool t_statistics_history_list<T>::write_xml(pugi::xml_node parent) const
{
    xml_write_array(parent, "row", items, count);
    return true;
}

template <class T>
bool t_statistics_history_list<T>::read_xml(pugi::xml_node node)
{
    xml_read_array(node, "row", items, count);
    return true;
}

// Explicit instantiations matching the extern declarations in the header, so the members defined
// here are compiled once, for the two record kinds only.
template struct t_statistics_history_list<t_statistics_history_2d>;
template struct t_statistics_history_list<t_statistics_history_1d>;
