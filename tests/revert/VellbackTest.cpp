// Runs the built vellback over a temporary machine and compares what a user
// sees: the console text, the exit status and the files afterwards.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/TempMachine.h"

namespace {

using Tree = std::map<std::string, std::string>;  // host path -> content

// Every console text the program writes starts with this banner, so the expected outputs below are
// built on it.
const std::string kBanner = "Kestrel COBOL Vell Undo\n";
// Expected output when the argument count is wrong, which the cases pair with status 2.
const std::string kUsage =
    kBanner + "\n\nPlease specify the name of the undo file.\n";

// Wraps a string in single quotes for the POSIX shell and turns each embedded quote into '\''
// (close, escaped quote, reopen). For example, it's becomes 'it'\''s', so a path or argument with
// blanks or quotes reaches the program as one word.
std::string quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// What one run left behind: its standard output, its standard error and its exit status, all read
// back from files.
struct Outcome {
  std::string out;
  std::string err;
  int status;
};

class Vellback : public ::testing::Test {
 protected:
  // Each test gets drive C: mapped to folder "c", plus a folder "start" outside the drive that
  // serves as the run's working directory.
  void SetUp() override {
    m.addDrive('C');
    m.makeDir("start");
  }

  // Files made with their own path as content, so that a renamed file shows
  // where it came from.
  void lay(const std::vector<std::string>& files) {
    for (const std::string& f : files) m.makeFile(f, f);
  }

  void writeUndo(const std::string& bytes) {
    // The undo file always has this one name in "start", so the argument "vellmend.und" finds it
    // relative to the working directory.
    m.makeFile("start/vellmend.und", bytes);
  }

  // Started in the folder "start", as a user would run it there.
  Outcome run(const std::vector<std::string>& args,
              const std::string& machineFile = "") {
    // An empty machineFile means the machine file is written from the drives added so far; a test
    // can pass a different path, such as one that does not exist.
    const std::string machine =
        machineFile.empty() ? m.writeMachineFile() : machineFile;
    // VELL_MACHINE is set only for the program's own environment, not for the test process.
    std::string cmd = "cd " + quote(m.hostPath("start")) +
                      " && VELL_MACHINE=" + quote(machine) + " " +
                      quote(VELLBACK_PATH);
    for (const std::string& a : args) cmd += " " + quote(a);
    // The output files sit in the machine's root, outside folder "c", so drive() never sees them.
    // The status goes through echo because std::system reports the result of the last command,
    // which is the echo.
    cmd += " >" + quote(m.hostPath("out")) + " 2>" + quote(m.hostPath("err")) +
           "; echo $? >" + quote(m.hostPath("status"));
    // A nonzero result here means the shell line itself failed; the program's own status comes
    // from the status file.
    if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "shell failed: " << cmd;
    // atoi stops at the newline echo writes, so "1\n" gives 1.
    return {m.readFile("out"), m.readFile("err"),
            std::atoi(m.readFile("status").c_str())};
  }

  // Every file on drive C:, by host path under the machine's folder.
  Tree drive() const {
    Tree tree;
    collect("c", tree);
    return tree;
  }

  // Walks depth first and records only files, so an empty folder leaves nothing in the tree, and
  // comparing trees checks file names and contents only.
  void collect(const std::string& dir, Tree& tree) const {
    for (const std::string& name : m.list(dir)) {
      const std::string rel = dir + "/" + name;
      if (m.isDir(rel)) {
        collect(rel, tree);
      } else {
        tree[rel] = m.readFile(rel);
      }
    }
  }

