/*
 * Converts bytes to and from unpadded base64url text by streaming bits through a 32-bit
 * accumulator. Encoding shifts in 8 bits per input byte and emits one character for every 6 bits
 * held. Decoding shifts in 6 bits per alphabet character and emits one byte for every 8 bits held.
 * Both treat null or negative arguments as empty, and both stop with -1 once a value is due and
 * the capacity is spent.
 */
#include "foundation/base64url.h"

namespace {

const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Yields the 6-bit value of an alphabet character, or -1 for anything else, which includes '=' and
// the zero byte.
int value_of(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '-')
        return 62;
    if (c == '_')
        return 63;
    return -1;
}

bool is_space_byte(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

int64_t base64url_encode(int64_t input_length, const unsigned char* input,
                         int64_t output_capacity, char* output)
{
    if (!input || input_length < 0)
        input_length = 0;
    if (!output || output_capacity < 0)
        output_capacity = 0;
    int64_t written = 0;
    uint32_t bits = 0;
    int bit_count = 0;
    for (int64_t i = 0; i < input_length; ++i) {
        bits = (bits << 8) | input[i];
        bit_count += 8;
        while (bit_count >= 6) {
            if (written >= output_capacity)
                return -1;
            bit_count -= 6;
            output[written++] = alphabet[(bits >> bit_count) & 0x3f];
        }
        // Only the bits not yet emitted are kept (at most 4 after the inner loop), so the
        // accumulator never overflows.
        bits &= (1u << bit_count) - 1;
    }
    if (bit_count > 0) {
        if (written >= output_capacity)
            return -1;
        // Example: a single input byte gives 8 bits. One character takes 6 of them, and the 2 left
        // over are shifted up by 4 to fill the last character.
        output[written++] = alphabet[(bits << (6 - bit_count)) & 0x3f];
    }
    if (written < output_capacity)
        output[written] = '\0';
    return written;
}

int64_t base64url_decode(int64_t input_length, const char* input,
                         int64_t output_capacity, unsigned char* output)
{
    if (!input || input_length < 0)
        input_length = 0;
    if (!output || output_capacity < 0)
        output_capacity = 0;
    int64_t written = 0;
    uint32_t bits = 0;
    int bit_count = 0;
    for (int64_t i = 0; i < input_length; ++i) {
        char c = input[i];
        if (is_space_byte(c))
            continue;
        int value = value_of(c);
        if (value < 0)  // a zero byte, "=" or any other character ends the input
            break;
        bits = (bits << 6) | static_cast<uint32_t>(value);
        bit_count += 6;
        if (bit_count >= 8) {
            if (written >= output_capacity)
                return -1;
            bit_count -= 8;
            output[written++] = static_cast<unsigned char>((bits >> bit_count) & 0xff);
            bits &= (1u << bit_count) - 1;
        }
    }
    return written;
}
