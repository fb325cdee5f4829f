#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/Crt.h"
#include "platform/WinApi.h"
#include "tests/support/TempMachine.h"

namespace {

long long sizeOf(const std::string& path) {
  plat::StatInfo st;
  return plat::stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

std::string dcwd(int drive) {
  char* text = plat::_getdcwd(drive, nullptr, 0);
  if (text == nullptr) return "<null>";
  std::string s = text;
  std::free(text);
  return s;
}

std::string hostCwd() {
  char* cwd = getcwd(nullptr, 0);
  std::string s = cwd ? cwd : "";
  std::free(cwd);
  return s;
}

class PathResolutionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m.addDrive('C');
    m.addDrive('D');
    m.addNoMedium('E');
    m.addDrive('F', "gone");  // the root vanishes before the machine starts
    m.makeFile("c/Tools/Bin/vell.dll", "1");
    m.makeFile("c/Tools/README", "22");
    m.makeFile("c/VELL.DLL", "333");
    m.makeFile("d/Sub/Deeper/File.Txt", "4444");
    m.makeFile("d/ROOT.TXT", "55555");
  }
  void start() {
    rmdir(m.hostPath("gone").c_str());
    ASSERT_EQ("", m.start());
  }
  vtest::TempMachine m;
};

TEST_F(PathResolutionTest, WindowsSpellingsOfOneFile) {
  start();
  for (const char* path : {"C:\\Tools\\Bin\\vell.dll", "C:\\TOOLS\\BIN\\VELL.DLL",
                           "c:\\tools\\bin\\Vell.Dll", "C:/TOOLS/BIN/VELL.DLL",
                           "C:\\TOOLS//\\BIN\\\\VELL.DLL", "C:\\TOOLS\\.\\BIN\\.\\VELL.DLL",
                           "C:\\TOOLS\\NOWHERE\\..\\BIN\\VELL.DLL",
                           "C:\\..\\..\\TOOLS\\BIN\\VELL.DLL"})
    EXPECT_EQ(1, sizeOf(path)) << path;
  // The doubled backslash after a root's colon names the file in the root.
  EXPECT_EQ(3, sizeOf("C:\\\\VELL.DLL"));
  EXPECT_EQ(3, sizeOf("C:\\VELL.DLL"));
}

TEST_F(PathResolutionTest, ExactNameWinsOverOtherCases) {
  m.makeFile("c/dir/Name.txt", "a");
  m.makeFile("c/dir/NAME.TXT", "bb");
  m.makeFile("c/dir/name.txt", "ccc");
  start();
  EXPECT_EQ(1, sizeOf("C:\\DIR\\Name.txt"));
  EXPECT_EQ(2, sizeOf("C:\\DIR\\NAME.TXT"));
  EXPECT_EQ(3, sizeOf("C:\\DIR\\name.txt"));
  EXPECT_EQ(2, sizeOf("C:\\DIR\\nAME.TXT"));  // no exact match: the first in byte order
}

TEST_F(PathResolutionTest, NamesNoWindowsDriveCouldHoldNeverMatch) {
  m.makeFile("c/a\"b", "x");
  m.makeFile("c/a<b", "x");
  m.makeFile("c/a|b", "x");
  m.makeFile("c/a:b", "x");
  m.makeFile("c/tab\there", "x");
  start();
  for (const char* path : {"C:\\a\"b", "C:\\a<b", "C:\\a|b", "C:\\a:b", "C:\\tab\there"})
    EXPECT_EQ(-1, sizeOf(path)) << path;
  EXPECT_EQ(-1, sizeOf("\\\\server\\share\\VELL.DLL"));  // no network paths here
}

