/*
 * Checks FileObject, a ContainerObject wrapper around a FileItem pointer that it is given: it
 * answers the entry's queries, shows the upper-case name as icon text, and keeps the entry's shell
 * icon for as long as it lives. SetUp starts a machine with drive C and one file so that icon
 * lookups have something to find. Tests read the request, live and destroyed icon counters before
 * and after, so they need no reset between tests. A null entry is accepted and gives empty answers
 * without asking the shell.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "fileobjects/File.h"
#include "fileobjects/FileObject.h"
#include "fileobjects/Folder.h"
#include "fileobjects/Volume.h"
#include "platform/posix/ShellIcon.h"
#include "tests/fileobjects/FindData.h"
#include "tests/support/TempMachine.h"

namespace {

class FileObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    machine.addDrive('C');
    machine.makeFile("c/tools/vell.dll");
    ASSERT_EQ("", machine.start());
  }

  vtest::TempMachine machine;
};

TEST_F(FileObjectTest, EntryOutlivesItsObjectUntouched) {
  plat::WIN32_FIND_DATA data = vtest::findData("vell.dll", 0x20, 0x01d2c3b489abcdefULL, 42);
  File entry(&data, "C:\\tools");
  // twin shares the same find data, so the comparison inside look gives 0 both before and after.
  File twin(&data, "C:\\tools");
  // look gathers every observable field of entry into one string, so any change made by
  // FileObject's constructor or destructor shows up as a difference.
  auto look = [&] {
    std::ostringstream s;
    s << entry.name() << '|' << entry.path() << '|' << entry.key() << '|'
      << entry.asCompletePath() << '|' << entry.compareLastWrite(&twin) << '|';
    entry.printLastWrite(s);
    return s.str();
  };
  const std::string before = look();

  plat::ContainerObject* object = new FileObject(&entry);
  // data returns the very pointer passed to the constructor.
  EXPECT_EQ(&entry, static_cast<FileObject*>(object)->data());
  delete object;  // through the base: the destructor is virtual

  EXPECT_EQ(before, look());
}

TEST_F(FileObjectTest, IconTextIsTheUpperCaseNameAlone) {
  plat::WIN32_FIND_DATA fileData = vtest::findData("vell.dll", 0x20);
  plat::WIN32_FIND_DATA folderData = vtest::folderData("tools");
  File file(&fileData, "C:\\tools");
  Folder folder(&folderData, "C:\\");
  Volume drive("C:", "system");
  File missing("c:\\gone\\Mixed.Txt");

  const struct {
    FileItem* entry;
    const char* text;
  } cases[] = {
      {&file, "VELL.DLL"}, {&folder, "TOOLS"}, {&drive, "SYSTEM"}, {&missing, "MIXED.TXT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    FileObject object(c.entry);
    EXPECT_EQ(c.text, object.iconText());
  }
}

TEST_F(FileObjectTest, ObjectKeepsTheIconAfterGetIconsHandleIsGone) {
  plat::WIN32_FIND_DATA data = vtest::findData("vell.dll", 0x20);
  File entry(&data, "C:\\tools");
  const long destroyed = plat::shellIconsDestroyed();
  {
    FileObject object(&entry);
    // icon returns a handle by value; once that temporary is gone, only the object's own reference
    // is left, which the check below confirms.
    plat::HICON icon = object.icon().get();
    plat::ShellIconInfo info{};
    ASSERT_TRUE(plat::describeShellIcon(icon, &info));
    EXPECT_EQ(plat::ShellIconKind::Document, info.kind);
    EXPECT_EQ("DLL", info.type);
    // Only the object's own reference is left.
    EXPECT_EQ(1, plat::IconHandle::references(icon));
    EXPECT_EQ(destroyed, plat::shellIconsDestroyed());

    {
      plat::IconHandle shared = object.icon();
      // A copy adds a reference; when it goes, the count drops back without destroying the icon,
      // as the describe call after the block shows.
      EXPECT_EQ(2, plat::IconHandle::references(icon));
    }
    EXPECT_TRUE(plat::describeShellIcon(icon, nullptr));
  }
  // Destroying the object releases the last reference, so exactly one icon is destroyed.
  EXPECT_EQ(destroyed + 1, plat::shellIconsDestroyed());
}

TEST_F(FileObjectTest, EntryWithoutIconGivesTextAndNullIcon) {
  File missing("C:\\TOOLS\\GONE.DLL");
  const long live = plat::shellIconsLive();
  FileObject object(&missing);
  EXPECT_EQ("GONE.DLL", object.iconText());
  EXPECT_TRUE(object.icon().isNull());
  // The unchanged live count shows that a failed lookup leaves no icon behind.
  EXPECT_EQ(live, plat::shellIconsLive());
}

TEST_F(FileObjectTest, QueriesAnswerForTheEntry) {
  plat::WIN32_FIND_DATA fileData = vtest::findData("vell.dll", 0x20);
  plat::WIN32_FIND_DATA folderData = vtest::folderData("tools");
  File file(&fileData, "C:\\tools");
  Folder folder(&folderData, "C:\\");
  Volume drive("C:", "system");

  const struct {
    FileItem* entry;
    int directory, isFile, isDrive;
  } cases[] = {{&file, 0, 1, 0}, {&folder, 1, 0, 0}, {&drive, 1, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry->name());
    FileObject object(c.entry);
    EXPECT_EQ(c.entry, object.data());
    EXPECT_EQ(c.directory, object.isDirectory());
    EXPECT_EQ(c.isFile, object.isFile());
    EXPECT_EQ(c.isDrive, object.isDrive());
  }
}

TEST_F(FileObjectTest, NoEntryShowsNothing) {
  const long requests = plat::shellIconRequests();
  FileObject object(nullptr);
  EXPECT_EQ("", object.iconText());
  EXPECT_TRUE(object.icon().isNull());
  EXPECT_EQ(nullptr, object.data());
  EXPECT_EQ(0, object.isDirectory());
  EXPECT_EQ(0, object.isFile());
  EXPECT_EQ(0, object.isDrive());
  // With no entry, no shell request is made at all.
  EXPECT_EQ(requests, plat::shellIconRequests());
}

}  // namespace
