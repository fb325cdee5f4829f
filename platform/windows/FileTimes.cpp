/*
 * Passes file times between the program's own FILETIME and SYSTEMTIME types and the system's,
 * member by member, both to compare two times and to turn one into calendar fields.
 */
#include "platform/WinApi.h"

#include <windows.h>

namespace plat {

namespace {

::FILETIME toSystem(const FILETIME& t) { return {t.dwLowDateTime, t.dwHighDateTime}; }

}  // namespace

LONG CompareFileTime(const FILETIME* fileTime1, const FILETIME* fileTime2) {
  ::FILETIME a = toSystem(*fileTime1), b = toSystem(*fileTime2);
  return ::CompareFileTime(&a, &b);
}

BOOL FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* systemTime) {
  ::FILETIME t = toSystem(*fileTime);
  ::SYSTEMTIME s;
  // On failure systemTime is left as it was and 0 is returned.
  if (!::FileTimeToSystemTime(&t, &s)) return 0;
  *systemTime = {s.wYear, s.wMonth, s.wDayOfWeek, s.wDay,
                 s.wHour, s.wMinute, s.wSecond, s.wMilliseconds};
  return 1;
}

}  // namespace plat
