/*
 * Tests plat::getenv, which reads a variable from the temporary machine's file first and otherwise
 * from the host process. It also tests readenv and plat::stricmp. The fixture sets one host
 * variable and makes sure PATH exists, then removes the former in TearDown.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/Crt.h"
#include "platform/ReadEnv.h"
#include "tests/support/TempMachine.h"

namespace {

class EnvironmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    machine.addDrive('C');
    setenv("VELL_ENV_TEST_HOST", "from host", 1);
    // Overwrite flag 0 keeps any existing host PATH, so the search-path test can show that the
    // host's value is ignored.
    setenv("PATH", "/usr/bin:/bin", 0);  // the host has a search path
  }
  void TearDown() override { unsetenv("VELL_ENV_TEST_HOST"); }

  std::string get(const char* name) {
    const char* value = plat::getenv(name);
    // "<null>" marks a missing variable so that it stays distinct from an empty value.
    return value ? value : "<null>";
  }

  vtest::TempMachine machine;
};

TEST_F(EnvironmentTest, NamesMatchWithoutRegardToCase) {
  machine.set("SystemRoot", "C:\\WINNT");
  machine.set("KESTRELPATH", "D:\\COBOL\\BIN");
  ASSERT_EQ("", machine.start());
  EXPECT_EQ("C:\\WINNT", get("SystemRoot"));
  EXPECT_EQ("C:\\WINNT", get("SYSTEMROOT"));
  EXPECT_EQ("C:\\WINNT", get("systemroot"));
  EXPECT_EQ("D:\\COBOL\\BIN", get("KestrelPath"));
  // Names must match in full; a prefix is not enough.
  EXPECT_EQ("<null>", get("SystemRoo"));
}

TEST_F(EnvironmentTest, ValueIsTheRestOfTheLineVerbatim) {
  machine.set("ODD", " a # \"b\" = c ");
  machine.set("EMPTY", "");
  ASSERT_EQ("", machine.start());
  EXPECT_EQ(" a # \"b\" = c ", get("odd"));
  EXPECT_EQ("", get("EMPTY"));
}

TEST_F(EnvironmentTest, SearchPathOnlyFromTheMachineFile) {
  ASSERT_EQ("", machine.start());
  ASSERT_NE(nullptr, std::getenv("PATH"));
  // PATH is never taken from the host, even though the host has one.
  EXPECT_EQ("<null>", get("path"));
  EXPECT_EQ("<null>", get("PATH"));

  machine.set("Path", "C:\\WINNT;C:\\TOOLS\\BIN");
  ASSERT_EQ("", machine.start());
  EXPECT_EQ("C:\\WINNT;C:\\TOOLS\\BIN", get("path"));
  EXPECT_EQ("C:\\WINNT;C:\\TOOLS\\BIN", get("PATH"));
}

TEST_F(EnvironmentTest, OtherNamesFallBackToTheProcessEnvironment) {
  machine.set("VELL_ENV_TEST_FILE", "from file");
  ASSERT_EQ("", machine.start());
  EXPECT_EQ("from host", get("VELL_ENV_TEST_HOST"));
  EXPECT_EQ("from host", get("vell_env_test_host"));
  EXPECT_EQ("from file", get("VELL_ENV_TEST_FILE"));

  setenv("VELL_ENV_TEST_FILE", "from host", 1);
  // Once a name is in the machine file, a host variable of the same name does not override it.
  EXPECT_EQ("from file", get("VELL_ENV_TEST_FILE"));  // the machine file comes first
  unsetenv("VELL_ENV_TEST_FILE");
}

TEST_F(EnvironmentTest, ReadEnvGivesTheCobolDirectory) {
  machine.set("KestrelPath", "D:\\COBOL\\BIN");
  ASSERT_EQ("", machine.start());
  ASSERT_NE(nullptr, readenv("KESTRELPATH", "COMMON"));
  EXPECT_STREQ("D:\\COBOL\\BIN", readenv("KESTRELPATH", "COMMON"));
  // The same variable read with "OTHER" as the second argument yields a null pointer.
  EXPECT_EQ(nullptr, readenv("KESTRELPATH", "OTHER"));
}

TEST(StricmpTest, ComparesAsciiWithoutRegardToCase) {
  struct Row {
    const char* a;
    const char* b;
    int sign;
  } rows[] = {
      {"READY", "ready", 0}, {"ReAdY", "rEaDy", 0}, {"", "", 0},
      {"READY", "READ", 1},  {"READ", "ready", -1}, {"a", "B", -1},
      {"_", "a", -1},  // '_' sorts below 'a' once letters are folded to lower case
      {"\xC4", "\xE4", -1},  // no folding beyond ASCII
  };
  // In the '_' row, folding to lower case compares 0x5F with 0x61 and gives a negative result;
  // folding to upper case would compare it with 0x41 and give a positive one. The last row
  // compares raw bytes 0xC4 and 0xE4.
  for (const Row& r : rows) {
    int got = plat::stricmp(r.a, r.b);
    // Only the sign is checked, so any magnitude stricmp returns passes.
    EXPECT_EQ(r.sign, (got > 0) - (got < 0)) << r.a << " / " << r.b;
  }
}

}  // namespace
