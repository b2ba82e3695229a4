// The random generator of the true-shape nester. It is the additive feedback
// generator of the C runtime's srand/rand (31 words of state, taps 3 and 31,
// seed 0 taken as 1, the first 310 outputs thrown away), so seeding it with a
// value gives the same sequence as srand with that value followed by rand.
// The engine owns one and seeds it with random_seed at the start of a run and
// again at the start of its placement loop; nothing else moves its sequence.
#pragma once

#include <cstdint>

class t_nesting_random {
public:
    static constexpr int32_t max_value = 2147483647;

    t_nesting_random() { seed(1); }

    // Starts the sequence of the given seed (the runtime's srand).
    void seed(uint32_t value);
    // The next number, 0 .. max_value (the runtime's rand).
    int32_t next();

private:
    static constexpr int state_size = 31;
    static constexpr int separation = 3;
    int32_t state[state_size];
    int front; // index of the word that receives the sum
    int rear;  // index of the word that is added
};
