#pragma once

// Version texts of four dot-separated numbers, such as "2021.09.27.0", as
// the update check downloads them.

// Reads the first four numbers of a version text. The text is divided at
// dots; each of the first four parts must begin, after optional blanks, with
// a decimal integer (optional sign, then digits), and whatever follows the
// digits within the part is ignored; after the fourth number the rest of the
// text is ignored. Refused (false, outputs untouched) when the text is null,
// has fewer than four parts, a part is empty or does not begin with a number,
// or a number lies outside the range of int (the text may come from a plain
// HTTP answer, so nothing in it is trusted).
bool parse_version(const char* text, int& first, int& second, int& third, int& fourth);

// True when version a (a1.a2.a3.a4) is greater than version b, comparing the
// numbers in order; false when they are equal or b is greater.
bool is_newer_version(int a1, int a2, int a3, int a4, int b1, int b2, int b3, int b4);
