#ifndef VELL_PLATFORM_ICON_H
#define VELL_PLATFORM_ICON_H

// Icons: the shell's associated icon for a path and the class library's
// icon handle, which counts references to the icon it wraps.

#include "platform/WinApi.h"

namespace plat {

typedef void* HICON;

// The icon the shell associates with what iconPath names; null when the
// path names nothing. iconPath is a writable buffer the shell may rewrite.
HICON ExtractAssociatedIconA(void* instance, char* iconPath, WORD* iconIndex);
BOOL DestroyIcon(HICON icon);

// Every handle made from a non-null icon adds a reference to it; the icon
// is destroyed when the last handle that refers to it goes. The count is
// kept per icon for the whole process, so two handles made separately from
// the same icon share it. Single-threaded: no locking.
class IconHandle {
 public:
  IconHandle() = default;
  explicit IconHandle(HICON icon);
  IconHandle(const IconHandle& other);
  IconHandle& operator=(const IconHandle& other);
  ~IconHandle();

  HICON get() const { return icon_; }
  bool isNull() const { return icon_ == nullptr; }

  // How many handles refer to icon right now; 0 for null or an icon that
  // no handle holds.
  static long references(HICON icon);

 private:
  void release();
  HICON icon_ = nullptr;
};

}  // namespace plat

#endif
