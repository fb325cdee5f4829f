#!/usr/bin/env python3
"""Runs end-to-end scenarios on the Linux build and under Wine and compares
what the two did: console text (line ends aside), standard error, exit
status, report, undo file and the trees afterwards must be identical.

The scenarios are those of tests/e2e (see e2e.py for their format); their
own expectations are checked by the native tests, not here. Both sides run
on one machine, laid out twice from the scenario:

- Wine keeps its own Windows folder on C:, so C: is always a copy of the
  prefix's drive_c (hard links, cheap) with the scenario's C: tree merged
  in, folder names matched without regard to case; the Linux run gets the
  same folder as C: in its machine file, so both scans walk the same trees.
- The other drives are links in the prefix's dosdevices to the scenario's
  folders. A label goes into the file .windows-label in the drive's root.
- The search path goes to Wine through WINEPATH (the prefix's own PATH is
  emptied), other variables through the environment; SystemRoot is Wine's
  own (C:\\windows), so the Linux run gets that too, also where the
  scenario has none or another.
- A run that starts outside every drive folder starts on both sides in the
  root of the first drive, as the Linux side does; Wine cannot map such a
  folder at all.
- In the scenarios of tests/wine, "<CRLF>" in a file's content stands for a
  carriage return and a line feed (an undo file made by hand).

What Wine cannot show is said with the reason: a drive it cannot have is
left out on both sides, a scenario it cannot run at all is skipped.
"""

import argparse
import hashlib
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
import e2e  # noqa: E402

SKIP = 77
WINE_FILE_SYSTEMS = {"NTFS": "hd", "CDFS": "cdrom"}
SYSTEM_ROOT = "C:\\windows"
TIMEOUT = 300


def wine_binary():
    for candidate in (shutil.which("wine64"), "/usr/lib/wine/wine64", "/usr/lib64/wine/wine64"):
        if candidate and os.access(candidate, os.X_OK):
            return candidate
    return None


def wineserver_binary(wine):
    for candidate in (os.path.join(os.path.dirname(wine), "wineserver"),
                      shutil.which("wineserver"), "/usr/lib/wine/wineserver"):
        if candidate and os.access(candidate, os.X_OK):
            return candidate
    return None


# ---- the prefix ------------------------------------------------------------

