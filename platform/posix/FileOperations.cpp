#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/Crt.h"
#include "platform/posix/HostEntry.h"
#include "platform/posix/HostFiles.h"
#include "platform/posix/MachineState.h"
#include "platform/posix/PathResolver.h"
#include "platform/posix/WindowsName.h"

// Names compare without regard to case, so "exists" means "exists under
// any case"; nothing here ever replaces an existing name.

namespace plat {
namespace {

posix::MachineState& machine() { return posix::MachineState::get(); }

// For tests of what a repair leaves behind when the process dies: with
// VELL_TEST_KILL_AT_RENAME=k in the host's environment the process is
// killed as it enters its k-th rename, as a power cut between two renames
// would stop it; with VELL_TEST_KILL_AFTER_RENAME=k, as soon as its k-th
// rename is done, before anything else.
long countdown(const char* variable) {
  const char* k = std::getenv(variable);
  return k != nullptr ? std::strtol(k, nullptr, 10) : 0L;
}

void killAtRenameForTests() {
  static long left = countdown("VELL_TEST_KILL_AT_RENAME");
  if (left > 0 && --left == 0) ::kill(::getpid(), SIGKILL);
}

void killAfterRenameForTests() {
  static long left = countdown("VELL_TEST_KILL_AFTER_RENAME");
  if (left > 0 && --left == 0) ::kill(::getpid(), SIGKILL);
}

// The Windows name a new entry gets: the last part as written.
bool canCreate(const posix::ResolvedPath& p) {
  return !p.isRoot && !p.exists && posix::isWindowsName(p.name);
}

}  // namespace

int stat(const char* path, StatInfo* buffer) {
  if (path == nullptr || buffer == nullptr || posix::hasWildcard(path)) return -1;
  posix::WindowsPath parsed;
  if (!posix::parseWindowsPath(path, &parsed)) return -1;
  if (parsed.parts.empty()) {
    // A drive's root is a directory whenever the machine has the drive,
    // with or without a medium in it.
    if (!machine().drive(parsed.drive).configured) return -1;
    buffer->st_mode = S_IFDIR_FLAG;
    buffer->st_size = 0;
    return 0;
  }
  posix::ResolvedPath p;
  posix::HostEntry entry;
  if (!posix::resolvePath(std::move(parsed), false, &p) || !p.exists ||
      !posix::readHostEntry(p.host, &entry))
    return -1;
  if (entry.isDirectory) {
    buffer->st_mode = S_IFDIR_FLAG;
    buffer->st_size = 0;
  } else if (entry.isFile) {
    buffer->st_mode = 0x8000;  // a regular file
    buffer->st_size = static_cast<long long>(entry.size);
  } else {
    return -1;
  }
  return 0;
}

int remove(const char* path) {
  posix::ResolvedPath p;
  posix::HostEntry entry;
  if (!posix::resolvePath(path, false, &p) || !p.exists || p.isRoot ||
      !posix::readHostEntry(p.host, &entry))
    return -1;
  if (!entry.isFile || entry.readOnly) return -1;  // files only; Windows keeps read-only ones
  if (::unlink(p.host.c_str()) != 0) return -1;
  machine().forgetNames(p.dirs.back().host);
  return 0;
}

int mkdir(const char* dirname) {
  posix::ResolvedPath p;
  if (!posix::resolvePath(dirname, true, &p) || !canCreate(p)) return -1;
  if (::mkdir(p.host.c_str(), 0777) != 0) return -1;
  machine().forgetNames(p.dirs.back().host);
  return 0;
}

int rmdir(const char* dirname) {
  posix::ResolvedPath p;
  struct ::stat st;
  if (!posix::resolvePath(dirname, false, &p) || !p.exists || p.isRoot ||
      ::lstat(p.host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    return -1;
  if (machine().holdsCurrentDirectory(p.host)) return -1;  // in use, as on Windows
  if (::rmdir(p.host.c_str()) != 0) return -1;
  machine().forgetNames(p.dirs.back().host);
  machine().directoryGone(p.host);
  return 0;
}

int rename(const char* oldname, const char* newname) {
  killAtRenameForTests();
  posix::ResolvedPath from, to;
  struct ::stat st;
  if (!posix::resolvePath(oldname, false, &from) || !from.exists || from.isRoot ||
      ::lstat(from.host.c_str(), &st) != 0)
    return -1;
  // The destination is looked up afresh: an existing name under any case,
  // the source itself included, refuses the rename.
  if (!posix::resolvePath(newname, true, &to) || !canCreate(to)) return -1;
  bool isDirectory = S_ISDIR(st.st_mode);
  if (isDirectory) {
    // Windows moves no directory to another drive, nor one in use.
    if (from.path.drive != to.path.drive || machine().holdsCurrentDirectory(from.host))
      return -1;
  }
  if (!posix::moveNoReplace(from.host, to.host, isDirectory)) return -1;
  killAfterRenameForTests();
  machine().forgetNames(from.dirs.back().host);
  machine().forgetNames(to.dirs.back().host);
  if (isDirectory) machine().directoryGone(from.host);
  return 0;
}

}  // namespace plat
