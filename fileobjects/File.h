/*
 * Declares the file entry: a FileItem that always answers as a file, never as a directory, and
 * keeps the size given in its find data.
 */
#ifndef VELL_FILEOBJECTS_FILE_H
#define VELL_FILEOBJECTS_FILE_H

#include "fileobjects/FileItem.h"

class File : public FileItem {
 public:
  File(const plat::WIN32_FIND_DATA* findData, const std::string& directory);
  explicit File(const std::string& pathText);

  int isDirectory() const override;
  int isFile() const override;

 private:
  unsigned int fileSize;  // low 32 bits only
};

#endif
