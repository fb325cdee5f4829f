/*
 * Tests plat::indexOf and plat::upperCase from the string helpers.
 */
#include "platform/Strings.h"

#include <gtest/gtest.h>

namespace {

struct IndexCase {
  const char* s;
  const char* text;
  std::size_t from;
  std::size_t expected;
};

// indexOf returns the 1-based position of the first match at or after from, and 0 when there is
// none. BC in ABCABC from 3 is found at 5, and from 0 nothing is found.
TEST(StringsTest, IndexOfIsOneBasedAndZeroWhenAbsent) {
  const IndexCase cases[] = {
      {"C:\\TOOLS\\BIN", "C:\\TOOLS", 1, 1},
      {"A;C:\\TOOLS", "C:\\TOOLS", 1, 3},
      {"ABCABC", "BC", 3, 5},       // search starts at the given position
      {"ABCABC", "BC", 6, 0},
      {"ABC", "", 1, 0},            // an empty text is found nowhere
      {"", "", 1, 0},
      {"", "A", 1, 0},
      {"ABC", "abc", 1, 0},         // case matters
      {"ABC", "ABCD", 1, 0},
      {"ABC", "C", 4, 0},           // past the end
      {"ABC", "A", 0, 0},
  };
  for (const IndexCase& c : cases)
    EXPECT_EQ(plat::indexOf(c.s, c.text, c.from), c.expected)
        << '"' << c.s << "\" / \"" << c.text << "\" from " << c.from;
}

TEST(StringsTest, UpperCaseTouchesAsciiLettersOnly) {
  // Only a to z change. The neighbours of the letters, such as ` @ [ and {, and bytes from 0x80
  // upward stay as they are.
  std::string s = "c:\\tools\\vell.dll az{}`@[] \xe4\xfc\x80";
  plat::upperCase(s);
  EXPECT_EQ(s, "C:\\TOOLS\\VELL.DLL AZ{}`@[] \xe4\xfc\x80");
}

}  // namespace
