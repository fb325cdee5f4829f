#!/usr/bin/env python3
r"""Runs one end-to-end scenario of vellmend and vellback.

A scenario file (*.scn) holds comment lines ('#') and then sections, each
opened by a line '--- NAME [ARGS]' and running to the next such line:

  --- machine         drive and set lines of the machine file, verbatim:
                        drive C: c [fs=NAME] [label=TEXT]   (folder under the
                        scenario's root; '-' for a drive without a medium)
                        set NAME=VALUE
  --- tree            what to lay out under the root, one directive a line:
                        dir PATH          (a PATH with blanks in double quotes)
                        file PATH [YYYY-MM-DDTHH:MM:SS[.fraction]] [= CONTENT]
                          (default time 2000-01-01T00:00:00 UTC; default
                          content the path itself)
                        noaccess PATH [MODE]  a folder nobody may list or
                                          enter (or with the octal MODE:
                                          0444 to list, 0111 to enter)
                        missing PATH      a drive's folder that is not there
                        symlink PATH -> TARGET
                        escaped DIRECTIVE  any of these, after \n, \t,
                                          \\ and \xHH in it are replaced
                                          by the byte they name
  --- run PROGRAM [ARGS...]   vellmend or vellback, then its lines:
                        start PATH        host folder it starts in (default:
                                          the root)
                        stdin TEXT        TEXT and a line feed on its input
                        stdin-noeol TEXT  TEXT alone
                        env NAME=VALUE    a further environment variable
                        file-size-limit BYTES  no file may grow beyond
                                          BYTES, as on a device that fills
                        wait TEXT         (in order with the stdin lines)
                                          hand over the input so far, then
                                          wait until TEXT appears on the
                                          standard output
                        remove PATH       then remove a file or folder
  after a run, what it must give:
  --- console [noeol]  exact standard output ("noeol": no final newline)
  --- stderr [nonempty]  exact standard error, or only that there is some;
                       without this section standard error must be empty
  --- status           the exit status
  --- report [none]    vellmend.rpt in the start folder; lines end in CR LF
  --- undo [none]      vellmend.und in the start folder, likewise
  --- after            every path under the root after the run (folders end
                       in '/', links show '-> TARGET', a byte below 0x20
                       in a name shows as \xHH), or
  --- after same       the tree equals the tree before the first run (names,
                       contents, times of files), but for the lines
                         rename OLD NEW   a file that now has the new name
                         added PATH       a file that is new
                         removed PATH     a file or folder that is gone

Sections are verbatim: every line up to the next '--- ' line belongs to it.
PATHs are host paths relative to the root, with '/'. Scenario files are
UTF-8, but any byte stands for itself (a name that is no UTF-8 included),
and output is compared byte for byte.

Every vellmend run is also held to its promise about renames, whatever
the scenario expects: each entry that the run took away must be a file
that stands under its "#." name beside it afterwards, whose complete path
the scan reported in a "   ...Found file " line and the undo file records
with its new name; and every record of the undo file names such a rename
(but for the last one of a process that was killed: the record is written
before its rename).

The steps stay apart so that another runner can replace one of them: lay
out the tree (layout), run a program (NativeRunner.run), collect the
results (collect), compare (compare). --print shows the scenario with the
actual results in place of the expected ones.
"""

import argparse
import datetime
import os
import re
import shlex
import shutil
import stat
import subprocess
import sys
import tempfile

SKIP = 77
# Bytes that are no UTF-8 pass through as themselves.
BYTES = "surrogateescape"
DEFAULT_TIME = "2000-01-01T00:00:00"
HEADER = re.compile(r"^--- ([a-z-]+)(?: (.*))?$")
DRIVE = re.compile(r'^drive\s+([A-Za-z]):\s+("[^"]*"|\S+)\s*(.*)$')


def drive_options(options):
    """{'fs': ..., 'label': ...} from a drive line's options."""
    return dict(word.split("=", 1) for word in shlex.split(options))


