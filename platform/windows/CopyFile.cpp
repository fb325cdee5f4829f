#include "platform/WinApi.h"

#include <windows.h>

namespace plat {

BOOL CopyFileA(const char* existingFileName, const char* newFileName, BOOL failIfExists) {
  return ::CopyFileA(existingFileName, newFileName, failIfExists) ? 1 : 0;
}

}  // namespace plat
