#!/usr/bin/env bash
# Runs vellmend on the bundled example machine (examples/): builds the
# programs when needed, lays the machine out afresh under out/example/ and
# starts vellmend in its C:\WORK, where the report and the undo file land.
# The answers come from the terminal or from a pipe:
#   printf 'READY\n4\n' | scripts/example.sh
# With "undo", runs vellback on the undo file that the last repair left
# there instead (the machine is not laid out again):
#   scripts/example.sh undo
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=build-example
machine=$root/out/example

# Quietly, unless something fails.
quiet() {
  local out
  if ! out=$("$@" 2>&1); then
    printf '%s\n' "$out" >&2
    exit 1
  fi
}
if [ ! -f "$build/build.ninja" ]; then
  quiet cmake -S . -B "$build" -G Ninja -DVELL_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
fi
quiet cmake --build "$build" --target vellmend vellback

export VELL_MACHINE=$machine/machine.txt
if [ "${1:-}" = "undo" ]; then
  cd "$machine/c/WORK"
  exec "$root/$build/revert/vellback" vellmend.und
fi

rm -rf "$machine"
mkdir -p "$root/out"
examples/layout.sh "$machine"
cd "$machine/c/WORK"
status=0
"$root/$build/mend/vellmend" || status=$?
echo
echo "(The example machine is in out/example/; C: is out/example/c. The report is"
echo " out/example/c/WORK/vellmend.rpt. After a repair, scripts/example.sh undo"
echo " renames the files back.)"
exit "$status"
