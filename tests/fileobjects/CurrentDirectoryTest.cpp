/*
 * Tests CurrentDirectory on a temporary machine: its working directory and drive, changing drive
 * and directory by path or by listed entry, and the process-wide push and pop stack. Every answer
 * is upper-cased with a backslash only at a root, whatever case the disk or the argument used.
 * Each drive keeps its own directory, and a change on one drive leaves the others alone.
 */
#include "fileobjects/CurrentDirectory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fileobjects/File.h"
#include "fileobjects/Folder.h"
#include "fileobjects/Volume.h"
#include "tests/fileobjects/FindData.h"
#include "tests/support/TempMachine.h"

using vtest::findData;
using vtest::folderData;
using CD = CurrentDirectory;

namespace {

// Drive C: holds C:\WORK\Sub (mixed case on disk) and a file; drive D: holds
// D:\DATA; E: has no medium. C:\ is current.
class CurrentDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m.addDrive('C');
    m.addDrive('D');
    m.addNoMedium('E');
    m.makeDir("c/WORK/Sub");
    m.makeFile("c/WORK/VELL.DLL", "x");
    m.makeDir("d/DATA");
    // A non-empty answer from start() fails the set-up before any test runs.
    ASSERT_EQ("", m.start());
    ASSERT_EQ(1, CD::changeDirectory("C:\\"));
    drainStack();
  }
  void TearDown() override { drainStack(); }

  // The stack is process-wide; every test starts and ends with it empty.
  static void drainStack() {
    // popDirectory can keep answering 1 without shrinking the stack when the saved directory
    // cannot be entered (see PopToARemovedDirectoryKeepsItSaved). The bound of 1000 stops such a
    // loop.
    int pops = 0;
    while (CD::popDirectory()) ASSERT_LT(++pops, 1000) << "stack cannot be emptied";
  }

  // An empty argument asks for the current drive's directory.
  static std::string here() { return CD::workingDirectory(""); }

  vtest::TempMachine m;
};

TEST_F(CurrentDirectoryTest, WorkingDirectoryIsUpperCaseWithBackslashOnlyAtRoot) {
  EXPECT_EQ("C:\\", here());
  // The lower-case argument finds C:\WORK\Sub, which is mixed case on disk, and the answer comes
  // back upper-cased throughout.
  ASSERT_EQ(1, CD::changeDirectory("C:\\work\\sub"));
  EXPECT_EQ("C:\\WORK\\SUB", here());
  EXPECT_EQ("C:", CD::workingDrive());
}

TEST_F(CurrentDirectoryTest, EveryDriveKeepsItsOwnDirectory) {
  ASSERT_EQ(1, CD::changeDirectory("D:\\DATA"));
  ASSERT_EQ(1, CD::changeDirectory("C:\\WORK"));
  struct {
    const char* argument;
    const char* directory;
  } cases[] = {
      {"", "C:\\WORK"},
      {"C", "C:\\WORK"},
      {"c", "C:\\WORK"},
      {"d:", "D:\\DATA"},
      {"D:", "D:\\DATA"},
      // Only the first character counts, not the rest of the path.
      {"D:\\ELSEWHERE\\DEEP", "D:\\DATA"},
      {"Q:", ""},   // no such drive
      {"E:", ""},   // no medium
      {"1", ""},    // names no drive
      {"\\", ""},
  };
  // Only the first character is read, in either case. A drive that is missing, has no medium, or
  // is not named by a letter gives an empty string.
  for (const auto& c : cases)
    EXPECT_EQ(c.directory, CD::workingDirectory(c.argument)) << "argument " << c.argument;
}

TEST_F(CurrentDirectoryTest, ChangeDriveTakesOnlyUpperCaseLetters) {
  // '@' and '[' lie just below A and just above Z in ASCII, and \xc4 is above 0x7F. Each is
  // refused with 0 and leaves C: current.
  const char* refused[] = {"d:", "1:", "\\", "@", "[", "\xc4:", ""};
  for (const char* argument : refused) {
    EXPECT_EQ(0, CD::changeDrive(argument)) << "argument " << argument;
    EXPECT_EQ("C:", CD::workingDrive()) << "argument " << argument;
  }
  EXPECT_EQ(1, CD::changeDrive("D:"));
  EXPECT_EQ("D:", CD::workingDrive());
  EXPECT_EQ("D:\\", here());
}

