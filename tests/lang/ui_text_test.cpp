/*
 * Tests for the fixed layout of the UI text table, the English table, name-based language
 * selection, how stores overwrite buffers, and the time-stamp format. Most tests first call
 * `apply_language("English")` or `fill_every_entry_with` so that earlier tests cannot leave text
 * behind that a comparison would then pick up. The byte-level tests depend on the helpers in
 * `ui_text_checks` that read whole buffers, tails included.
 */
#include "ui_text_checks.h"

#include "lang/ui_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <regex>
#include <string>
#include <vector>

using ::testing::IsEmpty;

namespace
{

// The English table is loaded directly rather than chosen by name, so this reference does not
// depend on the name lookup that the selection tests are checking.
std::vector<std::string> english_texts()
{
    load_texts_english();
    return ui_text_all_texts();
}

} // namespace

// Checks every entry's capacity against the listed classes, with 352 bytes as the default, and
// checks that buffers sit back to back in entry order with no gaps.
TEST(UiTextTable, CapacitiesAreTheListedOnesAndBuffersFollowInEntryOrder)
{
    struct t_capacity_class
    {
        std::size_t capacity;
        std::vector<int> entries;
    };
    const std::vector<t_capacity_class> classes = {
        {32, {582, 583, 596, 598, 599, 602, 603, 604, 605, 606}},
        {48, {597}},
        {64, {68, 78, 79, 560, 561, 562, 569, 589, 592, 593, 594}},
        {80, {595}},
        {112, {307, 308, 402, 411, 412, 419, 522, 523, 527, 528, 529, 530, 531, 535, 536, 537,
               538, 539, 540, 541, 542, 543, 544, 545, 546, 547, 550, 551, 552, 555, 556, 557,
               558, 559, 563, 564, 566, 567, 568, 570, 573, 584, 585, 588, 600, 601}},
        {160, {574, 575, 576, 577, 578, 579, 586, 591}},
        {208, {524, 532, 533, 534, 553, 580, 581, 587, 590}},
        {256, {571}},
        {304, {572}},
        {400, {565}},
        {512, {127, 209, 325, 370}},
        {608, {56}},
        {672, {403}},
        {704, {7, 73, 177, 260}},
        {864, {420}},
        {1008, {202}},
        {3168, {368}},
    };
    std::vector<std::size_t> expected(ui_text_last_entry + 1, 352);
    // Entry 237 has no buffer, so its capacity must read as 0.
    expected[237] = 0;
    for (const t_capacity_class& c : classes)
        for (int entry : c.entries)
            expected[entry] = c.capacity;

    std::size_t total = 0;
    int buffers = 0;
    int previous = -1;
    for (int entry = 0; entry <= ui_text_last_entry; ++entry)
    {
        EXPECT_EQ(ui_text_capacity(entry), expected[entry]) << "entry " << entry;
        if (!ui_text_has_entry(entry))
            continue;
        ++buffers;
        total += ui_text_capacity(entry);
        // Each buffer must start exactly at the end of the previous existing one. For 238 this
        // means the previous existing entry is 236, because 237 is skipped.
        if (previous >= 0)
        {
            EXPECT_EQ(ui_text(entry), ui_text(previous) + ui_text_capacity(previous))
                << "entry " << entry << " does not start where entry " << previous << " ends";
        }
        previous = entry;
    }
    // The count is 606 because entries 0 to 606 make 607 numbers, minus 237.
    EXPECT_EQ(buffers, 606);
    EXPECT_EQ(total, 199008u);
    // Entry 606's capacity is 32, so this span from the first byte to the end of the last buffer
    // must equal the summed capacities.
    EXPECT_EQ(ui_text(606) + 32 - ui_text(0), 199008);
}

