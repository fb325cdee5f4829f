#include "platform/posix/NameMap.h"

#include <dirent.h>

#include <algorithm>

#include "platform/posix/WindowsName.h"

namespace plat {
namespace posix {
namespace {

// Without regard to case first, then byte order: names that differ only in
// case stand together, the first in byte order leading.
int compareNoCase(const std::string& a, const std::string& b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char x = static_cast<unsigned char>(upperAscii(a[i]));
    unsigned char y = static_cast<unsigned char>(upperAscii(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

}  // namespace

void NameMap::clear() {
  names_.clear();
  filled_ = false;
  indexed_ = false;
}

void NameMap::fill(std::vector<std::string> hostNames) {
  names_ = std::move(hostNames);
  filled_ = true;
  indexed_ = false;
}

void NameMap::index() const {
  names_.erase(std::remove_if(names_.begin(), names_.end(),
                              [](const std::string& name) {
                                return !isWindowsName(name) || name == "." || name == "..";
                              }),
               names_.end());
  std::sort(names_.begin(), names_.end(), [](const std::string& a, const std::string& b) {
    int c = compareNoCase(a, b);
    return c != 0 ? c < 0 : a < b;
  });
  indexed_ = true;
}

bool NameMap::read(const std::string& hostDir) {
  clear();
  DIR* dir = ::opendir(hostDir.c_str());
  if (dir == nullptr) return false;
  std::vector<std::string> names;
  while (struct dirent* e = ::readdir(dir)) names.emplace_back(e->d_name);
  ::closedir(dir);
  fill(std::move(names));
  return true;
}

const std::string* NameMap::find(const std::string& name) const {
  if (!indexed_) index();
  auto it = std::lower_bound(names_.begin(), names_.end(), name,
                             [](const std::string& a, const std::string& b) {
                               return compareNoCase(a, b) < 0;
                             });
  const std::string* first = nullptr;
  for (; it != names_.end() && compareNoCase(*it, name) == 0; ++it) {
    if (*it == name) return &*it;
    if (first == nullptr) first = &*it;
  }
  return first;
}

}  // namespace posix
}  // namespace plat
