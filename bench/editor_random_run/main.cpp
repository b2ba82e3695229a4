// The long run of the random editing driver: many seeds of random edits on
// random sheets, the layout checked after every operation.
//
//   editor_random_run [seeds] [operations] [first seed]
//
// Runs every seed with kerf 0, 3 and 6 under the application's settings (no
// trims, free insertion, direction 0), then with trims, minimal breaks and
// free directions, then staged; prints the counts and every failing seed with
// its history. The exit status is 1 when a seed failed.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "editing/layout_editor_random_driver.h"

using namespace editor_random;

int main(int argc, char** argv)
{
    const long seeds = argc > 1 ? std::atol(argv[1]) : 3000;
    const int operations = argc > 2 ? std::atoi(argv[2]) : 60;
    const long first = argc > 3 ? std::atol(argv[3]) : 1;

    struct t_variant {
        const char* name;
        t_driver_options options;
    };
    t_variant variants[6];
    for (int k = 0; k < 3; k++) {
        variants[k].name = k == 0 ? "kerf 0" : k == 1 ? "kerf 3" : "kerf 6";
        variants[k].options.kerf = k * 3;
    }
    variants[3].name = "trims, breaks, directions";
    variants[3].options.trims = true;
    variants[3].options.breaks = true;
    variants[3].options.free_direction = true;
    variants[4].name = "staged with trims";
    variants[4].options.staged = true;
    variants[4].options.trims = true;
    variants[5].name = "cut edits";
    variants[5].options.cut_edits = true;
    variants[5].options.breaks = true;
    const int variant_count = 6;

    int failed = 0;
    for (int v = 0; v < variant_count; v++) {
        t_variant& variant = variants[v];
        variant.options.operations = operations;
        long bad = 0;
        long inserted = 0, removed = 0, moved = 0, failed_moves = 0, cut_edits = 0, changes = 0;
        const auto start = std::chrono::steady_clock::now();
        for (long seed = first; seed < first + seeds; seed++) {
            t_layout_editor_engine engine;
            const t_driver_result r = run_random_edits(engine, uint64_t(seed), variant.options);
            inserted += r.inserted;
            removed += r.removed;
            moved += r.moved;
            failed_moves += r.failed_moves;
            cut_edits += r.cut_edits;
            changes += r.direction_changes;
            if (!r.problems.empty()) {
                bad++;
                if (bad <= 3)
                    std::printf("%s: %s\n", variant.name, r.problems.c_str());
            }
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%-26s %ld seeds x %d operations: %ld failed; %ld insertions, %ld removals, %ld moves "
                    "(%ld refused), %ld cut edits (%ld direction changes); %.2f s\n",
                    variant.name, seeds, operations, bad, inserted, removed, moved, failed_moves, cut_edits, changes, seconds);
        if (bad)
            failed = 1;
    }
    return failed;
}
