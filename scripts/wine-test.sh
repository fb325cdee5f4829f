#!/usr/bin/env bash
# Runs the end-to-end scenarios on the Linux build and under Wine and
# compares what the two did (tests/wine/compare.py). Builds what is
# missing: the Linux programs in build/ (or --native DIR), the Windows
# programs in build-windows/ (or --windows DIR). A Wine prefix is made for
# the run in a temporary folder and removed at the end (--prefix DIR keeps
# and reuses one). Scenarios: tests/e2e/scenarios and tests/wine/scenarios,
# or those named on the command line.
# Needs wine64 and g++-mingw-w64-x86-64; exits 77 (skipped) without them.
set -euo pipefail
cd "$(dirname "$0")/.."

native=build
windows=build-windows
prefix=()
scenarios=()
while [ $# -gt 0 ]; do
  case "$1" in
    --native) native=$2; shift 2 ;;
    --windows) windows=$2; shift 2 ;;
    --prefix) prefix=(--prefix "$2"); shift 2 ;;
    *) scenarios+=("$1"); shift ;;
  esac
done

wine=$(command -v wine64 || true)
[ -n "$wine" ] || { [ -x /usr/lib/wine/wine64 ] && wine=/usr/lib/wine/wine64; }
if [ -z "$wine" ] || ! command -v x86_64-w64-mingw32-g++ >/dev/null; then
  echo "skipped: the Wine comparison needs wine64 and g++-mingw-w64-x86-64"
  exit 77
fi

bash scripts/windows-build.sh "$windows" >/dev/null
if [ ! -f "$native/CMakeCache.txt" ]; then
  cmake -S . -B "$native" -G Ninja >/dev/null
fi
cmake --build "$native" -j "$(nproc)" --target vellmend vellback platformprobe >/dev/null

if [ ${#scenarios[@]} -eq 0 ]; then
  scenarios=(tests/e2e/scenarios/*.scn tests/wine/scenarios/*.scn)
fi

exec python3 tests/wine/compare.py "${prefix[@]}" \
  --vellmend "$native/mend/vellmend" --vellback "$native/revert/vellback" \
  --vellmend-exe "$windows/mend/vellmend.exe" --vellback-exe "$windows/revert/vellback.exe" \
  --probe "$native/tests/wine/platformprobe" --probe-exe "$windows/tests/wine/platformprobe.exe" \
  "${scenarios[@]}"
