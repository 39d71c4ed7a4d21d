#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace ink {
class AudioSource;
}  // namespace ink

namespace game {

class line;

/// Turns the player's stroke into one `line`: a press off the UI starts it, dragging adds points,
/// "wall"-tagged colliders pause it until a straight wall-free segment bridges the gap, and the
/// release either hands the line to physics and starts the battle or throws a too-short stroke away.
class lineControl : public ink::Component {
 public:
  ink::Template linePre;
  /// Parent of the lines; its child "xuLine" (a dashed line renderer) is the bridge preview.
  ink::Object* lineFrame = nullptr;
  /// Added at the first frame; loops the drawing sound.
  ink::AudioSource* lineSource = nullptr;
  /// Checked: clearing the board destroys the line mid-stroke.
  ink::Ref<line> currenLine;
  bool mouseDown = false;
  bool TouchWall = false;
  /// Pointer position (world) in the last frame that offered a point directly: where a bridge starts.
  ink::Vec2 TouchOverPos;
  ink::Object* xuLine = nullptr;
  float lineWidth = 0.2f;

  /// True when the pointer is over a UI element; a variant may replace the hit test.
  [[nodiscard]] virtual bool IsTouchGameObject();

 protected:
  void start() override;
  void update(float dt) override;

 private:
  void startDraw();
  void DrawIng();
  void endDraw();
  void playLineSound();
  [[nodiscard]] ink::Vec2 pointerWorld() const;
  void hideXuLine();
};

}  // namespace game
