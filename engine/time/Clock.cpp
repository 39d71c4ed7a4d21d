/*
 * Turns the system time into local calendar fields and shifts a hand-set clock through addSeconds.
 */
#include "engine/time/Clock.h"

#include <ctime>

#include "engine/time/RunningLocalClock.h"

namespace ink {

LocalDateTime SystemLocalClock::now() const {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  // std::tm counts years from 1900 and months from 0.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void FixedLocalClock::advanceSeconds(int64_t seconds) { t_ = addSeconds(t_, seconds); }

}  // namespace ink
