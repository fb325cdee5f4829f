/*
 * Checks how getIcon on file, folder and drive entries asks the shell for an icon: with the
 * entry's complete path, once per call, and with the returned handle as the icon's sole owner.
 * SetUp starts a temporary machine with drive C and two files before each test. Each test reads
 * the shell's request and live-icon counters before and after a call, so earlier requests never
 * affect the result. A missing path gives a null handle and leaves no live icon, and a path of
 * 1000 bytes or more never reaches the shell.
 */
#include <gtest/gtest.h>

#include <string>

#include "fileobjects/File.h"
#include "fileobjects/Folder.h"
#include "fileobjects/Volume.h"
#include "platform/posix/ShellIcon.h"
#include "tests/fileobjects/FindData.h"
#include "tests/support/TempMachine.h"

namespace {

class FileItemIconTest : public ::testing::Test {
 protected:
  void SetUp() override {
    machine.addDrive('C');
    machine.makeFile("c/VELL.EXE");
    machine.makeFile("c/WINNT/VELL.DLL");
    // start returns an empty string on success; the assert stops the test if the machine did not
    // come up, because every icon lookup depends on those files.
    ASSERT_EQ("", machine.start());
  }

  vtest::TempMachine machine;
};

// The shell is asked with the entry's own complete path.
TEST_F(FileItemIconTest, ShellIsAskedWithTheCompletePath) {
  plat::WIN32_FIND_DATA rootFile = vtest::findData("vell.exe", 0x20);
  plat::WIN32_FIND_DATA file = vtest::findData("vell.dll", 0x20);
  plat::WIN32_FIND_DATA folder = vtest::folderData("winnt");
  // A file listed in the drive root "C:\" gets a second backslash in its complete path, which is
  // why the first expected request has two.
  File inRoot(&rootFile, "C:\\");
  File inFolder(&file, "C:\\WINNT");
  Folder folderInRoot(&folder, "C:\\");
  Volume drive("C:", "");

  const struct {
    FileItem* entry;
    const char* asked;
    plat::ShellIconKind kind;
  } cases[] = {
      {&inRoot, "C:\\\\VELL.EXE", plat::ShellIconKind::Program},
      {&inFolder, "C:\\WINNT\\VELL.DLL", plat::ShellIconKind::Document},
      {&folderInRoot, "C:\\WINNT", plat::ShellIconKind::Folder},
      {&drive, "C:\\", plat::ShellIconKind::Drive},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    // The counter is read inside each case, so the check is exactly one shell request per getIcon
    // call.
    const long requests = plat::shellIconRequests();
    plat::IconHandle icon = c.entry->getIcon();
    EXPECT_EQ(requests + 1, plat::shellIconRequests());
    EXPECT_EQ(c.asked, plat::lastShellIconRequest());
    plat::ShellIconInfo info{};
    ASSERT_TRUE(plat::describeShellIcon(icon.get(), &info));
    EXPECT_EQ(c.kind, info.kind);
    // A count of 1 shows that the returned handle holds the only reference to the icon.
    EXPECT_EQ(1, plat::IconHandle::references(icon.get()));
  }
}

TEST_F(FileItemIconTest, NothingThereGivesANullHandle) {
  File missing("C:\\WINNT\\GONE.DLL");
  // Counting live icons before and after shows that a failed lookup creates nothing that would
  // need releasing.
  const long live = plat::shellIconsLive();
  plat::IconHandle icon = missing.getIcon();
  EXPECT_TRUE(icon.isNull());
  EXPECT_EQ("C:\\WINNT\\GONE.DLL", plat::lastShellIconRequest());
  EXPECT_EQ(live, plat::shellIconsLive());
}

// The path must fit the 1000-byte buffer with its terminating zero.
TEST_F(FileItemIconTest, PathThatDoesNotFitIsNeverHandedOn) {
  // "C:\" and a name: the complete path is as long as the text.
  const std::string fits = "C:\\" + std::string(996, 'A');
  const std::string tooLong = fits + "A";
  // "C:\" is 3 bytes and 996 'A's follow, giving 999, which leaves room for the zero; one more 'A'
  // makes 1000 and leaves none.
  ASSERT_EQ(999u, File(fits).asCompletePath().size());
  ASSERT_EQ(1000u, File(tooLong).asCompletePath().size());

  long requests = plat::shellIconRequests();
  // The fitting path still goes to the shell, which finds no such file, so the handle is null but
  // the request count rises by one.
  EXPECT_TRUE(File(fits).getIcon().isNull());
  EXPECT_EQ(requests + 1, plat::shellIconRequests());
  EXPECT_EQ(fits, plat::lastShellIconRequest());

  requests = plat::shellIconRequests();
  EXPECT_TRUE(File(tooLong).getIcon().isNull());
  // A far longer path is stopped before the shell as well, so neither call changes the count.
  EXPECT_TRUE(File(tooLong + std::string(5000, 'B')).getIcon().isNull());
  EXPECT_EQ(requests, plat::shellIconRequests());
}

}  // namespace
