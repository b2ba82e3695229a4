/*
 * Writes CSV fields through a checked FILE wrapper and reads CSV files back as lines and fields.
 * Every output method goes through raw() or put(), and both stop writing once any write has
 * failed, so flush() reports the first failure. Reading first splits the file into lines, dropping
 * short ones, and then splits each line at the separator.
 */
#include "data/csv_text.h"

#include "lang/ui_text.h"

void t_csv_out::raw(const char* text)
{
    // A null text writes nothing and does not count as a failure.
    if (ok_ && text != nullptr && std::fputs(text, file_) < 0)
        ok_ = false;
}

void t_csv_out::put(char c)
{
    if (ok_ && std::fputc(c, file_) == EOF)
        ok_ = false;
}

void t_csv_out::size(const t_mixed_number& value)
{
    raw(mixed_number_to_string(value).c_str());
    end_field();
}

void t_csv_out::integer(int value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d", value);
    raw(buffer);
    end_field();
}

void t_csv_out::real(double value)
{
    // "%lf" of the largest double has 316 characters.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%lf", value);
    raw(buffer);
    end_field();
}

void t_csv_out::text(const t_string& value, bool with_separator)
{
    t_string quoted(value);
    quoted.quote_for_csv(separator_);
    raw(quoted.c_str());
    if (with_separator)
        end_field();
}

bool t_csv_out::flush()
{
    // ferror catches an earlier error left on the stream even when the flush itself succeeds.
    if (ok_ && (std::fflush(file_) != 0 || std::ferror(file_)))
        ok_ = false;
    return ok_;
}

void write_csv_header(t_csv_out& out, const std::vector<int>& titles)
{
    for (size_t t = 0; t < titles.size(); ++t) {
        out.raw(ui_text(titles[t]));
        // The separator goes only between titles, so three titles give "A;B;C" followed by a line
        // feed.
        if (t + 1 < titles.size())
            out.end_field();
    }
    out.end_line();
}

bool read_csv_lines(const char* path, std::vector<std::string>& lines)
{
    if (path == nullptr)
        return false;
    std::FILE* file = std::fopen(path, "r");
    if (file == nullptr)
        return false;
    std::string line;
    bool at_end = false;
    while (!at_end) {
        int c = std::fgetc(file);
        if (c == EOF)
            at_end = true;
        else if (c != '\n') {
            line += (char)c;
            continue;
        }
        // The line feed counts toward the limit, except on a last line without one. So "abcd"
        // followed by a line feed (5) is kept, while "ab" with a carriage return and line feed (4)
        // is dropped. The carriage return is counted before it is removed.
        size_t counted = line.size() + (at_end ? 0 : 1);
        if (counted > 4) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
        }
        line.clear();
    }
    bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

std::vector<t_string> split_csv_line(const std::string& line, char separator)
{
    std::vector<t_string> fields;
    // The appended line feed ends the text after the last separator just as a separator ends the
    // others. Each step advances past the field plus the one character that closed it. For example
    // "a;b" gives the fields a and b.
    std::string text = line + '\n';
    const char* position = text.c_str();
    t_string field;
    int length = 0;
    while (*position != '\0' && next_csv_field(position, separator, field, length)) {
        fields.push_back(field);
        position += length + 1;
    }
    return fields;
}

std::vector<t_string> split_csv_line_closed(const std::string& line, char separator)
{
    std::vector<t_string> fields = split_csv_line(line, separator);
    // Only an empty last field that comes from a separator at the very end is dropped, so "a;b;"
    // gives a and b, while "a;b" keeps both fields unchanged.
    if (!fields.empty() && fields.back().length() == 0 && !line.empty() && line.back() == separator)
        fields.pop_back();
    return fields;
}
