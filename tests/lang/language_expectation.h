#ifndef TREVALO_TESTS_LANG_LANGUAGE_EXPECTATION_H
#define TREVALO_TESTS_LANG_LANGUAGE_EXPECTATION_H

// What the tests expect of one language table: one record per language, in
// tests/lang/expected_<suffix>.cpp, all of them listed in the one array
// `language_expectations` (tests/lang/expected_languages.cpp). The suite in
// language_expectation_test.cpp runs every check below for every record.
// To add a language: define its declared record `expected_<suffix>` in
// expected_<suffix>.cpp and add one line to that array.
//
// A record (entry numbers as lang/ui_text.h counts them; every list in
// ascending order, without repeats):
//
//   name             the selection name that runs the table, e.g. "Polish".
//   unset_entries    the entries the table leaves as they were. Every other
//                    entry is set by the table.
//   exact_texts      entries whose text is given to the byte (edge blanks,
//                    double blanks, full stops and English words included).
//                    May name any set entry, shown or not.
//   english_entries  the shown entries that hold exactly their English text.
//                    Every other shown entry must differ from its English
//                    text.
//   empty_entries    the entries allowed to hold the empty text; every other
//                    entry must hold at least one character.
//   script           which characters the shown entries may hold.
//
// The checks for every record:
// - the table sets exactly the entries that are not unset (each written with
//   its NUL at the start of its buffer, the rest of the buffer untouched) and
//   unset entries keep the text of the table applied before;
// - the exact texts, byte for byte;
// - english_entries equal English, every other shown entry differs;
// - no shown text outside exact_texts begins or ends with a blank;
// - every entry passes ui_text_all_faults(empty_entries);
// - every character of a shown text is allowed by the script rule;
// - the name in other letter case gives English.
//
// Script rule: ASCII digits, blanks and punctuation and a few common marks
// (see is_common_mark) are allowed everywhere. Every other character of a
// shown text must pass one of `scripts`; in the entries of `latin_entries`
// Latin letters (is_latin_letter) are allowed as well. Examples:
//
//   Polish:     {{is_latin_letter}, {}}
//   Indonesian: {{is_ascii_letter}, {}}
//   Russian:    {{is_cyrillic}, {177, 181, 182, 490, 538}}
//   Greek:      {{is_greek}, {538}}
//   Thai with Latin words: {{is_thai, is_latin_letter}, {}}

#include <string>
#include <vector>

// A test of one character (a Unicode code point).
using t_character_test = bool (*)(char32_t);

// ASCII letters A-Z and a-z.
bool is_ascii_letter(char32_t c);
// Latin letters: ASCII letters, the letters of Latin-1, Latin Extended-A and
// -B and Latin Extended Additional (precomposed letters only).
bool is_latin_letter(char32_t c);
// Cyrillic letters (U+0400-U+052F).
bool is_cyrillic(char32_t c);
// Greek letters, with and without accents (U+0370-U+03FF, U+1F00-U+1FFF).
bool is_greek(char32_t c);
// Arabic letters, digits and signs, the Arabic question mark and comma
// included (U+0600-U+06FF, U+0750-U+077F and the presentation forms); the
// Arabic letter mark U+061C is not one of them.
bool is_arabic(char32_t c);
// Thai letters, vowels, tone marks and signs (U+0E00-U+0E7F).
bool is_thai(char32_t c);
// Devanagari letters and signs, the danda included (U+0900-U+097F, U+A8E0-U+A8FF).
bool is_devanagari(char32_t c);
// Hangul syllables and letters.
bool is_hangul(char32_t c);
// CJK ideographs, the CJK punctuation (U+3000-U+303F) and the full-width
// forms of ASCII punctuation and letters (U+FF01-U+FF5E).
bool is_cjk(char32_t c);
// Marks that any script may use: inverted "!" and "?", guillemets, the
// degree sign, en and em dash, ellipsis. Curly quotes and apostrophes are
// not among them: texts use the ASCII apostrophe.
bool is_common_mark(char32_t c);

struct t_script_rule
{
    std::vector<t_character_test> scripts;
    std::vector<int> latin_entries;
};

struct t_exact_text
{
    int entry;
    const char* text;
};

struct t_language_expectation
{
    const char* name;
    std::vector<int> unset_entries;
    std::vector<t_exact_text> exact_texts;
    std::vector<int> english_entries;
    std::vector<int> empty_entries;
    t_script_rule script;
};

// The entries most tables leave unset: 597-599 and 601-606.
std::vector<int> usual_unset_entries();

// The records, one per language, each defined in expected_<suffix>.cpp (the
// suffix of its load_texts_<suffix>). A language whose table is not written
// yet has no record: its declaration below is never used.
extern const t_language_expectation expected_afrikaans;
extern const t_language_expectation expected_albanian;
extern const t_language_expectation expected_arabic;
extern const t_language_expectation expected_bulgarian;
extern const t_language_expectation expected_chinese;
extern const t_language_expectation expected_croatian;
extern const t_language_expectation expected_czech;
extern const t_language_expectation expected_danish;
extern const t_language_expectation expected_dutch;
extern const t_language_expectation expected_estonian;
extern const t_language_expectation expected_finnish;
extern const t_language_expectation expected_french;
extern const t_language_expectation expected_german;
extern const t_language_expectation expected_greek;
extern const t_language_expectation expected_hungarian;
extern const t_language_expectation expected_indonesian;
extern const t_language_expectation expected_italian;
extern const t_language_expectation expected_korean;
extern const t_language_expectation expected_latvian;
extern const t_language_expectation expected_lithuanian;
extern const t_language_expectation expected_malaysian;
extern const t_language_expectation expected_norwegian;
extern const t_language_expectation expected_polish;
extern const t_language_expectation expected_portuguese;
extern const t_language_expectation expected_romana;
extern const t_language_expectation expected_russian;
extern const t_language_expectation expected_slovak;
extern const t_language_expectation expected_slovenian;
extern const t_language_expectation expected_spanish;
extern const t_language_expectation expected_swedish;
extern const t_language_expectation expected_thai;
extern const t_language_expectation expected_turkish;
extern const t_language_expectation expected_ukrainian;
extern const t_language_expectation expected_vietnamese;
extern const t_language_expectation expected_hindi;

// The records of every language table, one line each (expected_languages.cpp).
extern const t_language_expectation* const language_expectations[];
extern const std::size_t language_expectation_count;

// The record of the language with this selection name, or null.
const t_language_expectation* find_language_expectation(const char* name);

// True when the record lists the entry among its unset ones.
bool leaves_unset(const t_language_expectation& expected, int entry);

// One line per character of a current shown entry that the rule does not
// allow.
std::vector<std::string> ui_text_script_faults(const t_script_rule& rule);

#endif