TEST_F(CurrentDirectoryTest, ChangeDriveReportsTheRequestNotItsOutcome) {
  // No drive Q: exists, yet changeDrive answers 1, and C: stays the current drive.
  EXPECT_EQ(1, CD::changeDrive("Q:"));
  EXPECT_EQ("C:", CD::workingDrive());
}

TEST_F(CurrentDirectoryTest, ChangeDirectoryToAMissingPathChangesNothing) {
  ASSERT_EQ(1, CD::changeDirectory("C:\\WORK"));
  // A failed change to D: does not touch D:'s own directory, which is still its root afterwards.
  EXPECT_EQ(0, CD::changeDirectory("D:\\MISSING"));
  EXPECT_EQ(0, CD::changeDirectory("C:\\WORK\\VELL.DLL"));  // a file
  EXPECT_EQ(0, CD::changeDirectory(""));
  EXPECT_EQ("C:\\WORK", here());
  EXPECT_EQ("C:", CD::workingDrive());
  EXPECT_EQ("D:\\", CD::workingDirectory("D"));
}

TEST_F(CurrentDirectoryTest, ChangeDirectoryRelativeStaysOnTheDrive) {
  ASSERT_EQ(1, CD::changeDirectory("D:\\DATA"));
  ASSERT_EQ(1, CD::changeDirectory("C:\\"));
  // A relative path starts from C:'s directory and moves only C:, so D: keeps D:\DATA.
  EXPECT_EQ(1, CD::changeDirectory("WORK\\SUB"));
  EXPECT_EQ("C:\\WORK\\SUB", here());
  EXPECT_EQ(1, CD::changeDirectory(".."));
  EXPECT_EQ("C:\\WORK", here());
  EXPECT_EQ("D:\\DATA", CD::workingDirectory("D"));
}

TEST_F(CurrentDirectoryTest, ChangeDirectoryToAnotherDriveMakesItCurrent) {
  EXPECT_EQ(1, CD::changeDirectory("D:\\DATA"));
  EXPECT_EQ("D:", CD::workingDrive());
  EXPECT_EQ("D:\\DATA", here());
  // Moving to D: leaves C:'s remembered directory at its root.
  EXPECT_EQ("C:\\", CD::workingDirectory("C"));
}

// chdir moves into the directory and onto its drive, but the lower-case
// letter names no drive for changeDrive, so the answer is 0.
TEST_F(CurrentDirectoryTest, ChangeDirectoryWithLowerCaseDriveChangesButGivesZero) {
  EXPECT_EQ(0, CD::changeDirectory("d:\\data"));
  EXPECT_EQ("D:\\DATA", here());
  EXPECT_EQ(0, CD::changeDirectory("c:\\work"));
  EXPECT_EQ("C:\\WORK", here());
  // D: still remembers D:\DATA after the move back to C:, even though it was reached through a
  // lower-case letter.
  EXPECT_EQ("D:\\DATA", CD::workingDirectory("D"));
}

TEST_F(CurrentDirectoryTest, ChangeDirectoryOfEntries) {
  plat::WIN32_FIND_DATA fd = findData("vell.dll");
  plat::WIN32_FIND_DATA dd = folderData("Sub");
  File file(&fd, "C:\\WORK");
  Folder folder(&dd, "C:\\WORK");
  Volume drive("D:", "data");

  EXPECT_EQ(0, CD::changeDirectory(file));
  EXPECT_EQ("C:\\", here());
  EXPECT_EQ(1, CD::changeDirectory(folder));
  EXPECT_EQ("C:\\WORK\\SUB", here());
  EXPECT_EQ(1, CD::changeDirectory(drive));
  EXPECT_EQ("D:\\", here());
}

TEST_F(CurrentDirectoryTest, FolderListedInRootIsEnteredByItsSingleBackslashPath) {
  plat::WIN32_FIND_DATA dd = folderData("work");
  Folder folder(&dd, "C:\\");
  ASSERT_EQ(1, CD::changeDirectory("D:\\"));
  EXPECT_EQ(1, CD::changeDirectory(folder));
  EXPECT_EQ("C:\\WORK", here());
  EXPECT_EQ("C:", CD::workingDrive());
}

