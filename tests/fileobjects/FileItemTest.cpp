/*
 * Pins down how File, Folder and Volume entries build their names, keys, display strings and
 * paths, and how FileItem's shared helpers format and compare last-write times and search a path
 * list. Entries come either from find data plus directory text or from one path text split at its
 * last backslash, and a Volume takes a drive and a label. Names are upper-cased, folders and
 * volumes are bracketed in key and dirString, and asCompletePath joins directory and name with a
 * backslash. Parameterised suites set each input beside its expected text.
 */
#include "fileobjects/FileItem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>

#include "fileobjects/File.h"
#include "fileobjects/Folder.h"
#include "fileobjects/Volume.h"
#include "tests/fileobjects/FindData.h"

using vtest::findData;
using vtest::folderData;

namespace {

// Joining the root directory "C:\" with the name adds another backslash, so a root file's complete
// path has two backslashes after the colon.
const std::string kRootTwin = "C:\\\\VELL.DLL";  // C:, two backslashes, name

TEST(FileItemTest, FileFromFindDataTakesUpperCaseNameAndKeepsDirectory) {
  plat::WIN32_FIND_DATA d = findData("vell.dll");
  File f(&d, "C:\\WINNT");
  // For a file, name, key and dirString are all the upper-cased name, while path keeps the
  // directory text exactly as passed.
  EXPECT_EQ("VELL.DLL", f.name());
  EXPECT_EQ("VELL.DLL", f.key());
  EXPECT_EQ("VELL.DLL", f.dirString());
  EXPECT_EQ("C:\\WINNT", f.path());
  EXPECT_EQ("C:\\WINNT\\VELL.DLL", f.asCompletePath());
  // The is-queries return the int values 1 and 0 rather than bool.
  EXPECT_EQ(1, f.isFile());
  EXPECT_EQ(0, f.isDirectory());
  EXPECT_EQ(0, f.isDrive());
}

TEST(FileItemTest, FileListedInDriveRootHasDoubledBackslash) {
  plat::WIN32_FIND_DATA d = findData("vell.dll");
  File f(&d, "C:\\");
  EXPECT_EQ(kRootTwin, f.asCompletePath());
  EXPECT_EQ("C:\\", f.path());
}

TEST(FileItemTest, FolderInDriveRootHasSingleBackslash) {
  plat::WIN32_FIND_DATA d = folderData("WinNT");
  // A folder's complete path strips trailing backslashes from the directory before joining, so
  // "C:\" gives one backslash here, unlike the file case above.
  Folder f(&d, "C:\\");
  EXPECT_EQ("WINNT", f.name());
  EXPECT_EQ("[WINNT]", f.dirString());
  EXPECT_EQ("[WINNT]", f.key());
  EXPECT_EQ("C:\\WINNT", f.asCompletePath());
  EXPECT_EQ("C:\\", f.path());
  EXPECT_EQ(1, f.isDirectory());
  EXPECT_EQ(0, f.isFile());
  EXPECT_EQ(0, f.isDrive());
}

TEST(FileItemTest, FolderCompletePathDropsEveryTrailingBackslash) {
  plat::WIN32_FIND_DATA d = folderData("system32");
  // All three trailing backslashes go: "C:\WINNT\\\" joined with SYSTEM32 gives
  // "C:\WINNT\SYSTEM32", the same as with none.
  Folder several(&d, "C:\\WINNT\\\\\\");
  EXPECT_EQ("C:\\WINNT\\SYSTEM32", several.asCompletePath());
  Folder none(&d, "C:\\WINNT");
  EXPECT_EQ("C:\\WINNT\\SYSTEM32", none.asCompletePath());
}

TEST(FileItemTest, DotFoldersAreBracketed) {
  plat::WIN32_FIND_DATA dot = folderData(".");
  plat::WIN32_FIND_DATA dotDot = folderData("..");
  Folder a(&dot, "C:\\WINNT");
  Folder b(&dotDot, "C:\\WINNT");
  EXPECT_EQ("[.]", a.key());
  EXPECT_EQ("[..]", b.key());
  // The dot names pass into the complete path unchanged.
  EXPECT_EQ("C:\\WINNT\\.", a.asCompletePath());
}

TEST(FileItemTest, LowerCaseDirectoryTextIsKeptButCompletePathIsUpperCase) {
  plat::WIN32_FIND_DATA fd = findData("vell.dll");
  plat::WIN32_FIND_DATA dd = folderData("bin");
  File f(&fd, "c:\\tools");
  Folder g(&dd, "c:\\tools");
  // path keeps the lower-case text, but asCompletePath upper-cases the whole joined result.
  EXPECT_EQ("c:\\tools", f.path());
  EXPECT_EQ("c:\\tools", g.path());
  EXPECT_EQ("C:\\TOOLS\\VELL.DLL", f.asCompletePath());
  EXPECT_EQ("C:\\TOOLS\\BIN", g.asCompletePath());
  // isFilePathIn searches for the directory text as stored, so lower-case "c:\tools" is found at
  // position 1, while an upper-case search text gives 0.
  EXPECT_EQ(1, f.isFilePathIn("c:\\tools;c:\\bin"));
  EXPECT_EQ(0, f.isFilePathIn("C:\\TOOLS"));
}

TEST(FileItemTest, UpperCasingTouchesOnlyAsciiLetters) {
  plat::WIN32_FIND_DATA d = findData("\xe4vell_1~.dll");
  File f(&d, "C:\\");
  // The first byte lies above the ASCII range and is kept as it is; only a to z are mapped to A to
  // Z.
  EXPECT_EQ("\xe4VELL_1~.DLL", f.name());
}

struct SplitCase {
  const char* pathText;
  const char* name;
  const char* directory;
  const char* completePath;
};

class PathTextSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(PathTextSplit, SplitsAtLastBackslash) {
  const SplitCase& c = GetParam();
  // Built from one path text, which the constructor splits at its last backslash; unlike find
  // data, the directory part is upper-cased too.
  File f{std::string(c.pathText)};
  EXPECT_EQ(c.name, f.name());
  EXPECT_EQ(c.name, f.key());
  EXPECT_EQ(c.directory, f.path());
  EXPECT_EQ(c.completePath, f.asCompletePath());
  EXPECT_EQ(1, f.isFile());
}

// With no backslash the whole text becomes the name and the directory is empty, so the complete
// path starts with a backslash; a trailing backslash gives an empty name, and empty input gives
// just "\".
INSTANTIATE_TEST_SUITE_P(
    FileItemTest, PathTextSplit,
    ::testing::Values(
        SplitCase{"C:\\WINNT\\VELL.DLL", "VELL.DLL", "C:\\WINNT", "C:\\WINNT\\VELL.DLL"},
        // The split removes the root's backslash: no doubled backslash.
        SplitCase{"C:\\VELL.DLL", "VELL.DLL", "C:", "C:\\VELL.DLL"},
        SplitCase{"vell.dll", "VELL.DLL", "", "\\VELL.DLL"},
        SplitCase{"C:\\DIR\\", "", "C:\\DIR", "C:\\DIR\\"},
        SplitCase{"c:\\winnt\\vell.dll", "VELL.DLL", "C:\\WINNT", "C:\\WINNT\\VELL.DLL"},
        SplitCase{"", "", "", "\\"}));

struct VolumeCase {
  const char* drive;
  const char* label;
  const char* name;
  const char* dirString;
  const char* rootPath;
};

class VolumeEntry : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(VolumeEntry, IsKeyedByDriveAndShowsLabel) {
  const VolumeCase& c = GetParam();
  Volume v(c.drive, c.label);
  // A volume's name is its upper-cased label, dirString brackets the label and the drive, and the
  // key is the drive text alone, so volumes sort by drive.
  EXPECT_EQ(c.name, v.name());
  EXPECT_EQ(c.dirString, v.dirString());
  EXPECT_EQ(c.drive, v.key());
  // Both path and complete path are the drive text followed by one backslash.
  EXPECT_EQ(c.rootPath, v.asCompletePath());
  EXPECT_EQ(c.rootPath, v.path());
  EXPECT_EQ(1, v.isDirectory());
  EXPECT_EQ(1, v.isDrive());
  EXPECT_EQ(0, v.isFile());
  EXPECT_EQ(0, v.isFilePathIn("C:\\;D:\\"));  // a drive entry has no directory
}

// An empty label gives an empty name and the display "[(C:)]".
INSTANTIATE_TEST_SUITE_P(
    FileItemTest, VolumeEntry,
    ::testing::Values(VolumeCase{"C:", "system", "SYSTEM", "[SYSTEM(C:)]", "C:\\"},
                      VolumeCase{"C:", "", "", "[(C:)]", "C:\\"},
                      VolumeCase{"D:", "old data", "OLD DATA", "[OLD DATA(D:)]", "D:\\"},
                      // The drive name is taken as given.
                      VolumeCase{"e:", "x", "X", "[X(e:)]", "e:\\"}));

TEST(FileItemTest, DestroyingAnyEntryThroughTheBaseReleasesEverything) {
  plat::WIN32_FIND_DATA fd = findData("a.dll");
  plat::WIN32_FIND_DATA dd = folderData("dir");
  // Each entry is deleted through a FileItem pointer, so its derived members are released only if
  // the base destructor dispatches to the derived one.
  FileItem* entries[] = {new File(&fd, "C:\\"), new Folder(&dd, "C:\\"),
                         new Volume("C:", "a label long enough to live on the heap")};
  for (FileItem* e : entries) delete e;  // the sanitizer reports any leak
}

struct TimeCase {
  std::uint64_t ticks;
  const char* text;
};

class TimeText : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeText, IsUtcWithBlankPaddedFields) {
  // The third findData argument becomes ftLastWriteTime, counted in 100-nanosecond ticks from
  // 1601, as the tick 0 case shows.
  plat::WIN32_FIND_DATA d = findData("a.dll", 0, GetParam().ticks);
  File f(&d, "C:\\");
  std::ostringstream o;
  // printLastWrite returns the stream it was given, so further output can be chained onto it.
  EXPECT_EQ(&o, &f.printLastWrite(o));
  EXPECT_EQ(GetParam().text, o.str());
  EXPECT_TRUE(o.good());
}

