#include "platform/Crt.h"

#include <windows.h>

#include <cstdio>
#include <direct.h>

namespace plat {

namespace {

bool empty(const char* s) { return s == nullptr || *s == '\0'; }

}  // namespace

// The system's move would give a file a new case of its own name; that
// destination exists already, so it is refused like any other.
int rename(const char* oldname, const char* newname) {
  if (empty(oldname) || empty(newname)) return -1;
  if (::GetFileAttributesA(newname) != INVALID_FILE_ATTRIBUTES) return -1;
  return ::MoveFileExA(oldname, newname, MOVEFILE_COPY_ALLOWED) ? 0 : -1;
}

int remove(const char* path) {
  if (empty(path)) return -1;
  return ::remove(path) == 0 ? 0 : -1;
}

int mkdir(const char* dirname) {
  if (empty(dirname)) return -1;
  return ::_mkdir(dirname) == 0 ? 0 : -1;
}

int rmdir(const char* dirname) {
  if (empty(dirname)) return -1;
  return ::_rmdir(dirname) == 0 ? 0 : -1;
}

}  // namespace plat
