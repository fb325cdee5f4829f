#include "fileobjects/CurrentDirectory.h"

#include <cstdlib>
#include <utility>

#include "fileobjects/FileItem.h"
#include "platform/Crt.h"
#include "platform/Strings.h"

std::vector<std::string> CurrentDirectory::directoryStack;

std::string CurrentDirectory::workingDirectory(const std::string& s) {
  int drive;
  if (s.empty()) {
    drive = plat::_getdrive();
  } else {
    std::string upper = s;
    plat::upperCase(upper);
    // No range test: the run-time gives nothing for a number that names no
    // drive.
    drive = static_cast<unsigned char>(upper[0]) - 64;
  }
  char* text = plat::_getdcwd(drive, nullptr, 300);
  std::string result = text ? text : "";
  plat::upperCase(result);
  std::free(text);
  return result;
}

std::string CurrentDirectory::workingDrive() {
  return std::string(1, static_cast<char>(plat::_getdrive() + 64)) + ":";
}

int CurrentDirectory::changeDrive(const std::string& s) {
  if (s.empty()) return 0;
  // Only the upper-case letters name a drive; the unsigned subtraction
  // turns everything below 'A' into a number far above 26.
  unsigned drive = static_cast<unsigned char>(s[0]) - 64u;
  if (drive < 1 || drive > 26) return 0;
  plat::_chdrive(static_cast<int>(drive));
  return 1;
}

int CurrentDirectory::changeDirectory(const std::string& s) {
  if (plat::chdir(s.c_str()) != 0) return 0;
  // chdir moves the directory of the path's drive only; the drive itself
  // becomes current here.
  if (plat::indexOf(s, ":") != 0) return changeDrive(s);
  return 1;
}

int CurrentDirectory::changeDirectory(const FileItem& s) {
  if (!s.isDirectory()) return 0;
  return changeDirectory(s.asCompletePath());
}

int CurrentDirectory::pushDirectory(const std::string& s) {
  std::string before = workingDirectory("");
  if (!changeDirectory(s)) return 0;
  directoryStack.push_back(std::move(before));
  return 1;
}

// A file entry reads and changes nothing.
int CurrentDirectory::pushDirectory(const FileItem& s) {
  return s.isDirectory() ? pushDirectory(s.asCompletePath()) : 0;
}

int CurrentDirectory::popDirectory() {
  if (directoryStack.empty()) return 0;
  // A directory we cannot return to stays saved, so the next pop tries it
  // again.
  if (changeDirectory(directoryStack.back())) directoryStack.pop_back();
  return 1;
}
