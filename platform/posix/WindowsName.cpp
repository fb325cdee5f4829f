#include "platform/posix/WindowsName.h"

#include "platform/WinApi.h"

namespace plat {
namespace posix {

namespace {

// The bytes no Windows name may hold: control characters and \ / : * ? " < > |
// Built at compile time, so it is ready before any static constructor runs.
struct ForbiddenBytes {
  bool forbidden[256] = {};
  constexpr ForbiddenBytes() {
    for (int c = 0; c < 0x20; ++c) forbidden[c] = true;
    const char others[] = "\\/:*?\"<>|";
    for (int i = 0; others[i] != '\0'; ++i) forbidden[static_cast<unsigned char>(others[i])] = true;
  }
};
constexpr ForbiddenBytes kForbidden;

}  // namespace

bool isWindowsName(const std::string& name) {
  if (name.empty() || name.size() >= static_cast<std::size_t>(MAX_PATH)) return false;
  // Windows cuts a final dot or blank off every name it is given, so no
  // program could open such a name by it.
  if (name.back() == '.' || name.back() == ' ') return false;
  // A table, not a switch: every name of every listing passes here.
  for (char ch : name)
    if (kForbidden.forbidden[static_cast<unsigned char>(ch)]) return false;
  return true;
}

char upperAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool equalNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (upperAscii(a[i]) != upperAscii(b[i])) return false;
  return true;
}

std::uint64_t hashNoCase(const std::string& s) {
  std::uint64_t h = 14695981039346656037ULL;  // FNV-1a
  for (char c : s) {
    h ^= static_cast<unsigned char>(upperAscii(c));
    h *= 1099511628211ULL;
  }
  return h;
}

}  // namespace posix
}  // namespace plat
