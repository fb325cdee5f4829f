#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/WinApi.h"
#include "platform/posix/HostEntry.h"
#include "platform/posix/PathResolver.h"
#include "platform/posix/Wildcard.h"
#include "platform/posix/WindowsName.h"

// A search reads its directory once (one readdir pass, one stat per name),
// keeps what matches in host byte order and hands it out one by one.

namespace plat {
namespace {

struct Found {
  std::string name;
  posix::HostEntry entry;
};

struct Search {
  std::vector<Found> found;
  std::size_t next = 0;
};

void fill(const Found& f, WIN32_FIND_DATAA* data) {
  std::memset(data, 0, sizeof *data);
  data->dwFileAttributes = posix::attributesOf(f.entry);
  data->ftCreationTime = f.entry.creation;
  data->ftLastAccessTime = f.entry.lastAccess;
  data->ftLastWriteTime = f.entry.lastWrite;
  data->nFileSizeHigh = static_cast<DWORD>(f.entry.size >> 32);
  data->nFileSizeLow = static_cast<DWORD>(f.entry.size & 0xFFFFFFFFULL);
  std::memcpy(data->cFileName, f.name.data(), f.name.size());  // shorter than MAX_PATH
}

// A name of the listing that the search reports, by its place in the
// listing, with the type the directory gave it.
struct Match {
  std::size_t index;
  unsigned char type;
};

// What a Windows search reports of one host name. Links to directories
// are left out so that a walk never follows one (a tree is scanned once
// and every walk ends); a link to a file stands for that file; anything
// that is neither file nor directory does not exist on a Windows drive.
bool report(int dirFd, const std::string& name, unsigned char type, posix::HostEntry* entry) {
  bool maybeLink = type == DT_LNK || type == DT_UNKNOWN;
  if (!posix::readHostEntry(dirFd, name.c_str(), !maybeLink, entry)) return false;
  if (entry->isLink) {
    if (!posix::readHostEntry(dirFd, name.c_str(), true, entry)) return false;  // dangling
    if (entry->isDirectory) return false;
  }
  return entry->isDirectory || entry->isFile;
}

}  // namespace

HANDLE FindFirstFileA(const char* fileName, WIN32_FIND_DATAA* findData) {
  if (findData == nullptr) return INVALID_HANDLE_VALUE;
  posix::WindowsPath path;
  if (!posix::parseWindowsPath(fileName, &path) || path.parts.empty() ||
      path.trailingSeparator)
    return INVALID_HANDLE_VALUE;
  const std::string& pattern = path.parts.back();
  // The directories are the current chain's wherever they can be: a search
  // of the current directory copies none of them.
  posix::ChainChange dirs;
  if (!posix::resolveChange(path.drive, path.parts, path.parts.size() - 1, &dirs))
    return INVALID_HANDLE_VALUE;
  const posix::DirLevel& dir = dirs.back();

  DIR* stream = ::opendir(dir.host.c_str());
  if (stream == nullptr) return INVALID_HANDLE_VALUE;
  // Every name is read into `all` once; the search keeps the positions of
  // those it reports, and the name map takes the names themselves.
  std::vector<std::string> all;
  std::vector<Match> matches;
  while (struct dirent* e = ::readdir(stream)) {
    const char* name = e->d_name;
    if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
    all.emplace_back(name);
    if (!posix::isWindowsName(all.back())) continue;
    if (posix::matchesPattern(pattern, all.back()))
      matches.push_back(Match{all.size() - 1, e->d_type});
  }
  std::sort(matches.begin(), matches.end(),
            [&all](const Match& a, const Match& b) { return all[a.index] < all[b.index]; });

  Search* search = new Search;
  search->found.reserve(matches.size() + 2);
  int dirFd = ::dirfd(stream);
  // Every directory but a root reports itself and its parent first.
  if (dirs.size() > 1) {
    Found dot;
    if (posix::matchesPattern(pattern, ".") &&
        posix::readHostEntry(dirFd, ".", true, &dot.entry)) {
      dot.name = ".";
      search->found.push_back(dot);
    }
    if (posix::matchesPattern(pattern, "..") &&
        posix::readHostEntry(dirs.level(dirs.size() - 2).host, &dot.entry)) {
      dot.name = "..";
      search->found.push_back(dot);
    }
  }
  // A Windows directory holds one entry per name without regard to case,
  // and a path reaches the first of such host names in byte order (the
  // name map's rule): only that one is reported, even when it is nothing
  // a search shows, so that a rename by a listed name moves what was
  // listed.
  posix::NameMap& names = *dir.names;
  names.fill(std::move(all));
  std::vector<bool> shadowed = names.shadowedTwins();
  for (const Match& m : matches) {
    if (shadowed[m.index]) continue;
    Found f;
    if (!report(dirFd, names.name(m.index), m.type, &f.entry)) continue;
    f.name = names.name(m.index);
    search->found.push_back(std::move(f));
  }
  ::closedir(stream);

  if (search->found.empty()) {
    delete search;
    return INVALID_HANDLE_VALUE;
  }
  fill(search->found[0], findData);
  search->next = 1;
  return search;
}

BOOL FindNextFileA(HANDLE handle, WIN32_FIND_DATAA* findData) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE || findData == nullptr) return 0;
  Search* search = static_cast<Search*>(handle);
  if (search->next >= search->found.size()) return 0;
  fill(search->found[search->next++], findData);
  return 1;
}

BOOL FindClose(HANDLE handle) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return 0;
  delete static_cast<Search*>(handle);
  return 1;
}

}  // namespace plat
