#ifndef VELL_PLATFORM_SYNCEDFILE_H
#define VELL_PLATFORM_SYNCEDFILE_H

// A file written line by line where every write is on the disk before it
// reports success: for records that must survive a crash right after they
// were written. Lines end with CR LF on every host.

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

class SyncedFile {
 public:
  SyncedFile() = default;
  ~SyncedFile();  // closes
  SyncedFile(const SyncedFile&) = delete;
  SyncedFile& operator=(const SyncedFile&) = delete;

  // Creates the file, or empties it when it exists, by its host name (a
  // relative name lies in the process's working folder). false when it
  // cannot be opened for writing; an open file is closed first.
  bool create(const std::string& hostName);

  // Appends the lines, each followed by CR LF, then flushes them to the
  // disk. All or nothing: when any part fails the file is cut back to
  // what it held before the call, as far as the device allows, and the
  // result is false.
  bool writeLines(const std::vector<std::string>& lines);

  // false when the file was not open or closing reported an error.
  bool close();

  bool isOpen() const { return handle_ != -1; }

 private:
  std::intptr_t handle_ = -1;  // the host's handle of the open file
  std::uint64_t length_ = 0;   // bytes written and synced so far
};

}  // namespace plat

#endif
