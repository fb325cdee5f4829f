// Calls the platform layer as standard input says, one call a line, and
// writes one line for each: built for Linux and for Windows, it shows
// whether the two sides of the layer answer alike (tests/wine/compare.py
// runs the scenarios of tests/wine/scenarios that use it).
//
//   stat PATH            getdrive              find PATTERN
//   chdir PATH           chdrive N             volume ROOT
//   getdcwd N            getenv NAME           time HIGH LOW
//   rename OLD NEW       remove PATH           compare HIGH LOW HIGH LOW
//   mkdir PATH           rmdir PATH            synced FILE LINE...
//   copy FROM TO FAIL    stricmp A B
//
// Arguments are separated by blanks; "-" stands for an empty one. A search
// lists its names in byte order with D for a folder, since the order of a
// directory is the file system's own.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Crt.h"
#include "platform/Machine.h"
#include "platform/SyncedFile.h"
#include "platform/WinApi.h"

namespace {

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> result;
  std::string w;
  while (in >> w) result.push_back(w == "-" ? "" : w);
  return result;
}

std::uint32_t number(const std::string& s) {
  return static_cast<std::uint32_t>(std::strtoul(s.c_str(), nullptr, 0));
}

unsigned long long ticks(const plat::FILETIME& t) {
  return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

void find(const std::string& pattern) {
  plat::WIN32_FIND_DATAA d;
  plat::HANDLE h = plat::FindFirstFileA(pattern.c_str(), &d);
  if (h == plat::INVALID_HANDLE_VALUE) {
    std::cout << "none\n";
    return;
  }
  std::vector<std::string> found;
  do {
    std::ostringstream entry;
    bool dir = (d.dwFileAttributes & plat::FILE_ATTRIBUTE_DIRECTORY) != 0;
    entry << d.cFileName << (dir ? " D" : " F");
    if (!dir) entry << " " << d.nFileSizeLow << " " << ticks(d.ftLastWriteTime);
    found.push_back(entry.str());
  } while (plat::FindNextFileA(h, &d));
  plat::FindClose(h);
  std::sort(found.begin(), found.end());
  for (std::size_t i = 0; i < found.size(); ++i) std::cout << (i ? " | " : "") << found[i];
  std::cout << "\n";
}

void call(const std::vector<std::string>& w) {
  const std::string& op = w[0];
  auto arg = [&w](std::size_t i) { return i < w.size() ? w[i] : std::string(); };
  if (op == "stat") {
    plat::StatInfo info{};
    int r = plat::stat(arg(1).c_str(), &info);
    std::cout << r;
    if (r == 0) {
      if (info.st_mode == plat::S_IFDIR_FLAG)
        std::cout << " dir";
      else
        std::cout << " file " << info.st_size;
    }
    std::cout << "\n";
  } else if (op == "chdir") {
    std::cout << plat::chdir(arg(1).c_str()) << "\n";
  } else if (op == "chdrive") {
    std::cout << plat::_chdrive(static_cast<int>(number(arg(1)))) << "\n";
  } else if (op == "getdrive") {
    std::cout << plat::_getdrive() << "\n";
  } else if (op == "getdcwd") {
    char* dir = plat::_getdcwd(static_cast<int>(number(arg(1))), nullptr, 300);
    std::cout << (dir ? dir : "(none)") << "\n";
    std::free(dir);
  } else if (op == "getenv") {
    const char* value = plat::getenv(arg(1).c_str());
    std::cout << (value ? value : "(none)") << "\n";
  } else if (op == "stricmp") {
    int r = plat::stricmp(arg(1).c_str(), arg(2).c_str());
    std::cout << (r < 0 ? -1 : r > 0 ? 1 : 0) << "\n";
  } else if (op == "rename") {
    std::cout << plat::rename(arg(1).c_str(), arg(2).c_str()) << "\n";
  } else if (op == "remove") {
    std::cout << plat::remove(arg(1).c_str()) << "\n";
  } else if (op == "mkdir") {
    std::cout << plat::mkdir(arg(1).c_str()) << "\n";
  } else if (op == "rmdir") {
    std::cout << plat::rmdir(arg(1).c_str()) << "\n";
  } else if (op == "copy") {
    std::cout << plat::CopyFileA(arg(1).c_str(), arg(2).c_str(), number(arg(3)) ? 1 : 0) << "\n";
  } else if (op == "find") {
    find(arg(1));
  } else if (op == "volume") {
    char label[1000] = "", fs[100] = "";
    plat::DWORD serial = 0, longest = 0, flags = 0;
    plat::BOOL ok = plat::GetVolumeInformationA(arg(1).c_str(), label, sizeof label, &serial,
                                                &longest, &flags, fs, sizeof fs);
    std::cout << ok;
    if (ok) std::cout << " [" << label << "] " << fs;
    std::cout << "\n";
  } else if (op == "time") {
    plat::FILETIME t{number(arg(2)), number(arg(1))};
    plat::SYSTEMTIME s{};
    if (!plat::FileTimeToSystemTime(&t, &s)) {
      std::cout << "0\n";
      return;
    }
    std::printf("1 %04u-%02u-%02u %02u:%02u:%02u.%03u day %u\n", s.wYear, s.wMonth, s.wDay,
                s.wHour, s.wMinute, s.wSecond, s.wMilliseconds, s.wDayOfWeek);
    std::fflush(stdout);
  } else if (op == "compare") {
    plat::FILETIME a{number(arg(2)), number(arg(1))}, b{number(arg(4)), number(arg(3))};
    std::cout << plat::CompareFileTime(&a, &b) << "\n";
  } else if (op == "synced") {
    plat::SyncedFile f;
    bool created = f.create(arg(1));
    bool written = f.writeLines(std::vector<std::string>(w.begin() + 2, w.end()));
    bool closed = f.close();
    std::cout << created << written << closed << "\n";
  } else {
    std::cout << "unknown call " << op << "\n";
  }
}

}  // namespace

int main() {
  if (!plat::startMachine(std::cerr)) return 2;
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> w = words(line);
    if (w.empty()) continue;
    std::cout << line << " -> " << std::flush;
    call(w);
    std::cout << std::flush;
  }
  return 0;
}
