/*
 * Converts between screen pixels and canvas units, using one screen size shared by every canvas
 * and working out the scale afresh on each call.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/CanvasScaler.h"

namespace ink {
namespace {

// Until a renderer reports its size, layout and input assume the design resolution.
Vec2 gScreenSize{750, 1334};

}  // namespace

void Canvas::setScreenSize(Vec2 pixels) { gScreenSize = pixels; }

Vec2 Canvas::screenSize() { return gScreenSize; }

float Canvas::scaleFactor() const {
  const auto* scaler = object().getComponent<CanvasScaler>();
  if (!scaler || gScreenSize.x <= 0 || gScreenSize.y <= 0) return 1;
  float s = scaler->scaleFactor(gScreenSize);
  // rect() divides by this factor and screenToCanvas inverts it, so zero, infinite and NaN results
  // become 1.
  return s > 0 && std::isfinite(s) ? s : 1;
}

Rect Canvas::rect() const {
  Vec2 size = gScreenSize / scaleFactor();
  return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

Affine2 Canvas::toScreen() const {
  float s = scaleFactor();
  // At scale 2 on a 1500 x 2668 screen, canvas (0, 100) lands on (750, 1134).
  return {s, 0, 0, -s, gScreenSize.x * 0.5f, gScreenSize.y * 0.5f};
}

Vec2 Canvas::screenToCanvas(Vec2 screen) const { return toScreen().inverse().apply(screen); }

Vec2 Canvas::canvasToScreen(Vec2 canvas) const { return toScreen().apply(canvas); }

}  // namespace ink
