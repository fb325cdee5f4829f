#!/usr/bin/env python3
"""Lays out a reproducible tree of folders and files for the scan benchmark.

    gentree.py --seed N --size small|medium|large OUT

OUT receives the drive folders (c/, d/), the machine file `machine` that
describes them, and `tree.txt` with the figures of what was made. The same
seed and size always give the same names, shapes and times. Files are empty:
the scan reads names and times, never contents.
"""

import argparse
import os
import random
import sys

# Files per drive; folders come out at about one per 24 files.
SIZES = {
    "small": {"C": 3000, "D": 1000},
    "medium": {"C": 45000, "D": 15000},
    "large": {"C": 240000, "D": 80000},
}

# The interpreter's file names, each typed in several cases as they turn up on
# real disks; the scan must match every one of them.
INTERPRETER_NAMES = [
    "VLFORMS.CLS", "VLFORMS.DLL", "VELL.DLL", "VELL.EXE", "VELL.IMG",
    "VELLAPI.DLL", "VELLC.EXE", "VELLW.EXE", "VLSHELL.VLS", "VELLUTL.DLL",
    "VLAPISRV.EXE", "VLCMD32.DLL", "VLPIPE.EXE", "VLNET.DLL", "VLHOST.EXE",
    "VLWIN.DLL", "VLWINOBJ.CLS", "VLXFER.DLL",
]

# Files in one folder at most.
WIDEST = 1500

# Folders on the machine's search path (they exist on drive C).
PATH_DIRS = ["WINNT", "WINNT/SYSTEM32", "TOOLS/BIN"]

SYLLABLES = ["ka", "ro", "mi", "tes", "lor", "dat", "win", "sys", "cfg", "lib",
             "app", "usr", "bin", "obj", "src", "doc", "img", "net", "log",
             "tmp", "old", "new", "ve", "pro", "gram", "set", "up", "x", "q"]
EXTENSIONS = [".txt", ".dll", ".exe", ".h", ".cpp", ".dat", ".ini", ".log",
              ".bmp", ".hlp", ".cls", ".img", "", ".bak", ".1"]

# Last-write times between 1994 and 2025, in nanoseconds since 1970.
T_LOW = 757382400 * 10**9
T_HIGH = 1735689600 * 10**9


def cased(rng, name):
    """The name as a user or an installer might have typed it."""
    pick = rng.random()
    if pick < 0.4:
        return name.lower()
    if pick < 0.7:
        return name.upper()
    if pick < 0.9:
        return name.capitalize()
    return "".join(c.upper() if rng.random() < 0.5 else c.lower() for c in name)


def plain_name(rng, ext_choices):
    stem = "".join(rng.choice(SYLLABLES) for _ in range(rng.randint(1, 4)))
    lead = rng.random()
    if lead < 0.03:
        stem = "_" + stem       # sorts after the folders of its directory
    elif lead < 0.05:
        stem = "~" + stem
    elif lead < 0.10:
        stem = str(rng.randint(0, 999)) + stem
    return cased(rng, stem + rng.choice(ext_choices))


