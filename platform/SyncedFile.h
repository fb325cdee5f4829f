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

  // Cuts off what the last writeLines that succeeded appended, and flushes
  // the cut to the disk: for lines written ahead of a change that then did
  // not happen. false when there is nothing to cut or the cut failed.
  bool dropLastLines();

  // false when the file was not open or closing reported an error.
  bool close();

  bool isOpen() const { return handle_ != -1; }

 private:
  std::intptr_t handle_ = -1;  // the host's handle of the open file
  std::uint64_t length_ = 0;   // bytes written and synced so far
  std::uint64_t before_ = 0;   // length_ before the last writeLines
  bool canDrop_ = false;       // the last writeLines succeeded and stands
};

}  // namespace plat

#endif
