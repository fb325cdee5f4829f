/*
 * Builds a throw-away folder tree that stands for an emulated machine. The constructor makes a
 * unique temporary root and remembers VELL_MACHINE. The helpers create drive folders, files, links
 * and times under that root, while each drive, set or raw line waits in lines_ until
 * writeMachineFile writes them all, in order, to root/machine.txt. start() writes that file,
 * points VELL_MACHINE at it and calls plat::startMachine, so lines must be added before it.
 * Failing host calls throw std::runtime_error naming the call, the path and errno's text, and the
 * destructor restores the working directory and VELL_MACHINE and deletes the whole root.
 */
#include "tests/support/TempMachine.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/Machine.h"

// The emulated machine exists only on hosts that are not Windows, so this
// support code uses the host's calls directly.

namespace vtest {
namespace {

// Reads errno, so it has to be called straight after the failing host call, before anything else
// can change errno.
[[noreturn]] void fail(const std::string& what, const std::string& path) {
  throw std::runtime_error(what + " " + path + ": " + std::strerror(errno));
}

// Creates each prefix that ends before a '/', then the full path, accepting folders that already
// exist through EEXIST. For example, "/tmp/x/c/TOOLS" tries "/tmp", then "/tmp/x", then
// "/tmp/x/c", then the whole path. Starting the search at 1 skips the leading slash, so the empty
// prefix is never tried.
void makeDirs(const std::string& path) {
  std::string::size_type at = 1;
  while (true) {
    at = path.find('/', at);
    std::string part = path.substr(0, at);
    if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) fail("mkdir", part);
    if (at == std::string::npos) return;
    ++at;
  }
}

// With no '/', rfind gives npos and the whole path comes back.
std::string parentOf(const std::string& path) {
  return path.substr(0, path.rfind('/'));
}

// nftw calls this with FTW_DEPTH, so it reaches a folder only after everything inside it. Failures
// are ignored and returning 0 keeps the walk going, so whatever cannot be removed stays behind.
int unlinkOne(const char* path, const struct stat* st, int type, struct FTW*) {
  if (type == FTW_DP || type == FTW_D || type == FTW_DNR) {
    ::rmdir(path);
  } else {
    (void)st;
    ::unlink(path);
  }
  return 0;
}

// Runs as its own walk before the removal walk, because the removal walk has to read each folder
// to empty it.
int openUp(const char* path, const struct stat*, int type, struct FTW*) {
  // Lets the removal enter and empty folders a test made read-only.
  if (type == FTW_D || type == FTW_DNR) ::chmod(path, 0700);
  return 0;
}

// Names containing a blank, a tab or '#' are written in double quotes in the machine file; for
// example, folder "old data" gives drive D: "old data".
bool needsQuotes(const std::string& s) {
  return s.find_first_of(" \t#") != std::string::npos;
}

}  // namespace

TempMachine::TempMachine() {
  const char* tmp = std::getenv("TMPDIR");
  // mkdtemp replaces the six X's with unique characters and creates the folder with owner-only
  // access.
  std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/vellmachine.XXXXXX";
  // mkdtemp writes into its argument, so it needs a writable, null-terminated copy of the
  // template.
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  if (::mkdtemp(buf.data()) == nullptr) fail("mkdtemp", tmpl);
  root_ = buf.data();
  // Remembers whether VELL_MACHINE was set and to what, so the destructor can put it back after
  // start() overwrites it.
  if (const char* old = std::getenv("VELL_MACHINE")) {
    hadMachineVar_ = true;
    oldMachineVar_ = old;
  }
}

TempMachine::~TempMachine() {
  if (!oldCwd_.empty() && ::chdir(oldCwd_.c_str()) != 0) {
    // Nothing sensible to do in a destructor; the folder goes anyway.
  }
  // FTW_PHYS stops both walks from following symbolic links, so a link made by makeLink is removed
  // itself and its target is not walked.
  if (hadMachineVar_)
    ::setenv("VELL_MACHINE", oldMachineVar_.c_str(), 1);
  else
    ::unsetenv("VELL_MACHINE");
  ::nftw(root_.c_str(), openUp, 16, FTW_PHYS);
  ::nftw(root_.c_str(), unlinkOne, 16, FTW_DEPTH | FTW_PHYS);
}

std::string TempMachine::hostPath(const std::string& rel) const {
  return rel.empty() ? root_ : root_ + "/" + rel;
}

std::string TempMachine::addDrive(char letter, const std::string& folder,
                                  const std::string& options) {
  std::string name = folder;
  // The default folder is the lower-case letter, so 'C' gives "c" and the line "drive C: c".
  if (name.empty()) name = std::string(1, static_cast<char>(std::tolower(letter)));
  std::string path = makeDir(name);
  std::string line = std::string("drive ") + letter + ": " +
                     (needsQuotes(name) ? "\"" + name + "\"" : name);
  if (!options.empty()) line += " " + options;
  lines_.push_back(line);
  return path;
}

