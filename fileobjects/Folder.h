/*
 * Declares the folder entry: a directory whose dirString is bracketed and whose complete path
 * holds single separators.
 */
#ifndef VELL_FILEOBJECTS_FOLDER_H
#define VELL_FILEOBJECTS_FOLDER_H

#include "fileobjects/FileItem.h"

class Folder : public FileItem {
 public:
  Folder(const plat::WIN32_FIND_DATA* findData, const std::string& directory);

  int isDirectory() const override;
  std::string dirString() const override;
  std::string asCompletePath() const override;
};

#endif