  vtest::TempMachine m;
};

struct Case {
  const char* name;
  std::vector<std::string> files;  // laid out before the run
  // std::nullopt leaves no undo file at all, while an empty string writes an empty file.
  std::optional<std::string> undo;  // start/vellmend.und, when given
  std::vector<std::string> args;
  std::string out;
  int status;
  Tree after;
};

// Two files that a repair set aside: one in a folder and one in the root,
// whose record holds the doubled backslash after the colon.
const std::vector<std::string> kSetAside = {"c/TOOLS/#.VELL.DLL",
                                            "c/#.VLNET.DLL"};
// Records are pairs of lines, the original name and then the set-aside name, each ending in CR LF;
// the two pairs match the two files of kSetAside.
const std::string kTwoRecords =
    "C:\\TOOLS\\VELL.DLL\r\nC:\\TOOLS\\#.VELL.DLL\r\n"
    "C:\\\\VLNET.DLL\r\nC:\\\\#.VLNET.DLL\r\n";
// The drive as laid out, which is also what a run that renames nothing must leave.
const Tree kSetAsideTree = {{"c/TOOLS/#.VELL.DLL", "c/TOOLS/#.VELL.DLL"},
                            {"c/#.VLNET.DLL", "c/#.VLNET.DLL"}};
// After both renames, each original name holds the content of the file that was set aside.
const Tree kRestored = {{"c/TOOLS/VELL.DLL", "c/TOOLS/#.VELL.DLL"},
                        {"c/VLNET.DLL", "c/#.VLNET.DLL"}};
// A path of 609 characters (the 9-character prefix plus 600), which the case using it expects not
// to disturb the pairing of the two records after it.
const std::string kLongPath = "C:\\TOOLS\\" + std::string(600, 'L');

// Status 2 goes with a wrong argument count and 1 with any reported error. A record that fails
// does not stop later ones, as the counts after "Undid" show, for example in
// OriginalNameExistsAgain.
const Case kCases[] = {
    {"NoArgument", kSetAside, kTwoRecords, {}, kUsage, 2, kSetAsideTree},
    {"TwoArguments", kSetAside, kTwoRecords, {"vellmend.und", "vellmend.und"},
     kUsage, 2, kSetAsideTree},
    {"MissingFile", kSetAside, std::nullopt, {"vellmend.und"},
     kBanner + "\n\nCannot open file vellmend.und\n", 1, kSetAsideTree},
    {"EmptyFile", kSetAside, "", {"vellmend.und"},
     kBanner + "Undo is complete.  Undid 0 files.\n", 0, kSetAsideTree},
    {"TwoRecordsRestored", kSetAside, kTwoRecords, {"vellmend.und"},
     kBanner + "Undo is complete.  Undid 2 files.\n", 0, kRestored},
    {"LineFeedOnlyFileRestored", kSetAside,
     "C:\\TOOLS\\VELL.DLL\nC:\\TOOLS\\#.VELL.DLL\n"
     "C:\\\\VLNET.DLL\nC:\\\\#.VLNET.DLL\n",
     {"vellmend.und"}, kBanner + "Undo is complete.  Undid 2 files.\n", 0,
     kRestored},
    {"OneRecordSaysFilesToo", {"c/#.VLNET.DLL"},
     "C:\\\\VLNET.DLL\r\nC:\\\\#.VLNET.DLL\r\n", {"vellmend.und"},
     kBanner + "Undo is complete.  Undid 1 files.\n", 0,
     {{"c/VLNET.DLL", "c/#.VLNET.DLL"}}},
    {"OriginalNameExistsAgain", {"c/TOOLS/#.VELL.DLL", "c/TOOLS/vell.dll",
                                 "c/#.VLNET.DLL"},
     kTwoRecords, {"vellmend.und"},
     kBanner +
         "  Error:  cannot undo file C:\\TOOLS\\#.VELL.DLL back to "
         "C:\\TOOLS\\VELL.DLL\n"
         "Undo is complete.  Undid 1 files.\n",
     1,
     {{"c/TOOLS/#.VELL.DLL", "c/TOOLS/#.VELL.DLL"},
      {"c/TOOLS/vell.dll", "c/TOOLS/vell.dll"},
      {"c/VLNET.DLL", "c/#.VLNET.DLL"}}},
    {"LastLine2WithoutLineFeed", kSetAside,
     "C:\\TOOLS\\VELL.DLL\r\nC:\\TOOLS\\#.VELL.DLL\r\n"
     "C:\\\\VLNET.DLL\r\nC:\\\\#.VLNET.DLL",
     {"vellmend.und"}, kBanner + "Undo is complete.  Undid 2 files.\n", 0,
     kRestored},
    {"MissingLastLine2WithoutLineFeed", kSetAside,
     "C:\\TOOLS\\VELL.DLL\r\nC:\\TOOLS\\#.VELL.DLL\r\nC:\\\\VLNET.DLL",
     {"vellmend.und"},
     kBanner +
         "\n\nMissing an undo at the end.  vellmend.und file may be "
         "corrupted.\n",
     1,
     {{"c/TOOLS/VELL.DLL", "c/TOOLS/#.VELL.DLL"},
      {"c/#.VLNET.DLL", "c/#.VLNET.DLL"}}},
    {"MissingLastLine2WithLineFeed", kSetAside,
     "C:\\TOOLS\\VELL.DLL\r\nC:\\TOOLS\\#.VELL.DLL\r\nC:\\\\VLNET.DLL\r\n",
     {"vellmend.und"},
     kBanner +
         "  Error:  cannot undo file  back to C:\\\\VLNET.DLL\n"
         "Undo is complete.  Undid 1 files.\n",
     1,
     {{"c/TOOLS/VELL.DLL", "c/TOOLS/#.VELL.DLL"},
      {"c/#.VLNET.DLL", "c/#.VLNET.DLL"}}},
    {"TrailingEmptyLine", kSetAside, kTwoRecords + "\r\n", {"vellmend.und"},
     kBanner +
         "  Error:  cannot undo file  back to \n"
         "Undo is complete.  Undid 2 files.\n",
     1, kRestored},
    {"LongLineKeepsLaterRecordsInStep", kSetAside,
     kLongPath + "\r\n" + kLongPath + "X\r\n" + kTwoRecords, {"vellmend.und"},
     kBanner + "  Error:  cannot undo file " + kLongPath + "X back to " +
         kLongPath + "\n" + "Undo is complete.  Undid 2 files.\n",
     1, kRestored},
};

// Gives gtest the case name to print in failure messages, rather than a dump of the struct's
// bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class VellbackCases : public Vellback,
                      public ::testing::WithParamInterface<Case> {};

// Each row runs in a fresh fixture and so a fresh temporary machine; files laid out for one case
// never meet another case.
TEST_P(VellbackCases, ConsoleStatusAndTree) {
  const Case& c = GetParam();
  lay(c.files);
  if (c.undo) writeUndo(*c.undo);

  const Outcome o = run(c.args);

  EXPECT_EQ(o.out, c.out);
  // No case expects anything on standard error; every message checked goes to standard output.
  EXPECT_EQ(o.err, "");
  EXPECT_EQ(o.status, c.status);
  EXPECT_EQ(drive(), c.after);
  // The undo file is only read.
  if (c.undo) {
    // Comparing the exact bytes shows the run neither rewrote nor removed the undo file.
    EXPECT_EQ(m.readFile("start/vellmend.und"), *c.undo);
  } else {
    // When the undo file is missing, the run must not create it.
    EXPECT_FALSE(m.exists("start/vellmend.und"));
  }
}

// Case names become test names, which gtest accepts because each is made only of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(UndoFiles, VellbackCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

// On the second run neither set-aside name exists any more, so both records fail: the count is 0,
// the status is 1 and the restored tree stays as it is.
TEST_F(Vellback, ReplayingTwiceChangesNothingTheSecondTime) {
  lay(kSetAside);
  writeUndo(kTwoRecords);
  const Outcome first = run({"vellmend.und"});
  // Stops here if the first run failed, because every expectation for the second run assumes the
  // first one restored both files.
  ASSERT_EQ(first.status, 0) << first.out;

  const Outcome second = run({"vellmend.und"});

  EXPECT_EQ(second.out,
            kBanner +
                "  Error:  cannot undo file C:\\TOOLS\\#.VELL.DLL back to "
                "C:\\TOOLS\\VELL.DLL\n"
                "  Error:  cannot undo file C:\\\\#.VLNET.DLL back to "
                "C:\\\\VLNET.DLL\n"
                "Undo is complete.  Undid 0 files.\n");
  EXPECT_EQ(second.status, 1);
  EXPECT_EQ(drive(), kRestored);
}

TEST_F(Vellback, AFolderNamedAsTheUndoFileCannotBeOpened) {
  lay(kSetAside);
  // A folder by that name exists but cannot be read as a file, and the run must report it the same
  // way as a missing file.
  m.makeDir("start/vellmend.und");

  const Outcome o = run({"vellmend.und"});

  EXPECT_EQ(o.out, kBanner + "\n\nCannot open file vellmend.und\n");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(drive(), kSetAsideTree);
}

TEST_F(Vellback, NameIsTakenFromWhereTheProgramStarted) {
  lay(kSetAside);
  m.makeFile("start/sub/my undo", kTwoRecords);

  // The quoting in run keeps "sub/my undo" as one argument, resolved from "start".
  const Outcome o = run({"sub/my undo"});

  EXPECT_EQ(o.out, kBanner + "Undo is complete.  Undid 2 files.\n");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(drive(), kRestored);
}

TEST_F(Vellback, BadMachineEndsBeforeTheBanner) {
  lay(kSetAside);
  writeUndo(kTwoRecords);

  // Points VELL_MACHINE at a file that does not exist. The run must then write nothing to standard
  // output, print an error, exit with 2 and leave every file untouched.
  const Outcome o = run({"vellmend.und"}, m.hostPath("no-such-machine.txt"));

  EXPECT_EQ(o.out, "");
  EXPECT_NE(o.err, "");
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(drive(), kSetAsideTree);
}

}  // namespace
