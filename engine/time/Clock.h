#pragma once
#include <cstdint>
#include <memory>

namespace ink {

/// Game time: advanced once a frame by the frame loop.
class GameClock {
 public:
  [[nodiscard]] double time() const { return time_; }
  [[nodiscard]] float deltaTime() const { return delta_; }
  [[nodiscard]] uint64_t frameCount() const { return frames_; }
  /// Seconds the last frame took to run (for the frame-rate readout), not game time.
  [[nodiscard]] float unscaledFrameCost() const { return frameCost_; }
  void advance(float dt) {
    delta_ = dt;
    time_ += dt;
    ++frames_;
  }
  void setFrameCost(float seconds) { frameCost_ = seconds; }

 private:
  double time_ = 0;
  float delta_ = 0;
  float frameCost_ = 0;
  uint64_t frames_ = 0;
};

/// A local calendar date and wall-clock time.
struct LocalDateTime {
  int year = 1970, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
};

/// Where the game reads the local date and time; tests install a fixed one.
class LocalClock {
 public:
  virtual ~LocalClock() = default;
  [[nodiscard]] virtual LocalDateTime now() const = 0;
};

/// The machine's local time.
class SystemLocalClock final : public LocalClock {
 public:
  [[nodiscard]] LocalDateTime now() const override;
};

/// A clock that shows what it was set to, moved by hand.
class FixedLocalClock final : public LocalClock {
 public:
  explicit FixedLocalClock(LocalDateTime t = {}) : t_(t) {}
  [[nodiscard]] LocalDateTime now() const override { return t_; }
  void set(LocalDateTime t) { t_ = t; }
  /// Moves the clock on by whole seconds (negative moves it back), carrying into the date.
  void advanceSeconds(int64_t seconds);

 private:
  LocalDateTime t_;
};

}  // namespace ink
