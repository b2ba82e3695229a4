#!/usr/bin/env bash
# Builds the fuzz targets with clang (AddressSanitizer, UndefinedBehavior-
# Sanitizer, libFuzzer) and runs them.
#
#   tests/fuzz/run.sh [-t SECONDS] [-j PARALLEL] [-b BUILD_FOLDER] [--replay] [TARGET...]
#
#   -t SECONDS   how long each target runs (default 60)
#   -j PARALLEL  how many targets run at once (default 4)
#   -b FOLDER    build folder (default build-fuzz in the repository)
#   --replay     only run every file of the corpus once (what test.sh does
#                before its short runs)
#   --ci         the fixed short run of test.sh: replay, then each target for
#                a few seconds from a fixed seed
#   TARGET       names without the fuzz_ prefix (default: all)
#
# Inputs found while fuzzing go to the work folder (default
# build-fuzz/fuzz-work/<target>), never into the kept corpus; crashes are
# written to build-fuzz/fuzz-work/<target>-found/ as crash-*, leak-*, oom-*
# or timeout-*. A crash input that is fixed is kept as
# tests/fuzz/corpus/<target>/regression-<what>; one whose fix is still
# pending waits in tests/fuzz/corpus/crash-<target>/, which no run reads.
# The replay sets TREVALO_FUZZ_THOROUGH, under which a target also runs the
# checks that are too slow to run on every fuzzed input.
# Exits non-zero on any crash, leak, sanitizer report, broken contract or
# build failure; the last line says how many targets passed and failed.
set -euo pipefail
HERE="$(cd "$(dirname "$0")" && pwd)"
ROOT="$(cd "$HERE/../.." && pwd)"

SECONDS_EACH=60
PARALLEL=4
BUILD="$ROOT/build-fuzz"
MODE=fuzz
TARGETS=()
while [ $# -gt 0 ]; do
  case "$1" in
    -t) SECONDS_EACH="$2"; shift 2 ;;
    -j) PARALLEL="$2"; shift 2 ;;
    -b) BUILD="$2"; shift 2 ;;
    --replay) MODE=replay; shift ;;
    --ci) MODE=ci; shift ;;
    -h|--help) sed -n '2,/^set -euo/p' "$0" | sed '$d'; exit 0 ;;
    *) TARGETS+=("$1"); shift ;;
  esac
done

if [ ${#TARGETS[@]} -eq 0 ]; then
  for f in "$HERE"/fuzz_*.cpp; do
    t="$(basename "$f" .cpp | sed 's/^fuzz_//')"
    [ "$t" = support ] && continue
    # The optimisation run needs the optimisation manager.
    [ "$t" = project_run ] && [ ! -f "$ROOT/project/cutting_project.h" ] && continue
    TARGETS+=("$t")
  done
fi

CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DTREVALO_FUZZ=ON \
  -DTREVALO_WITH_WX=OFF -DTREVALO_TESTS=ON -DTREVALO_BENCH=OFF -DTREVALO_SANITIZE=OFF >/dev/null
BUILT=()
for t in "${TARGETS[@]}"; do
  BUILT+=("fuzz_$t")
done
if ! cmake --build "$BUILD" -j "$PARALLEL" --target "${BUILT[@]}" >"$BUILD/fuzz-build.log" 2>&1; then
  tail -40 "$BUILD/fuzz-build.log"
  echo "building the fuzz targets failed"
  exit 1
fi

# Readers must not hold on to memory: a single allocation above
# -malloc_limit_mb or a process above -rss_limit_mb is a failure, as is any
# leak. Each target checks its own per-input allocation budget as well.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:allocator_may_return_null=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
LIMITS=(-rss_limit_mb=2048 -malloc_limit_mb=256 -max_len=65536 -timeout=25 -detect_leaks=1)

WORK_ROOT="$BUILD/fuzz-work"
mkdir -p "$WORK_ROOT"

# Runs one target; its log goes to WORK_ROOT/<target>.log.
run_one() {
  local t="$1"
  local exe="$BUILD/tests/fuzz/fuzz_$t"
  local corpus="$HERE/corpus/$t"
  local work="$WORK_ROOT/$t"
  local log="$WORK_ROOT/$t.log"
  local found="$WORK_ROOT/$t-found"
  local dict=()
  # The short runs of test.sh start from the kept corpus alone, so that they
  # run the same way every time.
  [ "$MODE" = ci ] && rm -rf "$work" "$found"
  mkdir -p "$work" "$corpus" "$found"
  : >"$log"
  case "$t" in
    *xml|embedded_file|project_run) dict=(-dict="$HERE/xml.dict") ;;
  esac
  # Every kept input (seeds and fixed crashes), each run once.
  local kept=()
  while IFS= read -r -d '' f; do kept+=("$f"); done < <(find "$corpus" -maxdepth 1 -type f -print0 | sort -z)
  if [ "$MODE" != fuzz ] && [ ${#kept[@]} -gt 0 ]; then
    if ! TREVALO_FUZZ_THOROUGH=1 "$exe" "${LIMITS[@]}" -artifact_prefix="$found/" "${kept[@]}" >"$log" 2>&1; then
      echo "FAIL $t: replay of the corpus (see $log)"
      return 1
    fi
  fi
  [ "$MODE" = replay ] && { echo "ok   $t: replayed ${#kept[@]} inputs"; return 0; }
  local seed=()
  [ "$MODE" = ci ] && seed=(-seed=1)
  if ! "$exe" "${LIMITS[@]}" "${dict[@]}" "${seed[@]}" -max_total_time="$SECONDS_EACH" -print_final_stats=1 \
       -artifact_prefix="$found/" "$work" "$corpus" >>"$log" 2>&1; then
    echo "FAIL $t: see $log"
    grep -E "CONTRACT BROKEN|ERROR:|SUMMARY:|Test unit written|held .* bytes" "$log" | head -5 || true
    return 1
  fi
  local runs
  runs=$(grep -E '^stat::number_of_executed_units' "$log" | tail -1 | awk '{print $2}' || true)
  echo "ok   $t: ${runs:-?} executions in ${SECONDS_EACH}s"
}

# At most PARALLEL targets at a time. Each run leaves its outcome in a status
# file (the shell forgets the exit status of a background job once `jobs` has
# reported it).
STATUS="$WORK_ROOT/status"
rm -rf "$STATUS"
mkdir -p "$STATUS"
for t in "${TARGETS[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$PARALLEL" ]; do
    sleep 0.2
  done
  ( if run_one "$t"; then echo ok >"$STATUS/$t"; else echo failed >"$STATUS/$t"; fi ) &
done
wait
passed=0
failures=0
for t in "${TARGETS[@]}"; do
  if [ "$(cat "$STATUS/$t" 2>/dev/null || true)" = ok ]; then
    passed=$((passed + 1))
  else
    failures=$((failures + 1))
  fi
done
echo "fuzzing: $passed passed, $failures failed"
[ "$failures" -eq 0 ]
