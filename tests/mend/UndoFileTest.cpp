/*
 * Tests UndoFile, which keeps a record file named vellmend.und in the current directory. The
 * fixture makes a directory and changes the host's working directory into it, and each test then
 * checks the bytes on disk. A caller creates the file, writes records, may take out the newest
 * one, and closes it. Each call returns 1 for success and 0 for refusal.
 */
#include <gtest/gtest.h>

#include "mend/UndoFile.h"
#include "tests/support/TempMachine.h"

namespace {

class UndoFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m.makeDir("start");
    m.hostChdir("start");
  }
  vtest::TempMachine m;
};

TEST_F(UndoFileTest, RecordsAreTwoLinesEndedByCrLf) {
  // A leftover file must not survive: create truncates it to nothing before any record is written.
  m.makeFile("start/vellmend.und", "an older repair's records\r\n");
  UndoFile f;
  ASSERT_EQ(1, f.create());
  EXPECT_EQ("", m.readFile("start/vellmend.und"));  // emptied at once
  EXPECT_EQ(1, f.writeRecord("C:\\TOOLS\\VELL.DLL", "C:\\TOOLS\\#.VELL.DLL"));
  // On the disk before the file is closed.
  EXPECT_EQ("C:\\TOOLS\\VELL.DLL\r\nC:\\TOOLS\\#.VELL.DLL\r\n", m.readFile("start/vellmend.und"));
  // Doubled backslashes are written unchanged, so the paths go out byte for byte.
  EXPECT_EQ(1, f.writeRecord("C:\\\\VELL.EXE", "C:\\\\#.VELL.EXE"));
  EXPECT_EQ(1, f.close());
  EXPECT_EQ(
      "C:\\TOOLS\\VELL.DLL\r\nC:\\TOOLS\\#.VELL.DLL\r\n"
      "C:\\\\VELL.EXE\r\nC:\\\\#.VELL.EXE\r\n",
      m.readFile("start/vellmend.und"));
}

TEST_F(UndoFileTest, AFolderOfThatNameCannotBeCreated) {
  // A directory already holding the file's name makes create fail, and writeRecord then refuses as
  // well.
  m.makeDir("start/vellmend.und");
  UndoFile f;
  EXPECT_EQ(0, f.create());
  EXPECT_EQ(0, f.writeRecord("C:\\A", "C:\\#.A"));
  EXPECT_TRUE(m.isDir("start/vellmend.und"));
}

TEST_F(UndoFileTest, AFullDeviceTakesNoRecord) {
  // A link to /dev/full lets the open succeed while every write fails, so the refusal here comes
  // from writeRecord itself.
  m.makeLink("/dev/full", "start/vellmend.und");
  UndoFile f;
  ASSERT_EQ(1, f.create());
  EXPECT_EQ(0, f.writeRecord("C:\\TOOLS\\VELL.DLL", "C:\\TOOLS\\#.VELL.DLL"));
}

TEST_F(UndoFileTest, TheLastRecordCanBeTakenOutOnce) {
  UndoFile f;
  EXPECT_EQ(0, f.dropLastRecord());  // nothing written yet
  ASSERT_EQ(1, f.create());
  EXPECT_EQ(0, f.dropLastRecord());
  ASSERT_EQ(1, f.writeRecord("C:\\A\\VELL.DLL", "C:\\A\\#.VELL.DLL"));
  ASSERT_EQ(1, f.writeRecord("C:\\B\\VELL.DLL", "C:\\B\\#.VELL.DLL"));
  // Only one step back is kept. After the newer of two records is dropped, a second drop returns 0
  // and the older record stays on disk.
  EXPECT_EQ(1, f.dropLastRecord());
  EXPECT_EQ("C:\\A\\VELL.DLL\r\nC:\\A\\#.VELL.DLL\r\n", m.readFile("start/vellmend.und"));
  EXPECT_EQ(0, f.dropLastRecord());  // the record before it stays
  // The next record follows the first, with nothing of the dropped one.
  ASSERT_EQ(1, f.writeRecord("C:\\C\\VELL.DLL", "C:\\C\\#.VELL.DLL"));
  EXPECT_EQ(1, f.close());
  EXPECT_EQ(
      "C:\\A\\VELL.DLL\r\nC:\\A\\#.VELL.DLL\r\n"
      "C:\\C\\VELL.DLL\r\nC:\\C\\#.VELL.DLL\r\n",
      m.readFile("start/vellmend.und"));
}

TEST_F(UndoFileTest, NothingIsWrittenOnceClosed) {
  UndoFile f;
  ASSERT_EQ(1, f.create());
  EXPECT_EQ(1, f.close());
  // Writing after close returns 0 and leaves the emptied file as it was.
  EXPECT_EQ(0, f.writeRecord("C:\\A", "C:\\#.A"));
  EXPECT_EQ("", m.readFile("start/vellmend.und"));
}

}  // namespace
