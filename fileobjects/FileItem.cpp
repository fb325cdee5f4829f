#include "fileobjects/FileItem.h"

#include <algorithm>
#include <iomanip>

#include "platform/Strings.h"

namespace {

// The find data's name stops at its terminating zero, or at the end of the
// field should a zero be missing.
std::string fileNameOf(const plat::WIN32_FIND_DATA* findData) {
  const char* begin = findData->cFileName;
  const char* end = begin + plat::MAX_PATH;
  return std::string(begin, std::find(begin, end, '\0'));
}

// A listing makes every entry with the same directory text: the last text
// is kept, so that an entry of a listing allocates nothing for it.
std::shared_ptr<const std::string> sharedDirectory(const std::string& directory) {
  static std::shared_ptr<const std::string> last;
  if (!last || *last != directory) last = std::make_shared<const std::string>(directory);
  return last;
}

}  // namespace

FileItem::FileItem(const plat::WIN32_FIND_DATA* findData,
                   const std::string& directory)
    : name_(fileNameOf(findData)),
      lastWrite_(findData->ftLastWriteTime),
      creation_(findData->ftCreationTime),
      directory_(sharedDirectory(directory)) {
  plat::upperCase(name_);
}

FileItem::FileItem(const std::string& pathText) {
  // Everything after the last backslash is the name, everything before it
  // the directory; the backslash itself belongs to neither.
  std::size_t p = pathText.rfind('\\');
  std::string directory;
  if (p == std::string::npos) {
    name_ = pathText;
  } else {
    name_ = pathText.substr(p + 1);
    directory = pathText.substr(0, p);
  }
  plat::upperCase(name_);
  plat::upperCase(directory);
  directory_ = std::make_shared<const std::string>(std::move(directory));
}

FileItem::~FileItem() = default;

void FileItem::setKey() { key_ = dirString(); }

int FileItem::isDirectory() const { return 0; }
int FileItem::isFile() const { return 0; }
int FileItem::isDrive() const { return 0; }

std::string FileItem::dirString() const { return name_; }

std::string FileItem::asCompletePath() const {
  // A file listed in a drive root keeps the root's backslash, so its path
  // holds two in a row; the report and the undo file carry that form.
  std::string result = *directory_ + "\\" + name_;
  plat::upperCase(result);
  return result;
}

std::string FileItem::path() const { return *directory_; }

std::string FileItem::name() const { return name_; }

int FileItem::compareLastWrite(const FileItem* t) const {
  return plat::CompareFileTime(&t->lastWrite_, &lastWrite_);
}

std::ostream& FileItem::printLastWrite(std::ostream& o) const {
  plat::SYSTEMTIME st;
  if (!plat::FileTimeToSystemTime(&lastWrite_, &st)) {
    o << "Time Conversion Failed";
    return o;
  }
  o << std::setw(2) << st.wMonth << "/" << std::setw(2) << st.wDay << "/"
    << std::setw(2) << st.wYear << " " << std::setw(2) << st.wHour << ":"
    << std::setw(2) << st.wMinute << ":" << std::setw(2) << st.wSecond;
  return o;
}

int FileItem::isFilePathIn(const std::string& p) const {
  return static_cast<int>(plat::indexOf(p, *directory_));
}

std::ostream& operator<<(std::ostream& o, const FileItem& s) {
  return o << s.dirString();
}
