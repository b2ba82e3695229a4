/*
 * Tests the URL-safe, unpadded base64 encoder and decoder. It covers known vectors, output
 * capacity limits, decoding that skips whitespace and stops at characters outside the alphabet,
 * and random round trips. The helpers give each call a buffer larger than needed, fail the test on
 * a negative count, and return the result as a string.
 */
#include "foundation/base64url.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

std::string encode(const std::string& bytes)
{
    // The buffer is filled with 'z' so the check below can see the terminator written right after
    // the characters.
    std::vector<char> out(bytes.size() * 2 + 8, 'z');
    int64_t n = base64url_encode(static_cast<int64_t>(bytes.size()),
                                 reinterpret_cast<const unsigned char*>(bytes.data()),
                                 static_cast<int64_t>(out.size()), out.data());
    EXPECT_GE(n, 0);
    EXPECT_EQ(out[static_cast<size_t>(n)], '\0');
    return std::string(out.data(), static_cast<size_t>(n));
}

std::string decode(const std::string& text)
{
    std::vector<unsigned char> out(text.size() + 8);
    int64_t n = base64url_decode(static_cast<int64_t>(text.size()), text.data(),
                                 static_cast<int64_t>(out.size()), out.data());
    EXPECT_GE(n, 0);
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(n));
}

TEST(Base64url, Encoding)
{
    EXPECT_EQ(encode("Man"), "TWFu");
    // There is no padding: two bytes give three characters, and one byte gives two.
    EXPECT_EQ(encode("Ma"), "TWE");
    EXPECT_EQ(encode("M"), "TQ");
    EXPECT_EQ(encode(""), "");
    // Bytes that the standard alphabet writes as "+" and "/".
    EXPECT_EQ(encode(std::string("\xfb\xff\xbf", 3)), "-_-_");
    EXPECT_EQ(encode("Many hands make light work."), "TWFueSBoYW5kcyBtYWtlIGxpZ2h0IHdvcmsu");
}

TEST(Base64url, EncodingStopsAtTheCapacity)
{
    char out[8];
    std::memset(out, 'z', sizeof out);
    const unsigned char man[] = {'M', 'a', 'n'};
    // A capacity of 3 cannot hold the four characters, so the encoder returns -1.
    EXPECT_EQ(base64url_encode(3, man, 3, out), -1);
    EXPECT_EQ(out[3], 'z');  // nothing written past the capacity
    // Exactly room for the characters: no terminator, but success.
    std::memset(out, 'z', sizeof out);
    EXPECT_EQ(base64url_encode(3, man, 4, out), 4);
    EXPECT_EQ(std::string(out, 4), "TWFu");
    EXPECT_EQ(out[4], 'z');
    EXPECT_EQ(base64url_encode(3, man, 5, out), 4);
    EXPECT_EQ(out[4], '\0');
    EXPECT_EQ(base64url_encode(0, man, 0, out), 0);
}

TEST(Base64url, Decoding)
{
    EXPECT_EQ(decode("TWFu"), "Man");
    EXPECT_EQ(decode("TWE"), "Ma");
    EXPECT_EQ(decode("TQ"), "M");
    EXPECT_EQ(decode("TW Fu"), "Man");
    // Spaces, tabs and line breaks are skipped anywhere in the text.
    EXPECT_EQ(decode(" T\tW\r\nF u\n"), "Man");
    EXPECT_EQ(decode("TQ=TWFu"), "M");  // stops at "="
    EXPECT_EQ(decode("TQ+TWFu"), "M");  // "+" is not in the alphabet
    // A zero byte also ends decoding; the string is built with its full seven bytes so that the
    // zero is included.
    EXPECT_EQ(decode(std::string("TQ\0TWFu", 7)), "M");
    EXPECT_EQ(decode(""), "");
    EXPECT_EQ(decode("-_-_"), std::string("\xfb\xff\xbf", 3));

    unsigned char out[4];
    std::memset(out, 0xAA, sizeof out);
    // With room for two bytes, decoding returns -1 after writing the two that fit, and the third
    // byte keeps 0xAA.
    EXPECT_EQ(base64url_decode(4, "TWFu", 2, out), -1);
    EXPECT_EQ(out[0], 'M');
    EXPECT_EQ(out[1], 'a');
    EXPECT_EQ(out[2], 0xAA);
    EXPECT_EQ(base64url_decode(4, "TWFu", 3, out), 3);
}

TEST(Base64url, RandomBytesRoundTrip)
{
    std::mt19937 random(11);
    for (int n = 0; n < 200; ++n) {
        std::string bytes(static_cast<size_t>(n), '\0');
        for (char& b : bytes)
            b = static_cast<char>(random() & 0xff);
        std::string text = encode(bytes);
        // The unpadded length is the ceiling of 8n/6; for n = 4, (32 + 5) / 6 = 6 characters.
        EXPECT_EQ(text.size(), (static_cast<size_t>(n) * 8 + 5) / 6);
        EXPECT_EQ(text.find('='), std::string::npos);
        EXPECT_EQ(decode(text), bytes);
    }
}

}  // namespace
