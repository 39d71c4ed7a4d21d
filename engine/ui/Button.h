#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/render/Sprite.h"
#include "engine/ui/PointerHandler.h"

namespace ink {

/// A clickable element: press and release over it (with no drag between) runs onClick.
/// It takes touches through a picture on its object or below it (an Image with raycastTarget).
class Button : public Component, public PointerHandler {
 public:
  /// Multiplies the colours of the button and everything below it while it is not interactable.
  static constexpr Color kDisabledTint{0.6f, 0.6f, 0.6f, 0.8f};

  Delegate<> onClick;
  /// The operation a click runs, with its argument ("startGameClick:2"); scripted play taps by it.
  std::string operation;
  /// False: drawn dimmed, and presses and clicks do nothing (it still covers what lies behind it).
  bool interactable = true;
  /// Drawing scale of the button and its children while it is pressed; 1 leaves it unchanged.
  float pressedScale = 1;

  /// Held down by the pointer right now.
  [[nodiscard]] bool pressed() const { return pressed_; }

  void onPointerDown(const PointerEvent& event) override;
  void onPointerUp(const PointerEvent& event) override;
  void onPointerClick(const PointerEvent& event) override;

 private:
  bool pressed_ = false;
};

}  // namespace ink
