#ifndef VELL_PLATFORM_POSIX_PATHRESOLVER_H
#define VELL_PLATFORM_POSIX_PATHRESOLVER_H

// Windows paths ("C:\TOOLS\BIN", "x:rel", "\rel", "rel") to host paths.
// Drive letters and names match without regard to case; '\' and '/' both
// separate, and a run of separators counts as one; "." and ".." are taken
// lexically. Resolution starts from what the drive's current directory
// already knows, so moving down a tree reads each directory once.

#include <string>
#include <vector>

#include "platform/posix/MachineState.h"

namespace plat {
namespace posix {

struct WindowsPath {
  int drive = 0;                   // 0 is A:
  bool namedDrive = false;         // the text began with a letter and a colon
  bool trailingSeparator = false;
  std::vector<std::string> parts;  // from the drive's root down
};

bool isSeparator(char c);

// False for a null or empty text, one of MAX_PATH characters or more, and
// a network path ("\\server\share").
bool parseWindowsPath(const char* text, WindowsPath* out);

// The drive (0 is A:) that a root such as "X:\" names: a letter of either
// case, a colon, then separators only; -1 for anything else.
int driveOfRoot(const char* text);

// The host directories for the first `count` parts of a path, the root
// first. False when the drive cannot be read or a directory is missing.
bool resolveDirectories(int drive, const std::vector<std::string>& parts,
                        std::size_t count, DirChain* out);

// The same directories told as a change of the drive's current chain: its
// first `kept` levels, then `added`. Nothing of the current chain is
// copied, so a walk that moves one level at a time costs one level each
// time. Valid until the drive's current directory changes.
struct ChainChange {
  int drive = 0;
  std::size_t kept = 0;
  DirChain added;

  std::size_t size() const { return kept + added.size(); }
  const DirLevel& level(std::size_t i) const;  // [0] is the root
  const DirLevel& back() const { return level(size() - 1); }
};
bool resolveChange(int drive, const std::vector<std::string>& parts, std::size_t count,
                   ChainChange* out);

// The host name in `dir` that the Windows name `name` matches, or false.
// `fresh` reads the directory first instead of trusting what is known.
bool findChild(const DirLevel& dir, const std::string& name, bool fresh,
               std::string* host);

// A path resolved up to its last part: the directories above it, and the
// last part's host name when something of that name exists (else the name
// as written).
struct ResolvedPath {
  WindowsPath path;
  DirChain dirs;       // ends with the directory that holds the last part
  bool isRoot = false; // the path names a drive's root
  bool exists = false;
  std::string name;    // last part: host name, or as written when absent
  std::string host;    // absolute host path of the last part (or the root)
};

// False when the text cannot be parsed or the directories above the last
// part cannot be found. A trailing separator after something that is not
// a directory counts as not found.
bool resolvePath(const char* text, bool fresh, ResolvedPath* out);
// The same for a path already parsed.
bool resolvePath(WindowsPath path, bool fresh, ResolvedPath* out);

bool hasWildcard(const char* text);

}  // namespace posix
}  // namespace plat

#endif