// Each push saves where the process stood, drive included, and each pop returns there. On an empty
// stack, pop answers 0 and changes nothing.
TEST_F(CurrentDirectoryTest, PushesAndPopsNest) {
  ASSERT_EQ(1, CD::pushDirectory("C:\\WORK"));
  EXPECT_EQ("C:\\WORK", here());
  ASSERT_EQ(1, CD::pushDirectory("D:\\DATA"));
  EXPECT_EQ("D:\\DATA", here());
  EXPECT_EQ(1, CD::popDirectory());
  EXPECT_EQ("C:\\WORK", here());
  EXPECT_EQ("C:", CD::workingDrive());
  EXPECT_EQ(1, CD::popDirectory());
  EXPECT_EQ("C:\\", here());
  EXPECT_EQ(0, CD::popDirectory());
  EXPECT_EQ("C:\\", here());
}

TEST_F(CurrentDirectoryTest, PushThatFailsSavesNothing) {
  plat::WIN32_FIND_DATA fd = findData("vell.dll");
  plat::WIN32_FIND_DATA dd = folderData("gone");
  File file(&fd, "C:\\WORK");
  Folder missing(&dd, "C:\\WORK");

  // A missing directory, a drive without a medium, a File entry and a Folder whose directory is
  // gone all fail. None of them leaves anything on the stack, so the final pop answers 0.
  EXPECT_EQ(0, CD::pushDirectory("C:\\MISSING"));
  EXPECT_EQ(0, CD::pushDirectory("E:\\"));
  EXPECT_EQ(0, CD::pushDirectory(file));
  EXPECT_EQ(0, CD::pushDirectory(missing));
  EXPECT_EQ("C:\\", here());
  EXPECT_EQ(0, CD::popDirectory());
}

TEST_F(CurrentDirectoryTest, PushOfFolderEntryEntersItAndPopReturns) {
  plat::WIN32_FIND_DATA dd = folderData("sub");
  Folder folder(&dd, "C:\\WORK");
  ASSERT_EQ(1, CD::changeDirectory("D:\\DATA"));
  // The push from D:\DATA saves D:\DATA, so the pop brings back both the directory and the drive.
  EXPECT_EQ(1, CD::pushDirectory(folder));
  EXPECT_EQ("C:\\WORK\\SUB", here());
  EXPECT_EQ(1, CD::popDirectory());
  EXPECT_EQ("D:\\DATA", here());
  EXPECT_EQ("D:", CD::workingDrive());
}

// The estimate of 100 is no bound.
TEST_F(CurrentDirectoryTest, ManyPushesAreAllSavedAndUnwoundStepByStep) {
  // The last two targets repeat on purpose, and each push still saves its own entry. With i % 4,
  // the 150 pushes cycle through the four targets.
  const char* targets[] = {"C:\\WORK", "D:\\DATA", "C:\\WORK\\SUB", "C:\\WORK\\SUB"};
  std::vector<std::string> before;
  for (int i = 0; i < 150; ++i) {
    before.push_back(here());
    ASSERT_EQ(1, CD::pushDirectory(targets[i % 4])) << "push " << i;
  }
  for (int i = 149; i >= 0; --i) {
    ASSERT_EQ(1, CD::popDirectory()) << "pop " << i;
    // before[i] is where push i started, so pop i must land exactly there.
    ASSERT_EQ(before[i], here()) << "pop " << i;
  }
  EXPECT_EQ(0, CD::popDirectory());
  EXPECT_EQ("C:\\", here());
}

TEST_F(CurrentDirectoryTest, PopToARemovedDirectoryKeepsItSaved) {
  ASSERT_EQ(1, CD::changeDirectory("C:\\WORK\\SUB"));
  ASSERT_EQ(1, CD::pushDirectory("D:\\DATA"));
  ASSERT_EQ(1, CD::removeDirectory("C:\\WORK\\SUB", 0));

  // The saved C:\WORK\SUB was removed, so this pop answers 1 but keeps the entry on top and stays
  // on D:\DATA.
  EXPECT_EQ(1, CD::popDirectory());
  EXPECT_EQ("D:\\DATA", here());
  EXPECT_EQ(1, CD::popDirectory());  // tried again: still on top
  EXPECT_EQ("D:\\DATA", here());

  m.makeDir("c/WORK/Sub");
  // Once the directory exists again, the same entry is popped and the stack is empty.
  EXPECT_EQ(1, CD::popDirectory());
  EXPECT_EQ("C:\\WORK\\SUB", here());
  EXPECT_EQ(0, CD::popDirectory());
}

}  // namespace
