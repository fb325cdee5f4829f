#ifndef VELL_PLATFORM_POSIX_WILDCARD_H
#define VELL_PLATFORM_POSIX_WILDCARD_H

#include <string>

namespace plat {
namespace posix {

// A search pattern's last part against a name, without regard to case:
// '*' any run of characters, '?' one character; "*.*" matches every name.
bool matchesPattern(const std::string& pattern, const std::string& name);

}  // namespace posix
}  // namespace plat

#endif
