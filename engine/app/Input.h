#pragma once
#include "engine/core/Math.h"

namespace ink {

/// The primary pointer (mouse or first touch), sampled once a frame.
class Input {
 public:
  /// Pressed during this frame.
  [[nodiscard]] bool pointerDown() const { return down_; }
  /// Released during this frame.
  [[nodiscard]] bool pointerUp() const { return up_; }
  [[nodiscard]] bool pointerHeld() const { return held_; }
  /// Screen position in pixels, origin at the top-left corner.
  [[nodiscard]] Vec2 pointerPosition() const { return position_; }

  /// Back ends and simulated players report raw events between frames.
  void pressAt(Vec2 screen) { pendingDown_ = true; pendingHeld_ = true; position_ = screen; }
  void moveTo(Vec2 screen) { position_ = screen; }
  void release() { pendingUp_ = true; pendingHeld_ = false; }

  /// Turns the events reported since the last frame into this frame's state.
  void sample() {
    down_ = pendingDown_;
    up_ = pendingUp_;
    held_ = pendingHeld_ || (down_ && !up_);
    pendingDown_ = pendingUp_ = false;
  }

 private:
  bool down_ = false, up_ = false, held_ = false;
  bool pendingDown_ = false, pendingUp_ = false, pendingHeld_ = false;
  Vec2 position_{};
};

}  // namespace ink
