#include "revert/UndoReader.h"

UndoReader::UndoReader(std::istream& in) : in_(in) {}

UndoReader::Step UndoReader::next(UndoRecord& record) {
  record.orig.clear();
  record.mod.clear();
  if (atEnd_) return Step::End;
  record.orig = readLine();
  if (atEnd_ && !failed_) {
    return record.orig.empty() ? Step::End : Step::Incomplete;
  }
  if (!failed_) record.mod = readLine();
  // A line cut short by a read error must not be taken for a path.
  if (failed_) {
    record.orig.clear();
    record.mod.clear();
    return Step::Incomplete;
  }
  return Step::Record;
}

std::string UndoReader::readLine() {
  std::string line;
  if (atEnd_) return line;
  std::getline(in_, line, '\n');
  // Running out of data sets failbit with eofbit; failbit alone or badbit
  // is a read error, which must end the replay rather than repeat it.
  if (in_.bad() || (in_.fail() && !in_.eof())) failed_ = true;
  if (in_.eof() || failed_) atEnd_ = true;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // A path goes to the file services as a C string: cut it where they
  // would, so that what is reported is what is renamed.
  const std::string::size_type nul = line.find('\0');
  if (nul != std::string::npos) line.erase(nul);
  return line;
}