class Section:
    def __init__(self, name, args, lines):
        self.name = name
        self.args = args
        self.lines = lines

    def text(self):
        body = "".join(line + "\n" for line in self.lines)
        if "noeol" in self.args and body.endswith("\n"):
            body = body[:-1]
        return body


class Scenario:
    def __init__(self, path):
        self.path = path
        self.comments = []
        self.sections = []
        current = None
        with open(path, encoding="utf-8", errors=BYTES, newline="") as f:
            for raw in f.read().split("\n"):
                m = HEADER.match(raw)
                if m:
                    args = shlex.split(m.group(2) or "")
                    current = Section(m.group(1), args, [])
                    self.sections.append(current)
                elif current is None:
                    self.comments.append(raw)
                else:
                    current.lines.append(raw)
        # The file's own last line feed opens no line of the last section.
        if self.sections and self.sections[-1].lines and self.sections[-1].lines[-1] == "":
            self.sections[-1].lines.pop()
        if self.comments and self.comments[-1] == "":
            self.comments.pop()

    def section(self, name):
        for s in self.sections:
            if s.name == name:
                return s
        return None

    def machine(self):
        """Drive and set lines: ([(letter, folder or None, options)], [(name, value)]),
        options as written (fs=NAME label="TEXT"); see drive_options."""
        drives, sets = [], []
        s = self.section("machine")
        for line in s.lines if s else []:
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            if line.startswith("set "):
                name, _, value = line[4:].partition("=")
                sets.append((name, value))
            elif line.startswith("drive "):
                m = DRIVE.match(line)
                if m is None:
                    raise ValueError("drive line not understood: " + line)
                letter = m.group(1).upper()
                folder = None if m.group(2) == "-" else shlex.split(m.group(2))[0]
                drives.append((letter, folder, m.group(3)))
            else:
                raise ValueError("machine line not understood: " + line)
        return drives, sets

    def runs(self):
        """Each run with the sections that follow it up to the next run."""
        result = []
        for s in self.sections:
            if s.name == "run":
                result.append((s, {}))
            elif result and s.name in ("console", "stderr", "status", "report", "undo", "after"):
                result[-1][1][s.name] = s
        return result


# ---- laying out the tree ---------------------------------------------------

def parse_time(text):
    """'YYYY-MM-DDTHH:MM:SS[.fraction]' in UTC to nanoseconds since 1970."""
    main, _, fraction = text.partition(".")
    moment = datetime.datetime.strptime(main, "%Y-%m-%dT%H:%M:%S")
    moment = moment.replace(tzinfo=datetime.timezone.utc)
    epoch = datetime.datetime(1970, 1, 1, tzinfo=datetime.timezone.utc)
    seconds = (moment - epoch) // datetime.timedelta(seconds=1)
    return seconds * 10**9 + int((fraction + "000000000")[:9])


def unescape(text):
    def byte(m):
        code = m.group(1)
        value = {"n": 10, "t": 9, "\\": 92}.get(code) or int(code[1:], 16)
        # As the host's name functions take bytes that are no UTF-8.
        return chr(value) if value < 0x80 else chr(0xDC00 + value)
    return re.sub(r"\\(n|t|\\|x[0-9a-fA-F]{2})", byte, text)


def layout(scenario, root):
    """Makes the drive folders and the tree under root. Gives the folders
    that must be made inaccessible once everything else is in place."""
    locked, missing = [], []
    s = scenario.section("tree")
    for line in s.lines if s else []:
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        if line.startswith("escaped "):
            line = unescape(line[len("escaped "):])
        kind, _, rest = line.partition(" ")
        if kind == "dir":
            os.makedirs(os.path.join(root, shlex.split(rest)[0]), exist_ok=True)
        elif kind == "file":
            head, eq, content = rest.partition(" = ")
            words = shlex.split(head)
            rel = words[0]
            when = words[1] if len(words) > 1 else DEFAULT_TIME
            host = os.path.join(root, rel)
            os.makedirs(os.path.dirname(host), exist_ok=True)
            with open(host, "wb") as f:
                f.write((content if eq else rel).encode("utf-8", BYTES))
            ns = parse_time(when)
            os.utime(host, ns=(ns, ns))
        elif kind == "noaccess":
            words = shlex.split(rest)
            host = Locked(os.path.join(root, words[0]))
            host.mode = int(words[1], 8) if len(words) > 1 else 0
            os.makedirs(host, exist_ok=True)
            locked.append(host)
        elif kind == "missing":
            missing.append(shlex.split(rest)[0])
        elif kind == "symlink":
            rel, _, target = rest.partition(" -> ")
            host = os.path.join(root, rel.strip())
            os.makedirs(os.path.dirname(host), exist_ok=True)
            os.symlink(target.strip(), host)
        else:
            raise ValueError("tree line not understood: " + line)
    drives, _ = scenario.machine()
    for _, folder, _ in drives:
        if folder is not None and folder not in missing and \
                not os.path.lexists(os.path.join(root, folder)):
            os.makedirs(os.path.join(root, folder))
    return locked


