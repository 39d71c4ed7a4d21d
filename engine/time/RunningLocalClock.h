#pragma once
#include <cstdint>

#include "engine/time/Clock.h"

namespace ink {

/// A local clock that is set by hand and then runs on with game time (scripted play, tests).
/// Whole seconds of game time since it was last set are added to the date and time it was set to.
class RunningLocalClock final : public LocalClock {
 public:
  RunningLocalClock(const GameClock& gameClock, LocalDateTime start);
  [[nodiscard]] LocalDateTime now() const override;
  /// Shows `t` from this moment of game time on.
  void set(LocalDateTime t);
  /// Jumps by whole seconds (negative goes back), carrying into the date.
  void advanceSeconds(int64_t seconds);

 private:
  const GameClock& gameClock_;
  LocalDateTime base_;
  double setAt_ = 0;
};

/// `t` moved by whole seconds, carrying into the date (no daylight-saving jumps).
[[nodiscard]] LocalDateTime addSeconds(const LocalDateTime& t, int64_t seconds);

}  // namespace ink
