/*
 * Checks the language names offered by interface_language_names against the tables found by
 * find_language_table, and the lookups that turn a stored setting into an index. The list must be
 * in strictly ascending strcmp order, and each name must be found under exactly that spelling.
 * Chinese and Hindi have tables but are left out of the list. Lookup ignores letter case but
 * nothing else, and interface_language_or_english falls back to the English index whenever lookup
 * fails.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "data/interface_language_names.h"
#include "lang/ui_text.h"

namespace {

TEST(InterfaceLanguageNames, AreTheKnownLanguagesButChineseAndHindiInOrder)
{
    std::set<std::string> seen;
    for (int i = 0; i < interface_language_count; ++i) {
        const char* name = interface_language_names[i];
        ASSERT_NE(name, nullptr);
        // apply_language knows the name exactly as it is spelt here.
        const t_language_table* table = find_language_table(name);
        ASSERT_NE(table, nullptr) << name;
        EXPECT_STREQ(table->name, name);
        EXPECT_TRUE(seen.insert(name).second) << name;
        if (i > 0) {
            // Strictly ascending order also rules out a name repeated next to itself.
            EXPECT_LT(std::strcmp(interface_language_names[i - 1], name), 0) << name;
        }
    }
    // The two names only a stored setting reaches: known, but not offered.
    for (const char* hidden : {"Chinese", "Hindi"}) {
        EXPECT_NE(find_language_table(hidden), nullptr);
        EXPECT_EQ(seen.count(hidden), 0u);
    }
    // Because the list is sorted, these indexes are fixed; English sits at 8, as the cases below
    // use.
    EXPECT_STREQ(interface_language_names[interface_language_english], "English");
    EXPECT_STREQ(interface_language_names[0], "Afrikaans");
    EXPECT_STREQ(interface_language_names[24], "Romana");
    EXPECT_STREQ(interface_language_names[33], "Vietnamese");
}

TEST(InterfaceLanguageNames, LookUpIgnoresLetterCaseAndFallsBackToEnglish)
{
    struct t_case {
        const char* stored;
        int found;
        int preselected;
    };
    // Each case gives the stored text, the index find_interface_language returns, and the index
    // interface_language_or_english returns. A leading space or an extra letter is not matched.
    const t_case cases[] = {
        {"French", 11, 11},  {"french", 11, 11},   {"FRENCH", 11, 11}, {"Romana", 24, 24},
        {"romana", 24, 24},  {"English", 8, 8},    {"Chinese", -1, 8}, {"Hindi", -1, 8},
        {"", -1, 8},         {"Frenchh", -1, 8},   {" French", -1, 8}, {"Vietnamese", 33, 33},
        {"afrikaans", 0, 0},
    };
    for (const t_case& c : cases) {
        EXPECT_EQ(find_interface_language(c.stored), c.found) << c.stored;
        EXPECT_EQ(interface_language_or_english(c.stored), c.preselected) << c.stored;
    }
    // A null setting counts as unknown.
    EXPECT_EQ(find_interface_language(nullptr), -1);
    EXPECT_EQ(interface_language_or_english(nullptr), interface_language_english);
}

}  // namespace