// Each field except the year is padded to width 2, so 125764347090000000 gives " 7/14/1999 14: 5:
// 9". Sub-second ticks are cut off, not rounded, and tick values the conversion rejects give the
// fixed failure text.
INSTANTIATE_TEST_SUITE_P(
    FileItemTest, TimeText,
    ::testing::Values(TimeCase{125764347090000000ULL, " 7/14/1999 14: 5: 9"},
                      TimeCase{125911584000000000ULL, " 1/ 1/2000  0: 0: 0"},
                      TimeCase{134432351990000000ULL, "12/31/2026 23:59:59"},
                      TimeCase{0ULL, " 1/ 1/1601  0: 0: 0"},
                      // The last tick of a second still shows that second.
                      TimeCase{125911584009999999ULL, " 1/ 1/2000  0: 0: 0"},
                      TimeCase{1ULL << 63, "Time Conversion Failed"},
                      TimeCase{~0ULL, "Time Conversion Failed"}));

TEST(FileItemTest, TimeTextUsesTheStreamsFillAndLeavesNoWidthBehind) {
  plat::WIN32_FIND_DATA d = findData("a.dll", 0, 125764347090000000ULL);
  File f(&d, "C:\\");
  std::ostringstream o;
  o.fill('*');
  f.printLastWrite(o) << 5;
  // The fill '*' takes the blanks' places, and the 5 written afterwards comes out unpadded, so no
  // width is left set on the stream.
  EXPECT_EQ("*7/14/1999 14:*5:*95", o.str());
}

