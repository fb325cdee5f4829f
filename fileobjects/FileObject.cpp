#include "fileobjects/FileObject.h"

FileObject::FileObject(FileItem* s) : plat::ContainerObject(), item(s) {
  // Without an entry there is nothing to show: empty text, no icon.
  if (item == nullptr) return;
  setIconText(item->name());
  setIcon(item->getIcon());
}

FileObject::~FileObject() = default;
