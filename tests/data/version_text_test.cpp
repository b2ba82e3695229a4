/*
 * Checks the version-text parser and the version comparison. parse_version must read four
 * dot-separated integers from the start of a text and report whether it could. When it refuses, it
 * must leave all four outputs as they were. is_newer_version must compare two four-number
 * versions, with the first number deciding before the later ones. The table test seeds the outputs
 * with -7 so that a refusal that wrote anything is caught. A second test feeds a 100000-digit run
 * to check that no part overflows while it is read.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "data/version_text.h"

namespace {

// One table row: the input text, whether parsing must succeed, and the four numbers expected when
// it does.
struct version_case {
    const char* text;
    bool accepted;
    int a, b, c, d;
};

}  // namespace

TEST(ParseVersion, ReadsFourNumbersOrRefusesLeavingTheOutputs)
{
    // Leading spaces and a sign on a part are accepted ("+8", "-9"), and text after a part's
    // digits or after the fourth part is ignored ("2x", "4beta", ".5"). A part with no digits
    // ("x", empty, a lone "-") refuses. INT_MAX and INT_MIN pass, but one past INT_MAX refuses.
    const version_case cases[] = {
        {"2021.09.27.0", true, 2021, 9, 27, 0},
        {"1.2.3.4.5", true, 1, 2, 3, 4},
        {"1.2.3.4beta", true, 1, 2, 3, 4},
        {"1.2.3.4\n", true, 1, 2, 3, 4},
        {" 7. +8.-9. 10 rc", true, 7, 8, -9, 10},
        {"1.2x.3y.4", true, 1, 2, 3, 4},
        {"2147483647.0.0.-2147483648", true, INT_MAX, 0, 0, INT_MIN},
        {"1.2.3", false, 0, 0, 0, 0},
        {"1.2.x.4", false, 0, 0, 0, 0},
        {"1.2.3.", false, 0, 0, 0, 0},
        {"1..3.4", false, 0, 0, 0, 0},
        {".1.2.3.4", false, 0, 0, 0, 0},
        {"", false, 0, 0, 0, 0},
        {"-.1.2.3", false, 0, 0, 0, 0},
        {"2147483648.0.0.0", false, 0, 0, 0, 0},
        {"1.2.3.123456789012345678901234567890", false, 0, 0, 0, 0},
        {"999999999999999999999999999999.1.2.3", false, 0, 0, 0, 0},
        {"<html>404 Not Found</html>", false, 0, 0, 0, 0},
    };
    for (const version_case& c : cases) {
        // The outputs start at -7 so that the else branch can tell that a refused parse wrote
        // nothing.
        int a = -7, b = -7, cc = -7, d = -7;
        EXPECT_EQ(parse_version(c.text, a, b, cc, d), c.accepted) << c.text;
        if (c.accepted) {
            EXPECT_EQ(a, c.a) << c.text;
            EXPECT_EQ(b, c.b) << c.text;
            EXPECT_EQ(cc, c.c) << c.text;
            EXPECT_EQ(d, c.d) << c.text;
        } else {
            EXPECT_EQ(a, -7) << c.text;
            EXPECT_EQ(b, -7) << c.text;
            EXPECT_EQ(cc, -7) << c.text;
            EXPECT_EQ(d, -7) << c.text;
        }
    }
    // A null text must be refused rather than read.
    int a = 1, b = 1, c = 1, d = 1;
    EXPECT_FALSE(parse_version(nullptr, a, b, c, d));
}

TEST(ParseVersion, LongDigitRunsNeverOverflow)
{
    // A server answer of any length: each part's digits are scanned without
    // building a number that does not fit.
    std::string huge(100000, '9');
    int a = 0, b = 0, c = 0, d = 0;
    // A huge first part must refuse as overflow. After the fourth part the same run is never read,
    // so the second parse succeeds with d = 4.
    EXPECT_FALSE(parse_version((huge + ".1.2.3").c_str(), a, b, c, d));
    EXPECT_TRUE(parse_version(("1.2.3.4." + huge).c_str(), a, b, c, d));
    EXPECT_EQ(d, 4);
}

TEST(IsNewerVersion, ComparesNumberByNumber)
{
    EXPECT_TRUE(is_newer_version(2021, 9, 28, 0, 2021, 9, 27, 0));
    EXPECT_FALSE(is_newer_version(2021, 9, 27, 0, 2021, 9, 27, 0));
    EXPECT_FALSE(is_newer_version(2021, 9, 27, 0, 2021, 9, 28, 0));
    EXPECT_TRUE(is_newer_version(2022, 1, 1, 0, 2021, 12, 31, 9));
    EXPECT_FALSE(is_newer_version(2021, 12, 31, 9, 2022, 1, 1, 0));
    EXPECT_TRUE(is_newer_version(2021, 9, 27, 1, 2021, 9, 27, 0));
    EXPECT_TRUE(is_newer_version(1, 10, 0, 0, 1, 9, 99, 99));
    // Even at the int extremes, a lower first number must give false.
    EXPECT_FALSE(is_newer_version(INT_MIN, 0, 0, 0, INT_MAX, 0, 0, 0));

    int a, b, c, d;
    ASSERT_TRUE(parse_version("2021.09.27.0", a, b, c, d));
    // The leading zero in "09" reads as 9, so the parsed version equals 2021.9.27.0 and is not
    // newer than itself.
    EXPECT_FALSE(is_newer_version(a, b, c, d, 2021, 9, 27, 0));
}
