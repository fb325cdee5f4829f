/*
 * Holds, in one process-wide MachineState, the Windows machine this host presents: 26 drives, the
 * current drive and the environment variables. start reads the file named by VELL_MACHINE, parses
 * it, resolves each drive's root, and picks the current drive from the host's working directory.
 * Each drive keeps its current directory as a chain of levels, root first, with a host path for
 * each level and the Windows names beside it. The file operations consult these chains and trim
 * them after they change the host.
 */
#include "platform/posix/MachineState.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "platform/Machine.h"
#include "platform/WinApi.h"
#include "platform/posix/MachineFile.h"
#include "platform/posix/WindowsName.h"

namespace plat {

bool startMachine(std::ostream& err) { return posix::MachineState::get().start(err); }

namespace posix {
namespace {

std::string hostCwd() {
  char* cwd = ::getcwd(nullptr, 0);
  if (cwd == nullptr) return "";
  std::string s = cwd;
  std::free(cwd);
  return s;
}

std::string realPath(const std::string& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) return "";
  std::string s = real;
  std::free(real);
  return s;
}

bool readWholeFile(const std::string& path, std::string* text) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[8192];
  while (true) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // errno is saved around close so that start can report why the read failed.
      int code = errno;
      ::close(fd);
      errno = code;
      return false;
    }
    if (n == 0) break;
    text->append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return true;
}

bool isInside(const std::string& path, const std::string& root) {
  // The separator test keeps /srv/cd from counting as inside /srv/c.
  if (root == "/") return true;
  return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                          path[root.size()] == '/');
}

// The longest current directory Windows keeps: with its closing backslash
// it must fit MAX_PATH with the terminating zero.
const std::size_t kLongestDirectory = MAX_PATH - 2;

// "X:\" and the names, one backslash between two of them.
std::size_t windowsLength(std::size_t nameBytes, std::size_t count) {
  // WINNT and SYSTEM32 give 3 + 13 + 1 = 17, the length of C:\WINNT\SYSTEM32.
  return count == 0 ? 3 : 3 + nameBytes + count - 1;
}

std::size_t windowsLength(const std::vector<std::string>& names) {
  std::size_t bytes = 0;
  for (const std::string& name : names) bytes += name.size();
  return windowsLength(bytes, names.size());
}

}  // namespace

std::string joinHost(const std::string& dir, const std::string& name) {
  // Keeps the root from giving a double slash: "/" and "a" give /a.
  return dir == "/" ? "/" + name : dir + "/" + name;
}

MachineState& MachineState::get() {
  static MachineState state;
  return state;
}

void MachineState::reset() {
  for (Drive& d : drives_) d = Drive();
  // Index 2 is drive C:. It stays current when chooseCurrent finds no usable drive.
  current_ = 2;
  variables_.clear();
}

bool MachineState::start(std::ostream& err) {
  reset();
  const char* file = std::getenv("VELL_MACHINE");
  if (file == nullptr || *file == '\0') {
    err << "No machine is described: set VELL_MACHINE to a machine file that names "
           "the drives and the environment (see README.md)"
        << std::endl;
    return false;
  }
  std::string path = file;
  if (path[0] != '/') path = joinHost(hostCwd(), path);
  std::string text;
  if (!readWholeFile(path, &text)) {
    // errno is read at once, before any stream output can change it.
    int code = errno;
    err << file << ": cannot read the machine file (" << std::strerror(code) << ")"
        << std::endl;
    return false;
  }
  std::string folder = path.substr(0, path.rfind('/'));
  // A file directly under / leaves nothing before its slash.
  if (folder.empty()) folder = "/";

  MachineDescription machine;
  std::string error;
  if (!parseMachineFile(text, file, folder, &machine, &error)) {
    err << error << std::endl;
    return false;
  }
  for (const DriveLine& line : machine.drives) {
    Drive& d = drives_[line.letter - 'A'];
    d.configured = true;
    d.noMedium = line.noMedium;
    d.fsGiven = line.fsGiven;
    d.fs = line.fs;
    d.label = line.label;
    if (d.noMedium) continue;
    struct stat st;
    // A root that cannot be stat'ed is no fault; the drive is kept, marked rootMissing, and has no
    // chain.
    if (::stat(line.root.c_str(), &st) != 0) {
      d.root = line.root;
      d.rootMissing = true;
      continue;
    }
    if (!S_ISDIR(st.st_mode)) {
      err << file << ":" << line.line << ": the root of drive " << line.letter << ": ("
          << line.root << ") is not a directory" << std::endl;
      // Drives set up so far are cleared, so a failed start leaves no half-built machine.
      reset();
      return false;
    }
    // Symbolic links are resolved so that roots compare with the real working directory in
    // chooseCurrent.
    d.root = realPath(line.root);
    if (d.root.empty()) {
      d.root = line.root;
      d.rootMissing = true;
      continue;
    }
    DirLevel root;
    root.host = d.root;
    // The chain's first level is the root, with an empty name; cwdNames never holds it.
    d.cwdChain.push_back(root);
  }
  variables_ = machine.variables;
  chooseCurrent();
  return true;
}

