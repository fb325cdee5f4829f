/*
 * Tests the fixed table of program file names: its cursor, its key lookup and its per-name fields.
 * It also tests the globals as they stand before main runs, and FileBag, a list of file items read
 * back through a cursor. mtest::Table supplies a fresh list for each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fileobjects/FileItem.h"
#include "mend/FileBag.h"
#include "mend/Globals.h"
#include "mend/VellFileList.h"
#include "tests/mend/MendTestSupport.h"

namespace {

std::vector<std::string> names(const VellFileList& list) {
  std::vector<std::string> result;
  VellFileList::Cursor c(list);
  // Walks the cursor from first to last, and each element converts to its name string.
  for (c.setToFirst(); c.isValid(); c.setToNext()) result.push_back(*c.element());
  return result;
}

TEST(VellFileList, WalksTheEighteenNamesInByteOrder) {
  mtest::Table t;
  // The order is by bytes, so "VELL.IMG" comes before "VELLAPI.DLL" because '.' (0x2E) sorts below
  // 'A' (0x41).
  EXPECT_EQ(names(t.list),
            (std::vector<std::string>{"VELL.DLL", "VELL.EXE", "VELL.IMG", "VELLAPI.DLL",
                                      "VELLC.EXE", "VELLUTL.DLL", "VELLW.EXE", "VLAPISRV.EXE",
                                      "VLCMD32.DLL", "VLFORMS.CLS", "VLFORMS.DLL", "VLHOST.EXE",
                                      "VLNET.DLL", "VLPIPE.EXE", "VLSHELL.VLS", "VLWIN.DLL",
                                      "VLWINOBJ.CLS", "VLXFER.DLL"}));
}

TEST(VellFileList, OnlyThreeNamesMayLiveInTheSystemDirectory) {
  mtest::Table t;
  std::vector<std::string> inSys;
  VellFileList::Cursor c(t.list);
  for (c.setToFirst(); c.isValid(); c.setToNext()) {
    const FileData* d = c.element();
    EXPECT_EQ(nullptr, d->mostRecent) << *d;
    EXPECT_EQ(nullptr, d->badFiles) << *d;
    // inSys must be exactly 0 or 1; any other value fails the check in the else branch.
    if (d->inSys == 1) inSys.push_back(*d);
    else EXPECT_EQ(0, d->inSys) << *d;
  }
  EXPECT_EQ(inSys, (std::vector<std::string>{"VELL.DLL", "VELLAPI.DLL", "VLAPISRV.EXE"}));
}

TEST(VellFileList, FindsANameOnlyByItsExactBytes) {
  mtest::Table t;
  ASSERT_NE(nullptr, t.list.elementWithKey("VELL.DLL"));
  EXPECT_EQ(1, (*t.list.elementWithKey("VELL.DLL"))->inSys);
  // Lookup neither folds case nor matches prefixes, and a name carrying the "#." prefix is a
  // different key.
  EXPECT_EQ(nullptr, t.list.elementWithKey("vell.dll"));
  EXPECT_EQ(nullptr, t.list.elementWithKey("VELL.DL"));
  EXPECT_EQ(nullptr, t.list.elementWithKey("#.VELL.DLL"));
}

TEST(VellFileList, KeyIsTheEntryItselfNotACopy) {
  FileData d("VELL.EXE");
  FileData* p = &d;
  // FileData is itself a std::string, and key returns a reference to that base part, so the key's
  // address equals the entry's address.
  EXPECT_EQ(static_cast<const std::string*>(&d), &key(p));
}

TEST(VellFileList, GlobalsStartEmpty) {
  // Nothing in this test program has run main.
  EXPECT_EQ("", path);
  EXPECT_EQ(nullptr, undo);
  // vellData already holds all eighteen entries without main having run, while path and undo keep
  // their initial values.
  EXPECT_EQ(18u, vellData.numberOfElements());
  EXPECT_EQ(0, vellData.numMultipleInstall());
}

TEST(FileBag, YieldsCopiesInTheOrderTheyCame) {
  FileItem* a = mtest::file("C:\\A", "VELL.DLL", 3);
  FileItem* b = mtest::file("C:\\B", "VELL.DLL", 1);
  FileItem* c = mtest::file("C:\\C", "VELL.DLL", 2);
  FileBag bag;
  bag.add(a);
  bag.add(b);
  bag.add(c);
  EXPECT_EQ(3u, bag.numberOfElements());
  std::vector<FileItem*> order;
  FileBag::Cursor cur(bag);
  for (cur.setToFirst(); cur.isValid(); cur.setToNext()) order.push_back(cur.element());
  // The cursor yields the same pointers in the order they were added, not sorted by the number
  // passed to mtest::file. The test frees the items itself afterwards.
  EXPECT_EQ(order, (std::vector<FileItem*>{a, b, c}));
  delete a;
  delete b;
  delete c;
}

}  // namespace
