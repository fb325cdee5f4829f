/*
 * Forwards icon extraction and destruction to the system, casting the program's handle types and
 * turning each result into 1 or 0.
 */
#include "platform/Icon.h"

#include <windows.h>
#include <shellapi.h>

namespace plat {

HICON ExtractAssociatedIconA(void* instance, char* iconPath, WORD* iconIndex) {
  return ::ExtractAssociatedIconA(static_cast<::HINSTANCE>(instance), iconPath, iconIndex);
}

BOOL DestroyIcon(HICON icon) { return ::DestroyIcon(static_cast<::HICON>(icon)) ? 1 : 0; }

}  // namespace plat
