// Rules of the Russian, Ukrainian, Bulgarian, Czech, Croatian, Greek and
// Romanian tables that their records cannot state: punctuation of the
// questions and of the "not all pieces" message, the Romanian s and t
// letters, and which earlier texts survive a switch of language.

#include "text_search.h"
#include "ui_text_checks.h"

#include "lang/ui_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

std::u32string code_points_of(int entry)
{
    std::u32string code_points;
    EXPECT_TRUE(decode_utf8(ui_text(entry), code_points)) << entry;
    return code_points;
}

std::vector<std::string> texts_after_start_up(const char* name)
{
    apply_language("English");
    apply_language(name);
    return ui_text_all_texts();
}

} // namespace

// The message of entry 202 lists four causes; how each table separates them.
TEST(SlavicGreekRomanianRules, NotAllPiecesMessageSeparatesItsFourCauses)
{
    struct t_case
    {
        const char* language;
        const char* holds;             // a part the message must hold
        std::size_t semicolons;        // ";" in the whole message
        std::size_t semicolons_blanks; // ";" followed by two blanks
        std::size_t full_stops;        // "." in the whole message
    };
    const t_case cases[] = {
        // Russian: three causes end in ";" and two blanks, the third in capitals.
        {"Russian", "НЕ СОВПАДАЮТ;  ", 3, 3, 2},
        {"Ukrainian", "Можливі причини: ", 3, 0, 2},
        // Romanian: the first two causes are joined by a comma.
        {"Romana", "magazie, piesele", 2, 0, 2},
    };
    for (const t_case& c : cases)
    {
        apply_language(c.language);
        const std::string text = ui_text(202);
        EXPECT_NE(text.find(c.holds), std::string::npos) << c.language << ": " << text;
        EXPECT_EQ(count_of(text, ";"), c.semicolons) << c.language << ": " << text;
        EXPECT_EQ(count_of(text, ";  "), c.semicolons_blanks) << c.language << ": " << text;
        EXPECT_EQ(count_of(text, ";   "), 0u) << c.language << ": " << text;
        EXPECT_EQ(count_of(text, "."), c.full_stops) << c.language << ": " << text;
        EXPECT_TRUE(ends_with(text, ".")) << c.language << ": " << text;
        // The causes follow the colon; the message opens with one sentence.
        EXPECT_EQ(count_of(text, ":"), 1u) << c.language << ": " << text;
        EXPECT_LT(text.find('.'), text.find(':')) << c.language << ": " << text;
        EXPECT_LT(text.find(':'), text.find(';')) << c.language << ": " << text;
    }
}

TEST(SlavicGreekRomanianRules, GreekQuestionsEndWithTheAsciiSemicolon)
{
    apply_language("Greek");
    for (int entry : {83, 85, 278})
        EXPECT_TRUE(ends_with(ui_text(entry), ";")) << entry << ": " << ui_text(entry);
    EXPECT_STREQ(ui_text(83), "Θέλετε να διαγράψετε τα δεδομένα;");
    for (const t_shown_entry& shown : shown_entries)
    {
        const std::u32string code_points = code_points_of(shown.entry);
        EXPECT_EQ(code_points.find(U'?'), std::u32string::npos) << shown.entry << ": " << ui_text(shown.entry);
        EXPECT_EQ(code_points.find(U'\u037E'), std::u32string::npos) << shown.entry << ": " << ui_text(shown.entry);
    }
}

