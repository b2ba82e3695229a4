/*
 * Checks next_utf8_character, which returns one code point per call, advances the pointer past it
 * and returns zero at the end of the string, and valid_xml_text, which removes characters XML text
 * cannot hold and replaces malformed bytes with U+FFFD.
 */
#include "foundation/utf8_text.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

TEST(Utf8Text, DecodesValidAndReplacesInvalidSequences)
{
    struct {
        const char* text;
        std::vector<uint32_t> codes;
    } cases[] = {
        {"A\xc3\xbc\xe2\x82\xac\xf0\x9f\x98\x80", {'A', 0xFC, 0x20AC, 0x1F600}},
        {"\xff\xfe", {0xFFFD, 0xFFFD}},
        {"K\xfc" "che", {'K', 0xFFFD, 'c', 'h', 'e'}},
        {"\xc0\xaf", {0xFFFD, 0xFFFD}},                 // overlong
        {"\xed\xa0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},     // surrogate
        {"\xf4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},  // above U+10FFFF
        {"\xe2\x82", {0xFFFD, 0xFFFD}},                 // cut short by the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<uint32_t> codes;
        const char* position = c.text;
        // Each invalid byte gives its own U+FFFD, so the three-byte surrogate yields three
        // replacements and the cut-short sequence two.
        while (uint32_t code = next_utf8_character(position))
            codes.push_back(code);
        EXPECT_EQ(codes, c.codes);
    }
}

TEST(Utf8Text, ValidXmlTextKeepsValidTextAndIsStable)
{
    EXPECT_EQ(valid_xml_text(nullptr), "");
    EXPECT_EQ(valid_xml_text("Küche Ø \t\r\n"), "Küche Ø \t\r\n");
    // Tab, CR and LF are kept (see above), other controls below 0x20 are dropped, and 0x7F stays.
    EXPECT_EQ(valid_xml_text("a\x01" "b\x1f" "c\x7f"), "abc\x7f");
    EXPECT_EQ(valid_xml_text("\xef\xbf\xbe\xef\xbf\xbf!"), "!");  // U+FFFE, U+FFFF
    EXPECT_EQ(valid_xml_text("\xff"), "\xef\xbf\xbd");
    // Random bytes: the result is valid, and cleaning it again changes nothing.
    uint32_t state = 12345;
    for (int round = 0; round < 500; ++round) {
        std::string bytes;
        for (int i = 0; i < 24; ++i) {
            // A fixed-seed linear congruential generator, so every run tests the same 500 strings.
            state = state * 1103515245u + 12345u;
            char byte = (char)(state >> 16);
            // A zero byte would end c_str early, so it becomes 'x'.
            bytes += byte == 0 ? 'x' : byte;
        }
        const std::string valid = valid_xml_text(bytes.c_str());
        EXPECT_EQ(valid_xml_text(valid.c_str()), valid);
        const char* position = valid.c_str();
        while (*position) {
            const char* start = position;
            uint32_t code = next_utf8_character(position);
            // No byte was replaced: every code came from a whole sequence.
            EXPECT_FALSE(code == replacement_character && position - start == 1);
        }
    }
}
