#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace ink {
class Text;
}  // namespace ink

namespace game {

/// One overlay of the desktop host simulator (a simulated video or interstitial): counts down in
/// game time, shows the whole seconds left, and ends when the count reaches 0 or when skipped.
/// The object destroys itself when it ends.
class hostSimOverlay : public ink::Component {
 public:
  /// The seconds-left label (optional; set by the overlay's scene data).
  ink::Text* countdown = nullptr;
  float secondsLeft = 3;
  /// Ends as skipped on its first frame, as a player who skips at once (scripted "video skip").
  bool skipAtOnce = false;
  /// Runs once when the overlay ends: true when it ran to the end, false when it was skipped.
  std::function<void(bool finished)> onEnd;

  /// The skip or close control.
  void skip();
  [[nodiscard]] bool ended() const { return ended_; }

 protected:
  void start() override;
  void update(float dt) override;

 private:
  void end(bool finished);
  void showSeconds();
  bool ended_ = false;
};

}  // namespace game
