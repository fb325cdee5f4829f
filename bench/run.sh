#!/usr/bin/env bash
# Times a full vellmend run (READY, then the exit choice) against find and fd
# on the same generated tree, several rounds in one run, and prints the
# median wall times, their ratio and the peak resident memory of each.
#
#   bench/run.sh [--size small|medium|large] [--rounds N] [--seed N] [--install]
#
# --install installs what is missing (the packages time and fd-find) with
# apt-get; without it fd is timed only where it is installed already.
# The tree is made once per seed and size under out/bench/ and reused.
# VELLMEND=path/to/vellmend times that program instead of building one.
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."

size=medium
rounds=5
seed=1
install=no
while [ $# -gt 0 ]; do
  case "$1" in
    --size) size=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --install) install=yes; shift ;;
    -h|--help) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "run.sh: unknown argument $1 (see --help)" >&2; exit 2 ;;
  esac
done
case "$size" in small|medium|large) ;; *) echo "run.sh: size is small, medium or large" >&2; exit 2 ;; esac
case "$rounds" in ''|*[!0-9]*|0) echo "run.sh: rounds is a number from 1" >&2; exit 2 ;; esac
case "$seed" in ''|*[!0-9]*) echo "run.sh: seed is a number" >&2; exit 2 ;; esac

if [ "$install" = yes ]; then
  need=()
  [ -x /usr/bin/time ] || need+=(time)
  command -v fdfind >/dev/null || command -v fd >/dev/null || need+=(fd-find)
  if [ ${#need[@]} -gt 0 ]; then
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y "${need[@]}"
  fi
fi
if [ ! -x /usr/bin/time ]; then
  echo "run.sh: /usr/bin/time is missing (Debian package time; or run with --install)" >&2
  exit 2
fi
fd=""
if command -v fdfind >/dev/null; then fd=$(command -v fdfind)
elif command -v fd >/dev/null; then fd=$(command -v fd)
fi

# The program, built for speed.
if [ -n "${VELLMEND:-}" ]; then
  vellmend=$(realpath "$VELLMEND")
else
  cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELL_TESTS=OFF >/dev/null
  cmake --build build-bench --target vellmend >/dev/null
  vellmend=$PWD/build-bench/mend/vellmend
fi

# The tree, cached by seed, size and the generator's own text.
gen=$(sha1sum bench/gentree.py | cut -c1-8)
tree=$PWD/out/bench/tree-$size-$seed-$gen
if [ ! -f "$tree/tree.txt" ]; then
  echo "making the $size tree (seed $seed) in $tree ..."
  rm -rf "$tree" "$tree.part"
  mkdir -p out/bench
  python3 bench/gentree.py --seed "$seed" --size "$size" "$tree.part"
  mv "$tree.part" "$tree"
fi
roots=("$tree/c" "$tree/d")

# vellmend writes its report into the folder it starts in.
work=$PWD/out/bench/run
mkdir -p "$work"
printf 'READY\n4\n' >"$work/answers"
export VELL_MACHINE=$tree/machine

# The three commands as they are timed; vellmend starts in $work.
cmd_vellmend=("$vellmend")
cmd_find=(find "${roots[@]}" -printf '%T@ %p\n')
cmd_fd=("$fd" --unrestricted . "${roots[@]}")
run() {  # tool, then anything to put in front of the command (/usr/bin/time)
  local tool=$1 input=/dev/null
  shift
  local -n cmd=cmd_$tool
  [ "$tool" != vellmend ] || input=$work/answers
  (cd "$work" && "$@" "${cmd[@]}" <"$input")
}

# One check before the clock runs: the scan must find every interpreter file
# that the generator placed, or it did not walk the whole tree.
expected=$(sed -n 's/^interpreter files: //p' "$tree/tree.txt")
found=$(run vellmend | grep -c '^   \.\.\.Found file ' || true)
if [ "$found" != "$expected" ]; then
  echo "run.sh: vellmend found $found interpreter files, the tree holds $expected" >&2
  exit 1
fi
run find >/dev/null
[ -z "$fd" ] || run fd >/dev/null

# Runs one tool under /usr/bin/time with its output to /dev/null; appends the
# wall seconds to walls[tool], the CPU seconds (user + system) to cpus[tool]
# and the peak RSS (KiB) to rss[tool]. CPU time says the most on a busy
# machine, where wall times wait for other work.
declare -A walls cpus rss
measure() {
  local tool=$1 t0 t1 kib status=0
  t0=$EPOCHREALTIME
  run "$tool" /usr/bin/time -v -o "$work/time.txt" >/dev/null || status=$?
  t1=$EPOCHREALTIME
  if [ $status -ne 0 ]; then
    echo "run.sh: $tool ended with status $status" >&2
    exit 1
  fi
  kib=$(sed -n 's/^\tMaximum resident set size (kbytes): //p' "$work/time.txt")
  walls[$tool]+="$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.4f", b - a }') "
  rss[$tool]+="$kib "
  cpus[$tool]+="$(awk -F': ' '/^\tUser time/ { u = $2 } /^\tSystem time/ { s = $2 } END { printf "%.2f", u + s }' "$work/time.txt") "
}

tools=(find vellmend)
[ -z "$fd" ] || tools+=(fd)
for ((r = 1; r <= rounds; r++)); do
  for tool in "${tools[@]}"; do measure "$tool"; done
done

median() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.4f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
maximum() { tr ' ' '\n' | grep . | sort -g | tail -n 1; }

echo "tree: $size, seed $seed ($tree)"
sed 's/^/  /' "$tree/tree.txt"
echo "rounds: $rounds; output to /dev/null; $(nproc) CPUs, $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -n 1)"
printf '%-34s %14s %14s %16s\n' tool 'median wall s' 'median CPU s' 'peak RSS KiB'
declare -A med cpu
for tool in "${tools[@]}"; do
  med[$tool]=$(median <<<"${walls[$tool]}")
  cpu[$tool]=$(median <<<"${cpus[$tool]}")
  case $tool in
    find) label="find -printf '%T@ %p\\n'" ;;
    vellmend) label="vellmend (READY, 4)" ;;
    fd) label="fd -u (fd-find)" ;;
  esac
  printf '%-34s %14s %14s %16s\n' "$label" "${med[$tool]}" "${cpu[$tool]}" "$(maximum <<<"${rss[$tool]}")"
done
[ -n "$fd" ] || echo "fd: not installed (Debian package fd-find; run.sh --install installs it)"
awk -v v="${med[vellmend]}" -v f="${med[find]}" -v vc="${cpu[vellmend]}" -v fc="${cpu[find]}" \
  'BEGIN { printf "ratio vellmend / find: %.2f (CPU %.2f)\n", (f > 0 ? v / f : 0), (fc > 0 ? vc / fc : 0) }'
[ -z "$fd" ] || awk -v v="${med[vellmend]}" -v f="${med[fd]}" -v vc="${cpu[vellmend]}" -v fc="${cpu[fd]}" \
  'BEGIN { printf "ratio vellmend / fd: %.2f (CPU %.2f)\n", (f > 0 ? v / f : 0), (fc > 0 ? vc / fc : 0) }'