TEST_F(PathResolutionTest, RelativePathsUseEachDrivesCurrentDirectory) {
  start();
  ASSERT_EQ(0, plat::chdir("D:\\SUB"));
  EXPECT_EQ(4, plat::_getdrive());
  EXPECT_EQ("D:\\Sub", dcwd(0));  // the host's names, as on disk
  ASSERT_EQ(0, plat::chdir("C:\\TOOLS"));
  EXPECT_EQ(3, plat::_getdrive());
  EXPECT_EQ("C:\\Tools", dcwd(3));
  EXPECT_EQ("D:\\Sub", dcwd(4));

  EXPECT_EQ(2, sizeOf("README"));                  // current directory of C:
  EXPECT_EQ(1, sizeOf("bin\\VELL.DLL"));
  EXPECT_EQ(3, sizeOf("\\VELL.DLL"));              // root of the current drive
  EXPECT_EQ(3, sizeOf("..\\VELL.DLL"));
  EXPECT_EQ(4, sizeOf("D:DEEPER\\FILE.TXT"));      // current directory of D:
  EXPECT_EQ(4, sizeOf("d:deeper\\file.txt"));
  EXPECT_EQ(5, sizeOf("D:..\\ROOT.TXT"));
  EXPECT_EQ(-1, sizeOf("D:ROOT.TXT"));
  EXPECT_EQ(5, sizeOf("D:\\ROOT.TXT"));

  // A relative chdir moves the current drive's directory and no drive.
  ASSERT_EQ(0, plat::chdir("BIN"));
  EXPECT_EQ("C:\\Tools\\Bin", dcwd(0));
  EXPECT_EQ(3, plat::_getdrive());
  ASSERT_EQ(0, plat::chdir("D:DEEPER"));  // names a drive: that drive becomes current
  EXPECT_EQ(4, plat::_getdrive());
  EXPECT_EQ("D:\\Sub\\Deeper", dcwd(0));
  EXPECT_EQ("C:\\Tools\\Bin", dcwd(3));
  ASSERT_EQ(0, plat::chdir("c:\\"));
  EXPECT_EQ(3, plat::_getdrive());
  EXPECT_EQ("C:\\", dcwd(0));
}

TEST_F(PathResolutionTest, HostWorkingDirectoryNeverMoves) {
  start();
  std::string before = hostCwd();
  ASSERT_EQ(0, plat::chdir("D:\\SUB\\DEEPER"));
  ASSERT_EQ(0, plat::_chdrive(3));
  ASSERT_EQ(0, plat::chdir("TOOLS"));
  EXPECT_EQ(before, hostCwd());
}

TEST_F(PathResolutionTest, ChdirRefusals) {
  start();
  ASSERT_EQ(0, plat::chdir("D:\\SUB"));
  for (const char* path : {"D:\\NOWHERE", "D:\\ROOT.TXT", "E:\\", "F:\\", "Q:\\", "",
                           "D:\\S*B", "C:\\TOOLS\\README\\"})
    EXPECT_EQ(-1, plat::chdir(path)) << path;
  EXPECT_EQ(-1, plat::chdir(nullptr));
  EXPECT_EQ(4, plat::_getdrive());
  EXPECT_EQ("D:\\Sub", dcwd(0));
}

TEST_F(PathResolutionTest, DrivesThatCannotBeEntered) {
  start();
  EXPECT_EQ("<null>", dcwd(5));   // E: has no medium
  EXPECT_EQ("<null>", dcwd(6));   // F:'s root is missing
  EXPECT_EQ("<null>", dcwd(17));  // Q: is not there
  EXPECT_EQ("<null>", dcwd(27));
  EXPECT_EQ(-1, plat::_chdrive(5));
  EXPECT_EQ(-1, plat::_chdrive(17));
  EXPECT_EQ(-1, plat::_chdrive(0));
  EXPECT_EQ(-1, plat::_chdrive(27));
  EXPECT_EQ(0, plat::_chdrive(4));
  EXPECT_EQ(4, plat::_getdrive());
}

TEST_F(PathResolutionTest, GetdcwdBuffers) {
  start();
  ASSERT_EQ(0, plat::chdir("D:\\SUB"));
  char exact[7];  // "D:\Sub" and its zero
  EXPECT_EQ(exact, plat::_getdcwd(4, exact, sizeof exact));
  EXPECT_STREQ("D:\\Sub", exact);
  char small[6];
  EXPECT_EQ(nullptr, plat::_getdcwd(4, small, sizeof small));
  EXPECT_EQ(nullptr, plat::_getdcwd(4, small, 0));
  // Without a buffer, one of at least maxlen bytes.
  char* allocated = plat::_getdcwd(4, nullptr, 300);
  ASSERT_NE(nullptr, allocated);
  EXPECT_STREQ("D:\\Sub", allocated);
  allocated[299] = 'x';  // writable to maxlen: the sanitizer checks it
  std::free(allocated);
}

