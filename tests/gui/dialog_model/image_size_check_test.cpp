/*
 * Tests the check of a typed image size. check_image_size_text trims trailing white space, reads a
 * whole number and accepts only 1 to 4096. It records the size (0 when refused), the message entry
 * and the trimmed text. image_size_message then joins the active text of that entry with the
 * trimmed text. The remaining helpers read a size without any range check and strip trailing white
 * space.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "gui/dialog_model/image_size_check.h"
#include "lang/ui_text.h"

namespace {

// One input and what the check must give for it.
struct t_case {
    const char* text;
    int32_t size;         // 0 when refused
    const char* message;  // "" when accepted
};

}  // namespace

TEST(ImageSizeCheck, AcceptsOneToFourThousandNinetySixAndReportsTheRest)
{
    // The expected messages are English, so the English texts are loaded first.
    load_texts_english();
    const t_case cases[] = {
        {"720", 720, ""},
        {"4096", 4096, ""},
        {"1", 1, ""},
        {"800  ", 800, ""},
        {"800\t\r\n", 800, ""},
        {" 640", 640, ""},  // the conversion takes leading blanks
        {"+12", 12, ""},
        {"4097", 0, "The number is too big!: 4097"},
        {"99999", 0, "The number is too big!: 99999"},
        {"0", 0, "Value must be greater than zero: 0"},
        {"-5", 0, "Value must be greater than zero: -5"},
        {"-5  ", 0, "Value must be greater than zero: -5"},
        {"12a", 0, "Invalid number: 12a"},
        {"1.5", 0, "Invalid number: 1.5"},
        {"1 5", 0, "Invalid number: 1 5"},
        {"0x10", 0, "Invalid number: 0x10"},
        {"99999999999999999999999", 0, "Invalid number: 99999999999999999999999"},
        {"", 0, "Invalid number: "},
        // Only blanks: nothing is left after trimming, which reads as 0.
        {"   ", 0, "Value must be greater than zero: "},
    };
    for (const t_case& c : cases) {
        t_image_size_check check = check_image_size_text(c.text);
        EXPECT_EQ(check.size, c.size) << "\"" << c.text << "\"";
        // In every case, acceptance and a non-zero size go together.
        EXPECT_EQ(check.accepted(), c.size != 0) << "\"" << c.text << "\"";
        EXPECT_EQ(image_size_message(check), c.message) << "\"" << c.text << "\"";
    }
}

TEST(ImageSizeCheck, RefusalNamesItsEntryAndTheTrimmedText)
{
    t_image_size_check big = check_image_size_text("5000 \t");
    // Entry 419 is the too-big text, as the next test shows by replacing it. Entry 386 goes with
    // zero or less, and entry 144 goes with text that is not a number, including null and empty.
    // Accepted text has entry -1 and an empty message.
    EXPECT_EQ(big.message_entry, 419);
    EXPECT_EQ(big.shown_text, "5000");
    EXPECT_EQ(check_image_size_text("0").message_entry, 386);
    EXPECT_EQ(check_image_size_text("x").message_entry, 144);
    EXPECT_EQ(check_image_size_text(nullptr).message_entry, 144);
    t_image_size_check empty = check_image_size_text("");
    EXPECT_EQ(empty.message_entry, 144);
    EXPECT_EQ(empty.shown_text, "");
    t_image_size_check good = check_image_size_text("1024 ");
    EXPECT_EQ(good.message_entry, -1);
    EXPECT_EQ(image_size_message(good), "");
}

TEST(ImageSizeCheck, MessageFollowsTheActiveTexts)
{
    // The message is built from the table as it is now, not from fixed
    // English: a changed entry shows in the next message.
    t_ui_text_item item(419, "Zu groß");
    // Only entry 419 is stored here. The English table is reloaded afterwards so that later checks
    // see the usual messages again.
    store_ui_texts(&item, 1);
    EXPECT_EQ(image_size_message(check_image_size_text("4097")), "Zu groß: 4097");
    load_texts_english();
    EXPECT_EQ(image_size_message(check_image_size_text("4097")), "The number is too big!: 4097");
}

TEST(ImageSizeCheck, SizeReadBackIsTheIntegerOrZero)
{
    EXPECT_EQ(image_size_from_text("720"), 720);
    EXPECT_EQ(image_size_from_text("800  "), 800);
    EXPECT_EQ(image_size_from_text("-5"), -5);
    EXPECT_EQ(image_size_from_text("12a"), 0);
    EXPECT_EQ(image_size_from_text(""), 0);
    EXPECT_EQ(image_size_from_text(nullptr), 0);
    // Values are read within the 32-bit range: 2147483647 reads back, and one past either end
    // gives 0. The value -5 is returned as it is, since no range check applies here.
    EXPECT_EQ(image_size_from_text("2147483647"), INT32_MAX);
    EXPECT_EQ(image_size_from_text("2147483648"), 0);
    EXPECT_EQ(image_size_from_text("-2147483649"), 0);
}

TEST(ImageSizeCheck, TrailingWhiteSpaceOnly)
{
    // Leading blanks stay, while trailing tab, line feed, return, vertical tab and form feed all
    // go.
    EXPECT_EQ(without_trailing_white_space("  a b \t\n\r\v\f"), "  a b");
    EXPECT_EQ(without_trailing_white_space("   "), "");
    EXPECT_EQ(without_trailing_white_space(nullptr), "");
}
