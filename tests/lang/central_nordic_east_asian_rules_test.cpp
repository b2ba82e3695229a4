// Rules of the Slovak, Slovenian, Swedish, Chinese, Korean, Hungarian and
// Latvian tables that their records cannot state: letter sets, the form of
// the "not all pieces placed" message, Chinese punctuation, and the entries
// these tables leave to the table applied before.

#include "language_expectation.h"
#include "ui_text_checks.h"

#include "lang/ui_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// Index of the message checked by NotAllPlacedMessageAndItsMenuPath.
constexpr int not_all_placed_entry = 202;

// English is applied before the named table, so any entry the table leaves unset shows the English
// text. The result holds every entry, indexed by entry number.
std::vector<std::string> start_up_texts(const char* name)
{
    apply_language("English");
    apply_language(name);
    return ui_text_all_texts();
}

// A failed decode is reported together with the text, and whatever was decoded is still returned.
std::u32string code_points_of(const std::string& text)
{
    std::u32string code_points;
    EXPECT_TRUE(decode_utf8(text, code_points)) << text;
    return code_points;
}

// Formats with at least four hex digits, so 0x10D gives "U+010D". 16 bytes hold "U+", up to eight
// digits and the terminator.
std::string code_point_name(char32_t c)
{
    char name[16];
    std::snprintf(name, sizeof(name), "U+%04X", static_cast<unsigned>(c));
    return name;
}

struct t_letter_set_case
{
    const char* name;
    // Every character outside ASCII that the table's texts may hold.
    const char* letters;
};

// Chinese and Korean are left out here; their texts are checked by the two tests on shown entries
// below.
const t_letter_set_case letter_set_cases[] = {
    {"Slovak", "áäčďéíĺľňóôŕšťúýžÁÄČĎÉÍĹĽŇÓÔŔŠŤÚÝŽ"},
    {"Slovenian", "čšžČŠŽ"},
    {"Swedish", "åäöÅÄÖ"},
    {"Hungarian", "áéíóöőúüűÁÉÍÓÖŐÚÜŰ"},
    {"Latvian", "āčēģīķļņšūžĀČĒĢĪĶĻŅŠŪŽ"},
};

} // namespace

TEST(CentralNordicEastAsianTables, LatinTablesUseOnlyTheirLanguagesLetters)
{
    for (const t_letter_set_case& c : letter_set_cases)
    {
        const std::u32string allowed = code_points_of(c.letters);
        const std::vector<std::string> texts = start_up_texts(c.name);
        int non_ascii = 0;
        // Entries run from 0 to ui_text_last_entry inclusive, and each is looked up in texts by
        // its entry number.
        for (int entry = 0; entry <= ui_text_last_entry; ++entry)
        {
            for (char32_t point : code_points_of(texts[entry]))
            {
                if (point < 0x80)
                    continue;
                ++non_ascii;
                EXPECT_NE(allowed.find(point), std::u32string::npos)
                    << c.name << ", entry " << entry << " \"" << texts[entry] << "\": " << code_point_name(point);
            }
        }
        // At least one non-ASCII character is required, so a table holding only ASCII text does
        // not pass trivially.
        EXPECT_GT(non_ascii, 0) << c.name;
    }
}

TEST(CentralNordicEastAsianTables, NotAllPlacedMessageAndItsMenuPath)
{
    struct t_case
    {
        const char* name;
        const char* menu_path; // null: the message names no menu
        const char* e_mail;
    };
    const t_case cases[] = {
        {"Slovak", "Pomocník | Služby | Uložiť všetko", "e-mail"},
        {"Swedish", "Hjälp | Service | Spara allt", "e-post"},
        {"Slovenian", nullptr, nullptr},
        {"Chinese", nullptr, nullptr},
        {"Korean", nullptr, nullptr},
        {"Hungarian", nullptr, nullptr},
        {"Latvian", nullptr, nullptr},
    };
    for (const t_case& c : cases)
    {
        const std::string text = start_up_texts(c.name)[not_all_placed_entry];
        // A table without a menu path must have no '|' anywhere in the message.
        if (c.menu_path == nullptr)
        {
            EXPECT_EQ(text.find('|'), std::string::npos) << c.name << ": " << text;
            continue;
        }
        // The four causes come first, the menu path and the e-mail request
        // after them; the path is named once.
        const std::size_t path = text.find(c.menu_path);
        ASSERT_NE(path, std::string::npos) << c.name << ": " << text;
        // Searching again from one past the first match shows the path occurs only once.
        EXPECT_EQ(text.find(c.menu_path, path + 1), std::string::npos) << c.name;
        EXPECT_NE(text.find(c.e_mail, path), std::string::npos) << c.name << ": " << text;
        EXPECT_NE(text.find(':'), std::string::npos) << c.name;
        // The first colon comes before the path, since the causes it introduces are listed ahead
        // of the path.
        EXPECT_LT(text.find(':'), path) << c.name;
    }
}

