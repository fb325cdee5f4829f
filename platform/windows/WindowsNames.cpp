#include "platform/windows/WindowsNames.h"

#include <cstring>
#include <string>

namespace plat {
namespace win {

bool isWindowsName(const char* name) {
  std::size_t n = std::strlen(name);
  if (n == 0 || n >= 260) return false;
  if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return true;
  // Windows would cut a final dot or blank off the name.
  if (name[n - 1] == '.' || name[n - 1] == ' ') return false;
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    // A '?' from the system is a character its ANSI code page cannot show.
    if (c < 0x20 || std::strchr("<>:\"/\\|?*", c) != nullptr) return false;
  }
  return true;
}

bool lastPartIsWindowsName(const char* path) {
  std::string s = path;
  if (s.size() >= 2 && s[1] == ':') s.erase(0, 2);
  std::string::size_type cut = s.find_last_of("\\/");
  std::string last = cut == std::string::npos ? s : s.substr(cut + 1);
  return last != "." && last != ".." && isWindowsName(last.c_str());
}

}  // namespace win
}  // namespace plat
