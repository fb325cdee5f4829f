#!/usr/bin/env bash
# Lays out the drives of the example machine in the folder given (which
# must not exist yet) and puts machine.txt beside them.
set -euo pipefail
dest=${1:?usage: examples/layout.sh FOLDER}
here=$(cd "$(dirname "$0")" && pwd)
if [ -e "$dest" ]; then
  echo "$dest exists already" >&2
  exit 1
fi

# file PATH DATE: a file whose content names it, last written at DATE (UTC).
file() {
  mkdir -p "$dest/$(dirname "$1")"
  printf '%s\n' "$1" >"$dest/$1"
  TZ=UTC touch -d "$2" "$dest/$1"
}

mkdir -p "$dest/c/WORK" "$dest/d" "$dest/e"
cp "$here/machine.txt" "$dest/machine.txt"

# Kestrel COBOL's own interpreter files.
file c/KESTREL/BIN/VELL.DLL         "2004-06-15 10:00:00"
file c/KESTREL/BIN/VELL.EXE         "2004-06-15 10:00:00"
file c/KESTREL/BIN/VELLAPI.DLL      "2004-06-15 10:00:00"
file c/KESTREL/BIN/VLNET.DLL        "2004-06-15 10:00:00"
file c/KESTREL/BIN/VLFORMS.DLL      "2004-06-15 10:00:00"
file c/KESTREL/BIN/cobrun.exe       "2004-06-15 10:00:00"

# The system directory, with an older interpreter DLL and its server.
file c/WINDOWS/SYSTEM32/vell.dll     "2002-03-01 08:30:00"
file c/WINDOWS/SYSTEM32/vlapisrv.exe "2002-03-01 08:30:00"
file c/WINDOWS/SYSTEM32/kernel32.dll "2003-01-01 00:00:00"

# A tools folder on the path with a newer stand-alone interpreter.
file c/TOOLS/VELL/Vell.exe          "2005-02-20 14:45:10"
file c/TOOLS/VELL/VellW.exe         "2005-02-20 14:45:12"
file c/TOOLS/VELL/VellApi.dll       "2005-02-20 14:45:12"
file c/TOOLS/VELL/vllapi.txt        "2005-02-20 14:45:12"

# Off the path: an unpacked old release and a backup on the data drive.
file "c/Program Files/Vell 1.2/VELL.EXE"    "1999-11-30 17:45:02"
file "c/Program Files/Vell 1.2/VELLW.EXE"   "1999-11-30 17:45:04"
file "c/Program Files/Vell 1.2/VLNET.DLL"   "1999-11-30 17:45:04"
file d/VELL.DLL                             "2001-05-05 05:05:05"
file d/BACKUP/2003/VLNET.DLL                "2003-07-01 12:00:00"
file d/BACKUP/2003/vlforms.dll              "2003-07-01 12:00:00"

# A stick formatted FAT32: never scanned.
file e/VELL.DLL                     "2006-01-01 00:00:00"
