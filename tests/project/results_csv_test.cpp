/*
 * Checks the CSV export of sheet layouts. write_results_csv writes two head lines: a version line,
 * then a count line whose label comes from the active language texts. Each layout then gets a
 * "Sheet;n;" line, followed by the block that the layout's own write_csv produces. block_of
 * captures that block through a temporary file, so the expected text is built by the same writer
 * rather than typed out. The fixture reloads English texts around each test and deletes the output
 * file. t_environment_variable sets LC_ALL or LOCPATH for one scope, and the locale tests check
 * that neither the thread locale nor the process LC_NUMERIC changes.
 */
#include <gtest/gtest.h>

#include <locale.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "data/comma_locale.h"
#include "data/numeric_locale.h"
#include "data/sheet_result.h"
#include "lang/ui_text.h"
#include "project/cutting_project.h"
#include "project/results_csv.h"
#include "support/test_files.h"

namespace {

bool starts_with(const std::string& text, const std::string& start)
{
    // compare clamps the length to the text, so a text shorter than start compares unequal and the
    // result is false instead of an out-of-range read.
    return text.compare(0, start.size(), start) == 0;
}

bool file_exists(const std::string& path)
{
    // A path counts as existing only if it opens for reading; the handle is closed at once, so
    // nothing stays open between checks.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

// The block that a layout writes for itself.
std::string block_of(const t_sheet_result& layout, bool pieces, bool wastes, bool cuts)
{
    // On failure the EXPECT records the error and an empty block comes back, so the caller's
    // comparison fails rather than the test crashing on a null handle.
    std::FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    if (!file)
        return "";
    EXPECT_TRUE(layout.write_csv(file, pieces, wastes, cuts));
    // The data must be flushed and the position moved back to the start before reading, or fread
    // would return nothing.
    std::fflush(file);
    std::rewind(file);
    std::string out;
    char buffer[4096];
    size_t n;
    // Reads 4096 bytes at a time until fread returns 0 at end of file, appending exactly n bytes
    // each round.
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        out.append(buffer, n);
    std::fclose(file);
    return out;
}

// Returns a raw heap layout with one piece, one waste and one cut, which each test pushes into
// project.rectangular_results. Values such as 300.25 and 50.5 carry a fractional part so the
// decimal separator shows in the output. The board gives the line "1200.5;600;3;first;" when
// called with 1200.5, 3 and "first".
t_sheet_result* make_layout(double length, int32_t quantity, const char* label)
{
    t_sheet_result* layout = new t_sheet_result;
    layout->board.length = length;
    layout->board.width = 600;
    layout->board.label = label;
    layout->quantity = quantity;
    layout->resize_pieces(1);
    layout->pieces[0].length = 300.25;
    layout->pieces[0].width = 200;
    layout->pieces[0].bottom_x = 300.25;
    layout->pieces[0].bottom_y = 200;
    layout->pieces[0].label = "door";
    layout->resize_wastes(1);
    layout->wastes[0].length = 100;
    layout->wastes[0].width = 50.5;
    layout->resize_cuts(1);
    layout->cuts[0].top_x = 300.25;
    layout->cuts[0].bottom_x = 300.25;
    layout->cuts[0].bottom_y = 600;
    layout->cuts[0].thickness = 4;
    return layout;
}

// Sets an environment variable for as long as it lives.
class t_environment_variable {
public:
    // Copies the old value into a std::string at once, since the pointer from getenv need not stay
    // valid after setenv; the final argument 1 overwrites an existing value.
    t_environment_variable(const char* name, const char* value) : name_(name), had_(false)
    {
        if (const char* old = std::getenv(name)) {
            had_ = true;
            old_ = old;
        }
        setenv(name, value, 1);
    }
    // Puts back the earlier value, or removes the variable if it was unset, so later tests see the
    // same environment.
    ~t_environment_variable()
    {
        if (had_)
            setenv(name_.c_str(), old_.c_str(), 1);
        else
            unsetenv(name_.c_str());
    }

private:
    std::string name_;
    bool had_;
    std::string old_;
};

class ResultsCsv : public ::testing::Test {
protected:
    // English texts are loaded before and after each test because LabelsComeFromTheActiveLanguage
    // replaces the active texts with others.
    void SetUp() override { load_texts_english(); }
    void TearDown() override
    {
        load_texts_english();
        // Removes the output so one test's file cannot satisfy another test's checks.
        std::remove(path.c_str());
    }
    std::string path = temp_path("out.csv");
};

TEST_F(ResultsCsv, TwoLayoutsHeadAndBlocks)
{
    // LC_ALL=C fixes the user's default locale, so numbers in the blocks use a point, as the
    // search for "1200.5" below needs.
    t_environment_variable numbers("LC_ALL", "C");
    t_cutting_project project;
    project.rectangular_results->push_back(make_layout(1200.5, 3, "first"));
    project.rectangular_results->push_back(make_layout(2440, 1, "second; with separator"));

    // Four combinations of the piece, waste and cut sections, including all on and all off; each
    // must give the same head and per-sheet framing.
    const struct {
        bool pieces, wastes, cuts;
    } flags[] = {{true, true, true}, {false, false, false}, {true, false, true}, {false, true, false}};
    for (const auto& f : flags) {
        // The separator asked for does not matter: the file uses ";".
        ASSERT_TRUE(write_results_csv(project, path.c_str(), ',', f.pieces, f.wastes, f.cuts));
        const std::string bytes = file_bytes(path);
        // The count line holds the number of layouts in the list, 2 here, not the 3 + 1 boards
        // their quantities add up to.
        ASSERT_TRUE(starts_with(bytes, "VERSION;2021.01.24.0;\nNumber of pieces;2;\n\nSheet;1;\n")) << bytes;
        const std::string expected = "VERSION;2021.01.24.0;\nNumber of pieces;2;\n" + std::string("\nSheet;1;\n") +
                                     block_of(*project.rectangular_results->at(0), f.pieces, f.wastes, f.cuts) +
                                     "\nSheet;2;\n" +
                                     block_of(*project.rectangular_results->at(1), f.pieces, f.wastes, f.cuts);
        EXPECT_EQ(bytes, expected);
        // The quantity is in the block; the layout is written once.
        EXPECT_NE(bytes.find("1200.5;600;3;first;"), std::string::npos) << bytes;
        // With quantity 3 the first layout still gets only "Sheet;1;", so no third sheet number
        // may appear.
        EXPECT_EQ(bytes.find("Sheet;3;"), std::string::npos);
    }
}

TEST_F(ResultsCsv, NoResultsGiveTheTwoHeadLines)
{
    t_cutting_project project;
    ASSERT_TRUE(write_results_csv(project, path.c_str(), ';', true, true, true));
    // With no layouts only the two head lines are written, with a count of 0 and no blank line
    // after them.
    EXPECT_EQ(file_bytes(path), "VERSION;2021.01.24.0;\nNumber of pieces;0;\n");
}

TEST_F(ResultsCsv, MissingFolderAnswersFalseAndWritesNothing)
{
    t_cutting_project project;
    project.rectangular_results->push_back(make_layout(1000, 1, "a"));
    const std::string folder = temp_path("no_such_folder");
    const std::string missing = folder + "/out.csv";
    // The folder does not exist: the writer must fail without creating the folder or the file, and
    // a null path must fail as well.
    EXPECT_FALSE(write_results_csv(project, missing.c_str(), ';', true, true, true));
    EXPECT_FALSE(file_exists(missing));
    EXPECT_FALSE(file_exists(folder));
    EXPECT_FALSE(write_results_csv(project, nullptr, ';', true, true, true));
}

TEST_F(ResultsCsv, ReplacesAnExistingFile)
{
    {
        // A longer file is written first; since the expected bytes are compared in full, any tail
        // left from the old file would fail the test.
        std::ofstream old(path, std::ios::binary);
        old << "an older and much longer file that must not survive in any part\n";
    }
    t_cutting_project project;
    ASSERT_TRUE(write_results_csv(project, path.c_str(), ';', true, true, true));
    EXPECT_EQ(file_bytes(path), "VERSION;2021.01.24.0;\nNumber of pieces;0;\n");
}

TEST_F(ResultsCsv, LabelsComeFromTheActiveLanguage)
{
    static const t_ui_text_item other_language[] = {{199, "Anzahl der Teile"}, {297, "Platte"}};
    // The two replacement texts show up in place of "Number of pieces" and "Sheet", so both labels
    // are looked up in the active texts rather than fixed.
    store_ui_texts(other_language);
    t_cutting_project project;
    project.rectangular_results->push_back(make_layout(1000, 1, "a"));
    ASSERT_TRUE(write_results_csv(project, path.c_str(), ';', false, false, false));
    const std::string bytes = file_bytes(path);
    EXPECT_TRUE(starts_with(bytes, "VERSION;2021.01.24.0;\nAnzahl der Teile;1;\n\nPlatte;1;\n")) << bytes;
}

// The thread that writes keeps its own locale afterwards, and the process
// locale is never touched.
TEST_F(ResultsCsv, LocalesAreLeftAsTheyWere)
{
    t_cutting_project project;
    project.rectangular_results->push_back(make_layout(1200.5, 1, "a"));
    // Records the process LC_NUMERIC name and the thread's current locale handle; uselocale with 0
    // only queries and changes nothing.
    const std::string process_numeric = setlocale(LC_NUMERIC, nullptr);
    const locale_t thread_before = uselocale((locale_t)0);
    ASSERT_TRUE(write_results_csv(project, path.c_str(), ';', true, true, true));
    EXPECT_EQ(uselocale((locale_t)0), thread_before);
    EXPECT_EQ(process_numeric, setlocale(LC_NUMERIC, nullptr));

    // Also when the caller's thread runs under a locale of its own.
    t_numeric_locale_guard guard;
    // The guard's locale handle is what uselocale must report again after the second write.
    const locale_t guarded = uselocale((locale_t)0);
    ASSERT_TRUE(write_results_csv(project, path.c_str(), ';', true, true, true));
    EXPECT_EQ(uselocale((locale_t)0), guarded);
    EXPECT_EQ(process_numeric, setlocale(LC_NUMERIC, nullptr));
}

// Numbers of the layout blocks follow the user's default locale (taken from
// the environment), whatever locale the writing thread had.
TEST_F(ResultsCsv, LayoutNumbersUseTheUsersDecimalSeparator)
{
    const std::string folder = temp_path("locales");
    // localedef builds a German locale into a private folder that LOCPATH points to below; where
    // that cannot be done the folder is removed and the test skipped.
    const std::string command =
        "mkdir -p '" + folder + "' && localedef -i de_DE -f UTF-8 '" + folder + "/de_DE.UTF-8' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        std::system(("rm -rf '" + folder + "'").c_str());
        GTEST_SKIP() << "no locale with a decimal comma can be made here";
    }
    t_cutting_project project;
    project.rectangular_results->push_back(make_layout(1200.5, 12, "a"));
    const std::string process_numeric = setlocale(LC_NUMERIC, nullptr);
    bool written = false;
    {
        t_environment_variable locale_path("LOCPATH", folder.c_str());
        // LC_ALL names the user's default locale; the writer must take its decimal comma from it
        // even though the guard sets the thread's numbers to C.
        t_environment_variable user_locale("LC_ALL", "de_DE.UTF-8");
        // The C library keeps what it loads through LOCPATH for good.
        trevalo_test::leak_check_pause pause;
        t_numeric_locale_guard guard;  // the thread's own numbers: "C"
        written = write_results_csv(project, path.c_str(), ';', true, true, true);
    }
    // The folder is removed before any assertion, so a failing check cannot leave it behind.
    std::system(("rm -rf '" + folder + "'").c_str());
    ASSERT_TRUE(written);
    EXPECT_EQ(process_numeric, setlocale(LC_NUMERIC, nullptr));
    const std::string bytes = file_bytes(path);
    EXPECT_TRUE(starts_with(bytes, "VERSION;2021.01.24.0;\nNumber of pieces;1;\n\nSheet;1;\n")) << bytes;
    // 1200.5 must become "1200,5" and 300.25 "300,25", while the quantity 12 has no separator; no
    // point-form board length may remain.
    EXPECT_NE(bytes.find("1200,5;600;12;a;"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("300,25;200;"), std::string::npos) << bytes;
    EXPECT_EQ(bytes.find("1200.5"), std::string::npos) << bytes;
}

}  // namespace
