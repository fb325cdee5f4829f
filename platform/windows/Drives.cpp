#include "platform/Crt.h"

#include <direct.h>

// The current drive and the directory of each drive, as the C run-time
// keeps them.
namespace plat {

int _getdrive() { return ::_getdrive(); }

int _chdrive(int drive) { return ::_chdrive(drive) == 0 ? 0 : -1; }

char* _getdcwd(int drive, char* buffer, int maxlen) { return ::_getdcwd(drive, buffer, maxlen); }

int chdir(const char* dirname) {
  if (dirname == nullptr || *dirname == '\0') return -1;
  return ::_chdir(dirname) == 0 ? 0 : -1;
}

}  // namespace plat
