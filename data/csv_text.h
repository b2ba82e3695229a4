#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/atomic_save.h"
#include "foundation/mixed_number.h"
#include "foundation/own_string.h"

// Writes the fields of a CSV text into a file that the caller opened and
// closes. Every write is checked: once one fails nothing more is written and
// `ok` answers false.
class t_csv_out {
public:
    t_csv_out(std::FILE* file, char separator) : file_(file), separator_(separator), ok_(file != nullptr) {}

    bool ok() const { return ok_; }

    // Bytes as they are (titles, byte order mark).
    void raw(const char* text);
    void end_field() { put(separator_); }
    void end_line() { put('\n'); }

    // A value followed by the separator.
    void size(const t_mixed_number& value);
    void integer(int value);              // "%d"
    void real(double value);              // "%lf"
    // A free text, quoted when it holds the separator, a quote or a line
    // break; followed by the separator unless `with_separator` is false.
    void text(const t_string& value, bool with_separator = true);

    // Flushes the file; answers whether every write succeeded.
    bool flush();

private:
    void put(char c);

    std::FILE* file_;
    char separator_;
    bool ok_;
};

// Writes the header line: the UI texts `titles`, separated, no separator
// after the last, then a line end.
void write_csv_header(t_csv_out& out, const std::vector<int>& titles);

// Writes the file `path` through the save step (foundation/atomic_save.h)
// and hands its writer to `lines(out)`. Answers false, leaving an existing
// file as it was, when the file cannot be created or any write, the flush or
// the close fails.
template <class F>
bool write_csv_file(const char* path, char separator, F lines)
{
    return atomic_save(path, [separator, &lines](std::FILE* file) {
        t_csv_out out(file, separator);
        lines(out);
        return out.flush();
    });
}

// The lines of a CSV file that are longer than 4 characters, the line feed
// included, each without its line end (a carriage return before the line feed
// belongs to the line end). Lines are read whole, however long. Answers false
// when the file cannot be opened or read.
bool read_csv_lines(const char* path, std::vector<std::string>& lines);

// Splits one line into its fields at the separator. The text after the last
// separator is the last field (an empty one when the line ends with the
// separator). Quotes have no meaning; blanks belong to the fields.
std::vector<t_string> split_csv_line(const std::string& line, char separator);

// The same, except that a separator ending the line closes the last field
// instead of opening an empty one.
std::vector<t_string> split_csv_line_closed(const std::string& line, char separator);
