#ifndef VELL_FILEOBJECTS_FILEOBJECT_H
#define VELL_FILEOBJECTS_FILEOBJECT_H

#include "fileobjects/FileItem.h"
#include "platform/ContainerObject.h"

// Shows one entry as an item of a container control: its name as the icon
// text, the shell's icon for it as the icon. The entry is not owned; it
// must outlive the object.
class FileObject : public plat::ContainerObject {
 public:
  explicit FileObject(FileItem* s);
  ~FileObject() override;

  // What the entry is; 0 when the object shows no entry.
  int isDirectory() const { return item != nullptr ? item->isDirectory() : 0; }
  int isFile() const { return item != nullptr ? item->isFile() : 0; }
  int isDrive() const { return item != nullptr ? item->isDrive() : 0; }
  FileItem* data() const { return item; }

 private:
  FileItem* item;
};

#endif
