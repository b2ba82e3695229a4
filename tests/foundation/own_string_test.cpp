/*
 * Tests t_string, an owned narrow text. The checks cover null and empty sources, number
 * formatting, assignment and appending from the string's own buffer, and ASCII-only
 * case-insensitive comparison. They also cover editing, CSV quoting, line splitting and the
 * next_csv_field reader. Two tests change LC_CTYPE and then put back the name saved at the start.
 */
#include "foundation/own_string.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

namespace {

std::string text(const t_string& s)
{
    return std::string(s.c_str());
}

TEST(OwnString, DefaultAndNullTextsAreEmpty)
{
    t_string empty;
    EXPECT_EQ(empty.length(), 0);
    EXPECT_TRUE(empty.is_empty());
    EXPECT_TRUE(empty == "");
    // A default string is empty but still has a buffer, so its data pointer is never null.
    ASSERT_NE(empty.data, nullptr);

    const char* none = nullptr;
    // Null pieces count as empty, so each constructor skips them and joins the rest; a length
    // limit stops early at the terminator.
    EXPECT_EQ(text(t_string(none)), "");
    EXPECT_EQ(text(t_string("abc", 0)), "");
    EXPECT_EQ(text(t_string(none, none)), "");
    EXPECT_EQ(text(t_string(none, none, none, none)), "");
    EXPECT_EQ(text(t_string("ab", none, "cd")), "abcd");
    EXPECT_EQ(text(t_string("a", "b", "c", "d")), "abcd");
    EXPECT_EQ(text(t_string("abcdef", 3)), "abc");
    EXPECT_EQ(text(t_string("ab", 10)), "ab");  // stops at the terminator

    t_string s("x");
    s = none;
    EXPECT_EQ(text(s), "");
}

TEST(OwnString, NumberTexts)
{
    // Doubles format like "%lf" with six decimals unless a count is given; counts of 2 and 3 give
    // that many places.
    EXPECT_EQ(text(t_string(-42)), "-42");
    EXPECT_EQ(text(t_string(1234567890123LL)), "1234567890123");
    EXPECT_EQ(text(t_string('q')), "q");
    EXPECT_EQ(text(t_string(2.5)), "2.500000");
    EXPECT_EQ(text(t_string(2.5, 2)), "2.50");
    EXPECT_EQ(text(t_string(2.5, 3)), "2.500");
    EXPECT_EQ(text(t_string(2.5, 4)), "2.500000");
    // A value whose "%lf" text is far longer than any fixed buffer.
    EXPECT_EQ(t_string(1e300).length(), 308);

    // Assigning a bool writes 1 or 0.
    t_string s;
    s = 7;
    EXPECT_EQ(text(s), "7");
    s = true;
    EXPECT_EQ(text(s), "1");
    s = false;
    EXPECT_EQ(text(s), "0");
    s = -5LL;
    EXPECT_EQ(text(s), "-5");
    s = 0.25;
    EXPECT_EQ(text(s), "0.250000");
    s.assign(1.0, 2);
    EXPECT_EQ(text(s), "1.00");
}

TEST(OwnString, AssignmentFromItsOwnTextIsSafe)
{
    // Each step takes text that lies in the string's own buffer, including a suffix pointer into
    // it, and the results require that text to be read intact. The 9 characters doubled give 18.
    t_string s("hello");
    s = s.c_str();
    EXPECT_EQ(text(s), "hello");
    s = s.c_str() + 2;
    EXPECT_EQ(text(s), "llo");
    s.assign(s.c_str());
    EXPECT_EQ(text(s), "llo");
    s = s;
    EXPECT_EQ(text(s), "llo");
    s += s;
    EXPECT_EQ(text(s), "llollo");
    s += s.c_str() + 3;
    EXPECT_EQ(text(s), "llollollo");
    s = s + s;
    EXPECT_EQ(s.length(), 18);
}

TEST(OwnString, CaseInsensitiveForAsciiOnly)
{
    // Comparison folds only ASCII case. compare gives a strcmp-like sign on the folded text, so
    // apple sorts before Banana and a prefix sorts before the longer text.
    EXPECT_TRUE(t_string("Oak Board") == "oAK bOARD");
    EXPECT_EQ(t_string("MAPLE").compare("maple"), 0);
    EXPECT_LT(t_string("apple").compare("Banana"), 0);
    EXPECT_GT(t_string("b").compare(t_string("A")), 0);
    EXPECT_LT(t_string("ab").compare("abc"), 0);
    // Non-ASCII letters differ by case: "É" / "é" and "Ä" / "ä" in UTF-8.
    EXPECT_FALSE(t_string("\xC3\x89t\xC3\xA9") == "\xC3\xA9t\xC3\xA9");
    EXPECT_NE(t_string("\xC3\x84").compare("\xC3\xA4"), 0);
    // The same holds under a single-byte locale whose strcasecmp would fold
    // them, when one is installed.
    const char* previous = std::setlocale(LC_CTYPE, nullptr);
    std::string saved = previous ? previous : "C";
    // If neither locale is installed this block is skipped.
    if (std::setlocale(LC_CTYPE, "de_DE.ISO-8859-1") || std::setlocale(LC_CTYPE, "en_US.ISO-8859-1")) {
        EXPECT_FALSE(t_string("\xC4") == "\xE4");
        EXPECT_EQ(text(t_string("\xE4x").to_upper()), "\xE4X");
    }
    std::setlocale(LC_CTYPE, saved.c_str());
}

TEST(OwnString, Queries)
{
    t_string s("a;b;c");
    EXPECT_EQ(s.length(), 5);
    // find gives the index of the first match, or -1 when there is none.
    EXPECT_EQ(s.find(';'), 1);
    EXPECT_EQ(s.find('x'), -1);
    EXPECT_TRUE(s.contains('c'));
    EXPECT_FALSE(s.contains('d'));
    EXPECT_EQ(s.at(2), 'b');
    EXPECT_EQ(t_string("\xC3").at(0), static_cast<signed char>(0xC3));
    // Empty text has no lines, and text ending in a newline counts one more, empty line.
    EXPECT_EQ(t_string().count_lines(), 0);
    EXPECT_EQ(t_string("one").count_lines(), 1);
    EXPECT_EQ(t_string("one\ntwo").count_lines(), 2);
    EXPECT_EQ(t_string("one\ntwo\n").count_lines(), 3);
}

TEST(OwnString, Editing)
{
    t_string s("abcdef");
    // erase clamps a count that runs past the end. A start at or past the end, a zero count or a
    // negative start changes nothing.
    s.erase(2, 10);
    EXPECT_EQ(text(s), "ab");
    t_string t("abcdef");
    t.erase(1, 2);
    EXPECT_EQ(text(t), "adef");
    t.erase(4, 1);  // at the end: no change
    t.erase(0, 0);
    t.erase(-1, 2);
    EXPECT_EQ(text(t), "adef");

    t_string u("ab");
    // Dropping more characters than exist empties the string.
    u.drop_last(3);
    EXPECT_EQ(text(u), "");
    t_string v("abcd");
    v.drop_last(0);
    EXPECT_EQ(text(v), "abcd");
    v.drop_last(1);
    EXPECT_EQ(text(v), "abc");

    EXPECT_EQ(text(t_string("Mixed 12a").to_upper()), "MIXED 12A");
    // to_upper leaves non-ASCII bytes as they are.
    EXPECT_EQ(text(t_string("\xC3\xA9") .to_upper()), "\xC3\xA9");

    // trim removes all six C whitespace characters from both ends and can leave the string empty.
    t_string blank(" \t\n\v\f\r ");
    blank.trim();
    EXPECT_EQ(text(blank), "");
    t_string padded("\t a b \r\n");
    padded.trim();
    EXPECT_EQ(text(padded), "a b");
    t_string plain("ab");
    plain.trim();
    EXPECT_EQ(text(plain), "ab");

    t_string joined = t_string("ab") + "cd";
    EXPECT_EQ(text(joined + t_string("ef")), "abcdef");
    // Appending null changes nothing, and wide text is converted to narrow before it is joined.
    joined += static_cast<const char*>(nullptr);
    EXPECT_EQ(text(joined), "abcd");
    joined += L"xy";
    EXPECT_EQ(text(joined), "abcdxy");
    EXPECT_EQ(text(t_string(L"wide")), "wide");
    EXPECT_EQ(text(t_string(static_cast<const wchar_t*>(nullptr))), "");
    EXPECT_EQ(text(t_string("a") + L"b"), "ab");
}

TEST(OwnString, WideTextThatTheLocaleCannotExpressStaysValid)
{
    // Under the "C" locale non-ASCII wide characters cannot be converted.
    const char* previous = std::setlocale(LC_CTYPE, nullptr);
    std::string saved = previous ? previous : "C";
    std::setlocale(LC_CTYPE, "C");
    t_string s(L"a\u00e9b");
    // Whatever the unconvertible character becomes, strlen must match length, and the ASCII
    // letters at both ends must survive.
    EXPECT_EQ(std::strlen(s.c_str()), static_cast<size_t>(s.length()));
    EXPECT_EQ(s.at(0), 'a');
    EXPECT_EQ(s.at(s.length() - 1), 'b');
    std::setlocale(LC_CTYPE, saved.c_str());
}

TEST(OwnString, Quoting)
{
    // quote wraps the text in double quotes and doubles each quote inside, so the 3 characters of
    // a"b become 6.
    t_string q("a\"b");
    q.quote();
    EXPECT_EQ(text(q), "\"a\"\"b\"");
    EXPECT_EQ(q.length(), 6);
    t_string e;
    e.quote();
    EXPECT_EQ(text(e), "\"\"");

    // quote_for_csv quotes only when the text holds the separator, a line break or a quote. A
    // comma is ordinary when the separator is a semicolon, and empty text stays empty.
    struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"a;b", "\"a;b\""},
        {"line\nfeed", "\"line\nfeed\""},
        {"car\rret", "\"car\rret\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"Plain123", "Plain123"},
        {"a,b", "a,b"},  // not the separator
        {"", ""},
        {"0;5", "\"0;5\""},
    };
    for (const auto& c : cases) {
        t_string s(c.in);
        s.quote_for_csv(';');
        EXPECT_EQ(text(s), c.out) << c.in;
    }
}

