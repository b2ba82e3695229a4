/*
 * Implements the owned NUL-terminated text type. Constructors build one heap buffer through the
 * helpers new_buffer, new_copy, new_concat, new_printf or narrow_from_wide. Every change builds a
 * complete new buffer first and hands it to take, which frees the old one only after the swap, so
 * a source that points into the string itself is still readable while it is copied. Comparison
 * folds ASCII letters only. The CSV helpers at the end measure one field at a time for a caller
 * that walks along a line.
 */
#include "foundation/own_string.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

// A new buffer holding length bytes of text and a terminator.
char* new_buffer(const char* text, size_t length)
{
    // Allocates length + 1 so the terminator always fits. With length 0 the text is never read, so
    // a null text is allowed there.
    char* buffer = new char[length + 1];
    if (length > 0)
        std::memcpy(buffer, text, length);
    buffer[length] = '\0';
    return buffer;
}

char* new_copy(const char* text)
{
    return text ? new_buffer(text, std::strlen(text)) : new_buffer("", 0);
}

char* new_concat(const char* const* parts, int n)
{
    // The first pass sums the lengths so that a single allocation holds every part; null parts
    // count as empty in both passes.
    size_t total = 0;
    for (int i = 0; i < n; ++i)
        if (parts[i])
            total += std::strlen(parts[i]);
    char* buffer = new char[total + 1];
    size_t at = 0;
    for (int i = 0; i < n; ++i) {
        if (!parts[i])
            continue;
        size_t len = std::strlen(parts[i]);
        std::memcpy(buffer + at, parts[i], len);
        at += len;
    }
    buffer[at] = '\0';
    return buffer;
}

char* new_printf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list again;
    // vsnprintf consumes a va_list, so a copy is kept for the second call, the one that writes.
    va_copy(again, args);
    int needed = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    // A formatting error gives the empty text rather than a negative size.
    if (needed < 0)
        needed = 0;
    char* buffer = new char[static_cast<size_t>(needed) + 1];
    std::vsnprintf(buffer, static_cast<size_t>(needed) + 1, format, again);
    va_end(again);
    // Written again so the buffer is terminated even when the second call fails.
    buffer[needed] = '\0';
    return buffer;
}

char* new_double_text(double value, int precision)
{
    // Only 2 and 3 have their own formats; any other precision falls back to six decimals, so
    // precision 4 of 1.5 gives "1.500000".
    if (precision == 2)
        return new_printf("%.2lf", value);
    if (precision == 3)
        return new_printf("%.3lf", value);
    return new_printf("%lf", value);
}

// Wide text in the locale's multibyte form. A character the encoding cannot
// express becomes "?", so the result is always a valid, terminated text.
std::string narrow_from_wide(const wchar_t* text)
{
    std::string out;
    if (!text)
        return out;
    std::mbstate_t state{};
    char piece[MB_LEN_MAX];
    for (const wchar_t* p = text; *p; ++p) {
        // wcrtomb writes up to MB_LEN_MAX bytes for one character and returns (size_t)-1 when the
        // locale cannot encode it.
        size_t n = std::wcrtomb(piece, *p, &state);
        if (n == static_cast<size_t>(-1)) {
            out += '?';
            // After a failed conversion the shift state is unspecified, so it is reset before the
            // next character.
            state = std::mbstate_t{};
        } else {
            out.append(piece, n);
        }
    }
    return out;
}

int fold_ascii(unsigned char c)
{
    // Bytes above 127 come back unchanged, so the comparison does not depend on the locale.
    return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c;
}

int compare_ignoring_ascii_case(const char* a, const char* b)
{
    const unsigned char* x = reinterpret_cast<const unsigned char*>(a ? a : "");
    const unsigned char* y = reinterpret_cast<const unsigned char*>(b ? b : "");
    for (;; ++x, ++y) {
        int cx = fold_ascii(*x);
        int cy = fold_ascii(*y);
        // Stops at the first difference or at the shared end. The sign follows the folded bytes,
        // so comparing "ABC" with "abd" gives 'c' - 'd', which is negative.
        if (cx != cy || cx == 0)
            return cx - cy;
    }
}

