// Rules of the Thai, Arabic, Dutch, Norwegian, Danish, Estonian and Finnish
// tables that their records cannot state: letter sets, the form of the
// "not all pieces placed" message, shared words, and entry 555, which some
// of these tables leave to the table applied before.

#include "language_expectation.h"
#include "ui_text_checks.h"

#include "lang/ui_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// Index of the message checked by NotAllPlacedMessage; the Slavic, Greek and Romanian rules read
// the same index.
constexpr int not_all_placed_entry = 202;

// The texts of every entry after start-up with the language (English first).
std::vector<std::string> start_up_texts(const char* name)
{
    // English goes first so that entries the named table leaves unset hold English text, not
    // whatever an earlier test or case applied last.
    apply_language("English");
    apply_language(name);
    return ui_text_all_texts();
}

std::u32string code_points_of(const std::string& text)
{
    std::u32string code_points;
    // A failed decode fails the test but still returns the code points read so far, so callers go
    // on checking.
    EXPECT_TRUE(decode_utf8(text, code_points)) << text;
    return code_points;
}

// Calls `check(entry, text)` for every entry the language's table sets.
template <typename t_check>
void for_each_set_entry(const char* name, t_check check)
{
    // ASSERT_NE in this void helper returns only from the helper, so a language without a record
    // ends the helper with no check run while the calling test goes on.
    const t_language_expectation* expected = find_language_expectation(name);
    ASSERT_NE(expected, nullptr) << name;
    const std::vector<std::string> texts = start_up_texts(name);
    // Entries that do not exist, and those the record leaves unset, are skipped, so texts
    // inherited from English are never held to the language's rules.
    for (int entry = 0; entry <= ui_text_last_entry; ++entry)
        if (ui_text_has_entry(entry) && !leaves_unset(*expected, entry))
            check(entry, texts[entry]);
}

// Empty parts are kept: "a;;b;" gives {"a", "", "b", ""} and an empty text gives {""}, so a
// doubled or trailing separator shows up as an empty part.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;)
    {
        const std::string::size_type end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

} // namespace

// Entry 555 titles the printing-font group. Danish sets it; Estonian, Finnish
// and Norwegian leave the text of the table applied before.
TEST(PrintingTitle, FollowsTheLastTableThatSetsIt)
{
    struct t_case
    {
        const char* first;
        const char* second;
        const char* printing;
    };
    // When the second table leaves 555 unset, the first table's text survives: French then Finnish
    // keeps "Impression", and Polish then Norwegian keeps "Drukuj"; English sets 555, so Danish
    // then English gives "Printing".
    const t_case cases[] = {
        {"English", "Estonian", "Printing"},  {"English", "Finnish", "Printing"},
        {"English", "Norwegian", "Printing"}, {"English", "Danish", "Trykning"},
        {"Estonian", "Danish", "Trykning"},   {"Italian", "Danish", "Trykning"},
        {"French", "Finnish", "Impression"},  {"Polish", "Norwegian", "Drukuj"},
        {"Danish", "Estonian", "Trykning"},   {"Danish", "English", "Printing"},
    };
    for (const t_case& c : cases)
    {
        // Each case starts from English so that entry 555 left by the previous case cannot leak
        // into this one.
        apply_language("English");
        apply_language(c.first);
        apply_language(c.second);
        EXPECT_STREQ(ui_text(555), c.printing) << c.first << " then " << c.second;
    }
    // Finnish sets 504 itself, so it holds the Finnish caption with its trailing blank whatever
    // French left there.
    apply_language("French");
    apply_language("Finnish");
    EXPECT_STREQ(ui_text(504), "taulukot ");
}

TEST(ArabicTable, LeavesTheDiagramsEntry)
{
    apply_language("English");
    apply_language("Arabic");
    // Arabic leaves entry 79 unset: after the English start-up it reads "Diagrams", and after
    // Danish it keeps the Danish text.
    EXPECT_STREQ(ui_text(79), "Diagrams");
    apply_language("Danish");
    const std::string danish = ui_text(79);
    apply_language("Arabic");
    EXPECT_EQ(std::string(ui_text(79)), danish);
}

