#ifndef VELL_PLATFORM_POSIX_NAMEMAP_H
#define VELL_PLATFORM_POSIX_NAMEMAP_H

// What one host directory holds, by upper-case name, so that a Windows name
// finds its host name without reading the directory again. Filled from a
// listing (or a read when a name was not found); a snapshot, emptied
// whenever the layer itself changes that directory.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace plat {
namespace posix {

class NameMap {
 public:
  // hashNoCase of each Windows name but "." and "..", with the name's place
  // among the host names, sorted.
  typedef std::vector<std::pair<std::uint64_t, std::size_t>> HashIndex;

  bool filled() const { return filled_; }
  void clear();
  // The host names of the directory, in any order; names no Windows drive
  // could hold are never found. The map keeps the vector it is given.
  void fill(std::vector<std::string> hostNames);
  // Reads the directory: false when it cannot be read (the map stays empty).
  bool read(const std::string& hostDir);
  // The host name that `name` matches without regard to case: the exact
  // one when there is one, else the first in byte order; null for none.
  const std::string* find(const std::string& name) const;

  // The i-th host name given to fill.
  const std::string& name(std::size_t i) const { return names_[i]; }
  // By the places given to fill: the names that differ only in case from
  // one before them in byte order, which no Windows name can reach.
  std::vector<bool> shadowedTwins() const;

 private:
  bool filled_ = false;
  std::vector<std::string> names_;
  // The hash of each Windows name's upper-case form with the name's place
  // in names_, sorted.
  HashIndex index_;
};

}  // namespace posix
}  // namespace plat

#endif