TEST(StartDirectoryTest, HostDirectoryInsideADriveIsCurrent) {
  vtest::TempMachine m;
  m.addDrive('C');
  m.addDrive('D', "c/inner");  // a root inside another: the deepest wins
  m.addDrive('E', "c/inner");  // the same root again: the lower letter wins
  m.makeDir("c/inner/Work Dir");
  m.hostChdir("c/inner/Work Dir");
  ASSERT_EQ("", m.start());
  EXPECT_EQ(4, plat::_getdrive());
  EXPECT_EQ("D:\\Work Dir", dcwd(0));
  EXPECT_EQ("C:\\", dcwd(3));
  EXPECT_EQ("E:\\", dcwd(5));
}

TEST(StartDirectoryTest, OtherwiseTheLowestReadableDriveAtItsRoot) {
  vtest::TempMachine m;
  m.addNoMedium('A');
  m.addDrive('B', "missing");
  m.addDrive('D');
  m.addDrive('C');
  m.makeDir("d/SUB");
  rmdir(m.hostPath("missing").c_str());
  ASSERT_EQ("", m.start());  // the host's directory is not on the machine
  EXPECT_EQ(3, plat::_getdrive());
  EXPECT_EQ("C:\\", dcwd(0));
}

TEST(StartDirectoryTest, NoDriveAtAll) {
  vtest::TempMachine m;
  m.set("A", "1");
  ASSERT_EQ("", m.start());
  EXPECT_EQ(3, plat::_getdrive());
  EXPECT_EQ("<null>", dcwd(0));
  plat::StatInfo st;
  EXPECT_EQ(-1, plat::stat("C:\\", &st));
  EXPECT_EQ(-1, plat::stat("ANY.TXT", &st));
}

// Windows takes no path argument of MAX_PATH characters or more, and keeps
// no current directory that would not fit MAX_PATH with its closing
// backslash and zero (258 characters without the backslash).
TEST(PathLimitTest, MaxPathLimits) {
  vtest::TempMachine m;
  m.addDrive('C');
  std::string a(127, 'a'), b(127, 'b'), f(255, 'f');
  m.makeDir("c/" + a + "/" + b);
  m.makeDir("c/" + a + "/" + b + "x");
  m.makeFile("c/" + a + "/" + f, "12");
  ASSERT_EQ("", m.start());
  plat::StatInfo st;

  std::string dir258 = "C:\\" + a + "\\" + b;
  ASSERT_EQ(258u, dir258.size());
  EXPECT_EQ(0, plat::chdir(dir258.c_str()));
  EXPECT_EQ(dir258, dcwd(0));
  // One character more is fine as an argument but too long to be current.
  ASSERT_EQ(0, plat::chdir(("C:\\" + a).c_str()));
  EXPECT_EQ(0, plat::stat((b + "x").c_str(), &st));
  EXPECT_EQ(-1, plat::chdir((b + "x").c_str()));
  EXPECT_EQ("C:\\" + a, dcwd(0));

  // The same file through arguments of 259 and of 260 characters.
  std::string arg259 = "./" "./" + f;
  std::string arg260 = "./" ".//" + f;
  ASSERT_EQ(259u, arg259.size());
  ASSERT_EQ(260u, arg260.size());
  EXPECT_EQ(0, plat::stat(arg259.c_str(), &st));
  EXPECT_EQ(2, st.st_size);
  EXPECT_EQ(-1, plat::stat(arg260.c_str(), &st));
  EXPECT_EQ(-1, plat::rename(arg260.c_str(), "SHORT"));
  EXPECT_EQ(0, plat::stat(f.c_str(), &st));
}

}  // namespace