class Locked(str):
    """A folder's host path, with the mode it gets while the programs run."""
    mode = 0


def lock(folders):
    for folder in folders:
        os.chmod(folder, getattr(folder, "mode", 0))


def unlock(root):
    for dirpath, dirnames, _ in os.walk(root):
        for d in dirnames:
            p = os.path.join(dirpath, d)
            if not os.path.islink(p):
                os.chmod(p, 0o755)


def snapshot(root):
    """Every path under root: {rel: ('dir',) | ('link', target) | ('file', bytes, mtime_ns)}."""
    result = {}
    for dirpath, dirnames, filenames in os.walk(root):
        for name in dirnames + filenames:
            host = os.path.join(dirpath, name)
            rel = os.path.relpath(host, root)
            if rel == "machine.txt":
                continue
            if os.path.islink(host):
                result[rel] = ("link", os.readlink(host))
            elif os.path.isdir(host):
                result[rel] = ("dir",)
            else:
                try:
                    with open(host, "rb") as f:
                        data = f.read()
                except OSError:
                    data = None
                result[rel] = ("file", data, os.stat(host).st_mtime_ns)
    return result


def listing(snap):
    lines = []
    for rel in sorted(snap):
        entry = snap[rel]
        # A line feed or tab in a name is shown as in an escaped directive.
        shown = re.sub(r"[\x00-\x1f]", lambda m: "\\x%02x" % ord(m.group()), rel)
        if entry[0] == "dir":
            lines.append(shown + "/")
        elif entry[0] == "link":
            lines.append(shown + " -> " + entry[1])
        else:
            lines.append(shown)
    return lines


# ---- running a program -----------------------------------------------------

class Result:
    def __init__(self, stdout, stderr, status):
        self.stdout = stdout
        self.stderr = stderr
        self.status = status


class NativeRunner:
    """Runs the Linux build: writes the machine file and names it in
    VELL_MACHINE. Variables the file does not set must not leak in from
    this process's environment."""

    LEAKY = ("KESTRELPATH", "SYSTEMROOT", "PATH")

    def __init__(self, programs):
        self.programs = programs

    def write_machine(self, scenario, root):
        drives, sets = scenario.machine()
        lines = []
        for letter, folder, options in drives:
            where = "-" if folder is None else '"' + folder + '"'
            lines.append(" ".join(["drive", letter + ":", where, options]).rstrip())
        lines += ["set %s=%s" % (name, value) for name, value in sets]
        machine = os.path.join(root, "machine.txt")
        with open(machine, "w", encoding="utf-8", errors=BYTES) as f:
            f.write("\n".join(lines) + "\n")
        return machine

    def run(self, scenario, root, program, args, stdin, start, drop_dac, steps=None,
            extra_env=None, file_size_limit=None):
        machine = self.write_machine(scenario, root)
        env = {k: v for k, v in os.environ.items()
               if k.upper() not in ("KESTRELPATH", "SYSTEMROOT", "VELL_MACHINE")}
        env["VELL_MACHINE"] = machine
        env.update(extra_env or {})
        command = [self.programs[program]] + args
        if drop_dac:
            command = ["setpriv", "--bounding-set", "-dac_override,-dac_read_search", "--"] + command
        limit = None if file_size_limit is None else limit_file_size(file_size_limit)
        if steps is not None:
            return converse(command, steps, start, env, root, limit)
        try:
            done = subprocess.run(command, input=stdin, cwd=start, env=env, preexec_fn=limit,
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            return Result(b"", b"(no end after %d seconds)" % TIMEOUT, None)
        return Result(done.stdout, done.stderr, done.returncode)


TIMEOUT = 120


def limit_file_size(size):
    """What the child does before it runs the program: a write beyond size
    fails with EFBIG, instead of the signal that would end the process."""
    def apply():
        import resource
        import signal
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (size, size))
    return apply


