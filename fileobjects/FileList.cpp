/*
 * Constructs the list and passes 100 to its base.
 */
#include "fileobjects/FileList.h"

FileList::FileList() : plat::KeySortedSet<FileItem*, std::string>(100) {}

FileList::~FileList() = default;
