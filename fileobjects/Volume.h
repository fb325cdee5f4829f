/*
 * Declares the drive entry. It answers as both a drive and a directory, and it keeps its drive
 * text, such as "C:", beside the label that it holds as its name.
 */
#ifndef VELL_FILEOBJECTS_VOLUME_H
#define VELL_FILEOBJECTS_VOLUME_H

#include "fileobjects/FileItem.h"

class Volume : public FileItem {
 public:
  Volume(const std::string& driveName, const std::string& volumeLabel);

  int isDirectory() const override;
  int isDrive() const override;
  std::string dirString() const override;
  std::string asCompletePath() const override;
  std::string path() const override;

 private:
  std::string drive;
};

#endif
