#ifndef VELL_PLATFORM_POSIX_SHELLICON_H
#define VELL_PLATFORM_POSIX_SHELLICON_H

// What the stand-in shell's icons show, and what it has been asked, so that
// tests can look behind an HICON. Only this host has a stand-in shell.

#include <string>

#include "platform/Icon.h"

namespace plat {

enum class ShellIconKind { Drive, Folder, Program, Document };

struct ShellIconInfo {
  ShellIconKind kind;
  std::string type;  // upper-case extension without its dot; may be empty
};

// False when icon is null or not a live icon of the shell (never made, or
// destroyed already).
bool describeShellIcon(HICON icon, ShellIconInfo* info);

long shellIconsLive();
long shellIconsDestroyed();  // DestroyIcon calls that destroyed an icon
long shellIconRequests();    // ExtractAssociatedIconA calls
std::string lastShellIconRequest();  // the path text of the latest call

}  // namespace plat

#endif
