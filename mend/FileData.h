#ifndef VELL_MEND_FILEDATA_H
#define VELL_MEND_FILEDATA_H

#include <ostream>
#include <string>

class FileItem;
class FileBag;

// One interpreter file name of the table: the string itself is the name
// and the table's key. The scan fills in the copies it finds.
class FileData : public std::string {
 public:
  explicit FileData(const std::string& s);
  FileData(const std::string& s, int r);
  FileData(const FileData&) = delete;
  FileData& operator=(const FileData&) = delete;

  // The report block of this name after its dash line; nothing when no
  // copy is kept.
  std::ostream& print(std::ostream& o) const;

  FileItem* mostRecent = nullptr;  // the kept copy
  FileBag* badFiles = nullptr;     // superseded copies; made with the first
  int inSys = 0;                   // 1: may also live in the system directory
};

#endif
