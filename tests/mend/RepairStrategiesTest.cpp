/*
 * Tests the repairs renameMostRecent and renameKestrelCOB on a temporary machine: which superseded
 * copies each sets aside under a "#." prefix, the undo records written before each rename, the
 * console messages and the returned counts. The Strategies fixture starts a TempMachine with
 * drives C, D and E, any variables and a work directory as its current directory. put then places
 * each copy both in the table and on disk, after which a test sets the global path. run opens an
 * UndoFile and points the global undo at it for the call, then closes it so vellmend.und can be
 * read back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "mend/Globals.h"
#include "mend/UndoFile.h"
#include "tests/mend/MendTestSupport.h"
#include "tests/support/TempMachine.h"

namespace {

using Paths = std::vector<std::string>;

// "D:\COBOL\VELL.DLL" -> "d/COBOL/VELL.DLL", the file's host path in the
// machine (drive folders are the lower-case letters).
std::string host(const std::string& windows) {
  // Lower-cases the drive letter, skips "X:" and turns runs of backslashes into one '/': D:
  // followed by two backslashes and VELL.DLL becomes d/VELL.DLL.
  std::string rel(1, static_cast<char>(std::tolower(static_cast<unsigned char>(windows[0]))));
  for (std::string::size_type i = 2; i < windows.size(); ++i) {
    if (windows[i] != '\\') rel += windows[i];
    else if (rel.back() != '/') rel += '/';
  }
  return rel;
}

// "D:\COBOL\VELL.DLL" -> "D:\COBOL\#.VELL.DLL".
std::string aside(const std::string& windows) {
  std::string::size_type cut = windows.rfind('\\');
  // Inserts "#." after the last backslash, so a root's doubled backslash is kept.
  return windows.substr(0, cut + 1) + "#." + windows.substr(cut + 1);
}

class Strategies : public ::testing::Test {
 protected:
  // A machine with drives C, D and E, the given variables, and every file
  // of the table on disk.
  void start(const std::vector<std::pair<std::string, std::string>>& vars) {
    // The work directory becomes the current directory so that the undo file lands in
    // work/vellmend.und; start answers "" on success, and a failed ASSERT here ends only this
    // helper.
    for (char letter : {'C', 'D', 'E'}) m.addDrive(letter);
    for (const auto& v : vars) m.set(v.first, v.second);
    m.makeDir("work");
    m.hostChdir("work");
    ASSERT_EQ("", m.start());
  }
  // Each file on disk holds its own Windows path as its contents.
  void put(const std::string& name, const std::string& kept, const Paths& superseded) {
    t.set(name, kept, superseded);
    if (!kept.empty()) m.makeFile(host(kept), kept);
    for (const std::string& s : superseded) m.makeFile(host(s), s);
  }

  // Runs a repair with the undo file open, as main does.
  int run(int (VellFileList::*repair)() const) {
    // undo is reset to null before file goes out of scope, so the global never points at a
    // destroyed object.
    UndoFile file;
    EXPECT_EQ(1, file.create());
    undo = &file;
    mtest::CoutCapture out;
    int result = (t.list.*repair)();
    console = out.text();
    file.close();
    undo = nullptr;
    return result;
  }

  std::string undoBytes() { return m.readFile("work/vellmend.und"); }
  bool renamed(const std::string& windows) {
    // A copy counts as renamed only if the original is gone and the "#." copy exists.
    return !m.exists(host(windows)) && m.exists(host(aside(windows)));
  }
  bool untouched(const std::string& windows) {
    return m.exists(host(windows)) && !m.exists(host(aside(windows)));
  }

  void TearDown() override { path.clear(); }

  vtest::TempMachine m;
  mtest::Table t;
  std::string console;
};

// ---- renameKestrelCOB: which copies it sets aside ----------------------

struct CobCase {
  const char* what;
  // A null systemRoot leaves SystemRoot unset; renamed lists the expected renames in the order
  // expected on disk and in the undo file.
  const char* kestrel;     // KESTRELPATH
  const char* systemRoot;  // null: not set
  const char* name;
  const char* kept;
  Paths superseded;
  Paths renamed;           // in order
  bool warning;
};

void PrintTo(const CobCase& c, std::ostream* os) { *os << c.what; }

class KestrelRule : public Strategies, public ::testing::WithParamInterface<CobCase> {};

TEST_P(KestrelRule, SetsAsideWhatLiesOutsideTheCobolDirectory) {
  const CobCase& c = GetParam();
  std::vector<std::pair<std::string, std::string>> vars = {{"KESTRELPATH", c.kestrel}};
  if (c.systemRoot != nullptr) vars.push_back({"SystemRoot", c.systemRoot});
  start(vars);
  path = "C:\\WINDOWS\\SYSTEM32;C:\\TOOLS;D:\\COBOL\\BIN";
  put(c.name, c.kept, c.superseded);

  // The repair's result is the number of renames, and the undo file holds, per rename, the
  // original path and the aside path, each ending in CRLF.
  EXPECT_EQ(static_cast<int>(c.renamed.size()), run(&VellFileList::renameKestrelCOB));
  std::string records;
  for (const std::string& r : c.renamed) records += r + "\r\n" + aside(r) + "\r\n";
  EXPECT_EQ(records, undoBytes());
  for (const std::string& s : c.superseded) {
    bool expected = std::find(c.renamed.begin(), c.renamed.end(), s) != c.renamed.end();
    EXPECT_EQ(expected, renamed(s)) << s;
    if (!expected) {
      EXPECT_TRUE(untouched(s)) << s;
    }
  }
  EXPECT_TRUE(untouched(c.kept));

  std::string warning;
  if (c.warning) {
    // The warning lists the kept copy, then every superseded copy, each under a 14-space indent.
    warning = "Warning:  None of these files are in one of KestrelCOBOL installed directories.\n"
              "              " + std::string(c.kept) + "\n";
    for (const std::string& s : c.superseded) warning += "              " + s + "\n";
  }
  EXPECT_EQ(warning, console);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KestrelRule,
    ::testing::Values(
        CobCase{"other names keep what lies in the COBOL directory", "D:\\COBOL\\BIN",
                "C:\\WINDOWS", "VELL.EXE", "C:\\TOOLS\\VELL.EXE",
                {"D:\\COBOL\\BIN\\VELL.EXE", "E:\\OLD\\VELL.EXE"}, {"E:\\OLD\\VELL.EXE"}, false},
        CobCase{"a directory that merely begins like it counts", "D:\\COBOL\\BIN",
                "C:\\WINDOWS", "VELLW.EXE", "C:\\TOOLS\\VELLW.EXE",
                {"D:\\COBOL\\BIN2\\VELLW.EXE"}, {}, false},
        CobCase{"system names kept in the COBOL directory lose every other copy",
                "D:\\COBOL\\BIN", "C:\\WINDOWS", "VELL.DLL", "D:\\COBOL\\BIN\\VELL.DLL",
                {"C:\\WINDOWS\\SYSTEM32\\VELL.DLL", "E:\\OLD\\VELL.DLL"},
                {"C:\\WINDOWS\\SYSTEM32\\VELL.DLL", "E:\\OLD\\VELL.DLL"}, false},
        CobCase{"system names kept in the system directory", "D:\\COBOL\\BIN", "C:\\WINDOWS",
                "VELLAPI.DLL", "C:\\WINDOWS\\SYSTEM32\\VELLAPI.DLL",
                {"D:\\COBOL\\BIN\\VELLAPI.DLL"}, {"D:\\COBOL\\BIN\\VELLAPI.DLL"}, false},
        CobCase{"a copy in both directories stays", "C:\\WINDOWS", "c:\\windows",
                "VLAPISRV.EXE", "C:\\WINDOWS\\VLAPISRV.EXE",
                {"C:\\WINDOWS\\SYSTEM32\\VLAPISRV.EXE", "E:\\\\VLAPISRV.EXE"},
                {"E:\\\\VLAPISRV.EXE"}, false},
        CobCase{"system names kept elsewhere are only reported", "D:\\COBOL\\BIN",
                "C:\\WINDOWS", "VELL.DLL", "C:\\TOOLS\\VELL.DLL", {"E:\\OLD\\VELL.DLL"}, {},
                true},
        CobCase{"without SystemRoot the system directory is nowhere", "D:\\COBOL\\BIN",
                nullptr, "VELL.DLL", "C:\\WINDOWS\\SYSTEM32\\VELL.DLL",
                {"D:\\COBOL\\BIN\\VELL.DLL"}, {}, true},
        CobCase{"without SystemRoot a kept copy in the COBOL directory still rules",
                "D:\\COBOL\\BIN", nullptr, "VELL.DLL", "D:\\COBOL\\BIN\\VELL.DLL",
                {"C:\\WINDOWS\\SYSTEM32\\VELL.DLL"}, {"C:\\WINDOWS\\SYSTEM32\\VELL.DLL"},
                false},
        CobCase{"the COBOL directory may be given in lower case", "d:\\cobol\\bin",
                "C:\\WINDOWS", "VLNET.DLL", "C:\\TOOLS\\VLNET.DLL",
                {"D:\\COBOL\\BIN\\VLNET.DLL", "C:\\WINDOWS\\VLNET.DLL"},
                {"C:\\WINDOWS\\VLNET.DLL"}, false}),
    [](const ::testing::TestParamInfo<CobCase>& info) {
      std::string name;
      for (const char* p = info.param.what; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

TEST_F(Strategies, KestrelStopsBeforeAnyRenameWhenCobolIsNotOnThePath) {
  // Runs once with KESTRELPATH naming a directory that is not on the path and once with it unset,
  // each on a fresh machine; SCOPED_TRACE tells which run failed.
  for (const char* kestrel : {"D:\\ELSEWHERE", ""}) {
    SCOPED_TRACE(kestrel);
    vtest::TempMachine fresh;
    fresh.addDrive('D');
    if (*kestrel) fresh.set("KESTRELPATH", kestrel);
    fresh.makeDir("work");
    fresh.hostChdir("work");
    ASSERT_EQ("", fresh.start());
    path = "C:\\TOOLS;D:\\COBOL\\BIN";
    mtest::Table table;
    table.set("VELL.EXE", "D:\\COBOL\\BIN\\VELL.EXE", {"D:\\OLD\\VELL.EXE"});
    // Only the superseded copy is put on disk; the repair must stop before it, so the kept copy is
    // never needed.
    fresh.makeFile("d/OLD/VELL.EXE");
    mtest::CoutCapture out;
    EXPECT_EQ(-1, table.list.renameKestrelCOB());
    EXPECT_EQ(
        "The path of the COBOL installation is nowhere in the executable path.\n"
        "Please check your installation.\n",
        out.text());
    EXPECT_TRUE(fresh.exists("d/OLD/VELL.EXE"));
  }
}

// ---- renameMostRecent ---------------------------------------------------

TEST_F(Strategies, MostRecentSetsAsideEverySupersededCopyInTableAndBagOrder) {
  start({});
  put("VLXFER.DLL", "C:\\TOOLS\\VLXFER.DLL", {"E:\\C\\VLXFER.DLL"});
  put("VELL.DLL", "C:\\TOOLS\\VELL.DLL", {"E:\\B\\VELL.DLL", "D:\\\\VELL.DLL"});
  put("VLNET.DLL", "", {"E:\\X\\VLNET.DLL", "E:\\Y\\VLNET.DLL"});  // nothing to keep
  put("VELL.EXE", "C:\\TOOLS\\VELL.EXE", {});

  // 3 is the number of renames. VELL.DLL's records come before VLXFER.DLL's, although it was put
  // later; within a name they follow bag order. VLNET.DLL has no kept copy, so none of its copies
  // are touched.
  EXPECT_EQ(3, run(&VellFileList::renameMostRecent));
  EXPECT_EQ("", console);
  EXPECT_EQ(
      "E:\\B\\VELL.DLL\r\nE:\\B\\#.VELL.DLL\r\n"
      "D:\\\\VELL.DLL\r\nD:\\\\#.VELL.DLL\r\n"
      "E:\\C\\VLXFER.DLL\r\nE:\\C\\#.VLXFER.DLL\r\n",
      undoBytes());
  EXPECT_TRUE(renamed("E:\\B\\VELL.DLL"));
  // The root copy's host path is d/VELL.DLL, so its aside is checked here directly.
  EXPECT_TRUE(m.exists("d/#.VELL.DLL"));
  EXPECT_TRUE(renamed("E:\\C\\VLXFER.DLL"));
  EXPECT_TRUE(untouched("E:\\X\\VLNET.DLL"));
  EXPECT_TRUE(untouched("E:\\Y\\VLNET.DLL"));
  for (const char* kept : {"C:\\TOOLS\\VLXFER.DLL", "C:\\TOOLS\\VELL.DLL", "C:\\TOOLS\\VELL.EXE"})
    EXPECT_TRUE(untouched(kept)) << kept;
}

TEST_F(Strategies, NothingToDoGivesZeroAndAnEmptyUndoFile) {
  start({{"KESTRELPATH", "C:\\TOOLS"}});
  path = "C:\\TOOLS";
  put("VELL.EXE", "C:\\TOOLS\\VELL.EXE", {});
  put("VLNET.DLL", "", {"E:\\VLNET.DLL"});
  // Both repairs run against one machine; the undo file stays empty, since VLNET.DLL has no kept
  // copy and VELL.EXE has none superseded.
  EXPECT_EQ(0, run(&VellFileList::renameMostRecent));
  EXPECT_EQ(0, run(&VellFileList::renameKestrelCOB));
  EXPECT_EQ("", console);
  EXPECT_EQ("", undoBytes());
}

TEST_F(Strategies, AFailedRenameStopsTheRepairAndKeepsWhatWasDone) {
  start({});
  put("VELL.DLL", "C:\\TOOLS\\VELL.DLL", {"E:\\A\\VELL.DLL", "E:\\B\\VELL.DLL", "E:\\C\\VELL.DLL"});
  // A file already at the aside name makes the second rename fail.
  m.makeFile("e/B/#.VELL.DLL", "left by an earlier repair");

  EXPECT_EQ(-1, run(&VellFileList::renameMostRecent));
  EXPECT_EQ(
      "Error:  Rename of E:\\B\\VELL.DLL to E:\\B\\#.VELL.DLL failed.\n"
      "Reboot and try again.\n",
      console);
  // The first rename and its record stay; the aside file keeps its earlier contents and the third
  // copy is never tried.
  EXPECT_EQ("E:\\A\\VELL.DLL\r\nE:\\A\\#.VELL.DLL\r\n", undoBytes());
  EXPECT_TRUE(renamed("E:\\A\\VELL.DLL"));
  EXPECT_TRUE(m.exists("e/B/VELL.DLL"));
  EXPECT_EQ("left by an earlier repair", m.readFile("e/B/#.VELL.DLL"));
  EXPECT_TRUE(untouched("E:\\C\\VELL.DLL"));
}

TEST_F(Strategies, NoRenameWithoutItsRecordOnTheDiskFirst) {
  start({});
  // The undo file is a link to /dev/full, where opening succeeds but every write fails, so the
  // first record cannot reach the disk.
  m.makeLink("/dev/full", "work/vellmend.und");
  put("VELL.DLL", "C:\\TOOLS\\VELL.DLL", {"E:\\A\\VELL.DLL", "E:\\B\\VELL.DLL"});

  EXPECT_EQ(-1, run(&VellFileList::renameMostRecent));
  EXPECT_EQ(
      "Error:  The undo record for E:\\A\\VELL.DLL could not be written to vellmend.und.\n"
      "The file was not renamed.\n",
      console);
  EXPECT_TRUE(untouched("E:\\A\\VELL.DLL"));
  EXPECT_TRUE(untouched("E:\\B\\VELL.DLL"));
}

TEST_F(Strategies, NoRepairRenamesWithoutAnUndoFile) {
  start({});
  put("VELL.DLL", "C:\\TOOLS\\VELL.DLL", {"E:\\A\\VELL.DLL"});
  mtest::CoutCapture out;
  // Called without run, so the global undo is null and the repair refuses before renaming.
  EXPECT_EQ(-1, t.list.renameMostRecent());
  EXPECT_EQ("Error:  No undo file is open; E:\\A\\VELL.DLL was not renamed.\n", out.text());
  EXPECT_TRUE(untouched("E:\\A\\VELL.DLL"));
}

}  // namespace