TEST(SlavicGreekRomanianRules, RomanianUsesTheCommaBelowLettersButInTheWidthHeading)
{
    apply_language("English");
    apply_language("Romana");
    EXPECT_STREQ(ui_text(396), "L\u0103\u0163ime");
    EXPECT_STREQ(ui_text(233), "Pre\u021B");
    for (int entry = 0; entry <= ui_text_last_entry; ++entry)
    {
        if (!ui_text_has_entry(entry))
            continue;
        const std::string text = ui_text(entry);
        const std::u32string code_points = code_points_of(entry);
        // No cedilla letters: the s and t with a mark below are U+0218,
        // U+0219 and U+021B; the t with cedilla U+0163 stands only in 396.
        for (char32_t cedilla : {U'\u015E', U'\u015F', U'\u0162'})
            EXPECT_EQ(code_points.find(cedilla), std::u32string::npos) << entry << ": " << text;
        if (entry != 396)
        {
            EXPECT_EQ(code_points.find(U'\u0163'), std::u32string::npos) << entry << ": " << text;
        }
        // No Romanian text begins or ends with a blank, unread ones included.
        ASSERT_FALSE(text.empty()) << entry;
        EXPECT_NE(text.front(), ' ') << entry << ": \"" << text << "\"";
        EXPECT_NE(text.back(), ' ') << entry << ": \"" << text << "\"";
    }
}

TEST(SlavicGreekRomanianRules, OnlyTheNameRomanaSelectsTheRomanianTable)
{
    const std::vector<std::string> english = texts_after_start_up("English");
    const std::vector<std::string> romanian = texts_after_start_up("Romana");
    EXPECT_NE(romanian, english);
    for (const char* name : {"Romanian", "romana", "Română", "Romana "})
        EXPECT_EQ(texts_after_start_up(name), english) << name;
}

// Bulgarian and Czech also set 597-599 and 601; every other of the seven
// tables leaves them, and all seven leave 602-606.
TEST(SlavicGreekRomanianRules, SwitchesKeepTheEntriesATableLeaves)
{
    struct t_case
    {
        const char* first;
        const char* second;
        int entry;
        const char* from; // the table whose text the entry holds after both
    };
    const t_case cases[] = {
        {"English", "Bulgarian", 597, "Bulgarian"},
        {"English", "Bulgarian", 598, "Bulgarian"},
        {"English", "Bulgarian", 599, "Bulgarian"},
        {"English", "Bulgarian", 601, "Bulgarian"},
        {"English", "Bulgarian", 602, "English"},
        {"English", "Czech", 606, "English"},
        {"Czech", "Russian", 597, "Czech"},
        {"Czech", "Ukrainian", 601, "Czech"},
        {"Bulgarian", "Greek", 599, "Bulgarian"},
        {"Bulgarian", "Croatian", 598, "Bulgarian"},
        {"Czech", "Romana", 597, "Czech"},
        {"Russian", "Bulgarian", 597, "Bulgarian"},
        {"Czech", "Greek", 598, "Czech"},
        {"Bulgarian", "Ukrainian", 601, "Bulgarian"},
    };
    for (const t_case& c : cases)
    {
        const std::string expected = texts_after_start_up(c.from)[c.entry];
        fill_every_entry_with("#marker#");
        apply_language(c.first);
        apply_language(c.second);
        EXPECT_EQ(ui_text(c.entry), expected) << c.first << " then " << c.second << ", entry " << c.entry;
    }
    // The Bulgarian and Czech texts of these entries are their own.
    for (int entry : {597, 598, 599, 601})
    {
        const std::string english = texts_after_start_up("English")[entry];
        EXPECT_NE(texts_after_start_up("Bulgarian")[entry], english) << entry;
        EXPECT_NE(texts_after_start_up("Czech")[entry], english) << entry;
    }
    apply_language("Bulgarian");
    for (int entry : {597, 598, 599, 601})
        EXPECT_GE(code_points_of(entry).front(), U'\u0400') << entry << ": " << ui_text(entry);
}

TEST(SlavicGreekRomanianRules, TrailingBlanksWhereTheCaptionsKeepThem)
{
    struct t_case
    {
        const char* language;
        int entry;
    };
    // The results CSV takes Russian 199 with its blank; 504 is a caption.
    const t_case cases[] = {
        {"Russian", 199}, {"Russian", 504}, {"Ukrainian", 504}, {"Greek", 504}, {"Croatian", 504},
    };
    for (const t_case& c : cases)
    {
        apply_language(c.language);
        const std::string text = ui_text(c.entry);
        EXPECT_TRUE(ends_with(text, " ") && !ends_with(text, "  ")) << c.language << " " << c.entry;
        EXPECT_NE(text.front(), ' ') << c.language << " " << c.entry;
    }
}
