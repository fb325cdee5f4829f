#include "platform/posix/NameMap.h"

#include <dirent.h>

#include <algorithm>

#include "platform/posix/WindowsName.h"

namespace plat {
namespace posix {

void NameMap::clear() {
  byUpper_.clear();
  filled_ = false;
}

void NameMap::fill(const std::vector<std::string>& hostNames) {
  byUpper_.clear();
  for (const std::string& name : hostNames) {
    if (!isWindowsName(name) || name == "." || name == "..") continue;
    byUpper_[upperAscii(name)].push_back(name);
  }
  for (auto& entry : byUpper_)
    if (entry.second.size() > 1) std::sort(entry.second.begin(), entry.second.end());
  filled_ = true;
}

bool NameMap::read(const std::string& hostDir) {
  clear();
  DIR* dir = ::opendir(hostDir.c_str());
  if (dir == nullptr) return false;
  std::vector<std::string> names;
  while (struct dirent* e = ::readdir(dir)) names.emplace_back(e->d_name);
  ::closedir(dir);
  fill(names);
  return true;
}

const std::string* NameMap::find(const std::string& name) const {
  auto it = byUpper_.find(upperAscii(name));
  if (it == byUpper_.end()) return nullptr;
  for (const std::string& host : it->second)
    if (host == name) return &host;
  return &it->second.front();
}

}  // namespace posix
}  // namespace plat
