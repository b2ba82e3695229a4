/*
 * Tests t_embedded_file, a record holding a file name and a byte buffer, in its XML form, its
 * copies, and its file loading and saving. The helpers build records from byte vectors, turn them
 * back into vectors, and pass them through a pugixml image element printed without formatting, so
 * the expected text can be compared character for character. The XML tests fix the order of the
 * child elements and the text length for each byte count, and they check that the stored length
 * never reads past the decoded text. The file tests work in a scratch folder and check that names
 * read from XML never lead a save outside the target folder. The last test covers the free
 * functions that copy, write and read arrays of records.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "data/embedded_file.h"
#include "material_test_util.h"

using trevalo_test::read_bytes;
using trevalo_test::scratch_folder;
using trevalo_test::write_bytes;

namespace {

t_embedded_file file_of(const std::string& name, const std::vector<unsigned char>& bytes)
{
    t_embedded_file file;
    file.file_name = name.c_str();
    // With no bytes nothing is allocated, so data and data_length stay as the constructor left
    // them.
    if (!bytes.empty()) {
        // The buffer goes to the record; the copy test below shows that each record owns its own
        // bytes.
        file.data = new unsigned char[bytes.size()];
        std::memcpy(file.data, bytes.data(), bytes.size());
        file.data_length = bytes.size();
    }
    return file;
}

std::vector<unsigned char> bytes_of(const t_embedded_file& file)
{
    // A zero length returns early, so data is never read when the record is empty.
    if (file.data_length == 0)
        return {};
    return std::vector<unsigned char>(file.data, file.data + file.data_length);
}

std::string image_xml(const t_embedded_file& file)
{
    pugi::xml_document doc;
    file.write_xml(doc.append_child("image"));
    std::ostringstream out;
    // format_raw prints without indentation or line breaks, and the expected strings rely on that.
    doc.first_child().print(out, "", pugi::format_raw);
    return out.str();
}

t_embedded_file read_image(const std::string& xml)
{
    pugi::xml_document doc;
    // A failed load or read is reported, but the record is still returned so the test can go on to
    // check its fields.
    EXPECT_TRUE(doc.load_string(xml.c_str())) << xml;
    t_embedded_file file;
    EXPECT_TRUE(file.read_xml(doc.child("image")));
    return file;
}

}  // namespace

TEST(EmbeddedFile, DataTextHasFourCharactersPerThreeBytesWithoutPadding)
{
    // The children come in the order data_length, file_name, data, and zero bytes give an empty
    // data element. One, two and three bytes give two, three and four characters of text.
    EXPECT_EQ(image_xml(file_of("a.png", {})), "<image><data_length>0</data_length><file_name>a.png</file_name><data/>"
                                              "</image>");
    EXPECT_EQ(image_xml(file_of("x", {0xFF})), "<image><data_length>1</data_length><file_name>x</file_name>"
                                               "<data>_w</data></image>");
    EXPECT_EQ(image_xml(file_of("x", {0xFF, 0xFE})), "<image><data_length>2</data_length><file_name>x</file_name>"
                                                     "<data>__4</data></image>");
    EXPECT_EQ(image_xml(file_of("x", {0xFB, 0xFF, 0xBF})), "<image><data_length>3</data_length>"
                                                           "<file_name>x</file_name><data>-_-_</data></image>");
    t_embedded_file empty = read_image(image_xml(file_of("a.png", {})));
    EXPECT_EQ(empty.data_length, 0u);
    // Reading an empty image gives null data, not a zero-size buffer.
    EXPECT_EQ(empty.data, nullptr);
    EXPECT_STREQ(empty.file_name.c_str(), "a.png");
}

TEST(EmbeddedFile, EveryLengthRoundTripsThroughXml)
{
    std::mt19937 random(5);
    // Lengths 0 to 9 one at a time, then 10, 47, 84, 121, 158 and 195, so every remainder modulo
    // three appears for both short and long buffers.
    for (size_t length = 0; length < 200; length += (length < 10 ? 1 : 37)) {
        std::vector<unsigned char> bytes(length);
        for (unsigned char& b : bytes)
            b = (unsigned char)random();
        t_embedded_file back = read_image(image_xml(file_of("p.bin", bytes)));
        EXPECT_EQ(bytes_of(back), bytes) << length;
        EXPECT_STREQ(back.file_name.c_str(), "p.bin");
        // No '=' appears at any length, so no padding is written.
        EXPECT_EQ(image_xml(back).find('='), std::string::npos);
    }
}

TEST(EmbeddedFile, StoredLengthNeverReachesPastTheText)
{
    // Longer text than the length: only the first bytes.
    t_embedded_file cut = read_image("<image><data_length>2</data_length><data>-_-_</data></image>");
    // The stored length of 2 takes only two of the three bytes that the four characters carry.
    EXPECT_EQ(bytes_of(cut), (std::vector<unsigned char>{0xFB, 0xFF}));
    // A length far beyond the text (and beyond memory): only what the text
    // supplies, no huge buffer.
    t_embedded_file bounded =
        read_image("<image><data_length>999999999999999999</data_length><data>-_-_\n_w</data></image>");
    // All four bytes come back, so the newline between the groups is passed over; the buffer is
    // sized by the text, not by the stored length.
    EXPECT_EQ(bytes_of(bounded), (std::vector<unsigned char>{0xFB, 0xFF, 0xBF, 0xFF}));
    // Decoding stops at a character outside the alphabet.
    t_embedded_file stopped = read_image("<image><data_length>6</data_length><data>-_-_=AAAA</data></image>");
    // Three bytes come from the four characters before the first character outside the alphabet.
    EXPECT_EQ(stopped.data_length, 3u);
    // A length that is not above 0, or no data element: no bytes.
    for (const char* xml : {"<image><data_length>-5</data_length><data>-_-_</data></image>",
                            "<image><data_length>x</data_length><data>-_-_</data></image>",
                            "<image><data_length>3</data_length></image>",
                            "<image><data_length>3</data_length><data>!!!!</data></image>", "<image/>"}) {
        t_embedded_file none = read_image(xml);
        EXPECT_EQ(none.data_length, 0u) << xml;
        EXPECT_EQ(none.data, nullptr) << xml;
    }
    // Reading replaces what the record held.
    t_embedded_file reused = file_of("old.png", {1, 2, 3, 4});
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<image><data_length>1</data_length><data>_w</data></image>"));
    // The new image has no file_name, so the old name is cleared along with the old bytes.
    reused.read_xml(doc.child("image"));
    EXPECT_EQ(bytes_of(reused), (std::vector<unsigned char>{0xFF}));
    EXPECT_STREQ(reused.file_name.c_str(), "");
}

TEST(EmbeddedFile, CopiesKeepTheNameAndOwnTheirBytes)
{
    t_embedded_file original = file_of("oak.jpg", {1, 2, 3});
    t_embedded_file copied(original);
    EXPECT_STREQ(copied.file_name.c_str(), "oak.jpg");
    EXPECT_EQ(bytes_of(copied), bytes_of(original));
    // Different buffers mean the bytes were copied, not shared.
    EXPECT_NE(copied.data, original.data);

    t_embedded_file assigned = file_of("old", {9});
    assigned = original;
    EXPECT_STREQ(assigned.file_name.c_str(), "oak.jpg");
    EXPECT_EQ(bytes_of(assigned), bytes_of(original));
    assigned = assigned;
    EXPECT_EQ(bytes_of(assigned), bytes_of(original));
    // Assigning a fresh record releases the bytes and leaves null data with length 0.
    assigned = t_embedded_file();
    EXPECT_EQ(assigned.data, nullptr);
    EXPECT_EQ(assigned.data_length, 0u);

    original.reset();
    EXPECT_STREQ(original.file_name.c_str(), "");
    // Resetting the original leaves the copy's bytes untouched.
    EXPECT_EQ(bytes_of(copied), (std::vector<unsigned char>{1, 2, 3}));
}

TEST(EmbeddedFile, LoadsAndSavesFilesInsideTheFolder)
{
    scratch_folder folder("embedded");
    // Passing the length keeps the embedded zero byte, so the file holds all eight bytes.
    write_bytes(folder / "photo.png", std::string("\x89PNG\r\n\0x", 8));
    write_bytes(folder / "empty.png", "");

    t_embedded_file file;
    ASSERT_TRUE(file.load_from_file(folder.path().c_str(), "photo.png"));
    EXPECT_STREQ(file.file_name.c_str(), "photo.png");
    EXPECT_EQ(file.data_length, 8u);
    // An empty file loads as no data and answers false, as do a missing file and a null folder.
    EXPECT_FALSE(file.load_from_file(folder.path().c_str(), "empty.png"));
    EXPECT_EQ(file.data_length, 0u);
    EXPECT_FALSE(file.load_from_file(folder.path().c_str(), "missing.png"));
    EXPECT_FALSE(file.load_from_file(nullptr, "photo.png"));

    ASSERT_TRUE(file.load_from_file(folder.path().c_str(), "photo.png"));
    const std::string copy_folder = folder / "copy/";
    ASSERT_TRUE(trevalo_test::exists(folder.path()));
    ::mkdir(copy_folder.c_str(), 0777);
    ASSERT_TRUE(file.save_to_folder(copy_folder.c_str()));
    // The saved file is found at the folder string followed by the name.
    EXPECT_EQ(read_bytes(copy_folder + "photo.png"), std::string("\x89PNG\r\n\0x", 8));
    EXPECT_FALSE(file.save_to_folder(nullptr));
    EXPECT_FALSE(file.save_to_folder((folder / "no_folder/").c_str()));
}

TEST(EmbeddedFile, NamesFromXmlNeverLeadOutOfTheFolder)
{
    scratch_folder folder("embedded");
    const std::string inner = folder / "library/";
    ::mkdir(inner.c_str(), 0777);
    // Parent references, both kinds of separator, an absolute path and an empty name must all be
    // refused.
    for (const char* name : {"../x", "..", "a/b", "/tmp/x", "\\x", "", "sub/../../x"}) {
        t_embedded_file file = read_image(std::string("<image><data_length>1</data_length><file_name>") + name +
                                          "</file_name><data>_w</data></image>");
        EXPECT_FALSE(file.save_to_folder(inner.c_str())) << name;
    }
    // "../x" saved from library/ would land here, so its absence shows that no write escaped the
    // folder.
    EXPECT_FALSE(trevalo_test::exists(folder / "x"));
}

TEST(EmbeddedFile, AFailedWriteIsReported)
{
    // Writing to /dev/full fails with no space left, and the save must report that as false.
    if (!trevalo_test::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    t_embedded_file file = file_of("full", {1, 2, 3});
    EXPECT_FALSE(file.save_to_folder("/dev/"));
}

TEST(EmbeddedFile, PictureArraysCopyAndReadInOrder)
{
    t_embedded_file files[2] = {file_of("a", {1}), file_of("b", {2, 3})};
    pugi::xml_document doc;
    pugi::xml_node images = doc.append_child("images");
    write_embedded_files_xml(images, files, 2);
    int32_t count = -1;
    // count is set from the element; the array comes from new[] and the caller frees it with
    // delete[].
    t_embedded_file* back = read_embedded_files_xml(images, count);
    ASSERT_EQ(count, 2);
    EXPECT_STREQ(back[1].file_name.c_str(), "b");
    EXPECT_EQ(bytes_of(back[1]), (std::vector<unsigned char>{2, 3}));
    t_embedded_file* copy = copy_embedded_files(back, count);
    delete[] back;
    EXPECT_STREQ(copy[0].file_name.c_str(), "a");
    delete[] copy;
    // Copying zero records gives null, and an element with no children reads as null with count 0.
    EXPECT_EQ(copy_embedded_files(files, 0), nullptr);
    EXPECT_EQ(read_embedded_files_xml(doc.append_child("images"), count), nullptr);
    EXPECT_EQ(count, 0);
}
