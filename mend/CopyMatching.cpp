#include <iostream>

#include "fileobjects/FileItem.h"
#include "mend/FileBag.h"
#include "mend/Globals.h"
#include "mend/VellFileList.h"

int VellFileList::testAgainst(FileItem* const t) {
  // A file entry's key is its dirString, made once when the entry was;
  // reading it copies nothing.
  FileData* const* found = elementWithKey(t->key());
  if (found == nullptr) {
    delete t;
    return 0;
  }
  FileData* q = *found;
  std::cout << "   ...Found file " << t->asCompletePath() << std::endl;

  if (q->mostRecent == nullptr) {
    // Only a copy on the search path can be the first one kept; whatever
    // came before it stays superseded, whatever its date.
    if (t->isFilePathIn(path) != 0) {
      q->mostRecent = t;
    } else {
      if (q->badFiles == nullptr) q->badFiles = new FileBag;
      q->badFiles->add(t);
    }
    return 1;
  }

  int comp = t->compareLastWrite(q->mostRecent);
  if (q->badFiles == nullptr) q->badFiles = new FileBag;
  if (comp < 0) {
    // Strictly newer wins, on the path or not; equal dates keep the first.
    q->badFiles->add(q->mostRecent);
    q->mostRecent = t;
  } else {
    q->badFiles->add(t);
  }
  return 1;
}

int VellFileList::numMultipleInstall() const {
  int maxn = 0;
  Cursor c(*this);
  for (c.setToFirst(); c.isValid(); c.setToNext()) {
    const FileData* d = c.element();
    int num = 0;
    if (d->badFiles != nullptr)
      num = static_cast<int>(d->badFiles->numberOfElements()) + 1;
    else if (d->mostRecent != nullptr)
      num = 1;
    if (num > maxn) maxn = num;
  }
  return maxn;
}
