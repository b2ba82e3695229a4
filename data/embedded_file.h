#pragma once

#include <cstdint>

#include <pugixml.hpp>

#include "foundation/own_string.h"

// A whole file (in practice a picture of a material, an edge band or an extra
// component) kept inside a record. Stored in XML as an "image" element whose
// "data" child holds the bytes as base64url text.
//
// Invariant: `data` holds exactly `data_length` bytes; with `data_length` 0
// there is no array.
struct t_embedded_file {
    t_string file_name;     // the file's name without folder
    unsigned char* data;    // owned, new[]; null when data_length is 0
    uint64_t data_length;

    t_embedded_file();
    t_embedded_file(const t_embedded_file& other);  // bytes and name
    t_embedded_file& operator=(const t_embedded_file& other);
    ~t_embedded_file();

    // Frees the bytes; data_length 0, file_name empty.
    void reset();

    // Appends "data_length", "file_name" and "data" (base64url without "="
    // padding; an empty element when there are no bytes). Always true.
    bool write_xml(pugi::xml_node element) const;
    // Replaces the record by the one in an "image" element. The bytes are
    // those that the "data" text supplies, at most "data_length" of them:
    // the stored length never allocates more than the text can fill, and
    // data_length becomes the number of bytes actually decoded. Without
    // "data", or with a stored length that is not above 0, the record has no
    // bytes. Always true.
    bool read_xml(pugi::xml_node element);

    // Reads the file folder + name (the folder text ends with the path
    // separator); file_name becomes `name`. False, leaving the record reset,
    // when the file cannot be opened or read or is empty.
    bool load_from_file(const char* folder, const char* name);
    // Writes the bytes to folder + file_name (the folder text ends with the
    // path separator). False when the folder text is null, when file_name is
    // not a plain entry name (empty, "..", a separator: it comes from XML and
    // must never lead outside the folder), or when the file cannot be created
    // or completely written.
    bool save_to_folder(const char* folder) const;

    // Two reserved checks; they do nothing and answer true.
    bool reserved_check_1() const { return true; }
    bool reserved_check_2() const { return true; }
};

// --- Arrays of pictures as the material records hold them: new[] arrays of
// exactly `count` files, null when there are none.

// A new array of copies (names included); null for a count of 0 or below.
t_embedded_file* copy_embedded_files(const t_embedded_file* files, int32_t count);
// One "image" child of `images` per file.
void write_embedded_files_xml(pugi::xml_node images, const t_embedded_file* files, int32_t count);
// A new array read from the "image" children of `images`, in order; null and
// a count of 0 when there are none.
t_embedded_file* read_embedded_files_xml(pugi::xml_node images, int32_t& count);
// Replaces the array by copies of source[0..source_count) (the source may be
// the array itself).
void assign_embedded_files(t_embedded_file*& files, int32_t& count, const t_embedded_file* source,
                           int32_t source_count);
// Releases the array: null and a count of 0.
void clear_embedded_files(t_embedded_file*& files, int32_t& count);
// When `element` has an "images" child, replaces the array by the files read
// from it and answers whether there were any; without that child the array
// stays as it is and the answer is true.
bool read_images_xml(pugi::xml_node element, t_embedded_file*& files, int32_t& count);
// Writes every file into the folder (t_embedded_file::save_to_folder), each
// tried whatever happened to the others; answers whether all were written.
bool save_embedded_files_to_folder(const t_embedded_file* files, int32_t count, const char* folder);