class Drive:
    def __init__(self, rng, letter, files, with_path_dirs):
        self.rng = rng
        self.letter = letter
        self.n_files = files
        # Each folder: (parent index, name, depth). Index 0 is the root.
        self.folders = [(-1, "", 0)]
        self.taken = [set()]     # upper-case names in use per folder
        self.files = [[] for _ in range(1)]
        self.fixed = {}          # fixed folder path -> index
        self.matches = 0         # interpreter files placed
        if with_path_dirs:
            for p in PATH_DIRS:
                self.fixed_folder(p)
        self.grow(max(1, files // 24))
        self.folder_times = [rng.randrange(T_LOW, T_HIGH) for _ in self.folders]
        self.fill()

    def add_folder(self, parent, name):
        self.folders.append((parent, name, self.folders[parent][2] + 1))
        self.taken[parent].add(name.upper())
        self.taken.append(set())
        self.files.append([])
        return len(self.folders) - 1

    def fixed_folder(self, path):
        at = 0
        sofar = []
        for part in path.split("/"):
            sofar.append(part)
            key = "/".join(sofar)
            if key not in self.fixed:
                self.fixed[key] = self.add_folder(at, part)
            at = self.fixed[key]
        return at

    def unique(self, folder, make):
        while True:
            name = make()
            if name.upper() not in self.taken[folder]:
                self.taken[folder].add(name.upper())
                return name

    def grow(self, count):
        """Random folders: mostly chains that go deeper, sometimes a new
        branch anywhere, so that depth and width both vary."""
        rng = self.rng
        last = 0
        for _ in range(count):
            if rng.random() < 0.55 and self.folders[last][2] < 12:
                parent = last
            else:
                parent = rng.randrange(len(self.folders))
                if self.folders[parent][2] >= 14:
                    parent = self.folders[parent][0]
            name = self.unique(parent, lambda: cased(
                rng, "".join(rng.choice(SYLLABLES) for _ in range(rng.randint(1, 3)))))
            last = self.add_folder(parent, name)

    def fill(self):
        """Files over the folders with a heavy tail: most folders hold a few
        dozen, a few hold up to WIDEST, whatever the size of the tree, so
        that trees of two sizes differ in their number of entries, not in
        the width of their widest folder."""
        rng = self.rng
        weights = [min(rng.paretovariate(1.1), WIDEST / 4) for _ in self.folders]
        picks = rng.choices(range(len(self.folders)), weights=weights, k=self.n_files)
        for folder in picks:
            while len(self.files[folder]) >= WIDEST:
                folder = rng.randrange(len(self.folders))
            name = self.unique(folder, lambda: plain_name(rng, EXTENSIONS))
            self.files[folder].append((name, rng.randrange(T_LOW, T_HIGH)))

    def place_interpreter_files(self, count):
        rng = self.rng
        folders = list(range(len(self.folders)))
        targets = list(self.fixed.values())
        for i in range(count):
            if targets and i % 5 == 0:
                folder = rng.choice(targets)
            else:
                folder = rng.choice(folders)
            table_name = rng.choice(INTERPRETER_NAMES)
            if table_name in self.taken[folder]:
                continue
            self.taken[folder].add(table_name)
            self.files[folder].append((cased(rng, table_name), rng.randrange(T_LOW, T_HIGH)))
            self.matches += 1

    def host_path(self, out, folder):
        parts = []
        while folder > 0:
            parent, name, _ = self.folders[folder]
            parts.append(name)
            folder = parent
        return os.path.join(out, self.letter.lower(), *reversed(parts))

    def write(self, out):
        for i in range(len(self.folders)):
            os.makedirs(self.host_path(out, i), exist_ok=True)
        for i in range(len(self.folders)):
            base = self.host_path(out, i)
            for name, mtime in self.files[i]:
                p = os.path.join(base, name)
                with open(p, "wb"):
                    pass
                os.utime(p, ns=(mtime, mtime))
        # Last, so that making their contents does not move them.
        for i in reversed(range(len(self.folders))):
            mtime = self.folder_times[i]
            os.utime(self.host_path(out, i), ns=(mtime, mtime))

    def figures(self):
        depth = max(d for _, _, d in self.folders)
        children = [0] * len(self.folders)
        for parent, _, _ in self.folders[1:]:
            children[parent] += 1
        widest = max(len(f) + children[i] for i, f in enumerate(self.files))
        files = sum(len(f) for f in self.files)
        return files, len(self.folders) - 1, depth, widest


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--size", choices=sorted(SIZES), default="small")
    ap.add_argument("out")
    args = ap.parse_args()

    if os.path.exists(args.out):
        sys.exit(f"gentree: {args.out} exists; give a new folder")
    rng = random.Random(args.seed)
    drives = []
    for letter, files in SIZES[args.size].items():
        d = Drive(rng, letter, files, with_path_dirs=(letter == "C"))
        d.place_interpreter_files(max(10, files // 1000))
        drives.append(d)

    os.makedirs(args.out)
    for d in drives:
        d.write(args.out)
    with open(os.path.join(args.out, "machine"), "w") as m:
        m.write(f"# benchmark tree: seed {args.seed}, size {args.size}\n")
        for d in drives:
            m.write(f"drive {d.letter}: {d.letter.lower()} fs=NTFS\n")
        m.write("set path=" + ";".join("C:\\" + p.replace("/", "\\") for p in PATH_DIRS) + "\n")
    with open(os.path.join(args.out, "tree.txt"), "w") as t:
        for d in drives:
            files, folders, depth, widest = d.figures()
            t.write(f"{d.letter}: {files} files, {folders} folders, depth {depth}, "
                    f"widest folder {widest} entries\n")
        t.write(f"interpreter files: {sum(d.matches for d in drives)}\n")


if __name__ == "__main__":
    main()