TEST(ThaiTable, SharedWords)
{
    const std::vector<std::string> texts = start_up_texts("Thai");
    // The same Thai word must serve entries 3 and 216, and another must serve entries 271 and 424.
    EXPECT_EQ(texts[3], "ชิ้น");
    EXPECT_EQ(texts[216], "ชิ้น");
    EXPECT_EQ(texts[271], "แถว");
    EXPECT_EQ(texts[424], "แถว");
}

// Every character outside ASCII lies in the Thai block (3 bytes each), and
// no entry writes a Thai digit.
TEST(ThaiTable, ThaiBlockOnlyAndAsciiDigits)
{
    // Every code point of the Thai block takes 3 bytes in UTF-8, so the byte count must equal the
    // ASCII bytes plus 3 per non-ASCII character; 2 ASCII and 4 Thai characters make 14 bytes.
    for_each_set_entry("Thai", [](int entry, const std::string& text) {
        std::size_t non_ascii = 0;
        for (char32_t c : code_points_of(text))
        {
            if (c < 0x80)
                continue;
            ++non_ascii;
            EXPECT_TRUE(is_thai(c)) << "entry " << entry << " \"" << text << "\"";
            // U+0E50 to U+0E59 are the Thai digits, which no entry may hold.
            EXPECT_FALSE(c >= 0xE50 && c <= 0xE59) << "entry " << entry << " holds a Thai digit";
        }
        const auto ascii = static_cast<std::size_t>(
            std::count_if(text.begin(), text.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; }));
        EXPECT_EQ(text.size(), ascii + 3 * non_ascii) << "entry " << entry;
    });
    // The 64-byte choices of the print direction hold at most 21 characters.
    const std::vector<std::string> texts = start_up_texts("Thai");
    // 21 Thai characters of 3 bytes each make 63 bytes, which leaves room for the terminator in 64
    // bytes.
    for (int entry : {560, 561, 562})
        EXPECT_LE(code_points_of(texts[entry]).size(), 21u) << "entry " << entry;
}

TEST(ArabicTable, ReadingOrderWithoutFormatCharacters)
{
    for_each_set_entry("Arabic", [](int entry, const std::string& text) {
        for (char32_t c : code_points_of(text))
        {
            // U+061C, the zero-width and mark characters U+200B to U+200F, the embeddings and
            // overrides U+202A to U+202E, and the isolates U+2066 to U+2069.
            const bool format = c == 0x61C || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
                                (c >= 0x2066 && c <= 0x2069);
            EXPECT_FALSE(format) << "entry " << entry << " holds a direction or zero-width character";
        }
    });
    const std::vector<std::string> texts = start_up_texts("Arabic");
    for (const t_shown_entry& shown : shown_entries)
    {
        const std::u32string code_points = code_points_of(texts[shown.entry]);
        // Digits, punctuation and the common marks are passed over; the first real letter must be
        // Arabic, not Latin.
        const auto first_letter = std::find_if(code_points.begin(), code_points.end(), [](char32_t c) {
            return is_ascii_letter(c) || (c >= 0x80 && !is_common_mark(c));
        });
        ASSERT_NE(first_letter, code_points.end()) << "entry " << shown.entry;
        EXPECT_TRUE(is_arabic(*first_letter)) << "entry " << shown.entry;
        EXPECT_EQ(code_points.find(U'?'), std::u32string::npos) << "entry " << shown.entry;
        // Shown entries may hold neither the ASCII question mark nor U+06D4.
        EXPECT_EQ(code_points.find(U'\u06D4'), std::u32string::npos) << "entry " << shown.entry;
    }
    for (int question : {83, 85, 278})
    {
        const std::u32string code_points = code_points_of(texts[question]);
        ASSERT_FALSE(code_points.empty());
        // The three questions must end with the Arabic question mark U+061F.
        EXPECT_EQ(code_points.back(), U'\u061F') << "entry " << question;
    }
}

