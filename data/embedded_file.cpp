/*
 * Implements a named byte buffer owned by records such as t_edge_band as a picture. It supports
 * deep copy, XML storage as base64url text, and loading from or saving to a folder. The free
 * functions below manage arrays of these buffers: copy, replace, free, read from an "images"
 * element and write each file to a folder. Every constructor, assignment and load keeps the buffer
 * either null with length 0 or a new[] array of data_length bytes.
 */
#include "data/embedded_file.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "data/file_helpers.h"
#include "data/xml_io.h"
#include "foundation/atomic_save.h"
#include "foundation/base64url.h"

t_embedded_file::t_embedded_file() : data(nullptr), data_length(0) {}

t_embedded_file::t_embedded_file(const t_embedded_file& other)
    : file_name(other.file_name), data(nullptr), data_length(0)
{
    // A null or zero-length source gives an empty copy, so data stays null whenever the length is
    // 0.
    if (other.data_length > 0 && other.data != nullptr) {
        data = new unsigned char[other.data_length];
        std::memcpy(data, other.data, other.data_length);
        data_length = other.data_length;
    }
}

t_embedded_file& t_embedded_file::operator=(const t_embedded_file& other)
{
    if (this == &other)
        return *this;
    // The copy is made before the old bytes are freed, so the object is unchanged if the
    // allocation throws.
    unsigned char* copy = nullptr;
    uint64_t length = 0;
    if (other.data_length > 0 && other.data != nullptr) {
        copy = new unsigned char[other.data_length];
        std::memcpy(copy, other.data, other.data_length);
        length = other.data_length;
    }
    delete[] data;
    data = copy;
    data_length = length;
    file_name = other.file_name;
    return *this;
}

t_embedded_file::~t_embedded_file() { reset(); }

void t_embedded_file::reset()
{
    delete[] data;
    data = nullptr;
    data_length = 0;
    file_name.clear();
}

bool t_embedded_file::write_xml(pugi::xml_node element) const
{
    char length_text[32];
    // The 64-bit length goes through PRIu64 because the helper takes text.
    std::snprintf(length_text, sizeof length_text, "%" PRIu64, data_length);
    xml_append_text(element, "data_length", length_text);
    xml_append_text(element, "file_name", file_name);
    // An empty "data" child is still written, so the element has the same children either way.
    if (data_length == 0 || data == nullptr) {
        element.append_child("data");
        return true;
    }
    // Four characters per three bytes, rounded up, and the terminator.
    std::string text((size_t)((data_length + 2) / 3 * 4 + 1), '\0');
    int64_t written = base64url_encode((int64_t)data_length, data, (int64_t)text.size(), &text[0]);
    // The text is trimmed to the count the encoder reports; 0 or a negative answer stores an empty
    // text.
    text.resize(written > 0 ? (size_t)written : 0);
    xml_append_text(element, "data", text.c_str());
    return true;
}

namespace {

// The number of bytes a base64url text can supply: its alphabet characters up
// to where decoding stops, six bits each.
uint64_t decodable_bytes(const char* text)
{
    // Whitespace is skipped, and the first character outside the base64url alphabet, such as '=',
    // ends the count. Example: 16 characters give 16 * 6 / 8 = 12 bytes.
    uint64_t characters = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        char ch = *c;
        if (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r')
            continue;
        bool in_alphabet = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
                           ch == '-' || ch == '_';
        if (!in_alphabet)
            break;
        ++characters;
    }
    return characters * 6 / 8;
}

}  // namespace

bool t_embedded_file::read_xml(pugi::xml_node element)
{
    // Starting from reset means every early return leaves data null and length 0; only the file
    // name may still be filled.
    reset();
    const char* length_text = xml_child_text(element, "data_length");
    // A missing or non-numeric length parses as 0, and no bytes are then read.
    long long stored = length_text == nullptr ? 0 : std::strtoll(length_text, nullptr, 10);
    xml_read_text(element, "file_name", file_name);
    pugi::xml_node data_node = element.child("data");
    if (!data_node || stored <= 0)
        return true;
    const char* text = data_node.text().get();
    uint64_t capacity = decodable_bytes(text);
    // The buffer is the smaller of the stored length and what the text can supply. Example: stored
    // 10 with 16 characters gives 12 decodable bytes, so 10 are allocated.
    if ((uint64_t)stored < capacity)
        capacity = (uint64_t)stored;
    if (capacity == 0)
        return true;
    unsigned char* bytes = new unsigned char[capacity];
    int64_t decoded = base64url_decode((int64_t)std::strlen(text), text, (int64_t)capacity, bytes);
    if (decoded < 0)
        decoded = (int64_t)capacity;  // the buffer filled up: the rest of the text is not wanted
    // When nothing is decoded, the buffer is freed and the file stays empty.
    if (decoded == 0) {
        delete[] bytes;
        return true;
    }
    data = bytes;
    data_length = (uint64_t)decoded;
    return true;
}

