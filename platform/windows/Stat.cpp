#include "platform/Crt.h"

#include <windows.h>

#include <cstring>
#include <string>

namespace plat {

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

// The path is made full first, so that "." and "..", a drive's own current
// directory ("C:") and a separator at the end are read as the Linux side
// reads them.
int stat(const char* path, StatInfo* buffer) {
  if (path == nullptr || buffer == nullptr || *path == '\0' ||
      std::strpbrk(path, "*?") != nullptr)
    return -1;
  char full[MAX_PATH];
  ::DWORD n = ::GetFullPathNameA(path, sizeof full, full, nullptr);
  if (n == 0 || n >= sizeof full) return -1;
  std::string name(full, n);
  if (name.size() == 3 && name[1] == ':' && isSeparator(name[2])) {
    // A drive's root: a directory whenever the system has the drive, with
    // or without a medium in it.
    char letter = name[0];
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z' || (::GetLogicalDrives() >> (letter - 'A') & 1u) == 0)
      return -1;
    buffer->st_mode = S_IFDIR_FLAG;
    buffer->st_size = 0;
    return 0;
  }
  // The system's search finds nothing by a name with a separator behind it.
  bool trailing = false;
  while (name.size() > 3 && isSeparator(name.back())) {
    name.pop_back();
    trailing = true;
  }
  ::WIN32_FIND_DATAA d;
  ::HANDLE search = ::FindFirstFileA(name.c_str(), &d);
  if (search == INVALID_HANDLE_VALUE) return -1;
  ::FindClose(search);
  bool directory = (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if (trailing && !directory) return -1;
  buffer->st_mode = directory ? S_IFDIR_FLAG : 0x8000;
  buffer->st_size =
      directory ? 0
                : static_cast<long long>((static_cast<unsigned long long>(d.nFileSizeHigh) << 32) |
                                         d.nFileSizeLow);
  return 0;
}

}  // namespace plat
