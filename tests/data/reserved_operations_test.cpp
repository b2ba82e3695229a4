#include "data/edge_band.h"
#include "data/embedded_file.h"
#include "data/extra_component.h"
#include "data/sheet_material.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <functional>
#include <sstream>
#include <string>
#include <type_traits>

namespace {

// A list's XML form as text.
template <class L>
std::string xml_of(const L& list)
{
    pugi::xml_document doc;
    pugi::xml_node node = doc.append_child("list");
    list.write_xml(node);
    std::ostringstream out;
    doc.print(out, "", pugi::format_raw);
    return out.str();
}

// Calls an operation on a list and tells whether the list's XML form, its
// count and its flag stayed as they were: "kept <count>" or "changed".
template <class L>
std::string kept_after(L& list, const std::function<void(L&)>& operation)
{
    const std::string before = xml_of(list);
    const int32_t count = list.count;
    operation(list);
    return xml_of(list) == before && list.count == count ? "kept " + std::to_string(count) : "changed";
}

// Runs every reserved entry of a list (the two visits, and the reserved
// operation where the list has one) through kept_after; the flag the list
// keeps follows.
template <class L>
std::string after_reserved_entries(L& list, uint8_t& flag)
{
    const std::string kept = kept_after<L>(list, [](L& l) {
        l.reserved_visit_1();
        l.reserved_visit_2();
        if constexpr (!std::is_same<L, t_extra_component_list>::value)
            l.reserved_operation();
    });
    return kept + " flag " + std::to_string(flag);
}

t_extra_component_list two_components()
{
    t_extra_component screw;
    screw.set_default_screw();
    t_extra_component nut;
    nut.set_default_nut();
    t_extra_component_list list;
    list.add_or_merge(screw);
    list.add_or_merge(nut);
    return list;
}

}  // namespace

// The operations of the material lists and the embedded files that change
// nothing and answer the same whatever the record holds: each row the
// operation with its input, what it gives, and what it must give.
TEST(DataReservedOperations, AnswerAsDocumented)
{
    struct reserved_case {
        const char* operation;
        std::function<std::string()> run;
        const char* expected;
    };
    const reserved_case cases[] = {
        {"t_edge_band_list::reserved_visit_1, _2 and reserved_operation on the default bands",
         [] {
             t_edge_band_list list;
             list.set_defaults();
             list.modified = 0;
             return after_reserved_entries(list, list.modified);
         },
         "kept 2 flag 0"},
        {"the same on an empty edge band list",
         [] {
             t_edge_band_list list;
             return after_reserved_entries(list, list.modified);
         },
         "kept 0 flag 0"},
        {"t_sheet_bar_list::reserved_visit_1, _2 and reserved_operation on the default materials",
         [] {
             t_sheet_bar_list list;
             list.set_defaults();
             return after_reserved_entries(list, list.modified);
         },
         "kept 5 flag 1"},
        {"the same on an empty sheet and bar list",
         [] {
             t_sheet_bar_list list;
             return after_reserved_entries(list, list.modified);
         },
         "kept 0 flag 0"},
        {"t_extra_component_list::reserved_visit_1 and _2 on a screw and a nut (saved as flag)",
         [] {
             t_extra_component_list list = two_components();
             list.saved = 1;
             return after_reserved_entries(list, list.saved) + " capacity " + std::to_string(list.get_capacity());
         },
         "kept 2 flag 1 capacity 10"},
        {"the same on an empty extra component list",
         [] {
             t_extra_component_list list;
             return after_reserved_entries(list, list.saved);
         },
         "kept 0 flag 0"},
        {"t_embedded_file::reserved_check_1 and _2 on a file of three bytes",
         [] {
             t_embedded_file file;
             file.file_name = "a.png";
             file.data_length = 3;
             file.data = new unsigned char[3]{1, 2, 3};
             const bool first = file.reserved_check_1();
             const bool second = file.reserved_check_2();
             return std::string(first ? "true" : "false") + " " + (second ? "true" : "false") + " " +
                    file.file_name.c_str() + " " + std::to_string(file.data_length) + " " +
                    std::to_string(file.data[0] + file.data[1] + file.data[2]);
         },
         "true true a.png 3 6"},
        {"t_embedded_file::reserved_check_1 and _2 on an empty record",
         [] {
             const t_embedded_file file;
             return std::string(file.reserved_check_1() ? "true" : "false") + " " +
                    (file.reserved_check_2() ? "true" : "false") + " " + std::to_string(file.data_length);
         },
         "true true 0"},
    };
    for (const reserved_case& c : cases)
        EXPECT_EQ(c.run(), c.expected) << c.operation;
}
