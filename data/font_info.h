#pragma once

#include <cstdint>
#include <cstring>

#include <pugixml.hpp>

// A font of the user interface: face name, size in points, italic and bold.
// The record owns its face name, a heap copy made with new[].
//
// The construction, copy, assignment and destruction are defined here so
// that the toolkit side (which turns records into toolkit fonts) can use the
// record without the data library.
struct t_font_info {
    char* name;      // face name, UTF-8, owned; never null once constructed
    int32_t size;    // points
    uint8_t italic;  // flag
    uint8_t bold;    // flag

    t_font_info() : name(copy_name("Times New Roman")), size(12), italic(0), bold(0) {}
    // A null face gives "Times New Roman".
    t_font_info(const char* face, int32_t size_, uint8_t italic_, uint8_t bold_)
        : name(copy_name(face ? face : "Times New Roman")), size(size_), italic(italic_), bold(bold_)
    {
    }
    t_font_info(const t_font_info& other)
        : name(copy_name(other.name)), size(other.size), italic(other.italic), bold(other.bold)
    {
    }
    t_font_info& operator=(const t_font_info& other)
    {
        if (this != &other) {
            set_name(other.name);
            size = other.size;
            italic = other.italic;
            bold = other.bold;
        }
        return *this;
    }
    ~t_font_info()
    {
        delete[] name;
        name = nullptr;
    }

    // "Times New Roman", 12 points, neither italic nor bold.
    void set_defaults()
    {
        set_name("Times New Roman");
        size = 12;
        italic = 0;
        bold = 0;
    }

    // Replaces the face by a copy of `face` (null counts as empty). The copy is
    // made before the old name is released, so the record's own name may be
    // passed.
    void set_name(const char* face)
    {
        char* copy = copy_name(face);
        delete[] name;
        name = copy;
    }

    bool operator==(const t_font_info& other) const
    {
        return std::strcmp(name ? name : "", other.name ? other.name : "") == 0 && size == other.size &&
               italic == other.italic && bold == other.bold;
    }
    bool operator!=(const t_font_info& other) const { return !(*this == other); }

    // Children name, size, bold, italic of the caller's element.
    bool write_xml(pugi::xml_node element) const;
    // name: the face when present, else kept; size: 10 when missing, and a
    // size of 0 or less is repaired to 10; bold, italic: flags, 0 when missing.
    bool read_xml(pugi::xml_node element);

    static char* copy_name(const char* face)
    {
        if (face == nullptr)
            face = "";
        size_t length = std::strlen(face);
        char* copy = new char[length + 1];
        std::memcpy(copy, face, length + 1);
        return copy;
    }
};

// The size a font record takes when its file has none, or an unusable one.
constexpr int32_t font_info_size_when_absent = 10;