TEST(OwnString, SplitLines)
{
    // Lines split at the newline only, so the carriage return of a CRLF stays on its line, and the
    // trailing newline yields a fifth, empty line; the caller frees the array with delete[].
    t_string s("one\r\ntwo\n\nlast\n");
    t_string* lines = nullptr;
    int n = s.split_lines(&lines);
    ASSERT_EQ(n, 5);
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(text(lines[0]), "one\r");
    EXPECT_EQ(text(lines[1]), "two");
    EXPECT_EQ(text(lines[2]), "");
    EXPECT_EQ(text(lines[3]), "last");
    EXPECT_EQ(text(lines[4]), "");
    delete[] lines;

    // The pointer starts non-null, so the check proves that an empty string sets it to null.
    t_string* none = reinterpret_cast<t_string*>(&s);  // must be overwritten with null
    EXPECT_EQ(t_string().split_lines(&none), 0);
    EXPECT_EQ(none, nullptr);

    // The twin fills a caller's array from an index and never past its end.
    t_string slots[4];
    // With a size of 3 and a start of 1, only slots 1 and 2 receive lines. The c is left out, and
    // slot 3, outside the given size, stays empty.
    EXPECT_EQ(t_string("a\nb\nc").split_lines(slots, 3, 1), 3);
    EXPECT_EQ(text(slots[0]), "");
    EXPECT_EQ(text(slots[1]), "a");
    EXPECT_EQ(text(slots[2]), "b");
    EXPECT_EQ(text(slots[3]), "");
}