struct CompareCase {
  std::uint64_t self;
  std::uint64_t other;
  int result;
};

class CompareLastWrite : public ::testing::TestWithParam<CompareCase> {};

TEST_P(CompareLastWrite, TellsWhereTheOtherEntryStands) {
  const CompareCase& c = GetParam();
  plat::WIN32_FIND_DATA a = findData("a.dll", 0, c.self);
  plat::WIN32_FIND_DATA b = findData("b.dll", 0, c.other);
  File self(&a, "C:\\");
  File other(&b, "D:\\");
  // The result is -1 when the other entry is earlier, 1 when it is later and 0 when the times are
  // equal, so swapping the two entries negates it.
  EXPECT_EQ(c.result, self.compareLastWrite(&other));
  EXPECT_EQ(-c.result, other.compareLastWrite(&self));
}

// The last case compares 0x100000000 (high word 1, low word 0) with 0xFFFFFFFF (high word 0, low
// word at its maximum): the other entry is earlier despite its larger low word.
INSTANTIATE_TEST_SUITE_P(
    FileItemTest, CompareLastWrite,
    ::testing::Values(CompareCase{125764347090000000ULL, 125764347090000000ULL, 0},
                      CompareCase{125764347090000000ULL, 125764347089999999ULL, -1},
                      CompareCase{125764347090000000ULL, 125764347090000001ULL, 1},
                      // The high word decides before the low word.
                      CompareCase{0x100000000ULL, 0xFFFFFFFFULL, -1}));

