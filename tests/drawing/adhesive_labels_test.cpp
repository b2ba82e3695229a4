// The label sequence of a parts list, its pages and the geometry of a page.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "data/adhesive_label_settings.h"
#include "data/parts_list.h"
#include "drawing/adhesive_labels.h"
#include "drawing_test_util.h"

using drawing_test::number;

namespace {

// Builds one 600 x 400 part per quantity in order, so every label of part i carries index i.
t_parts_list parts_with(const std::vector<int>& quantities)
{
    t_parts_list parts;
    for (int quantity : quantities) {
        t_part part;
        part.length = number(600);
        part.width = number(400);
        part.quantity = quantity;
        parts.push_back(part);
    }
    return parts;
}

TEST(AdhesiveLabels, CountsAndPages)
{
    struct t_case {
        std::vector<int> quantities;
        int64_t labels;
        int32_t pages;
    };
    // Rows are quantities, total labels and pages at 24 per page: 30 labels need 2 pages (24 + 6),
    // and negative quantities count 0. Three INT32_MAX quantities sum past 32 bits, hence int64_t:
    // 6442450941 / 24 rounds up to 268435456 pages.
    const t_case cases[] = {
        {{30}, 30, 2}, {{24}, 24, 1}, {{24, 5}, 29, 2}, {{}, 0, 0}, {{0, 0}, 0, 0},
        {{3, -7, 2}, 5, 1},  // a negative quantity counts 0
        {{INT32_MAX, INT32_MAX, INT32_MAX}, 3 * int64_t(INT32_MAX), 268435456},
    };
    for (const t_case& c : cases) {
        const t_parts_list parts = parts_with(c.quantities);
        EXPECT_EQ(adhesive_label_count(parts), c.labels);
        EXPECT_EQ(adhesive_label_page_count(c.labels, 24), c.pages);
    }
    // When the true page count does not fit int32_t, it is capped at INT32_MAX.
    EXPECT_EQ(adhesive_label_page_count(int64_t(INT32_MAX) * 5, 1), INT32_MAX);  // capped
}

TEST(AdhesiveLabels, PagesHoldTheSequenceInOrder)
{
    const t_parts_list parts = parts_with({24, 5});
    // Pages are numbered from 1: page 1 holds the 24 labels of part 0 and page 2 the 5 of part 1.
    // Page 0 and pages past the end are empty.
    EXPECT_EQ(adhesive_labels_of_page(parts, 24, 1), std::vector<int>(24, 0));
    EXPECT_EQ(adhesive_labels_of_page(parts, 24, 2), std::vector<int>(5, 1));
    EXPECT_TRUE(adhesive_labels_of_page(parts, 24, 3).empty());
    EXPECT_TRUE(adhesive_labels_of_page(parts, 24, 0).empty());

    const t_parts_list with_zero = parts_with({2, 0, -4, 1});
    // Parts with zero or negative quantity are skipped, so the third label belongs to index 3.
    EXPECT_EQ(adhesive_labels_of_page(with_zero, 24, 1), (std::vector<int>{0, 0, 3}));

    // Random lists: the pages together are the sequence, each page full but
    // the last.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        // Each round draws 0 to 7 parts with quantities from -2 to 9 and 1 to 10 labels per page.
        // The fixed seed makes the rounds repeat.
        std::vector<int> quantities(random() % 8);
        for (int& q : quantities)
            q = int(random() % 12) - 2;
        const int per_page = 1 + int(random() % 10);
        const t_parts_list list = parts_with(quantities);
        std::vector<int> expected;
        for (size_t i = 0; i < quantities.size(); ++i)
            for (int k = 0; k < quantities[i]; ++k)
                expected.push_back(int(i));
        const int32_t pages = adhesive_label_page_count(adhesive_label_count(list), per_page);
        std::vector<int> printed;
        for (int32_t page = 1; page <= pages; ++page) {
            const std::vector<int> labels = adhesive_labels_of_page(list, per_page, page);
            // Every page but the last is full, and the last holds the rest: 29 labels at 10 per
            // page give 10, 10 and 9.
            EXPECT_EQ(int(labels.size()), page < pages ? per_page : int(expected.size()) - (pages - 1) * per_page);
            printed.insert(printed.end(), labels.begin(), labels.end());
        }
        EXPECT_EQ(printed, expected);
    }
}

