// libFuzzer target: the machine-file parser. Any bytes give either a
// description that holds together or one line that says where the fault
// is; never a crash or a hang.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/posix/MachineFile.h"

namespace {

// Prints which property failed and aborts, so libFuzzer records the input as a crash and the
// message says what broke.
void require(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "machine file parser: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  plat::posix::MachineDescription machine;
  std::string error;
  // The file name given here must be the one the check below looks for at the start of a fault.
  const bool ok = plat::posix::parseMachineFile(text, "machine.txt", "/m", &machine, &error);

  if (!ok) {
    // 12 is the length of "machine.txt:", so this holds only while the name passed to
    // parseMachineFile stays the same.
    require(error.compare(0, 12, "machine.txt:") == 0, "a fault names the file first");
    require(error.find('\n') == std::string::npos, "a fault is one line");
    return 0;
  }
  require(error.empty(), "no fault text without a fault");
  // seen is indexed by letter - 'A', which is in range only because the range check aborts first
  // on any other letter.
  bool seen[26] = {};
  int lastLine = 0;
  for (const plat::posix::DriveLine& d : machine.drives) {
    require(d.letter >= 'A' && d.letter <= 'Z', "a drive letter is A to Z");
    require(!seen[d.letter - 'A'], "each drive is described once");
    seen[d.letter - 'A'] = true;
    // lastLine starts at 0, so every line number must be positive and strictly rising; two drives
    // on one line fail as well.
    require(d.line > lastLine, "drives stand in file order");
    lastLine = d.line;
    if (d.noMedium) {
      require(d.root.empty(), "a drive without a medium has no root");
    } else {
      require(!d.root.empty() && d.root[0] == '/', "a root is an absolute host path");
    }
    // The converse is not checked: fs= may be given and still leave fs empty.
    require(d.fsGiven || d.fs.empty(), "no file system name without fs=");
  }
  for (const auto& v : machine.variables) {
    require(!v.first.empty(), "a variable has a name");
    require(v.first.find('=') == std::string::npos, "a name ends at the first '='");
    require(v.first.find('\n') == std::string::npos && v.second.find('\n') == std::string::npos,
            "a setting is one line");
  }
  return 0;
}
