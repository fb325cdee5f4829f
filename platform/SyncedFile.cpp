/*
 * Writes batches of CR LF lines through a host handle and flushes each batch before reporting
 * success; length_ and before_ record the synced bytes so the last batch can be cut away.
 */
#include "platform/SyncedFile.h"

#include "platform/FileHandle.h"

namespace plat {

SyncedFile::~SyncedFile() { close(); }

bool SyncedFile::create(const std::string& hostName) {
  close();
  handle_ = filehandle::openEmptied(hostName);
  length_ = 0;
  canDrop_ = false;
  return isOpen();
}

bool SyncedFile::writeLines(const std::vector<std::string>& lines) {
  if (!isOpen()) return false;
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  // Cleared first so that, after a failed write, a drop can never cut to an earlier batch's
  // offset.
  canDrop_ = false;
  if (filehandle::writeAll(handle_, bytes) && filehandle::flushToDisk(handle_)) {
    before_ = length_;
    length_ += bytes.size();
    canDrop_ = true;
    return true;
  }
  // A part of the lines may have landed: take it away again.
  if (filehandle::cutTo(handle_, length_)) filehandle::flushToDisk(handle_);
  return false;
}

bool SyncedFile::dropLastLines() {
  if (!isOpen() || !canDrop_) return false;
  // Example: 10 synced bytes plus a 6-byte batch give before_ 10 and length_ 16; the cut returns
  // the file to 10.
  if (!filehandle::cutTo(handle_, before_) || !filehandle::flushToDisk(handle_)) return false;
  length_ = before_;
  canDrop_ = false;
  return true;
}

bool SyncedFile::close() {
  if (!isOpen()) return false;
  std::intptr_t handle = handle_;
  handle_ = -1;
  return filehandle::close(handle);
}

}  // namespace plat
