#ifndef VELL_PLATFORM_POSIX_MACHINESTATE_H
#define VELL_PLATFORM_POSIX_MACHINESTATE_H

// The emulated machine: its drives, environment, current drive and the
// current directory of every drive. The host process's own working
// directory is never changed; every host path used is absolute.

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/posix/NameMap.h"

namespace plat {
namespace posix {

// One directory on the way from a drive's root to a directory.
struct DirLevel {
  std::string name;  // host name; empty for the root
  std::string host;  // absolute host path
  std::shared_ptr<NameMap> names = std::make_shared<NameMap>();
};
typedef std::vector<DirLevel> DirChain;  // [0] is the root

std::string joinHost(const std::string& dir, const std::string& name);

struct Drive {
  bool configured = false;
  bool noMedium = false;
  bool rootMissing = false;  // the root could not be found when the machine started
  std::string root;          // absolute host path (real path when it exists)
  bool fsGiven = false;
  std::string fs;
  std::string label;
  // The current directory: the host names from the root down, and as many
  // of its directories as are known to be resolved (at least the root).
  std::vector<std::string> cwdNames;
  DirChain cwdChain;

  bool usable() const { return configured && !noMedium && !rootMissing; }
};

class MachineState {
 public:
  static MachineState& get();

  bool start(std::ostream& err);

  Drive& drive(int index) { return drives_[index]; }
  int currentDrive() const { return current_; }
  void setCurrentDrive(int index) { current_ = index; }
  void setCurrentDirectory(int index, const DirChain& chain);
  // The drive's current directory becomes the first `kept` levels of its
  // chain and then `added`; false, with nothing changed, when Windows would
  // not keep a directory that long.
  bool changeCurrentDirectory(int index, std::size_t kept, DirChain&& added);

  // The value of a variable that the machine file sets (name without
  // regard to case), or null.
  const std::string* variable(const std::string& name) const;

  // "X:\" or "X:\Dir\Sub" for a drive's current directory.
  std::string currentDirectoryText(int index) const;

  // True when host is the current drive's current directory or one above
  // it: Windows keeps that directory open, so it can be neither removed
  // nor renamed.
  bool holdsCurrentDirectory(const std::string& host) const;

  // After the layer changed what a host directory holds.
  void forgetNames(const std::string& hostDir);
  // After the layer renamed or removed a host directory: no current
  // directory may lean on its old host path any longer.
  void directoryGone(const std::string& host);

 private:
  void reset();
  void chooseCurrent();

  Drive drives_[26];
  int current_ = 2;  // C:
  std::vector<std::pair<std::string, std::string>> variables_;
};

}  // namespace posix
}  // namespace plat

#endif
