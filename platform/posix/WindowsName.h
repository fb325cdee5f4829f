#ifndef VELL_PLATFORM_POSIX_WINDOWSNAME_H
#define VELL_PLATFORM_POSIX_WINDOWSNAME_H

// Names as Windows sees them: which host names a Windows drive could hold,
// and comparison without regard to case (ASCII letters only, no locale).

#include <cstdint>
#include <string>

namespace plat {
namespace posix {

// False for a name holding \ : * ? " < > | or a control character, for one
// that ends in a dot or a blank, for an empty name and for one of MAX_PATH
// bytes or more.
bool isWindowsName(const std::string& name);

char upperAscii(char c);
bool equalNoCase(const std::string& a, const std::string& b);

// A hash of the upper-case form: names that differ only in case meet.
std::uint64_t hashNoCase(const std::string& s);

}  // namespace posix
}  // namespace plat

#endif
