#ifndef TREVALO_FOUNDATION_BASE64URL_H
#define TREVALO_FOUNDATION_BASE64URL_H

#include <cstdint>

// Base64url (A-Z, a-z, 0-9, "-", "_"), without "=" padding.

// Writes the characters of input and, when there is room, a terminating
// zero. Returns the number of characters (without the zero), or -1 as soon as
// a character is due and the output is full (the output is then not
// terminated).
int64_t base64url_encode(int64_t input_length, const unsigned char* input,
                         int64_t output_capacity, char* output);

// Skips white space; stops at a zero byte, "=" or any character outside the
// alphabet. Leftover bits (fewer than 8) are dropped. Returns the number of
// bytes written, or -1 when a byte is due and the output is full.
int64_t base64url_decode(int64_t input_length, const char* input,
                         int64_t output_capacity, unsigned char* output);

#endif
