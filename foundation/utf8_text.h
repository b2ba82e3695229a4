#pragma once

#include <cstdint>
#include <string>

// UTF-8 text as the files of the system store it.

// The replacement character U+FFFD, which stands for a byte sequence that is
// not valid UTF-8.
constexpr uint32_t replacement_character = 0xFFFD;

// Decodes the character at `text` and moves `text` past it. A byte that does
// not start a valid, shortest-form sequence of a code point (no surrogates,
// nothing above U+10FFFF) is consumed alone and answers U+FFFD. Answers 0 at
// the terminating NUL, without moving.
uint32_t next_utf8_character(const char*& text);

// Appends the UTF-8 form of a code point (at most U+10FFFF).
void append_utf8(std::string& text, uint32_t code_point);

// The text as valid UTF-8 holding only characters that XML 1.0 allows: every
// invalid sequence becomes U+FFFD, control characters other than tab, line
// feed and carriage return and the non-characters U+FFFE and U+FFFF are
// dropped. Null gives "".
std::string valid_xml_text(const char* text);
