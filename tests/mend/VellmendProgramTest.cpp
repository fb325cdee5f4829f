// Runs the built vellmend for what a scenario file cannot describe: no
// machine at all, and input bytes that are no text.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "tests/support/TempMachine.h"

namespace {

std::string quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

class Vellmend : public ::testing::Test {
 protected:
  void SetUp() override {
    m.addDrive('C');
    m.set("path", "C:\\TOOLS");
    m.makeFile("c/TOOLS/VELL.DLL");
    m.makeDir("c/WORK");
  }

  // Runs vellmend in C:\WORK with the given bytes as its input; "env"
  // goes before the program (e.g. "env -u VELL_MACHINE").
  int run(const std::string& input, const std::string& env) {
    m.makeFile("input", input);
    std::string cmd = "cd " + quote(m.hostPath("c/WORK")) + " && " + env + " " +
                      quote(VELLMEND_PATH) + " <" + quote(m.hostPath("input")) + " >" +
                      quote(m.hostPath("out")) + " 2>" + quote(m.hostPath("err"));
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  vtest::TempMachine m;
};

TEST_F(Vellmend, WithoutAMachineEndsBeforeTheTitle) {
  EXPECT_EQ(2, run("READY\n4\n", "env -u VELL_MACHINE"));
  EXPECT_EQ("", m.readFile("out"));
  EXPECT_NE("", m.readFile("err"));
  EXPECT_FALSE(m.exists("c/WORK/vellmend.rpt"));
}

TEST_F(Vellmend, ReadyFollowedByANulByteIsNoReady) {
  std::string machine = m.writeMachineFile();
  EXPECT_EQ(1, run(std::string("READY\0X\n", 8), "VELL_MACHINE=" + quote(machine)));
  std::string out = m.readFile("out");
  EXPECT_EQ(std::string::npos, out.find("Now Scanning")) << out;
  EXPECT_NE(std::string::npos, out.find("Nothing was scanned or changed.")) << out;
  EXPECT_FALSE(m.exists("c/WORK/vellmend.rpt"));
}

}  // namespace
