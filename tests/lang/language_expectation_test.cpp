// Every language table against its record (language_expectation.h), and
// switches between the tables.

#include "language_expectation.h"
#include "ui_text_checks.h"

#include "lang/ui_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using ::testing::IsEmpty;

namespace
{

// Fits even the 32-byte entries.
const char marker[] = "#marker#";

// Linear search, so the list need not be sorted here.
bool lists(const std::vector<int>& entries, int entry)
{
    return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

// Returns a pointer into the record's own exact_texts, or null when the entry is not listed there;
// edge-blank checks use it to skip entries whose blanks are given byte for byte.
const t_exact_text* exact_text_of(const t_language_expectation& expected, int entry)
{
    for (const t_exact_text& exact : expected.exact_texts)
        if (exact.entry == entry)
            return &exact;
    return nullptr;
}

// Leaves the English table applied as a side effect; callers that need another table apply it
// afterwards.
std::vector<std::string> english_texts()
{
    apply_language("English");
    return ui_text_all_texts();
}

// The texts after start-up with the language: English, then the language.
std::vector<std::string> start_up_texts(const char* name)
{
    // English goes first so unset entries hold English, as after a real start-up; without it they
    // would keep whatever the previous test left.
    apply_language("English");
    apply_language(name);
    return ui_text_all_texts();
}

// The predicate flags the first pair that does not strictly rise: {3, 5, 5} stops at 5, 5 and
// gives false, while an empty or one-element list gives true.
bool ascending_without_repeats(const std::vector<int>& entries)
{
    return std::adjacent_find(entries.begin(), entries.end(),
                              [](int a, int b) { return a >= b; }) == entries.end();
}

// The parameter is a pointer taken from language_expectations; expected() dereferences it without
// a check.
class LanguageExpectation : public ::testing::TestWithParam<const t_language_expectation*>
{
protected:
    const t_language_expectation& expected() const { return *GetParam(); }
};

// The selection name becomes the test's suffix, so a failure reads as
// Languages/LanguageExpectation.X/Polish; gtest accepts only letters, digits and underscores
// there, and each name must differ from the others.
std::string test_name(const ::testing::TestParamInfo<const t_language_expectation*>& info)
{
    return info.param->name;
}

} // namespace

// Checks the record rather than the table: every list is sorted and free of repeats, every listed
// entry exists, exact, English and empty entries are not also unset, and English entries must be
// shown ones.
TEST_P(LanguageExpectation, RecordIsConsistent)
{
    const t_language_expectation& e = expected();
    EXPECT_TRUE(ascending_without_repeats(e.unset_entries));
    EXPECT_TRUE(ascending_without_repeats(e.english_entries));
    EXPECT_TRUE(ascending_without_repeats(e.empty_entries));
    EXPECT_TRUE(ascending_without_repeats(e.script.latin_entries));
    std::vector<int> exact_entries;
    for (const t_exact_text& exact : e.exact_texts)
        exact_entries.push_back(exact.entry);
    EXPECT_TRUE(ascending_without_repeats(exact_entries));
    for (int entry : e.unset_entries)
        EXPECT_TRUE(ui_text_has_entry(entry)) << entry;
    for (int entry : exact_entries)
        EXPECT_TRUE(ui_text_has_entry(entry) && !leaves_unset(e, entry)) << entry;
    for (int entry : e.english_entries)
        EXPECT_TRUE(is_shown_entry(entry) && !leaves_unset(e, entry)) << entry;
    for (int entry : e.empty_entries)
        EXPECT_TRUE(ui_text_has_entry(entry) && !leaves_unset(e, entry)) << entry;
    // With no scripts at all, only ASCII non-letters and common marks would pass, so any letter in
    // a shown text would fail.
    EXPECT_FALSE(e.script.scripts.empty());
}

TEST_P(LanguageExpectation, NameSelectsTheTableAndOtherLetterCaseGivesEnglish)
{
    const t_language_table* table = find_language_table(expected().name);
    ASSERT_NE(table, nullptr);
    // A null load means the name is known but no table is written for it.
    ASSERT_NE(table->load, nullptr) << expected().name << " has no table";

    const std::vector<std::string> english = english_texts();
    std::string lower = expected().name;
    std::string upper = expected().name;
    // ASCII-only case change, so "Polish" gives "polish" and "POLISH"; the third variant has a
    // leading blank.
    for (char& c : lower)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    for (char& c : upper)
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    for (const std::string& name : {lower, upper, " " + std::string(expected().name)})
    {
        // The marker goes in first so the comparison proves English was written, not merely left
        // over from an earlier test.
        fill_every_entry_with(marker);
        apply_language(name.c_str());
        EXPECT_EQ(ui_text_all_texts(), english) << "name \"" << name << "\"";
    }
}

TEST_P(LanguageExpectation, WritesEachSetEntryWithItsNulAndNothingElse)
{
    const t_language_expectation& e = expected();
    fill_every_entry_with(marker);
    apply_language("English");
    const std::string before = ui_text_all_bytes();
    // Indexed by entry number; slots of numbers without a buffer stay empty strings.
    std::vector<std::string> before_buffers(ui_text_last_entry + 1);
    for (int entry = 0; entry <= ui_text_last_entry; ++entry)
        if (ui_text_has_entry(entry))
            before_buffers[entry] = ui_text_buffer_bytes(entry);

    apply_language(e.name);
    int changed = 0;
    for (int entry = 0; entry <= ui_text_last_entry; ++entry)
    {
        if (!ui_text_has_entry(entry))
            continue;
        const std::string after = ui_text_buffer_bytes(entry);
        if (leaves_unset(e, entry))
        {
            EXPECT_EQ(after, before_buffers[entry]) << "unset entry " << entry << " changed";
            continue;
        }
        const std::string text = ui_text(entry);
        std::string model = before_buffers[entry];
        // Only the text and its NUL may change: if the table writes a 3-byte text, bytes 0-3 must
        // be those three bytes and a NUL, and byte 4 onward must match the buffer left by English.
        model.replace(0, text.size() + 1, text + '\0');
        EXPECT_EQ(after, model) << "entry " << entry << " has more than its text and NUL written";
        ++changed;
    }
    // Counts the existing entries the table set; this holds only if every unset entry exists and
    // none repeats, which RecordIsConsistent checks.
    EXPECT_EQ(changed, ui_text_buffer_count - static_cast<int>(e.unset_entries.size()));

    // Over a marker in every entry: each set entry changes, each unset one
    // keeps the marker.
    fill_every_entry_with(marker);
    // Set entries must differ from the marker, so a table writing the marker's own text would
    // count as not set.
    apply_language(e.name);
    for (int entry = 0; entry <= ui_text_last_entry; ++entry)
    {
        if (!ui_text_has_entry(entry))
            continue;
        if (leaves_unset(e, entry))
            EXPECT_STREQ(ui_text(entry), marker) << "entry " << entry;
        else
            EXPECT_STRNE(ui_text(entry), marker) << "entry " << entry << " is not set";
    }
}

TEST_P(LanguageExpectation, UnsetEntriesKeepEnglishAfterStartUp)
{
    const std::vector<std::string> english = english_texts();
    // After English then the language, each unset entry must still show its English text.
    const std::vector<std::string> texts = start_up_texts(expected().name);
    for (int entry : expected().unset_entries)
        EXPECT_EQ(texts[entry], english[entry]) << "entry " << entry;
}

TEST_P(LanguageExpectation, ExactTextsByteForByte)
{
    // Called only to leave the language applied; the returned texts are not needed.
    start_up_texts(expected().name);
    for (const t_exact_text& exact : expected().exact_texts)
        EXPECT_EQ(std::string(ui_text(exact.entry)), std::string(exact.text)) << "entry " << exact.entry;
}

TEST_P(LanguageExpectation, ShownEntriesAreTranslatedButTheListedOnes)
{
    const std::vector<std::string> english = english_texts();
    const std::vector<std::string> texts = start_up_texts(expected().name);
    for (const t_shown_entry& shown : shown_entries)
    {
        // An unset shown entry is neither required to be English nor required to differ.
        if (leaves_unset(expected(), shown.entry))
            continue; // keeps the text of the table applied before
        if (lists(expected().english_entries, shown.entry))
            EXPECT_EQ(texts[shown.entry], english[shown.entry]) << "entry " << shown.entry;
        else
            EXPECT_NE(texts[shown.entry], english[shown.entry]) << "entry " << shown.entry << " is English";
    }
}

TEST_P(LanguageExpectation, ShownTextsHaveEdgeBlanksOnlyWhereGiven)
{
    start_up_texts(expected().name);
    for (const t_shown_entry& shown : shown_entries)
    {
        if (exact_text_of(expected(), shown.entry) != nullptr)
            continue;
        const std::string text = ui_text(shown.entry);
        // ASSERT ends the test at the first empty shown text, since front() and back() need a
        // character.
        ASSERT_FALSE(text.empty()) << "entry " << shown.entry;
        EXPECT_NE(text.front(), ' ') << "entry " << shown.entry << " \"" << text << "\"";
        EXPECT_NE(text.back(), ' ') << "entry " << shown.entry << " \"" << text << "\"";
    }
}

TEST_P(LanguageExpectation, EveryEntryPassesTheSharedChecks)
{
    start_up_texts(expected().name);
    EXPECT_THAT(ui_text_all_faults(expected().empty_entries), IsEmpty());
    // The same over texts of another kind: nothing of the table depends on
    // what was there before.
    fill_every_entry_with("x");
    // The short "x" overwrites every entry before the table is applied, so leftover English or
    // marker bytes cannot hide a fault.
    apply_language(expected().name);
    EXPECT_THAT(ui_text_all_faults(expected().empty_entries), IsEmpty());
}

TEST_P(LanguageExpectation, ShownTextsKeepToTheScript)
{
    start_up_texts(expected().name);
    // Each shown entry yields at most one fault line, naming its first disallowed character.
    EXPECT_THAT(ui_text_script_faults(expected().script), IsEmpty());
}

// Runs each test above once per record in the array; a record missing from the array is never
// checked.
INSTANTIATE_TEST_SUITE_P(Languages, LanguageExpectation,
                         ::testing::ValuesIn(language_expectations,
                                             language_expectations + language_expectation_count),
                         test_name);

TEST(LanguageSwitches, EveryEntryShowsTheLastTableThatSetIt)
{
    // Start-up with one language, then a change to another without an
    // English pass: an entry shows the second table's text, or the first's
    // where the second leaves it, or English where both leave it.
    const std::vector<std::string> english = english_texts();
    // Each language's own start-up texts are taken once, then every ordered pair, a language with
    // itself included, is applied.
    std::vector<std::vector<std::string>> own(language_expectation_count);
    for (std::size_t i = 0; i < language_expectation_count; ++i)
        own[i] = start_up_texts(language_expectations[i]->name);

    for (std::size_t first = 0; first < language_expectation_count; ++first)
    {
        for (std::size_t second = 0; second < language_expectation_count; ++second)
        {
            const t_language_expectation& a = *language_expectations[first];
            const t_language_expectation& b = *language_expectations[second];
            apply_language("English");
            apply_language(a.name);
            apply_language(b.name);
            const std::vector<std::string> texts = ui_text_all_texts();
            for (int entry = 0; entry <= ui_text_last_entry; ++entry)
            {
                // Example with Italian then French: 494 is unset in French but set in Italian, so
                // it shows Italian's text; 604 is unset in both, so it shows English.
                const std::string& wanted = !leaves_unset(b, entry)   ? own[second][entry]
                                            : !leaves_unset(a, entry) ? own[first][entry]
                                                                      : english[entry];
                EXPECT_EQ(texts[entry], wanted) << a.name << " then " << b.name << ", entry " << entry;
            }
        }
    }
}

TEST(LanguageSwitches, EntriesOnlyItalianSetsKeepItalianUnderPolish)
{
    const std::vector<std::string> english = english_texts();
    const std::vector<std::string> italian = start_up_texts("Italian");
    apply_language("English");
    apply_language("Italian");
    apply_language("Polish");
    // Italian's record leaves only 604-606 unset, so Italian sets these six; they must survive
    // Polish and differ from English.
    for (int entry : {597, 598, 599, 601, 602, 603})
    {
        EXPECT_EQ(std::string(ui_text(entry)), italian[entry]) << "entry " << entry;
        EXPECT_NE(italian[entry], english[entry]) << "entry " << entry;
    }
    EXPECT_STREQ(ui_text(604), "Ignore");
    // Polish's own text must replace Italian's "Stampa" at entry 555.
    EXPECT_STREQ(ui_text(555), "Drukuj");
}

TEST(LanguageSwitches, FrenchLeavesTheItalianPolygonMessage)
{
    const std::vector<std::string> english = english_texts();
    // start_up_texts leaves Italian applied, so French goes over Italian with no English pass
    // between.
    const std::vector<std::string> italian = start_up_texts("Italian");
    ASSERT_NE(italian[494], english[494]);
    apply_language("French");
    EXPECT_EQ(std::string(ui_text(494)), italian[494]);
    // French's exact text for 504 keeps its trailing blank.
    EXPECT_STREQ(ui_text(504), "tableaux ");
}

TEST(LanguageSwitches, PolishEmptyEntryKeepsTheEnglishBytesBehindItsNul)
{
    apply_language("English");
    const std::string english_buffer = ui_text_buffer_bytes(209);
    // More than one character ensures bytes after the first exist to compare.
    ASSERT_GT(std::strlen(english_buffer.c_str()), 1u);
    apply_language("Polish");
    EXPECT_STREQ(ui_text(209), "");
    // The empty Polish text is written as a single NUL at byte 0; every byte after it keeps the
    // English buffer.
    EXPECT_EQ(ui_text_buffer_bytes(209), '\0' + english_buffer.substr(1));
    apply_language("English");
    // English rewrites its text over the NUL, giving back the whole original buffer.
    EXPECT_EQ(ui_text_buffer_bytes(209), english_buffer);
}

TEST(LanguageSwitches, ItalianElidesWithTheAsciiApostrophe)
{
    start_up_texts("Italian");
    int elisions = 0;
    for (const t_shown_entry& shown : shown_entries)
    {
        const std::string text = ui_text(shown.entry);
        if (text.find('\'') != std::string::npos)
            ++elisions;
        // The first sequence is the curly apostrophe that the script test reports as U+2019.
        EXPECT_EQ(text.find("\xE2\x80\x99"), std::string::npos) << "entry " << shown.entry << " " << text;
        EXPECT_EQ(text.find("\xCA\xBC"), std::string::npos) << "entry " << shown.entry << " " << text;
    }
    // At least one ASCII apostrophe must be present, so the test cannot pass on texts without
    // elisions.
    EXPECT_GT(elisions, 0);
}

TEST(LanguageTableChecks, ScriptRuleAllowsOnlyItsCharacters)
{
    apply_language("English");
    const t_script_rule latin = {{is_latin_letter}, {}};
    const t_script_rule cyrillic = {{is_cyrillic}, {177, 181, 182}};
    // Each of the other shown English entries contains a letter and, with one line per entry,
    // yields exactly one fault.
    EXPECT_THAT(ui_text_script_faults(latin), IsEmpty());
    // English letters outside the listed entries break a Cyrillic rule.
    EXPECT_EQ(ui_text_script_faults(cyrillic).size(), shown_entries.size() - 3);

    std::vector<t_ui_text_item> items = {t_ui_text_item{3, "x"}, t_ui_text_item{5, "x"},
                                         t_ui_text_item{6, "x"}, t_ui_text_item{15, "x"}};
    items[0].text = "P\xD0\xB0rts";                // Cyrillic a inside a Latin word
    // sizeof counts the closing NUL, so size covers the text and its terminator.
    items[0].size = sizeof("P\xD0\xB0rts");
    // \x62 spells "b" because a hex escape takes every following hex digit: "\xCE\x91b" would read
    // \x91b as one escape.
    items[1].text = "\xCE\x91\x62out";             // Greek capital alpha
    items[1].size = sizeof("\xCE\x91\x62out");
    items[2].text = "dell\xE2\x80\x99opzione";     // curly apostrophe
    items[2].size = sizeof("dell\xE2\x80\x99opzione");
    // \x61 spells "a" for the same reason; the marks here are common marks and the letters are
    // Latin, so entry 15 gives no fault.
    items[3].text = "\xC2\xBFS\xC3\xAD? \xC2\xAB\x61\xC2\xBB 5\xC2\xB0"; // Spanish marks, guillemets, degree
    items[3].size = sizeof("\xC2\xBFS\xC3\xAD? \xC2\xAB\x61\xC2\xBB 5\xC2\xB0");
    store_ui_texts(items.data(), items.size());
    const std::vector<std::string> faults = ui_text_script_faults(latin);
    // Entries 3, 5 and 6 fail, one line each, in the order shown_entries lists them.
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_NE(faults[0].find("entry 3 "), std::string::npos);
    EXPECT_NE(faults[0].find("U+0430"), std::string::npos);
    EXPECT_NE(faults[1].find("U+0391"), std::string::npos);
    EXPECT_NE(faults[2].find("U+2019"), std::string::npos);

    // Scripts combine, and Latin letters are allowed in the listed entries.
    const t_script_rule cyrillic_or_greek = {{is_cyrillic, is_greek}, {3, 5}};
    const std::vector<std::string> mixed = ui_text_script_faults(cyrillic_or_greek);
    EXPECT_EQ(mixed.size(), shown_entries.size() - 2);
    for (const std::string& fault : mixed)
        EXPECT_TRUE(fault.rfind("entry 3 ", 0) != 0 && fault.rfind("entry 5 ", 0) != 0) << fault;
    // Applying English again overwrites the stored items with the real English texts.
    apply_language("English");
}

TEST(LanguageTableChecks, ScriptPredicates)
{
    EXPECT_TRUE(is_latin_letter(U'z') && is_latin_letter(0x142) && is_latin_letter(0x219) &&
                is_latin_letter(0x1EA1));
    // 0xD7 sits inside the Latin-1 range but is excluded; digits and U+2019 are no letters.
    EXPECT_FALSE(is_latin_letter(0xD7) || is_latin_letter(0x430) || is_latin_letter(0x391) ||
                 is_latin_letter(U'1') || is_latin_letter(0x2019));
    EXPECT_TRUE(is_ascii_letter(U'Q') && !is_ascii_letter(0xE9));
    EXPECT_TRUE(is_cyrillic(0x416) && is_cyrillic(0x491) && !is_cyrillic(U'a'));
    EXPECT_TRUE(is_greek(0x3B1) && is_greek(0x1F00) && !is_greek(0x430));
    EXPECT_TRUE(is_arabic(0x627) && is_arabic(0x61F) && !is_arabic(0x61C));
    EXPECT_TRUE(is_thai(0xE01) && !is_thai(0x627));
    EXPECT_TRUE(is_devanagari(0x915) && is_devanagari(0x964) && !is_devanagari(0xE01));
    EXPECT_TRUE(is_hangul(0xD55C) && !is_hangul(0x4E2D));
    EXPECT_TRUE(is_cjk(0x4E2D) && is_cjk(0x3002) && is_cjk(0xFF1F) && !is_cjk(0xD55C));
    EXPECT_TRUE(is_common_mark(0xBF) && !is_common_mark(0x2019) && !is_common_mark(0x201C));
}

TEST(LanguageTableChecks, EntryChecksCatchQuotesCombiningMarksAndInvisibleCharacters)
{
    apply_language("English");
    // The check must start clean so the five faults below all come from the stored items.
    ASSERT_THAT(ui_text_all_faults(), IsEmpty());
    std::vector<t_ui_text_item> items = {t_ui_text_item{3, "x"}, t_ui_text_item{5, "x"},
                                         t_ui_text_item{6, "x"}, t_ui_text_item{0, "x"},
                                         t_ui_text_item{209, ""}, t_ui_text_item{15, "x"}};
    items[0].text = "say \"cut\"";
    items[0].size = sizeof("say \"cut\"");
    items[1].text = "Cafe\xCC\x81";                  // e and a combining acute accent
    items[1].size = sizeof("Cafe\xCC\x81");
    items[2].text = "Accept\xE2\x80\x8B";            // zero-width space in a shown entry
    items[2].size = sizeof("Accept\xE2\x80\x8B");
    items[3].text = "Grinding\xE2\x80\x8B";          // the same in an entry never shown
    items[3].size = sizeof("Grinding\xE2\x80\x8B");
    items[5].text = "\xE2\x80\x8FLabels";            // right-to-left mark
    items[5].size = sizeof("\xE2\x80\x8FLabels");
    store_ui_texts(items.data(), items.size());

    const std::vector<std::string> faults = ui_text_entry_faults();
    // Quotes in 3, a combining mark in 5, zero-width space in 6, a right-to-left mark in 15 and
    // the empty 209; entry 0 holds the same zero-width space yet passes, since it is never shown.
    ASSERT_EQ(faults.size(), 5u);
    EXPECT_NE(faults[0].find("entry 3 "), std::string::npos);
    EXPECT_NE(faults[1].find("entry 5 "), std::string::npos);
    EXPECT_NE(faults[1].find("U+0301"), std::string::npos);
    EXPECT_NE(faults[2].find("entry 6 "), std::string::npos);
    EXPECT_NE(faults[2].find("U+200B"), std::string::npos);
    EXPECT_NE(faults[3].find("entry 15 "), std::string::npos);
    EXPECT_NE(faults[4].find("entry 209 "), std::string::npos);
    EXPECT_NE(faults[4].find("empty"), std::string::npos);
    // 209 allowed empty: the other four faults stay.
    EXPECT_EQ(ui_text_entry_faults({209}).size(), 4u);
    // English is applied again so the stored faulty texts do not remain for later tests.
    apply_language("English");
    EXPECT_THAT(ui_text_all_faults(), IsEmpty());
}
