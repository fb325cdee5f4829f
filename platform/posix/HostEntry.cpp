/*
 * Reads one host entry's metadata with statx and turns it into what Windows would report: its
 * kind, a read-only flag, its size, three FILETIMEs and a device and inode pair. Each time goes
 * through fileTimeFromUnix, which clamps it into the FILETIME range.
 */
#include "platform/posix/HostEntry.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace plat {
namespace posix {
namespace {

const unsigned long long kTicksPerSecond = 10000000ULL;
// Seconds from 1601-01-01 to 1970-01-01.
const long long kEpochDifference = 11644473600LL;

FILETIME split(unsigned long long ticks) {
  FILETIME t;
  t.dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFFULL);
  t.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
  return t;
}

}  // namespace

FILETIME fileTimeFromUnix(long long seconds, long nanoseconds) {
  // Any time before 1601 becomes tick 0.
  if (seconds < -kEpochDifference) return split(0);
  unsigned long long since1601 = static_cast<unsigned long long>(seconds) +
                                 static_cast<unsigned long long>(kEpochDifference);
  const unsigned long long max = ~0ULL;
  // Tested before multiplying, so the product cannot wrap; seconds 0 with nanoseconds 500 give
  // 11644473600 × 10000000 + 5 ticks.
  if (since1601 > (max - static_cast<unsigned long long>(nanoseconds / 100)) / kTicksPerSecond)
    return split(max);
  return split(since1601 * kTicksPerSecond + static_cast<unsigned long long>(nanoseconds / 100));
}

bool readHostEntry(int dirFd, const char* name, bool follow, HostEntry* out) {
  struct statx sx;
  int flags = follow ? 0 : AT_SYMLINK_NOFOLLOW;
  // Birth time is asked for, but the host may not give it; the returned mask is tested below.
  if (::statx(dirFd, name, flags, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) return false;
  *out = HostEntry();
  out->isDirectory = S_ISDIR(sx.stx_mode);
  out->isFile = S_ISREG(sx.stx_mode);
  out->isLink = S_ISLNK(sx.stx_mode);
  // Only the owner's write bit counts; the group and other bits are not looked at.
  out->readOnly = (sx.stx_mode & S_IWUSR) == 0;
  out->size = sx.stx_size;
  out->lastWrite = fileTimeFromUnix(sx.stx_mtime.tv_sec, sx.stx_mtime.tv_nsec);
  out->lastAccess = fileTimeFromUnix(sx.stx_atime.tv_sec, sx.stx_atime.tv_nsec);
  out->creation = (sx.stx_mask & STATX_BTIME)
                      ? fileTimeFromUnix(sx.stx_btime.tv_sec, sx.stx_btime.tv_nsec)
                      : out->lastWrite;
  // Major above minor, so two devices with equal minor numbers still differ.
  out->device = (static_cast<unsigned long long>(sx.stx_dev_major) << 32) | sx.stx_dev_minor;
  out->inode = sx.stx_ino;
  return true;
}

bool readHostEntry(const std::string& path, HostEntry* out) {
  return readHostEntry(AT_FDCWD, path.c_str(), true, out);
}

DWORD attributesOf(const HostEntry& entry) {
  // Anything that is not a directory, links and special files included, gets the archive bit, plus
  // 0x01 when read-only.
  DWORD attributes = entry.isDirectory ? FILE_ATTRIBUTE_DIRECTORY : 0x20;  // archive
  if (entry.readOnly) attributes |= 0x01;
  return attributes;
}

}  // namespace posix
}  // namespace plat
