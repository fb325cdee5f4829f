#ifndef VELL_FILEOBJECTS_EFOLDER_H
#define VELL_FILEOBJECTS_EFOLDER_H

// The file-system objects, whole.
#include "fileobjects/CurrentDirectory.h"
#include "fileobjects/File.h"
#include "fileobjects/FileItem.h"
#include "fileobjects/FileList.h"
#include "fileobjects/Folder.h"
#include "fileobjects/Volume.h"

#endif
