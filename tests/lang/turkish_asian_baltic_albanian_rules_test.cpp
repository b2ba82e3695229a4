// Rules of the Malaysian, Turkish, Vietnamese, Hindi, Indonesian, Lithuanian
// and Albanian tables that their records cannot state: the letters each
// table may use, the punctuation of the "not all pieces" message and of the
// Hindi sentences, the two empty Vietnamese entries, and selection by name.

#include "language_expectation.h"
#include "text_search.h"
#include "ui_text_checks.h"

#include "lang/ui_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

bool is_unset(const char* language, int entry)
{
    const t_language_expectation* expected = find_language_expectation(language);
    return expected != nullptr && leaves_unset(*expected, entry);
}

// The texts after start-up with the language: English, then the language.
std::vector<std::string> start_up_texts(const char* language)
{
    apply_language("English");
    apply_language(language);
    return ui_text_all_texts();
}

// Every character of every entry the language sets that `allowed` refuses,
// one line each; an empty list when all pass.
template <typename t_test>
std::vector<std::string> characters_refused(const char* language, t_test allowed)
{
    std::vector<std::string> faults;
    const std::vector<std::string> texts = start_up_texts(language);
    for (int entry = 0; entry <= ui_text_last_entry; ++entry)
    {
        if (!ui_text_has_entry(entry) || is_unset(language, entry))
            continue;
        std::u32string code_points;
        if (!decode_utf8(texts[entry], code_points))
        {
            faults.push_back(std::to_string(entry) + ": not valid UTF-8");
            continue;
        }
        for (char32_t c : code_points)
            if (!allowed(c))
                faults.push_back(std::to_string(entry) + " \"" + texts[entry] + "\": U+" +
                                 std::to_string(static_cast<unsigned long>(c)));
    }
    return faults;
}

bool is_in(char32_t c, const std::u32string& letters)
{
    return letters.find(c) != std::u32string::npos;
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    return all;
}

} // namespace

// Which letters beyond ASCII each table may hold, in every entry it sets,
// shown or not.
TEST(TurkishAsianBalticAlbanianRules, EachTableKeepsToItsLetters)
{
    struct t_case
    {
        const char* language;
        std::u32string letters; // the non-ASCII characters allowed
    };
    const t_case cases[] = {
        {"Malaysian", U""},
        {"Indonesian", U""},
        {"Turkish", U"çğıöşüÇİÖŞÜ"},
        {"Lithuanian", U"ąčęėįšųūžĄČĘĖĮŠŲŪŽ"},
        {"Albanian", U"ëËçÇ"},
    };
    for (const t_case& c : cases)
    {
        const auto allowed = [&c](char32_t ch) { return ch < 0x80 || is_in(ch, c.letters); };
        EXPECT_EQ(joined(characters_refused(c.language, allowed)), "") << c.language;
    }
}

// The letters the languages cannot do without appear where they belong.
TEST(TurkishAsianBalticAlbanianRules, TellingLettersAppear)
{
    struct t_case
    {
        const char* language;
        int entry;
        const char* holds;
    };
    const t_case cases[] = {
        // Turkish dotted capital and dotless small i.
        {"Turkish", 328, "İstatistik"},
        {"Turkish", 547, "İndir"},
        {"Turkish", 424, "satır"},
        {"Turkish", 63, "kalınlığı"},
        {"Albanian", 548, "Është"},
        {"Albanian", 233, "Çmimi"},
        {"Albanian", 440, "gjithçka"},
        {"Lithuanian", 140, "Įterpti"},
        {"Vietnamese", 549, "Internet"},
    };
    for (const t_case& c : cases)
    {
        apply_language("English");
        apply_language(c.language);
        const std::string text = ui_text(c.entry);
        EXPECT_NE(text.find(c.holds), std::string::npos) << c.language << " " << c.entry << ": " << text;
    }
}

// Vietnamese letters are precomposed: every non-ASCII character is a Latin
// letter of two or three bytes, never a combining mark.
TEST(TurkishAsianBalticAlbanianRules, VietnameseLettersArePrecomposed)
{
    const auto allowed = [](char32_t c) {
        return c < 0x80 || (c >= 0x80 && c < 0x10000 && is_latin_letter(c) && !is_combining_mark(c));
    };
    EXPECT_EQ(joined(characters_refused("Vietnamese", allowed)), "");
    // Some letters of the Latin Extended Additional block take three bytes.
    apply_language("Vietnamese");
    EXPECT_EQ(std::string(ui_text(148)), "T\xE1\xBB\x92N KHO");
}

// Entries 323 and 370 are written as the empty text: the NUL at the start,
// the English bytes behind it untouched.
TEST(TurkishAsianBalticAlbanianRules, VietnameseEmptyEntriesKeepTheBytesBehindTheirNul)
{
    for (int entry : {323, 370})
    {
        apply_language("English");
        const std::string english = ui_text_buffer_bytes(entry);
        ASSERT_FALSE(std::string(ui_text(entry)).empty()) << entry;
        apply_language("Vietnamese");
        EXPECT_STREQ(ui_text(entry), "") << entry;
        std::string expected = english;
        expected[0] = '\0';
        EXPECT_EQ(ui_text_buffer_bytes(entry), expected) << entry;
        // Applied again, the table leaves the same bytes.
        apply_language("Vietnamese");
        EXPECT_EQ(ui_text_buffer_bytes(entry), expected) << entry;
    }
}

