#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace ink {

/// A polyline drawn in its object's own frame, with round joins and caps.
/// Width goes linearly from `startWidth` at the first point to `endWidth` at the last (world units).
class LineRenderer : public Component {
 public:
  std::vector<Vec2> positions;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color color{};
  int sortingOrder = 0;
  /// Dash pattern in world units (0: solid), for previews.
  float dashLength = 0;
  float gapLength = 0;

  [[nodiscard]] int positionCount() const { return static_cast<int>(positions.size()); }
  void setPosition(int index, Vec2 p) {
    if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
  }
};

}  // namespace ink
