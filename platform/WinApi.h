#ifndef VELL_PLATFORM_WINAPI_H
#define VELL_PLATFORM_WINAPI_H

// The Windows services that the file-system objects and the programs call,
// under their Windows names. Every host sees these same declarations:
// posix/ emulates them over the machine file, windows/ forwards them to
// the real system. Nothing above platform/ includes a host header.

#include <cstdint>

namespace plat {

typedef std::uint32_t DWORD;
typedef std::uint16_t WORD;
typedef std::int32_t LONG;
typedef int BOOL;
typedef void* HANDLE;

// 100-ns ticks since 1601-01-01 UTC, low word first.
struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};

struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};

const DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
const int MAX_PATH = 260;

struct WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  char cFileName[MAX_PATH];
};
typedef WIN32_FIND_DATAA WIN32_FIND_DATA;

inline HANDLE const INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(~std::uintptr_t(0));

// Directory search. The pattern is resolved against the current drive and
// directory; "." and ".." are reported in every directory but a drive root.
HANDLE FindFirstFileA(const char* fileName, WIN32_FIND_DATAA* findData);
BOOL FindNextFileA(HANDLE search, WIN32_FIND_DATAA* findData);
BOOL FindClose(HANDLE search);

BOOL GetVolumeInformationA(const char* rootPathName,
                           char* volumeNameBuffer, DWORD volumeNameSize,
                           DWORD* volumeSerialNumber,
                           DWORD* maximumComponentLength,
                           DWORD* fileSystemFlags,
                           char* fileSystemNameBuffer, DWORD fileSystemNameSize);

// Replaces an existing newFileName unless failIfExists is set.
BOOL CopyFileA(const char* existingFileName, const char* newFileName,
               BOOL failIfExists);

// -1, 0 or +1 as the first time is earlier than, equal to or later than the second.
LONG CompareFileTime(const FILETIME* fileTime1, const FILETIME* fileTime2);

// UTC; fails for times of 2^63 ticks or more.
BOOL FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* systemTime);

}  // namespace plat

#endif
