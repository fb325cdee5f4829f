#ifndef VELL_FILEOBJECTS_FILEITEM_H
#define VELL_FILEOBJECTS_FILEITEM_H

#include <memory>
#include <ostream>
#include <string>

#include "platform/Icon.h"
#include "platform/WinApi.h"

class FileObject;

// One thing found in the file system: a file, a folder or a drive. Names
// are upper case; an entry never changes after construction.
class FileItem {
 public:
  // Virtual: the scan deletes file and folder entries through FileItem
  // pointers, and a drive entry owns one more string.
  virtual ~FileItem();
  FileItem(const FileItem&) = delete;
  FileItem& operator=(const FileItem&) = delete;

  virtual int isDirectory() const;
  virtual int isFile() const;
  virtual int isDrive() const;
  virtual std::string dirString() const;
  virtual std::string asCompletePath() const;
  virtual std::string path() const;
  virtual plat::IconHandle getIcon();

  std::string name() const;
  const std::string& key() const { return key_; }

  // -1, 0 or +1 as t was written earlier than, at the same time as, or
  // later than this entry.
  int compareLastWrite(const FileItem* t) const;

  // The last-write time in UTC as "mm/dd/yyyy hh:mm:ss", fields of width 2
  // filled with the stream's fill character; no newline.
  std::ostream& printLastWrite(std::ostream& o) const;

  // 1-based position of the entry's directory text in p; 0 when absent.
  int isFilePathIn(const std::string& p) const;

 protected:
  FileItem(const plat::WIN32_FIND_DATA* findData, const std::string& directory);
  explicit FileItem(const std::string& pathText);
  void setKey();

  std::string name_;
  plat::FILETIME lastWrite_{};
  plat::FILETIME lastAccess_{};
  plat::FILETIME creation_{};
  int isCreated_ = 0;
  std::string key_;
  // Never null. The entries of one listing share one copy of their
  // directory text.
  std::shared_ptr<const std::string> directory_;

  friend class FileObject;
};

// Writes the entry's dirString, nothing else.
std::ostream& operator<<(std::ostream& o, const FileItem& s);

#endif
