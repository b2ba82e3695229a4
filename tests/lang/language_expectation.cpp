/*
 * Implements the character tests, the record lookup and the script check declared in
 * language_expectation.h. The character tests are range checks on code points.
 * ui_text_script_faults decodes each shown entry's current text from UTF-8 and tries each code
 * point in turn against the ASCII and common-mark allowance, the rule's Latin exception and the
 * rule's scripts.
 */
#include "language_expectation.h"

#include "ui_text_checks.h"

#include "lang/ui_text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

bool is_ascii_letter(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool is_latin_letter(char32_t c)
{
    if (is_ascii_letter(c))
        return true;
    // Inside 0xC0-0xFF only the two listed code points are not accepted; below 0xC0, Latin-1 holds
    // nothing this test takes as a letter.
    if (c >= 0xC0 && c <= 0xFF)
        return c != 0xD7 && c != 0xF7; // the multiplication and division signs
    return (c >= 0x100 && c <= 0x24F) || (c >= 0x1E00 && c <= 0x1EFF);
}

bool is_cyrillic(char32_t c)
{
    return c >= 0x400 && c <= 0x52F;
}

bool is_greek(char32_t c)
{
    return (c >= 0x370 && c <= 0x3FF) || (c >= 0x1F00 && c <= 0x1FFF);
}

bool is_arabic(char32_t c)
{
    // U+061C lies inside 0x600-0x6FF, so it must be rejected before the range test.
    if (c == 0x61C)
        return false;
    return (c >= 0x600 && c <= 0x6FF) || (c >= 0x750 && c <= 0x77F) || (c >= 0xFB50 && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFE);
}

bool is_thai(char32_t c)
{
    return c >= 0xE00 && c <= 0xE7F;
}

bool is_devanagari(char32_t c)
{
    return (c >= 0x900 && c <= 0x97F) || (c >= 0xA8E0 && c <= 0xA8FF);
}

bool is_hangul(char32_t c)
{
    return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}

bool is_cjk(char32_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x3000 && c <= 0x303F) ||
           (c >= 0xFF01 && c <= 0xFF5E);
}

bool is_common_mark(char32_t c)
{
    return c == 0xA1 || c == 0xBF || c == 0xAB || c == 0xBB || c == 0xB0 || c == 0x2013 || c == 0x2014 ||
           c == 0x2026;
}

std::vector<int> usual_unset_entries()
{
    return {597, 598, 599, 601, 602, 603, 604, 605, 606};
}

const t_language_expectation* find_language_expectation(const char* name)
{
    // strcmp makes the match exact and case-sensitive, so "polish" finds no record even where
    // "Polish" has one.
    for (std::size_t i = 0; i < language_expectation_count; ++i)
        if (std::strcmp(language_expectations[i]->name, name) == 0)
            return language_expectations[i];
    return nullptr;
}

bool leaves_unset(const t_language_expectation& expected, int entry)
{
    return std::find(expected.unset_entries.begin(), expected.unset_entries.end(), entry) !=
           expected.unset_entries.end();
}

// Printable ASCII from blank (0x20) to 0x7E without the letters; control characters and DEL are
// not included.
static bool is_ascii_non_letter(char32_t c)
{
    return c >= 0x20 && c < 0x7F && !is_ascii_letter(c);
}

std::vector<std::string> ui_text_script_faults(const t_script_rule& rule)
{
    std::vector<std::string> faults;
    for (const t_shown_entry& shown : shown_entries)
    {
        const std::string text = ui_text(shown.entry);
        std::u32string code_points;
        if (!decode_utf8(text, code_points))
        {
            // Text that does not decode gets this one line and is not checked further.
            faults.push_back("entry " + std::to_string(shown.entry) + ": not valid UTF-8");
            continue;
        }
        const bool latin_allowed = std::find(rule.latin_entries.begin(), rule.latin_entries.end(),
                                             shown.entry) != rule.latin_entries.end();
        for (char32_t c : code_points)
        {
            if (is_ascii_non_letter(c) || is_common_mark(c))
                continue;
            if (latin_allowed && is_latin_letter(c))
                continue;
            if (std::any_of(rule.scripts.begin(), rule.scripts.end(),
                            [c](t_character_test test) { return test(c); }))
                continue;
            char name[16];
            // %04X pads to at least four hex digits: 0x430 gives U+0430 and 0x1F600 gives U+1F600,
            // well inside the 16 bytes.
            std::snprintf(name, sizeof(name), "U+%04X", static_cast<unsigned>(c));
            faults.push_back("entry " + std::to_string(shown.entry) + " \"" + text + "\": " + name +
                             " is outside the language's script");
            // Only the first disallowed character of an entry is reported, so each entry adds at
            // most one line.
            break;
        }
    }
    return faults;
}
