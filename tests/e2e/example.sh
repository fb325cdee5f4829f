#!/usr/bin/env bash
# The bundled example machine still works: a repair by the files of Kestrel
# COBOL, then vellback, leave every file with its content and time.
# Usage: example.sh VELLMEND VELLBACK
set -euo pipefail
vellmend=$1
vellback=$2
here=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$here/examples/layout.sh" "$tmp/m"
export VELL_MACHINE=$tmp/m/machine.txt
# Names, contents and times of every file, upper-cased names (an undone
# rename gives the name back in upper case).
state() {
  (cd "$tmp/m" && find c d e -type f ! -path 'c/WORK/*' -print0 |
     while IFS= read -r -d '' f; do
       printf '%s|%s|%s\n' "${f^^}" "$(date -r "$f" +%s.%N)" "$(md5sum <"$f")"
     done | sort)
}
before=$(state)

cd "$tmp/m/c/WORK"
printf 'READY\n1\n' | "$vellmend" >"$tmp/mend.out"
grep -q 'Warning:  None of these files' "$tmp/mend.out"
grep -q '^[1-9][0-9]* files were renamed\.$' "$tmp/mend.out"
ls "$tmp/m/c/WINDOWS/SYSTEM32/#.VELL.DLL" >/dev/null
"$vellback" vellmend.und >"$tmp/back.out"
grep -q '^Undo is complete\.  Undid [1-9][0-9]* files\.$' "$tmp/back.out"

after=$(state)
if [ "$before" != "$after" ]; then
  diff <(echo "$before") <(echo "$after") || true
  exit 1
fi
