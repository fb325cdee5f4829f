#include "platform/Crt.h"

#include <windows.h>

#include <cstring>

namespace plat {

namespace {

// A drive root in its full form ("X:\"), whether or not a medium is in it.
bool isDriveRoot(const char* path, int* driveIndex) {
  char full[MAX_PATH];
  ::DWORD n = ::GetFullPathNameA(path, sizeof full, full, nullptr);
  if (n != 3 || full[1] != ':' || full[2] != '\\') return false;
  char letter = full[0];
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z') return false;
  *driveIndex = letter - 'A';
  return true;
}

}  // namespace

int stat(const char* path, StatInfo* buffer) {
  if (path == nullptr || *path == '\0' || std::strpbrk(path, "*?") != nullptr) return -1;
  ::WIN32_FIND_DATAA d;
  ::HANDLE search = ::FindFirstFileA(path, &d);
  if (search != INVALID_HANDLE_VALUE) {
    ::FindClose(search);
    bool directory = (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    buffer->st_mode = directory ? S_IFDIR_FLAG : 0x8000;
    buffer->st_size = directory ? 0
                                : static_cast<long long>((static_cast<unsigned long long>(d.nFileSizeHigh) << 32) |
                                                         d.nFileSizeLow);
    return 0;
  }
  int drive = 0;
  if (isDriveRoot(path, &drive) && (::GetLogicalDrives() >> drive & 1u) != 0) {
    buffer->st_mode = S_IFDIR_FLAG;
    buffer->st_size = 0;
    return 0;
  }
  return -1;
}

}  // namespace plat
