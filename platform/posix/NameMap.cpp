/*
 * Maps the names in one host directory to the Windows names that reach them, matched without
 * regard to case. fill builds a sorted index of (upper-case hash, place in names_) pairs. find and
 * shadowedTwins both walk runs of equal hashes in that index and compare actual names only inside
 * a run. read is fill fed by a fresh directory listing.
 */
#include "platform/posix/NameMap.h"

#include <dirent.h>

#include <algorithm>

#include "platform/posix/WindowsName.h"

namespace plat {
namespace posix {

void NameMap::clear() {
  names_.clear();
  index_.clear();
  // Without filled_, findChild cannot trust a miss and checks the host directly.
  filled_ = false;
}

void NameMap::fill(std::vector<std::string> hostNames) {
  names_ = std::move(hostNames);
  index_.clear();
  index_.reserve(names_.size());
  for (std::size_t i = 0; i < names_.size(); ++i) {
    const std::string& name = names_[i];
    // Only names with an index entry can ever be found or shadowed.
    if (!isWindowsName(name) || name == "." || name == "..") continue;
    index_.emplace_back(hashNoCase(name), i);
  }
  // Sorting is required: find's lower_bound and shadowedTwins' grouping both rely on equal hashes
  // lying next to each other.
  std::sort(index_.begin(), index_.end());
  filled_ = true;
}

bool NameMap::read(const std::string& hostDir) {
  // Clearing first means a failed opendir leaves the map empty and not filled, instead of holding
  // the previous snapshot.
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
  // Place 0 is the smallest possible place, so lower_bound stops at the first entry with this
  // hash.
  const std::pair<std::uint64_t, std::size_t> from(hashNoCase(name), 0);
  const std::string* first = nullptr;
  for (auto it = std::lower_bound(index_.begin(), index_.end(), from);
       it != index_.end() && it->first == from.first; ++it) {
    const std::string& host = names_[it->second];
    if (!equalNoCase(host, name)) continue;  // another name with the same hash
    if (host == name) return &host;
    // With host names "Readme" and "README", a search for "readme" returns "README", because 'E'
    // (0x45) sorts before 'e' (0x65).
    if (first == nullptr || host < *first) first = &host;
  }
  return first;
}

// The hash index finds the candidates, so a directory without such twins
// compares no names at all.
std::vector<bool> NameMap::shadowedTwins() const {
  std::vector<bool> shadowed(names_.size(), false);
  for (std::size_t a = 0; a < index_.size();) {
    std::size_t b = a + 1;
    while (b < index_.size() && index_[b].first == index_[a].first) ++b;
    for (std::size_t x = a; b - a > 1 && x < b; ++x) {
      const std::string& name = names_[index_[x].second];
      for (std::size_t y = a; y < b; ++y) {
        const std::string& other = names_[index_[y].second];
        if (y != x && other < name && equalNoCase(other, name)) {
          shadowed[index_[x].second] = true;
          break;
        }
      }
    }
    a = b;
  }
  return shadowed;
}

}  // namespace posix
}  // namespace plat
