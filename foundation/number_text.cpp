/*
 * Turns doubles into text in several fixed or trimmed decimal forms, reads integers and reals with
 * a whole-text check, and builds local time stamps. Most formatting goes through print_double,
 * which measures the text with one snprintf call and writes it with a second. shortest_text
 * chooses the number of decimals and feeds the owned-string, byte-buffer and wide-buffer forms
 * alike. The time functions form a chain: unique_time_name takes current_time_stamp, which passes
 * a local time to time_stamp_of.
 */
#include "foundation/number_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "foundation/tolerance.h"

namespace {

std::string print_double(const char* format, double x)
{
    // A null buffer of size 0 makes snprintf return only the length the text would need, without
    // the terminator. A negative value is an encoding error and gives the empty text.
    int needed = std::snprintf(nullptr, 0, format, x);
    if (needed < 0)
        return std::string();
    // One byte more for the terminator snprintf always writes; the resize below then drops it from
    // the string's length.
    std::string text(static_cast<size_t>(needed) + 1, '\0');
    std::snprintf(&text[0], text.size(), format, x);
    text.resize(static_cast<size_t>(needed));
    return text;
}

std::string shortest_text(double x)
{
    static const char* const formats[7] = {"%.0lf", "%.1lf", "%.2lf", "%.3lf",
                                           "%.4lf", "%.5lf", "%.6lf"};
    const char* format = "%lf";
    double scaled = x;
    // Multiplies by ten until the value is an integer within 1e-6, so k is the number of decimals
    // needed. For 0.125 the values are 0.125, 1.25, 12.5 and 125, which is integral at k = 3 and
    // gives "%.3lf". A value still not integral after six steps, such as 1/3, keeps "%lf", which
    // also prints six decimals.
    for (int k = 0; k <= 6; ++k) {
        if (equal_within(scaled, round_to_decimals(0, scaled), 1e-6)) {
            format = formats[k];
            break;
        }
        scaled *= 10;
    }
    return print_double(format, x);
}

int copy_bounded(const std::string& text, char* buffer, size_t capacity)
{
    if (buffer && capacity > 0) {
        // Cuts to capacity - 1 bytes when the text does not fit, so the terminator always lands
        // inside the buffer. The return value stays the full length, so the caller can compare it
        // with capacity to see the cut.
        size_t n = text.size() < capacity ? text.size() : capacity - 1;
        std::memcpy(buffer, text.data(), n);
        buffer[n] = '\0';
    }
    return static_cast<int>(text.size());
}

}  // namespace

t_string double_to_new_text(double x)
{
    return t_string(print_double("%lf", x).c_str());
}

t_string format_number_shortest(double x)
{
    return t_string(shortest_text(x).c_str());
}

int format_number_shortest(char* buffer, size_t capacity, double x)
{
    return copy_bounded(shortest_text(x), buffer, capacity);
}

int format_number_shortest_wide(wchar_t* buffer, size_t capacity, double x)
{
    // The text is plain ASCII, so each byte is one wide character.
    std::string text = shortest_text(x);
    if (buffer && capacity > 0) {
        size_t n = text.size() < capacity ? text.size() : capacity - 1;
        for (size_t i = 0; i < n; ++i)
            buffer[i] = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
        buffer[n] = L'\0';
    }
    return static_cast<int>(text.size());
}

int count_decimals(double x, double tolerance)
{
    if (!std::isfinite(x))
        return 0;
    double scaled = x;
    // Past some 330 steps every finite double has become integral or infinite.
    for (int k = 0; k < 400; ++k) {
        // A value that overflows to infinity while being scaled stops the count at the steps taken
        // so far.
        if (!std::isfinite(scaled))
            return k;
        if (equal_within(scaled, round_to_decimals(0, scaled), tolerance))
            return k;
        scaled *= 10;
    }
    return 400;
}

t_string format_number_trimmed(double x)
{
    std::string text = print_double("%lf", x);
    if (text.find('.') != std::string::npos) {
        size_t end = text.size();
        // Zeros are stripped only after a point, and the loop stops at the point itself, so
        // "100.000000" becomes "100" and not "1"; "2.500000" becomes "2.5".
        while (end > 0 && text[end - 1] == '0')
            --end;
        if (end > 0 && text[end - 1] == '.')
            --end;
        text.resize(end);
    }
    return t_string(text.c_str());
}

bool parse_long_strict(const char* text, long& out)
{
    if (!text)
        return false;
    char* end = nullptr;
    // errno is cleared first because strtol sets it only on failure; a stale ERANGE left by
    // earlier code would otherwise reject a valid text.
    errno = 0;
    long value = std::strtol(text, &end, 10);
    bool out_of_range = errno == ERANGE;
    out = value;
    // end points just past the last converted character; anything left over, such as "12ab" or
    // trailing spaces, makes the answer false.
    return *end == '\0' && !out_of_range;
}

bool parse_double_strict(const char* text, double& out)
{
    if (!text)
        return false;
    char* end = nullptr;
    double value = std::strtod(text, &end);
    out = value;
    // On overflow strtod returns HUGE_VAL, which isfinite rejects along with "inf" and "nan", so
    // no errno check is needed here.
    return *end == '\0' && std::isfinite(value);
}

t_string time_stamp_of(const std::tm& local_time)
{
    char buffer[100];
    // strftime returns 0 when the text does not fit; the buffer contents are then unspecified, so
    // it is reset to the empty text.
    if (std::strftime(buffer, sizeof buffer, "%Y_%m_%d_%H_%M_%S", &local_time) == 0)
        buffer[0] = '\0';
    return t_string(buffer);
}

t_string current_time_stamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r writes into the caller's tm, so no static result is shared with other threads.
    if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &local) == nullptr)
        return t_string("");
    return time_stamp_of(local);
}

t_string unique_time_name(const char* prefix)
{
    t_string stamp = current_time_stamp();
    t_string number(std::rand());
    // The random number follows the stamp, so two names made within the same second can still
    // differ.
    return t_string(prefix, "_", stamp.c_str(), "_") + number;
}
