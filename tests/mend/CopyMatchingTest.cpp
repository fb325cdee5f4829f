/*
 * Tests how VellFileList::testAgainst sorts offered copies of the table's names: dropped,
 * announced, kept or superseded, and what numMultipleInstall then counts. Each test relies on the
 * global path, which SetUp fills and TearDown clears, because a copy can become the kept one only
 * if its directory text is found in path. Copies come from mtest::file with write times in seconds
 * after 2000, so later arguments mean newer files. Results are read back through Table::kept and
 * Table::superseded, while CoutCapture swallows the "Found file" lines that testAgainst prints.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "fileobjects/FileItem.h"
#include "mend/Globals.h"
#include "tests/mend/MendTestSupport.h"

namespace {

using Paths = std::vector<std::string>;

class CopyMatching : public ::testing::Test {
 protected:
  void SetUp() override { path = "C:\\WINNT\\SYSTEM32;C:\\TOOLS\\BIN"; }
  void TearDown() override { path.clear(); }

  // Offers a copy and gives what testAgainst answered.
  int offer(const std::string& dir, const std::string& name, int second, long long ticks = 0) {
    // testAgainst answers 1 for a name in the table and 0 otherwise; ticks adds units of 100 ns to
    // the given second.
    return t.list.testAgainst(mtest::file(dir, name, second, ticks));
  }

  mtest::Table t;
};

TEST_F(CopyMatching, NamesOutsideTheTableAreDroppedSilently) {
  mtest::CoutCapture out;
  EXPECT_EQ(0, offer("C:\\TOOLS\\BIN", "NOTEPAD.EXE", 0));
  EXPECT_EQ(0, offer("C:\\TOOLS\\BIN", "#.VELL.DLL", 0));  // set aside before
  EXPECT_EQ(0, offer("C:\\TOOLS\\BIN", "VELL.DLL.BAK", 0));
  EXPECT_EQ(0, offer("C:\\TOOLS\\BIN", "XVELL.DLL", 0));
  // A dropped name leaves no console line and no count.
  EXPECT_EQ("", out.text());
  EXPECT_EQ(0, t.list.numMultipleInstall());
}

TEST_F(CopyMatching, EveryMatchIsAnnouncedAtOnceAndNamesMayBeAnyCase) {
  mtest::CoutCapture out;
  EXPECT_EQ(1, offer("C:\\TOOLS\\BIN", "vell.dll", 0));
  EXPECT_EQ(1, offer("D:\\", "VellW.Exe", 0));
  EXPECT_EQ(1, offer("D:\\OLD", "VELL.DLL", 0));
  EXPECT_EQ(
      "   ...Found file C:\\TOOLS\\BIN\\VELL.DLL\n"
      "   ...Found file D:\\\\VELLW.EXE\n"
      "   ...Found file D:\\OLD\\VELL.DLL\n",
      out.text());
}

// Trace: D:\NEW at 50 is off the path and goes to superseded; C:\TOOLS\BIN at 1 is on the path and
// is kept though older; E:\X at 2 beats the kept 1 and takes over even off the path, pushing
// C:\TOOLS\BIN behind D:\NEW. D:\NEW is not reconsidered although it is newer than E:\X.
TEST_F(CopyMatching, FirstCopyOnThePathIsKeptWhateverItsDate) {
  mtest::CoutCapture out;
  offer("D:\\NEW", "VELL.EXE", 50);       // off the path, newer
  offer("C:\\TOOLS\\BIN", "VELL.EXE", 1);  // on the path, older
  offer("E:\\X", "VELL.EXE", 2);           // newer than the kept copy
  EXPECT_EQ("E:\\X\\VELL.EXE", t.kept("VELL.EXE"));
  EXPECT_EQ(t.superseded("VELL.EXE"), (Paths{"D:\\NEW\\VELL.EXE", "C:\\TOOLS\\BIN\\VELL.EXE"}));
}

// A copy must be strictly newer to take over, so the second one at the same second is only
// superseded.
TEST_F(CopyMatching, EqualDatesKeepTheCopyFoundFirst) {
  mtest::CoutCapture out;
  offer("C:\\TOOLS\\BIN", "VELL.EXE", 7);
  offer("C:\\WINNT\\SYSTEM32", "VELL.EXE", 7);
  EXPECT_EQ("C:\\TOOLS\\BIN\\VELL.EXE", t.kept("VELL.EXE"));
  EXPECT_EQ(t.superseded("VELL.EXE"), (Paths{"C:\\WINNT\\SYSTEM32\\VELL.EXE"}));
}

// Trace: 7 s is kept, 6 s is older and superseded, and 7 s plus one tick of 100 ns is strictly
// newer, so it takes over.
TEST_F(CopyMatching, OneTickNewerOffThePathTakesOver) {
  mtest::CoutCapture out;
  offer("C:\\TOOLS\\BIN", "VELL.EXE", 7);
  offer("D:\\OLD", "VELL.EXE", 6);
  offer("D:\\NEW", "VELL.EXE", 7, 1);
  EXPECT_EQ("D:\\NEW\\VELL.EXE", t.kept("VELL.EXE"));
  // The displaced copy goes behind the copies superseded before it.
  EXPECT_EQ(t.superseded("VELL.EXE"), (Paths{"D:\\OLD\\VELL.EXE", "C:\\TOOLS\\BIN\\VELL.EXE"}));
}

// With no copy on the path, every copy is superseded in the order found, whatever its date.
TEST_F(CopyMatching, NoCopyOnThePathMeansNoKeptCopy) {
  mtest::CoutCapture out;
  offer("D:\\A", "VLNET.DLL", 1);
  offer("D:\\B", "VLNET.DLL", 9);
  EXPECT_EQ("", t.kept("VLNET.DLL"));
  EXPECT_EQ(t.superseded("VLNET.DLL"), (Paths{"D:\\A\\VLNET.DLL", "D:\\B\\VLNET.DLL"}));
}

TEST_F(CopyMatching, ThePathTestIsPlainText) {
  mtest::CoutCapture out;
  // C:\TOOLS occurs in C:\TOOLS\BIN; the root C:\ in any path naming C:.
  offer("C:\\TOOLS", "VELLC.EXE", 0);
  offer("C:\\", "VELLW.EXE", 0);
  offer("c:\\tools\\bin", "VELLAPI.DLL", 0);  // case matters in the test
  EXPECT_EQ("C:\\TOOLS\\VELLC.EXE", t.kept("VELLC.EXE"));
  EXPECT_EQ("C:\\\\VELLW.EXE", t.kept("VELLW.EXE"));
  // The name may be any case, but the directory text is matched as given, so lower-case
  // c:\tools\bin is not on the path.
  EXPECT_EQ("", t.kept("VELLAPI.DLL"));
}

// Clearing path before any offer means no directory text can be found in it.
TEST_F(CopyMatching, AnEmptyPathKeepsNothing) {
  path.clear();
  mtest::CoutCapture out;
  offer("C:\\TOOLS\\BIN", "VELL.DLL", 0);
  offer("C:\\TOOLS\\BIN", "VELL.EXE", 0);
  offer("D:\\OLD", "VELL.EXE", 0);
  EXPECT_EQ("", t.kept("VELL.DLL"));
  EXPECT_EQ("", t.kept("VELL.EXE"));
  EXPECT_EQ(3, t.list.numMultipleInstall());  // two copies of VELL.EXE count 3
}

// what names the test; copies are offered in order, each one second newer than the one before;
// count is the expected numMultipleInstall.
struct CountCase {
  const char* what;
  std::vector<std::pair<std::string, std::string>> copies;  // directory, name
  int count;
};

// Lets gtest show a failing case by its description.
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.what; }

class InstallationCount : public ::testing::TestWithParam<CountCase> {};

// This suite has no fixture, so it sets and clears path itself; in every case the count equals one
// more than the largest number of superseded copies of any offered name.
TEST_P(InstallationCount, IsTheLargestCountOfOneName) {
  path = "C:\\TOOLS\\BIN";
  mtest::Table t;
  {
    mtest::CoutCapture out;
    int second = 0;
    for (const auto& c : GetParam().copies)
      t.list.testAgainst(mtest::file(c.first, c.second, second++));
  }
  EXPECT_EQ(GetParam().count, t.list.numMultipleInstall());
  path.clear();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InstallationCount,
    ::testing::Values(
        CountCase{"nothing", {}, 0},
        CountCase{"three names, each once on the path",
                  {{"C:\\TOOLS\\BIN", "VELL.DLL"}, {"C:\\TOOLS\\BIN", "VELL.EXE"},
                   {"C:\\TOOLS\\BIN", "VLNET.DLL"}},
                  1},
        CountCase{"one copy off the path", {{"D:\\OLD", "VELL.DLL"}}, 2},
        CountCase{"kept and two superseded, another name with one superseded",
                  {{"C:\\TOOLS\\BIN", "VELL.DLL"}, {"D:\\A", "VELL.DLL"}, {"D:\\B", "VELL.DLL"},
                   {"D:\\C", "VLXFER.DLL"}},
                  3},
        CountCase{"two copies of one name on the path",
                  {{"C:\\TOOLS\\BIN", "VELL.EXE"}, {"C:\\TOOLS\\BIN", "VELL.EXE"}},
                  2}),
    [](const ::testing::TestParamInfo<CountCase>& info) {
      // gtest names allow only letters, digits and underscores, so every other character of the
      // description becomes '_'.
      std::string name;
      for (const char* p = info.param.what; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

}  // namespace
