/*
 * Builds FileLists from the file system. insideDirectory turns each match of a search pattern into
 * a Folder or a File entry, availableDrives makes a Volume for each letter whose volume can be
 * queried, and a stream operator prints a list one entry per line. The lists and the entries they
 * keep are allocated here and handed to the caller.
 */
#include <algorithm>

#include "fileobjects/CurrentDirectory.h"
#include "fileobjects/File.h"
#include "fileobjects/FileList.h"
#include "fileobjects/Folder.h"
#include "fileobjects/Volume.h"
#include "platform/WinApi.h"

FileList* CurrentDirectory::insideDirectory(const std::string& search) {
  // Read before searching: every entry carries this text as its directory.
  std::string directory = workingDirectory("");
  FileList* list = new FileList;
  plat::WIN32_FIND_DATA findData;
  plat::HANDLE handle = plat::FindFirstFileA(search.c_str(), &findData);
  // A pattern with no match, or a directory that cannot be read, gives null rather than an empty
  // list, so the list made above is freed first.
  if (handle == plat::INVALID_HANDLE_VALUE) {
    delete list;
    return nullptr;
  }
  do {
    FileItem* entry;
    if (findData.dwFileAttributes & plat::FILE_ATTRIBUTE_DIRECTORY)
      entry = new Folder(&findData, directory);
    else
      entry = new File(&findData, directory);
    // A name whose key is taken (a case twin) never reaches the caller.
    if (!list->add(entry)) delete entry;
  } while (plat::FindNextFileA(handle, &findData));
  plat::FindClose(handle);
  return list;
}

FileList* CurrentDirectory::availableDrives() {
  FileList* list = new FileList;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::string driveRoot = std::string(1, letter) + ":\\";
    // A: goes straight to the volume query.
    if (letter != 'A' && isValid(driveRoot) == 0) continue;
    char volumeName[1000] = "";
    char fileSystemName[100] = "";
    plat::DWORD serialNumber = 0, maximumComponentLength = 0, flags = 0;
    if (!plat::GetVolumeInformationA(driveRoot.c_str(), volumeName,
                                     sizeof volumeName, &serialNumber,
                                     &maximumComponentLength, &flags,
                                     fileSystemName, sizeof fileSystemName))
      continue;
    // The label stops at its first zero, or at the end of the buffer when it holds none.
    std::string label(volumeName,
                      std::find(volumeName, volumeName + sizeof volumeName, '\0'));
    FileItem* drive = new Volume(std::string(1, letter) + ":", label);
    if (!list->add(drive)) delete drive;
  }
  return list;
}

std::ostream& operator<<(std::ostream& o, const FileList& l) {
  FileList::Cursor cursor(l);
  for (cursor.setToFirst(); cursor.isValid(); cursor.setToNext()) {
    o << *cursor.element() << "\n";
    o.flush();
  }
  return o;
}
