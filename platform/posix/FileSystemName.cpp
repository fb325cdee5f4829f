#include "platform/posix/FileSystemName.h"

#include <sys/vfs.h>

namespace plat {
namespace posix {

std::string fileSystemNameOf(const std::string& hostFolder) {
  struct statfs fs;
  if (::statfs(hostFolder.c_str(), &fs) != 0) return "";
  // The magic numbers of the kernel's file systems (linux/magic.h and the
  // file systems' own sources).
  switch (static_cast<unsigned long>(fs.f_type) & 0xFFFFFFFFUL) {
    case 0x6969UL: return "NFS";
    case 0x517BUL: return "SMB";
    case 0xFE534D42UL: return "SMB";   // SMB2 and later
    case 0xFF534D42UL: return "CIFS";
    case 0x01021997UL: return "9P";
    case 0x65735546UL: return "FUSE";
    case 0x5346414FUL: return "AFS";
    case 0x6B414653UL: return "AFS";   // kAFS
    case 0x73757245UL: return "CODA";
    case 0x00C36400UL: return "CEPH";
    case 0x564CUL: return "NCP";
    case 0x0BD00BD0UL: return "LUSTRE";
    default: return "NTFS";
  }
}

}  // namespace posix
}  // namespace plat
