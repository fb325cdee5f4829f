#include "fileobjects/Folder.h"

#include "platform/Strings.h"

Folder::Folder(const plat::WIN32_FIND_DATA* findData,
               const std::string& directory)
    : FileItem(findData, directory) {
  setKey();
}

int Folder::isDirectory() const { return 1; }

std::string Folder::dirString() const { return "[" + name_ + "]"; }

std::string Folder::asCompletePath() const {
  // The scan changes into this path, so it must hold single separators
  // even for a folder listed in a drive root.
  std::string result = *directory_;
  while (!result.empty() && result.back() == '\\') result.pop_back();
  result += "\\" + name_;
  plat::upperCase(result);
  return result;
}
