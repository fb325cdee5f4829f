#ifndef VELL_MEND_VELLFILELIST_H
#define VELL_MEND_VELLFILELIST_H

#include <ostream>
#include <string>

#include "mend/FileData.h"
#include "platform/KeySorted.h"

class FileItem;

// The key of a table entry: its file name, no copy.
const std::string& key(FileData* const& d);

// The table of the 18 interpreter file names in byte order of the names.
// It never frees its entries, nor the copies they hold.
class VellFileList : public plat::KeySortedSet<FileData*, std::string> {
 public:
  VellFileList();
  VellFileList(const VellFileList&) = delete;
  VellFileList& operator=(const VellFileList&) = delete;

  // Takes a file entry found by the scan: 1 when its name is a table name
  // (kept or superseded, and announced on the console), 0 when it is not
  // (the entry is deleted).
  int testAgainst(FileItem* const t);

  // The largest number of copies of one name; 0 nothing found, 1 every name
  // found has only its kept copy.
  int numMultipleInstall() const;

  // The report blocks of every name with a kept copy.
  std::ostream& print(std::ostream& o) const;

  // The repairs: the number of files set aside, or -1 after an error.
  int renameKestrelCOB() const;
  int renameMostRecent() const;
};

#endif
