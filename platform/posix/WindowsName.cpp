#include "platform/posix/WindowsName.h"

#include "platform/WinApi.h"

namespace plat {
namespace posix {

bool isWindowsName(const std::string& name) {
  if (name.empty() || name.size() >= static_cast<std::size_t>(MAX_PATH)) return false;
  // Windows cuts a final dot or blank off every name it is given, so no
  // program could open such a name by it.
  if (name.back() == '.' || name.back() == ' ') return false;
  for (char ch : name) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x20) return false;
    switch (c) {
      case '\\': case '/': case ':': case '*': case '?':
      case '"': case '<': case '>': case '|':
        return false;
      default:
        break;
    }
  }
  return true;
}

char upperAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string upperAscii(const std::string& s) {
  std::string r = s;
  for (char& c : r) c = upperAscii(c);
  return r;
}

bool equalNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (upperAscii(a[i]) != upperAscii(b[i])) return false;
  return true;
}

}  // namespace posix
}  // namespace plat