// Numbers without a buffer must give zero capacity and an empty, non-null text that does not point
// into the table. Writing through such a pointer therefore cannot damage any entry.
TEST(UiTextTable, NumbersThatNameNoBufferAreRefused)
{
    apply_language("English");
    const char* first = ui_text(0);
    const char* end = ui_text(606) + ui_text_capacity(606);
    for (int entry : {237, -1, 607, 100000, -100000})
    {
        EXPECT_FALSE(ui_text_has_entry(entry)) << entry;
        EXPECT_EQ(ui_text_capacity(entry), 0u) << entry;
        const char* text = ui_text(entry);
        ASSERT_NE(text, nullptr) << entry;
        EXPECT_STREQ(text, "") << entry;
        EXPECT_FALSE(text >= first && text < end) << "entry " << entry << " answered a table buffer";
    }
    // 236 and 238 are neighbours in storage: nothing lies between them.
    EXPECT_EQ(ui_text(238), ui_text(236) + 352);
}

// `ui_text_fits` counts the NUL in the size, so entry 560 with its 64-byte capacity takes 63
// characters plus the NUL. A number without a buffer fits nothing, and a zero size never fits.
TEST(UiTextTable, FitTestCountsTheNul)
{
    static_assert(ui_text_fits(560, 64) && !ui_text_fits(560, 65), "64-byte entry");
    static_assert(ui_text_fits(368, 3168) && !ui_text_fits(368, 3169), "largest entry");
    static_assert(ui_text_fits(606, 32) && !ui_text_fits(606, 33), "last entry");
    static_assert(!ui_text_fits(237, 1) && !ui_text_fits(607, 1) && !ui_text_fits(0, 0), "no buffer");
    // "c:\\temp" is 7 characters plus the NUL, which makes 8 plain bytes. "c:\temp" is 6
    // characters, one of them a tab, so it is refused.
    static_assert(ui_text_bytes_are_plain("c:\\temp", 8) && !ui_text_bytes_are_plain("c:\temp", 7),
                  "a tab is a control byte");
    // The NUL must be the last byte counted: "a\0b" has one in the middle, and "ab" with size 2
    // has none.
    static_assert(!ui_text_bytes_are_plain("a\0b", 4) && !ui_text_bytes_are_plain("ab", 2),
                  "exactly one NUL, at the end");
}

TEST(EnglishTexts, ReadEntriesAreByteExact)
{
    apply_language("English");
    int count = 0;
    for (const t_shown_entry& shown : shown_entries)
    {
        ++count;
        EXPECT_EQ(ui_text_capacity(shown.entry), shown.capacity) << "entry " << shown.entry;
        EXPECT_EQ(std::string(ui_text(shown.entry)), std::string(shown.text)) << "entry " << shown.entry;
    }
    EXPECT_EQ(count, 127);
}

TEST(EnglishTexts, EveryEntryIsSetAndSound)
{
    // Blanking every buffer first means that any entry the English table leaves unset ends up
    // empty and is reported as a fault.
    fill_every_entry_with("");
    apply_language("English");
    EXPECT_THAT(ui_text_all_faults(), IsEmpty());
}

TEST(EnglishTexts, WindowsPathKeepsItsBackslash)
{
    apply_language("English");
    const std::string text = ui_text(56);
    EXPECT_NE(text.find("(for instance c:\\temp)."), std::string::npos) << text;
    EXPECT_EQ(text.find('\t'), std::string::npos);
    EXPECT_EQ(text, "You may not have enough rights. Please check or change the working directory "
                    "from menu Settings | Working directory to a folder where you have rights to "
                    "write (for instance c:\\temp).");
    // In the 7 characters "\temp)." at the end, the first is index size-7, and it must be a real
    // backslash.
    EXPECT_EQ(text[text.size() - 7], '\\');
}

