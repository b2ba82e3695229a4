#pragma once

#include <cstdint>
#include <string>

// The check of the picture height typed into the image size dialog, kept
// apart from the dialog so that it runs without the toolkit.

constexpr int32_t image_size_minimum = 1;
constexpr int32_t image_size_maximum = 4096;

// Answer of check_image_size_text: the accepted size, or the interface text
// entry that refuses the text together with the text it is shown with.
struct t_image_size_check {
    int32_t size;           // 1..4096 when accepted, else 0
    int message_entry;      // -1 when accepted; else 144, 386 or 419
    std::string shown_text; // the text as read (trailing white space removed)

    bool accepted() const { return message_entry < 0; }
};

// The field's text (UTF-8): an empty text is "Invalid number" (144) with the
// empty text; otherwise trailing white space is removed and the rest must be
// a base-10 integer as a whole (144 when not); below 1 is "Value must be
// greater than zero" (386), above 4096 "The number is too big!" (419).
t_image_size_check check_image_size_text(const char* text);

// The message of a refusal: the entry's current text, ": " and the shown
// text. Empty for an accepted size.
std::string image_size_message(const t_image_size_check& check);

// The size the dialog hands back: the text without trailing white space read
// as a base-10 integer, 0 when it is not one or lies outside int32.
int32_t image_size_from_text(const char* text);

// The text with white space (blank, tab, line feed, carriage return,
// vertical tab, form feed) removed from its end.
std::string without_trailing_white_space(const char* text);
