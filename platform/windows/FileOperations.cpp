#include "platform/Crt.h"

#include <windows.h>

#include "platform/windows/WindowsNames.h"

#include <cstdio>
#include <direct.h>
#include <string>

namespace plat {

namespace {

bool empty(const char* s) { return s == nullptr || *s == '\0'; }

// Upper-case full form of a path; empty when it has none.
std::string fullUpper(const char* path) {
  char full[MAX_PATH];
  ::DWORD n = ::GetFullPathNameA(path, sizeof full, full, nullptr);
  if (n == 0 || n >= sizeof full) return "";
  std::string s(full, n);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  while (s.size() > 3 && (s.back() == '\\' || s.back() == '/')) s.pop_back();
  return s;
}

// Whether dir is the current directory or lies above it.
bool holdsCurrentDirectory(const std::string& dir) {
  char cwd[MAX_PATH];
  ::DWORD n = ::GetCurrentDirectoryA(sizeof cwd, cwd);
  if (n == 0 || n >= sizeof cwd) return false;
  std::string current = fullUpper(cwd);
  return current == dir ||
         (current.size() > dir.size() && current.compare(0, dir.size(), dir) == 0 &&
          (dir.back() == '\\' || current[dir.size()] == '\\'));
}

}  // namespace

// Never replaces: the system's move would give a file a new case of its
// own name, and that destination exists already. A directory stays on its
// drive and is not moved while it holds the current directory; Windows
// refuses both, and so does the Linux side.
int rename(const char* oldname, const char* newname) {
  if (empty(oldname) || empty(newname) || !win::lastPartIsWindowsName(newname)) return -1;
  if (::GetFileAttributesA(newname) != INVALID_FILE_ATTRIBUTES) return -1;
  ::DWORD attributes = ::GetFileAttributesA(oldname);
  if (attributes == INVALID_FILE_ATTRIBUTES) return -1;
  ::DWORD flags = MOVEFILE_COPY_ALLOWED;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    std::string from = fullUpper(oldname), to = fullUpper(newname);
    if (from.size() < 2 || to.size() < 2 || from.compare(0, 2, to, 0, 2) != 0 ||
        holdsCurrentDirectory(from))
      return -1;
    flags = 0;
  }
  return ::MoveFileExA(oldname, newname, flags) ? 0 : -1;
}

int remove(const char* path) {
  if (empty(path)) return -1;
  return ::remove(path) == 0 ? 0 : -1;
}

int mkdir(const char* dirname) {
  if (empty(dirname) || !win::lastPartIsWindowsName(dirname)) return -1;
  return ::_mkdir(dirname) == 0 ? 0 : -1;
}

int rmdir(const char* dirname) {
  if (empty(dirname) || holdsCurrentDirectory(fullUpper(dirname))) return -1;
  return ::_rmdir(dirname) == 0 ? 0 : -1;
}

}  // namespace plat
