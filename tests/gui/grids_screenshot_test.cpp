// Both grids with sample data, a grey row and a coloured cell, for the eye.

#include <gtest/gtest.h>

#include <string>

#include <wx/image.h>

#include "grid_test_support.h"

TEST(GridsScreenshot, SampleData)
{
    t_window_manager manager;
    t_grid_frame grids;
    t_parts_list parts;
    const struct {
        double length, width;
        int quantity, grain, use_it, color;
        const char* label;
        const char* customer;
    } rows[] = {
        {800, 400, 4, 1, 1, 0x4080e0, "Side", "Miller"},  {600, 400, 2, 0, 1, 0x60c060, "Shelf", "Miller"},
        {1200, 300, 1, 2, 0, 0xe0a040, "Top", "Smith"},    {450.5, 200, 6, -1, 1, 0xffffff, "Drawer", ""},
    };
    for (const auto& r : rows) {
        t_part part;
        part.length = r.length;
        part.width = r.width;
        part.quantity = r.quantity;
        // grain and use_it are int8_t fields, so the table's ints are narrowed explicitly.
        part.grain = (int8_t)r.grain;
        part.use_it = (int8_t)r.use_it;
        part.color = r.color;
        part.label = r.label;
        part.customer = r.customer;
        parts.push_back(part);
    }
    parts.items[1].length = t_mixed_number(23, 5, 8);
    // Each grid is cleared before list_to_grid writes its list.
    grids.parts->clear_cells();
    grids.parts->list_to_grid(parts);

    t_stock_list stock;
    const double prices[] = {1234567.89, 12.5, 0};
    for (int i = 0; i < 3; ++i) {
        t_stock_item item;
        item.length = 2800;
        item.width = 2070;
        item.quantity = 10 - i;
        item.grain = (int8_t)(i + 1);
        item.price = prices[i];
        item.priority = i;
        item.label = i == 1 ? "Offcut" : "Board";
        // Only the third stock item is unused, which gives the grey row.
        item.use_it = i != 2;
        stock.push_back(item);
    }
    grids.stock->clear_cells();
    grids.stock->list_to_grid(stock);
    grids.frame->Raise();

    std::string path = take_screenshot("parts_and_stock_grids");
    // An empty path means no screenshot could be taken, so the test is skipped rather than failed.
    if (path.empty())
        GTEST_SKIP() << "no display";
    wxImage picture;
    ASSERT_TRUE(picture.LoadFile(wxString::FromUTF8(path.c_str()), wxBITMAP_TYPE_PNG));
    // The coloured cell of the first part shows its colour somewhere on the
    // screen: red 0xe0, green 0x80, blue 0x40.
    bool found = false;
    // The loops stop at the first pixel with red 0xe0, green 0x80 and blue 0x40. That is the first
    // part's 0x4080e0 read with red in the low byte.
    for (int y = 0; y < picture.GetHeight() && !found; ++y)
        for (int x = 0; x < picture.GetWidth() && !found; ++x)
            found = picture.GetRed(x, y) == 0xe0 && picture.GetGreen(x, y) == 0x80 && picture.GetBlue(x, y) == 0x40;
    EXPECT_TRUE(found);
}
