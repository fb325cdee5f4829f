#include "mend/DirectoryScan.h"

#include "fileobjects/CurrentDirectory.h"
#include "fileobjects/FileItem.h"
#include "fileobjects/FileList.h"
#include "mend/Globals.h"

int recurseAndTest() {
  int foundSoFar = 0;
  FileList* list = CurrentDirectory::insideDirectory("*");
  if (list == nullptr) return 0;

  // Every folder is entered by its own complete path, so a failed return
  // from one subtree does not mislead the rest of the listing. The
  // platform reports no directory links, so the walk cannot loop.
  FileList::Cursor c(*list);
  for (c.setToFirst(); c.isValid(); c.setToNext()) {
    FileItem* entry = c.element();
    if (entry->isDirectory()) {
      std::string name = entry->name();
      if (name != "." && name != ".." && CurrentDirectory::pushDirectory(*entry) == 1) {
        foundSoFar += recurseAndTest();
        CurrentDirectory::popDirectory();
      }
      delete entry;
    } else if (entry->isFile()) {
      foundSoFar += vellData.testAgainst(entry);
    }
  }
  delete list;
  return foundSoFar;
}
