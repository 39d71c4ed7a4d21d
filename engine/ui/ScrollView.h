#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace ink {

/// How far the content may go past the edges of the view.
enum class ScrollMovement {
  Unrestricted,
  /// Past the edges with growing resistance, springing back on release.
  Elastic,
  /// Never past the edges.
  Clamped,
};

/// Scrolls `content` (a child of the scroll view's object) by dragging inside the scroll view's own
/// rectangle, which is the viewport: it takes touches, clips the drawing and touches of everything
/// below it, and bounds the content. After release the content glides on and slows down.
/// A drag past the threshold takes the press from any button under the finger, so it never clicks.
class ScrollView : public Component, public PointerHandler {
 public:
  Ref<RectTransform> content;
  bool horizontal = false;
  bool vertical = true;
  ScrollMovement movement = ScrollMovement::Elastic;
  /// Seconds the content takes to spring back inside the view.
  float elasticity = 0.1f;
  bool inertia = true;
  /// Fraction of the speed kept after one second of gliding.
  float decelerationRate = 0.135f;

  /// Content speed in canvas units per second.
  [[nodiscard]] Vec2 velocity() const { return velocity_; }
  [[nodiscard]] bool dragging() const { return dragging_; }
  /// Stops gliding at once.
  void stopMovement() { velocity_ = {}; }

  [[nodiscard]] bool wantsDrag() const override { return true; }
  void onInitializeDrag(const PointerEvent& event) override;
  void onBeginDrag(const PointerEvent& event) override;
  void onDrag(const PointerEvent& event) override;
  void onEndDrag(const PointerEvent& event) override;

 protected:
  void update(float dt) override;

 private:
  struct Bounds {
    Vec2 min, max;
  };
  [[nodiscard]] Vec2 pointerInContentParent(Vec2 screen) const;
  [[nodiscard]] Bounds viewBounds() const;
  /// Given the view's bounds, which offsetFor has already worked out: each costs a walk of the layout chain.
  [[nodiscard]] Bounds contentBounds(const Bounds& view) const;
  /// How far the content must move to get back inside the view if it moved by `delta`.
  [[nodiscard]] Vec2 offsetFor(Vec2 delta) const;
  void setContentPosition(Vec2 position);

  bool dragging_ = false;
  Vec2 velocity_{};
  Vec2 pointerStart_{};
  Vec2 contentStart_{};
  Vec2 previousPosition_{};
};

}  // namespace ink
