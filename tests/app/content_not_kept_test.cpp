// What an opened file holds that the main window's grids do not keep, and
// the words that tell the user so.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/content_not_kept.h"
#include "data/bar.h"
#include "data/parts_list.h"
#include "data/project_file.h"
#include "data/stock_list.h"
#include "data/true_shape_sheet.h"
#include "foundation/list.h"
#include "foundation/true_shape.h"
#include "test_files.h"

namespace {

// Sets only fields the grids keep, so on its own this part adds no kind.
t_part plain_part()
{
    t_part part;
    part.length = t_mixed_number(500);
    part.width = t_mixed_number(300);
    part.quantity = 2;
    part.grain = 1;
    part.label = "door";
    part.customer = "Smith";
    part.color = 0x00C0FF;
    return part;
}

// A stock sheet holding only kept fields, used as the neutral base for the stock cases.
t_stock_item plain_sheet()
{
    t_stock_item item;
    item.length = t_mixed_number(2800);
    item.width = t_mixed_number(2070);
    item.quantity = 4;
    item.grain = 2;
    item.label = "board";
    item.price = 12.5;
    item.priority = 1;
    return item;
}

// The kinds in the order the message names them.
std::string named_kinds(const t_content_not_kept& content)
{
    // The file name "F" gives a known head. The kinds are the text between the head and the first
    // ".\n"; for example, trims alone gives "trims". An empty message gives "", and any message of
    // another form comes back with a "?" in front so the comparison fails and shows it.
    const std::string message = content_not_kept_message(content, "F");
    const std::string head = "F\nholds what this window does not keep: ";
    if (message.rfind(head, 0) != 0)
        return message.empty() ? "" : "?" + message;
    return message.substr(head.size(), message.find(".\n") - head.size());
}

}  // namespace

// Sizes, quantity, grain, label, customer, colour and use-it are what the
// grids keep: nothing to say.
TEST(ContentNotKept, WhatTheGridsHoldIsKept)
{
    t_parts_list parts;
    parts.push_back(plain_part());
    t_stock_list stock;
    stock.push_back(plain_sheet());
    t_content_not_kept content;
    add_parts_not_kept(content, parts);
    add_stock_not_kept(content, stock);
    EXPECT_FALSE(content.any());
    EXPECT_EQ(content_not_kept_message(content, "/x/kitchen.xml"), "");
}

TEST(ContentNotKept, EachKindOfPartsAndStockIsNamed)
{
    // Each case adds a plain part and one changed part, so the changed field alone decides the
    // kinds. An angle_1 of 89.9 counts as a mitre angle, but one a ten-millionth past 90 names
    // nothing.
    const struct {
        const char* kinds;
        std::function<void(t_part&)> change;
    } part_cases[] = {
        {"materials", [](t_part& part) { part.material = "oak"; }},
        {"mitre angles", [](t_part& part) { part.angle_2 = 45; }},
        {"mitre angles", [](t_part& part) { part.angle_1 = 89.9; }},
        {"edge bands", [](t_part& part) { part.edge_band.left_name = "ABS 2"; }},
        {"grinding", [](t_part& part) { part.grinding.bottom = t_mixed_number(0, 1, 2); }},
        {"bars and bar pieces (width 0)", [](t_part& part) { part.width = t_mixed_number(0); }},
        {"", [](t_part& part) { part.angle_1 = 90.0000001; }},
    };
    for (const auto& test : part_cases) {
        t_parts_list parts;
        parts.push_back(plain_part());
        t_part odd = plain_part();
        test.change(odd);
        parts.push_back(odd);
        t_content_not_kept content;
        add_parts_not_kept(content, parts);
        EXPECT_EQ(named_kinds(content), test.kinds);
    }
    const struct {
        const char* kinds;
        std::function<void(t_stock_item&)> change;
    } stock_cases[] = {
        {"materials", [](t_stock_item& item) { item.material = "MDF 19"; }},
        {"trims", [](t_stock_item& item) { item.trim.top = t_mixed_number(10); }},
        {"bars and bar pieces (width 0)", [](t_stock_item& item) { item.width = t_mixed_number(0); }},
    };
    // A stock case holds only the changed sheet.
    for (const auto& test : stock_cases) {
        t_stock_list stock;
        t_stock_item odd = plain_sheet();
        test.change(odd);
        stock.push_back(odd);
        t_content_not_kept content;
        add_stock_not_kept(content, stock);
        EXPECT_EQ(named_kinds(content), test.kinds);
    }
}

