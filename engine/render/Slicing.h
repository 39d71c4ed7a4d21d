#pragma once
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace ink {

/// Border widths of a 9-sliced picture drawn at `size`, in the units `size` is in.
struct SliceBorders {
  float left = 0, right = 0, bottom = 0, top = 0;
};

/// The frame's texel borders scaled to its natural units (unitSize / pixelSize), shrunk together on an
/// axis where they do not fit, so the corners still meet.
inline SliceBorders sliceBorders(const SpriteFrame& f, Vec2 size) {
  const float kx = f.pixelSize.x > 0 ? f.unitSize.x / f.pixelSize.x : 1;
  const float ky = f.pixelSize.y > 0 ? f.unitSize.y / f.pixelSize.y : 1;
  SliceBorders b{f.borderLeft * kx, f.borderRight * kx, f.borderBottom * ky, f.borderTop * ky};
  if (b.left + b.right > size.x && b.left + b.right > 0) {
    float k = size.x / (b.left + b.right);
    b.left *= k;
    b.right *= k;
  }
  if (b.bottom + b.top > size.y && b.bottom + b.top > 0) {
    float k = size.y / (b.bottom + b.top);
    b.bottom *= k;
    b.top *= k;
  }
  return b;
}

}  // namespace ink
