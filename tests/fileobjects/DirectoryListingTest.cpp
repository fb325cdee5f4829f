/*
 * Tests the listings CurrentDirectory gives: insideDirectory for the entries matching a pattern,
 * and availableDrives for the drives that answer. Each listing is a FileList keyed by upper-case
 * names, with folders keyed in brackets. The caller owns the list and every entry, and Listing
 * frees them. A pattern that matches nothing gives a null list, while a machine with no usable
 * drive gives an empty one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "fileobjects/CurrentDirectory.h"
#include "fileobjects/FileList.h"
#include "tests/support/TempMachine.h"

using CD = CurrentDirectory;

namespace {

// Takes a listing over: deletes every entry and then the list.
struct Listing {
  explicit Listing(FileList* list) : l(list) {}
  ~Listing() {
    // A search that finds nothing gives a null list, so there is nothing to free.
    if (!l) return;
    FileList::Cursor c(*l);
    // The entries are deleted while the cursor walks the list, and the list itself goes last.
    for (c.setToFirst(); c.isValid(); c.setToNext()) delete c.element();
    delete l;
  }
  // A copy would delete the same entries a second time.
  Listing(const Listing&) = delete;
  Listing& operator=(const Listing&) = delete;

  std::vector<const FileItem*> entries() const {
    std::vector<const FileItem*> all;
    FileList::Cursor c(*l);
    for (c.setToFirst(); c.isValid(); c.setToNext()) all.push_back(c.element());
    return all;
  }
  std::vector<std::string> keys() const {
    std::vector<std::string> all;
    for (const FileItem* e : entries()) all.push_back(e->key());
    return all;
  }
  const FileItem* withKey(const std::string& k) const {
    // elementWithKey gives a pointer to the stored entry pointer, or null when no entry has that
    // key.
    FileItem* const* e = l->elementWithKey(k);
    return e ? *e : nullptr;
  }

  FileList* l;
};

const long long kJuly1999 = 931961109LL * 1000000000LL;  // 1999-07-14 14:05:09 UTC

class DirectoryListingTest : public ::testing::Test {
 protected:
  void SetUp() override { m.addDrive('C'); }
  void start() {
    ASSERT_EQ("", m.start());
    ASSERT_EQ(1, CD::changeDirectory("C:\\"));
  }
  vtest::TempMachine m;
};

TEST_F(DirectoryListingTest, ListsFilesAndFoldersInKeyOrderWithTheUpperCaseDirectory) {
  m.makeFile("c/Tools/vell.dll", "12345", kJuly1999);
  m.makeFile("c/Tools/_old.txt");
  m.makeFile("c/Tools/9.cmd");
  m.makeDir("c/Tools/Bin");
  start();
  ASSERT_EQ(1, CD::changeDirectory("C:\\tools"));

  Listing got(CD::insideDirectory("*"));
  ASSERT_NE(nullptr, got.l);
  // Keys sort by byte. '9' comes before 'V', 'V' before '[', and '[' before '_'. "[..]" comes
  // before "[.]" because '.' is below ']'.
  EXPECT_EQ((std::vector<std::string>{"9.CMD", "VELL.DLL", "[..]", "[.]", "[BIN]", "_OLD.TXT"}),
            got.keys());
  // Every entry's path is the upper-cased directory, though the argument was lower-case and the
  // disk holds Tools.
  for (const FileItem* e : got.entries()) EXPECT_EQ("C:\\TOOLS", e->path()) << e->key();

  const FileItem* file = got.withKey("VELL.DLL");
  ASSERT_NE(nullptr, file);
  EXPECT_EQ(1, file->isFile());
  EXPECT_EQ("C:\\TOOLS\\VELL.DLL", file->asCompletePath());
  std::ostringstream time;
  file->printLastWrite(time);
  // The time prints as month/day/year and hours: minutes: seconds, with a single digit padded by a
  // blank, not a zero.
  EXPECT_EQ(" 7/14/1999 14: 5: 9", time.str());

  const FileItem* folder = got.withKey("[BIN]");
  ASSERT_NE(nullptr, folder);
  EXPECT_EQ(1, folder->isDirectory());
  EXPECT_EQ("C:\\TOOLS\\BIN", folder->asCompletePath());
}

TEST_F(DirectoryListingTest, RootEntriesCarryTheRootsBackslash) {
  m.makeFile("c/vell.dll");
  m.makeDir("c/winnt");
  start();

  Listing got(CD::insideDirectory("*"));
  ASSERT_NE(nullptr, got.l);
  EXPECT_EQ((std::vector<std::string>{"VELL.DLL", "[WINNT]"}), got.keys());
  const FileItem* file = got.withKey("VELL.DLL");
  ASSERT_NE(nullptr, file);
  EXPECT_EQ("C:\\", file->path());
  // A root path keeps its backslash, so a file's complete path there holds two in a row. A
  // folder's complete path has just one.
  EXPECT_EQ("C:\\\\VELL.DLL", file->asCompletePath());
  EXPECT_EQ("C:\\WINNT", got.withKey("[WINNT]")->asCompletePath());
}

TEST_F(DirectoryListingTest, EmptyDirectoryGivesItsTwoDotFolders) {
  m.makeDir("c/EMPTY");
  start();
  ASSERT_EQ(1, CD::changeDirectory("C:\\EMPTY"));

  Listing got(CD::insideDirectory("*"));
  ASSERT_NE(nullptr, got.l);
  EXPECT_EQ((std::vector<std::string>{"[..]", "[.]"}), got.keys());
  // Even an empty directory lists [..] and [.], and both count as directories.
  for (const FileItem* e : got.entries()) EXPECT_EQ(1, e->isDirectory());
}

TEST_F(DirectoryListingTest, NothingFoundGivesNoListAtAll) {
  m.makeFile("c/DIR/A.TXT");
  start();
  // An empty drive root has no dot entries.
  EXPECT_EQ(nullptr, Listing(CD::insideDirectory("*.DLL")).l);
  ASSERT_EQ(1, CD::changeDirectory("C:\\DIR"));
  // C:\DIR has its dot folders, but *.DLL matches neither, so no list comes back. A pattern inside
  // a missing directory gives none either.
  EXPECT_EQ(nullptr, Listing(CD::insideDirectory("*.DLL")).l);
  EXPECT_EQ(nullptr, Listing(CD::insideDirectory("MISSING\\*")).l);
}

TEST_F(DirectoryListingTest, EmptyDriveRootGivesNoList) {
  start();
  // A root has no dot entries, so an empty root gives null, not an empty list.
  EXPECT_EQ(nullptr, Listing(CD::insideDirectory("*")).l);
}

TEST_F(DirectoryListingTest, PatternSelectsEntries) {
  m.makeFile("c/A.DLL");
  m.makeFile("c/B.EXE");
  m.makeFile("c/C.DLL");
  start();
  Listing got(CD::insideDirectory("*.DLL"));
  ASSERT_NE(nullptr, got.l);
  // Only the .DLL files are listed, in key order, and B.EXE is left out.
  EXPECT_EQ((std::vector<std::string>{"A.DLL", "C.DLL"}), got.keys());
}

// The names a case-blind system would never hold together: the one the
// search reports later is refused and freed (the sanitizer checks the
// freeing).
TEST_F(DirectoryListingTest, SecondEntryWithTheSameKeyIsRefused) {
  m.makeFile("c/D/vell.dll", "lower");
  m.makeFile("c/D/VELL.DLL", "upper");
  m.makeDir("c/D/Bin");
  // A file named [bin] upper-cases to the same key as the folder Bin in brackets, so only one
  // [BIN] is kept.
  m.makeFile("c/D/[bin]");
  start();
  ASSERT_EQ(1, CD::changeDirectory("C:\\D"));

  Listing got(CD::insideDirectory("*"));
  ASSERT_NE(nullptr, got.l);
  EXPECT_EQ((std::vector<std::string>{"VELL.DLL", "[..]", "[.]", "[BIN]"}), got.keys());
}

TEST_F(DirectoryListingTest, DrivesAreListedByLetterWithTheirLabels) {
  // The drives are added out of order, yet their keys sort by letter. E:, which has no medium, is
  // left out.
  m.addDrive('D', "", "label=\"old data\"");
  m.addDrive('A', "", "label=floppy");
  m.addNoMedium('E');
  m.addDrive('Z', "", "label=last");
  start();

  Listing got(CD::availableDrives());
  ASSERT_NE(nullptr, got.l);
  EXPECT_EQ((std::vector<std::string>{"A:", "C:", "D:", "Z:"}), got.keys());
  const FileItem* d = got.withKey("D:");
  ASSERT_NE(nullptr, d);
  // dirString shows the label upper-cased, followed by the drive in parentheses, all inside
  // brackets.
  EXPECT_EQ("[OLD DATA(D:)]", d->dirString());
  EXPECT_EQ("D:\\", d->asCompletePath());
  EXPECT_EQ(1, d->isDrive());
  EXPECT_EQ("[FLOPPY(A:)]", got.withKey("A:")->dirString());
}

TEST_F(DirectoryListingTest, NoDriveThatAnswersGivesAnEmptyList) {
  // Neither drive on this second machine has a medium. availableDrives still gives a list, unlike
  // a search that finds nothing, but the list is empty.
  vtest::TempMachine bare;
  bare.addNoMedium('A');
  bare.addNoMedium('C');
  ASSERT_EQ("", bare.start());
  Listing got(CD::availableDrives());
  ASSERT_NE(nullptr, got.l);
  EXPECT_TRUE(got.l->isEmpty());
}

}  // namespace
