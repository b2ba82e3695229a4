#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test (window tests under Xvfb),
# then replays and briefly runs the fuzz targets of the file readers.
set -euo pipefail
cd "$(dirname "$0")"
source ./scripts_common.sh
trevalo_install_missing

BUILD=build-asan
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DTREVALO_SANITIZE=ON >/dev/null
cmake --build "$BUILD" -j "$(trevalo_jobs)"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# GTK's own allocations at start-up are not ours to judge.
export LSAN_OPTIONS="suppressions=$(pwd)/tests/lsan.supp:print_suppressions=0"

# The file readers under libFuzzer (clang, its own build folder build-fuzz):
# every kept corpus input replayed, then each target fuzzed for 3 seconds
# from a fixed seed.
tests/fuzz/run.sh --ci -t 3 -j 4 -b build-fuzz

# Every GoogleTest test, window tests under Xvfb.
# Tests that use what the whole display shares (clipboard, focus, a window
# manager for screenshots) run after the others, one at a time.
(cd "$BUILD" && xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" ctest --output-on-failure -LE display -j "$(trevalo_jobs)" --timeout 900)
(cd "$BUILD" && xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" ctest --output-on-failure -L display -j 1 --timeout 900)