def remove_host(path):
    if os.path.isdir(path) and not os.path.islink(path):
        shutil.rmtree(path)
    else:
        os.remove(path)


def converse(command, steps, start, env, root, limit=None):
    """Runs a program step by step: ("stdin", bytes) is handed over at once,
    ("wait", text) waits for the text on its standard output (after what an
    earlier wait found), ("remove", rel) removes a path under root."""
    import threading
    import time
    proc = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, cwd=start, env=env, preexec_fn=limit)
    out, err = bytearray(), bytearray()
    ended = []
    change = threading.Condition()

    def pump(stream, into):
        while True:
            chunk = os.read(stream.fileno(), 65536)
            with change:
                if not chunk:
                    ended.append(stream)
                    change.notify_all()
                    return
                into.extend(chunk)
                change.notify_all()

    pumps = [threading.Thread(target=pump, args=(proc.stdout, out), daemon=True),
             threading.Thread(target=pump, args=(proc.stderr, err), daemon=True)]
    for t in pumps:
        t.start()
    deadline = time.monotonic() + TIMEOUT
    seen = 0
    fault = None
    try:
        for kind, value in steps:
            if kind == "stdin":
                proc.stdin.write(value)
                proc.stdin.flush()
            elif kind == "wait":
                wanted = value.encode("utf-8", BYTES)
                with change:
                    while fault is None:
                        found = out.find(wanted, seen)
                        if found >= 0:
                            seen = found + len(wanted)
                            break
                        left = deadline - time.monotonic()
                        if proc.stdout in ended or left <= 0:
                            fault = "(waited in vain for %r)" % value
                        else:
                            change.wait(left)
                if fault is not None:
                    break
            elif kind == "remove":
                remove_host(os.path.join(root, value))
        proc.stdin.close()
    except BrokenPipeError:
        pass
    try:
        proc.wait(timeout=max(1.0, deadline - time.monotonic()) if fault is None else 0.001)
    except subprocess.TimeoutExpired:
        fault = fault or "(no end after %d seconds)" % TIMEOUT
    if fault is not None:
        proc.kill()
        proc.wait()
        status = None
    else:
        status = proc.returncode
    for t in pumps:
        t.join()
    stderr = bytes(err) + (fault.encode() if fault else b"")
    return Result(bytes(out), stderr, status)


# ---- collecting and comparing ----------------------------------------------

def read_or_none(path):
    """A regular file's bytes; None when there is none (a folder or a
    device of that name is no file the program wrote)."""
    if not os.path.isfile(path) or not stat.S_ISREG(os.stat(path).st_mode):
        return None
    try:
        with open(path, "rb") as f:
            return f.read()
    except (FileNotFoundError, IsADirectoryError, NotADirectoryError):
        return None
    except OSError as e:
        return ("(unreadable: %s)" % e).encode()


def collect(result, start):
    """What one run left: console, status, report and undo file."""
    return {
        "console": result.stdout.decode("utf-8", BYTES),
        "stderr": result.stderr.decode("utf-8", BYTES),
        "status": result.status,
        "report": read_or_none(os.path.join(start, "vellmend.rpt")),
        "undo": read_or_none(os.path.join(start, "vellmend.und")),
    }


def crlf_text(data):
    """File bytes whose lines all end in CR LF, as text with LF; None when
    some line end is not CR LF."""
    text = data.decode("utf-8", BYTES)
    plain = text.replace("\r\n", "\n")
    if "\r" in plain or plain.replace("\n", "\r\n") != text:
        return None
    return plain


