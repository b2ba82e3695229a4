#ifndef TREVALO_FOUNDATION_RUNTIME_RANDOM_H
#define TREVALO_FOUNDATION_RUNTIME_RANDOM_H

#include <cstdint>

// The C runtime's rand sequence on private state. It is the additive feedback
// generator of srand/rand (31 words of state, taps 3 and 31, seed 0 taken as
// 1, the first 310 outputs thrown away), so seeding it with a value gives the
// same sequence as srand with that value followed by rand. Its state is its
// own: nothing else in the process moves the sequence, and two generators
// never disturb each other. The 1-D engine and the true-shape nester each own
// one.
class t_runtime_random {
public:
    static constexpr int32_t max_value = 2147483647;

    t_runtime_random() { seed(1); }

    // Starts the sequence of the given seed (the runtime's srand).
    void seed(uint32_t value);
    // The next number, 0 .. max_value (the runtime's rand).
    int32_t next();

private:
    static constexpr int state_size = 31;
    static constexpr int separation = 3;
    int32_t state[state_size];
    int front;  // index of the word that receives the sum
    int rear;   // index of the word that is added
};

#endif
