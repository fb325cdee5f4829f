#include "platform/Crt.h"

#include <cstdlib>
#include <cstring>

// The C run-time of Windows already matches variable names without regard
// to case.
namespace plat {

const char* getenv(const char* name) {
  if (name == nullptr) return nullptr;
  return ::getenv(name);
}

int stricmp(const char* a, const char* b) { return ::_stricmp(a, b); }

}  // namespace plat
