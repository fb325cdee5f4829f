/*
 * Tests UndoReader, which reads an undo file as pairs of lines, the original path and then the
 * modified one. next fills an UndoRecord and returns Record, End or Incomplete. readAll gathers
 * the steps up to the first one that is not Record. The case table covers line endings: CR LF or
 * LF ends a line, a lone CR inside a line stays, and a final CR at the end of the data goes. A NUL
 * cuts the line. FailingBuf gives bytes and then throws, to show how a read error ends the data.
 */
#include "revert/UndoReader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Step = UndoReader::Step;

// One step together with the record as next left it; == and << let gtest compare and print whole
// sequences.
struct Read {
  Step step;
  std::string orig;
  std::string mod;
  bool operator==(const Read& o) const {
    return step == o.step && orig == o.orig && mod == o.mod;
  }
};

std::ostream& operator<<(std::ostream& os, const Read& r) {
  // The names follow the order of the Step enumerators, Record, End and Incomplete, because the
  // step is used as an index.
  const char* names[] = {"Record", "End", "Incomplete"};
  return os << names[static_cast<int>(r.step)] << "(\"" << r.orig << "\", \""
            << r.mod << "\")";
}

// Every step up to and including the one that stops the replay; the bound
// turns a reader that never ends into a failure instead of a hang.
std::vector<Read> readAll(std::istream& in) {
  UndoReader reader(in);
  std::vector<Read> steps;
  UndoRecord record;
  for (int i = 0; i < 1000; ++i) {
    const Step step = reader.next(record);
    // The record is copied after every step, so the final End or Incomplete entry shows what next
    // left in it.
    steps.push_back({step, record.orig, record.mod});
    if (step != Step::Record) break;
  }
  return steps;
}

std::vector<Read> readAll(const std::string& bytes) {
  std::istringstream in(bytes);
  return readAll(in);
}

Read rec(const std::string& orig, const std::string& mod) {
  return {Step::Record, orig, mod};
}
const Read end{Step::End, "", ""};
// An incomplete step keeps the line it read as orig, with no mod.
Read incomplete(const std::string& orig) {
  return {Step::Incomplete, orig, ""};
}

struct Case {
  const char* name;
  std::string bytes;
  std::vector<Read> expected;
};

// A 10000-byte line must be read whole. Lines of 499 and 500 bytes must each come as one line, so
// the next record is still C, D.
const std::string kLong(10000, 'L');
const std::string k499(499, 'N');
const std::string k500(500, 'F');

const Case kCases[] = {
    {"EmptyFile", "", {end}},
    {"TwoRecordsCrLf",
     "C:\\T\\A.DLL\r\nC:\\T\\#.A.DLL\r\nC:\\\\B.DLL\r\nC:\\\\#.B.DLL\r\n",
     {rec("C:\\T\\A.DLL", "C:\\T\\#.A.DLL"),
      rec("C:\\\\B.DLL", "C:\\\\#.B.DLL"), end}},
    {"TwoRecordsLf", "A\nB\nC\nD\n", {rec("A", "B"), rec("C", "D"), end}},
    {"LastLine2WithoutLineFeed", "A\r\nB\r\nC\r\nD",
     {rec("A", "B"), rec("C", "D"), end}},
    {"LastLine2EndsInCrWithoutLineFeed", "A\r\nB\r", {rec("A", "B"), end}},
    {"LastLine1WithLineFeedReadsEmptyLine2", "A\r\nB\r\nC\r\n",
     {rec("A", "B"), rec("C", ""), end}},
    {"LastLine1WithoutLineFeedIsIncomplete", "A\r\nB\r\nC",
     {rec("A", "B"), incomplete("C")}},
    {"OnlyLine1WithoutLineFeed", "C:\\T\\A.DLL", {incomplete("C:\\T\\A.DLL")}},
    {"TrailingEmptyLineGivesOneEmptyPass", "A\r\nB\r\n\r\n",
     {rec("A", "B"), rec("", ""), end}},
    {"TrailingEmptyLineLf", "A\nB\n\n", {rec("A", "B"), rec("", ""), end}},
    {"LoneLineFeed", "\n", {rec("", ""), end}},
    {"LongLineReadWhole", kLong + "\r\nX\r\nC\r\nD\r\n",
     {rec(kLong, "X"), rec("C", "D"), end}},
    {"LinesOf499And500KeepRecordsInStep",
     k499 + "\r\n" + k500 + "\r\nC\r\nD\r\n",
     {rec(k499, k500), rec("C", "D"), end}},
    {"LoneCrInsideLineKept", "A\rX\r\nB\rY\r\n", {rec("A\rX", "B\rY"), end}},
    {"OnlyOneCrEndsALine", "A\r\r\nB\r\n", {rec("A\r", "B"), end}},
    {"MixedLineEnds", "A\nB\r\nC\r\nD\n", {rec("A", "B"), rec("C", "D"), end}},
    {"NulCutsThePathAsTheFileServicesWould",
     std::string("A\0junk\r\nB\r\n", 11), {rec("A", "B"), end}},
};

