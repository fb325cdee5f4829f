#ifndef VELL_PLATFORM_POSIX_MACHINEFILE_H
#define VELL_PLATFORM_POSIX_MACHINEFILE_H

// The machine file: the drives and environment of the Windows machine that
// this host presents.
//
//   # comment; blank lines are ignored
//   drive C: c                      root relative to the machine file's folder
//   drive D: "/srv/data disk" fs=FAT32 label="OLD DATA"
//   drive E: -                      a drive without a medium
//   set path=C:\WINNT;C:\TOOLS      the rest of the line after '=', verbatim
//
// On drive lines '#' outside double quotes starts a comment; a root or a
// label holding blanks or '#' is quoted.

#include <string>
#include <utility>
#include <vector>

namespace plat {
namespace posix {

struct DriveLine {
  int line = 0;           // where it stands in the file
  char letter = 0;        // 'A' to 'Z'
  bool noMedium = false;  // root "-"
  std::string root;       // absolute host path (relative roots already joined)
  bool fsGiven = false;
  std::string fs;
  std::string label;
};

struct MachineDescription {
  std::vector<DriveLine> drives;
  std::vector<std::pair<std::string, std::string>> variables;  // in file order
};

// Parses the text of a machine file. `name` names the file in messages and
// `folder` is the absolute folder that relative roots start from. On a
// fault gives false with one line "<name>:<line>: <fault>" in `error`.
// Whether roots exist is not looked at here.
bool parseMachineFile(const std::string& text, const std::string& name,
                      const std::string& folder, MachineDescription* out,
                      std::string* error);

}  // namespace posix
}  // namespace plat

#endif