// The drive whose root holds the host's working directory is current, in
// that directory (the deepest root wins, then the lowest letter); failing
// that, the lowest drive that can be read, at its root.
void MachineState::chooseCurrent() {
  std::string cwd = realPath(hostCwd());
  int best = -1;
  for (int i = 0; i < 26; ++i) {
    const Drive& d = drives_[i];
    if (!d.usable() || cwd.empty() || !isInside(cwd, d.root)) continue;
    // Strict > keeps the lower letter when two roots are equally long; with roots /srv and /srv/c
    // and working directory /srv/c/work, the drive at /srv/c wins.
    if (best < 0 || d.root.size() > drives_[best].root.size()) best = i;
  }
  if (best >= 0) {
    Drive& d = drives_[best];
    current_ = best;
    std::vector<std::string> names;
    // For root /srv/c and working directory /srv/c/work/src, rest is /work/src, and the names are
    // work and src.
    std::string rest = cwd.substr(d.root == "/" ? 1 : d.root.size());
    std::istringstream parts(rest);
    std::string part;
    bool fits = true;
    while (std::getline(parts, part, '/')) {
      if (part.empty()) continue;
      if (!isWindowsName(part)) fits = false;
      names.push_back(part);
    }
    // current_ is already set, so the drive becomes current at its root, with the chain that start
    // made.
    if (!fits || windowsLength(names) > kLongestDirectory) return;  // stays at the root
    DirChain chain(1, d.cwdChain[0]);
    for (const std::string& name : names) {
      DirLevel level;
      level.name = name;
      level.host = joinHost(chain.back().host, name);
      chain.push_back(level);
    }
    setCurrentDirectory(best, chain);
    return;
  }
  for (int i = 0; i < 26; ++i) {
    if (drives_[i].usable()) {
      current_ = i;
      return;
    }
  }
}

void MachineState::setCurrentDirectory(int index, const DirChain& chain) {
  Drive& d = drives_[index];
  d.cwdChain = chain;
  d.cwdNames.clear();
  for (std::size_t i = 1; i < chain.size(); ++i) d.cwdNames.push_back(chain[i].name);
}

bool MachineState::changeCurrentDirectory(int index, std::size_t kept, DirChain&& added) {
  Drive& d = drives_[index];
  // Measured before the names are made.
  std::size_t bytes = 0;
  // kept counts the root among its levels, so kept - 1 names stay; names A, B, C with kept 2 and X
  // added are measured as C:\A\X.
  for (std::size_t i = 0; i + 1 < kept; ++i) bytes += d.cwdNames[i].size();
  for (const DirLevel& level : added) bytes += level.name.size();
  // Tested before anything is resized, so a refused change leaves the drive as it was.
  if (windowsLength(bytes, kept - 1 + added.size()) > kLongestDirectory) return false;
  d.cwdNames.resize(kept - 1);
  d.cwdChain.resize(kept);
  for (DirLevel& level : added) {
    d.cwdNames.push_back(level.name);
    d.cwdChain.push_back(std::move(level));
  }
  return true;
}

const std::string* MachineState::variable(const std::string& name) const {
  const std::string* found = nullptr;
  for (const auto& v : variables_)
    if (equalNoCase(v.first, name)) found = &v.second;  // the last setting wins
  return found;
}

std::string MachineState::currentDirectoryText(int index) const {
  std::string text(1, static_cast<char>('A' + index));
  text += ":\\";
  const Drive& d = drives_[index];
  for (std::size_t i = 0; i < d.cwdNames.size(); ++i) {
    // The root alone reads C:\; a deeper directory has no closing backslash, as in C:\A\B.
    if (i > 0) text += '\\';
    text += d.cwdNames[i];
  }
  return text;
}

bool MachineState::holdsCurrentDirectory(const std::string& host) const {
  // Only the current drive's chain is searched, each level from the root down.
  const Drive& d = drives_[current_];
  for (const DirLevel& level : d.cwdChain)
    if (level.host == host) return true;
  return false;
}

void MachineState::forgetNames(const std::string& hostDir) {
  // Every drive is searched, since two drives' chains can hold the same host directory.
  for (Drive& d : drives_)
    for (DirLevel& level : d.cwdChain)
      if (level.host == hostDir) level.names->clear();
}

void MachineState::directoryGone(const std::string& host) {
  for (Drive& d : drives_) {
    // Level 0, the root, is never cut. The chain ends just above its first level at or under host,
    // so the drive is left at the deepest directory that still stands.
    for (std::size_t i = 1; i < d.cwdChain.size(); ++i) {
      if (isInside(d.cwdChain[i].host, host)) {
        d.cwdChain.resize(i);
        break;
      }
    }
  }
}

}  // namespace posix
}  // namespace plat
