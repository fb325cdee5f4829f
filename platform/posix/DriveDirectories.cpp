#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/Crt.h"
#include "platform/posix/MachineState.h"
#include "platform/posix/PathResolver.h"

// The current drive and the current directory of each drive, kept by the
// layer as Windows keeps them; the host's working directory never moves.

namespace plat {

int _getdrive() { return posix::MachineState::get().currentDrive() + 1; }

int _chdrive(int drive) {
  if (drive < 1 || drive > 26) return -1;
  posix::MachineState& machine = posix::MachineState::get();
  if (!machine.drive(drive - 1).usable()) return -1;
  machine.setCurrentDrive(drive - 1);
  return 0;
}

char* _getdcwd(int drive, char* buffer, int maxlen) {
  posix::MachineState& machine = posix::MachineState::get();
  int index = drive == 0 ? machine.currentDrive() : drive - 1;
  if (index < 0 || index > 25 || !machine.drive(index).usable()) return nullptr;
  std::string text = machine.currentDirectoryText(index);
  std::size_t needed = text.size() + 1;
  if (buffer == nullptr) {
    std::size_t size = std::max(needed, maxlen > 0 ? static_cast<std::size_t>(maxlen) : 0);
    buffer = static_cast<char*>(std::malloc(size));
    if (buffer == nullptr) return nullptr;
  } else if (maxlen <= 0 || needed > static_cast<std::size_t>(maxlen)) {
    return nullptr;
  }
  std::memcpy(buffer, text.c_str(), needed);
  return buffer;
}

int chdir(const char* dirname) {
  posix::WindowsPath path;
  if (!posix::parseWindowsPath(dirname, &path)) return -1;
  // A change, not a new chain: the levels the target shares with the
  // drive's current directory stay where they are.
  posix::ChainChange change;
  if (!posix::resolveChange(path.drive, path.parts, path.parts.size(), &change)) return -1;
  struct stat st;
  if (::stat(change.back().host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return -1;
  posix::MachineState& machine = posix::MachineState::get();
  if (!machine.changeCurrentDirectory(path.drive, change.kept, std::move(change.added)))
    return -1;
  if (path.namedDrive) machine.setCurrentDrive(path.drive);  // as the Windows run-time does
  return 0;
}

}  // namespace plat
