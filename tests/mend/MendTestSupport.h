#ifndef VELL_TESTS_MEND_MENDTESTSUPPORT_H
#define VELL_TESTS_MEND_MENDTESTSUPPORT_H

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "mend/VellFileList.h"

class FileItem;

namespace mtest {

// A file entry as the listing of the directory dir makes it, written at
// the given second of 1 January 2000 UTC (plus ticks of 100 ns).
FileItem* file(const std::string& dir, const std::string& name, int second = 0,
               long long ticks = 0);

// The same, written at the given moment in UTC.
FileItem* fileAt(const std::string& dir, const std::string& name, int year, int month,
                 int day, int hour, int minute, int second);

// What one test's table holds; frees it all at the end, which the
// program itself never does.
class Table {
 public:
  Table() = default;
  ~Table();
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  VellFileList list;
  const FileData& entry(const std::string& name) const;
  FileData& entry(const std::string& name);
  // Sets an entry's copies directly: the kept copy (none for "") and the
  // superseded ones, each a complete path.
  void set(const std::string& name, const std::string& kept,
           const std::vector<std::string>& superseded);
  // The complete paths of an entry's superseded copies, in bag order.
  std::vector<std::string> superseded(const std::string& name) const;
  std::string kept(const std::string& name) const;  // "" when none
};

// Takes whatever is written to std::cout while it lives.
class CoutCapture {
 public:
  CoutCapture() : old_(std::cout.rdbuf(text_.rdbuf())) {}
  ~CoutCapture() { std::cout.rdbuf(old_); }
  CoutCapture(const CoutCapture&) = delete;
  CoutCapture& operator=(const CoutCapture&) = delete;
  std::string text() const { return text_.str(); }

 private:
  std::ostringstream text_;
  std::streambuf* old_;
};

}  // namespace mtest

#endif
