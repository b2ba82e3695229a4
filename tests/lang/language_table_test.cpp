// Checks that every language table must pass, run for every selection name;
// and a name that no table has gives English whatever language came before.

#include "language_expectation.h"
#include "ui_text_checks.h"

#include "lang/ui_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::IsEmpty;

namespace
{

const char* const selection_names[] = {
    "Afrikaans", "Albanian", "Arabic", "Bulgarian", "Chinese", "Croatian", "Czech", "Danish",
    "Dutch", "English", "Estonian", "Finnish", "French", "German", "Greek", "Hungarian",
    "Indonesian", "Italian", "Korean", "Latvian", "Lithuanian", "Malaysian", "Norwegian", "Polish",
    "Portuguese", "Romana", "Russian", "Slovak", "Slovenian", "Spanish", "Swedish", "Thai",
    "Turkish", "Ukrainian", "Vietnamese", "Hindi",
};

class LanguageTable : public ::testing::TestWithParam<const char*>
{
};

std::string test_name(const ::testing::TestParamInfo<const char*>& info)
{
    return info.param;
}

} // namespace

TEST_P(LanguageTable, NameSelectsItsOwnEntry)
{
    const t_language_table* table = find_language_table(GetParam());
    ASSERT_NE(table, nullptr);
    EXPECT_STREQ(table->name, GetParam());
    // Letter case counts: no other spelling selects the entry.
    std::string lower = GetParam();
    for (char& c : lower)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    EXPECT_EQ(find_language_table(lower.c_str()), nullptr) << lower;
}

TEST_P(LanguageTable, AfterStartUpEveryEntryIsSound)
{
    // Start-up order: English first, then the stored language.
    apply_language("English");
    apply_language(GetParam());
    // A language's record names the entries its table leaves empty.
    const t_language_expectation* expected = find_language_expectation(GetParam());
    const std::vector<int> allowed_empty = expected != nullptr ? expected->empty_entries : std::vector<int>();
    EXPECT_THAT(ui_text_entry_faults(allowed_empty), IsEmpty());
    EXPECT_THAT(ui_text_csv_faults(), IsEmpty());
    EXPECT_THAT(ui_text_file_name_faults(), IsEmpty());
}

TEST_P(LanguageTable, ApplyingTwiceGivesTheSameBytes)
{
    apply_language("English");
    apply_language(GetParam());
    const std::string once = ui_text_all_bytes();
    apply_language(GetParam());
    EXPECT_EQ(ui_text_all_bytes(), once);
}

TEST_P(LanguageTable, SwitchingBackToEnglishRestoresEveryEntry)
{
    apply_language("English");
    const std::vector<std::string> english = ui_text_all_texts();
    apply_language(GetParam());
    apply_language("English");
    EXPECT_EQ(ui_text_all_texts(), english);
}

// After this language, a name that no table has (its lower-case spelling,
// the name with a blank, an empty or a null name) gives every English text,
// also where this language's table leaves an entry unset.
TEST_P(LanguageTable, ANameWithoutItsTableGivesEnglish)
{
    const t_language_table* table = find_language_table(GetParam());
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->load, nullptr);
    apply_language("English");
    const std::vector<std::string> english = ui_text_all_texts();
    std::string lower = GetParam();
    for (char& c : lower)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    const std::string padded = std::string(GetParam()) + " ";
    for (const char* other : {lower.c_str(), padded.c_str(), "", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(other != nullptr ? other : "(null)");
        ASSERT_EQ(find_language_table(other), nullptr);
        apply_language(GetParam());
        if (std::string(GetParam()) != "English") {
            EXPECT_NE(ui_text_all_texts(), english);
        }
        apply_language(other);
        EXPECT_EQ(ui_text_all_texts(), english);
    }
}

INSTANTIATE_TEST_SUITE_P(SelectionNames, LanguageTable, ::testing::ValuesIn(selection_names), test_name);

TEST(LanguageTables, FaultChecksCatchForbiddenCharacters)
{
    // The checks themselves: a ";" in a CSV title, a ":" in a file-name
    // entry, a "%" and a bad UTF-8 sequence must all be reported.
    apply_language("English");
    ASSERT_THAT(ui_text_all_faults(), IsEmpty());

    std::vector<t_ui_text_item> faulty = {
        t_ui_text_item{156, "x"}, t_ui_text_item{297, "x"}, t_ui_text_item{3, "x"},
        t_ui_text_item{144, "x"}, t_ui_text_item{253, "x"}, t_ui_text_item{514, "x"},
    };
    faulty[0].text = "Length;Width";
    faulty[0].size = sizeof("Length;Width");
    faulty[1].text = "Sheet:";
    faulty[1].size = sizeof("Sheet:");
    faulty[2].text = "100%";
    faulty[2].size = sizeof("100%");
    faulty[3].text = "Invalid \xC3(";
    faulty[3].size = sizeof("Invalid \xC3(");
    faulty[4].text = "Quantity \"all\"";
    faulty[4].size = sizeof("Quantity \"all\"");
    faulty[5].text = "Project/TRVL";
    faulty[5].size = sizeof("Project/TRVL");
    store_ui_texts(faulty.data(), faulty.size());

    EXPECT_EQ(ui_text_entry_faults().size(), 3u);    // 3, 144 and 253
    EXPECT_EQ(ui_text_csv_faults().size(), 2u);      // 156 and 253
    EXPECT_EQ(ui_text_file_name_faults().size(), 2u); // 297 and 514
    apply_language("English");
    EXPECT_THAT(ui_text_all_faults(), IsEmpty());
}

TEST(LanguageTables, Utf8Check)
{
    EXPECT_TRUE(is_valid_utf8("plain"));
    EXPECT_TRUE(is_valid_utf8("\xC3\xA9\xE2\x80\x8B\xF0\x9F\x98\x80")); // é, zero-width space, emoji
    EXPECT_FALSE(is_valid_utf8("\x80"));
    EXPECT_FALSE(is_valid_utf8("\xC0\xAF"));         // overlong
    EXPECT_FALSE(is_valid_utf8("\xE0\x80\xAF"));     // overlong
    EXPECT_FALSE(is_valid_utf8("\xED\xA0\x80"));     // surrogate
    EXPECT_FALSE(is_valid_utf8("\xF4\x90\x80\x80")); // above U+10FFFF
    EXPECT_FALSE(is_valid_utf8("\xE2\x80"));         // cut short
}
