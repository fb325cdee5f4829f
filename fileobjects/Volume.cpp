/*
 * Makes a drive entry whose name is its volume label, while its key and paths come from the drive
 * text, so "C:" gives "C:\".
 */
#include "fileobjects/Volume.h"

Volume::Volume(const std::string& driveName, const std::string& volumeLabel)
    : FileItem(volumeLabel), drive(driveName) {
  // Drives sort by letter, not by label.
  key_ = drive;
}

int Volume::isDirectory() const { return 1; }
int Volume::isDrive() const { return 1; }

// A drive "C:" labelled DATA prints as "[DATA(C:)]".
std::string Volume::dirString() const {
  return "[" + name_ + "(" + drive + ")]";
}

std::string Volume::asCompletePath() const { return drive + "\\"; }

std::string Volume::path() const { return drive + "\\"; }
