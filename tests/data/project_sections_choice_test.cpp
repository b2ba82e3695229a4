/*
 * Checks t_project_sections_choice, which holds one box per section, each with its own two-letter
 * code in the shown text. set_options copies a whole t_save_load_options into the global
 * g_save_load_options and sets the boxes. apply_results_rule re-derives the boxes whenever the
 * Results tick changes. get_options writes the ticks back as bytes 0 to 3, and set_ticks takes
 * ticks from bytes 0 to 3. Because set_options writes the global record, the fixture saves it
 * before each test and restores it afterwards, so no test sees another test's record.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/project_sections_choice.h"
#include "support/project_sections_cases.h"

namespace {

class ProjectSectionsChoice : public ::testing::Test {
protected:
    void SetUp() override { saved = g_save_load_options; }
    void TearDown() override { g_save_load_options = saved; }

    // Clicking the Results box: its tick flips, then the rule.
    static void click_results(t_project_sections_choice& choice)
    {
        // XOR with 1 toggles a tick of 0 to 1 and back, so two clicks bring back the starting
        // state.
        choice.boxes[t_project_sections_choice::results].ticked ^= 1;
        choice.apply_results_rule();
    }

    t_save_load_options saved;
};

TEST_F(ProjectSectionsChoice, BoxesFollowTheAvailableSectionsAndTheResultsRule)
{
    struct t_case {
        const char* what;
        t_save_load_options options;
        const char* shown;
        const char* after_unticking_results;  // null when Results cannot be clicked
        const char* chosen;                   // bytes 0 to 3 after OK
    };
    // Each shown text has one two-letter code per box, with Results last; in these cases an
    // unavailable section shows et and an available Results shows ET.
    const t_case cases[] = {
        {"a file with every section", sections_available(1, 1, 1, 1), "eT eT eT ET", "ET ET ET Et", "1111"},
        {"a file without results", sections_available(1, 1, 1, 0), "ET ET ET et", nullptr, "1110"},
        {"a file of stock only", sections_available(0, 1, 0, 0), "et ET et et", nullptr, "0100"},
        {"results without stock", sections_available(1, 0, 1, 1), "eT et eT ET", "ET et ET Et", "1011"},
        {"saving without 2-D results", sections_available(1, 1, 1, 0), "ET ET ET et", nullptr, "1110"},
        {"a probe that finds nothing", sections_available(0, 0, 0, 0), "et et et et", nullptr, "0000"},
        {"flags other than 1 count as set", sections_available(2, 0, 255, 7), "eT et eT ET", "ET et ET Et", "1011"},
    };
    for (const t_case& c : cases) {
        t_project_sections_choice choice;
        choice.set_options(c.options);
        EXPECT_EQ(sections_text(choice), c.shown) << c.what;
        // Bytes 0 to 3 start at 7, so a byte that get_options left unwritten would show as the
        // digit 7 in chosen; bytes 4 to 15 must come back as sections_available(0, 0, 0, 0) left
        // them.
        t_save_load_options out = sections_available(0, 0, 0, 0);
        for (int i = 0; i < 4; ++i)
            out.flags[i] = 7;
        choice.get_options(out);
        std::string chosen;
        for (int i = 0; i < 4; ++i)
            chosen += static_cast<char>('0' + out.flags[i]);
        EXPECT_EQ(chosen, c.chosen) << c.what;
        for (int i = 4; i < 16; ++i)
            EXPECT_EQ(out.flags[i], sections_available(0, 0, 0, 0).flags[i]) << c.what << " byte " << i;
        // Clicking twice must undo itself: the second click restores the text first shown.
        if (c.after_unticking_results != nullptr) {
            click_results(choice);
            EXPECT_EQ(sections_text(choice), c.after_unticking_results) << c.what;
            click_results(choice);
            EXPECT_EQ(sections_text(choice), c.shown) << c.what;
        }
    }
}

TEST_F(ProjectSectionsChoice, SetOptionsCopiesTheWholeRecordIntoTheGlobalOne)
{
    t_save_load_options options = sections_available(1, 0, 1, 1);
    for (int i = 0; i < 16; ++i)
        options.flags[i] = static_cast<uint8_t>(i * 3 + 1);
    t_project_sections_choice choice;
    choice.set_options(options);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(g_save_load_options.flags[i], options.flags[i]) << i;
}

TEST_F(ProjectSectionsChoice, RetickingResultsTicksEveryAvailableBoxAgain)
{
    t_project_sections_choice choice;
    choice.set_options(sections_available(1, 1, 1, 1));
    click_results(choice);
    choice.boxes[t_project_sections_choice::parts].ticked = 0;
    choice.boxes[t_project_sections_choice::parameters].ticked = 0;
    EXPECT_EQ(sections_text(choice), "Et ET Et Et");
    click_results(choice);
    // Reticking Results brings back the first layout, ticking parts and parameters again even
    // though they were unticked by hand.
    EXPECT_EQ(sections_text(choice), "eT eT eT ET");

    // With Results unticked the rule keeps the user's ticks and enables
    // the boxes from the global record's availability.
    choice.set_options(sections_available(1, 0, 1, 1));
    click_results(choice);
    choice.boxes[t_project_sections_choice::parameters].ticked = 0;
    // Byte 9 of the global record decides how the stock box is shown, so apply_results_rule turns
    // stock from et to Et while parameters keeps the tick of 0 set just before.
    g_save_load_options.flags[9] = 1;  // as if a newer record offered stock
    choice.apply_results_rule();
    EXPECT_EQ(sections_text(choice), "ET Et Et Et");
}

TEST_F(ProjectSectionsChoice, SetTicksTakesBytesZeroToThreeOnly)
{
    t_project_sections_choice choice;
    choice.set_options(sections_available(1, 1, 1, 0));
    t_save_load_options ticks = sections_available(0, 0, 0, 0);
    ticks.flags[0] = 0;
    ticks.flags[1] = 1;
    ticks.flags[2] = 0;
    ticks.flags[3] = 1;
    // Ticks 0, 1, 0, 1 are copied as given, even onto Results, which turns from et to eT; the
    // first letter of every box stays as it was.
    choice.set_ticks(ticks);
    EXPECT_EQ(sections_text(choice), "Et ET Et eT");
}

}  // namespace
