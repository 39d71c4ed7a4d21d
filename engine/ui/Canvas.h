#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace ink {

/// The root of a UI tree. Canvas units are design pixels (the scaler's reference resolution,
/// 750 x 1334 by default) with the origin at the screen centre and y up; the CanvasScaler on the
/// same object turns them into screen pixels (origin top-left, y down). The canvas rectangle is the
/// screen divided by the scale factor, centred on the origin. The canvas object's own transform is
/// not used; keep it at the origin, unscaled, so world positions of UI objects read as canvas units.
/// A canvas below another canvas is drawn as part of the outer one.
class Canvas final : public Component {
 public:
  /// Canvases draw in ascending order (ties in scene order); touches reach the last drawn first.
  int sortingOrder = 0;

  /// The screen size in pixels for layout and input: its world's UI system's.
  [[nodiscard]] Vec2 screenSize() const;

  /// Screen pixels per canvas unit: the CanvasScaler's factor, 1 without a scaler.
  [[nodiscard]] float scaleFactor() const;
  /// The canvas rectangle in canvas units, centred on the origin.
  [[nodiscard]] Rect rect() const;
  [[nodiscard]] Vec2 screenToCanvas(Vec2 screen) const;
  [[nodiscard]] Vec2 canvasToScreen(Vec2 canvas) const;
  /// The map canvas units → screen pixels (y flips).
  [[nodiscard]] Affine2 toScreen() const;

 private:
  // The scaler's factor for these inputs, compared bit for bit.
  mutable Vec2 memoScreen_{-1, -1};
  mutable Vec2 memoReference_{};
  mutable float memoMatch_ = 0;
  mutable float memoScale_ = 1;
};

}  // namespace ink
