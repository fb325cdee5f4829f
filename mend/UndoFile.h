#ifndef VELL_MEND_UNDOFILE_H
#define VELL_MEND_UNDOFILE_H

#include <string>

#include "platform/SyncedFile.h"

// vellmend.und in the start directory: two lines per rename, the path
// before and the path after, each ended by CR LF. A record is on the disk
// before its rename is tried, and taken out again when the rename fails,
// so the file names every rename that stands even when the process dies
// right after one.
class UndoFile {
 public:
  static const char fileName[];

  UndoFile() = default;
  UndoFile(const UndoFile&) = delete;
  UndoFile& operator=(const UndoFile&) = delete;

  // Creates the file, or empties an older one: 1 when it is open for
  // writing, 0 when it cannot be.
  int create();

  // 1 when both lines reached the disk; 0 when not, and then the file
  // holds no part of the record.
  int writeRecord(const std::string& before, const std::string& after);

  // Takes the last record out again (its rename did not happen): 1 when
  // the file no longer holds it.
  int dropLastRecord();

  // 1 when the file closed cleanly.
  int close();

 private:
  plat::SyncedFile file_;
};

#endif
