#ifndef TREVALO_TESTS_LANG_UI_TEXT_CHECKS_H
#define TREVALO_TESTS_LANG_UI_TEXT_CHECKS_H

// Checks of the current contents of the UI text table that every language
// table must pass. Each returns one line per fault found (empty when sound),
// so a failing test names the entry and the fault.

#include <string>
#include <vector>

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

// Every entry 0..606 but 237: non-empty, valid UTF-8, no control byte, no
// "%", and its text with NUL fits its capacity.
std::vector<std::string> ui_text_entry_faults();

// ";" or a double quote in a CSV entry.
std::vector<std::string> ui_text_csv_faults();

// "/", "\" or ":" in a file-name entry.
std::vector<std::string> ui_text_file_name_faults();

// All of the above.
std::vector<std::string> ui_text_all_faults();

// Every byte of every buffer, its tail after the NUL included, in entry order.
std::string ui_text_all_bytes();

// The text of every entry (up to its NUL), indexed by entry number; the
// element of 237 is empty.
std::vector<std::string> ui_text_all_texts();

#endif