bool t_embedded_file::load_from_file(const char* folder, const char* name)
{
    reset();
    if (folder == nullptr || name == nullptr)
        return false;
    t_string path(folder, name);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    bool ok = false;
    // The size comes from seeking to the end with the 64-bit-offset calls, then seeking back to
    // the start.
    if (fseeko(file, 0, SEEK_END) == 0) {
        off_t size = ftello(file);
        // An empty file or a failed seek leaves ok false, so a zero-byte file does not load.
        if (size > 0 && fseeko(file, 0, SEEK_SET) == 0) {
            unsigned char* bytes = new unsigned char[(size_t)size];
            // A short read frees the buffer and leaves the object as empty as reset made it.
            if (std::fread(bytes, 1, (size_t)size, file) == (size_t)size) {
                data = bytes;
                data_length = (uint64_t)size;
                file_name = name;
                ok = true;
            } else {
                delete[] bytes;
            }
        }
    }
    std::fclose(file);
    return ok;
}

bool t_embedded_file::save_to_folder(const char* folder) const
{
    // Only a name that is_plain_entry_name accepts is joined to the folder; any other name fails
    // without writing.
    if (folder == nullptr || !is_plain_entry_name(file_name.c_str()))
        return false;
    t_string path(folder, file_name.c_str());
    // A null buffer is passed with size 0 whatever data_length says.
    const size_t size = data != nullptr ? (size_t)data_length : 0;
    return atomic_save_bytes(path.c_str(), data, size);
}

// ------------------------------------------------------------ picture arrays

t_embedded_file* copy_embedded_files(const t_embedded_file* files, int32_t count)
{
    if (files == nullptr || count <= 0)
        return nullptr;
    t_embedded_file* copy = new t_embedded_file[count];
    for (int32_t i = 0; i < count; ++i)
        copy[i] = files[i];
    return copy;
}

void write_embedded_files_xml(pugi::xml_node images, const t_embedded_file* files, int32_t count)
{
    xml_write_array(images, "image", files, count);
}

t_embedded_file* read_embedded_files_xml(pugi::xml_node images, int32_t& count)
{
    t_embedded_file* files = nullptr;
    xml_read_array(images, "image", files, count);
    return files;
}

void assign_embedded_files(t_embedded_file*& files, int32_t& count, const t_embedded_file* source,
                           int32_t source_count)
{
    // The copy is taken before the old array is deleted, so assigning an array from itself still
    // copies live data.
    t_embedded_file* copy = copy_embedded_files(source, source_count);
    delete[] files;
    files = copy;
    // A null copy, from an empty or null source, sets the count to 0.
    count = copy ? source_count : 0;
}

void clear_embedded_files(t_embedded_file*& files, int32_t& count)
{
    delete[] files;
    files = nullptr;
    count = 0;
}

bool read_images_xml(pugi::xml_node element, t_embedded_file*& files, int32_t& count)
{
    // With no "images" child, the current pictures and count stay and the answer is true.
    // Otherwise the old array is replaced, and the answer tells whether any picture was read.
    pugi::xml_node images = element.child("images");
    if (!images)
        return true;
    delete[] files;
    files = read_embedded_files_xml(images, count);
    return count > 0;
}

bool save_embedded_files_to_folder(const t_embedded_file* files, int32_t count, const char* folder)
{
    bool all = true;
    // The loop goes on after a failure so every picture is tried; a null array counts as all
    // written.
    for (int32_t i = 0; files != nullptr && i < count; ++i)
        if (!files[i].save_to_folder(folder))
            all = false;
    return all;
}
