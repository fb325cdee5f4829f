/*
 * Exercises CurrentDirectory's static path operations on a temporary machine: validity checks,
 * rename, copy, delete, and removing and making directories. SetUp builds drives C and D, a drive
 * E without a medium, two files with known contents and an empty folder, then makes C:\WORK
 * current so relative paths resolve there. Every operation returns 1 or 0, and afterwards the
 * tests read the disk through the machine, showing that refused operations change nothing. Paths
 * are passed in drive-letter form, while the machine is inspected through lower-case drive
 * folders.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fileobjects/CurrentDirectory.h"
#include "fileobjects/File.h"
#include "fileobjects/Folder.h"
#include "tests/fileobjects/FindData.h"
#include "tests/support/TempMachine.h"

using CD = CurrentDirectory;
using vtest::findData;
using vtest::folderData;

namespace {

// C: holds C:\WORK with two files and an empty folder; D: holds D:\DATA;
// E: has no medium. C:\WORK is current.
class PathOperationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m.addDrive('C');
    m.addDrive('D');
    m.addNoMedium('E');
    m.makeFile("c/WORK/VELL.DLL", "kept");
    m.makeFile("c/WORK/OTHER.DLL", "other");
    m.makeDir("c/WORK/EMPTY");
    m.makeDir("d/DATA");
    ASSERT_EQ("", m.start());
    // Relative names used in the tests, such as "VELL.DLL" and "EMPTY", depend on this current
    // directory.
    ASSERT_EQ(1, CD::changeDirectory("C:\\WORK"));
  }
  vtest::TempMachine m;
};

struct ValidCase {
  const char* path;
  int valid;
};

class IsValid : public PathOperationsTest, public ::testing::WithParamInterface<ValidCase> {};

TEST_P(IsValid, TellsNothingFileOrDirectory) {
  const ValidCase& c = GetParam();
  // isValid returns 0 when nothing is there, 1 for a file and 2 for a directory, and isFile and
  // isDirectory must agree with it.
  EXPECT_EQ(c.valid, CD::isValid(c.path));
  EXPECT_EQ(c.valid == 1 ? 1 : 0, CD::isFile(c.path));
  EXPECT_EQ(c.valid == 2 ? 1 : 0, CD::isDirectory(c.path));
}

// Case is ignored, wildcards are not expanded even when a matching file exists, and a drive
// without a medium still counts as a directory.
INSTANTIATE_TEST_SUITE_P(
    PathOperationsTest, IsValid,
    ::testing::Values(ValidCase{"C:\\", 2},
                      ValidCase{"E:\\", 2},  // a drive without a medium
                      ValidCase{"Q:\\", 0},  // no such drive
                      ValidCase{"C:\\WORK", 2},
                      ValidCase{"C:\\WORK\\VELL.DLL", 1},
                      ValidCase{"c:\\work\\vell.dll", 1},
                      ValidCase{"VELL.DLL", 1},  // against the current directory
                      ValidCase{"EMPTY", 2},
                      ValidCase{"C:\\WORK\\MISSING.DLL", 0},
                      ValidCase{"C:\\MISSING\\VELL.DLL", 0},
                      ValidCase{"C:\\WORK\\*", 0},  // a pattern never matches
                      ValidCase{"C:\\WORK\\VELL.DL?", 0},
                      ValidCase{"*", 0},
                      ValidCase{"", 0}));

TEST_F(PathOperationsTest, RenameMovesTheFileWithinAndAcrossDrives) {
  EXPECT_EQ(1, CD::renameFile("C:\\WORK\\VELL.DLL", "C:\\WORK\\#.VELL.DLL"));
  EXPECT_FALSE(m.exists("c/WORK/VELL.DLL"));
  EXPECT_EQ("kept", m.readFile("c/WORK/#.VELL.DLL"));

  // Renaming into another directory on the same drive moves the file there.
  EXPECT_EQ(1, CD::renameFile("C:\\WORK\\#.VELL.DLL", "C:\\WORK\\EMPTY\\VELL.DLL"));
  EXPECT_EQ("kept", m.readFile("c/WORK/EMPTY/VELL.DLL"));

  // The relative source resolves against C:\WORK, and a file can move to another drive.
  EXPECT_EQ(1, CD::renameFile("OTHER.DLL", "D:\\DATA\\OTHER.DLL"));
  EXPECT_FALSE(m.exists("c/WORK/OTHER.DLL"));
  EXPECT_EQ("other", m.readFile("d/DATA/OTHER.DLL"));
}

struct RefusedRename {
  const char* src;
  const char* dest;
};

class RenameRefused : public PathOperationsTest,
                      public ::testing::WithParamInterface<RefusedRename> {};

TEST_P(RenameRefused, ChangesNothing) {
  std::vector<std::string> work = m.list("c/WORK");
  std::vector<std::string> data = m.list("d/DATA");
  // Each refused case must leave both listings and both files' contents as they were.
  EXPECT_EQ(0, CD::renameFile(GetParam().src, GetParam().dest));
  EXPECT_EQ(work, m.list("c/WORK"));
  EXPECT_EQ(data, m.list("d/DATA"));
  EXPECT_EQ("kept", m.readFile("c/WORK/VELL.DLL"));
  EXPECT_EQ("other", m.readFile("c/WORK/OTHER.DLL"));
}

// Refused: a destination that already exists as a file or folder or differs only in case, a
// missing source or target directory, empty text, or a folder moved across drives.
INSTANTIATE_TEST_SUITE_P(
    PathOperationsTest, RenameRefused,
    ::testing::Values(RefusedRename{"C:\\WORK\\VELL.DLL", "C:\\WORK\\OTHER.DLL"},
                      RefusedRename{"C:\\WORK\\VELL.DLL", "C:\\WORK\\EMPTY"},
                      RefusedRename{"C:\\WORK\\VELL.DLL", "C:\\WORK\\vell.dll"},
                      RefusedRename{"C:\\WORK\\MISSING.DLL", "C:\\WORK\\NEW.DLL"},
                      RefusedRename{"C:\\WORK\\VELL.DLL", "C:\\NOWHERE\\VELL.DLL"},
                      RefusedRename{"", "C:\\WORK\\NEW.DLL"},
                      RefusedRename{"C:\\WORK\\VELL.DLL", ""},
                      // A folder stays on its drive.
                      RefusedRename{"C:\\WORK\\EMPTY", "D:\\DATA\\EMPTY"}));

TEST_F(PathOperationsTest, CopyReplacesAnExistingFile) {
  // Copy overwrites an existing destination and leaves the source in place.
  EXPECT_EQ(1, CD::copyFile("C:\\WORK\\VELL.DLL", "C:\\WORK\\OTHER.DLL"));
  EXPECT_EQ("kept", m.readFile("c/WORK/OTHER.DLL"));
  EXPECT_EQ("kept", m.readFile("c/WORK/VELL.DLL"));
  EXPECT_EQ(1, CD::copyFile("VELL.DLL", "D:\\DATA\\COPY.DLL"));
  EXPECT_EQ("kept", m.readFile("d/DATA/COPY.DLL"));
}

TEST_F(PathOperationsTest, CopyOfAMissingFileFails) {
  EXPECT_EQ(0, CD::copyFile("C:\\WORK\\MISSING.DLL", "C:\\WORK\\NEW.DLL"));
  EXPECT_FALSE(m.exists("c/WORK/NEW.DLL"));
}

TEST_F(PathOperationsTest, DeleteRemovesFilesOnly) {
  EXPECT_EQ(1, CD::deleteFile("C:\\WORK\\VELL.DLL"));
  EXPECT_FALSE(m.exists("c/WORK/VELL.DLL"));
  // A second delete finds nothing and gives 0, and a directory is never deleted by deleteFile.
  EXPECT_EQ(0, CD::deleteFile("C:\\WORK\\VELL.DLL"));
  EXPECT_EQ(0, CD::deleteFile("C:\\WORK\\EMPTY"));
  EXPECT_TRUE(m.isDir("c/WORK/EMPTY"));
  EXPECT_EQ(0, CD::deleteFile(""));
}

TEST_F(PathOperationsTest, RemoveDirectoryWithAllRefusesEveryForm) {
  plat::WIN32_FIND_DATA dd = folderData("empty");
  Folder empty(&dd, "C:\\WORK");
  // A nonzero second argument is refused in the path, entry and current-directory forms alike,
  // even for an empty directory.
  EXPECT_EQ(0, CD::removeDirectory("C:\\WORK\\EMPTY", 1));
  EXPECT_EQ(0, CD::removeDirectory(empty, 1));
  ASSERT_EQ(1, CD::changeDirectory("C:\\WORK\\EMPTY"));
  EXPECT_EQ(0, CD::removeDirectory(1));
  EXPECT_TRUE(m.isDir("c/WORK/EMPTY"));
}

TEST_F(PathOperationsTest, RemoveDirectoryTakesOnlyEmptyDirectories) {
  EXPECT_EQ(0, CD::removeDirectory("C:\\WORK", 0));
  EXPECT_EQ(0, CD::removeDirectory("C:\\WORK\\VELL.DLL", 0));
  EXPECT_EQ(0, CD::removeDirectory("", 0));
  // The one-argument form acts on the current directory.
  EXPECT_EQ(0, CD::removeDirectory(0));  // C:\WORK, which holds files
  EXPECT_TRUE(m.isDir("c/WORK"));
  EXPECT_EQ(1, CD::removeDirectory("EMPTY", 0));
  EXPECT_FALSE(m.exists("c/WORK/EMPTY"));
}

TEST_F(PathOperationsTest, RemoveDirectoryOfEntriesUsesTheCompletePath) {
  plat::WIN32_FIND_DATA fd = findData("vell.dll");
  plat::WIN32_FIND_DATA dd = folderData("empty");
  File file(&fd, "C:\\WORK");
  Folder folder(&dd, "C:\\WORK");
  ASSERT_EQ(1, CD::changeDirectory("D:\\DATA"));
  // The entry's complete path is used, not the current directory D:\DATA; a File entry is refused.
  EXPECT_EQ(0, CD::removeDirectory(file, 0));
  EXPECT_TRUE(m.exists("c/WORK/VELL.DLL"));
  EXPECT_EQ(1, CD::removeDirectory(folder, 0));
  EXPECT_FALSE(m.exists("c/WORK/EMPTY"));
}

TEST_F(PathOperationsTest, MakeDirectoryMakesEveryMissingLevel) {
  // Each missing level is made in turn, from C:\NEW down to DEEP.
  EXPECT_EQ(1, CD::makeDirectory("C:\\NEW\\LEVEL\\DEEP"));
  EXPECT_TRUE(m.isDir("c/NEW/LEVEL/DEEP"));
  EXPECT_EQ(1, CD::makeDirectory("D:\\DATA\\ONE"));  // made at the first try
  EXPECT_TRUE(m.isDir("d/DATA/ONE"));
  // A relative path is made under the current directory.
  EXPECT_EQ(1, CD::makeDirectory("EMPTY\\A\\B"));    // relative to C:\WORK
  EXPECT_TRUE(m.isDir("c/WORK/EMPTY/A/B"));
}

TEST_F(PathOperationsTest, MakeDirectoryOfAnExistingDirectoryGivesOne) {
  EXPECT_EQ(1, CD::makeDirectory("C:\\WORK"));
  EXPECT_EQ(1, CD::makeDirectory("C:\\WORK\\EMPTY"));
  // An existing directory gives 1 and adds nothing, so C:\WORK still holds its three entries.
  EXPECT_EQ(3u, m.list("c/WORK").size());
}

TEST_F(PathOperationsTest, MakeDirectoryOverAFileGivesZero) {
  // A path naming an existing file gives 0 and leaves the file unchanged.
  EXPECT_EQ(0, CD::makeDirectory("C:\\WORK\\VELL.DLL"));
  EXPECT_EQ("kept", m.readFile("c/WORK/VELL.DLL"));
}

// The levels made before a failure stay.
TEST_F(PathOperationsTest, MakeDirectoryThatFailsKeepsTheLevelsItMade) {
  m.makeFile("c/NEW/BLOCK");
  // The file BLOCK stops the next level, and a name containing '?' cannot be made, yet TOP and SUB
  // remain.
  EXPECT_EQ(0, CD::makeDirectory("C:\\NEW\\BLOCK\\B"));
  EXPECT_EQ(0, CD::makeDirectory("C:\\TOP\\SUB\\BAD?NAME"));
  EXPECT_TRUE(m.isDir("c/TOP/SUB"));
}

TEST_F(PathOperationsTest, MakeDirectoryNeverMakesTheFirstPieceOfARelativePath) {
  // The first piece NEW is never made, so the deeper levels have no parent and the call gives 0.
  EXPECT_EQ(0, CD::makeDirectory("NEW\\A\\B"));
  EXPECT_FALSE(m.exists("c/WORK/NEW"));
}

// Without a backslash there is nothing to walk: no stray directory of that
// name appears in the drive's root.
TEST_F(PathOperationsTest, MakeDirectoryOfAPlainNameOverAFileMakesNothingElse) {
  // VELL.DLL is a file in C:\WORK, so the call gives 0.
  EXPECT_EQ(0, CD::makeDirectory("VELL.DLL"));
  EXPECT_FALSE(m.exists("c/VELL.DLL"));
}

TEST_F(PathOperationsTest, MakeDirectoryWithDoubledOrTrailingBackslashMakesTheLevels) {
  // Empty pieces between or after backslashes are skipped; only the resulting directories are
  // checked, not the return value.
  CD::makeDirectory("C:\\TWO\\\\LEVELS");
  EXPECT_TRUE(m.isDir("c/TWO/LEVELS"));
  CD::makeDirectory("C:\\TRAIL\\ING\\");
  EXPECT_TRUE(m.isDir("c/TRAIL/ING"));
}

}  // namespace
