#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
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

struct NameAndType {
  std::string name;
  unsigned char type;
};

// What a Windows search reports of one host name. Links to directories
// are left out so that a walk never follows one (a tree is scanned once
// and every walk ends); a link to a file stands for that file; anything
// that is neither file nor directory does not exist on a Windows drive.
bool report(int dirFd, const NameAndType& e, posix::HostEntry* entry) {
  bool maybeLink = e.type == DT_LNK || e.type == DT_UNKNOWN;
  if (!posix::readHostEntry(dirFd, e.name.c_str(), !maybeLink, entry)) return false;
  if (entry->isLink) {
    if (!posix::readHostEntry(dirFd, e.name.c_str(), true, entry)) return false;  // dangling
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
  const std::string pattern = path.parts.back();
  posix::DirChain dirs;
  if (!posix::resolveDirectories(path.drive, path.parts, path.parts.size() - 1, &dirs))
    return INVALID_HANDLE_VALUE;
  const posix::DirLevel& dir = dirs.back();

  DIR* stream = ::opendir(dir.host.c_str());
  if (stream == nullptr) return INVALID_HANDLE_VALUE;
  std::vector<NameAndType> names;
  std::vector<std::string> all;
  while (struct dirent* e = ::readdir(stream)) {
    NameAndType n{e->d_name, e->d_type};
    if (n.name == "." || n.name == "..") continue;
    all.push_back(n.name);
    if (posix::isWindowsName(n.name) && posix::matchesPattern(pattern, n.name))
      names.push_back(n);
  }
  dir.names->fill(std::move(all));
  std::sort(names.begin(), names.end(),
            [](const NameAndType& a, const NameAndType& b) { return a.name < b.name; });

  Search* search = new Search;
  // Every directory but a root reports itself and its parent first.
  if (dirs.size() > 1) {
    Found dot;
    for (const char* name : {".", ".."}) {
      const std::string& host = std::strcmp(name, ".") == 0 ? dir.host : dirs[dirs.size() - 2].host;
      if (posix::matchesPattern(pattern, name) && posix::readHostEntry(host, &dot.entry)) {
        dot.name = name;
        search->found.push_back(dot);
      }
    }
  }
  int dirFd = ::dirfd(stream);
  for (const NameAndType& n : names) {
    Found f;
    if (!report(dirFd, n, &f.entry)) continue;
    f.name = n.name;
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
