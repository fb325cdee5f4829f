/*
 * Opens a host file emptied for writing, then writes, flushes, shortens and closes it through a
 * handle carried as an integer. The integer is the system's HANDLE, cast both ways, so callers
 * need no system header. openEmptied gives -1 on failure, and otherwise the handle the other calls
 * take. close ends the handle's use.
 */
#include "platform/FileHandle.h"

#include <windows.h>

namespace plat {
namespace filehandle {

namespace {

::HANDLE toHandle(std::intptr_t h) { return reinterpret_cast<::HANDLE>(h); }

}  // namespace

std::intptr_t openEmptied(const std::string& hostName) {
  // Opened, then cut: creating it anew would refuse a hidden file. A
  // device has nothing to cut.
  ::HANDLE file = ::CreateFileA(hostName.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return -1;
  // Only a disk file is cut to zero length. When that cut fails, the handle is closed before -1 is
  // returned, so no handle is left open.
  if (::GetFileType(file) == FILE_TYPE_DISK && !::SetEndOfFile(file)) {
    ::CloseHandle(file);
    return -1;
  }
  return reinterpret_cast<std::intptr_t>(file);
}

bool writeAll(std::intptr_t handle, const std::string& bytes) {
  ::HANDLE file = toHandle(handle);
  std::string::size_type done = 0;
  // WriteFile may write less than asked, so each pass goes on from where the last stopped, at most
  // 0x40000000 bytes per call. A call that writes nothing ends the loop with false instead of
  // repeating forever.
  while (done < bytes.size()) {
    std::string::size_type left = bytes.size() - done;
    ::DWORD chunk = left > 0x40000000u ? 0x40000000u : static_cast<::DWORD>(left);
    ::DWORD written = 0;
    if (!::WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0)
      return false;
    done += written;
  }
  return true;
}

bool flushToDisk(std::intptr_t handle) {
  ::HANDLE file = toHandle(handle);
  // A failed flush counts as success for anything that is not a disk file, such as a console or a
  // pipe.
  return ::FlushFileBuffers(file) || ::GetFileType(file) != FILE_TYPE_DISK;
}

bool cutTo(std::intptr_t handle, std::uint64_t length) {
  ::HANDLE file = toHandle(handle);
  ::LARGE_INTEGER at;
  at.QuadPart = static_cast<LONGLONG>(length);
  // The pointer moves to length and the file ends there. The pointer stays at length afterwards,
  // so the next write goes on from the new end.
  return ::SetFilePointerEx(file, at, nullptr, FILE_BEGIN) && ::SetEndOfFile(file);
}

bool close(std::intptr_t handle) { return ::CloseHandle(toHandle(handle)) != 0; }

}  // namespace filehandle
}  // namespace plat
