/*
 * Tests the platform layer's CompareFileTime and FileTimeToSystemTime on FILETIME values built
 * from 64-bit tick counts of 100 nanoseconds each.
 */
#include <gtest/gtest.h>

#include "platform/WinApi.h"

namespace {

plat::FILETIME ft(unsigned long long ticks) {
  // Puts the low 32 bits first and the high 32 bits second, in the order of the FILETIME fields.
  return {static_cast<plat::DWORD>(ticks & 0xFFFFFFFFULL), static_cast<plat::DWORD>(ticks >> 32)};
}

TEST(CompareFileTimeTest, OrdersBothWords) {
  struct Row {
    unsigned long long a, b;
    plat::LONG result;
  } rows[] = {
      {0, 0, 0}, {1, 2, -1}, {2, 1, 1},
      {0x100000000ULL, 0xFFFFFFFFULL, 1},  // the high word decides first
      {0xFFFFFFFFULL, 0x100000000ULL, -1},
      {~0ULL, ~0ULL, 0}, {~0ULL, 0, 1},
  };
  for (const Row& r : rows) {
    // Results are exactly -1, 0 or 1. 0x100000000 against 0xFFFFFFFF gives 1 because the high
    // words, 1 and 0, decide before the low words are compared.
    plat::FILETIME a = ft(r.a), b = ft(r.b);
    EXPECT_EQ(r.result, plat::CompareFileTime(&a, &b)) << r.a << " " << r.b;
  }
}

struct Date {
  unsigned long long ticks;
  int year, month, day, dayOfWeek, hour, minute, second, ms;
};

class FileTimeToSystemTimeTest : public ::testing::TestWithParam<Date> {};

TEST_P(FileTimeToSystemTimeTest, UtcCalendar) {
  const Date& d = GetParam();
  plat::FILETIME t = ft(d.ticks);
  plat::SYSTEMTIME s;
  ASSERT_TRUE(plat::FileTimeToSystemTime(&t, &s));
  EXPECT_EQ(d.year, s.wYear);
  EXPECT_EQ(d.month, s.wMonth);
  EXPECT_EQ(d.day, s.wDay);
  // Days of the week count from Sunday as 0, so Monday is 1 and Thursday 4.
  EXPECT_EQ(d.dayOfWeek, s.wDayOfWeek);
  EXPECT_EQ(d.hour, s.wHour);
  EXPECT_EQ(d.minute, s.wMinute);
  EXPECT_EQ(d.second, s.wSecond);
  // Milliseconds are the ticks below a second divided by 10000, so 9999999 spare ticks give 999.
  EXPECT_EQ(d.ms, s.wMilliseconds);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, FileTimeToSystemTimeTest,
    ::testing::Values(
        Date{0, 1601, 1, 1, 1, 0, 0, 0, 0},                      // a Monday
        Date{116444736000000000ULL, 1970, 1, 1, 4, 0, 0, 0, 0},  // the Unix epoch, a Thursday
        Date{125764347091230000ULL, 1999, 7, 14, 3, 14, 5, 9, 123},
        Date{125963423999999999ULL, 2000, 2, 29, 2, 23, 59, 59, 999},
        Date{(1ULL << 63) - 1, 30828, 9, 14, 4, 2, 48, 5, 477}));  // the last convertible tick

TEST(FileTimeToSystemTimeLimitTest, FailsFromTwoToTheSixtyThird) {
  plat::SYSTEMTIME s;
  // The conversion returns false for any count from 2^63 up to the largest value.
  for (unsigned long long ticks : {1ULL << 63, ~0ULL}) {
    plat::FILETIME t = ft(ticks);
    EXPECT_FALSE(plat::FileTimeToSystemTime(&t, &s)) << ticks;
  }
}

}  // namespace
