#include <cstring>
#include <cstdlib>
#include <string>

#include "platform/Crt.h"
#include "platform/posix/MachineState.h"
#include "platform/posix/WindowsName.h"

extern char** environ;

namespace plat {

// The machine file's variables first; any other name comes from the
// process environment, except the search path: the host's is no Windows
// search path.
const char* getenv(const char* name) {
  if (name == nullptr) return nullptr;
  std::string wanted = name;
  if (const std::string* value = posix::MachineState::get().variable(wanted))
    return value->c_str();
  if (posix::equalNoCase(wanted, "path")) return nullptr;
  if (const char* exact = std::getenv(name)) return exact;
  for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
    const char* eq = std::strchr(*e, '=');
    if (eq != nullptr && posix::equalNoCase(std::string(*e, static_cast<std::size_t>(eq - *e)), wanted)) return eq + 1;
  }
  return nullptr;
}

int stricmp(const char* a, const char* b) {
  for (;; ++a, ++b) {
    unsigned char x = static_cast<unsigned char>(*a);
    unsigned char y = static_cast<unsigned char>(*b);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y || x == 0) return static_cast<int>(x) - static_cast<int>(y);
  }
}

}  // namespace plat
