#!/usr/bin/env bash
# Runs a fuzz target for long:
#   scripts/fuzz.sh FUZZER release|sanitize WORKERS SECONDS [OUTDIR [LIBFUZZER_FLAG...]]
#
#   release   a fuzz build of its own in build-fuzz-release (clang -O2, libFuzzer, no
#             sanitizers), held to what a release program may take: 2 s an input, 512 MB.
#   sanitize  the AddressSanitizer + UndefinedBehaviorSanitizer fuzz build that the test build
#             makes (build/tests/fuzz-build), with room for the sanitizers' own time and memory.
#
# FUZZER is the name of a fuzz test (sound_load_fuzz, sound_field_fuzz, name_file_fuzz); it
# runs with the seeds and -max_len of its test, in WORKERS processes, for SECONDS, on past
# crashes, with any further libFuzzer flags (-use_value_profile=1, say). Corpus, crash files
# and log stay in OUTDIR (/tmp/brindlemoor-fuzz/FUZZER-BUILD when not given), where the next
# run goes on from; at the end a summary.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 4 ] || [[ ! $2 =~ ^(release|sanitize)$ ]]; then
  echo "usage: $0 FUZZER release|sanitize WORKERS SECONDS [OUTDIR [LIBFUZZER_FLAG...]]" >&2
  exit 2
fi
fuzzer=$1 kind=$2 workers=$3 seconds=$4
out=$(realpath -m "${5:-/tmp/brindlemoor-fuzz/$fuzzer-$kind}")
jobs=$(nproc)

# The test build makes the seeds and the sanitizer fuzz build, and knows each fuzzer's arguments.
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs" >/dev/null
read -r -a test_command <<<"$(ctest --test-dir build -N -V -R "^$fuzzer\$" |
                              sed -n 's/^[0-9]*: Test command: //p' | tr -d '"')"
if [ ${#test_command[@]} -eq 0 ]; then
  echo "$0: no fuzz test named $fuzzer" >&2
  exit 2
fi
binary=${test_command[0]}
args=()
for arg in "${test_command[@]:1}"; do
  case $arg in
    -max_len=*) args+=("$arg") ;;
    -seed_inputs=@*) seeds=$(<"${arg#-seed_inputs=@}") ;;
    -seed_inputs=*) seeds=${arg#-seed_inputs=} ;;
  esac
done

if [ "$kind" = release ]; then
  cmake -S . -B build-fuzz-release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRINDLEMOOR_FUZZ=ON \
    -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 \
    -DCMAKE_C_FLAGS=-fsanitize=fuzzer-no-link -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
  cmake --build build-fuzz-release --target fuzz_targets -j "$jobs" >/dev/null
  binary=build-fuzz-release/${binary#*/tests/fuzz-build/}
  limits=(-timeout=2 -rss_limit_mb=512)
else
  limits=(-timeout=20 -rss_limit_mb=2048)
fi

# A copy of the fuzzer, which the workers start anew, so that a rebuild does not change it in
# the middle of the run; the seeds go into the corpus, as libFuzzer's workers read no others.
mkdir -p "$out/corpus" "$out/crashes"
cp "$binary" "$out/$fuzzer"
IFS=, read -r -a seed_files <<<"${seeds:-}"
[ ${#seed_files[@]} -eq 0 ] || cp -n "${seed_files[@]}" "$out/corpus/"

cd "$out"
echo "fuzzing $fuzzer ($kind) with $workers workers for $seconds s; log: $out/log"
ASAN_SYMBOLIZER_PATH=$(command -v llvm-symbolizer || true) \
  /usr/bin/time -o peak_rss -f %M \
  "./$fuzzer" -fork="$workers" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
  -max_total_time="$seconds" "${limits[@]}" "${args[@]}" "${@:6}" -artifact_prefix=crashes/ corpus \
  >log 2>&1 || true

# The parent's last status line: executions, coverage, corpus, and what went wrong.
grep -E '^#[0-9]+: cov:' log | tail -1
for artifact in crash leak timeout oom; do
  echo "$artifact files: $(find crashes -name "$artifact-*" | wc -l)"
done
echo "corpus: $(find corpus -type f | wc -l) files, $(du -sh corpus | cut -f1)"
echo "peak RSS of any process: $(($(tail -1 peak_rss) / 1024)) MB"
