#ifndef VELL_PLATFORM_WINDOWS_WINDOWSNAMES_H
#define VELL_PLATFORM_WINDOWS_WINDOWSNAMES_H

// Which names a Windows program can open by that name, by the Linux side's
// rule: Wine lets programs see and make host names that Windows has not.

namespace plat {
namespace win {

// False for an empty name, one of MAX_PATH bytes or more, one holding
// \ / : * ? " < > | or a control character, and one that ends in a dot or
// a blank ("." and ".." excepted).
bool isWindowsName(const char* name);

// Whether the last part of a path, the name that a new entry would get,
// is such a name.
bool lastPartIsWindowsName(const char* path);

}  // namespace win
}  // namespace plat

#endif
