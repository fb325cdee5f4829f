/*
 * Helpers that build WIN32_FIND_DATA records the way a directory search reports one name, so tests
 * can make entries without touching the disk.
 */
#ifndef VELL_TESTS_FILEOBJECTS_FINDDATA_H
#define VELL_TESTS_FILEOBJECTS_FINDDATA_H

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/WinApi.h"

namespace vtest {

inline plat::FILETIME fileTime(std::uint64_t ticks) {
  plat::FILETIME t;
  // Splits the 64-bit tick count into FILETIME's two 32-bit halves, with the low word taken from
  // the bottom 32 bits.
  t.dwLowDateTime = static_cast<plat::DWORD>(ticks & 0xFFFFFFFFu);
  t.dwHighDateTime = static_cast<plat::DWORD>(ticks >> 32);
  return t;
}

// Find data as a directory search reports one name.
inline plat::WIN32_FIND_DATA findData(const std::string& name,
                                      plat::DWORD attributes = 0,
                                      std::uint64_t lastWrite = 0,
                                      plat::DWORD sizeLow = 0) {
  plat::WIN32_FIND_DATA d;
  // Zeroing first leaves every field not set below at zero, including the name's terminator.
  std::memset(&d, 0, sizeof d);
  d.dwFileAttributes = attributes;
  d.ftLastWriteTime = fileTime(lastWrite);
  // Creation time is half the last-write value, so the two times differ whenever lastWrite is
  // nonzero.
  d.ftCreationTime = fileTime(lastWrite / 2);
  d.nFileSizeLow = sizeLow;
  // Copying at most size minus 1 bytes keeps the zeroed last byte, so an over-long name is cut and
  // still terminated.
  std::strncpy(d.cFileName, name.c_str(), sizeof d.cFileName - 1);
  return d;
}

inline plat::WIN32_FIND_DATA folderData(const std::string& name) {
  return findData(name, plat::FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace vtest

#endif
