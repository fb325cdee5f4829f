// libFuzzer target: the undo file reader of vellback. Any bytes give
// records in step with the lines and then an end; never a crash, an
// endless replay, or a path holding a line feed or a NUL.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "revert/UndoReader.h"

namespace {

void require(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "undo reader: %s\n", what);
    std::abort();
  }
}

// A lone carriage return stays (as text mode keeps one that is not
// followed by a line feed); the file services refuse such a name.
bool cleanPath(const std::string& p) {
  return p.find('\n') == std::string::npos && p.find('\0') == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::size_t lineFeeds = 0;
  for (char c : bytes) lineFeeds += c == '\n';

  std::istringstream in(bytes, std::ios::in | std::ios::binary);
  UndoReader reader(in);
  UndoRecord record;
  std::size_t records = 0;
  UndoReader::Step step;
  while ((step = reader.next(record)) == UndoReader::Step::Record) {
    ++records;
    // Each record ends two lines, but a last one may lack its last line feed.
    require(2 * records - 1 <= lineFeeds, "no more records than the lines hold");
    require(cleanPath(record.orig) && cleanPath(record.mod), "a path is one line, no NUL");
  }
  if (step == UndoReader::Step::Incomplete) {
    require(!bytes.empty() && bytes.back() != '\n',
            "only a last line without its line feed leaves a record incomplete");
  }
  require(reader.atEnd(), "the reader stops only at the end of the data");
  require(reader.next(record) == UndoReader::Step::End, "after the end, only the end");
  return 0;
}