// The letters beyond ASCII that each Latin table may use.
TEST(LatinTables, LettersOutsideAsciiAreTheLanguages)
{
    struct t_case
    {
        const char* name;
        std::u32string letters;
    };
    const t_case cases[] = {
        {"Dutch", U"ëïöüéÉ"},
        {"Norwegian", U"åæøÅÆØé"},
        {"Danish", U"åæøÅÆØé"},
        {"Estonian", U"õäöüÕÄÖÜšžŠŽ"},
        {"Finnish", U"äöÄÖåÅ"},
    };
    for (const t_case& c : cases)
    {
        for_each_set_entry(c.name, [&c](int entry, const std::string& text) {
            for (char32_t ch : code_points_of(text))
            {
                // The common marks are allowed in any table; every other non-ASCII code point must
                // be in the language's letter set.
                if (ch >= 0x80 && !is_common_mark(ch))
                {
                    EXPECT_NE(c.letters.find(ch), std::u32string::npos)
                        << c.name << " entry " << entry << " \"" << text << "\"";
                }
            }
        });
    }
}

// The message shown when not all pieces were placed: the lead-in ends with a
// colon and four causes follow, separated as each language separates them.
TEST(NotAllPlacedMessage, FourCausesAfterTheLeadIn)
{
    struct t_case
    {
        const char* name;
        char separator;
        bool ascii_only;
        bool full_stops;
        const char* must_hold;
    };
    const t_case cases[] = {
        {"Thai", ' ', false, false, nullptr},
        {"Dutch", ';', true, true, nullptr},
        {"Danish", '.', false, true, nullptr},
        {"Estonian", '.', false, true, nullptr},
        {"Finnish", '.', false, true, nullptr},
        {"Arabic", '.', false, true, nullptr},
        {"Norwegian", '.', false, true, "Hjelp | Service | Lagre alt"},
    };
    for (const t_case& c : cases)
    {
        const std::string text = start_up_texts(c.name)[not_all_placed_entry];
        // The lead-in runs up to the first ": ", and no colon may follow it.
        const std::string::size_type colon = text.find(": ");
        ASSERT_NE(colon, std::string::npos) << c.name;
        EXPECT_EQ(text.find(':', colon + 1), std::string::npos) << c.name;
        std::string causes = text.substr(colon + 2);
        // Without dropping the closing full stop, the split would end with an empty part; "A. B.
        // C. D." becomes {"A", "B", "C", "D"} once the leading blanks are stripped.
        if (c.separator == '.' && !causes.empty() && causes.back() == '.')
            causes.pop_back();
        std::vector<std::string> parts = split(causes, c.separator);
        if (c.separator == '.')
            for (std::string& part : parts)
                part.erase(0, part.find_first_not_of(' '));
        // The Norwegian message also carries two sentences of a report after the causes, which
        // makes six parts.
        if (c.must_hold == nullptr)
            EXPECT_EQ(parts.size(), 4u) << c.name << ": " << causes;
        else
            EXPECT_EQ(parts.size(), 6u) << c.name << ": the causes and the two sentences of the report";
        for (const std::string& part : parts)
            EXPECT_FALSE(part.empty()) << c.name;
        // The Thai message must hold no full stop; every other case must hold at least one.
        EXPECT_EQ(text.find('.') != std::string::npos, c.full_stops) << c.name;
        if (c.ascii_only)
        {
            EXPECT_TRUE(std::all_of(text.begin(), text.end(),
                                    [](char b) { return static_cast<unsigned char>(b) < 0x80; }))
                << c.name;
        }
        if (c.must_hold != nullptr)
        {
            EXPECT_NE(text.find(c.must_hold), std::string::npos) << c.name;
        }
        else
        {
            // A "|" may appear only in the Norwegian menu path named by must_hold.
            EXPECT_EQ(text.find('|'), std::string::npos) << c.name;
        }
    }
}

TEST(DutchTable, UpdatesIsTranslated)
{
    // Entry 543 must hold a Dutch text rather than the literal "Updates".
    EXPECT_NE(start_up_texts("Dutch")[543], "Updates");
}