def describe_file(data):
    if data is None:
        return "(no file)"
    text = crlf_text(data)
    return text if text is not None else "(not CR LF throughout) " + repr(data)


def diff(expected, actual):
    import difflib
    return "".join(difflib.unified_diff(expected.splitlines(True), actual.splitlines(True),
                                        "expected", "actual"))


def run_label(index, run):
    return "run %d (%s)" % (index + 1, " ".join(run.args))


# What the sanitizers write when they find a fault; such a run fails even
# where the scenario expects something on standard error.
SANITIZER_REPORT = re.compile(r"ERROR: (Address|Leak|Memory|Thread)Sanitizer|runtime error: ")


def compare_run(index, run, expect, got, problems):
    label = run_label(index, run)
    if SANITIZER_REPORT.search(got["stderr"]):
        problems.append("%s: a sanitizer reported a fault:\n%s" % (label, got["stderr"]))
    console = expect.get("console")
    if console is not None and console.text() != got["console"]:
        problems.append("%s: console differs\n%s" % (label, diff(console.text(), got["console"])))
    stderr = expect.get("stderr")
    if stderr is None:
        if got["stderr"]:
            problems.append("%s: unexpected standard error:\n%s" % (label, got["stderr"]))
    elif "nonempty" in stderr.args:
        if not got["stderr"]:
            problems.append("%s: standard error is empty" % label)
    elif stderr.text() != got["stderr"]:
        problems.append("%s: standard error differs\n%s" % (label, diff(stderr.text(), got["stderr"])))
    status = expect.get("status")
    if status is None or not status.lines:
        problems.append("%s: the scenario gives no status" % label)
    elif str(got["status"]) != status.lines[0].strip():
        problems.append("%s: status %s, expected %s" % (label, got["status"], status.lines[0]))
    for name in ("report", "undo"):
        section = expect.get(name)
        if section is None:
            continue
        data = got[name]
        if "none" in section.args:
            if data is not None:
                problems.append("%s: %s should not exist" % (label, name))
        elif data is None:
            problems.append("%s: no %s file" % (label, name))
        elif crlf_text(data) != section.text():
            problems.append("%s: %s differs\n%s" % (label, name, diff(section.text(), describe_file(data))))


def compare_after(label, section, before, after, problems):
    if not section.args:
        actual = "".join(line + "\n" for line in listing(after))
        if actual != section.text():
            problems.append("%s: tree afterwards differs\n%s" % (label, diff(section.text(), actual)))
        return
    expected = dict(before)
    for line in section.lines:
        words = line.split()
        if not words:
            continue
        if words[0] == "rename":
            expected[words[2]] = expected.pop(words[1])
        elif words[0] == "added":
            if words[1] in after:
                expected[words[1]] = after[words[1]]
        elif words[0] == "removed":
            for rel in [r for r in expected if r == words[1] or r.startswith(words[1] + "/")]:
                del expected[rel]
        else:
            problems.append("after line not understood: " + line)
    # Folders change their own times with every rename inside them.
    for rel in sorted(set(expected) | set(after)):
        if expected.get(rel) != after.get(rel):
            problems.append("%s: tree afterwards: %s is %s, expected %s"
                            % (label, rel, short(after.get(rel)), short(expected.get(rel))))


def short(entry):
    if entry is None:
        return "absent"
    if entry[0] == "file":
        return "file %r @%d" % (entry[1][:40] if entry[1] else entry[1], entry[2])
    return " ".join(str(e) for e in entry)


# ---- printing the actual results -------------------------------------------

