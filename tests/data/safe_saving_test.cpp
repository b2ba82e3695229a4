// Saving never destroys the user's file, and what is saved is well-formed.
#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "data/edge_band.h"
#include "data/interface_settings.h"
#include "data/parts_list.h"
#include "data/project_file.h"
#include "data/project_info.h"
#include "data/stock_list.h"
#include "data/technical_parameters.h"
#include "data/xml_io.h"
#include "foundation/utf8_text.h"
#include "support/file_size_limit.h"
#include "support/test_files.h"

namespace {

// Lists a folder's names without . and ..; if opendir fails, the loop condition is null at once
// and the list comes back empty.
std::vector<std::string> folder_entries(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    while (dirent* entry = dir ? readdir(dir) : nullptr) {
        std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    if (dir)
        closedir(dir);
    return names;
}

// Builds count parts whose sizes differ per row and whose quantities cycle 1, 2, 3; the long
// labels make the saved files large enough for a size limit to cut them.
t_parts_list many_parts(int count)
{
    t_parts_list parts;
    for (int i = 0; i < count; ++i) {
        t_part part;
        part.length = 100 + i;
        part.width = 50 + i;
        part.quantity = 1 + i % 3;
        part.label = "part with a long enough label";
        part.material = "wood";
        parts.push_back(part);
    }
    return parts;
}

// Builds count boards of width 2070, each 1 shorter than the one before, starting at 2800.
t_stock_list many_boards(int count)
{
    t_stock_list stock;
    for (int i = 0; i < count; ++i) {
        t_stock_item board;
        board.length = 2800 - i;
        board.width = 2070;
        board.label = "board with a long enough label";
        stock.push_back(board);
    }
    return stock;
}

// One writer under test: a name for the trace and a call that saves to the given path and reports
// success.
struct t_writer_case {
    const char* name;
    std::function<bool(const char*)> save;
};

}  // namespace

TEST(SafeSaving, EveryWriterUnderAFileSizeLimitKeepsTheOldFile)
{
    t_parts_list parts = many_parts(120);
    t_stock_list stock = many_boards(80);
    t_technical_parameters parameters;
    t_interface_settings interface_settings;
    t_project_info info;
    t_edge_band_list bands;
    // 150 bands with distinct names and long labels give a long edge band list.
    for (int i = 0; i < 150; ++i) {
        t_edge_band band(("band number " + std::to_string(i)).c_str());
        band.label = "a label that makes the file long";
        bands.add_or_merge(band);
    }
    const t_writer_case cases[] = {
        {"parts XML", [&](const char* path) { return save_parts_file(parts, path); }},
        {"stock XML", [&](const char* path) { return save_stock_file(stock, path); }},
        {"technical", [&](const char* path) { return save_technical_parameters_file(parameters, path, true, true, true); }},
        {"interface", [&](const char* path) { return save_interface_settings_file(interface_settings, path, true, true, true); }},
        {"project", [&](const char* path) {
             // The project writer takes each section as a pointer; nullptr leaves that section
             // out.
             return save_project_file(path, &parts, &stock, &parameters, nullptr, nullptr, nullptr, &info, nullptr,
                                      nullptr, nullptr);
         }},
        {"parts CSV", [&](const char* path) { return write_parts_csv(parts, path, ';'); }},
        {"stock CSV", [&](const char* path) { return write_stock_csv(stock, path, ';'); }},
        {"material list", [&](const char* path) { return bands.save_file(path); }},
        {"material CSV", [&](const char* path) { return bands.write_csv(path, ';'); }},
    };
    int index = 0;
    for (const t_writer_case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each writer gets its own numbered folder, so the check that only "file" remains is not
        // disturbed by another writer's leftovers.
        const std::string folder = temp_path("limit_" + std::to_string(index++));
        mkdir(folder.c_str(), 0755);
        const std::string target = folder + "/file";
        const std::string reference = folder + "/reference";

        // What the writer writes when nothing stops it.
        ASSERT_TRUE(c.save(reference.c_str()));
        const std::string fresh = file_bytes(reference);
        std::remove(reference.c_str());
        // The limit must lie below the unlimited output so that the limited save cannot finish:
        // 10000 bytes give a limit of 4096, and 3000 bytes give 1500.
        const rlim_t limit = fresh.size() > 8192 ? 4096 : fresh.size() / 2;
        ASSERT_GT(fresh.size(), limit);

        // The old file is 6020 bytes (20 of text plus 6000), and the limited save must leave it
        // byte for byte.
        const std::string old = "the user's old file\n" + std::string(6000, 'o');
        write_file(target, old);
        EXPECT_EQ(save_under_file_size_limit([&] { return c.save(target.c_str()); }, limit), 0);
        EXPECT_EQ(file_bytes(target), old);
        // Only "file" may remain, so the limited save left no partial or temporary file beside it.
        EXPECT_EQ(folder_entries(folder), std::vector<std::string>{"file"});

        // Without the limit, the same writer must replace the old file with exactly the reference
        // bytes, so its output is the same for either path and whether or not a file already
        // exists.
        EXPECT_TRUE(c.save(target.c_str()));
        EXPECT_EQ(file_bytes(target), fresh);
        EXPECT_EQ(folder_entries(folder), std::vector<std::string>{"file"});
        std::remove(target.c_str());
        rmdir(folder.c_str());
    }
}

TEST(SafeSaving, TextsThatAreNotUtf8GiveWellFormedXml)
{
    const std::string path = temp_path("encoding.xml");
    t_parts_list parts;
    // Labels mix bytes that are not valid UTF-8, control characters and valid UTF-8 text; each is
    // used for both label and customer.
    const char* labels[] = {"\xff\xfe", "K\xfc" "che", "tab\there\x01\x1f end", "ok Küche Ø", "\xed\xa0\x80 surrogate",
                            "\xc0\xaf overlong"};
    for (const char* label : labels) {
        t_part part;
        part.length = 600;
        part.width = 400;
        part.label = label;
        part.customer = label;
        parts.push_back(part);
    }
    t_project_info info;
    info.comments = "\x02" "comment \xfe";
    ASSERT_TRUE(save_project_file(path.c_str(), &parts, nullptr, nullptr, nullptr, nullptr, nullptr, &info, nullptr,
                                  nullptr, nullptr));

    // Other readers accept the file.
    const std::string command = "python3 -c \"import sys, xml.etree.ElementTree as E; E.parse(sys.argv[1])\" '" +
                                path + "' 2>/dev/null";
    // std::system returns 0 only when Python's parser read the file without raising; 2>/dev/null
    // hides its error output, and the check needs python3 on the path.
    EXPECT_EQ(std::system(command.c_str()), 0);
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(path.c_str()));

