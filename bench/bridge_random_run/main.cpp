// The long run of the editing bridge's random driver: many seeds of real runs
// edited through the bridge's own steps (Delete piece, Insert piece, drag and
// drop, delete cut, change cut direction), every layout checked after the
// run and after every step.
//
//   bridge_random_run [seeds] [steps] [first seed]
//
// Prints the counts and the first failing seeds with their histories; the
// exit status is 1 when a seed failed.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "editing/editing_bridge_random_driver.h"

using namespace bridge_random;

int main(int argc, char** argv)
{
    const long seeds = argc > 1 ? std::atol(argv[1]) : 3000;
    const int steps = argc > 2 ? std::atoi(argv[2]) : 30;
    const long first = argc > 3 ? std::atol(argv[3]) : 1;
    if (seeds < 0 || steps < 0) {
        std::fprintf(stderr, "bridge_random_run: seeds and steps must not be negative\n");
        return 2;
    }

    long bad = 0, edited = 0;
    long insertions = 0, removals = 0, moves = 0, deletions = 0, changes = 0, refused = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long seed = first; seed < first + seeds; seed++) {
        const t_bridge_result r = run_bridge_edits(uint64_t(seed), steps);
        edited += r.ran ? 1 : 0;
        insertions += r.insertions;
        removals += r.removals;
        moves += r.moves;
        deletions += r.cut_deletions;
        changes += r.direction_changes;
        refused += r.refused;
        if (!r.problems.empty()) {
            bad++;
            if (bad <= 3)
                std::printf("%s\n", r.problems.c_str());
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%ld seeds x %d steps (%ld with layouts): %ld failed; %ld insertions, %ld removals, %ld moves, "
                "%ld cut deletions, %ld direction changes, %ld refused; %.2f s\n",
                seeds, steps, edited, bad, insertions, removals, moves, deletions, changes, refused, seconds);
    return bad ? 1 : 0;
}
