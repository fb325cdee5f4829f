/*
 * Asks the system about a volume and copies the serial number, the longest name part and the flags
 * back into the caller's DWORDs.
 */
#include "platform/WinApi.h"

#include <windows.h>

namespace plat {

BOOL GetVolumeInformationA(const char* rootPathName,
                           char* volumeNameBuffer, DWORD volumeNameSize,
                           DWORD* volumeSerialNumber,
                           DWORD* maximumComponentLength,
                           DWORD* fileSystemFlags,
                           char* fileSystemNameBuffer, DWORD fileSystemNameSize) {
  // The system's DWORD is an unsigned long: the numbers pass through
  // places of its own.
  ::DWORD serial = 0, maxComponent = 0, flags = 0;
  BOOL ok = ::GetVolumeInformationA(rootPathName, volumeNameBuffer, volumeNameSize,
                                    &serial, &maxComponent, &flags,
                                    fileSystemNameBuffer, fileSystemNameSize)
                ? 1
                : 0;
  // The caller's numbers are written only when the call succeeds, and a null output pointer skips
  // its number. The two name buffers go to the system unchanged, so it fills them directly.
  if (ok) {
    if (volumeSerialNumber != nullptr) *volumeSerialNumber = serial;
    if (maximumComponentLength != nullptr) *maximumComponentLength = maxComponent;
    if (fileSystemFlags != nullptr) *fileSystemFlags = flags;
  }
  return ok;
}

}  // namespace plat
