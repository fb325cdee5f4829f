/*
 * Appends CRLF-ended batches of lines to a host file and syncs each batch to disk. It records the
 * file length before the last successful batch, so that batch alone can be taken back with
 * dropLastLines. Calls go create, then writeLines any number of times, then close; the destructor
 * closes too.
 */
#include "platform/SyncedFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace plat {

namespace {

bool writeAll(int fd, const std::string& bytes) {
  std::string::size_type done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // EINTR is retried. A zero-byte write counts as failure so the loop cannot spin forever.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::string::size_type>(n);
  }
  return true;
}

// Special files that cannot be synced (a pipe, /dev/null) say EINVAL;
// what they took is all they will ever hold.
bool syncToDisk(int fd) { return ::fsync(fd) == 0 || errno == EINVAL; }

}  // namespace

SyncedFile::~SyncedFile() { close(); }

bool SyncedFile::create(const std::string& hostName) {
  close();
  // O_TRUNC makes the file empty, which matches length_ = 0. O_CLOEXEC keeps child processes from
  // inheriting the descriptor.
  int fd = ::open(hostName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  handle_ = fd;
  length_ = 0;
  canDrop_ = false;
  return true;
}

bool SyncedFile::writeLines(const std::vector<std::string>& lines) {
  if (!isOpen()) return false;
  int fd = static_cast<int>(handle_);
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  // A failed batch leaves nothing to drop until a later batch succeeds.
  canDrop_ = false;
  if (writeAll(fd, bytes) && syncToDisk(fd)) {
    before_ = length_;
    // Lines "ab" and "c" add 7 bytes: length_ goes from 10 to 17 and before_ becomes 10.
    length_ += bytes.size();
    canDrop_ = true;
    return true;
  }
  // A part of the lines may have landed: take it away again.
  off_t before = static_cast<off_t>(length_);
  if (::ftruncate(fd, before) == 0) syncToDisk(fd);
  ::lseek(fd, before, SEEK_SET);
  return false;
}

bool SyncedFile::dropLastLines() {
  if (!isOpen() || !canDrop_) return false;
  int fd = static_cast<int>(handle_);
  off_t before = static_cast<off_t>(before_);
  if (::ftruncate(fd, before) != 0 || !syncToDisk(fd) || ::lseek(fd, before, SEEK_SET) < 0)
    return false;
  length_ = before_;
  // Only one batch can be dropped; a second call returns false.
  canDrop_ = false;
  return true;
}

bool SyncedFile::close() {
  if (!isOpen()) return false;
  int fd = static_cast<int>(handle_);
  // The handle is cleared first, so the destructor and later calls never close the descriptor
  // twice.
  handle_ = -1;
  return ::close(fd) == 0;
}

}  // namespace plat
