/*
 * Copies a file through the system's call, but first refuses a null destination or one whose last
 * part no Windows program could open by that name.
 */
#include "platform/WinApi.h"

#include <windows.h>

#include "platform/windows/WindowsNames.h"

namespace plat {

BOOL CopyFileA(const char* existingFileName, const char* newFileName, BOOL failIfExists) {
  if (newFileName == nullptr || !win::lastPartIsWindowsName(newFileName)) return 0;
  return ::CopyFileA(existingFileName, newFileName, failIfExists) ? 1 : 0;
}

}  // namespace plat
