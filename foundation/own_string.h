#ifndef TREVALO_FOUNDATION_OWN_STRING_H
#define TREVALO_FOUNDATION_OWN_STRING_H

#include <cstddef>

// The text type of the data model: one heap buffer of exactly length + 1
// bytes holding NUL-terminated bytes (UTF-8 from the user interface).
// Every change allocates the new buffer and copies into it before the old
// one is released, so a string may safely be assigned or appended from
// itself (s = s.c_str(), s += s).
struct t_string {
    char* data;  // owned, never null once constructed

    // Construction. A null character pointer counts as the empty text.
    t_string();
    t_string(int value);            // "%d"
    t_string(long long value);      // "%lld"
    t_string(char c);               // the one character
    t_string(double value);         // "%lf"
    t_string(double value, int precision);  // "%.2lf" (2), "%.3lf" (3), else "%lf"
    t_string(const t_string& other);
    t_string(const char* text);
    t_string(const char* text, int length);  // first length bytes (stops at a NUL)
    t_string(const char* a, const char* b);
    t_string(const char* a, const char* b, const char* c);
    t_string(const char* a, const char* b, const char* c, const char* d);
    t_string(const wchar_t* text);  // converted to the locale's multibyte form
    ~t_string();

    // Assignment.
    t_string& operator=(const t_string& other);
    t_string& operator=(const char* text);
    t_string& operator=(const wchar_t* text);
    t_string& operator=(int value);
    t_string& operator=(bool value);  // "0" or "1"
    t_string& operator=(long long value);
    t_string& operator=(double value);
    void assign(const char* text);
    void assign(double value, int precision);  // same formats as the constructor
    void clear();

    // Comparison: equal ignoring the case of ASCII letters only; other bytes
    // compare as they are, whatever the locale.
    bool operator==(const t_string& other) const;
    bool operator==(const char* text) const;
    bool operator!=(const t_string& other) const { return !(*this == other); }
    bool operator!=(const char* text) const { return !(*this == text); }
    int compare(const t_string& other) const;  // negative, 0 or positive
    int compare(const char* text) const;

    // Queries.
    const char* c_str() const { return data ? data : ""; }
    int length() const;
    bool is_empty() const;
    int find(char c) const;  // index of the first c, -1 when there is none
    bool contains(char c) const;
    signed char at(int index) const;  // index must lie inside the text
    int count_lines() const;  // 0 for the empty text, else 1 + line feeds

    // Concatenation and editing.
    t_string operator+(const char* text) const;
    t_string operator+(const t_string& other) const;
    t_string operator+(const wchar_t* text) const;
    t_string& operator+=(const t_string& other);
    t_string& operator+=(const char* text);
    t_string& operator+=(const wchar_t* text);
    void drop_last(int n);
    void erase(int start, int count);
    t_string to_upper() const;  // ASCII letters upper-cased, other bytes kept
    t_string empty_copy() const;  // a new empty string, whatever this one holds
    void trim();  // drops leading and trailing space, \t, \n, \v, \f, \r

    // Cuts the text at every line feed (dropped; carriage returns stay).
    // *lines receives a new array of count_lines() strings (delete[] by the
    // caller), or null for the empty text. Returns the number of lines.
    int split_lines(t_string** lines) const;
    // Stores the same pieces into lines[start_index ...], never writing at or
    // beyond lines[capacity]. Returns the number of lines of the text.
    int split_lines(t_string* lines, int capacity, int start_index) const;

    void quote();                        // "..." with inner quotes doubled
    void quote_for_csv(char separator);  // quotes when it holds \n, \r, the separator or "

private:
    void take(char* buffer);  // releases the old buffer and keeps the new one
};

// Takes the next field of a CSV line: the bytes from the start of text up to,
// not including, the first separator or line feed. When the field ends at a
// separator or line feed, the field is stored with a terminating zero,
// field_length is its length and the answer is true; the caller goes on at
// text + field_length + 1. At the end of the text the answer is false and
// nothing is stored. A carriage return before the line feed belongs to the
// field.
// The buffer form never writes more than field_capacity bytes: a longer field
// is stored cut short (still terminated) while field_length still gives its
// full length, so the walk stays right.
bool next_csv_field(const char* text, char separator, char* field, int field_capacity,
                    int& field_length);
// The same into an owned string: no length limit.
bool next_csv_field(const char* text, char separator, t_string& field, int& field_length);

#endif
