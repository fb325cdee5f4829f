#ifndef VELL_PLATFORM_STRINGS_H
#define VELL_PLATFORM_STRINGS_H

// The string operations of the compiler's class library, on std::string.

#include <cstddef>
#include <string>

namespace plat {

// 1-based position of the first occurrence of text in s at or after
// position from; 0 when there is none, and 0 for an empty text.
std::size_t indexOf(const std::string& s, const std::string& text,
                    std::size_t from = 1);

// In place; a to z become A to Z, every other byte stays.
void upperCase(std::string& s);

}  // namespace plat

#endif
