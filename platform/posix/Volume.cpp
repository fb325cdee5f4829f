/*
 * Answers GetVolumeInformationA from the emulated machine's drive table. The root text picks a
 * drive, which must be usable. The drive's label and file system name are copied into the caller's
 * buffers with truncation. The serial number, maximum component length and flags are fixed values.
 */
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/WinApi.h"
#include "platform/posix/FileSystemName.h"
#include "platform/posix/MachineState.h"
#include "platform/posix/PathResolver.h"

namespace plat {
namespace {

// Null: the current drive.
int rootDrive(const char* root) {
  if (root == nullptr) return posix::MachineState::get().currentDrive();
  // Over-long text fails like any text that is not a root.
  if (std::strlen(root) >= static_cast<std::size_t>(MAX_PATH)) return -1;
  return posix::driveOfRoot(root);
}

void copyText(const std::string& text, char* buffer, DWORD size) {
  if (buffer == nullptr || size == 0) return;
  // A text of "DATA1" with a size of 4 becomes "DAT" plus a terminator. A null buffer or zero size
  // is left untouched.
  std::size_t n = std::min<std::size_t>(text.size(), size - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
}

}  // namespace

BOOL GetVolumeInformationA(const char* rootPathName, char* volumeNameBuffer,
                           DWORD volumeNameSize, DWORD* volumeSerialNumber,
                           DWORD* maximumComponentLength, DWORD* fileSystemFlags,
                           char* fileSystemNameBuffer, DWORD fileSystemNameSize) {
  int index = rootDrive(rootPathName);
  if (index < 0) return 0;
  const posix::Drive& drive = posix::MachineState::get().drive(index);
  if (!drive.usable()) return 0;
  // A file system name given for the drive wins. Otherwise the name is derived from the host root.
  std::string fs = drive.fsGiven ? drive.fs : posix::fileSystemNameOf(drive.root);
  copyText(drive.label, volumeNameBuffer, volumeNameSize);
  copyText(fs, fileSystemNameBuffer, fileSystemNameSize);
  // The drive index makes each drive's serial number distinct.
  if (volumeSerialNumber) *volumeSerialNumber = 0x56454C00u + static_cast<DWORD>(index);
  if (maximumComponentLength) *maximumComponentLength = 255;
  if (fileSystemFlags) *fileSystemFlags = 0x00000006u;  // case preserved, Unicode names
  return 1;
}

}  // namespace plat
