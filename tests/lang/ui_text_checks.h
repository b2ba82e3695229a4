#ifndef TREVALO_TESTS_LANG_UI_TEXT_CHECKS_H
#define TREVALO_TESTS_LANG_UI_TEXT_CHECKS_H

// Checks of the current contents of the UI text table that every language
// table must pass. Each returns one line per fault found (empty when sound),
// so a failing test names the entry and the fault.

#include <cstddef>
#include <string>
#include <vector>

// An entry that the program shows or writes, with its capacity and its exact
// English text.
struct t_shown_entry
{
    int entry;
    std::size_t capacity;
    const char* text;
};

// The 127 entries that the program reads, in entry order.
extern const std::vector<t_shown_entry> shown_entries;

// True when the program reads the entry.
bool is_shown_entry(int entry);

// Entries whose texts are written into CSV files: the results CSV, the
// statistics CSV (section titles, column labels, summary row labels) and the
// data model's CSV headers. Their fields are never quoted, so none may hold
// the separator ";" or a double quote.
extern const std::vector<int> csv_entries;

// Entries that begin default file names (parts, pictures, results CSV,
// projects, statistics CSV). None may hold "/", "\" or ":".
extern const std::vector<int> file_name_entries;

// True for well-formed UTF-8: no stray continuation byte, no overlong form,
// no surrogate, nothing above U+10FFFF.
bool is_valid_utf8(const std::string& bytes);

// The code points of well-formed UTF-8; false (and `code_points` undefined)
// when the bytes are not well-formed.
bool decode_utf8(const std::string& bytes, std::u32string& code_points);

// Characters that no entry may hold: combining marks (U+0300-U+036F); a text
// is stored with precomposed letters only.
bool is_combining_mark(char32_t c);

// Invisible format characters (direction marks, zero-width characters, the
// byte order mark); no shown entry may hold one.
bool is_invisible_format_character(char32_t c);

// Every entry 0..606 but 237: non-empty (but for `allowed_empty`), valid
// UTF-8, no control byte, no "%", no double quote, no combining mark, and
// its text with NUL fits its capacity; a shown entry also holds no invisible
// format character.
std::vector<std::string> ui_text_entry_faults(const std::vector<int>& allowed_empty = {});

// ";" or a double quote in a CSV entry.
std::vector<std::string> ui_text_csv_faults();

// "/", "\" or ":" in a file-name entry.
std::vector<std::string> ui_text_file_name_faults();

// All of the above.
std::vector<std::string> ui_text_all_faults(const std::vector<int>& allowed_empty = {});

// Every byte of every buffer, its tail after the NUL included, in entry order.
std::string ui_text_all_bytes();

// The text of every entry (up to its NUL), indexed by entry number; the
// element of 237 is empty.
std::vector<std::string> ui_text_all_texts();

// Every byte of one entry's buffer, its tail after the NUL included.
std::string ui_text_buffer_bytes(int entry);

// Overwrites every entry with a marker text, so that a following table run
// must set each entry itself to pass a comparison.
void fill_every_entry_with(const char* marker_text);

#endif
