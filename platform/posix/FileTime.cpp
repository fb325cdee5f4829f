/*
 * Converts and compares Windows FILETIME values, 100-ns ticks counted from 1601-01-01, without
 * asking the host. The two 32-bit halves are joined into one count, which is split into whole days
 * and ticks into the day, and the days become a calendar date.
 */
#include "platform/WinApi.h"

namespace plat {
namespace {

// The high half goes above the low one, so {high 1, low 0} is 4294967296 ticks.
unsigned long long ticksOf(const FILETIME& t) {
  return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

// Days since 1970-01-01 to a proleptic Gregorian date (H. Hinnant's
// civil_from_days).
void civilFromDays(long long z, long long* year, unsigned* month, unsigned* day) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  *day = doy - (153 * mp + 2) / 5 + 1;
  *month = mp < 10 ? mp + 3 : mp - 9;
  *year = static_cast<long long>(yoe) + era * 400 + (*month <= 2 ? 1 : 0);
}

}  // namespace

LONG CompareFileTime(const FILETIME* fileTime1, const FILETIME* fileTime2) {
  unsigned long long a = ticksOf(*fileTime1);
  unsigned long long b = ticksOf(*fileTime2);
  // The times compare as one unsigned 64-bit count, never half by half.
  return a < b ? -1 : (a > b ? 1 : 0);
}

BOOL FileTimeToSystemTime(const FILETIME* fileTime, SYSTEMTIME* systemTime) {
  if (fileTime == nullptr || systemTime == nullptr) return 0;
  unsigned long long ticks = ticksOf(*fileTime);
  // Counts with the top bit set are refused with 0, and systemTime is left untouched.
  if (ticks >= (1ULL << 63)) return 0;
  // 24 hours of 3600 seconds of 10,000,000 ticks each.
  const unsigned long long ticksPerDay = 864000000000ULL;
  long long days = static_cast<long long>(ticks / ticksPerDay);
  unsigned long long rest = ticks % ticksPerDay;  // ticks into the day
  long long year;
  unsigned month, day;
  // civilFromDays counts from 1970, so the days are shifted; ticks 0 give days 0 and so
  // 1601-01-01.
  civilFromDays(days - 134774, &year, &month, &day);  // 1601-01-01 is day -134774
  systemTime->wYear = static_cast<WORD>(year);
  systemTime->wMonth = static_cast<WORD>(month);
  systemTime->wDay = static_cast<WORD>(day);
  // Sunday is 0 here: day 0 gives (0 + 1) % 7 = 1, a Monday.
  systemTime->wDayOfWeek = static_cast<WORD>((days + 1) % 7);  // 1601-01-01 was a Monday
  systemTime->wHour = static_cast<WORD>(rest / 36000000000ULL);
  systemTime->wMinute = static_cast<WORD>(rest / 600000000ULL % 60);
  systemTime->wSecond = static_cast<WORD>(rest / 10000000ULL % 60);
  systemTime->wMilliseconds = static_cast<WORD>(rest / 10000ULL % 1000);
  return 1;
}

}  // namespace plat
