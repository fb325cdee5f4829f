/*
 * Turns Windows path text into host paths. parseWindowsPath splits the text into parts from the
 * drive root. resolveChange walks those parts from the drive's current chain, using findChild for
 * each step, and resolveDirectories and resolvePath build on it. The results share each
 * directory's NameMap with the current chain, so every lookup warms one cache.
 */
#include "platform/posix/PathResolver.h"

#include <sys/stat.h>

#include <cstring>

#include "platform/WinApi.h"
#include "platform/posix/WindowsName.h"

namespace plat {
namespace posix {
namespace {

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

bool isSeparator(char c) { return c == '\\' || c == '/'; }

int driveOfRoot(const char* text) {
  if (text == nullptr || !isLetter(text[0]) || text[1] != ':' || !isSeparator(text[2]))
    return -1;
  for (const char* c = text + 3; *c != '\0'; ++c)
    if (!isSeparator(*c)) return -1;
  return upperAscii(text[0]) - 'A';
}

bool hasWildcard(const char* text) {
  return text != nullptr && std::strpbrk(text, "*?") != nullptr;
}

bool parseWindowsPath(const char* text, WindowsPath* out) {
  *out = WindowsPath();
  if (text == nullptr) return false;
  // Every chdir and every search passes here: the parts are made straight
  // from the text, with no copy of it and no part made twice.
  const std::size_t size = std::strlen(text);
  if (size == 0 || size >= static_cast<std::size_t>(MAX_PATH)) return false;
  MachineState& machine = MachineState::get();
  std::size_t i = 0;
  out->drive = machine.currentDrive();
  if (size >= 2 && text[1] == ':' && isLetter(text[0])) {
    out->drive = upperAscii(text[0]) - 'A';
    out->namedDrive = true;
    i = 2;
  }
  bool absolute = i < size && isSeparator(text[i]);
  // Only a leading run of separators without a drive letter is rejected; "C:\\x" collapses to
  // "C:\x".
  if (absolute && !out->namedDrive && i + 1 < size && isSeparator(text[i + 1]))
    return false;  // a network path: this machine has none
  // "C:rel" also starts from drive C's current directory, not from its root.
  if (!absolute) out->parts = machine.drive(out->drive).cwdNames;
  out->parts.reserve(out->parts.size() + 8);
  while (i < size) {
    while (i < size && isSeparator(text[i])) ++i;
    std::size_t end = i;
    while (end < size && !isSeparator(text[end])) ++end;
    const char* part = text + i;
    const std::size_t length = end - i;
    i = end;
    if (length == 0 || (length == 1 && part[0] == '.')) continue;
    if (length == 2 && part[0] == '.' && part[1] == '.') {
      // A ".." at the root stays at the root. From C:\A\B, "..\..\..\X" gives [X].
      if (!out->parts.empty()) out->parts.pop_back();
      continue;
    }
    out->parts.emplace_back(part, length);
  }
  // Checked on the raw text, so "C:\" sets it even though parts end up empty.
  out->trailingSeparator = isSeparator(text[size - 1]);
  return true;
}

bool findChild(const DirLevel& dir, const std::string& name, bool fresh, std::string* host) {
  if (!isWindowsName(name)) return false;
  NameMap& names = *dir.names;
  // A miss in a filled map does not return here. It falls through to a fresh read, because the
  // snapshot may be older than the directory.
  if (!fresh && names.filled()) {
    if (const std::string* found = names.find(name)) {
      *host = *found;
      return true;
    }
  } else if (!fresh) {
    // The exact name wins whenever it is there; only a miss needs the
    // directory read.
    struct stat st;
    // lstat counts a symlink as present even when its target is missing. A hit returns the name as
    // written without reading the directory.
    if (::lstat(joinHost(dir.host, name).c_str(), &st) == 0) {
      *host = name;
      return true;
    }
  }
  if (!names.read(dir.host)) return false;
  const std::string* found = names.find(name);
  if (found == nullptr) return false;
  *host = *found;
  return true;
}

const DirLevel& ChainChange::level(std::size_t i) const {
  // This returns a live reference into the current chain. It goes stale once the drive's current
  // directory changes.
  if (i < kept) return MachineState::get().drive(drive).cwdChain[i];
  return added[i - kept];
}

bool resolveChange(int drive, const std::vector<std::string>& parts, std::size_t count,
                   ChainChange* out) {
  out->drive = drive;
  out->kept = 0;
  out->added.clear();
  Drive& d = MachineState::get().drive(drive);
  // A usable drive always has at least its root in the chain, and the root is always kept.
  if (!d.usable() || d.cwdChain.empty()) return false;
  const DirChain& known = d.cwdChain;
  out->kept = 1;
  // While onKnown, the levels so far are exactly the current chain's.
  bool onKnown = true;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& part = parts[i];
    // This is true while the current chain is still followed and has a level below the current
    // one.
    bool knownNext = onKnown && i + 1 < known.size();
    // When the part textually equals the known host name, no directory is touched at all.
    if (knownNext && part == known[i + 1].name) {
      ++out->kept;
      continue;
    }
    std::string host;
    // back() is the deepest level so far, whether kept or added.
    if (!findChild(out->back(), part, false, &host)) return false;
    // With the current directory at C:\Tools, the part "TOOLS" resolves to host "Tools" and still
    // counts as kept.
    if (knownNext && host == known[i + 1].name) {
      ++out->kept;
      continue;
    }
    // After one divergence, deeper levels cannot be the current chain's even when their names
    // match.
    onKnown = false;
    DirLevel level;
    level.host = joinHost(out->back().host, host);
    level.name = std::move(host);
    out->added.push_back(std::move(level));
  }
  return true;
}

bool resolveDirectories(int drive, const std::vector<std::string>& parts,
                        std::size_t count, DirChain* out) {
  out->clear();
  ChainChange change;
  if (!resolveChange(drive, parts, count, &change)) return false;
  const DirChain& known = MachineState::get().drive(drive).cwdChain;
  // Copying a DirLevel copies its shared_ptr, so the NameMap stays shared with the current chain.
  out->assign(known.begin(), known.begin() + static_cast<std::ptrdiff_t>(change.kept));
  for (DirLevel& level : change.added) out->push_back(std::move(level));
  return true;
}

bool resolvePath(const char* text, bool fresh, ResolvedPath* out) {
  WindowsPath path;
  if (!parseWindowsPath(text, &path)) {
    *out = ResolvedPath();
    return false;
  }
  return resolvePath(std::move(path), fresh, out);
}

bool resolvePath(WindowsPath path, bool fresh, ResolvedPath* out) {
  *out = ResolvedPath();
  out->path = std::move(path);
  const std::vector<std::string>& parts = out->path.parts;
  // Paths that name a root ("C:\", "\", "..") resolve to the root level only.
  if (parts.empty()) {
    if (!resolveDirectories(out->path.drive, parts, 0, &out->dirs)) return false;
    out->isRoot = true;
    out->exists = true;
    out->host = out->dirs.back().host;
    return true;
  }
  // All parts but the last must exist. The last part may be absent so callers can create it.
  if (!resolveDirectories(out->path.drive, parts, parts.size() - 1, &out->dirs)) return false;
  const DirLevel& dir = out->dirs.back();
  out->exists = findChild(dir, parts.back(), fresh, &out->name);
  if (!out->exists) out->name = parts.back();
  out->host = joinHost(dir.host, out->name);
  if (out->exists && out->path.trailingSeparator) {
    struct stat st;
    // stat follows links, so a link to a directory passes. A trailing separator after a missing
    // part is not checked here.
    if (::stat(out->host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  }
  return true;
}

}  // namespace posix
}  // namespace plat
