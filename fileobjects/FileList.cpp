#include "fileobjects/FileList.h"

const std::string& key(FileItem* const& item) { return item->key(); }

FileList::FileList() : plat::KeySortedSet<FileItem*, std::string>(100) {}

FileList::~FileList() = default;
