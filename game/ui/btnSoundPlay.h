#pragma once
#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace game {

/// The button sound on every click of the button on its object, and a slight shrink while pressed.
class btnSoundPlay : public ink::Component, public ink::PointerHandler {
 public:
  /// Shrinks the element to 0.95 while it is pressed.
  bool scaleChange = false;

  void onPointerDown(const ink::PointerEvent& event) override;
  void onPointerUp(const ink::PointerEvent& event) override;

 protected:
  void start() override;
};

}  // namespace game