class Prefix:
    """A throw-away Wine prefix, made once and used for every scenario."""

    def __init__(self, path, wine):
        self.path = os.path.abspath(path)
        self.wine = wine
        self.server = wineserver_binary(wine)
        self.drive_types = None

    def env(self, extra=None):
        env = {k: v for k, v in os.environ.items()
               if k.upper() not in ("KESTRELPATH", "SYSTEMROOT", "VELL_MACHINE", "WINEPATH")
               and not k.startswith("WINE")}
        env.update({"WINEPREFIX": self.path, "WINEDEBUG": "-all", "DISPLAY": "",
                    "WINEDLLOVERRIDES": "mscoree,mshtml=", "WAYLAND_DISPLAY": ""})
        env.update(extra or {})
        return env

    @property
    def pristine(self):
        return os.path.join(self.path, "drive_c")

    @property
    def dosdevices(self):
        return os.path.join(self.path, "dosdevices")

    def make(self):
        """wineboot, then cut every tie to the host's own folders."""
        subprocess.run([self.wine, "wineboot", "-i"], env=self.env(), check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
        # An empty PATH of the prefix's own: then a program's PATH is WINEPATH alone.
        subprocess.run([self.wine, "reg", "add",
                        "HKLM\\System\\CurrentControlSet\\Control\\Session Manager\\Environment",
                        "/v", "PATH", "/d", "", "/f"], env=self.env(), check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
        self.stop()
        # Z: is the host's root; the user folders link to the host's home.
        for name in os.listdir(self.dosdevices):
            if re.fullmatch(r"[a-z]:", name) and name != "c:":
                os.remove(os.path.join(self.dosdevices, name))
        for dirpath, dirnames, filenames in os.walk(self.pristine):
            for name in dirnames + filenames:
                p = os.path.join(dirpath, name)
                if os.path.islink(p) and os.path.isabs(os.readlink(p)):
                    os.remove(p)
                    os.mkdir(p)

    def stop(self):
        """Ends the prefix's server, so that the next program starts with
        the drives and registry as they are now."""
        if self.server:
            subprocess.run([self.server, "-k"], env=self.env(),
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            subprocess.run([self.server, "-w"], env=self.env(),
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def keep_running(self):
        """Starts the server for good: a program then starts in a fraction
        of the time a first one takes."""
        if self.server:
            subprocess.run([self.server, "-p"], env=self.env(),
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            # The services start with the first program and inherit its
            # standard streams: a program of our own would never see the
            # end of its output.
            subprocess.run([self.wine, "cmd", "/c", "exit"], env=self.env(), timeout=600,
                           stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)

    def set_drives(self, drives):
        """drives: {letter: (host folder, wine drive type)}. A running server
        sees new links at once; new drive types only once it is restarted."""
        for name in os.listdir(self.dosdevices):
            if re.fullmatch(r"[a-z]:", name):
                os.remove(os.path.join(self.dosdevices, name))
        for letter, (folder, _) in drives.items():
            os.symlink(folder, os.path.join(self.dosdevices, letter.lower() + ":"))
        types = {letter: kind for letter, (_, kind) in drives.items() if kind != "hd"}
        if types != self.drive_types:
            self.write_drive_types(types)
            self.drive_types = types

    def write_drive_types(self, types):
        reg = os.path.join(self.path, "system.reg")
        with open(reg, encoding="utf-8", errors="surrogateescape") as f:
            text = f.read()
        body = "".join('"%s:"="%s"\n' % (letter.lower(), kind) for letter, kind in sorted(types.items()))
        section = re.compile(r"^\[Software\\\\Wine\\\\Drives\][^\n]*\n(?:[^\[\n][^\n]*\n)*\n?", re.M)
        block = "[Software\\\\Wine\\\\Drives] 0\n" + body + "\n"
        if section.search(text):
            text = section.sub(lambda _: block, text, count=1)
        else:
            text = text.rstrip("\n") + "\n\n" + block
        with open(reg, "w", encoding="utf-8", errors="surrogateescape") as f:
            f.write(text)


# ---- turning a scenario into a machine both sides can have ----------------

class Plan:
    """What a scenario becomes for the comparison, or why it cannot."""

    def __init__(self, scenario):
        self.scenario = scenario
        self.skip = None
        self.drives = []      # (letter, folder relative to root, {fs, label})
        self.sets = []        # (name, value) for the Linux machine file
        self.wine_env = {}    # variables handed to Wine
        self.wine_types = {}  # letter: wine drive type
        self.labels = {}      # folder: label
        self.c_folder = None
        self.left_out = []    # what of the scenario Wine cannot show
        drives, sets = scenario.machine()
        self.check(drives, sets)

    def check(self, drives, sets):
        letters = [letter for letter, _, _ in drives]
        if len(set(letters)) != len(letters):
            self.skip = "a fault of the machine file, which only the Linux side reads"
            return
        for run, expect in self.scenario.runs():
            status = expect.get("status")
            if status is not None and status.lines and status.lines[0].strip() == "2":
                self.skip = "the Linux side stops on its machine file, which Windows does not have"
                return
        tree = self.scenario.section("tree")
        texts = (tree.lines if tree else []) + [value for _, value in sets]
        if any(ord(c) > 127 for line in texts for c in line):
            self.skip = ("text outside ASCII: Wine hands names and variables to a program "
                         "in its ANSI code page, the Linux side as the host's bytes")
            return
        missing = [shlex.split(line.partition(" ")[2])[0]
                   for line in (tree.lines if tree else []) if line.startswith("missing ")]
        for letter, folder, options in drives:
            if folder in missing:
                self.left_out.append("drive %s: has no folder; Wine reads a drive whose link "
                                     "leads nowhere as an empty NTFS volume" % letter)
                continue
            if folder is None:
                self.left_out.append("drive %s: has no medium; a Wine drive always answers "
                                     "the volume query" % letter)
                continue
            words = shlex.split(options) if isinstance(options, str) else list(options)
            given = dict(word.partition("=")[::2] for word in words)
            fs, label = given.get("fs", "NTFS"), given.get("label")
            # The program reads the name in upper case: "ntfs" is NTFS.
            if fs.upper() not in WINE_FILE_SYSTEMS:
                self.left_out.append("drive %s: has the file system %s; Wine shows only %s"
                                     % (letter, fs or "(none)",
                                        " and ".join(sorted(WINE_FILE_SYSTEMS))))
                continue
            if label is not None:
                if folder in self.labels and self.labels[folder] != label:
                    self.skip = "two labels for the folder " + folder
                    return
                self.labels[folder] = label
            self.wine_types[letter] = WINE_FILE_SYSTEMS[fs.upper()]
            self.drives.append((letter, folder, {"fs": fs, "label": label}))
            if letter == "C":
                self.c_folder = folder
        if self.c_folder is None:
            self.c_folder = "wine-c"
            self.drives.insert(0, ("C", self.c_folder, {"fs": "NTFS", "label": None}))
            self.wine_types["C"] = "hd"
        if self.wine_types["C"] != "hd":
            self.skip = "drive C: must be Wine's own NTFS drive"
            return
        for name, value in sets:
            upper = name.upper()
            if upper == "SYSTEMROOT":
                if value.upper() != SYSTEM_ROOT.upper():
                    self.left_out.append("SystemRoot=%s: Wine's is always %s" % (value, SYSTEM_ROOT))
                continue  # Wine's own; given below
            if upper == "PATH":
                if "PATH" in (n.upper() for n, _ in self.sets):
                    self.skip = "two path variables"
                    return
                self.wine_env["WINEPATH"] = value
            elif upper.startswith("WINE"):
                self.skip = "the variable %s is Wine's own" % name
                return
            else:
                self.wine_env[name] = value
            self.sets.append((name, value))
        self.sets.append(("SystemRoot", SYSTEM_ROOT))
        for run, _ in self.scenario.runs():
            if any(line.startswith("env VELL_TEST_") for line in run.lines):
                self.skip = "a fault injected through the Linux side's platform layer"
                return
            steps = [line.split()[0] for line in run.lines if line.startswith(("wait ", "remove "))]
            if steps:
                self.skip = ("a step between the answers (%s): the comparison hands over "
                             "all input at once" % steps[0])
                return
            for arg in run.args[1:]:
                if "/" in arg:
                    self.skip = "an argument names a host path: " + arg
                    return

    def machine_file(self, root):
        """The Linux side's machine file for this plan, under root."""
        lines = []
        for letter, folder, options in self.drives:
            line = 'drive %s: "%s" fs=%s' % (letter, folder, options["fs"])
            if options["label"] is not None:
                line += ' label="%s"' % options["label"]
            lines.append(line)
        lines += ["set %s=%s" % (name, value) for name, value in self.sets]
        path = os.path.join(root, "machine.txt")
        with open(path, "w", encoding="utf-8", errors="surrogateescape") as f:
            f.write("\n".join(lines) + "\n")
        return path


def merge_into(source, target):
    """Moves what source holds into target; an entry whose name target
    holds in another case goes into that one (folders) or replaces it."""
    existing = {name.upper(): name for name in os.listdir(target)}
    for name in sorted(os.listdir(source)):
        src = os.path.join(source, name)
        match = existing.get(name.upper())
        dest = os.path.join(target, match if match else name)
        if match and os.path.isdir(dest) and not os.path.islink(dest) \
                and os.path.isdir(src) and not os.path.islink(src):
            merge_into(src, dest)
            continue
        if match:
            if os.path.isdir(dest) and not os.path.islink(dest):
                shutil.rmtree(dest)
            else:
                os.remove(dest)
            dest = os.path.join(target, name)
        os.rename(src, dest)
        existing[name.upper()] = name


def lay_out(plan, root, prefix):
    """The scenario's tree under root with C: merged into a copy of the
    prefix's drive_c. Gives the folders to lock."""
    locked = e2e.layout(plan.scenario, root)
    if os.path.dirname(os.path.abspath(plan.scenario.path)) == os.path.join(HERE, "scenarios"):
        expand_line_ends(root)
    c_dir = os.path.join(root, plan.c_folder)
    copy = os.path.join(root, ".wine-drive-c")
    subprocess.run(["cp", "-al", prefix.pristine, copy], check=True)
    if os.path.isdir(c_dir):
        merge_into(c_dir, copy)
        shutil.rmtree(c_dir)
    os.rename(copy, c_dir)
    # A drive inside C:'s folder may now be spelt in another case.
    plan.drives = [(letter, os.path.relpath(resolve(root, folder), root), options)
                   for letter, folder, options in plan.drives]
    for folder, label in plan.labels.items():
        host = os.path.join(resolve(root, folder), ".windows-label")
        with open(host, "w", encoding="latin-1") as f:
            f.write(label + "\n")
        os.utime(host, ns=(0, 0))
    # The merge may have moved a locked folder into one of another case.
    return [resolve(root, os.path.relpath(p, root)) for p in locked]


def expand_line_ends(root):
    for dirpath, _, filenames in os.walk(root):
        for name in filenames:
            host = os.path.join(dirpath, name)
            if os.path.islink(host):
                continue
            with open(host, "rb") as f:
                data = f.read()
            if b"<CRLF>" in data:
                st = os.stat(host)
                with open(host, "wb") as f:
                    f.write(data.replace(b"<CRLF>", b"\r\n"))
                os.utime(host, ns=(st.st_atime_ns, st.st_mtime_ns))


def resolve(root, rel):
    """The host path of rel under root, each name matched without regard
    to case where the exact one is not there."""
    path = root
    for name in rel.split("/"):
        exact = os.path.join(path, name)
        if not os.path.lexists(exact) and os.path.isdir(path):
            for other in sorted(os.listdir(path)):
                if other.upper() == name.upper():
                    exact = os.path.join(path, other)
                    break
        path = exact
    return path


def run_plan(plan, root, run):
    """start folder, input, further variables and the largest size of a
    file, for one run."""
    start, stdin, extra_env, size = root, b"", {}, None
    for line in run.lines:
        if line.startswith("start "):
            start = resolve(root, line[6:])
        elif line.startswith("stdin "):
            stdin += line[6:].encode("latin-1") + b"\n"
        elif line.startswith("stdin-noeol "):
            stdin += line[12:].encode("latin-1")
        elif line.startswith("env "):
            name, _, value = line[4:].partition("=")
            extra_env[name] = value
        elif line.startswith("file-size-limit "):
            size = int(line[len("file-size-limit "):])
        elif line.strip():
            raise ValueError("run line not understood: " + line)
    real = os.path.realpath(start)
    for _, folder, _ in plan.drives:
        top = os.path.realpath(os.path.join(root, folder))
        if real == top or real.startswith(top + os.sep):
            return start, stdin, extra_env, size
    # Where the Linux side starts such a run: the root of its first drive.
    first = min(plan.drives)
    return os.path.join(root, first[1]), stdin, extra_env, size


# ---- the two sides ----------------------------------------------------------

class LinuxRunner:
    def __init__(self, programs):
        self.programs = programs

    def run(self, plan, root, program, args, stdin, start, drop_dac, extra_env, size):
        env = {k: v for k, v in os.environ.items()
               if k.upper() not in ("KESTRELPATH", "SYSTEMROOT", "VELL_MACHINE")}
        env["VELL_MACHINE"] = plan.machine_file(root)
        env.update(extra_env)
        return execute([self.programs[program]] + args, stdin, start, env, drop_dac, size)


def execute(command, stdin, start, env, drop_dac, size):
    if drop_dac:
        command = ["setpriv", "--bounding-set", "-dac_override,-dac_read_search", "--"] + command
    limit = None if size is None else e2e.limit_file_size(size)
    try:
        done = subprocess.run(command, input=stdin, cwd=start, env=env, preexec_fn=limit,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        return e2e.Result(b"", b"(no end after %d seconds)" % TIMEOUT, None)
    return e2e.Result(done.stdout, done.stderr, done.returncode)


class WineRunner:
    def __init__(self, prefix, programs):
        self.prefix = prefix
        self.programs = programs
        self.config = None

    def run(self, plan, root, program, args, stdin, start, drop_dac, extra_env, size):
        drives = {letter: (os.path.realpath(os.path.join(root, folder)), plan.wine_types[letter])
                  for letter, folder, _ in plan.drives}
        # The prefix's services keep drive types and labels from their start;
        # the links themselves are read afresh at every open.
        config = sorted((letter, kind, plan.labels.get(folder))
                        for (letter, folder, _), kind in
                        ((d, plan.wine_types[d[0]]) for d in plan.drives))
        if config != self.config or drop_dac:
            self.prefix.stop()
            self.prefix.set_drives(drives)
            if not drop_dac:
                self.prefix.keep_running()
            self.config = None if drop_dac else config
        else:
            self.prefix.set_drives(drives)
        try:
            env = self.prefix.env(plan.wine_env)
            env.update(extra_env)
            return execute([self.prefix.wine, self.programs[program]] + args, stdin, start,
                           env, drop_dac, size)
        finally:
            if drop_dac:
                self.prefix.stop()


def tree(root, pristine_inodes, started_ns):
    """Every path under root, with what must agree between the two sides.
    Files shared with the prefix's drive_c are compared by identity; a
    file's time only when it is older than the runs (a file the runs made
    bears the time it was made)."""
    result = {}
    for dirpath, dirnames, filenames in os.walk(root):
        for name in dirnames + filenames:
            host = os.path.join(dirpath, name)
            rel = os.path.relpath(host, root)
            if rel == "machine.txt":
                continue
            st = os.lstat(host)
            if os.path.islink(host):
                result[rel] = ("link", os.readlink(host))
            elif os.path.isdir(host):
                result[rel] = ("dir",)
            elif st.st_ino in pristine_inodes:
                result[rel] = ("file", "drive_c", st.st_size, st.st_mtime_ns)
            else:
                try:
                    with open(host, "rb") as f:
                        digest = hashlib.sha256(f.read()).hexdigest()
                except OSError as e:
                    digest = "(unreadable: %s)" % e.strerror
                mtime = st.st_mtime_ns if st.st_mtime_ns < started_ns else None
                result[rel] = ("file", digest, st.st_size, mtime)
    return result


def inodes(root):
    found = set()
    for dirpath, _, filenames in os.walk(root):
        for name in filenames:
            try:
                found.add(os.lstat(os.path.join(dirpath, name)).st_ino)
            except OSError:
                pass
    return found


def side(plan, runner, prefix, pristine_inodes):
    """Lays out, runs every run of the scenario, collects. Gives (results, tree)."""
    uses_noaccess = any(line.startswith("noaccess ")
                        for line in (plan.scenario.section("tree").lines
                                     if plan.scenario.section("tree") else []))
    drop_dac = uses_noaccess and os.geteuid() == 0
    root = tempfile.mkdtemp(prefix="vell-wine-")
    try:
        locked = lay_out(plan, root, prefix)
        e2e.lock(locked)
        started_ns = time.time_ns()
        results = []
        for run, _ in plan.scenario.runs():
            start, stdin, extra_env, size = run_plan(plan, root, run)
            result = runner.run(plan, root, run.args[0], run.args[1:], stdin, start, drop_dac,
                                extra_env, size)
            results.append(e2e.collect(result, start))
        e2e.unlock(root)
        return results, tree(root, pristine_inodes, started_ns)
    finally:
        e2e.unlock(root)
        shutil.rmtree(root, ignore_errors=True)


def plain(text):
    return text.replace("\r\n", "\n")


def differences(linux, wine):
    (l_results, l_tree), (w_results, w_tree) = linux, wine
    problems = []
    for index, (l, w) in enumerate(zip(l_results, w_results)):
        label = "run %d" % (index + 1)
        for key in ("console", "stderr"):
            if plain(l[key]) != plain(w[key]):
                problems.append("%s: %s differs (Linux, then Wine)\n%s"
                                % (label, key, e2e.diff(plain(l[key]), plain(w[key]))))
        if l["status"] != w["status"]:
            problems.append("%s: status %s on Linux, %s under Wine" % (label, l["status"], w["status"]))
        for key in ("report", "undo"):
            if l[key] != w[key]:
                problems.append("%s: %s differs (Linux, then Wine)\n%s"
                                % (label, key, e2e.diff(e2e.describe_file(l[key]),
                                                        e2e.describe_file(w[key]))))
    for rel in sorted(set(l_tree) | set(w_tree)):
        if l_tree.get(rel) != w_tree.get(rel):
            problems.append("tree afterwards: %s is %s on Linux, %s under Wine"
                            % (rel, l_tree.get(rel, "absent"), w_tree.get(rel, "absent")))
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("scenarios", nargs="+")
    parser.add_argument("--vellmend", required=True, help="the Linux build's vellmend")
    parser.add_argument("--vellback", required=True)
    parser.add_argument("--vellmend-exe", required=True, help="the Windows build's vellmend.exe")
    parser.add_argument("--vellback-exe", required=True)
    parser.add_argument("--probe", help="the Linux build's platformprobe")
    parser.add_argument("--probe-exe", help="the Windows build's platformprobe.exe")
    parser.add_argument("--prefix", help="a prefix made by an earlier run (else a new one)")
    parser.add_argument("--verbose", action="store_true")
    options = parser.parse_args()

    wine = wine_binary()
    if wine is None:
        print("skipped: no wine64")
        print("wine: 0 passed, 0 failed, %d skipped" % len(options.scenarios))
        sys.exit(SKIP)

    made = None
    if options.prefix and os.path.isdir(os.path.join(options.prefix, "drive_c")):
        prefix = Prefix(options.prefix, wine)
    else:
        made = options.prefix or tempfile.mkdtemp(prefix="vell-wineprefix-")
        prefix = Prefix(made, wine)
        prefix.make()
    pristine_inodes = inodes(prefix.pristine)

    linux_programs = {"vellmend": options.vellmend, "vellback": options.vellback}
    wine_programs = {"vellmend": options.vellmend_exe, "vellback": options.vellback_exe}
    if options.probe and options.probe_exe:
        linux_programs["probe"], wine_programs["probe"] = options.probe, options.probe_exe
    native = LinuxRunner({k: os.path.abspath(v) for k, v in linux_programs.items()})
    emulated = WineRunner(prefix, {k: os.path.abspath(v) for k, v in wine_programs.items()})
    passed = failed = skipped = 0
    try:
        for path in options.scenarios:
            name = os.path.splitext(os.path.basename(path))[0]
            plan = Plan(e2e.Scenario(path))
            if not plan.skip and any(run.args[0] not in native.programs
                                     for run, _ in plan.scenario.runs()):
                plan.skip = "no such program here: " + ", ".join(
                    sorted(set(run.args[0] for run, _ in plan.scenario.runs())))
            if plan.skip:
                print("SKIP %s: %s" % (name, plan.skip))
                skipped += 1
                continue
            try:
                linux = side(plan, native, prefix, pristine_inodes)
                under_wine = side(plan, emulated, prefix, pristine_inodes)
                problems = differences(linux, under_wine)
            except (OSError, ValueError, subprocess.SubprocessError) as e:
                problems = ["cannot run the scenario: %s" % e]
            note = "" if not plan.left_out else " (left out: %s)" % "; ".join(plan.left_out)
            if problems:
                failed += 1
                print("FAIL %s%s" % (name, note))
                for p in problems:
                    print("  " + p.replace("\n", "\n  "))
            else:
                passed += 1
                print("PASS %s%s" % (name, note))
                if options.verbose:
                    for r in linux[0]:
                        print("  " + plain(r["console"]).replace("\n", "\n  "))
            sys.stdout.flush()
    finally:
        prefix.stop()
        if made and not options.prefix:
            shutil.rmtree(made, ignore_errors=True)
    print("wine: %d passed, %d failed, %d skipped" % (passed, failed, skipped))
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