// Names must match exactly, case and spaces included. Each unknown name, and a null name, must
// still rewrite the whole table to English over the marker.
TEST(LanguageSelection, NamesThatMatchNoSelectionNameGiveEnglish)
{
    const std::vector<std::string> english = english_texts();
    for (const char* name : {"english", "", "Romanian", "ENGLISH", "English ", " English", "Englis",
                             "Afrikaans\n", "Fran\xC3\xA7" "ais"})
    {
        EXPECT_EQ(find_language_table(name), nullptr) << name;
        fill_every_entry_with("marker");
        apply_language(name);
        EXPECT_EQ(ui_text_all_texts(), english) << "name \"" << name << "\"";
    }
    fill_every_entry_with("marker");
    apply_language(nullptr);
    EXPECT_EQ(ui_text_all_texts(), english) << "null name";
}

// Checks both the table's stored fields and the result of applying it by name.
TEST(LanguageSelection, EnglishSelectsTheEnglishTable)
{
    const t_language_table* table = find_language_table("English");
    ASSERT_NE(table, nullptr);
    EXPECT_STREQ(table->name, "English");
    EXPECT_EQ(table->load, &load_texts_english);

    const std::vector<std::string> english = english_texts();
    fill_every_entry_with("marker");
    apply_language("English");
    EXPECT_EQ(ui_text_all_texts(), english);
}

// After each store or apply, entry 3's bytes must equal a model in which only the text and its NUL
// are overwritten. For example, "Pi" over "Pieces\0that..." gives "Pi\0ces\0that...".
TEST(TableWrites, ShorterTextLeavesTheOldTailAfterItsNul)
{
    apply_language("English");
    // A model of entry 3's buffer: every write replaces exactly the text and
    // its NUL at the start and leaves the rest as it was.
    std::string model = ui_text_buffer_bytes(3);
    const auto write_model = [&model](const std::string& text) {
        // `replace` overwrites text.size()+1 bytes, which is the text plus its NUL, so the buffer
        // keeps its size and the rest of the old bytes.
        model.replace(0, text.size() + 1, text + '\0');
    };

    const t_ui_text_item long_text[] = {{3, "Pieces that were cut from the sheet"}};
    store_ui_texts(long_text);
    write_model("Pieces that were cut from the sheet");
    EXPECT_STREQ(ui_text(3), "Pieces that were cut from the sheet");
    EXPECT_EQ(ui_text_buffer_bytes(3), model);

    apply_language("English");
    write_model("Pieces");
    EXPECT_STREQ(ui_text(3), "Pieces");
    EXPECT_EQ(ui_text_buffer_bytes(3), model);
    // The 7 bytes "Pieces\0" are skipped, leaving the tail of the longer text written before.
    EXPECT_EQ(std::string(ui_text(3) + 7), "that were cut from the sheet") << "the old tail stays";

    const t_ui_text_item shorter[] = {{3, "Pi"}};
    store_ui_texts(shorter);
    write_model("Pi");
    EXPECT_STREQ(ui_text(3), "Pi");
    EXPECT_EQ(ui_text_buffer_bytes(3), model);
    EXPECT_EQ(std::string(ui_text(3), 7), std::string("Pi\0ces\0", 7));

    apply_language("English");
    write_model("Pieces");
    EXPECT_EQ(ui_text_buffer_bytes(3), model);
}

// A partial store must change only the item's size bytes at each listed entry's offset. The
// neighbouring entries 555, 561 and 605 keep their English text.
TEST(TableWrites, EntriesATableDoesNotSetKeepTheirBytes)
{
    apply_language("English");
    const std::string before = ui_text_all_bytes();

    const t_ui_text_item partial[] = {{560, "Wie es ist"}, {202, "Nicht alle Teile"}, {606, "Summe"}};
    store_ui_texts(partial);

    std::string expected = before;
    for (const t_ui_text_item& item : partial)
    {
        // The offset is measured from entry 0, which matches the position of the same bytes in the
        // `ui_text_all_bytes` snapshot.
        const std::size_t offset = static_cast<std::size_t>(ui_text(item.entry) - ui_text(0));
        expected.replace(offset, item.size, std::string(item.text, item.size));
    }
    EXPECT_EQ(ui_text_all_bytes(), expected);
    EXPECT_STREQ(ui_text(555), "Printing");
    EXPECT_STREQ(ui_text(561), "Automatic");
    EXPECT_STREQ(ui_text(605), "Relative");
}

