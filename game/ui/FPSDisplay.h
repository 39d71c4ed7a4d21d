#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace ink {
class Canvas;
class Text;
}  // namespace ink

namespace game {

/// The developer's frame-time readout, which also lowers the render scale once on a slow device.
/// Frame time is the frame's own time: real in a window, virtual headless.
class FPSDisplay : public ink::Component {
 public:
  /// Where the readout is written (an element at the canvas's top edge).
  ink::Text* label = nullptr;
  /// The label's canvas, whose scale turns screen pixels into canvas units.
  ink::Canvas* canvas = nullptr;

  float deltaTime = 0;
  bool hadChange = false;
  float tt = 0;
  float lastTT = 0;
  int32_t initScreenW = 0;
  int32_t initScreenH = 0;

  /// "16.7 ms (60 fps)" for a smoothed frame time of 1/60 s; empty before the first frame.
  [[nodiscard]] std::string readout() const;

 protected:
  void awake() override;
  void update(float dt) override;
};

}  // namespace game
