#include "platform/SyncedFile.h"

#include <windows.h>

namespace plat {

namespace {

::HANDLE toHandle(std::intptr_t h) { return reinterpret_cast<::HANDLE>(h); }

bool writeAll(::HANDLE file, const std::string& bytes) {
  std::string::size_type done = 0;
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

// A console or a pipe cannot be flushed; what it took is all it will hold.
bool syncToDisk(::HANDLE file) {
  return ::FlushFileBuffers(file) || ::GetFileType(file) != FILE_TYPE_DISK;
}

}  // namespace

SyncedFile::~SyncedFile() { close(); }

bool SyncedFile::create(const std::string& hostName) {
  close();
  // Opened, then cut: creating it anew would refuse a hidden file. A
  // device has nothing to cut.
  ::HANDLE file = ::CreateFileA(hostName.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  if (::GetFileType(file) == FILE_TYPE_DISK && !::SetEndOfFile(file)) {
    ::CloseHandle(file);
    return false;
  }
  handle_ = reinterpret_cast<std::intptr_t>(file);
  length_ = 0;
  canDrop_ = false;
  return true;
}

bool SyncedFile::writeLines(const std::vector<std::string>& lines) {
  if (!isOpen()) return false;
  ::HANDLE file = toHandle(handle_);
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  canDrop_ = false;
  if (writeAll(file, bytes) && syncToDisk(file)) {
    before_ = length_;
    length_ += bytes.size();
    canDrop_ = true;
    return true;
  }
  // A part of the lines may have landed: take it away again.
  ::LARGE_INTEGER before;
  before.QuadPart = static_cast<LONGLONG>(length_);
  if (::SetFilePointerEx(file, before, nullptr, FILE_BEGIN) && ::SetEndOfFile(file))
    syncToDisk(file);
  return false;
}

bool SyncedFile::dropLastLines() {
  if (!isOpen() || !canDrop_) return false;
  ::HANDLE file = toHandle(handle_);
  ::LARGE_INTEGER before;
  before.QuadPart = static_cast<LONGLONG>(before_);
  if (!::SetFilePointerEx(file, before, nullptr, FILE_BEGIN) || !::SetEndOfFile(file) ||
      !syncToDisk(file))
    return false;
  length_ = before_;
  canDrop_ = false;
  return true;
}

bool SyncedFile::close() {
  if (!isOpen()) return false;
  ::HANDLE file = toHandle(handle_);
  handle_ = -1;
  return ::CloseHandle(file) != 0;
}

}  // namespace plat
