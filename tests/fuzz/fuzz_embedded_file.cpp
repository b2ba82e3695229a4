// The embedded-file decoder: base64url_decode on the raw bytes, and
// t_embedded_file::read_xml / read_embedded_files_xml on every "image" and
// "images" element of the input parsed as XML.
//
// Contract: the decoder gives exactly the bytes of a plain reference decoder,
// never writes past the capacity it is given and answers -1 when the output
// is full; a record holds no more bytes than its "data" text supplies and its
// stored length allows, and exactly the decoded bytes; a record writes its
// file only under a plain entry name inside the folder given.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "data/embedded_file.h"
#include "foundation/base64url.h"
#include "fuzz_support.h"

namespace {

// The decoder as plainly as it can be written: blanks skipped, stops at the
// first byte outside the alphabet, leftover bits dropped.
std::vector<unsigned char> reference_decode(const char* text, size_t length)
{
    std::vector<unsigned char> bytes;
    uint32_t bits = 0;
    int count = 0;
    for (size_t i = 0; i < length; ++i) {
        char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r')
            continue;
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
        const char* at = c == '\0' ? nullptr : std::strchr(alphabet, c);
        if (at == nullptr)
            break;
        bits = (bits << 6) | (uint32_t)(at - alphabet);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes.push_back((unsigned char)(bits >> count));
            bits &= (1u << count) - 1;
        }
    }
    return bytes;
}

void check_decoder(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    const std::vector<unsigned char> expected = reference_decode(text, size);
    // Exactly enough room, one byte too little, none at all.
    const int64_t capacities[] = {(int64_t)expected.size(), (int64_t)expected.size() - 1, 0};
    for (int64_t capacity : capacities) {
        if (capacity < 0)
            continue;
        // A heap block of exactly `capacity` bytes, so that a write past it is
        // caught.
        std::unique_ptr<unsigned char[]> output(new unsigned char[capacity > 0 ? capacity : 1]);
        int64_t written = base64url_decode((int64_t)size, text, capacity, output.get());
        if ((size_t)capacity >= expected.size()) {
            FUZZ_CHECK(written == (int64_t)expected.size());
            FUZZ_CHECK(written == 0 || std::memcmp(output.get(), expected.data(), (size_t)written) == 0);
        } else {
            FUZZ_CHECK(written == -1);
            FUZZ_CHECK(capacity == 0 || std::memcmp(output.get(), expected.data(), (size_t)capacity) == 0);
        }
    }
}

const std::string& write_folder()
{
    static const std::string folder = [] {
        std::string made = fuzz_scratch_folder() + "pictures/";
        ::mkdir(made.c_str(), 0777);
        return made;
    }();
    return folder;
}

bool plain_name(const char* name)
{
    if (name[0] == '\0' || std::strcmp(name, ".") == 0 || std::strstr(name, "..") != nullptr)
        return false;
    for (const char* c = name; *c != '\0'; ++c)
        if (*c == '/' || *c == '\\')
            return false;
    return true;
}

void check_record(const t_embedded_file& file, pugi::xml_node element)
{
    FUZZ_CHECK((file.data_length == 0) == (file.data == nullptr));
    if (file.data_length > 0) {
        const char* text = element.child("data").text().get();
        const std::vector<unsigned char> expected = reference_decode(text, std::strlen(text));
        FUZZ_CHECK(file.data_length <= expected.size());
        long long stored = std::strtoll(element.child("data_length").text().get(), nullptr, 10);
        FUZZ_CHECK(stored > 0 && file.data_length <= (unsigned long long)stored);
        FUZZ_CHECK(std::memcmp(file.data, expected.data(), (size_t)file.data_length) == 0);
    }

    // The file name comes from the input: it may only ever name an entry of
    // the folder.
    if (file.save_to_folder(write_folder().c_str())) {
        FUZZ_CHECK(plain_name(file.file_name.c_str()));
        const std::string path = write_folder() + file.file_name.c_str();
        const std::string written = fuzz_read_file(path);
        FUZZ_CHECK(written.size() == file.data_length);
        FUZZ_CHECK(file.data_length == 0 || std::memcmp(written.data(), file.data, (size_t)file.data_length) == 0);
        FUZZ_CHECK(::unlink(path.c_str()) == 0);
    }
}

void visit(pugi::xml_node node, size_t size)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        if (std::strcmp(child.name(), "image") == 0) {
            t_embedded_file file;
            file.file_name = "left over";
            {
                t_allocation_budget budget("t_embedded_file::read_xml", size, 2);
                file.read_xml(child);
            }
            check_record(file, child);
            t_embedded_file copy(file);
            FUZZ_CHECK(copy.data_length == file.data_length);
        } else if (std::strcmp(child.name(), "images") == 0) {
            int32_t count = -5;
            t_embedded_file* files;
            {
                t_allocation_budget budget("read_embedded_files_xml", size, 64);
                files = read_embedded_files_xml(child, count);
            }
            FUZZ_CHECK(count >= 0 && (count == 0) == (files == nullptr));
            int32_t i = 0;
            for (pugi::xml_node image = child.child("image"); image && i < count;
                 image = image.next_sibling("image"), ++i)
                check_record(files[i], image);
            FUZZ_CHECK(i == count);
            delete[] files;
        }
        visit(child, size);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    check_decoder(data, size);
    pugi::xml_document doc;
    if (doc.load_buffer(data, size))
        visit(doc, size);
    // The folder holds nothing but what a record wrote and removed again.
    FUZZ_CHECK(::rmdir(write_folder().c_str()) == 0 && ::mkdir(write_folder().c_str(), 0777) == 0);
    return 0;
}
