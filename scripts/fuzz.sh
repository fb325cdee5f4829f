#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for
# a bounded time on its corpus in tests/fuzz/corpus/<target>/ (new inputs
# that reach new code go to build-fuzz/found/<target>/, not into the
# project). Usage: scripts/fuzz.sh [SECONDS per target, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
build=build-fuzz
if ! command -v clang++ >/dev/null; then
  echo "scripts/fuzz.sh needs clang++ and libFuzzer (clang, libclang-rt-14-dev)" >&2
  exit 1
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DVELL_FUZZ=ON -DVELL_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target MachineFileFuzz UndoReaderFuzz

for pair in MachineFileFuzz:machinefile UndoReaderFuzz:undoreader; do
  target=${pair%%:*}
  corpus=tests/fuzz/corpus/${pair##*:}
  found=$build/found/${pair##*:}
  mkdir -p "$found"
  echo "== $target: $seconds seconds"
  # A hang counts as a fault: no input may take ten seconds.
  "$build/tests/fuzz/$target" "$found" "$corpus" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -max_len=4096 -print_final_stats=1 -artifact_prefix="$build/found/$target-"
done
