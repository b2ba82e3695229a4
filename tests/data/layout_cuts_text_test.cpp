/*
 * Tests format_layout_cuts. Each cut becomes "(top_x#top_y#bottom_x#bottom_y)", with its sizes in
 * mixed-number form. Modes 0 and 1 give the same text, and mode 2 adds "[level]" after each cut.
 * Thickness never appears, the output replaces what the string held, and a result with no cuts
 * gives "".
 */
#include <gtest/gtest.h>

#include "data/layout_cuts_text.h"

namespace {

// Parses a mixed number such as "300 1/2". Text that is not accepted fails the test without
// stopping it.
t_mixed_number size_of(const char* text)
{
    t_mixed_number value;
    EXPECT_TRUE(parse_mixed_number(value, text)) << text;
    return value;
}

}  // namespace

TEST(LayoutCutsText, ExactTextsOfTheModes)
{
    t_sheet_result layout;
    layout.resize_cuts(3);
    layout.cuts[0].top_x = size_of("300 1/2");
    layout.cuts[0].bottom_x = size_of("300 1/2");
    layout.cuts[0].bottom_y = 600;
    layout.cuts[0].level = 1;
    layout.cuts[1].top_x = 303.7;
    layout.cuts[1].top_y = 150.25;
    layout.cuts[1].bottom_x = 1200;
    layout.cuts[1].bottom_y = 150.25;
    layout.cuts[1].level = 2;
    layout.cuts[2].top_x = size_of("0 3/8");
    layout.cuts[2].top_y = -2.5;
    layout.cuts[2].bottom_x = 1;
    layout.cuts[2].bottom_y = 2;
    layout.cuts[2].thickness = 3;  // not part of the text
    layout.cuts[2].level = -1;

    // The string starts out non-empty, to show that formatting replaces its content rather than
    // appending.
    t_string text("left over");
    format_layout_cuts(layout, 0, text);
    EXPECT_STREQ(text.c_str(), "(300 1/2#0#300 1/2#600)(303.7#150.25#1200#150.25)(0 3/8#-2.5#1#2)");
    format_layout_cuts(layout, 1, text);
    EXPECT_STREQ(text.c_str(), "(300 1/2#0#300 1/2#600)(303.7#150.25#1200#150.25)(0 3/8#-2.5#1#2)");
    format_layout_cuts(layout, 2, text);
    EXPECT_STREQ(text.c_str(), "(300 1/2#0#300 1/2#600)[1](303.7#150.25#1200#150.25)[2](0 3/8#-2.5#1#2)[-1]");

    t_sheet_result empty;
    format_layout_cuts(empty, 2, text);
    EXPECT_STREQ(text.c_str(), "");
}
