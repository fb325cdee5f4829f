/*
 * Tests the platform layer's stat, rename, remove, mkdir, rmdir, CopyFileA and per-drive working
 * directory against a temporary machine. The machine has drives C: and D:, a drive E: with no
 * medium, and a drive F: whose host folder is removed before start. Each test builds any extra
 * host files, then calls the fixture's start. snapshot renders the drive folders as text, so a
 * refused call can be shown to have changed nothing.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/Crt.h"
#include "platform/WinApi.h"
#include "tests/support/TempMachine.h"

namespace {

typedef std::vector<std::string> Names;

// Moves and copies are checked against this value to confirm that they keep the last-write time to
// the nanosecond.
const long long kMtime = 946684800LL * 1000000000LL + 5;  // 2000-01-01, 5 ns

class FileOperationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m.addDrive('C');
    m.addDrive('D');
    m.addNoMedium('E');
    m.addDrive('F', "gone");
    // Host names keep mixed case such as "Dir", so lookups that ignore case can be checked against
    // names that keep it.
    m.makeFile("c/A/F.TXT", "f", kMtime);
    m.makeFile("c/A/G.TXT", "gg");
    m.makeDir("c/A/Dir");
    m.makeDir("c/B");
    m.makeDir("d");
  }
  void start() {
    ::rmdir(m.hostPath("gone").c_str());
    ASSERT_EQ("", m.start());
  }
  // What the drive folders hold, names and contents, to see that a
  // refused operation changed nothing.
  std::string snapshot() {
    std::string s;
    for (const char* dir : {"c", "c/A", "c/A/Dir", "c/B", "d"}) {
      s += std::string(dir) + ":";
      for (const std::string& name : m.list(dir)) {
        s += " " + name;
        // Only files get their contents appended; directories appear by name alone.
        if (!m.isDir(std::string(dir) + "/" + name))
          s += "=" + m.readFile(std::string(dir) + "/" + name);
      }
      s += "\n";
    }
    return s;
  }
  vtest::TempMachine m;
};

TEST_F(FileOperationsTest, StatRules) {
  start();
  struct Row {
    const char* path;
    int result;
    unsigned short mode;
    long long size;
  } rows[] = {
      {"C:\\", 0, plat::S_IFDIR_FLAG, 0},    {"c:/", 0, plat::S_IFDIR_FLAG, 0},
      {"C:", 0, plat::S_IFDIR_FLAG, 0},      {"C:\\A\\..", 0, plat::S_IFDIR_FLAG, 0},
      {"E:\\", 0, plat::S_IFDIR_FLAG, 0},    // no medium: still a drive
      {"F:\\", 0, plat::S_IFDIR_FLAG, 0},    // root missing on the host: still a drive
      {"Q:\\", -1, 0, 0},                    {"E:\\X", -1, 0, 0},
      {"C:\\A", 0, plat::S_IFDIR_FLAG, 0},   {"C:\\a\\", 0, plat::S_IFDIR_FLAG, 0},
      {"C:\\A\\F.TXT", 0, 0x8000, 1},        {"C:\\A\\G.TXT", 0, 0x8000, 2},
      {"C:\\A\\F.TXT\\", -1, 0, 0},          {"C:\\A\\*.TXT", -1, 0, 0},
      {"C:\\A\\F.TX?", -1, 0, 0},            {"C:\\*", -1, 0, 0},
      {"C:\\A\\NONE", -1, 0, 0},             {"", -1, 0, 0},
  };
  for (const Row& r : rows) {
    // The StatInfo starts with values no success would produce, so a field stat left unset would
    // fail the comparison.
    plat::StatInfo st = {0xFFFF, -2};
    EXPECT_EQ(r.result, plat::stat(r.path, &st)) << r.path;
    if (r.result == 0) {
      EXPECT_EQ(r.mode, st.st_mode) << r.path;
      EXPECT_EQ(r.size, st.st_size) << r.path;
    }
  }
}

struct Refusal {
  const char* from;
  const char* to;
  const char* why;
};

// Runs ChangesNothing once for each Refusal listed below, on the FileOperationsTest fixture.
class RenameRefusalTest : public FileOperationsTest,
                          public ::testing::WithParamInterface<Refusal> {};

TEST_P(RenameRefusalTest, ChangesNothing) {
  start();
  std::string before = snapshot();
  EXPECT_EQ(-1, plat::rename(GetParam().from, GetParam().to)) << GetParam().why;
  // The reason text is printed on failure so that the failing case can be identified.
  EXPECT_EQ(before, snapshot()) << GetParam().why;
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RenameRefusalTest,
    ::testing::Values(
        Refusal{"C:\\A\\F.TXT", "C:\\A\\G.TXT", "an existing name"},
        Refusal{"C:\\A\\F.TXT", "C:\\A\\g.txt", "an existing name in another case"},
        Refusal{"C:\\A\\F.TXT", "C:\\A\\f.txt", "itself in another case"},
        Refusal{"C:\\A\\F.TXT", "C:\\A\\F.TXT", "itself"},
        Refusal{"C:\\A\\F.TXT", "C:\\A\\DIR", "an existing directory"},
        Refusal{"C:\\A\\DIR", "C:\\b", "a directory onto an existing one"},
        Refusal{"C:\\A\\NONE.TXT", "C:\\A\\H.TXT", "a missing source"},
        Refusal{"C:\\A\\F.TXT", "C:\\NOWHERE\\F.TXT", "a missing destination directory"},
        Refusal{"C:\\A\\F.TXT", "C:\\A\\G.TXT\\F.TXT", "a file as destination directory"},
        Refusal{"", "C:\\A\\H.TXT", "an empty source"},
        Refusal{"C:\\A\\F.TXT", "", "an empty destination"},
        Refusal{"C:\\A\\F.TXT", "C:\\A\\H*.TXT", "a wildcard in the new name"},
        Refusal{"C:\\A\\F.TXT", "C:\\A\\H:TXT", "a colon in the new name"},
        Refusal{"C:\\A\\F.TXT", "C:\\", "a root"},
        Refusal{"C:\\", "C:\\ROOT", "a root as source"},
        Refusal{"C:\\A\\F.TXT", "Q:\\F.TXT", "a drive that is not there"},
        Refusal{"C:\\A\\F.TXT", "E:\\F.TXT", "a drive without medium"},
        Refusal{"C:\\A\\DIR", "D:\\DIR", "a directory to another drive"},
        Refusal{"C:\\A", "C:\\A\\DIR\\A", "a directory into itself"}));

TEST_F(FileOperationsTest, RenameNullNames) {
  start();
  EXPECT_EQ(-1, plat::rename(nullptr, "C:\\X"));
  EXPECT_EQ(-1, plat::rename("C:\\A\\F.TXT", nullptr));
}

TEST_F(FileOperationsTest, RenameMovesWithinADriveUnderTheNameAsWritten) {
  start();
  // The source is named in lower case, yet the new host name keeps the case written in the
  // destination, "New.Txt".
  ASSERT_EQ(0, plat::rename("C:\\a\\f.txt", "C:\\B\\New.Txt"));
  EXPECT_EQ((Names{"New.Txt"}), m.list("c/B"));
  EXPECT_EQ((Names{"Dir", "G.TXT"}), m.list("c/A"));
  EXPECT_EQ("f", m.readFile("c/B/New.Txt"));
  EXPECT_EQ(kMtime, m.mtimeNs("c/B/New.Txt"));

  ASSERT_EQ(0, plat::rename("C:\\A\\DIR", "C:\\B\\Moved"));
  EXPECT_TRUE(m.isDir("c/B/Moved"));
  // The undo step of the repair: back under the old name.
  ASSERT_EQ(0, plat::rename("C:\\B\\NEW.TXT", "C:\\A\\F.TXT"));
  EXPECT_EQ("f", m.readFile("c/A/F.TXT"));
}

TEST_F(FileOperationsTest, RenameMovesAFileToAnotherDrive) {
  start();
  ASSERT_EQ(0, plat::rename("C:\\A\\F.TXT", "D:\\F.TXT"));
  EXPECT_FALSE(m.exists("c/A/F.TXT"));
  EXPECT_EQ("f", m.readFile("d/F.TXT"));
  EXPECT_EQ(kMtime, m.mtimeNs("d/F.TXT"));
}

TEST_F(FileOperationsTest, RenameCopiesAFileAcrossHostFileSystems) {
  struct stat shm, here;
  // Skips unless /dev/shm exists, is writable and lies on another device than the machine root,
  // since only then must a rename copy.
  if (::stat("/dev/shm", &shm) != 0 || ::stat(m.root().c_str(), &here) != 0 ||
      shm.st_dev == here.st_dev || access("/dev/shm", W_OK) != 0)
    GTEST_SKIP() << "no second host file system to move to";
  const char* oldTmp = std::getenv("TMPDIR");
  std::string saved = oldTmp ? oldTmp : "";
  // TMPDIR points at /dev/shm only while the second machine is built, so its folder lands there;
  // the old value is then restored or removed.
  setenv("TMPDIR", "/dev/shm", 1);
  vtest::TempMachine other;
  if (oldTmp) setenv("TMPDIR", saved.c_str(), 1); else unsetenv("TMPDIR");
  other.makeDir("g");
  // Maps G: onto the other machine's folder through a line in this machine's file, before start
  // reads it.
  m.addLine("drive G: " + other.hostPath("g"));
  start();

  ASSERT_EQ(0, plat::rename("C:\\A\\F.TXT", "G:\\Moved.txt"));
  EXPECT_FALSE(m.exists("c/A/F.TXT"));
  EXPECT_EQ("f", other.readFile("g/Moved.txt"));
  EXPECT_EQ(kMtime, other.mtimeNs("g/Moved.txt"));
  // A file that is there is never replaced, across file systems neither.
  other.makeFile("g/TAKEN", "keep");
  // "taken" differs in case from the host name "TAKEN" but still counts as that file.
  EXPECT_EQ(-1, plat::rename("C:\\A\\G.TXT", "G:\\taken"));
  EXPECT_EQ("keep", other.readFile("g/TAKEN"));
  EXPECT_EQ("gg", m.readFile("c/A/G.TXT"));
  // A directory cannot cross.
  m.makeDir("c/A/Dir2");
  EXPECT_EQ(-1, plat::rename("C:\\A\\DIR2", "G:\\DIR2"));
  EXPECT_TRUE(m.isDir("c/A/Dir2"));
}

TEST_F(FileOperationsTest, DirectoriesInUseCannotBeRenamedOrRemoved) {
  start();
  ASSERT_EQ(0, plat::chdir("C:\\A\\DIR"));
  // Renaming the current directory or one above it fails, as does removing it by full name or as
  // ".".
  EXPECT_EQ(-1, plat::rename("C:\\A\\DIR", "C:\\A\\DIR2"));
  EXPECT_EQ(-1, plat::rename("C:\\A", "C:\\A2"));
  EXPECT_EQ(-1, plat::rmdir("C:\\A\\DIR"));
  EXPECT_EQ(-1, plat::rmdir("."));
  EXPECT_TRUE(m.isDir("c/A/Dir"));
}

TEST_F(FileOperationsTest, AnotherDrivesDirectoryMayGoItsNameStays) {
  m.makeDir("d/Work");
  m.makeFile("d/Work/W.TXT", "w");
  start();
  ASSERT_EQ(0, plat::chdir("D:\\WORK"));
  // _chdrive(3) makes C: current, while D: keeps its own directory, which "D:W.TXT" resolves
  // against.
  ASSERT_EQ(0, plat::_chdrive(3));
  plat::StatInfo st;
  ASSERT_EQ(0, plat::stat("D:W.TXT", &st));
  ASSERT_EQ(0, plat::rename("D:\\WORK", "D:\\Elsewhere"));
  char* text = plat::_getdcwd(4, nullptr, 0);
  ASSERT_NE(nullptr, text);
  // The stored directory text keeps the host name "Work" and survives the rename, while names
  // under it no longer resolve.
  EXPECT_STREQ("D:\\Work", text);
  std::free(text);
  EXPECT_EQ(-1, plat::stat("D:W.TXT", &st));
  // A new directory of the old name is what D:'s directory names now.
  m.makeFile("d/work/W.TXT", "new");
  // The lower-case folder d/work is reached through the stored name "D:\Work", giving the
  // three-byte "new".
  EXPECT_EQ(0, plat::stat("D:W.TXT", &st));
  EXPECT_EQ(3, st.st_size);
}

TEST_F(FileOperationsTest, RemoveFilesOnly) {
  m.makeFile("c/A/LOCKED", "x");
  m.setReadOnly("c/A/LOCKED");
  start();
  EXPECT_EQ(-1, plat::remove("C:\\A\\DIR"));
  EXPECT_EQ(-1, plat::remove("C:\\A\\NONE"));
  // A read-only file is not removed.
  EXPECT_EQ(-1, plat::remove("C:\\A\\LOCKED"));
  EXPECT_EQ(-1, plat::remove("C:\\A\\*.TXT"));
  EXPECT_EQ(-1, plat::remove(""));
  EXPECT_EQ(-1, plat::remove("C:\\"));
  EXPECT_TRUE(m.exists("c/A/LOCKED"));
  EXPECT_TRUE(m.isDir("c/A/Dir"));
  // Removal by a lower-case name deletes the upper-case host file G.TXT.
  EXPECT_EQ(0, plat::remove("c:\\a\\g.txt"));
  EXPECT_FALSE(m.exists("c/A/G.TXT"));
  plat::StatInfo st;
  EXPECT_EQ(-1, plat::stat("C:\\A\\G.TXT", &st));
}

TEST_F(FileOperationsTest, MakeAndRemoveDirectories) {
  start();
  EXPECT_EQ(0, plat::mkdir("C:\\A\\New"));
  EXPECT_TRUE(m.isDir("c/A/New"));
  EXPECT_EQ(-1, plat::mkdir("C:\\A\\NEW"));      // there, under another case
  EXPECT_EQ(-1, plat::mkdir("C:\\A\\f.txt"));    // a file of that name
  EXPECT_EQ(-1, plat::mkdir("C:\\NONE\\SUB"));   // no parent
  EXPECT_EQ(-1, plat::mkdir("C:\\"));
  EXPECT_EQ(-1, plat::mkdir("C:\\A\\BAD?"));
  EXPECT_EQ(-1, plat::mkdir("E:\\X"));
  EXPECT_EQ(0, plat::mkdir("D:\\Top\\"));      // a closing separator is allowed
  EXPECT_TRUE(m.isDir("d/Top"));

  EXPECT_EQ(-1, plat::rmdir("C:\\A"));           // not empty
  EXPECT_EQ(-1, plat::rmdir("C:\\A\\F.TXT"));    // a file
  EXPECT_EQ(-1, plat::rmdir("C:\\A\\NONE"));
  EXPECT_EQ(-1, plat::rmdir("C:\\"));
  // rmdir by a lower-case path removes the mixed-case host folder New.
  EXPECT_EQ(0, plat::rmdir("c:\\a\\new"));
  EXPECT_FALSE(m.exists("c/A/New"));
  EXPECT_EQ(0, plat::rmdir("D:\\TOP"));
}

TEST_F(FileOperationsTest, CopyFileKeepsContentAndLastWrite) {
  m.makeFile("c/A/Old.Txt", "old content", 5);
  m.makeFile("c/A/READONLY", "ro");
  m.setReadOnly("c/A/READONLY");
  start();
  EXPECT_TRUE(plat::CopyFileA("C:\\A\\F.TXT", "D:\\Copy.Txt", 1));
  EXPECT_EQ("f", m.readFile("d/Copy.Txt"));
  EXPECT_EQ(kMtime, m.mtimeNs("d/Copy.Txt"));
  EXPECT_EQ("f", m.readFile("c/A/F.TXT"));

  // Replaced in place under its host name, unless told not to.
  EXPECT_FALSE(plat::CopyFileA("C:\\A\\F.TXT", "C:\\A\\OLD.TXT", 1));
  // With the third argument 1, an existing destination blocks the copy and its content stays.
  EXPECT_EQ("old content", m.readFile("c/A/Old.Txt"));
  // With 0 the copy overwrites the destination, which keeps its host name "Old.Txt", so no
  // "OLD.TXT" appears.
  EXPECT_TRUE(plat::CopyFileA("C:\\A\\F.TXT", "C:\\A\\OLD.TXT", 0));
  EXPECT_EQ((Names{"Dir", "F.TXT", "G.TXT", "Old.Txt", "READONLY"}), m.list("c/A"));
  EXPECT_EQ("f", m.readFile("c/A/Old.Txt"));
  EXPECT_EQ(kMtime, m.mtimeNs("c/A/Old.Txt"));

  std::string before = snapshot();
  EXPECT_FALSE(plat::CopyFileA("C:\\A\\NONE", "C:\\A\\X", 0));
  EXPECT_FALSE(plat::CopyFileA("C:\\A\\DIR", "C:\\A\\X", 0));
  EXPECT_FALSE(plat::CopyFileA("C:\\A\\F.TXT", "C:\\A\\DIR", 0));
  // Copying a file onto itself under another case fails instead of truncating it.
  EXPECT_FALSE(plat::CopyFileA("C:\\A\\F.TXT", "C:\\A\\f.txt", 0));  // onto itself
  EXPECT_FALSE(plat::CopyFileA("C:\\A\\G.TXT", "C:\\A\\READONLY", 0));
  EXPECT_FALSE(plat::CopyFileA("C:\\A\\F.TXT", "C:\\NONE\\X", 0));
  EXPECT_FALSE(plat::CopyFileA("C:\\A\\F.TXT", "C:\\A\\X?", 0));
  // None of the failed copies leaves any trace in the drive folders.
  EXPECT_EQ(before, snapshot());
}

}  // namespace
