#include <string>

#include "fileobjects/CurrentDirectory.h"
#include "fileobjects/FileItem.h"
#include "platform/Crt.h"
#include "platform/WinApi.h"

int CurrentDirectory::isValid(const std::string& s) {
  plat::StatInfo info;
  if (plat::stat(s.c_str(), &info) != 0) return 0;
  return (info.st_mode & plat::S_IFDIR_FLAG) ? 2 : 1;
}

int CurrentDirectory::isFile(const std::string& s) { return isValid(s) == 1; }

int CurrentDirectory::isDirectory(const std::string& s) {
  return isValid(s) == 2;
}

int CurrentDirectory::renameFile(const std::string& src,
                                 const std::string& dest) {
  if (src.empty() || dest.empty()) return 0;
  // The repair and its undo rely on a rename never replacing a file, so
  // that is made sure of here and not only left to the run-time.
  if (isValid(dest) != 0) return 0;
  return plat::rename(src.c_str(), dest.c_str()) == 0;
}

int CurrentDirectory::deleteFile(const std::string& s) {
  return plat::remove(s.c_str()) == 0;
}

int CurrentDirectory::copyFile(const std::string& src, const std::string& dest) {
  return plat::CopyFileA(src.c_str(), dest.c_str(), 0) ? 1 : 0;
}

// Removing a tree is not offered: the flag only refuses.
int CurrentDirectory::removeDirectory(int all) { return removeDirectory(".", all); }

int CurrentDirectory::removeDirectory(const std::string& s, int all) {
  if (all) return 0;
  return plat::rmdir(s.c_str()) == 0;
}

int CurrentDirectory::removeDirectory(const FileItem& s, int all) {
  return s.isDirectory() ? removeDirectory(s.asCompletePath(), all) : 0;
}

namespace {

// front: the text before the first backslash, or all of it when it holds
// none; rest: the text after that backslash, or empty.
void splitAtFirstBackslash(std::string text, std::string& front,
                           std::string& rest) {
  std::size_t p = text.find('\\');
  if (p == std::string::npos) {
    front = text;
    rest.clear();
  } else {
    front = text.substr(0, p);
    rest = text.substr(p + 1);
  }
}

}  // namespace

int CurrentDirectory::makeDirectory(const std::string& s) {
  if (plat::mkdir(s.c_str()) == 0) return 1;
  // Make each missing level from the top down. The text before the first
  // backslash (a drive, or the first name of a relative path) is never
  // made; a failed attempt, usually a level that exists, is no reason to
  // stop.
  std::string cur, temp, temp2;
  splitAtFirstBackslash(s, cur, temp);
  while (!temp.empty()) {
    splitAtFirstBackslash(temp, temp2, temp);
    cur += "\\" + temp2;
    plat::mkdir(cur.c_str());
  }
  return isDirectory(s);
}
