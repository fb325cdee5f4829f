#include "fileobjects/FileList.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "fileobjects/File.h"
#include "fileobjects/Folder.h"
#include "fileobjects/Volume.h"
#include "tests/fileobjects/FindData.h"

using vtest::findData;
using vtest::folderData;

namespace {

// Owns the entries a test makes; the list never does.
class Entries {
 public:
  ~Entries() {
    for (FileItem* e : made_) delete e;
  }
  FileItem* file(const std::string& name) {
    plat::WIN32_FIND_DATA d = findData(name);
    return keep(new File(&d, "C:\\DIR"));
  }
  FileItem* folder(const std::string& name) {
    plat::WIN32_FIND_DATA d = folderData(name);
    return keep(new Folder(&d, "C:\\DIR"));
  }
  FileItem* keep(FileItem* e) {
    made_.push_back(e);
    return e;
  }

 private:
  std::vector<FileItem*> made_;
};

std::vector<std::string> keysInOrder(const FileList& l) {
  std::vector<std::string> keys;
  FileList::Cursor c(l);
  for (c.setToFirst(); c.isValid(); c.setToNext()) keys.push_back(c.element()->key());
  return keys;
}

struct Entry {
  bool isFolder;
  const char* name;
};

struct OrderCase {
  Entry first;
  Entry second;
};

class KeyOrder : public ::testing::TestWithParam<OrderCase> {};

// Added in the opposite order, so only the key order can put them right.
TEST_P(KeyOrder, FirstComesFirst) {
  Entries made;
  auto make = [&](const Entry& e) {
    return e.isFolder ? made.folder(e.name) : made.file(e.name);
  };
  FileItem* first = make(GetParam().first);
  FileItem* second = make(GetParam().second);
  FileList l;
  ASSERT_EQ(1, l.add(second));
  ASSERT_EQ(1, l.add(first));
  EXPECT_EQ((std::vector<std::string>{first->key(), second->key()}), keysInOrder(l));
}

const bool kFolder = true;
const bool kFile = false;

INSTANTIATE_TEST_SUITE_P(
    FileListTest, KeyOrder,
    ::testing::Values(
        // "[..]" has a dot where "[.]" has "]".
        OrderCase{{kFolder, ".."}, {kFolder, "."}},
        // Files named below "[" come before every folder ...
        OrderCase{{kFile, "9.DLL"}, {kFolder, "A"}},
        OrderCase{{kFile, "ZZZ"}, {kFolder, "A"}},
        OrderCase{{kFile, " X"}, {kFolder, "A"}},
        OrderCase{{kFile, ".PROFILE"}, {kFolder, "."}},
        // ... those named above it after every folder.
        OrderCase{{kFolder, "ZZZ"}, {kFile, "_X"}},
        OrderCase{{kFolder, "ZZZ"}, {kFile, "~X"}},
        OrderCase{{kFolder, "ZZZ"}, {kFile, "\xe4X"}},
        // Bytes from 0x80 up compare as unsigned.
        OrderCase{{kFile, "~X"}, {kFile, "\x80X"}},
        // A folder continuing another's name sorts first when its next
        // character is below "]"; a file continuing another's, last.
        OrderCase{{kFolder, "AB"}, {kFolder, "A"}},
        OrderCase{{kFolder, "A B"}, {kFolder, "A"}},
        OrderCase{{kFolder, "A.B"}, {kFolder, "A"}},
        OrderCase{{kFolder, "A1"}, {kFolder, "A"}},
        OrderCase{{kFolder, "A"}, {kFolder, "A_B"}},
        OrderCase{{kFile, "A"}, {kFile, "AB"}},
        // Names are upper-cased before they are compared.
        OrderCase{{kFile, "b"}, {kFile, "C"}}));

TEST(FileListTest, RefusesAPresentKeyAndLeavesTheListAsItWas) {
  Entries made;
  FileItem* folder = made.folder("vell");
  FileList l;
  ASSERT_EQ(1, l.add(folder));
  EXPECT_EQ(0, l.add(folder));
  EXPECT_EQ(0, l.add(made.folder("VELL")));
  EXPECT_EQ(0, l.add(made.file("[vell]")));  // a file named like the folder's key
  EXPECT_EQ(1, l.add(made.file("vell")));    // but the bare name is a file's key
  ASSERT_EQ(2u, l.numberOfElements());
  EXPECT_EQ(folder, *l.elementWithKey("[VELL]"));
}

TEST(FileListTest, KeyFunctionGivesTheEntrysOwnKey) {
  Entries made;
  FileItem* e = made.folder("a");
  EXPECT_EQ(&e->key(), &key(e));
  EXPECT_EQ("[A]", key(e));
}

TEST(FileListTest, EntriesMayBeDestroyedWhileTheListIsWalked) {
  FileList* l = new FileList;
  const char* names[] = {"C", "A", "B", "D"};
  for (const char* n : names) {
    plat::WIN32_FIND_DATA d = folderData(n);
    l->add(new Folder(&d, "C:\\"));
  }
  std::vector<std::string> seen;
  FileList::Cursor c(*l);
  for (c.setToFirst(); c.isValid(); c.setToNext()) {
    seen.push_back(c.element()->name());
    delete c.element();
  }
  delete l;
  EXPECT_EQ((std::vector<std::string>{"A", "B", "C", "D"}), seen);
}

TEST(FileListTest, OutputWritesOneDirStringALineInKeyOrder) {
  Entries made;
  FileList l;
  l.add(made.file("vell.dll"));
  l.add(made.folder("bin"));
  l.add(made.folder(".."));
  l.add(made.file("_old"));
  std::ostringstream o;
  EXPECT_EQ(&o, &(o << l));
  EXPECT_EQ("VELL.DLL\n[..]\n[BIN]\n_OLD\n", o.str());
}

TEST(FileListTest, OutputOfDrivesFollowsDriveNamesNotLabels) {
  Entries made;
  FileList l;
  l.add(made.keep(new Volume("D:", "alpha")));
  l.add(made.keep(new Volume("C:", "zulu")));
  std::ostringstream o;
  o << l;
  EXPECT_EQ("[ZULU(C:)]\n[ALPHA(D:)]\n", o.str());
}

TEST(FileListTest, OutputOfAnEmptyListWritesNothing) {
  FileList l;
  std::ostringstream o;
  o << l;
  EXPECT_EQ("", o.str());
}

}  // namespace
