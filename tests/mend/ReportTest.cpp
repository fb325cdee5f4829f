/*
 * Checks the report that VellFileList::print writes for each name with a kept copy, and that
 * FileData::print writes nothing for one without. A block starts with 69 dashes; the kept copy is
 * listed as "File:" and each superseded copy as "Old version:" when its directory is on the path
 * or "Inert version:" when it is not, in bag order. Lines end in CRLF, and dates print as
 * month/day/year hour:minute:second with space-padded fields.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "fileobjects/FileItem.h"
#include "mend/Globals.h"
#include "tests/mend/MendTestSupport.h"

namespace {

class Report : public ::testing::Test {
 protected:
  void SetUp() override { path = "C:\\WINNT\\SYSTEM32;C:\\WINNT;C:\\TOOLS\\BIN"; }
  void TearDown() override { path.clear(); }

  void offer(FileItem* f) {
    mtest::CoutCapture out;
    t.list.testAgainst(f);
  }
  std::string blocks() {
    std::ostringstream o;
    t.list.print(o);
    return o.str();
  }

  mtest::Table t;
};

TEST_F(Report, BlocksOfKeptCopiesWithTheirSupersededCopies) {
  // Found in this order: VELL.EXE and VELL.DLL first, so blocks follow the
  // names' order, not the order found.
  offer(mtest::fileAt("C:\\TOOLS\\BIN", "VELL.EXE", 1998, 11, 30, 17, 45, 4));
  offer(mtest::fileAt("C:\\TOOLS\\BIN", "VELL.DLL", 1998, 11, 30, 17, 45, 2));
  offer(mtest::fileAt("C:\\WINNT\\SYSTEM32", "VELL.DLL", 1997, 3, 9, 8, 15, 30));
  offer(mtest::fileAt("D:\\OLD", "VELL.DLL", 1996, 6, 1, 12, 0, 0));
  const std::string dashes(69, '-');
  // Padding is with spaces, not zeros: 2 seconds prints as " 2" and March 9 as " 3/ 9".
  EXPECT_EQ(dashes + "\r\n" +
                "File:          C:\\TOOLS\\BIN\\VELL.DLL @ 11/30/1998 17:45: 2\r\n"
                "Old version:   C:\\WINNT\\SYSTEM32\\VELL.DLL @  3/ 9/1997  8:15:30\r\n"
                "Inert version: D:\\OLD\\VELL.DLL @  6/ 1/1996 12: 0: 0\r\n" +
                dashes + "\r\n" +
                "File:          C:\\TOOLS\\BIN\\VELL.EXE @ 11/30/1998 17:45: 4\r\n",
            blocks());
}

TEST_F(Report, NamesWithoutAKeptCopyAreLeftOut) {
  offer(mtest::fileAt("D:\\OLD", "VLNET.DLL", 2001, 1, 1, 0, 0, 0));
  offer(mtest::fileAt("D:\\OLDER", "VLNET.DLL", 2001, 1, 1, 0, 0, 0));
  // Without a kept copy, neither the list nor the entry writes anything.
  EXPECT_EQ("", blocks());
  std::ostringstream o;
  t.entry("VLNET.DLL").print(o);
  EXPECT_EQ("", o.str());
}

TEST_F(Report, ADisplacedKeptCopyIsListedAfterThoseBeforeIt) {
  offer(mtest::fileAt("C:\\TOOLS\\BIN", "VLXFER.DLL", 2001, 1, 1, 0, 0, 0));
  offer(mtest::fileAt("C:\\TOOLS", "VLXFER.DLL", 2000, 1, 1, 0, 0, 0));  // still "Old"
  offer(mtest::fileAt("E:\\", "VLXFER.DLL", 2002, 1, 1, 0, 0, 0));  // root, newer
  EXPECT_EQ(std::string(69, '-') + "\r\n" +
                "File:          E:\\\\VLXFER.DLL @  1/ 1/2002  0: 0: 0\r\n"
                "Old version:   C:\\TOOLS\\VLXFER.DLL @  1/ 1/2000  0: 0: 0\r\n"
                "Old version:   C:\\TOOLS\\BIN\\VLXFER.DLL @  1/ 1/2001  0: 0: 0\r\n",
            blocks());
}

}  // namespace
