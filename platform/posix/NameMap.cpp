#include "platform/posix/NameMap.h"

#include <dirent.h>

#include <algorithm>

#include "platform/posix/WindowsName.h"

namespace plat {
namespace posix {
void NameMap::clear() {
  names_.clear();
  index_.clear();
  filled_ = false;
  indexed_ = false;
}

void NameMap::fill(std::vector<std::string> hostNames) {
  names_ = std::move(hostNames);
  index_.clear();
  filled_ = true;
  indexed_ = false;
}

void NameMap::fill(std::vector<std::string> hostNames, HashIndex index) {
  names_ = std::move(hostNames);
  index_ = std::move(index);
  filled_ = true;
  indexed_ = true;
}

void NameMap::index() const {
  index_.clear();
  index_.reserve(names_.size());
  for (std::size_t i = 0; i < names_.size(); ++i) {
    const std::string& name = names_[i];
    if (!isWindowsName(name) || name == "." || name == "..") continue;
    index_.emplace_back(hashNoCase(name), i);
  }
  std::sort(index_.begin(), index_.end());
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
  const std::pair<std::uint64_t, std::size_t> from(hashNoCase(name), 0);
  const std::string* first = nullptr;
  for (auto it = std::lower_bound(index_.begin(), index_.end(), from);
       it != index_.end() && it->first == from.first; ++it) {
    const std::string& host = names_[it->second];
    if (!equalNoCase(host, name)) continue;  // another name with the same hash
    if (host == name) return &host;
    if (first == nullptr || host < *first) first = &host;
  }
  return first;
}

}  // namespace posix
}  // namespace plat
