#ifndef VELL_FILEOBJECTS_FILELIST_H
#define VELL_FILEOBJECTS_FILELIST_H

#include <ostream>
#include <string>

#include "fileobjects/FileItem.h"
#include "platform/KeySorted.h"

// The key of an entry for every keyed collection of entries. Inline: a
// listing compares keys a dozen times for every entry it adds.
inline const std::string& key(FileItem* const& item) { return item->key(); }

// Entries in ascending key order, one per key. Holds pointers only: the
// entries belong to whoever was handed the list.
class FileList : public plat::KeySortedSet<FileItem*, std::string> {
 public:
  FileList();
  ~FileList() override;
};

// One entry's dirString a line, in key order.
std::ostream& operator<<(std::ostream& o, const FileList& l);

#endif
