/*
 * Class-library string helpers over std::string, counting positions from 1.
 */
#include "platform/Strings.h"

namespace plat {

std::size_t indexOf(const std::string& s, const std::string& text,
                    std::size_t from) {
  if (text.empty() || from == 0 || from > s.size()) return 0;
  // from is 1-based: indexOf("ABCB", "B", 3) searches from index 2, finds 3 and returns 4.
  std::size_t at = s.find(text, from - 1);
  return at == std::string::npos ? 0 : at + 1;
}

void upperCase(std::string& s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

}  // namespace plat
