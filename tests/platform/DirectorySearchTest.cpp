/*
 * Tests the directory search calls of the platform layer over a temporary machine whose drive C:
 * maps to a host folder. Where a search must reflect their effects, it also tests stat, rename,
 * chdir and mkdir. The search helper gathers every entry a pattern yields, and names and byName
 * reduce those entries to names or to a name-keyed map. Each test builds its host files first,
 * then calls m.start(), which returns an empty string on success, before any platform call.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "platform/Crt.h"
#include "platform/WinApi.h"
#include "platform/posix/HostEntry.h"
#include "tests/support/TempMachine.h"

namespace {

using plat::WIN32_FIND_DATAA;

unsigned long long ticks(const plat::FILETIME& t) {
  // Joins the two 32-bit halves of a FILETIME into one count of 100-nanosecond ticks, with the
  // high word shifted up by 32.
  return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

// Every entry a search reports, in its order; an empty list when the
// search gives INVALID_HANDLE_VALUE.
std::vector<WIN32_FIND_DATAA> search(const char* pattern) {
  std::vector<WIN32_FIND_DATAA> found;
  WIN32_FIND_DATAA data;
  plat::HANDLE h = plat::FindFirstFileA(pattern, &data);
  if (h == plat::INVALID_HANDLE_VALUE) return found;
  do found.push_back(data);
  while (plat::FindNextFileA(h, &data));
  // After the loop ends, one more FindNextFileA must still report no entry, and FindClose must
  // then succeed.
  EXPECT_FALSE(plat::FindNextFileA(h, &data));  // stays at the end
  EXPECT_TRUE(plat::FindClose(h));
  return found;
}

std::vector<std::string> names(const char* pattern) {
  std::vector<std::string> result;
  for (const WIN32_FIND_DATAA& d : search(pattern)) result.push_back(d.cFileName);
  return result;
}

std::map<std::string, WIN32_FIND_DATAA> byName(const char* pattern) {
  std::map<std::string, WIN32_FIND_DATAA> result;
  // A later entry of the same name would replace an earlier one, so this map fits only listings
  // without repeated names.
  for (const WIN32_FIND_DATAA& d : search(pattern)) result[d.cFileName] = d;
  return result;
}

typedef std::vector<std::string> Names;

class DirectorySearchTest : public ::testing::Test {
 protected:
  void SetUp() override { m.addDrive('C'); }
  vtest::TempMachine m;
};

TEST_F(DirectorySearchTest, DotsComeFirstExceptAtARootThenByteOrder) {
  for (const char* name : {"b", "A", "c", "_x", "Z", "~t", "\xE9t\xE9", "0"})
    m.makeFile(std::string("c/") + name);
  m.makeDir("c/Sub/Inner");
  m.makeFile("c/Sub/b.txt");
  m.makeFile("c/Sub/A.TXT");
  ASSERT_EQ("", m.start());
  // The drive root lists no "." or "..", and names sort by unsigned byte. "0" (0x30) comes before
  // "A", "_x" (0x5F) falls between upper and lower case, "~t" (0x7E) follows "c", and a name
  // starting with a byte above 0x7F comes last.
  EXPECT_EQ((Names{"0", "A", "Sub", "Z", "_x", "b", "c", "~t", "\xE9t\xE9"}), names("C:\\*"));
  EXPECT_EQ((Names{".", "..", "A.TXT", "Inner", "b.txt"}), names("C:\\SUB\\*"));
  EXPECT_EQ((Names{".", ".."}), names("C:\\SUB\\INNER\\*"));
  // Forward slashes and lower case in the directory part reach the same directory as the
  // backslashed form.
  EXPECT_EQ((Names{".", "..", "A.TXT", "Inner", "b.txt"}), names("c:/sub/*.*"));
}

TEST_F(DirectorySearchTest, PatternsMatchWithoutRegardToCase) {
  for (const char* name : {"a.txt", "B.TxT", "ab.txt", "c.doc", "noext", "x.txt.bak"})
    m.makeFile(std::string("c/d/") + name);
  ASSERT_EQ("", m.start());
  // "x.txt.bak" is left out because "*.TXT" must match the whole name. "?" takes exactly one
  // character, which drops "ab.txt".
  EXPECT_EQ((Names{"B.TxT", "a.txt", "ab.txt"}), names("C:\\D\\*.TXT"));
  EXPECT_EQ((Names{"B.TxT", "a.txt"}), names("C:\\D\\?.txt"));
  EXPECT_EQ((Names{"c.doc"}), names("C:\\D\\C.DOC"));
  EXPECT_EQ((Names{".", ".."}), names("C:\\D\\.*"));
  EXPECT_EQ((Names{"x.txt.bak"}), names("C:\\D\\*t*.BAK"));
  EXPECT_EQ(8u, names("C:\\D\\*.*").size());  // "*.*" is every name, "noext" too
  EXPECT_TRUE(names("C:\\D\\*.xls").empty());
  EXPECT_TRUE(names("C:\\NOWHERE\\*").empty());
  EXPECT_TRUE(names("C:\\D\\A.TXT\\*").empty());
  EXPECT_TRUE(names("C:\\D*\\*").empty());  // wildcards only in the last part
  // A pattern that ends at a separator names no entries and gives an invalid handle, as does a
  // drive letter with no drive behind it.
  EXPECT_TRUE(names("C:\\").empty());
  EXPECT_TRUE(names("C:\\D\\").empty());
  EXPECT_TRUE(names("").empty());
  EXPECT_TRUE(names("Q:\\*").empty());
}

TEST_F(DirectorySearchTest, RelativePatternSearchesTheCurrentDirectory) {
  m.makeFile("c/Dir/F1");
  m.makeFile("c/Other/F2");
  ASSERT_EQ("", m.start());
  ASSERT_EQ(0, plat::chdir("C:\\DIR"));
  EXPECT_EQ((Names{".", "..", "F1"}), names("*"));
  EXPECT_EQ((Names{".", "..", "F2"}), names("..\\OTHER\\*"));
}

TEST_F(DirectorySearchTest, HostNamesNoWindowsDriveCouldHoldAreHidden) {
  for (const char* name : {"new\nline", "a:b", "q?", "x*", "lt<", "gt>", "pipe|", "quo\"te",
                           "back\\slash", "bell\a", "dot.", "blank ", "ok"})
    m.makeFile(std::string("c/") + name);
  ASSERT_EQ("", m.start());
  // Names with control bytes, reserved characters, or a closing dot or blank are not reported,
  // leaving only "ok".
  EXPECT_EQ((Names{"ok"}), names("C:\\*"));
}

TEST_F(DirectorySearchTest, LinksToDirectoriesAreHiddenLinksToFilesAreTheFile) {
  m.makeFile("c/real/data.bin", "123456");
  m.makeLink("real", "c/dirlink");
  m.makeLink("real/data.bin", "c/filelink");
  m.makeLink("nowhere", "c/dangling");
  m.makeLink(m.hostPath("c"), "c/real/loop");  // would make a walk endless
  ASSERT_EQ("", m.start());
  // The directory link, the dangling link and, one level down, the link back to the root are all
  // left out, while the file link appears under its own name.
  EXPECT_EQ((Names{"filelink", "real"}), names("C:\\*"));
  EXPECT_EQ((Names{".", "..", "data.bin"}), names("C:\\REAL\\*"));
  auto found = byName("C:\\*");
  EXPECT_EQ(0x20u, found["filelink"].dwFileAttributes);
  // The file link reports its target's attributes and six-byte size.
  EXPECT_EQ(6u, found["filelink"].nFileSizeLow);
}

// A Windows directory holds one entry per name without regard to case, and
// a path by that name reaches one host name; the search shows that one and
// no other, so a rename by a listed name moves what was listed.
TEST_F(DirectorySearchTest, OfNamesThatDifferOnlyInCaseOnlyTheOneAPathReachesIsListed) {
  m.makeFile("c/d/vell.dll", "lower");
  m.makeFile("c/d/Vell.dll", "mixed");
  m.makeDir("c/d/VELL.EXE");             // a folder before a file of its name
  m.makeFile("c/d/vell.exe", "file");
  m.makeLink("nowhere", "c/d/VLNET.DLL");  // a dangling link before a file
  m.makeFile("c/d/vlnet.dll", "file");
  m.makeFile("c/d/other", "alone");
  ASSERT_EQ("", m.start());
  // In each pair here, the name listed is the first in byte order: the folder "VELL.EXE" over
  // "vell.exe", and "Vell.dll" over "vell.dll". "VLNET.DLL" wins over "vlnet.dll", but as a
  // dangling link it makes the name disappear altogether.
  EXPECT_EQ((Names{".", "..", "VELL.EXE", "Vell.dll", "other"}), names("C:\\D\\*"));
  EXPECT_EQ((Names{"Vell.dll"}), names("C:\\D\\VELL.DLL"));
  EXPECT_TRUE(names("C:\\D\\vlnet.dll").empty());

  // The rename takes the listed "Vell.dll" and leaves "vell.dll" and its content in place.
  EXPECT_EQ(0, plat::rename("C:\\D\\VELL.DLL", "C:\\D\\#.VELL.DLL"));
  EXPECT_EQ("mixed", m.readFile("c/d/#.VELL.DLL"));
  EXPECT_EQ("lower", m.readFile("c/d/vell.dll"));
}

TEST_F(DirectorySearchTest, AttributesSizesAndTimes) {
  const long long mtime = 1700000000LL * 1000000000LL + 123456789LL;
  m.makeFile("c/d/plain", "abc", mtime);
  m.makeFile("c/d/locked", "", mtime);
  m.setReadOnly("c/d/locked");
  m.makeDir("c/d/sub");
  m.makeFile("c/d/big");
  // Truncating to (5 << 32) + 7 bytes gives a size whose high word is 5 and low word 7, without
  // writing that much data.
  ASSERT_EQ(0, truncate(m.hostPath("c/d/big").c_str(), (5LL << 32) + 7));  // sparse
  ASSERT_EQ("", m.start());

  auto found = byName("C:\\D\\*");
  EXPECT_EQ(0x20u, found["plain"].dwFileAttributes);
  // The read-only file differs from the plain one only in the 0x01 bit.
  EXPECT_EQ(0x21u, found["locked"].dwFileAttributes);
  EXPECT_EQ(0x10u, found["sub"].dwFileAttributes);
  EXPECT_EQ(0x10u, found["."].dwFileAttributes & 0x10u);
  EXPECT_EQ(0x10u, found[".."].dwFileAttributes & 0x10u);
  EXPECT_EQ(3u, found["plain"].nFileSizeLow);
  EXPECT_EQ(0u, found["plain"].nFileSizeHigh);
  EXPECT_EQ(7u, found["big"].nFileSizeLow);
  EXPECT_EQ(5u, found["big"].nFileSizeHigh);
  // (11644473600 + 1700000000) seconds of 10^7 ticks, and 1234567 ticks.
  EXPECT_EQ(133444736001234567ULL, ticks(found["plain"].ftLastWriteTime));
  EXPECT_EQ(133444736001234567ULL, ticks(found["locked"].ftLastWriteTime));
  EXPECT_NE(0ULL, ticks(found["plain"].ftCreationTime));
}

TEST(FileTimeFromHostTest, ConversionLimits) {
  using plat::posix::fileTimeFromUnix;
  EXPECT_EQ(116444736000000000ULL, ticks(fileTimeFromUnix(0, 0)));
  // 199 nanoseconds make one whole 100-nanosecond tick plus a remainder, and the remainder is
  // discarded.
  EXPECT_EQ(116444736000000001ULL, ticks(fileTimeFromUnix(0, 199)));
  EXPECT_EQ(0ULL, ticks(fileTimeFromUnix(-11644473600LL, 0)));        // 1601-01-01
  // Times before the tick origin clamp to 0 instead of wrapping, and times past the 64-bit range
  // clamp to all ones.
  EXPECT_EQ(0ULL, ticks(fileTimeFromUnix(-11644473601LL, 999999999)));  // before 1601
  EXPECT_EQ(~0ULL, ticks(fileTimeFromUnix(0x7FFFFFFFFFFFFFFFLL, 0)));  // too late to count
}

TEST_F(DirectorySearchTest, UnreadableDirectoryGivesInvalidHandle) {
  // A root user can read a directory with mode 0, so the refusal could not be seen.
  if (geteuid() == 0) GTEST_SKIP() << "root reads every directory";
  m.makeFile("c/closed/f");
  ASSERT_EQ(0, chmod(m.hostPath("c/closed").c_str(), 0));
  ASSERT_EQ("", m.start());
  EXPECT_TRUE(names("C:\\CLOSED\\*").empty());
}

// Names made on the host after a directory was listed are still found,
// under any case; what the layer itself changes is seen at once.
TEST_F(DirectorySearchTest, LaterChangesAreSeen) {
  m.makeFile("c/d/first");
  ASSERT_EQ("", m.start());
  ASSERT_EQ(0, plat::chdir("C:\\D"));
  ASSERT_EQ((Names{".", "..", "first"}), names("*"));
  // This file is made on the host after the listing, so finding it must not depend on that
  // listing.
  m.makeFile("c/d/Later.Txt", "xy");
  plat::StatInfo st;
  EXPECT_EQ(0, plat::stat("C:\\D\\LATER.TXT", &st));
  // The rename names a lower-case host file in upper case. Afterwards the new name is found in
  // lower case and the old name no longer at all.
  EXPECT_EQ(0, plat::rename("FIRST", "Renamed"));
  EXPECT_EQ(0, plat::stat("renamed", &st));
  EXPECT_EQ(-1, plat::stat("first", &st));
  EXPECT_EQ(0, plat::mkdir("NewDir"));
  EXPECT_EQ(0, plat::chdir("NEWDIR"));
  EXPECT_EQ((Names{".", ".."}), names("*"));
}

}  // namespace
