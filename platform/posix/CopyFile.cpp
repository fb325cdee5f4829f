#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/WinApi.h"
#include "platform/posix/HostEntry.h"
#include "platform/posix/HostFiles.h"
#include "platform/posix/MachineState.h"
#include "platform/posix/PathResolver.h"
#include "platform/posix/WindowsName.h"

namespace plat {
namespace {

// A name beside the destination that no one else uses; the copy is made
// there and renamed into place, so a failed copy never leaves a half file
// under the destination's name.
std::string temporaryName(const std::string& dir) {
  std::string pattern = posix::joinHost(dir, ".vellcopy.XXXXXX");
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) return "";
  ::close(fd);
  ::unlink(name.data());
  return name.data();
}

}  // namespace

BOOL CopyFileA(const char* existingFileName, const char* newFileName, BOOL failIfExists) {
  posix::ResolvedPath from, to;
  posix::HostEntry source;
  if (!posix::resolvePath(existingFileName, false, &from) || !from.exists || from.isRoot ||
      !posix::readHostEntry(from.host, &source) || !source.isFile)
    return 0;
  if (!posix::resolvePath(newFileName, true, &to) || to.isRoot || !posix::isWindowsName(to.name))
    return 0;
  if (to.exists) {
    // Replaced in place, under its own host name; never a directory, a
    // read-only file, or the source itself.
    posix::HostEntry target;
    if (failIfExists || !posix::readHostEntry(to.host, &target) || !target.isFile ||
        target.readOnly || (target.device == source.device && target.inode == source.inode))
      return 0;
  }
  std::string dir = to.dirs.back().host;
  std::string temporary = temporaryName(dir);
  if (temporary.empty() || !posix::copyToNewFile(from.host, temporary)) return 0;
  bool placed = to.exists ? ::rename(temporary.c_str(), to.host.c_str()) == 0
                          : posix::moveNoReplace(temporary, to.host, false);
  if (!placed) {
    ::unlink(temporary.c_str());
    return 0;
  }
  posix::MachineState::get().forgetNames(dir);
  return 1;
}

}  // namespace plat
