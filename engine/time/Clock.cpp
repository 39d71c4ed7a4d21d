/*
 * Reads the machine's local time, and moves the fixed clock by turning its fields into epoch
 * seconds and back.
 */
#include "engine/time/Clock.h"

#include <ctime>

namespace ink {

LocalDateTime SystemLocalClock::now() const {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void FixedLocalClock::advanceSeconds(int64_t seconds) {
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0, so March 2024 is stored as 124 and 2.
  tm.tm_year = t_.year - 1900;
  tm.tm_mon = t_.month - 1;
  tm.tm_mday = t_.day;
  tm.tm_hour = t_.hour;
  tm.tm_min = t_.minute;
  tm.tm_sec = t_.second;
  // timegm/gmtime keep the arithmetic free of daylight-saving jumps.
  std::time_t t = timegm(&tm) + seconds;
  std::tm out{};
  gmtime_r(&t, &out);
  t_ = {out.tm_year + 1900, out.tm_mon + 1, out.tm_mday, out.tm_hour, out.tm_min, out.tm_sec};
}

}  // namespace ink