// Failure messages show the case name instead of its raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class UndoReaderCases : public ::testing::TestWithParam<Case> {};

TEST_P(UndoReaderCases, ReadsRecordsInStep) {
  EXPECT_EQ(readAll(GetParam().bytes), GetParam().expected);
}

// Each case name becomes the test's name, so the names keep to letters and digits as gtest needs.
INSTANTIATE_TEST_SUITE_P(Files, UndoReaderCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

TEST(UndoReader, ReadLineReportsEndOnlyWhenDataRunsOut) {
  std::istringstream in("abc\ndef");
  UndoReader reader(in);
  EXPECT_EQ(reader.readLine(), "abc");
  EXPECT_FALSE(reader.atEnd());
  EXPECT_EQ(reader.readLine(), "def");
  EXPECT_TRUE(reader.atEnd());
  // After the end, readLine keeps returning "" and the reader stays at the end without failing.
  EXPECT_EQ(reader.readLine(), "");
  EXPECT_TRUE(reader.atEnd());
  EXPECT_FALSE(reader.failed());
}

TEST(UndoReader, LineFeedAtEndOfDataIsNotEnd) {
  std::istringstream in("abc\n");
  UndoReader reader(in);
  EXPECT_EQ(reader.readLine(), "abc");
  EXPECT_FALSE(reader.atEnd());
  EXPECT_EQ(reader.readLine(), "");
  EXPECT_TRUE(reader.atEnd());
}

TEST(UndoReader, EndStaysEnd) {
  std::istringstream in("A\nB\n");
  UndoReader reader(in);
  UndoRecord record;
  // Once the data is done, every further next returns End and clears both lines of the record.
  ASSERT_EQ(reader.next(record), Step::Record);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(reader.next(record), Step::End);
    EXPECT_EQ(record.orig, "");
    EXPECT_EQ(record.mod, "");
  }
}

// A device that gives some bytes and then fails, as a disk read error does.
class FailingBuf : public std::streambuf {
 public:
  explicit FailingBuf(std::string data) : data_(std::move(data)) {
    // All data is in the get area, so the stream reads it without calling underflow. Only when it
    // runs out does underflow throw, and the istream turns that into a bad state.
    setg(&data_[0], &data_[0], &data_[0] + data_.size());
  }

 protected:
  int_type underflow() override { throw std::runtime_error("read error"); }

 private:
  std::string data_;
};

TEST(UndoReader, ReadErrorEndsTheDataAndIsReported) {
  FailingBuf buf("A\r\nB\r\nC\r\n");
  std::istream in(&buf);
  UndoReader reader(in);
  UndoRecord record;
  ASSERT_EQ(reader.next(record), Step::Record);
  EXPECT_EQ(record.orig, "A");
  EXPECT_EQ(record.mod, "B");
  // Line 1 "C" is read; line 2 meets the failure, and the record goes.
  EXPECT_EQ(reader.next(record), Step::Incomplete);
  EXPECT_EQ(record.orig, "");
  EXPECT_EQ(record.mod, "");
  EXPECT_TRUE(reader.failed());
  EXPECT_TRUE(reader.atEnd());
  EXPECT_EQ(reader.next(record), Step::End);
}

TEST(UndoReader, ReadErrorInsideALineGivesNoPartOfIt) {
  FailingBuf buf("C:\\VLNET.DLL\r\nC:\\#.VL");
  std::istream in(&buf);
  EXPECT_EQ(readAll(in), std::vector<Read>{incomplete("")});
}

// The very first read fails, so the reader must stop at once; the bound in readAll turns a loop
// into a failure.
TEST(UndoReader, StreamThatFailsAtOnceStopsWithoutALoop) {
  FailingBuf buf("");
  std::istream in(&buf);
  EXPECT_EQ(readAll(in), std::vector<Read>{incomplete("")});
}

}  // namespace
