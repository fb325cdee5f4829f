/*
 * Builds file entries from find data or from a path text, with size 0 for the latter, and keys
 * each one by its name.
 */
#include "fileobjects/File.h"

File::File(const plat::WIN32_FIND_DATA* findData, const std::string& directory)
    : FileItem(findData, directory), fileSize(findData->nFileSizeLow) {
  setKey();
}

File::File(const std::string& pathText) : FileItem(pathText), fileSize(0) {
  setKey();
}

int File::isDirectory() const { return 0; }
int File::isFile() const { return 1; }
