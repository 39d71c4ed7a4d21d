#include "engine/ui/Canvas.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"

namespace ink {

Vec2 Canvas::screenSize() const { return uiSystemOf(world()).screenSize(); }

float Canvas::scaleFactor() const {
  const auto* scaler = object().getComponent<CanvasScaler>();
  const Vec2 screen = screenSize();
  if (!scaler || screen.x <= 0 || screen.y <= 0) return 1;
  // Layout asks for it many times a frame; its logarithms and power only change with these inputs.
  auto same = [](float x, float y) { return std::bit_cast<uint32_t>(x) == std::bit_cast<uint32_t>(y); };
  const Vec2 ref = scaler->referenceResolution;
  if (!same(screen.x, memoScreen_.x) || !same(screen.y, memoScreen_.y) || !same(ref.x, memoReference_.x) ||
      !same(ref.y, memoReference_.y) || !same(scaler->matchWidthOrHeight, memoMatch_)) {
    memoScreen_ = screen;
    memoReference_ = scaler->referenceResolution;
    memoMatch_ = scaler->matchWidthOrHeight;
    memoScale_ = scaler->scaleFactor(screen);
  }
  float s = memoScale_;
  return s > 0 && std::isfinite(s) ? s : 1;
}

Rect Canvas::rect() const {
  Vec2 size = screenSize() / scaleFactor();
  return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

Affine2 Canvas::toScreen() const {
  float s = scaleFactor();
  const Vec2 screen = screenSize();
  return {s, 0, 0, -s, screen.x * 0.5f, screen.y * 0.5f};
}

Vec2 Canvas::screenToCanvas(Vec2 screen) const { return toScreen().inverse().apply(screen); }

Vec2 Canvas::canvasToScreen(Vec2 canvas) const { return toScreen().apply(canvas); }

}  // namespace ink
