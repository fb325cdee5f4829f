#ifndef VELL_PLATFORM_POSIX_HOSTFILES_H
#define VELL_PLATFORM_POSIX_HOSTFILES_H

// Host file moves and copies that never replace what they must not.

#include <string>

namespace plat {
namespace posix {

// Copies the content, permissions and times of the file `from` into a new
// file `to`, which must not exist yet. Leaves nothing behind on failure.
bool copyToNewFile(const std::string& from, const std::string& to);

// Gives `from` the name `to`, never replacing anything that is there.
// Across host file systems a file is copied and the original removed;
// a directory cannot move across.
bool moveNoReplace(const std::string& from, const std::string& to, bool isDirectory);

// The same without the kernel's no-replace rename, for file systems that
// lack it: a hard link and an unlink for a file; a test, then a rename, for
// a directory or where there are no hard links.
bool moveWithoutRenameNoReplace(const std::string& from, const std::string& to,
                                bool isDirectory);

}  // namespace posix
}  // namespace plat

#endif
