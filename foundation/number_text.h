#ifndef TREVALO_FOUNDATION_NUMBER_TEXT_H
#define TREVALO_FOUNDATION_NUMBER_TEXT_H

#include <cstddef>
#include <ctime>

#include "foundation/own_string.h"

// Numbers are read and written by the C library under the "C" numeric
// locale (decimal point "."), the form every file of the system uses.

// "%lf" of x (six decimals).
t_string double_to_new_text(double x);

// x with the fewest decimals (0 to 6) that give it within 1e-6: 2.5 -> "2.5",
// 3.0000004 -> "3", 0.125 -> "0.125", 1/3 -> "0.333333".
t_string format_number_shortest(double x);
// The same into a caller's buffer, never writing more than capacity bytes
// (the text is cut short but always terminated when capacity > 0). Returns
// the full length of the text.
int format_number_shortest(char* buffer, size_t capacity, double x);
// The same as wide characters, at most capacity wide characters with the
// terminator (100 serve every size).
int format_number_shortest_wide(wchar_t* buffer, size_t capacity, double x);

// Smallest k >= 0 for which x * 10^k lies within the tolerance of an integer
// (as rounded by round_to_decimals). Non-finite x gives 0.
int count_decimals(double x, double tolerance);

// "%lf" of x without trailing zeros after the point, and without the point
// when nothing follows it.
t_string format_number_trimmed(double x);

// Strict readers: the standard conversion (leading white space and a sign
// allowed); true only when it consumed the whole text. A null text gives false
// and leaves out alone; the empty text gives true with 0. The value read is
// stored even when the answer is false. A value out of range (and, for reals,
// "nan" or "inf") answers false.
bool parse_long_strict(const char* text, long& out);
bool parse_double_strict(const char* text, double& out);

// Local time as "%Y_%m_%d_%H_%M_%S", e.g. "2021_09_27_14_05_09"; "" when
// the clock cannot be read.
t_string current_time_stamp();
// The same of a given local time ("" when it cannot be written).
t_string time_stamp_of(const std::tm& local_time);
// prefix "_" time stamp "_" the next value of rand() ("%d").
t_string unique_time_name(const char* prefix);

#endif