    t_parts_list back;
    // Only the parts list is asked for, and every other section pointer is null.
    ASSERT_TRUE(load_project_file(path.c_str(), &back, true, nullptr, false, nullptr, false, nullptr, false, nullptr,
                                  false, nullptr, false, nullptr, false, nullptr, nullptr, nullptr));
    ASSERT_EQ(back.count, 6);
    // Per these texts, each refused byte becomes one U+FFFD (EF BF BD): \xff\xfe gives two, the
    // three bytes \xed\xa0\x80 give three, and \xc0\xaf gives two. The control bytes 0x01 and 0x1f
    // are dropped while the tab stays, and valid text comes back unchanged.
    const char* expected[] = {"\xef\xbf\xbd\xef\xbf\xbd", "K\xef\xbf\xbd" "che", "tab\there end", "ok Küche Ø",
                              "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd surrogate", "\xef\xbf\xbd\xef\xbf\xbd overlong"};
    for (int i = 0; i < back.count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(back.items[i].label.c_str(), expected[i]);
        EXPECT_STREQ(back.items[i].customer.c_str(), expected[i]);
        // Text read back must already be valid, so valid_xml_text has nothing to change.
        EXPECT_EQ(valid_xml_text(back.items[i].label.c_str()), back.items[i].label.c_str());
    }
    std::remove(path.c_str());
}

TEST(SafeSaving, RefusedSizeTextsKeepThePreviousValue)
{
    // Parts file rows and CSV lines: a refused size reads as the row's
    // default 0, not as what the parser had read before it gave up.
    const std::string xml_path = temp_path("refused.xml");
    // Trailing junk after 600 3/8, the text 12 3/1234567890, 1e300 and the word abc are all
    // refused, while 600 3/8 reads as 600 + 3/8 = 600.375.
    write_file(xml_path, "<?xml version=\"1.0\"?>\n<data><parts>"
                         "<row><length>600 3/8x</length><width>300</width></row>"
                         "<row><length>12 3/1234567890</length><width>1e300</width></row>"
                         "<row><length>600 3/8</length><width>abc</width></row>"
                         "</parts></data>");
    t_parts_list parts;
    ASSERT_TRUE(load_parts_file(parts, xml_path.c_str()));
    ASSERT_EQ(parts.count, 3);
    EXPECT_EQ(parts.items[0].length.to_double(), 0);
    EXPECT_EQ(parts.items[0].width.to_double(), 300);
    EXPECT_EQ(parts.items[1].length.to_double(), 0);
    EXPECT_EQ(parts.items[1].width.to_double(), 0);
    EXPECT_EQ(parts.items[2].length.to_double(), 600.375);
    EXPECT_EQ(parts.items[2].width.to_double(), 0);

    const std::string csv_path = temp_path("refused.csv");
    // The CSV lines repeat two of the same cases, with ';' between the fields.
    write_file(csv_path, "600 3/8x;300;2;\n600 3/8;1e300;1;\n");
    t_parts_list from_csv;
    ASSERT_TRUE(read_parts_csv(from_csv, csv_path.c_str(), ';'));
    ASSERT_EQ(from_csv.count, 2);
    EXPECT_EQ(from_csv.items[0].length.to_double(), 0);
    EXPECT_EQ(from_csv.items[0].width.to_double(), 300);
    EXPECT_EQ(from_csv.items[1].length.to_double(), 600.375);
    EXPECT_EQ(from_csv.items[1].width.to_double(), 0);

    // A refused text over a value keeps that value.
    t_mixed_number value(25);
    // Refused text returns false and leaves 25; blank text returns true and also leaves 25.
    EXPECT_FALSE(read_size_text(value, "600 3/8x"));
    EXPECT_EQ(value.to_double(), 25);
    EXPECT_TRUE(read_size_text(value, "   "));
    EXPECT_EQ(value.to_double(), 25);
    std::remove(xml_path.c_str());
    std::remove(csv_path.c_str());
}
