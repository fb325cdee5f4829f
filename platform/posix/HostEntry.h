#ifndef VELL_PLATFORM_POSIX_HOSTENTRY_H
#define VELL_PLATFORM_POSIX_HOSTENTRY_H

// What Windows would report of one host file or directory.

#include <string>

#include "platform/WinApi.h"

namespace plat {
namespace posix {

struct HostEntry {
  bool isDirectory = false;
  bool isFile = false;     // a regular file; anything else is neither
  bool isLink = false;     // the name itself is a symbolic link
  bool readOnly = false;   // the owner may not write it
  unsigned long long size = 0;
  FILETIME creation = {0, 0};  // birth time where the host keeps one, else last write
  FILETIME lastAccess = {0, 0};
  FILETIME lastWrite = {0, 0};
  unsigned long long device = 0, inode = 0;
};

// Reads `name` in the directory open as dirFd (-100, AT_FDCWD, for an
// absolute name), following a symbolic link when `follow` is set.
bool readHostEntry(int dirFd, const char* name, bool follow, HostEntry* out);
bool readHostEntry(const std::string& path, HostEntry* out);  // follows links

// 100-ns ticks since 1601-01-01 UTC; 0 before 1601, the largest value
// when too late to count.
FILETIME fileTimeFromUnix(long long seconds, long nanoseconds);

DWORD attributesOf(const HostEntry& entry);

}  // namespace posix
}  // namespace plat

#endif