// The marker fill is longer than most English texts, so English leaves marker tails behind.
// Applying English again, or an unknown name that falls back to English, must reproduce exactly
// the same bytes, tails included.
TEST(TableWrites, ApplyingTheSameTableTwiceChangesNothing)
{
    fill_every_entry_with("A text longer than most English texts of the table");
    apply_language("English");
    const std::string once = ui_text_all_bytes();
    apply_language("English");
    EXPECT_EQ(ui_text_all_bytes(), once);
    apply_language("Klingon");
    EXPECT_EQ(ui_text_all_bytes(), once);
}

// Each bad item would break one storing rule: no buffer (237, 607, -1), 65 bytes for 64, a tab, an
// inner NUL, or a null text. A null array with a non-zero count is also passed, and the table must
// not change by a single byte.
TEST(TableWrites, ItemsThatCannotBeStoredWriteNothing)
{
    apply_language("English");
    const std::string before = ui_text_all_bytes();
    // Built at run time, so the compile-time check does not stop them here.
    const std::string too_long(64, 'x');
    std::vector<t_ui_text_item> bad = {
        t_ui_text_item{237, "no such entry"},
        t_ui_text_item{607, "no such entry"},
        t_ui_text_item{-1, "no such entry"},
        t_ui_text_item{560, "x"},
        t_ui_text_item{3, "tab"},
        t_ui_text_item{4, "nul"},
        t_ui_text_item{5, "x"},
    };
    // The text's pointer and size are changed after construction so that the item can hold a text
    // that its constructor's check would reject.
    bad[3].text = too_long.c_str();
    bad[3].size = too_long.size() + 1; // 65 bytes into a 64-byte buffer
    bad[4].text = "a\tb";
    bad[5].text = "a\0b";
    bad[5].size = 4;
    bad[6].text = nullptr;
    store_ui_texts(bad.data(), bad.size());
    store_ui_texts(nullptr, 3);
    EXPECT_EQ(ui_text_all_bytes(), before);
}

// `std::tm` counts years from 1900 and months from 0, so the fields are converted before
// formatting. Every field after the year is zero-padded to two digits and joined with "_".
TEST(TimeStamp, FormatsYearMonthDayHourMinuteSecond)
{
    struct t_case
    {
        int year, month, day, hour, minute, second;
        const char* expected;
    };
    const t_case cases[] = {
        {2021, 3, 7, 9, 5, 3, "2021_03_07_09_05_03"},
        {1999, 12, 31, 23, 59, 59, "1999_12_31_23_59_59"},
        {2000, 1, 1, 0, 0, 0, "2000_01_01_00_00_00"},
        {2038, 1, 19, 13, 14, 7, "2038_01_19_13_14_07"},
    };
    for (const t_case& c : cases)
    {
        std::tm time{};
        time.tm_year = c.year - 1900;
        time.tm_mon = c.month - 1;
        time.tm_mday = c.day;
        time.tm_hour = c.hour;
        time.tm_min = c.minute;
        time.tm_sec = c.second;
        EXPECT_EQ(time_stamp_string(time), c.expected);
    }
}

// Only the form of the current stamp is checked: month 01 to 12, hour 00 to 23, minute 00 to 59
// and second 00 to 69.
TEST(TimeStamp, CurrentTimeHasTheSameForm)
{
    const std::string stamp = time_stamp_string();
    EXPECT_TRUE(std::regex_match(stamp, std::regex(R"(\d{4}_(0[1-9]|1[0-2])_\d\d_([01]\d|2[0-3])_[0-5]\d_[0-6]\d)")))
        << stamp;
    // The first four characters are compared as text, which gives numeric order here because the
    // pattern has already required exactly four digits.
    EXPECT_GE(stamp.substr(0, 4), std::string("2021"));
}