// The message of entry 202 lists four causes; how each table separates them.
TEST(TurkishAsianBalticAlbanianRules, NotAllPiecesMessageSeparatesItsFourCauses)
{
    struct t_case
    {
        const char* language;
        const char* stop;         // what ends a sentence
        std::size_t separators;   // ";" between the causes
        std::size_t stops;        // sentence ends in the whole message
        bool first_cause_small;   // the first cause begins with a small letter
    };
    const t_case cases[] = {
        {"Malaysian", ".", 3, 2, false},
        {"Turkish", ".", 3, 2, true},
        {"Vietnamese", ".", 3, 2, false},
        {"Indonesian", ".", 0, 5, false},
        {"Lithuanian", ".", 0, 5, false},
        {"Albanian", ".", 0, 5, false},
        {"Hindi", "\xE0\xA5\xA4", 0, 5, false},
    };
    for (const t_case& c : cases)
    {
        apply_language("English");
        apply_language(c.language);
        const std::string text = ui_text(202);
        EXPECT_EQ(count_of(text, ";"), c.separators) << c.language << ": " << text;
        EXPECT_EQ(count_of(text, c.stop), c.stops) << c.language << ": " << text;
        EXPECT_TRUE(ends_with(text, c.stop)) << c.language << ": " << text;
        // One opening sentence, then the colon that leads in to the causes.
        EXPECT_EQ(count_of(text, ":"), 1u) << c.language << ": " << text;
        const std::size_t colon = text.find(": ");
        ASSERT_NE(colon, std::string::npos) << c.language;
        EXPECT_LT(text.find(c.stop), colon) << c.language << ": " << text;
        EXPECT_EQ(count_of(text, ";  "), 0u) << c.language << ": " << text;
        EXPECT_EQ(count_of(text, "; "), c.separators) << c.language << ": " << text;
        if (c.first_cause_small)
        {
            const char first = text[colon + 2];
            EXPECT_TRUE(first >= 'a' && first <= 'z') << c.language << ": " << text;
        }
    }
}

// Hindi ends a sentence with the danda where English has a full stop, keeps
// ASCII question and exclamation marks, and writes digits as ASCII digits.
TEST(TurkishAsianBalticAlbanianRules, HindiSentencesEndWithTheDanda)
{
    const std::string danda = "\xE0\xA5\xA4";
    apply_language("English");
    apply_language("Hindi");
    struct t_case
    {
        int entry;
        std::size_t dandas; // one for each English full stop
        const char* end;
    };
    const t_case cases[] = {
        {202, 5, "\xE0\xA5\xA4"}, {278, 1, "?"}, {421, 1, "\xE0\xA5\xA4"}, {422, 1, "\xE0\xA5\xA4"},
        {549, 1, "\xE0\xA5\xA4"}, {83, 0, "?"},  {85, 0, "?"},  {99, 0, "!"},
    };
    for (const t_case& c : cases)
    {
        const std::string text = ui_text(c.entry);
        EXPECT_EQ(count_of(text, danda), c.dandas) << c.entry << ": " << text;
        EXPECT_TRUE(ends_with(text, c.end)) << c.entry << ": " << text;
    }
    EXPECT_NE(std::string(ui_text(549)).find("!"), std::string::npos);
    EXPECT_EQ(std::string(ui_text(465)).substr(0, 2), "2 ");
    for (const t_shown_entry& shown : shown_entries)
    {
        const std::string text = ui_text(shown.entry);
        EXPECT_EQ(text.find('.'), std::string::npos) << shown.entry << ": " << text;
        std::u32string code_points;
        ASSERT_TRUE(decode_utf8(text, code_points)) << shown.entry;
        for (char32_t c : code_points)
            EXPECT_FALSE(c >= 0x0966 && c <= 0x096F) << shown.entry << ": " << text;
    }
    // The column labels of the placement choice fit their 64 bytes.
    for (int entry : {560, 561, 562})
    {
        std::u32string code_points;
        ASSERT_TRUE(decode_utf8(ui_text(entry), code_points)) << entry;
        EXPECT_LE(code_points.size(), 21u) << entry;
        EXPECT_LE(std::string(ui_text(entry)).size() + 1, ui_text_capacity(entry)) << entry;
    }
}

// Names select their tables exactly; Hindi is reached by its stored name.
TEST(TurkishAsianBalticAlbanianRules, NamesSelectTheirTables)
{
    struct t_case
    {
        const char* language;
        int entry;
        const char* text;
    };
    const t_case cases[] = {
        {"Hindi", 45, "कॉलम"},
        {"Hindi", 547, "डाउनलोड"},
        {"hindi", 45, "Columns"},
        {"Vietnamese", 144, "Giá trị nhập không hợp lệ"},
        {"Vietnamese", 148, "TỒN KHO"},
        {"Malaysian", 216, "PIECES"},
        {"Indonesian", 150, "Label"},
        {"Albanian", 321, "Sizes"},
        {"turkish", 504, "Tables"},
        {"Turkish", 504, "Tablolar "},
    };
    for (const t_case& c : cases)
    {
        apply_language("English");
        apply_language(c.language);
        EXPECT_STREQ(ui_text(c.entry), c.text) << c.language << " " << c.entry;
    }
}