TEST(AdhesiveLabels, PageGeometry)
{
    // Margins come out as whole pixels: 1 % of 2480 is 24.8 and of 3508 is 35.08, giving 24 and
    // 35.
    t_adhesive_label_settings settings;  // 8 x 3, margins 1 %
    // A4 at 300 dpi.
    const t_adhesive_label_geometry g = adhesive_label_geometry(settings, 2480, 3508);
    EXPECT_EQ(g.top, 35);
    EXPECT_EQ(g.bottom, 35);
    EXPECT_EQ(g.left, 24);
    EXPECT_EQ(g.right, 24);
    EXPECT_EQ(g.label_margin, 24);
    // Cells share what the margins leave, with integer division: 2432 / 3 = 810 and 3438 / 8 =
    // 429.
    EXPECT_EQ(g.cell_width, (2480 - 48) / 3);
    EXPECT_EQ(g.cell_height, (3508 - 70) / 8);
    EXPECT_TRUE(g.cells_have_room());
    int x = 0, y = 0;
    g.text_origin(0, x, y);
    EXPECT_EQ(x, 24 + 24);
    EXPECT_EQ(y, 35 + 24);
    // Cells are counted along a row first. The text origin sits one label margin inside the cell:
    // 24 + 24 across and 35 + 24 down.
    g.text_origin(4, x, y);  // column 1, row 1
    EXPECT_EQ(x, g.cell_width + 48);
    EXPECT_EQ(y, g.cell_height + 59);

    // Absurd or non-finite margins never give undefined numbers.
    const double absurd[] = {1e30, -1e30, std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(), 150};
    for (double margin : absurd) {
        t_adhesive_label_settings bad;
        // Whatever the margin, the box must stay within the page. Of these, only a finite margin
        // above 100 % is expected to leave the cells no room.
        bad.paper_left_margin_percent = bad.paper_top_margin_percent = bad.label_margin_percent = margin;
        const t_adhesive_label_geometry b = adhesive_label_geometry(bad, 2480, 3508);
        EXPECT_GE(b.left, 0);
        EXPECT_LE(b.left, 2480);
        EXPECT_GE(b.top, 0);
        EXPECT_LE(b.top, 3508);
        EXPECT_GE(b.label_margin, 0);
        if (std::isfinite(margin) && margin > 100)
            EXPECT_FALSE(b.cells_have_room()) << margin;
        else
            EXPECT_TRUE(b.cells_have_room()) << margin;
    }
    // Rows and columns outside 1..100 are brought to the nearer end.
    t_adhesive_label_settings zero;
    // 0 rows becomes 1 and 1000 columns becomes 100.
    zero.num_rows = 0;
    zero.num_cols = 1000;
    const t_adhesive_label_geometry z = adhesive_label_geometry(zero, 2480, 3508);
    EXPECT_EQ(z.rows, 1);
    EXPECT_EQ(z.columns, 100);
}

TEST(AdhesiveLabels, LinesOfALabel)
{
    t_part part;
    part.length = number(600);
    part.width = t_mixed_number(400, 1, 2);
    part.label = "Door";
    t_adhesive_label_settings settings;
    settings.text1 = "Thank you";
    // Lines in order: the size as length x width with the width as a mixed number, then the label,
    // the date and the custom text.
    EXPECT_EQ(adhesive_label_lines(part, settings, "12/14/26"),
              (std::vector<std::string>{"600 x 400 1/2", "Door", "12/14/26", "Thank you"}));
    part.label = "";
    settings.text1 = "";
    // The empty label keeps its line; the date goes to the third line; an
    // empty custom text gives no line.
    EXPECT_EQ(adhesive_label_lines(part, settings, "d"), (std::vector<std::string>{"600 x 400 1/2", "", "d"}));
    // With label and date hidden, their lines are dropped rather than left empty, and the custom
    // text moves up to the second line.
    settings.show_label = 0;
    settings.show_date = 0;
    settings.text1 = "Message";
    EXPECT_EQ(adhesive_label_lines(part, settings, "d"), (std::vector<std::string>{"600 x 400 1/2", "Message"}));
    settings.show_custom_text1 = 0;
    // With the custom text also off, only the size line is left.
    EXPECT_EQ(adhesive_label_lines(part, settings, "d").size(), 1u);
    EXPECT_FALSE(adhesive_label_date().empty());
}

}  // namespace
