// A stand-in for the shell's associated icons: the icon tells what the path
// names (a drive, a folder, a program or another file by its extension).

#include "platform/posix/ShellIcon.h"

#include <cstdint>
#include <map>

#include "platform/Crt.h"
#include "platform/Strings.h"
#include "platform/posix/PathResolver.h"

namespace plat {

namespace {

struct Shell {
  std::map<HICON, ShellIconInfo> live;
  // Handles count up and are never reused, so a stale handle can never
  // destroy a newer icon.
  std::uintptr_t nextHandle = 0x10000;
  long destroyed = 0;
  long requests = 0;
  std::string lastRequest;
};

// Never destroyed: an icon handle in a static object may still give its
// icon back after every other static is gone.
Shell& shell() {
  static Shell* s = new Shell;
  return *s;
}

// The text after the last dot of the last component; empty when there is
// none.
std::string extensionOf(const std::string& path) {
  std::size_t start = path.find_last_of("\\/:");
  start = start == std::string::npos ? 0 : start + 1;
  std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || dot < start) return std::string();
  std::string type = path.substr(dot + 1);
  upperCase(type);
  return type;
}

bool isProgramType(const std::string& type) {
  return type == "EXE" || type == "COM" || type == "BAT" || type == "CMD";
}

}  // namespace

HICON ExtractAssociatedIconA(void* /*instance*/, char* iconPath, WORD* iconIndex) {
  Shell& s = shell();
  ++s.requests;
  s.lastRequest = iconPath == nullptr ? std::string() : std::string(iconPath);
  if (iconPath == nullptr) return nullptr;

  StatInfo info{};
  if (plat::stat(iconPath, &info) != 0) return nullptr;

  ShellIconInfo icon;
  if (posix::driveOfRoot(s.lastRequest.c_str()) >= 0) {
    icon.kind = ShellIconKind::Drive;
  } else if (info.st_mode & S_IFDIR_FLAG) {
    icon.kind = ShellIconKind::Folder;
  } else {
    icon.type = extensionOf(s.lastRequest);
    icon.kind = isProgramType(icon.type) ? ShellIconKind::Program : ShellIconKind::Document;
  }

  HICON handle = reinterpret_cast<HICON>(s.nextHandle);
  s.nextHandle += 0x10;
  s.live.emplace(handle, icon);
  if (iconIndex != nullptr) *iconIndex = 0;
  return handle;
}

BOOL DestroyIcon(HICON icon) {
  Shell& s = shell();
  auto found = s.live.find(icon);
  if (found == s.live.end()) return 0;
  s.live.erase(found);
  ++s.destroyed;
  return 1;
}

bool describeShellIcon(HICON icon, ShellIconInfo* info) {
  const Shell& s = shell();
  auto found = s.live.find(icon);
  if (found == s.live.end()) return false;
  if (info != nullptr) *info = found->second;
  return true;
}

long shellIconsLive() { return static_cast<long>(shell().live.size()); }
long shellIconsDestroyed() { return shell().destroyed; }
long shellIconRequests() { return shell().requests; }
std::string lastShellIconRequest() { return shell().lastRequest; }

}  // namespace plat
