/*
 * Tests the host file helpers copyToNewFile, moveNoReplace and moveWithoutRenameNoReplace in a
 * temporary folder. SetUp makes a source file with the time stamp 42, a file that is already
 * taken, a nested directory and an empty one. Each test calls a helper with host paths from the
 * fixture, then checks contents, time stamps and which names exist.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/posix/HostFiles.h"
#include "tests/support/TempMachine.h"

namespace {

using plat::posix::copyToNewFile;
using plat::posix::moveNoReplace;
using plat::posix::moveWithoutRenameNoReplace;

class HostFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m.makeFile("src.txt", "source", 42);
    m.makeFile("taken.txt", "taken");
    m.makeDir("dir/inner");
    m.makeDir("emptydir");
  }
  vtest::TempMachine m;
};

// Each way of moving must refuse a name that is there: a plain rename
// would replace a file or an empty directory without a word.
TEST_F(HostFilesTest, NoWayOfMovingReplaces) {
  // The same refusals are run once through each helper, so the two ways of moving must agree on
  // every case.
  for (bool viaFallback : {false, true}) {
    auto move = [&](const char* from, const char* to, bool dir) {
      return viaFallback ? moveWithoutRenameNoReplace(m.hostPath(from), m.hostPath(to), dir)
                         : moveNoReplace(m.hostPath(from), m.hostPath(to), dir);
    };
    EXPECT_FALSE(move("src.txt", "taken.txt", false));
    EXPECT_FALSE(move("dir", "emptydir", true));
    // A missing source fails as well as a taken target.
    EXPECT_FALSE(move("missing", "free", false));
    EXPECT_EQ("source", m.readFile("src.txt"));
    EXPECT_EQ("taken", m.readFile("taken.txt"));
    EXPECT_TRUE(m.isDir("dir/inner"));
    EXPECT_TRUE(m.isDir("emptydir"));
  }
}

TEST_F(HostFilesTest, FallbackMovesFilesAndDirectories) {
  ASSERT_TRUE(moveWithoutRenameNoReplace(m.hostPath("src.txt"), m.hostPath("moved.txt"), false));
  EXPECT_FALSE(m.exists("src.txt"));
  EXPECT_EQ("source", m.readFile("moved.txt"));
  // The move keeps the time stamp set in SetUp, not the time of the move.
  EXPECT_EQ(42, m.mtimeNs("moved.txt"));
  ASSERT_TRUE(moveWithoutRenameNoReplace(m.hostPath("dir"), m.hostPath("dir2"), true));
  EXPECT_TRUE(m.isDir("dir2/inner"));
  EXPECT_FALSE(m.exists("dir"));
}

TEST_F(HostFilesTest, CopyMakesOnlyNewFiles) {
  ASSERT_TRUE(copyToNewFile(m.hostPath("src.txt"), m.hostPath("copy.txt")));
  EXPECT_EQ("source", m.readFile("copy.txt"));
  EXPECT_EQ(42, m.mtimeNs("copy.txt"));
  EXPECT_FALSE(copyToNewFile(m.hostPath("src.txt"), m.hostPath("taken.txt")));
  EXPECT_EQ("taken", m.readFile("taken.txt"));
  // A directory is no source for a copy, and the failed copy leaves no target behind.
  EXPECT_FALSE(copyToNewFile(m.hostPath("dir"), m.hostPath("dircopy")));
  EXPECT_FALSE(m.exists("dircopy"));
}

}  // namespace
