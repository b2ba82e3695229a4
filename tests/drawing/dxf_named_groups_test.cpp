// Named groups of entities and of nesting parts, name lists and the look-up
// by name. The sanitizer build checks that every group frees what it owns.

#include <gtest/gtest.h>

#include <cstring>

#include "drawing/dxf_named_groups.h"
#include "drawing/dxf_writer.h"
#include "engines/nesting/nesting_part.h"

namespace {

// The group copies its name when built, so changing the caller's buffer afterwards leaves "frame"
// unchanged.
TEST(DxfNamedGroups, EntityGroupOwnsItsNameAndEveryEntity)
{
    char name[] = "frame";
    t_dxf_entity_group* group = new t_dxf_entity_group(name);
    name[0] = 'X';
    EXPECT_STREQ(group->name, "frame");
    group->lines.push_back(new t_dxf_line());
    group->arcs.push_back(new t_dxf_arc());
    group->circles.push_back(new t_dxf_circle());
    t_dxf_polyline* polyline = new t_dxf_polyline();
    polyline->vertices.push_back(new t_dxf_vertex());
    group->polylines.push_back(polyline);
    EXPECT_EQ(group->lines.count + group->arcs.count + group->circles.count + group->polylines.count, 4);
    // Deleting the group must free all four entities, including the vertex inside the polyline;
    // the sanitizer build reports anything left.
    delete group;

    // A group made without a name holds a null name.
    const t_dxf_entity_group unnamed;
    EXPECT_EQ(unnamed.name, nullptr);
}

TEST(DxfNamedGroups, PartGroupsAndTheirListFreeTheirParts)
{
    t_named_part_group_list list;
    t_named_part_group* doors = new t_named_part_group("doors");
    doors->parts.push_back(new t_nesting_part());
    doors->parts.push_back(new t_nesting_part());
    list.push_back(doors);
    list.push_back(new t_named_part_group("shelves"));
    // Pushing a null group is ignored, so the list counts 2 groups.
    list.push_back(nullptr);
    EXPECT_EQ(list.groups.count, 2);
    EXPECT_EQ(find_named_item<t_named_part_group>(list.groups, "doors"), doors);
    EXPECT_EQ(find_named_item<t_named_part_group>(list.groups, "shelves")->parts.count, 0);
    // clear frees every group together with its parts. The group pushed after it is freed when the
    // list goes out of scope.
    list.clear();
    EXPECT_EQ(list.groups.count, 0);
    list.push_back(new t_named_part_group("kept until the list goes"));
}

// The look-up skips null items and unnamed groups, compares names byte for byte, and returns the
// first match in list order.
TEST(DxfNamedGroups, FindNamedItemComparesBytes)
{
    t_dxf_entity_group a("Oak");
    t_dxf_entity_group b("oak");
    t_dxf_entity_group c("Oak");
    t_dxf_entity_group unnamed;
    t_list list;
    list.push_back(nullptr);
    list.push_back(&unnamed);
    list.push_back(&a);
    list.push_back(&b);
    list.push_back(&c);
    EXPECT_EQ(find_named_item<t_dxf_entity_group>(list, "Oak"), &a);  // the first of equal names
    EXPECT_EQ(find_named_item<t_dxf_entity_group>(list, "oak"), &b);
    // A trailing blank is a different name, so no group matches "Oak ".
    EXPECT_EQ(find_named_item<t_dxf_entity_group>(list, "Oak "), nullptr);
    EXPECT_EQ(find_named_item<t_dxf_entity_group>(list, ""), nullptr);
    EXPECT_EQ(find_named_item<t_dxf_entity_group>(list, nullptr), nullptr);
    // An empty list finds nothing.
    EXPECT_EQ(find_named_item<t_dxf_entity_group>(t_list(), "Oak"), nullptr);
}

TEST(DxfNamedGroups, NameListKeepsCopies)
{
    t_name_list names;
    char layer[] = "parts";
    // The list stores its own copy, so the later change to layer does not affect the stored
    // "parts".
    names.push_back(layer);
    layer[0] = 'P';
    names.push_back("Straße");
    // A null name is skipped, while an empty name is kept, giving three names.
    names.push_back(nullptr);
    names.push_back("");
    EXPECT_EQ(names.names.count, 3);
    EXPECT_TRUE(name_list_contains(names, "parts"));
    EXPECT_FALSE(name_list_contains(names, "Parts"));
    EXPECT_TRUE(name_list_contains(names, "Straße"));
    EXPECT_FALSE(name_list_contains(names, "Strasse"));
    EXPECT_TRUE(name_list_contains(names, ""));
    EXPECT_FALSE(name_list_contains(names, nullptr));
    // clear frees the copies. The name pushed after it is freed with the list.
    names.clear();
    EXPECT_EQ(names.names.count, 0);
    EXPECT_FALSE(name_list_contains(names, "parts"));
    names.push_back("freed with the list");
}

}  // namespace