TEST(FileItemTest, CompareLastWriteWithItselfIsEqual) {
  plat::WIN32_FIND_DATA d = findData("a.dll", 0, 125764347090000000ULL);
  File f(&d, "C:\\");
  // An entry compared with itself gives 0.
  EXPECT_EQ(0, f.compareLastWrite(&f));
}

struct PathInCase {
  const char* directory;
  const char* searchPath;
  int position;
};

class IsFilePathIn : public ::testing::TestWithParam<PathInCase> {};

TEST_P(IsFilePathIn, FindsDirectoryTextAnywhere) {
  const PathInCase& c = GetParam();
  plat::WIN32_FIND_DATA d = findData("vell.dll");
  File f(&d, c.directory);
  // The result is the 1-based position of the directory text in the search text, or 0; "C:\VELL"
  // in "D:\BIN;C:\VELL" starts at character 8. Matching is case-sensitive, and an empty directory
  // or search text gives 0.
  EXPECT_EQ(c.position, f.isFilePathIn(c.searchPath));
}

INSTANTIATE_TEST_SUITE_P(
    FileItemTest, IsFilePathIn,
    ::testing::Values(PathInCase{"C:\\VELL", "C:\\VELL;D:\\BIN", 1},
                      PathInCase{"C:\\VELL", "D:\\BIN;C:\\VELL", 8},
                      PathInCase{"C:\\VELL", "c:\\vell", 0},
                      PathInCase{"C:\\VELL", "D:\\BIN", 0},
                      // No split at semicolons: a longer name contains it.
                      PathInCase{"C:\\VELL", "D:\\X;C:\\VELL2\\BIN", 6},
                      PathInCase{"C:\\", "D:\\X;C:\\WINNT", 6},
                      PathInCase{"", "C:\\VELL", 0},
                      PathInCase{"C:\\VELL", "", 0}));

TEST(FileItemTest, OutputOperatorWritesOnlyTheDirString) {
  plat::WIN32_FIND_DATA fd = findData("vell.dll");
  plat::WIN32_FIND_DATA dd = folderData("winnt");
  File f(&fd, "C:\\");
  Folder g(&dd, "C:\\");
  Volume v("C:", "system");
  const FileItem* entries[] = {&f, &g, &v};
  std::ostringstream o;
  // operator<< writes the dirString alone, with no newline, for each kind of entry.
  for (const FileItem* e : entries) o << *e << "|";
  EXPECT_EQ("VELL.DLL|[WINNT]|[SYSTEM(C:)]|", o.str());
}

}  // namespace
