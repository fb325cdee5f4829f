#ifndef VELL_PLATFORM_POSIX_FILESYSTEMNAME_H
#define VELL_PLATFORM_POSIX_FILESYSTEMNAME_H

#include <string>

namespace plat {
namespace posix {

// The file-system name a Windows volume on this host folder would report:
// the network and user-space file systems under their own names (NFS, SMB,
// CIFS, 9P, FUSE, AFS, CODA, CEPH, NCP, LUSTRE), every other one, being a
// local disk, as NTFS. Empty when the folder cannot be asked.
std::string fileSystemNameOf(const std::string& hostFolder);

}  // namespace posix
}  // namespace plat

#endif
