/*
 * Exercises the XML helpers for data files and the per-thread numeric locale guard. Values are
 * appended as child elements holding text, never as attributes. They are read back with defaults
 * for missing, empty or unreadable text. Documents are saved with an XML declaration and tab
 * indentation, and loading yields the root data node or a false node. The locale tests put the
 * calling thread on a decimal-comma locale with uselocale. They then check that
 * t_numeric_locale_guard gives only this thread a point for its scope, nests, and restores the
 * thread's own locale afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <unistd.h>

#include "comma_locale.h"
#include "data/numeric_locale.h"
#include "data/parts_list.h"
#include "data/xml_io.h"
#include "support/test_files.h"

namespace {

// snprintf follows the thread's current LC_NUMERIC, so the separator shows which locale is in
// force: 2.5 gives "2,5" under a comma locale and "2.5" otherwise.
std::string format_real(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    return buffer;
}

}  // namespace

TEST(XmlIo, AppendsValuesAsElementText)
{
    pugi::xml_document doc;
    pugi::xml_node row = xml_new_data(doc).append_child("row");
    t_mixed_number fraction;
    // "12 3/8" is a whole number, a space and a fraction; xml_append_mixed must write it back as
    // the same text.
    ASSERT_TRUE(parse_mixed_number(fraction, "12 3/8"));
    xml_append_int(row, "quantity", -7);
    xml_append_double(row, "angle", 45.5);
    xml_append_mixed(row, "length", fraction);
    xml_append_text(row, "label", t_string("A & <B>"));
    xml_append_text(row, "empty", "");
    xml_append_double(row, "huge", 1e300);

    EXPECT_STREQ(row.child("quantity").text().get(), "-7");
    // Doubles are written with six decimals, so 45.5 becomes "45.500000".
    EXPECT_STREQ(row.child("angle").text().get(), "45.500000");
    EXPECT_STREQ(row.child("length").text().get(), "12 3/8");
    EXPECT_STREQ(row.child("label").text().get(), "A & <B>");
    EXPECT_TRUE(row.child("empty"));
    EXPECT_STREQ(row.child("empty").text().get(), "");
    // 1e300 in fixed notation is 301 integer digits, a point and six decimals, 308 characters in
    // all; the text must not be cut short.
    EXPECT_EQ(std::string(row.child("huge").text().get()).size(), 301u + 7u);
    EXPECT_FALSE(row.first_attribute());
}

TEST(XmlIo, ReadsChildrenWithDefaults)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<row><a>  42xyz</a><b></b><c>abc</c><d>-3.25</d><e>99999999999</e>"
                                "<f>nan</f><g>inf</g><s>7 1/2</s><t>text</t><u/></row>"));
    pugi::xml_node row = doc.child("row");

    // Leading spaces are skipped and trailing junk is ignored ("  42xyz" gives 42). Empty text
    // gives the fourth argument, or 0 without it. Text with no number gives 0 rather than that
    // argument, and only a missing child gives the default.
    EXPECT_EQ(xml_read_int(row, "a", 5), 42);
    EXPECT_EQ(xml_read_int(row, "b", 5), 0);
    EXPECT_EQ(xml_read_int(row, "b", 5, -1), -1);
    EXPECT_EQ(xml_read_int(row, "c", 5, -1), 0);
    EXPECT_EQ(xml_read_int(row, "missing", 5, -1), 5);
    // 99999999999 is beyond int range and comes back clamped to 2147483647.
    EXPECT_EQ(xml_read_int(row, "e", 0), 2147483647);
    EXPECT_EQ(xml_read_double(row, "d", 1), -3.25);
    EXPECT_EQ(xml_read_double(row, "missing", 90), 90);
    // nan and inf both read as 0, not as the default 90.
    EXPECT_EQ(xml_read_double(row, "f", 90), 0);
    EXPECT_EQ(xml_read_double(row, "g", 90), 0);

    t_mixed_number size;
    size = 3;
    // A missing child returns false and keeps the value; an empty child returns true but also
    // keeps it.
    EXPECT_FALSE(xml_read_mixed(row, "missing", size));
    EXPECT_EQ(size.to_double(), 3);
    EXPECT_TRUE(xml_read_mixed(row, "u", size));  // empty text keeps the value
    EXPECT_EQ(size.to_double(), 3);
    EXPECT_TRUE(xml_read_mixed(row, "s", size));
    EXPECT_EQ(size.whole, 7);
    EXPECT_EQ(size.numerator, 1);
    EXPECT_EQ(size.denominator, 2);

    t_string text("old");
    EXPECT_FALSE(xml_read_text(row, "missing", text));
    EXPECT_STREQ(text.c_str(), "old");
    // Unlike the mixed number, an empty element replaces the old string with "".
    EXPECT_TRUE(xml_read_text(row, "u", text));
    EXPECT_STREQ(text.c_str(), "");
    EXPECT_TRUE(xml_read_text(row, "t", text));
    EXPECT_STREQ(text.c_str(), "text");
    // A null result lets callers tell a missing child from an empty one.
    EXPECT_EQ(xml_child_text(row, "missing"), nullptr);
}

TEST(XmlIo, SavesWithDeclarationAndTabs)
{
    pugi::xml_document doc;
    pugi::xml_node parts = xml_new_data(doc).append_child("parts");
    pugi::xml_node row = parts.append_child("row");
    xml_append_int(row, "quantity", 2);
    xml_append_text(row, "label", "");
    std::string path = temp_path("tabs.xml");
    ASSERT_TRUE(xml_save_document(doc, path.c_str()));
    // The expected bytes fix the format: the declaration line, one tab per depth, and an empty
    // element written as "<label />".
    EXPECT_EQ(file_bytes(path),
              "<?xml version=\"1.0\"?>\n<data>\n\t<parts>\n\t\t<row>\n\t\t\t<quantity>2</quantity>\n"
              "\t\t\t<label />\n\t\t</row>\n\t</parts>\n</data>\n");

    pugi::xml_document again;
    pugi::xml_node data = xml_load_data(again, path.c_str());
    ASSERT_TRUE(data);
    EXPECT_EQ(xml_read_int(data.child("parts").child("row"), "quantity", 0), 2);
    std::remove(path.c_str());
}

TEST(XmlIo, LoadRefusesWhatIsNoDataDocument)
{
    std::string path = temp_path("bad.xml");
    struct {
        const char* bytes;
        bool has_data;
    } cases[] = {
        {"<data><parts/></data>", true},
        {"<?xml version=\"1.0\"?><data/>", true},
        {"<other><data/></other>", false},
        {"<data><parts>", false},
        {"not xml at all", false},
        {"", false},
    };
    for (const auto& c : cases) {
        write_file(path, c.bytes);
        pugi::xml_document doc;
        EXPECT_EQ((bool)xml_load_data(doc, path.c_str()), c.has_data) << c.bytes;
    }
    std::remove(path.c_str());
    pugi::xml_document doc;
    // After removal, a missing file, a null path and a folder at the path must all give a false
    // node.
    EXPECT_FALSE(xml_load_data(doc, path.c_str()));
    EXPECT_FALSE(xml_load_data(doc, nullptr));
    // A folder in the file's place.
    std::filesystem::create_directories(path);
    EXPECT_FALSE(xml_load_data(doc, path.c_str()));
    std::filesystem::remove(path);
}

TEST(XmlIo, SaveToAnUnwritablePlaceFails)
{
    pugi::xml_document doc;
    xml_new_data(doc);
    // Saving must report failure for a missing folder and a null path. On Linux it must also fail
    // for /dev/full, where the open succeeds but writing finds no space, so the result must
    // reflect the write and not only the open.
    EXPECT_FALSE(xml_save_document(doc, "/nonexistent-folder/x/y.xml"));
    EXPECT_FALSE(xml_save_document(doc, nullptr));
#if defined(__linux__)
    if (std::FILE* full = std::fopen("/dev/full", "w")) {
        std::fclose(full);
        EXPECT_FALSE(xml_save_document(doc, "/dev/full"));
    }
#endif
}

TEST(NumericLocale, GuardGivesPointOnlyToThisThread)
{
    // A null locale means none with a decimal comma is installed, and the test is skipped.
    locale_t comma = trevalo_test::comma_locale();
    if (comma == (locale_t)0)
        GTEST_SKIP() << "no locale with a decimal comma is available";
    // uselocale changes only the calling thread; the previous setting is kept for the restore at
    // the end.
    locale_t before = uselocale(comma);
    ASSERT_EQ(format_real(2.5), "2,5");
    // The process-wide LC_NUMERIC name is kept so the test can show the guard never changes it.
    std::string global_before = std::setlocale(LC_NUMERIC, nullptr);
    {
        t_numeric_locale_guard guard;
        EXPECT_TRUE(guard.active());
        EXPECT_EQ(format_real(2.5), "2.5");
        // strtod also follows the thread locale, so reading is covered as well as writing.
        EXPECT_EQ(std::strtod("2.5", nullptr), 2.5);
        // The process locale is not touched: other threads go on as they were.
        EXPECT_EQ(std::string(std::setlocale(LC_NUMERIC, nullptr)), global_before);
        std::string other_thread;
        // The worker sets the comma locale on itself and must still see the comma while this
        // thread's guard is active.
        std::thread worker([&] {
            locale_t own = uselocale(comma);
            other_thread = format_real(2.5);
            uselocale(own);
        });
        worker.join();
        EXPECT_EQ(other_thread, "2,5");
        {
            // A nested guard keeps the point, and when it ends the outer guard's point must still
            // hold, not the comma.
            t_numeric_locale_guard nested;
            EXPECT_EQ(format_real(1.5), "1.5");
        }
        EXPECT_EQ(format_real(1.5), "1.5");
    }
    EXPECT_EQ(format_real(2.5), "2,5");  // the thread's own locale is back
    uselocale(before);
    freelocale(comma);
}

TEST(NumericLocale, GuardUnderTheDefaultLocaleChangesNothingVisible)
{
    {
        t_numeric_locale_guard guard;
        EXPECT_TRUE(guard.active());
        EXPECT_EQ(format_real(0.5), "0.5");
    }
    EXPECT_EQ(format_real(0.5), "0.5");
    // Querying with 0 changes nothing; LC_GLOBAL_LOCALE shows the guard left the thread on the
    // global locale, as it was before.
    EXPECT_EQ(uselocale((locale_t)0), LC_GLOBAL_LOCALE);
}

TEST(NumericLocale, PartsFilesUseAPointUnderACommaLocale)
{
    locale_t comma = trevalo_test::comma_locale();
    if (comma == (locale_t)0)
        GTEST_SKIP() << "no locale with a decimal comma is available";
    locale_t before = uselocale(comma);

    // Saves and loads a parts list under a comma locale. The file must hold points, and loading
    // must read the values back exactly, so both paths must use a point whatever the thread
    // locale.
    t_parts_list list;
    t_part part;
    part.length = 1200.5;
    part.width = 0.25;
    part.rotation_step = 22.5;
    double angles[2] = {0.5, 90};
    part.set_rotation_table(angles, 2);
    list.push_back(part);
    std::string path = temp_path("comma.xml");
    ASSERT_TRUE(save_parts_file_true_shape(list, path.c_str()));
    std::string bytes = file_bytes(path);
    EXPECT_NE(bytes.find("<length>1200.5</length>"), std::string::npos);
    // rotation_step goes through the six-decimal writer, and each rotation table value is followed
    // by a space.
    EXPECT_NE(bytes.find("<rotation_step>22.500000</rotation_step>"), std::string::npos);
    EXPECT_NE(bytes.find("<rotation_table>0.5 90 </rotation_table>"), std::string::npos);

    t_parts_list back;
    ASSERT_TRUE(load_parts_file(back, path.c_str()));
    ASSERT_EQ(back.count, 1);
    EXPECT_EQ(back.items[0].length.to_double(), 1200.5);
    EXPECT_EQ(back.items[0].width.to_double(), 0.25);
    EXPECT_EQ(back.items[0].rotation_step, 22.5);
    ASSERT_EQ(back.items[0].rotation_table_count, 2);
    EXPECT_EQ(back.items[0].rotation_table[0], 0.5);

    // Once the save and the load have returned, the thread's comma locale must be in force again.
    EXPECT_EQ(format_real(2.5), "2,5");  // the thread's locale is back after both
    uselocale(before);
    freelocale(comma);
    std::remove(path.c_str());
}
