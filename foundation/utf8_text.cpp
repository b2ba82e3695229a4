/*
 * Decodes UTF-8 one character at a time, encodes code points back, and builds an XML-safe copy of
 * a text. Each character is decoded and those XML forbids are dropped. Valid characters keep their
 * original bytes, and invalid bytes become an encoded U+FFFD.
 */
#include "foundation/utf8_text.h"

uint32_t next_utf8_character(const char*& text)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    const unsigned char lead = bytes[0];
    if (lead == 0)
        return 0;
    if (lead < 0x80) {
        ++text;
        return lead;
    }
    int length = 0;
    uint32_t code = 0;
    uint32_t least = 0;
    // 0xC0 and 0xC1 could only start overlong two-byte forms, and leads from 0xF5 up would exceed
    // U+10FFFF, so both go to the error branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        least = 0x10000;
    } else {
        ++text;
        return replacement_character;
    }
    // Example: E2 82 AC gives 0x02, then 0x82, then (0x82 << 6) | 0x2C = 0x20AC.
    for (int i = 1; i < length; ++i) {
        // A NUL ends the loop here too, as it is no continuation byte.
        if ((bytes[i] & 0xC0) != 0x80) {
            // Only the lead byte is consumed, so the bytes after it are decoded afresh.
            ++text;
            return replacement_character;
        }
        code = (code << 6) | (bytes[i] & 0x3F);
    }
    // `least` rejects overlong forms: E0 80 80 decodes to 0, which is below 0x800.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++text;
        return replacement_character;
    }
    text += length;
    return code;
}

void append_utf8(std::string& text, uint32_t code)
{
    if (code < 0x80) {
        text += (char)code;
    } else if (code < 0x800) {
        text += (char)(0xC0 | (code >> 6));
        text += (char)(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += (char)(0xE0 | (code >> 12));
        text += (char)(0x80 | ((code >> 6) & 0x3F));
        text += (char)(0x80 | (code & 0x3F));
    } else {
        text += (char)(0xF0 | (code >> 18));
        text += (char)(0x80 | ((code >> 12) & 0x3F));
        text += (char)(0x80 | ((code >> 6) & 0x3F));
        text += (char)(0x80 | (code & 0x3F));
    }
}

std::string valid_xml_text(const char* text)
{
    std::string valid;
    if (text == nullptr)
        return valid;
    const char* position = text;
    while (*position != '\0') {
        const char* start = position;
        uint32_t code = next_utf8_character(position);
        // Control characters other than tab, line feed and carriage return are dropped.
        if (code < 0x20 && code != '\t' && code != '\n' && code != '\r')
            continue;
        if (code == 0xFFFE || code == 0xFFFF)
            continue;
        // U+FFFD with a one-byte advance marks an invalid byte and is written encoded. A genuine
        // U+FFFD spans three bytes and is copied like any valid character.
        if (code == replacement_character && position - start == 1)
            append_utf8(valid, code);
        else
            valid.append(start, (size_t)(position - start));
    }
    return valid;
}
