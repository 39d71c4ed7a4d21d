#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ink {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color rgb(uint32_t hex, float alpha = 1) {
    return {float((hex >> 16) & 0xff) / 255.0f, float((hex >> 8) & 0xff) / 255.0f, float(hex & 0xff) / 255.0f, alpha};
  }
};

enum class DrawMode { Simple, Sliced, Tiled };

/// Draws a named picture of an atlas on its object. `size` is the drawn size in world units
/// (for Sliced and Tiled); Simple draws at the picture's own size times the object's scale.
/// `pivot` is the point of the picture (0..1 on each axis) that sits on the object's origin.
class SpriteRenderer : public Component {
 public:
  std::string sprite;
  DrawMode drawMode = DrawMode::Sliced;
  Vec2 size{1, 1};
  Vec2 pivot{0, 0};
  int sortingOrder = 0;
  bool flipX = false, flipY = false;
  Color color{};
};

/// Hides or reveals sprites whose sorting order lies in (back, front] where it covers them.
class SpriteMask : public Component {
 public:
  std::string sprite;
  Vec2 size{1, 1};
  Vec2 pivot{0, 0};
  int frontSortingOrder = 0;
  int backSortingOrder = 0;
};

}  // namespace ink
