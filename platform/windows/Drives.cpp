#include "platform/Crt.h"

#include <windows.h>

#include <direct.h>

// The current drive and the directory of each drive, as the C run-time
// keeps them.
namespace plat {

int _getdrive() { return ::_getdrive(); }

int _chdrive(int drive) { return ::_chdrive(drive) == 0 ? 0 : -1; }

char* _getdcwd(int drive, char* buffer, int maxlen) { return ::_getdcwd(drive, buffer, maxlen); }

// Changes the drive too when the path names one. Every drive keeps its own
// current directory in the variable "=X:", where the system looks for it;
// the Windows run-time sets it, not every other one does.
int chdir(const char* dirname) {
  if (dirname == nullptr || *dirname == '\0') return -1;
  if (::_chdir(dirname) != 0) return -1;
  char cwd[MAX_PATH];
  ::DWORD n = ::GetCurrentDirectoryA(sizeof cwd, cwd);
  if (n >= 2 && n < sizeof cwd && cwd[1] == ':') {
    char variable[] = "=X:";
    variable[1] = cwd[0] >= 'a' && cwd[0] <= 'z' ? static_cast<char>(cwd[0] - 'a' + 'A') : cwd[0];
    ::SetEnvironmentVariableA(variable, cwd);
  }
  return 0;
}

}  // namespace plat