TEST(OwnString, NextCsvField)
{
    char field[16];
    int length = -1;
    // A field counts only when a separator or a newline follows it, so abc alone gives false and
    // leaves length untouched.
    EXPECT_FALSE(next_csv_field("abc", ';', field, sizeof field, length));
    EXPECT_EQ(length, -1);

    EXPECT_TRUE(next_csv_field(";x", ';', field, sizeof field, length));
    EXPECT_EQ(length, 0);
    EXPECT_STREQ(field, "");

    // Walking a whole line, as the CSV readers do.
    const char* line = "12 3/8;;Oak\r\n";
    std::string fields[3];
    const char* at = line;
    // Each call reports the field's length, and the caller steps past the field and its separator
    // with length + 1. The newline ends the last field, but the carriage return stays in it.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(next_csv_field(at, ';', field, sizeof field, length));
        fields[i] = field;
        at += length + 1;
    }
    EXPECT_EQ(fields[0], "12 3/8");
    EXPECT_EQ(fields[1], "");
    EXPECT_EQ(fields[2], "Oak\r");
    EXPECT_EQ(*at, '\0');
    EXPECT_FALSE(next_csv_field(at, ';', field, sizeof field, length));
    EXPECT_FALSE(next_csv_field(nullptr, ';', field, sizeof field, length));
}

TEST(OwnString, NextCsvFieldNeverWritesPastItsBuffer)
{
    char field[8];
    std::memset(field, 'z', sizeof field);
    int length = 0;
    const char* line = "a-field-much-longer-than-eight;next";
    // With 4 bytes the field holds 3 characters and a terminator, yet length is the full 30, so
    // stepping length + 1 still lands on the next field.
    ASSERT_TRUE(next_csv_field(line, ';', field, 4, length));
    EXPECT_EQ(length, 30);  // the walk still lands on the next field
    EXPECT_STREQ(field, "a-f");
    EXPECT_EQ(field[4], 'z');
    EXPECT_EQ(line[length + 1], 'n');

    t_string owned;
    // The t_string overload keeps the whole field however long it is.
    ASSERT_TRUE(next_csv_field(line, ';', owned, length));
    EXPECT_EQ(text(owned), "a-field-much-longer-than-eight");
    EXPECT_EQ(length, 30);
    // A last field with neither a separator nor a newline after it is refused here too.
    EXPECT_FALSE(next_csv_field("tail", ';', owned, length));
}

}  // namespace
