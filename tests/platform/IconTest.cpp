/*
 * Tests the shell icon calls and IconHandle against a started machine that has a C: drive, an E:
 * drive without medium, and a few files and folders. The extract helper asks the shell for the
 * icon of a path. describeShellIcon tells what the icon stands for, or with a null info only
 * whether it is still alive. The counters shellIconsLive and shellIconsDestroyed show that failing
 * calls make no icon and that each icon is destroyed once. IconHandle counts references per icon
 * value, so the last handle to let go destroys it.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Icon.h"
#include "platform/posix/ShellIcon.h"
#include "tests/support/TempMachine.h"

namespace {

using plat::HICON;
using plat::IconHandle;
using plat::ShellIconInfo;
using plat::ShellIconKind;

// ExtractAssociatedIconA takes a writable char buffer, so the path is copied into 1000 zero-filled
// bytes. The index is passed in as it stands.
HICON extract(const std::string& path) {
  std::string buffer = path;
  buffer.resize(1000, '\0');
  plat::WORD index = 7;
  return plat::ExtractAssociatedIconA(nullptr, &buffer[0], &index);
}

// With a null info, describeShellIcon only tells whether the handle still names a live icon.
bool alive(HICON icon) { return plat::describeShellIcon(icon, nullptr); }

class IconTest : public ::testing::Test {
 protected:
  void SetUp() override {
    machine.addDrive('C');
    machine.addNoMedium('E');
    machine.makeFile("c/VELL.EXE");
    machine.makeFile("c/TOOLS/VELL.DLL");
    machine.makeFile("c/TOOLS/run.com");
    machine.makeFile("c/TOOLS/Go.Bat");
    machine.makeFile("c/TOOLS/x.cmd");
    machine.makeFile("c/TOOLS/README");
    machine.makeFile("c/TOOLS/archive.tar.gz");
    machine.makeDir("c/APP.EXE");
    // start returns an empty string on success and the fault text otherwise.
    ASSERT_EQ("", machine.start());
  }

  // A new icon of the shell that no handle holds yet.
  HICON freshIcon() {
    HICON icon = extract("C:\\TOOLS\\VELL.DLL");
    EXPECT_NE(nullptr, icon);
    return icon;
  }

  vtest::TempMachine machine;
};

// The type is the last extension in upper case, as in ARCHIVE.TAR.GZ giving GZ. It is empty for
// drives, folders and names without a dot.
struct KindCase {
  const char* path;
  ShellIconKind kind;
  const char* type;
};

TEST_F(IconTest, ShellIconTellsWhatThePathNames) {
  const KindCase cases[] = {
      {"C:\\", ShellIconKind::Drive, ""},
      {"c:\\", ShellIconKind::Drive, ""},
      {"E:\\", ShellIconKind::Drive, ""},  // no medium: still a drive
      {"C:\\TOOLS", ShellIconKind::Folder, ""},
      {"C:\\APP.EXE", ShellIconKind::Folder, ""},  // a folder, whatever its name
      {"C:\\TOOLS\\VELL.DLL", ShellIconKind::Document, "DLL"},
      {"C:\\TOOLS\\README", ShellIconKind::Document, ""},
      {"C:\\TOOLS\\ARCHIVE.TAR.GZ", ShellIconKind::Document, "GZ"},
      {"C:\\\\VELL.EXE", ShellIconKind::Program, "EXE"},  // root file, doubled backslash
      {"C:\\TOOLS\\RUN.COM", ShellIconKind::Program, "COM"},
      {"c:\\tools\\go.bat", ShellIconKind::Program, "BAT"},
      {"C:\\TOOLS\\X.CMD", ShellIconKind::Program, "CMD"},
  };
  // Each icon is destroyed after its check, so the loop does not leave icons alive.
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.path);
    HICON icon = extract(c.path);
    ShellIconInfo info{};
    ASSERT_TRUE(plat::describeShellIcon(icon, &info));
    EXPECT_EQ(c.kind, info.kind);
    EXPECT_EQ(c.type, info.type);
    EXPECT_TRUE(plat::DestroyIcon(icon));
  }
}

TEST_F(IconTest, ShellGivesNoIconForWhatIsNotThere) {
  const char* const cases[] = {
      "C:\\TOOLS\\MISSING.DLL", "C:\\NOWHERE\\VELL.DLL", "Q:\\",
      "C:\\TOOLS\\*.DLL", "",
  };
  // No failing path may create an icon; the live count before and after proves it.
  const long live = plat::shellIconsLive();
  for (const char* path : cases) {
    SCOPED_TRACE(path);
    EXPECT_EQ(nullptr, extract(path));
  }
  // A null buffer and a null index give no icon rather than a fault.
  EXPECT_EQ(nullptr, plat::ExtractAssociatedIconA(nullptr, nullptr, nullptr));
  EXPECT_EQ(live, plat::shellIconsLive());
}

TEST_F(IconTest, EveryCallGivesAnIconOfItsOwnDestroyedOnce) {
  HICON a = extract("C:\\TOOLS\\VELL.DLL");
  HICON b = extract("C:\\TOOLS\\VELL.DLL");
  ASSERT_NE(nullptr, a);
  EXPECT_NE(a, b);
  // A second destroy of a handle and a destroy of null both return false, and neither is counted.
  const long destroyed = plat::shellIconsDestroyed();
  EXPECT_TRUE(plat::DestroyIcon(a));
  EXPECT_FALSE(plat::DestroyIcon(a));
  EXPECT_FALSE(plat::DestroyIcon(nullptr));
  EXPECT_TRUE(alive(b));
  EXPECT_TRUE(plat::DestroyIcon(b));
  EXPECT_EQ(destroyed + 2, plat::shellIconsDestroyed());
  // A stale handle never names a newer icon.
  HICON c = extract("C:\\TOOLS\\VELL.DLL");
  EXPECT_NE(a, c);
  EXPECT_NE(b, c);
  EXPECT_TRUE(plat::DestroyIcon(c));
}

TEST_F(IconTest, NullHandlesHoldNothingAndDestroyNothing) {
  const long destroyed = plat::shellIconsDestroyed();
  {
    IconHandle empty;
    IconHandle fromNull(nullptr);
    IconHandle copy(fromNull);
    IconHandle assigned;
    assigned = empty;
    EXPECT_TRUE(empty.isNull());
    EXPECT_TRUE(fromNull.isNull());
    EXPECT_TRUE(copy.isNull());
    EXPECT_TRUE(assigned.isNull());
    // A null icon has no references, however many null handles exist.
    EXPECT_EQ(0, IconHandle::references(nullptr));
  }
  // Copying and assigning null handles destroyed nothing.
  EXPECT_EQ(destroyed, plat::shellIconsDestroyed());
}

TEST_F(IconTest, LastHandleDestroysTheIconExactlyOnce) {
  HICON icon = freshIcon();
  const long destroyed = plat::shellIconsDestroyed();
  {
    IconHandle first(icon);
    EXPECT_EQ(icon, first.get());
    // The count belongs to the icon value, so a handle made from the raw icon adds to the same
    // count as a copy does.
    EXPECT_EQ(1, IconHandle::references(icon));
    {
      IconHandle second(first);
      IconHandle third(icon);  // made apart from the others: same count
      EXPECT_EQ(3, IconHandle::references(icon));
    }
    EXPECT_EQ(1, IconHandle::references(icon));
    EXPECT_TRUE(alive(icon));
    EXPECT_EQ(destroyed, plat::shellIconsDestroyed());
  }
  // Leaving the last handle destroys the icon, and its count reads 0 afterwards.
  EXPECT_FALSE(alive(icon));
  EXPECT_EQ(0, IconHandle::references(icon));
  EXPECT_EQ(destroyed + 1, plat::shellIconsDestroyed());
}

TEST_F(IconTest, AssignmentMovesReferencesBetweenIcons) {
  HICON x = freshIcon();
  HICON y = freshIcon();
  const long destroyed = plat::shellIconsDestroyed();
  IconHandle a(x);
  IconHandle b(y);

  a = b;  // a was x's only handle
  EXPECT_FALSE(alive(x));
  // Assigning drops a's reference to x, and since it was the only one, x is destroyed.
  EXPECT_EQ(destroyed + 1, plat::shellIconsDestroyed());
  EXPECT_EQ(y, a.get());
  EXPECT_EQ(2, IconHandle::references(y));

  // Assigning an empty handle releases b's reference, while y lives on through a.
  b = IconHandle();
  EXPECT_TRUE(b.isNull());
  EXPECT_TRUE(alive(y));
  EXPECT_EQ(1, IconHandle::references(y));

  a = IconHandle();
  EXPECT_FALSE(alive(y));
  EXPECT_EQ(destroyed + 2, plat::shellIconsDestroyed());
}

TEST_F(IconTest, AssigningTheSameIconNeverDestroysIt) {
  HICON icon = freshIcon();
  const long destroyed = plat::shellIconsDestroyed();
  {
    IconHandle a(icon);
    IconHandle& alias = a;
    // Self-assignment leaves the count at 1 and the icon alive.
    a = alias;
    EXPECT_EQ(icon, a.get());
    EXPECT_EQ(1, IconHandle::references(icon));

    IconHandle apart(icon);
    a = apart;  // both already refer to it
    EXPECT_EQ(2, IconHandle::references(icon));
    EXPECT_TRUE(alive(icon));
  }
  // Two handles leave the scope, yet the icon is destroyed once.
  EXPECT_FALSE(alive(icon));
  EXPECT_EQ(destroyed + 1, plat::shellIconsDestroyed());
}

}  // namespace