def print_scenario(scenario, results, out):
    for line in scenario.comments:
        out.write(line + "\n")
    outputs = dict(zip([id(run) for run, _ in scenario.runs()], results))
    expectations = {id(run): expect for run, expect in scenario.runs()}
    for s in scenario.sections:
        if s.name in ("console", "stderr", "status", "report", "undo", "after"):
            continue
        write_section(out, s.name, s.args, s.lines)
        got = outputs.get(id(s))
        if got is None:
            continue
        expect = expectations[id(s)]
        console = got["console"]
        write_section(out, "console", [] if console.endswith("\n") or not console else ["noeol"],
                      lines_of(console))
        if got["stderr"]:
            expected = expect.get("stderr")
            if expected is not None and "nonempty" in expected.args:
                write_section(out, "stderr", ["nonempty"], [])
            else:
                write_section(out, "stderr", [], lines_of(got["stderr"]))
        write_section(out, "status", [], [str(got["status"])])
        for name in ("report", "undo"):
            if s.args[0] != "vellmend" and name not in expect:
                continue
            if got[name] is None:
                write_section(out, name, ["none"], [])
            else:
                write_section(out, name, [], lines_of(describe_file(got[name])))
        after = expect.get("after")
        if after is not None and after.args:
            write_section(out, "after", after.args, after.lines)
        elif after is not None:
            write_section(out, "after", [], listing(got["tree"]))


def lines_of(text):
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    return lines


def write_section(out, name, args, lines):
    out.write("--- " + " ".join([name] + list(args)) + "\n")
    for line in lines:
        out.write(line + "\n")


# ---- the promise about renames ---------------------------------------------

def upper_ascii(text):
    return "".join(c.upper() if "a" <= c <= "z" else c for c in text)


def windows_paths(scenario, rel):
    """The complete paths under which the scan can meet the host path rel
    (one for each drive whose folder holds it)."""
    drives, _ = scenario.machine()
    paths = []
    for letter, folder, _ in drives:
        if folder is None:
            continue
        top = os.path.normpath(folder)
        if not rel.startswith(top + "/"):
            continue
        parts = [upper_ascii(p) for p in rel[len(top) + 1:].split("/")]
        # A file in a root: the directory text X:\ and a further
        # backslash before the name.
        separator = "\\\\" if len(parts) == 1 else "\\"
        paths.append(letter + ":" + separator + "\\".join(parts))
    return paths


def set_aside(complete):
    cut = complete.rfind("\\")
    return complete[:cut] + "\\#." + complete[cut + 1:]


def check_renames(scenario, root, start_rel, removed, before, got):
    """What a vellmend run took away must be its reported, recorded renames."""
    after = got["tree"]
    found = set(line[len("   ...Found file "):] for line in got["console"].split("\n")
                if line.startswith("   ...Found file "))
    undo_rel = os.path.normpath(os.path.join(start_rel, "vellmend.und"))
    records = []
    if got["undo"] is not None:
        text = crlf_text(got["undo"])
        if text is None:
            return ["the undo file has a line end that is not CR LF"]
        lines = text.split("\n")[:-1]
        records = list(zip(lines[0::2], lines[1::2]))
        if len(lines) % 2:
            return ["the undo file ends inside a record"]
    undo_changed = before.get(undo_rel) != after.get(undo_rel)
    problems = []
    renamed = set()
    for rel in sorted(set(before) - set(after)):
        parent = os.path.dirname(rel)
        if parent and parent not in after:
            continue  # went with its folder
        if any(rel == r or rel.startswith(r + "/") for r in removed):
            continue
        kind = before[rel][0]
        if kind == "dir":
            problems.append("the folder %s was renamed or removed" % rel)
            continue
        moved = os.path.join(parent, "#." + upper_ascii(os.path.basename(rel)))
        if after.get(moved) != before[rel] or moved in before:
            problems.append("%s is gone, but not to %s" % (rel, moved))
            continue
        # A link stands for its file; a link to a folder, or to nothing, is
        # nothing the scan can report.
        if kind == "link" and not os.path.isfile(os.path.join(root, moved)):
            problems.append("the link %s, which leads to no file, was renamed" % rel)
            continue
        fitting = [p for p in windows_paths(scenario, rel)
                   if p in found and (p, set_aside(p)) in records]
        if not fitting:
            problems.append("%s was renamed without a report line and an undo record "
                            "(as one of %s)" % (rel, windows_paths(scenario, rel)))
            continue
        renamed.add((fitting[0], set_aside(fitting[0])))
    if undo_changed:
        # A record is written before its rename: a process that died may
        # leave its last record without the rename.
        killed = got["status"] is not None and got["status"] < 0
        for index, record in enumerate(records):
            if record not in renamed and not (killed and index == len(records) - 1):
                problems.append("the undo record %s -> %s names no rename of this run"
                                % record)
    return problems


