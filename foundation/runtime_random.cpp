/*
 * seed fills the 31-word table from the seed with a multiplicative sequence and discards 310
 * outputs; next adds the word at rear into the word at front, and both indices advance cyclically,
 * so front always stays three words ahead of rear.
 */
#include "foundation/runtime_random.h"

void t_runtime_random::seed(uint32_t value)
{
    if (value == 0)
        value = 1;
    state[0] = static_cast<int32_t>(value);
    // state[i] = (16807 * state[i - 1]) % 2147483647, computed without
    // overflow (Schrage's method), on the seed as a signed 32-bit word.
    int64_t word = static_cast<int32_t>(value);
    for (int i = 1; i < state_size; ++i) {
        const int64_t hi = word / 127773;
        const int64_t lo = word % 127773;
        word = 16807 * lo - 2836 * hi;
        if (word < 0)
            word += 2147483647;
        state[i] = static_cast<int32_t>(word);
    }
    front = separation;
    rear = 0;
    for (int k = 0; k < state_size * 10; ++k)
        next();
}

int32_t t_runtime_random::next()
{
    const uint32_t sum = static_cast<uint32_t>(state[front]) + static_cast<uint32_t>(state[rear]);
    state[front] = static_cast<int32_t>(sum);
    // The sum wraps modulo 2^32; dropping its low bit leaves 31 bits, so the result is never
    // negative.
    const int32_t result = static_cast<int32_t>(sum >> 1);
    if (++front >= state_size)
        front = 0;
    if (++rear >= state_size)
        rear = 0;
    return result;
}