TEST(ContentNotKept, OutlinesOfPartsAndStock)
{
    // A part whose shape is set, even to an empty t_shape, counts as a free-form outline.
    t_true_shape outline;
    outline.shape = new t_shape();
    t_parts_list parts;
    t_part part = plain_part();
    part.shape = outline;
    parts.push_back(part);
    t_content_not_kept content;
    add_parts_not_kept(content, parts);
    EXPECT_EQ(named_kinds(content), "free-form outlines");

    t_stock_list stock;
    t_stock_item item = plain_sheet();
    item.shape = outline;
    stock.push_back(item);
    t_content_not_kept from_stock;
    add_stock_not_kept(from_stock, stock);
    // A stock outline sets the same outlines flag as a part outline.
    EXPECT_TRUE(from_stock.outlines);
}

// Every kind at once, in a fixed order, and the whole message.
TEST(ContentNotKept, MessageNamesTheFileAndEveryKind)
{
    t_content_not_kept content;
    // All nine flags are set to check the order of the kinds and the full wording of the message.
    content.outlines = content.materials = content.mitre_angles = content.edge_bands = content.grinding =
        content.trims = content.bars = content.bar_results = content.true_shape_results = true;
    EXPECT_EQ(content_not_kept_message(content, "/home/ann/profile é.xml"),
              "/home/ann/profile é.xml\nholds what this window does not keep: free-form outlines, materials, mitre "
              "angles, edge bands, grinding, trims, bars and bar pieces (width 0), bar results, true-shape results.\n"
              "Its tables hold rectangular sizes only: a run or a save from this window leaves these out, and "
              "saving over the file loses them. project_run runs the file whole.");
    t_content_not_kept one;
    one.trims = true;
    EXPECT_EQ(named_kinds(one), "trims");
}

// Results of the bar optimiser and the nester in a project file.
TEST(ContentNotKept, BarAndTrueShapeResultsOfAProjectFile)
{
    const std::string path = temp_path("results_not_kept.xml");
    // Owns the results pushed into the untyped lists and deletes each one through its real type.
    // It is destroyed at the end of every loop round.
    struct t_results {
        t_list bars;
        t_list nested;
        ~t_results()
        {
            for (t_list_node* node = bars.head; node != nullptr; node = node->next)
                delete static_cast<t_bar*>(node->item);
            for (t_list_node* node = nested.head; node != nullptr; node = node->next)
                delete static_cast<t_true_shape_sheet*>(node->item);
        }
    };
    t_parts_list parts;
    parts.push_back(plain_part());
    const struct {
        bool bars;
        bool nested;
        const char* kinds;
    } cases[] = {
        {false, false, ""},
        {true, false, "bar results"},
        {false, true, "true-shape results"},
        {true, true, "bar results, true-shape results"},
    };
    for (const auto& test : cases) {
        t_results results;
        if (test.bars) {
            t_bar* bar = new t_bar();
            bar->length = t_mixed_number(6000);
            bar->quantity = 1;
            results.bars.push_back(bar);
        }
        if (test.nested) {
            t_true_shape_sheet* sheet = new t_true_shape_sheet();
            sheet->quantity = 1;
            results.nested.push_back(sheet);
        }
        // Only parts, bar results and true-shape results are written; the other sections are
        // passed as null.
        ASSERT_TRUE(save_project_file(path.c_str(), &parts, nullptr, nullptr, nullptr, nullptr, &results.bars,
                                      nullptr, nullptr, nullptr, nullptr, &results.nested));
        t_content_not_kept content;
        // add_results_not_kept reads the file back and returns true when it could be read.
        ASSERT_TRUE(add_results_not_kept(content, path.c_str()));
        EXPECT_EQ(named_kinds(content), test.kinds) << test.bars << test.nested;
    }
    // A file that cannot be read adds nothing.
    write_file(path, "<data><results>");
    t_content_not_kept content;
    EXPECT_FALSE(add_results_not_kept(content, path.c_str()));
    EXPECT_FALSE(content.any());
    EXPECT_FALSE(add_results_not_kept(content, (path + ".missing").c_str()));
    std::remove(path.c_str());
}
