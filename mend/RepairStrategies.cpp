#include <iostream>
#include <string>

#include "fileobjects/CurrentDirectory.h"
#include "fileobjects/FileItem.h"
#include "mend/FileBag.h"
#include "mend/Globals.h"
#include "mend/UndoFile.h"
#include "mend/VellFileList.h"
#include "platform/Crt.h"
#include "platform/ReadEnv.h"
#include "platform/Strings.h"

namespace {

// Sets one superseded copy aside as "#." plus its name in its own
// directory. Its undo record reaches the disk before the rename, so that
// no rename ever stands without its record, whenever the process may die;
// when the rename then fails, the record is taken out again. 0 when the
// copy could not be set aside that way (the reason is on the console).
int setAside(const FileItem* x, int& count) {
  const std::string cp = x->asCompletePath();
  const std::string newName = x->path() + "\\#." + x->name();

  if (undo == nullptr) {
    std::cout << "Error:  No undo file is open; " << cp << " was not renamed." << std::endl;
    return 0;
  }
  if (undo->writeRecord(cp, newName) == 0) {
    std::cout << "Error:  The undo record for " << cp << " could not be written to "
              << UndoFile::fileName << "." << std::endl;
    std::cout << "The file was not renamed." << std::endl;
    return 0;
  }
  if (CurrentDirectory::renameFile(cp, newName) == 0) {
    std::cout << "Error:  Rename of " << cp << " to " << newName << " failed." << std::endl;
    std::cout << "Reboot and try again." << std::endl;
    if (undo->dropLastRecord() == 0)
      std::cout << "Error:  Its undo record could not be taken out of " << UndoFile::fileName
                << "; vellback will say that it cannot undo it." << std::endl;
    return 0;
  }
  ++count;
  return 1;
}

// The path test of this repair: plain text, no directory boundaries.
bool beginsWith(const std::string& s, const std::string& text) {
  return plat::indexOf(s, text) == 1;
}

}  // namespace

int VellFileList::renameMostRecent() const {
  int count = 0;
  Cursor c(*this);
  for (c.setToFirst(); c.isValid(); c.setToNext()) {
    const FileData* d = c.element();
    // A name without a kept copy keeps all its copies: there would be
    // nothing left to use.
    if (d->mostRecent == nullptr || d->badFiles == nullptr) continue;
    FileBag::Cursor b(*d->badFiles);
    for (b.setToFirst(); b.isValid(); b.setToNext())
      if (setAside(b.element(), count) == 0) return -1;
  }
  return count;
}

int VellFileList::renameKestrelCOB() const {
  const char* cobol = readenv("KESTRELPATH", "COMMON");
  std::string cobPath = cobol != nullptr ? cobol : "";
  const char* systemRoot = plat::getenv("SystemRoot");
  std::string ntpath = std::string(systemRoot != nullptr ? systemRoot : "") + "\\SYSTEM32";
  plat::upperCase(ntpath);
  plat::upperCase(cobPath);

  if (plat::indexOf(path, cobPath) == 0) {
    std::cout << "The path of the COBOL installation is nowhere in the executable path."
              << std::endl;
    std::cout << "Please check your installation." << std::endl;
    return -1;
  }

  int count = 0;
  Cursor c(*this);
  for (c.setToFirst(); c.isValid(); c.setToNext()) {
    const FileData* d = c.element();
    if (d->mostRecent == nullptr || d->badFiles == nullptr) continue;
    const std::string fcp = d->mostRecent->asCompletePath();
    FileBag::Cursor b(*d->badFiles);

    if (d->inSys == 1 && !beginsWith(fcp, cobPath) && !beginsWith(fcp, ntpath)) {
      std::cout << "Warning:  None of these files are in one of KestrelCOBOL installed directories."
                << std::endl;
      const std::string indent(14, ' ');
      std::cout << indent << fcp << std::endl;
      for (b.setToFirst(); b.isValid(); b.setToNext())
        std::cout << indent << b.element()->asCompletePath() << std::endl;
      continue;
    }

    for (b.setToFirst(); b.isValid(); b.setToNext()) {
      const FileItem* x = b.element();
      const std::string cp = x->asCompletePath();
      bool stays = beginsWith(cp, cobPath) && (d->inSys == 0 || beginsWith(cp, ntpath));
      if (!stays && setAside(x, count) == 0) return -1;
    }
  }
  return count;
}
