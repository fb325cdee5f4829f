#include "platform/Crt.h"

#include <windows.h>

#include <direct.h>

#include <cstring>

// The current drive and the directory of each drive, as the C run-time
// keeps them.
namespace plat {

namespace {

// Every drive keeps its own current directory in the variable "=X:", where
// the system looks for it; the Windows run-time sets it, not every other
// one does.
void rememberCurrentDirectory() {
  char cwd[MAX_PATH];
  ::DWORD n = ::GetCurrentDirectoryA(sizeof cwd, cwd);
  if (n < 2 || n >= sizeof cwd || cwd[1] != ':') return;
  char variable[] = "=X:";
  variable[1] = cwd[0] >= 'a' && cwd[0] <= 'z' ? static_cast<char>(cwd[0] - 'a' + 'A') : cwd[0];
  ::SetEnvironmentVariableA(variable, cwd);
}

}  // namespace

int _getdrive() { return ::_getdrive(); }

int _chdrive(int drive) {
  rememberCurrentDirectory();
  return ::_chdrive(drive) == 0 ? 0 : -1;
}

// Without a separator at the end but at a root, however the run-time at
// hand gives it.
char* _getdcwd(int drive, char* buffer, int maxlen) {
  // The run-time may end the process on a drive number it does not know;
  // callers take a null answer for a drive that cannot be read.
  if (drive < 0 || drive > 26) return nullptr;
  if (drive != 0 && (::GetLogicalDrives() & (1u << (drive - 1))) == 0) return nullptr;
  char* dir = ::_getdcwd(drive, buffer, maxlen);
  if (dir != nullptr) {
    std::size_t n = std::strlen(dir);
    while (n > 3 && (dir[n - 1] == '\\' || dir[n - 1] == '/')) dir[--n] = '\0';
  }
  return dir;
}

// Changes the drive too when the path names one.
int chdir(const char* dirname) {
  if (dirname == nullptr || *dirname == '\0') return -1;
  rememberCurrentDirectory();
  if (::_chdir(dirname) != 0) return -1;
  rememberCurrentDirectory();
  return 0;
}

}  // namespace plat
