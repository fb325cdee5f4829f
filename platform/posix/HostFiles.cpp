/*
 * Moves and copies host files without ever overwriting a name that exists. moveNoReplace tries the
 * kernel's no-replace rename first. It falls back to moveWithoutRenameNoReplace where that flag is
 * refused, and for a file on another file system it copies with copyToNewFile and then unlinks the
 * original. The link and copy paths remove the new name again when a later step fails.
 */
#include "platform/posix/HostFiles.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace plat {
namespace posix {
namespace {

bool copyContent(int in, int out) {
  char buffer[1 << 16];
  while (true) {
    ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    // A write may take fewer bytes than asked, so each chunk is written until all n bytes are out.
    for (ssize_t done = 0; done < n;) {
      ssize_t w = ::write(out, buffer + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) return false;
      done += w;
    }
  }
}

bool exists(const std::string& path) {
  struct stat st;
  // Any lstat failure other than ENOENT, a permission fault for example, counts as taken, so the
  // move is refused rather than risked.
  return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

}  // namespace

bool moveWithoutRenameNoReplace(const std::string& from, const std::string& to, bool isDirectory) {
  if (!isDirectory) {
    // link fails with EEXIST when `to` is already there, which keeps the no-replace rule for
    // files.
    if (::link(from.c_str(), to.c_str()) == 0) {
      if (::unlink(from.c_str()) == 0) return true;
      int code = errno;
      ::unlink(to.c_str());
      // The unlink's errno is restored after the cleanup, so the caller sees why `from` could not
      // be removed.
      errno = code;
      return false;
    }
    if (errno != EPERM && errno != EOPNOTSUPP) return false;
  }
  // No hard links here, or a directory: test, then rename. Another process
  // could slip a name in between; nothing better is offered on such a file
  // system.
  if (exists(to)) return false;
  return ::rename(from.c_str(), to.c_str()) == 0;
}

bool copyToNewFile(const std::string& from, const std::string& to) {
  int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  struct stat st;
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(in);
    return false;
  }
  // O_EXCL makes creation fail if `to` exists, even if it appeared after the caller's checks.
  int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 0777);
  if (out < 0) {
    ::close(in);
    return false;
  }
  struct timespec times[2] = {st.st_atim, st.st_mtim};
  bool ok = copyContent(in, out) && ::futimens(out, times) == 0;
  // A failing close can report a lost write, so it counts toward ok.
  ok = (::close(out) == 0) && ok;
  ::close(in);
  if (!ok) ::unlink(to.c_str());
  return ok;
}

bool moveNoReplace(const std::string& from, const std::string& to, bool isDirectory) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
    return true;
  if ((errno == EINVAL || errno == ENOSYS) && moveWithoutRenameNoReplace(from, to, isDirectory))
    return true;
  // After a failed fallback this reads the errno it left; a hard link across file systems gives
  // EXDEV and so leads to the copy.
  if (errno != EXDEV || isDirectory) return false;
  // Another host file system: as Windows moves a file between drives.
  if (!copyToNewFile(from, to)) return false;
  if (::unlink(from.c_str()) == 0) return true;
  ::unlink(to.c_str());
  return false;
}

}  // namespace posix
}  // namespace plat
