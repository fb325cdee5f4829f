#include "platform/WinApi.h"

#include <windows.h>

#include "platform/windows/WindowsNames.h"

#include <cstring>

// Reports what a walk of the Linux side would report: a directory link or
// junction is left out (the walk never follows links), and so is a name
// that no Windows program could open by it (Wine shows such host names).
namespace plat {

namespace {

bool reported(const ::WIN32_FIND_DATAA& d) {
  const ::DWORD linkedDirectory = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
  if ((d.dwFileAttributes & linkedDirectory) == linkedDirectory) return false;
  return win::isWindowsName(d.cFileName);
}

void copyOut(const ::WIN32_FIND_DATAA& d, WIN32_FIND_DATAA* out) {
  out->dwFileAttributes = d.dwFileAttributes;
  out->ftCreationTime = {d.ftCreationTime.dwLowDateTime, d.ftCreationTime.dwHighDateTime};
  out->ftLastAccessTime = {d.ftLastAccessTime.dwLowDateTime, d.ftLastAccessTime.dwHighDateTime};
  out->ftLastWriteTime = {d.ftLastWriteTime.dwLowDateTime, d.ftLastWriteTime.dwHighDateTime};
  out->nFileSizeHigh = d.nFileSizeHigh;
  out->nFileSizeLow = d.nFileSizeLow;
  static_assert(sizeof out->cFileName == sizeof d.cFileName, "names of one size");
  std::memcpy(out->cFileName, d.cFileName, sizeof d.cFileName);
}

// Moves on to the next entry to report; false at the end.
bool nextReported(::HANDLE search, ::WIN32_FIND_DATAA& d) {
  do {
    if (!::FindNextFileA(search, &d)) return false;
  } while (!reported(d));
  return true;
}

}  // namespace

HANDLE FindFirstFileA(const char* fileName, WIN32_FIND_DATAA* findData) {
  if (fileName == nullptr || findData == nullptr) return INVALID_HANDLE_VALUE;
  ::WIN32_FIND_DATAA d;
  ::HANDLE search = ::FindFirstFileA(fileName, &d);
  if (search == INVALID_HANDLE_VALUE) return INVALID_HANDLE_VALUE;
  if (!reported(d) && !nextReported(search, d)) {
    ::FindClose(search);
    return INVALID_HANDLE_VALUE;
  }
  copyOut(d, findData);
  return search;
}

BOOL FindNextFileA(HANDLE search, WIN32_FIND_DATAA* findData) {
  if (findData == nullptr) return 0;
  ::WIN32_FIND_DATAA d;
  if (!nextReported(search, d)) return 0;
  copyOut(d, findData);
  return 1;
}

BOOL FindClose(HANDLE search) { return ::FindClose(search) ? 1 : 0; }

}  // namespace plat
