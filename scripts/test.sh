#!/usr/bin/env bash
# Builds everything three times and tests each build: plainly and with AddressSanitizer +
# UndefinedBehaviorSanitizer the whole suite, with ThreadSanitizer the tests that start real
# threads (label real_threads: the programs under Xvfb, the sound output).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

jobs=$(nproc)
# A build folder, the label of the tests to run (empty: all), then CMake options.
run_suite() {
  local dir=$1 label=$2; shift 2
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 900 ${label:+-L "$label"}
}

run_suite build ""
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite build-sanitize "" -DBRINDLEMOOR_SANITIZE=ON
# TSAN_OPTIONS come with the tests (tests/CMakeLists.txt).
run_suite build-tsan real_threads -DBRINDLEMOOR_TSAN=ON
