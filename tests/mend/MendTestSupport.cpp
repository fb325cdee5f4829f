/*
 * Builds file entries with fixed write times and owns what a test's VellFileList table holds. file
 * and fileAt turn a moment into 100 ns ticks since 1601-01-01 and fill a zeroed WIN32_FIND_DATA as
 * a directory listing would. Table::set plants kept and superseded copies from complete paths, and
 * kept and superseded read them back as complete paths. entry throws for a name the table lacks,
 * and the destructor frees each entry with its copies and bag.
 */
#include "tests/mend/MendTestSupport.h"

#include <cstring>
#include <stdexcept>

#include "fileobjects/File.h"
#include "mend/FileBag.h"
#include "platform/WinApi.h"

namespace mtest {

namespace {

// Days from 1601-01-01 to the given date (proleptic Gregorian).
long long daysSince1601(int y, int m, int d) {
  // Counts leap days before the year: for year 5, p = 4 gives 4*365 + 1 = 1461.
  auto daysBefore = [](long long year) {  // days from 0001-01-01 to year-01-01
    long long p = year - 1;
    return p * 365 + p / 4 - p / 100 + p / 400;
  };
  static const int start[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  // m must be 1 to 12. Worked: 2000-01-01 gives 730119 - 584388 + 0 + 0 + 0 = 145731 days.
  return daysBefore(y) - daysBefore(1601) + start[m - 1] + (leap && m > 2 ? 1 : 0) + d - 1;
}

FileItem* fileWithTicks(const std::string& dir, const std::string& name, unsigned long long t) {
  plat::WIN32_FIND_DATA data;
  std::memset(&data, 0, sizeof data);
  // 0x20 is the Windows archive attribute that a plain file carries.
  data.dwFileAttributes = 0x20;
  // The 64-bit tick count is split into the low and high 32-bit halves of the file time.
  data.ftLastWriteTime.dwLowDateTime = static_cast<plat::DWORD>(t & 0xFFFFFFFFu);
  data.ftLastWriteTime.dwHighDateTime = static_cast<plat::DWORD>(t >> 32);
  // Creation time equals write time, so either time read from the entry gives the same moment.
  data.ftCreationTime = data.ftLastWriteTime;
  // Copying at most size - 1 bytes leaves the memset's last zero, so a long name is cut but stays
  // terminated.
  std::strncpy(data.cFileName, name.c_str(), sizeof data.cFileName - 1);
  return new File(&data, dir);
}

}  // namespace

FileItem* file(const std::string& dir, const std::string& name, int second, long long ticks) {
  // 864000000000 is ticks per day (86400 s times 10^7); for example second 7 and ticks 1 add
  // 70000001 to the start of 2000.
  const unsigned long long y2000 =
      static_cast<unsigned long long>(daysSince1601(2000, 1, 1)) * 864000000000ULL;
  return fileWithTicks(dir, name,
                       y2000 + static_cast<unsigned long long>(second) * 10000000ULL +
                           static_cast<unsigned long long>(ticks));
}

FileItem* fileAt(const std::string& dir, const std::string& name, int year, int month,
                 int day, int hour, int minute, int second) {
  // The moment is summed in seconds, then scaled by 10^7 to ticks.
  unsigned long long seconds =
      static_cast<unsigned long long>(daysSince1601(year, month, day)) * 86400ULL +
      static_cast<unsigned long long>(hour * 3600 + minute * 60 + second);
  return fileWithTicks(dir, name, seconds * 10000000ULL);
}

// Frees what set or testAgainst attached to each entry; badFiles is null when nothing was
// superseded.
Table::~Table() {
  VellFileList::Cursor c(list);
  for (c.setToFirst(); c.isValid(); c.setToNext()) {
    FileData* d = c.element();
    delete d->mostRecent;
    if (d->badFiles != nullptr) {
      FileBag::Cursor b(*d->badFiles);
      for (b.setToFirst(); b.isValid(); b.setToNext()) delete b.element();
      delete d->badFiles;
    }
    delete d;
  }
}

const FileData& Table::entry(const std::string& name) const {
  FileData* const* d = list.elementWithKey(name);
  // Throwing makes a misspelled name fail the test at once instead of reading through a null
  // pointer.
  if (d == nullptr) throw std::runtime_error("no table entry " + name);
  return **d;
}

FileData& Table::entry(const std::string& name) {
  return const_cast<FileData&>(static_cast<const Table*>(this)->entry(name));
}

namespace {

FileItem* fromPath(const std::string& complete) {
  // Both root forms end as the directory "E:\": for "E:\VLNET.DLL" the cut leaves "E:", and for E:
  // followed by two backslashes it leaves "E:\".
  std::string::size_type cut = complete.rfind('\\');
  std::string dir = complete.substr(0, cut);
  // A root keeps its backslash in the directory text, as the listing gives it.
  if (dir.size() == 2 || (dir.size() == 3 && dir[2] == '\\')) dir = dir.substr(0, 2) + "\\";
  return file(dir, complete.substr(cut + 1));
}

}  // namespace

void Table::set(const std::string& name, const std::string& kept,
                const std::vector<std::string>& superseded) {
  FileData& d = entry(name);
  if (!kept.empty()) d.mostRecent = fromPath(kept);
  // A bag is made only when there is something superseded, which matches superseded() giving an
  // empty list for a null bag.
  if (superseded.empty()) return;
  d.badFiles = new FileBag;
  for (const std::string& s : superseded) d.badFiles->add(fromPath(s));
}

std::vector<std::string> Table::superseded(const std::string& name) const {
  std::vector<std::string> paths;
  const FileData& d = entry(name);
  if (d.badFiles == nullptr) return paths;
  FileBag::Cursor b(*d.badFiles);
  // Paths come in the bag's cursor order, which the tests compare as the superseded order.
  for (b.setToFirst(); b.isValid(); b.setToNext()) paths.push_back(b.element()->asCompletePath());
  return paths;
}

std::string Table::kept(const std::string& name) const {
  const FileData& d = entry(name);
  return d.mostRecent == nullptr ? "" : d.mostRecent->asCompletePath();
}

}  // namespace mtest