TEST(CentralNordicEastAsianTables, ParticularWords)
{
    struct t_case
    {
        const char* name;
        int entry;
        const char* text;
        bool equal; // false: the entry must not hold the text
    };
    const t_case cases[] = {
        // "Material" would be English; both tables use their own word.
        {"Swedish", 174, "Material", false},
        {"Slovenian", 174, "Material", false},
        // Read by the print-direction box, so Slovenian, not Slovak only.
        {"Slovenian", 485, "Smer", true},
        {"Slovak", 485, "Smer", true},
        // The blanks that the texts keep.
        {"Slovak", 504, "Tabuľky ", true},
        {"Slovenian", 504, "mize ", true},
        {"Slovenian", 422, "optimizacija parameter je realno število. ", true},
        {"Swedish", 504, "Tabeller ", true},
        {"Latvian", 504, "galdi ", true},
        {"Hungarian", 504, "asztalok ", true},
        {"Korean", 469, "파일을 저장할 수 없습니다 ", true},
        // The same word for printing and the print button.
        {"Hungarian", 238, "Nyomtatás", true},
        {"Hungarian", 555, "Nyomtatás", true},
        {"Chinese", 270, "分数值必须四舍五入为：", true},
        {"Chinese", 469, "无法保存文件：", true},
    };
    for (const t_case& c : cases)
    {
        const std::string text = start_up_texts(c.name)[c.entry];
        // Cases marked false require only that the entry differs from the given text.
        if (c.equal)
            EXPECT_EQ(text, c.text) << c.name << ", entry " << c.entry;
        else
            EXPECT_NE(text, c.text) << c.name << ", entry " << c.entry;
    }
}

TEST(CentralNordicEastAsianTables, ChineseShownTextsUseFullWidthPunctuationWithoutBlanks)
{
    const std::vector<std::string> texts = start_up_texts("Chinese");
    int full_width_marks = 0;
    for (const t_shown_entry& shown : shown_entries)
    {
        const std::string& text = texts[shown.entry];
        // No shown entry may hold an ASCII blank or any of ! ? : ; and the full stop.
        EXPECT_EQ(text.find_first_of(" !?:;."), std::string::npos) << "entry " << shown.entry << " " << text;
        // Each full-width mark found in a text counts once per text, so more than five such finds
        // are needed across the shown entries.
        for (const char* mark : {"！", "？", "：", "；", "。"})
            if (text.find(mark) != std::string::npos)
                ++full_width_marks;
    }
    EXPECT_GT(full_width_marks, 5);
}

TEST(CentralNordicEastAsianTables, KoreanShownTextsAreHangulWithBlanksAndAsciiPunctuation)
{
    const std::vector<std::string> texts = start_up_texts("Korean");
    int with_blank = 0;
    for (const t_shown_entry& shown : shown_entries)
    {
        const std::string& text = texts[shown.entry];
        if (text.find(' ') != std::string::npos)
            ++with_blank;
        for (char32_t point : code_points_of(text))
        {
            // The three ranges are CJK ideographs, half-width and full-width forms, and CJK
            // symbols and punctuation, none of which may appear in Korean text.
            EXPECT_FALSE(point >= 0x3400 && point <= 0x9FFF) << "entry " << shown.entry << " " << text;
            EXPECT_FALSE(point >= 0xFF00 && point <= 0xFFEF) << "entry " << shown.entry << " " << text;
            EXPECT_FALSE(point >= 0x3000 && point <= 0x303F) << "entry " << shown.entry << " " << text;
        }
    }
    EXPECT_GT(with_blank, 20);
    // Entries 83 and 99 must end with the ASCII '?' and '!' rather than full-width marks.
    EXPECT_EQ(texts[83].back(), '?');
    EXPECT_EQ(texts[99].back(), '!');
}

TEST(CentralNordicEastAsianTables, EntriesLeftUnsetShowTheEarlierTable)
{
    struct t_case
    {
        const char* first; // the table applied at start-up
        const char* second; // the table chosen afterwards
        int entry;
        const char* text;
    };
    // For each case English is applied, then the first table, then the second. An entry the second
    // table leaves unset keeps the first table's text; for example, Spanish then Slovenian gives
    // "Impresión" for entry 555.
    const t_case cases[] = {
        {"English", "Chinese", 510, "Characters"},
        {"English", "Korean", 79, "Diagrams"},
        {"English", "Slovak", 555, "Printing"},
        {"English", "Slovenian", 555, "Printing"},
        {"English", "Latvian", 555, "Printing"},
        {"Spanish", "Slovenian", 555, "Impresión"},
        {"Hungarian", "Latvian", 555, "Nyomtatás"},
        {"Polish", "Slovak", 493, "Wielokąt musi mieć co najmniej 3 wierzchołki!"},
    };
    for (const t_case& c : cases)
    {
        apply_language("English");
        apply_language(c.first);
        apply_language(c.second);
        EXPECT_STREQ(ui_text(c.entry), c.text) << c.first << " then " << c.second << ", entry " << c.entry;
    }
}

TEST(CentralNordicEastAsianTables, EachTableSetsItsNumberOfEntries)
{
    struct t_case
    {
        const char* name;
        int set_entries;
    };
    const t_case cases[] = {
        {"Slovak", 595},  {"Slovenian", 595}, {"Latvian", 595},   {"Chinese", 596},
        {"Korean", 596},  {"Swedish", 597},   {"Hungarian", 597},
    };
    for (const t_case& c : cases)
    {
        // Every entry is filled with "#", so an entry that differs afterwards is one the table
        // set. An entry set to "#" itself would not be counted.
        fill_every_entry_with("#");
        apply_language(c.name);
        int changed = 0;
        for (int entry = 0; entry <= ui_text_last_entry; ++entry)
            if (ui_text_has_entry(entry) && std::strcmp(ui_text(entry), "#") != 0)
                ++changed;
        EXPECT_EQ(changed, c.set_entries) << c.name;
    }
}

TEST(CentralNordicEastAsianTables, OtherLetterCaseGivesEnglish)
{
    apply_language("English");
    const std::string english = ui_text(270);
    // The lower-case name is not taken, and entry 270 stays English. Only "Chinese" with its
    // capital applies the table.
    apply_language("chinese");
    EXPECT_EQ(std::string(ui_text(270)), english);
    apply_language("Chinese");
    EXPECT_EQ(std::string(ui_text(270)), "分数值必须四舍五入为：");
}
