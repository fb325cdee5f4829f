/*
 * Tests GetVolumeInformationA on a machine with a local C:, a D: described as FAT with the label
 * OLD DATA, an E: without medium, and an F: whose root folder is removed before start. The tests
 * cover spellings of a root, truncation into small buffers, null outputs, a null root meaning the
 * current drive, and roots where no volume answers.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/WinApi.h"
#include "tests/support/TempMachine.h"

namespace {

class VolumeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m.addDrive('C');
    m.addDrive('D', "d", "fs=FAT label=\"OLD DATA\"");
    m.addNoMedium('E');
    m.addDrive('F', "gone");
    ::rmdir(m.hostPath("gone").c_str());
    ASSERT_EQ("", m.start());
  }
  vtest::TempMachine m;
};

TEST_F(VolumeTest, ReportsLabelAndFileSystem) {
  // Lower case, a forward slash and a doubled backslash all name D:'s root.
  for (const char* root : {"D:\\", "d:\\", "D:/", "D:\\\\"}) {
    char label[1000], fs[100];
    plat::DWORD serial = 0, maxComponent = 0, flags = 0;
    ASSERT_TRUE(plat::GetVolumeInformationA(root, label, sizeof label, &serial, &maxComponent,
                                            &flags, fs, sizeof fs))
        << root;
    EXPECT_STREQ("OLD DATA", label);
    EXPECT_STREQ("FAT", fs);
    // The longest name part reads 255 even on a drive described as FAT.
    EXPECT_EQ(255u, maxComponent);
  }
}

TEST_F(VolumeTest, TruncatesIntoSmallBuffersAndAcceptsNone) {
  char label[4], fs[3];
  std::memset(label, 'x', sizeof label);
  std::memset(fs, 'x', sizeof fs);
  ASSERT_TRUE(plat::GetVolumeInformationA("D:\\", label, sizeof label, nullptr, nullptr, nullptr,
                                          fs, sizeof fs));
  // A buffer of n bytes gets n-1 characters and a zero: OLD DATA in 4 bytes gives OLD, and FAT in
  // 3 gives FA.
  EXPECT_STREQ("OLD", label);
  EXPECT_STREQ("FA", fs);
  char untouched = 'u';
  // A size of 0 writes nothing at all, and null outputs are accepted; the call still succeeds.
  EXPECT_TRUE(plat::GetVolumeInformationA("D:\\", &untouched, 0, nullptr, nullptr, nullptr,
                                          nullptr, 0));
  EXPECT_EQ('u', untouched);
}

TEST_F(VolumeTest, NullRootIsTheCurrentDrive) {
  char fs[100];
  ASSERT_TRUE(plat::GetVolumeInformationA(nullptr, nullptr, 0, nullptr, nullptr, nullptr, fs,
                                          sizeof fs));
  EXPECT_STREQ("NTFS", fs);  // C:, a local folder
}

TEST_F(VolumeTest, FailsWhereNoVolumeAnswers) {
  // A root must be a letter, a colon and a separator. C: without a separator, a folder below the
  // root, an empty string and the digit drive all fail.
  for (const char* root : {"E:\\", "F:\\", "Q:\\", "C:", "C:\\TOOLS\\", "C", "", "1:\\"}) {
    char label[100], fs[100];
    EXPECT_FALSE(plat::GetVolumeInformationA(root, label, sizeof label, nullptr, nullptr,
                                             nullptr, fs, sizeof fs))
        << root;
  }
}

}  // namespace
