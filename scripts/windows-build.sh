#!/usr/bin/env bash
# Cross-compiles vellmend.exe and vellback.exe for 64-bit Windows with
# MinGW-w64 into build-windows/ (or the folder given as the first argument),
# with the platform probe of the Wine comparison. No unit tests: GoogleTest
# is not built for Windows. Needs the package g++-mingw-w64-x86-64.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-windows}

cmake -S . -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DVELL_TESTS=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target vellmend vellback platformprobe
ls -l "$build"/mend/vellmend.exe "$build"/revert/vellback.exe