void TempMachine::addNoMedium(char letter) {
  lines_.push_back(std::string("drive ") + letter + ": -");
}

void TempMachine::set(const std::string& name, const std::string& value) {
  lines_.push_back("set " + name + "=" + value);
}

void TempMachine::addLine(const std::string& line) { lines_.push_back(line); }

std::string TempMachine::makeDir(const std::string& rel) {
  std::string path = hostPath(rel);
  makeDirs(path);
  return path;
}

std::string TempMachine::makeFile(const std::string& rel, const std::string& content,
                                  long long mtimeNs) {
  std::string path = hostPath(rel);
  makeDirs(parentOf(path));
  // trunc replaces any earlier content, and binary mode keeps "\r\n" bytes exactly as given.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) fail("create", path);
  out << content;
  out.close();
  if (mtimeNs >= 0) setMtime(rel, mtimeNs);
  return path;
}

void TempMachine::setMtime(const std::string& rel, long long mtimeNs) {
  std::string path = hostPath(rel);
  struct timespec times[2];
  // C++ division truncates toward zero, so a negative time needs correcting. For example, -1 ns
  // first gives sec 0, nsec -1, which becomes sec -1, nsec 999999999, keeping nsec within 0 to
  // 999999999.
  long long sec = mtimeNs / 1000000000LL;
  long long nsec = mtimeNs % 1000000000LL;
  if (nsec < 0) {
    nsec += 1000000000LL;
    --sec;
  }
  times[0].tv_sec = static_cast<time_t>(sec);
  times[0].tv_nsec = static_cast<long>(nsec);
  // The access time and the last-write time are both set to the same value; AT_SYMLINK_NOFOLLOW
  // changes a link's own times, not those of its target.
  times[1] = times[0];
  if (::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
    fail("utimensat", path);
}

void TempMachine::setReadOnly(const std::string& rel) {
  std::string path = hostPath(rel);
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) fail("stat", path);
  // The mask 07555 keeps the special, read and execute bits and drops every write bit; for
  // example, 0644 becomes 0444 and 0755 becomes 0555.
  if (::chmod(path.c_str(), st.st_mode & 07555) != 0) fail("chmod", path);
}

void TempMachine::makeLink(const std::string& target, const std::string& rel) {
  std::string path = hostPath(rel);
  makeDirs(parentOf(path));
  if (::symlink(target.c_str(), path.c_str()) != 0) fail("symlink", path);
}

bool TempMachine::exists(const std::string& rel) const {
  struct stat st;
  // lstat makes a link count as existing even when what it points to does not.
  return ::lstat(hostPath(rel).c_str(), &st) == 0;
}

bool TempMachine::isDir(const std::string& rel) const {
  struct stat st;
  return ::lstat(hostPath(rel).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string TempMachine::readFile(const std::string& rel) const {
  std::ifstream in(hostPath(rel), std::ios::binary);
  if (!in) fail("open", hostPath(rel));
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

long long TempMachine::mtimeNs(const std::string& rel) const {
  struct stat st;
  if (::stat(hostPath(rel).c_str(), &st) != 0) fail("stat", hostPath(rel));
  // Seconds times 1e9 plus the nanosecond part gives the same scale that makeFile and setMtime
  // take.
  return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

std::vector<std::string> TempMachine::list(const std::string& rel) const {
  std::vector<std::string> names;
  DIR* dir = ::opendir(hostPath(rel).c_str());
  if (dir == nullptr) fail("opendir", hostPath(rel));
  // readdir returns names in the file system's own order, so sorting is what makes the list the
  // same on every host.
  while (struct dirent* e = ::readdir(dir)) {
    std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

std::string TempMachine::writeMachineFile() {
  std::string path = hostPath("machine.txt");
  // Each call rewrites the file from the whole of lines_, so lines added after one call appear in
  // the next.
  std::ofstream out(path, std::ios::trunc);
  if (!out) fail("create", path);
  for (const std::string& line : lines_) out << line << "\n";
  return path;
}

std::string TempMachine::start() {
  std::string path = writeMachineFile();
  ::setenv("VELL_MACHINE", path.c_str(), 1);
  std::ostringstream err;
  if (plat::startMachine(err)) return "";
  std::string text = err.str();
  // A failed start always gives a non-empty string, so callers can compare the result with "".
  return text.empty() ? "startMachine failed without a message" : text;
}

void TempMachine::hostChdir(const std::string& rel) {
  // Only the first call saves the working directory, so after several changes the destructor
  // returns to where the test began.
  if (oldCwd_.empty()) {
    char* cwd = ::getcwd(nullptr, 0);
    if (cwd == nullptr) fail("getcwd", "");
    oldCwd_ = cwd;
    std::free(cwd);
  }
  if (::chdir(hostPath(rel).c_str()) != 0) fail("chdir", hostPath(rel));
}

}  // namespace vtest
