/*
 * Tests how plat::startMachine builds the emulated machine from the file named by VELL_MACHINE.
 * drive lines map a letter to a host folder, or to - for no medium, with optional fs= and label=.
 * set lines define environment variables. Each fault gives one line of the form file:line:
 * message. TempMachine writes machine.txt through addLine, addDrive and set, and its start returns
 * that text, which is empty on success. The results are then checked through
 * GetVolumeInformationA, plat::stat, chdir, _getdrive, _getdcwd and getenv.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Crt.h"
#include "platform/Machine.h"
#include "platform/WinApi.h"
#include "tests/support/TempMachine.h"

namespace {

struct Volume {
  bool ok;
  std::string label, fs;
};

Volume volume(const char* root) {
  // The buffers start as "untouched", so a call that leaves them alone reads back a known text and
  // not stack bytes.
  char label[100] = "untouched", fs[100] = "untouched";
  plat::DWORD serial, maxComponent, flags;
  bool ok = plat::GetVolumeInformationA(root, label, sizeof label, &serial, &maxComponent,
                                        &flags, fs, sizeof fs) != 0;
  return {ok, label, fs};
}

bool isDir(const char* path) {
  plat::StatInfo st;
  return plat::stat(path, &st) == 0 && st.st_mode == plat::S_IFDIR_FLAG;
}

// Any stat failure gives -1, which no real size can be.
long long sizeOf(const char* path) {
  plat::StatInfo st;
  return plat::stat(path, &st) == 0 ? st.st_size : -1;
}

// lines go into the machine file; line is the 1-based number expected in the message.
struct Fault {
  std::vector<std::string> lines;
  int line;
  std::string fault;
};

class MachineFileFaultTest : public ::testing::TestWithParam<Fault> {};

TEST_P(MachineFileFaultTest, OneLineNamesFileLineAndFault) {
  vtest::TempMachine m;
  m.makeDir("c");
  m.makeDir("d");
  m.makeFile("plain.txt", "x");
  // The folders c and d and plain.txt exist, so each fault comes from the text and not from a
  // missing root.
  for (const std::string& line : GetParam().lines) m.addLine(line);
  std::string expected = m.hostPath("machine.txt") + ":" + std::to_string(GetParam().line) +
                         ": " + GetParam().fault + "\n";
  EXPECT_EQ(expected, m.start());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, MachineFileFaultTest,
    ::testing::Values(
        Fault{{"drvie C: c"}, 1, "unknown keyword 'drvie' (expected drive or set)"},
        Fault{{"# drives", "", "Drive C: c"}, 3, "unknown keyword 'Drive' (expected drive or set)"},
        Fault{{"drive C: c x=1"}, 1, "unknown key 'x' (expected fs= or label=)"},
        Fault{{"drive C: c label"}, 1, "unknown key 'label' (expected fs= or label=)"},
        Fault{{"drive C: c fs=NTFS fs=FAT"}, 1, "fs= is given twice"},
        Fault{{"drive CC: c"}, 1, "bad drive letter 'CC:' (expected a letter A to Z and a colon)"},
        Fault{{"drive 1: c"}, 1, "bad drive letter '1:' (expected a letter A to Z and a colon)"},
        Fault{{"drive C c"}, 1, "bad drive letter 'C' (expected a letter A to Z and a colon)"},
        Fault{{"drive"}, 1, "drive line without a drive letter"},
        Fault{{"drive C: c", "drive c: d"}, 2, "drive C: is described twice"},
        Fault{{"drive D: \"d"}, 1, "unbalanced quote"},
        Fault{{"drive D: d label=\"OLD"}, 1, "unbalanced quote"},
        Fault{{"drive D:"}, 1, "drive D: has no root (a host folder or -)"},
        Fault{{"drive D: # d"}, 1, "drive D: has no root (a host folder or -)"},
        Fault{{"set"}, 1, "set line without NAME=VALUE"},
        Fault{{"set path"}, 1, "set line without NAME=VALUE"},
        Fault{{"set A=1", "set =C:\\"}, 2, "set line without a name"}));

TEST(MachineFileTest, RootThatIsAFileNamesTheRoot) {
  // The message holds the temporary folder, which the table cannot know.
  vtest::TempMachine m;
  m.makeFile("plain.txt", "x");
  m.addLine("drive D: plain.txt");
  EXPECT_EQ(m.hostPath("machine.txt") + ":1: the root of drive D: (" + m.hostPath("plain.txt") +
                ") is not a directory\n",
            m.start());
}

TEST(MachineFileTest, MissingVariableTellsHowToDescribeAMachine) {
  vtest::TempMachine m;
  m.addDrive('C');
  ASSERT_EQ("", m.start());
  // A null value unsets the variable and an empty one sets it to ""; both must fail the same way.
  for (const char* value : {static_cast<const char*>(nullptr), ""}) {
    if (value)
      setenv("VELL_MACHINE", value, 1);
    else
      unsetenv("VELL_MACHINE");
    std::ostringstream err;
    EXPECT_FALSE(plat::startMachine(err));
    std::string text = err.str();
    EXPECT_NE(std::string::npos, text.find("VELL_MACHINE")) << text;
    EXPECT_NE(std::string::npos, text.find("README.md")) << text;
    // The hint names the variable and README.md on exactly one line.
    EXPECT_EQ(1, std::count(text.begin(), text.end(), '\n')) << text;
    // Nothing of the earlier machine is left.
    EXPECT_FALSE(isDir("C:\\"));
  }
}

TEST(MachineFileTest, UnreadableFileIsNamed) {
  vtest::TempMachine m;
  std::string missing = m.hostPath("nowhere.txt");
  setenv("VELL_MACHINE", missing.c_str(), 1);
  std::ostringstream err;
  EXPECT_FALSE(plat::startMachine(err));
  // The message holds the system's error text in parentheses after the path.
  EXPECT_EQ(missing + ": cannot read the machine file (No such file or directory)\n", err.str());
}

// The relative root c is taken from the machine file's folder and not from the host cwd. C: finds
// the 7-byte "machine" file and not the 8-byte "host cwd" one.
TEST(MachineFileTest, RelativeRootsStartAtTheMachineFilesFolder) {
  vtest::TempMachine m;
  m.makeFile("c/HERE.TXT", "machine");
  m.makeFile("elsewhere/c/HERE.TXT", "host cwd");
  m.addLine("drive C: c");
  // The dots in a root are resolved, so D: names the same folder as C:.
  m.addLine("drive D: ./c/../c");
  m.hostChdir("elsewhere");
  ASSERT_EQ("", m.start());
  EXPECT_EQ(7, sizeOf("C:\\HERE.TXT"));
  EXPECT_EQ(7, sizeOf("D:\\HERE.TXT"));
}

TEST(MachineFileTest, QuotesCommentsLabelsAndFileSystems) {
  vtest::TempMachine m;
  m.makeFile("data disk #2/IN.TXT", "12345");
  m.makeDir("c");
  m.makeDir("e");
  m.addLine("  # a comment line, then a blank one");
  m.addLine("");
  // Everything after # is dropped, so C: keeps the default NTFS and an empty label.
  m.addLine("drive c: c   # fs=FAT is only a comment here");
  m.addLine("drive D: \"" + m.hostPath("data disk #2") + "\" fs=FAT32 label=\"OLD DATA\"");
  // An unquoted # ends the value, so the label is just Plain.
  m.addLine("drive E: e label=Plain#comment");
  m.addLine("drive F: -");
  m.addLine("drive G: \"-\"");  // a folder named "-", not a drive without medium
  m.makeDir("-");
  ASSERT_EQ("", m.start());

  Volume c = volume("C:\\");
  EXPECT_TRUE(c.ok);
  EXPECT_EQ("", c.label);
  EXPECT_EQ("NTFS", c.fs);  // a local disk
  Volume d = volume("D:\\");
  EXPECT_TRUE(d.ok);
  EXPECT_EQ("OLD DATA", d.label);
  EXPECT_EQ("FAT32", d.fs);
  EXPECT_EQ(5, sizeOf("D:\\IN.TXT"));
  EXPECT_EQ("Plain", volume("E:\\").label);
  // A drive without medium answers no volume query, yet its root still stats as a directory.
  EXPECT_FALSE(volume("F:\\").ok);
  EXPECT_TRUE(isDir("F:\\"));
  EXPECT_TRUE(volume("G:\\").ok);
}

// A trailing carriage return is cut from both the label and the set value.
TEST(MachineFileTest, CarriageReturnsAreNotPartOfTheLine) {
  vtest::TempMachine m;
  m.makeDir("c");
  m.addLine("drive C: c label=DISK\r");
  m.addLine("set SystemRoot=C:\\WINNT\r");
  ASSERT_EQ("", m.start());
  EXPECT_EQ("DISK", volume("C:\\").label);
  EXPECT_STREQ("C:\\WINNT", plat::getenv("SystemRoot"));
}

TEST(MachineFileTest, EachStartReplacesTheWholeMachine) {
  vtest::TempMachine m;
  m.addDrive('C');
  m.addDrive('D');
  m.makeDir("d/SUB");
  m.set("ONLY_FIRST", "1");
  ASSERT_EQ("", m.start());
  ASSERT_EQ(0, plat::chdir("D:\\SUB"));
  // _getdrive numbers A as 1, so D: is 4 and C: is 3.
  ASSERT_EQ(4, plat::_getdrive());

  vtest::TempMachine second;
  second.addDrive('C');
  ASSERT_EQ("", second.start());
  // The second machine has only C:, so the current drive falls back to 3.
  EXPECT_EQ(3, plat::_getdrive());
  EXPECT_FALSE(isDir("D:\\"));
  EXPECT_EQ(nullptr, plat::getenv("ONLY_FIRST"));

  // Starting the first machine again finds its drives at their roots.
  setenv("VELL_MACHINE", m.hostPath("machine.txt").c_str(), 1);
  std::ostringstream err;
  ASSERT_TRUE(plat::startMachine(err)) << err.str();
  // With a null buffer, _getdcwd allocates the text, which is then released with std::free.
  char* dcwd = plat::_getdcwd(4, nullptr, 0);
  ASSERT_NE(nullptr, dcwd);
  EXPECT_STREQ("D:\\", dcwd);
  std::free(dcwd);
}

}  // namespace
