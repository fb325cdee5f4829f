#include "platform/FileHandle.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace plat {
namespace filehandle {

std::intptr_t openEmptied(const std::string& hostName) {
  return ::open(hostName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

bool writeAll(std::intptr_t handle, const std::string& bytes) {
  int fd = static_cast<int>(handle);
  std::string::size_type done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::string::size_type>(n);
  }
  return true;
}

// Special files that cannot be synced (a pipe, /dev/null) say EINVAL.
bool flushToDisk(std::intptr_t handle) {
  return ::fsync(static_cast<int>(handle)) == 0 || errno == EINVAL;
}

// The position moves even when the cut fails (a device cannot be cut), so
// that the next write does not leave a gap.
bool cutTo(std::intptr_t handle, std::uint64_t length) {
  int fd = static_cast<int>(handle);
  off_t at = static_cast<off_t>(length);
  bool cut = ::ftruncate(fd, at) == 0;
  return ::lseek(fd, at, SEEK_SET) >= 0 && cut;
}

bool close(std::intptr_t handle) { return ::close(static_cast<int>(handle)) == 0; }

}  // namespace filehandle
}  // namespace plat