# ---- one scenario ----------------------------------------------------------

def run_plan(run, root):
    """start folder, all the input, the steps in order, further variables,
    the largest size of a file."""
    start, stdin, steps, extra_env, size = root, b"", [], {}, None
    for line in run.lines:
        if line.startswith("start "):
            start = os.path.join(root, line[6:])
        elif line.startswith("stdin "):
            steps.append(("stdin", line[6:].encode("utf-8", BYTES) + b"\n"))
        elif line.startswith("stdin-noeol "):
            steps.append(("stdin", line[12:].encode("utf-8", BYTES)))
        elif line.startswith("env "):
            name, _, value = line[4:].partition("=")
            extra_env[name] = value
        elif line.startswith("file-size-limit "):
            size = int(line[len("file-size-limit "):])
        elif line.startswith("wait "):
            steps.append(("wait", line[5:]))
        elif line.startswith("remove "):
            steps.append(("remove", line[7:]))
        elif line.strip():
            raise ValueError("run line not understood: " + line)
    for kind, value in steps:
        if kind == "stdin":
            stdin += value
    return start, stdin, steps, extra_env, size



def run_scenario(scenario, runner, keep=False, show=False):
    uses_noaccess = any(line.startswith("noaccess ")
                        for line in (scenario.section("tree").lines if scenario.section("tree") else []))
    drop_dac = uses_noaccess and os.geteuid() == 0
    if drop_dac and shutil.which("setpriv") is None:
        print("skipped: a folder nobody may enter needs setpriv when run as root")
        return SKIP

    root = tempfile.mkdtemp(prefix="vell-e2e-")
    try:
        locked = layout(scenario, root)
        before = snapshot(root)
        lock(locked)
        results = []
        for run, _ in scenario.runs():
            program, args = run.args[0], run.args[1:]
            start, stdin, steps, extra_env, size = run_plan(run, root)
            removed = [rel for kind, rel in steps if kind == "remove"]
            plain = all(kind == "stdin" for kind, _ in steps)
            was = results[-1]["tree"] if results else before
            result = runner.run(scenario, root, program, args, stdin, start, drop_dac,
                                None if plain else steps, extra_env, size)
            results.append(collect(result, start))
            unlock(root)
            results[-1]["tree"] = snapshot(root)
            lock(locked)
            if program == "vellmend":
                results[-1]["renames"] = check_renames(
                    scenario, root, os.path.relpath(start, root), removed, was, results[-1])
        unlock(root)

        if show:
            print_scenario(scenario, results, sys.stdout)
            return 0
        problems = []
        for index, ((run, expect), got) in enumerate(zip(scenario.runs(), results)):
            compare_run(index, run, expect, got, problems)
            for p in got.get("renames", []):
                problems.append("%s: %s" % (run_label(index, run), p))
            if "after" in expect:
                compare_after(run_label(index, run), expect["after"], before, got["tree"],
                              problems)
        for p in problems:
            print(p)
        return 1 if problems else 0
    finally:
        unlock(root)
        if keep:
            print("left in " + root)
        else:
            shutil.rmtree(root, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("scenario")
    parser.add_argument("--vellmend", required=True)
    parser.add_argument("--vellback", required=True)
    parser.add_argument("--print", action="store_true",
                        help="print the scenario with the actual results")
    parser.add_argument("--keep", action="store_true", help="leave the tree in place")
    options = parser.parse_args()
    # --print gives the bytes of the output as they are.
    sys.stdout.reconfigure(errors="surrogateescape" if options.print else "backslashreplace")
    runner = NativeRunner({"vellmend": os.path.abspath(options.vellmend),
                           "vellback": os.path.abspath(options.vellback)})
    sys.exit(run_scenario(Scenario(options.scenario), runner, options.keep, options.print))


if __name__ == "__main__":
    main()
