#include "engine/time/RunningLocalClock.h"

#include <cmath>
#include <ctime>

namespace ink {

LocalDateTime addSeconds(const LocalDateTime& t, int64_t seconds) {
  std::tm tm{};
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  // timegm/gmtime keep the arithmetic free of daylight-saving jumps.
  std::time_t moved = timegm(&tm) + static_cast<std::time_t>(seconds);
  std::tm out{};
  gmtime_r(&moved, &out);
  return {out.tm_year + 1900, out.tm_mon + 1, out.tm_mday, out.tm_hour, out.tm_min, out.tm_sec};
}

RunningLocalClock::RunningLocalClock(const GameClock& gameClock, LocalDateTime start)
    : gameClock_(gameClock), base_(start), setAt_(gameClock.time()) {}

LocalDateTime RunningLocalClock::now() const {
  // A small margin: 60 virtual frames of 1/60 s add up to a hair under one second in floating point.
  const double elapsed = gameClock_.time() - setAt_;
  return addSeconds(base_, static_cast<int64_t>(std::floor(elapsed + 1e-6)));
}

void RunningLocalClock::set(LocalDateTime t) {
  base_ = t;
  setAt_ = gameClock_.time();
}

// The part of a second already run is kept: a jump moves the shown time, not the running clock.
void RunningLocalClock::advanceSeconds(int64_t seconds) { base_ = addSeconds(base_, seconds); }

}  // namespace ink
