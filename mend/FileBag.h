#ifndef VELL_MEND_FILEBAG_H
#define VELL_MEND_FILEBAG_H

#include <string>

#include "fileobjects/FileList.h"
#include "platform/KeySorted.h"

// The superseded copies of one interpreter file name. All share one key,
// so the bag keeps them in the order they were added: the order in which
// the report lists them and the repairs rename them.
class FileBag : public plat::KeySortedBag<FileItem*, std::string> {
 public:
  FileBag() : KeySortedBag(100) {}
  FileBag(const FileBag&) = delete;
  FileBag& operator=(const FileBag&) = delete;
};

#endif