bool is_space_byte(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

t_string::t_string() : data(new_buffer("", 0)) {}
t_string::t_string(int value) : data(new_printf("%d", value)) {}
t_string::t_string(long long value) : data(new_printf("%lld", value)) {}
t_string::t_string(char c) : data(new_buffer(&c, 1)) {}
t_string::t_string(double value) : data(new_printf("%lf", value)) {}
t_string::t_string(double value, int precision) : data(new_double_text(value, precision)) {}
t_string::t_string(const t_string& other) : data(new_copy(other.data)) {}
t_string::t_string(const char* text) : data(new_copy(text)) {}

t_string::t_string(const char* text, int length) : data(nullptr)
{
    size_t n = 0;
    if (text && length > 0) {
        // memchr scans only length bytes, so text need not be terminated, and an embedded NUL ends
        // the copy early: ("ab\0cd", 5) holds "ab". A null text or a non-positive length gives the
        // empty text.
        const void* zero = std::memchr(text, '\0', static_cast<size_t>(length));
        n = zero ? static_cast<size_t>(static_cast<const char*>(zero) - text)
                 : static_cast<size_t>(length);
    }
    data = new_buffer(text, n);
}

t_string::t_string(const char* a, const char* b) : data(nullptr)
{
    const char* parts[] = {a, b};
    data = new_concat(parts, 2);
}

t_string::t_string(const char* a, const char* b, const char* c) : data(nullptr)
{
    const char* parts[] = {a, b, c};
    data = new_concat(parts, 3);
}

t_string::t_string(const char* a, const char* b, const char* c, const char* d) : data(nullptr)
{
    const char* parts[] = {a, b, c, d};
    data = new_concat(parts, 4);
}

t_string::t_string(const wchar_t* text) : data(nullptr)
{
    std::string narrow = narrow_from_wide(text);
    data = new_buffer(narrow.data(), narrow.size());
}

t_string::~t_string()
{
    delete[] data;
    data = nullptr;
}

void t_string::take(char* buffer)
{
    // The new buffer is stored before the old one is deleted. Callers build the new buffer from
    // the old contents before calling this.
    char* old = data;
    data = buffer;
    delete[] old;
}

t_string& t_string::operator=(const t_string& other)
{
    // The self check avoids a needless copy; the result would be the same without it because
    // new_copy runs before take frees anything.
    if (this != &other)
        take(new_copy(other.data));
    return *this;
}

t_string& t_string::operator=(const char* text)
{
    take(new_copy(text));  // copied before the old buffer goes: text may point into it
    return *this;
}

t_string& t_string::operator=(const wchar_t* text)
{
    std::string narrow = narrow_from_wide(text);
    take(new_buffer(narrow.data(), narrow.size()));
    return *this;
}

t_string& t_string::operator=(int value)
{
    take(new_printf("%d", value));
    return *this;
}

t_string& t_string::operator=(bool value)
{
    take(new_buffer(value ? "1" : "0", 1));
    return *this;
}

t_string& t_string::operator=(long long value)
{
    take(new_printf("%lld", value));
    return *this;
}

t_string& t_string::operator=(double value)
{
    take(new_printf("%lf", value));
    return *this;
}

void t_string::assign(const char* text)
{
    take(new_copy(text));
}

void t_string::assign(double value, int precision)
{
    take(new_double_text(value, precision));
}

void t_string::clear()
{
    take(new_buffer("", 0));
}

bool t_string::operator==(const t_string& other) const
{
    // Equality folds ASCII case, so "Abc" == "aBC" holds, and compare orders by the same folded
    // bytes.
    return compare_ignoring_ascii_case(data, other.data) == 0;
}

bool t_string::operator==(const char* text) const
{
    return compare_ignoring_ascii_case(data, text) == 0;
}

int t_string::compare(const t_string& other) const
{
    return compare_ignoring_ascii_case(data, other.data);
}

int t_string::compare(const char* text) const
{
    return compare_ignoring_ascii_case(data, text);
}

int t_string::length() const
{
    // The length is not stored, so each call scans the whole text.
    return data ? static_cast<int>(std::strlen(data)) : 0;
}

bool t_string::is_empty() const
{
    return !data || data[0] == '\0';
}

int t_string::find(char c) const
{
    if (!data)
        return -1;
    for (int i = 0; data[i]; ++i)
        if (data[i] == c)
            return i;
    return -1;
}

bool t_string::contains(char c) const
{
    return find(c) >= 0;
}

signed char t_string::at(int index) const
{
    // There is no bounds check. The byte is returned signed, so bytes above 127 come out negative.
    return static_cast<signed char>(data[index]);
}

int t_string::count_lines() const
{
    // The empty text has no lines; otherwise each line feed starts one more line, so "a\n" counts
    // 2, the last of them empty.
    if (is_empty())
        return 0;
    int lines = 1;
    for (const char* p = data; *p; ++p)
        if (*p == '\n')
            ++lines;
    return lines;
}

t_string t_string::operator+(const char* text) const
{
    t_string result;
    // new_concat skips null parts, so a null text appends nothing.
    const char* parts[] = {data, text};
    result.take(new_concat(parts, 2));
    return result;
}

t_string t_string::operator+(const t_string& other) const
{
    return *this + other.data;
}

t_string t_string::operator+(const wchar_t* text) const
{
    std::string narrow = narrow_from_wide(text);
    return *this + narrow.c_str();
}

t_string& t_string::operator+=(const t_string& other)
{
    return *this += other.data;
}

t_string& t_string::operator+=(const char* text)
{
    if (!text)
        return *this;
    const char* parts[] = {data, text};
    take(new_concat(parts, 2));  // both texts are read before the old buffer goes
    return *this;
}

t_string& t_string::operator+=(const wchar_t* text)
{
    if (!text)
        return *this;
    std::string narrow = narrow_from_wide(text);
    return *this += narrow.c_str();
}

void t_string::drop_last(int n)
{
    if (n <= 0)
        return;
    int len = length();
    // Dropping as many characters as the text holds, or more, leaves it empty; length 5 with n = 2
    // keeps 3 bytes.
    int keep = n >= len ? 0 : len - n;
    take(new_buffer(data, static_cast<size_t>(keep)));
}

void t_string::erase(int start, int count)
{
    int len = length();
    if (count <= 0 || start < 0 || start >= len)
        return;
    // count is clamped to the end of the text, so erase(2, 100) on "abcdef" keeps "ab". A start
    // outside the text or a non-positive count leaves the text unchanged.
    int end = (count >= len - start) ? len : start + count;
    std::string kept(data, static_cast<size_t>(start));
    kept.append(data + end);
    take(new_buffer(kept.data(), kept.size()));
}

t_string t_string::to_upper() const
{
    // The copy owns its own buffer, so upper-casing it in place leaves this string as it was.
    t_string result(*this);
    for (char* p = result.data; *p; ++p)
        if (*p >= 'a' && *p <= 'z')
            *p = static_cast<char>(*p - 'a' + 'A');
    return result;
}

t_string t_string::empty_copy() const
{
    return t_string();
}

void t_string::trim()
{
    int len = length();
    if (len == 0)
        return;
    int begin = 0;
    while (begin < len && is_space_byte(data[begin]))
        ++begin;
    int end = len;
    while (end > begin && is_space_byte(data[end - 1]))
        --end;
    // When there is nothing to strip, no new buffer is made.
    if (begin == 0 && end == len)
        return;
    // A text of spaces only leaves begin at len, so the result is empty.
    take(new_buffer(data + begin, static_cast<size_t>(end - begin)));
}

int t_string::split_lines(t_string** lines) const
{
    if (!lines)
        return 0;
    int n = count_lines();
    if (n == 0) {
        *lines = nullptr;
        return 0;
    }
    // new t_string[n] makes each element the empty text, which the filling call below then
    // replaces.
    t_string* array = new t_string[n];
    split_lines(array, n, 0);
    *lines = array;
    return n;
}

int t_string::split_lines(t_string* lines, int capacity, int start_index) const
{
    int n = count_lines();
    // Without a target array or with a negative start index, only the count is returned, so a
    // caller can size its array first.
    if (!lines || start_index < 0)
        return n;
    const char* piece = data;
    for (int i = 0; i < n; ++i) {
        const char* end = std::strchr(piece, '\n');
        size_t len = end ? static_cast<size_t>(end - piece) : std::strlen(piece);
        int slot = start_index + i;
        // Lines past capacity are still walked and counted but not stored.
        if (slot < capacity)
            lines[slot].take(new_buffer(piece, len));
        // After the last line no line feed remains, and stepping by len leaves piece on the
        // terminator.
        piece = end ? end + 1 : piece + len;
    }
    return n;
}

void t_string::quote()
{
    std::string quoted = "\"";
    // Each inner quote is doubled, so a"b becomes "a""b".
    for (const char* p = c_str(); *p; ++p) {
        if (*p == '"')
            quoted += '"';
        quoted += *p;
    }
    quoted += '"';
    take(new_buffer(quoted.data(), quoted.size()));
}

void t_string::quote_for_csv(char separator)
{
    // The empty text is left as it is.
    if (is_empty())
        return;
    if (contains('\n') || contains('\r') || contains(separator) || contains('"'))
        quote();
}

namespace {

// Length of the field at the start of text, and whether it ended at a
// separator or line feed (rather than at the end of the text).
bool measure_csv_field(const char* text, char separator, int& field_length)
{
    // A null text counts as the end of the text.
    if (!text)
        return false;
    int n = 0;
    while (text[n] != '\0' && text[n] != separator && text[n] != '\n')
        ++n;
    // Only a field closed by a separator or a line feed counts. Bytes after the last separator
    // with no line feed after them are reported as the end of the text.
    if (text[n] == '\0')
        return false;
    field_length = n;
    return true;
}

}  // namespace

bool next_csv_field(const char* text, char separator, char* field, int field_capacity,
                    int& field_length)
{
    int n = 0;
    if (!measure_csv_field(text, separator, n))
        return false;
    if (field && field_capacity > 0) {
        // The stored bytes are cut to field_capacity - 1 so the terminator fits, while
        // field_length keeps the full length for stepping to the next field.
        int stored = n < field_capacity ? n : field_capacity - 1;
        std::memcpy(field, text, static_cast<size_t>(stored));
        field[stored] = '\0';
    }
    field_length = n;
    return true;
}

bool next_csv_field(const char* text, char separator, t_string& field, int& field_length)
{
    int n = 0;
    if (!measure_csv_field(text, separator, n))
        return false;
    // The (text, length) constructor copies exactly n bytes, since the field is not terminated
    // inside text.
    field = t_string(text, n);
    field_length = n;
    return true;
}
