#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Geometry.h"
#include "engine/render/Renderer.h"

namespace ink {

class World;
class Object;
class Camera;
class SpriteRenderer;
class SpriteMask;
class LineRenderer;

/// The world pass. Draws every active SpriteRenderer and LineRenderer of a world through its first
/// active camera, in ascending sorting order (ties in creation order), each with its object's full
/// world matrix (rotation, non-uniform and negative scales). Bodies and what they carry are drawn at
/// the pose interpolated between the last two physics steps.
///
/// Sprite masks: an active SpriteMask clips the SpriteRenderers of its own object and of the objects
/// below it whose sorting order lies in (backSortingOrder, frontSortingOrder]. Its shape is path 0 of
/// the PolygonCollider on the mask's parent when there is one (a triangle prop masks with its own
/// triangle), else the mask's quad (`size`, `pivot`). Shapes must be convex; clipping is done on the
/// CPU, so it works on every renderer.
class WorldRenderer {
 public:
  /// Edge fade of lines, in pixels.
  float lineFeather = 1.0f;

  /// Draws `world`; nothing (and one log line) when it has no active camera.
  void draw(World& world, Renderer& renderer);

  /// Items drawn by the last draw().
  [[nodiscard]] int lastItemCount() const { return lastItemCount_; }

 private:
  struct MaskShape {
    const SpriteMask* mask;
    std::vector<Vec2> screen;
  };
  struct Item {
    int order;
    uint64_t serial;
    const SpriteRenderer* sprite;
    const LineRenderer* line;
    Affine2 toScreen;
    // First index into maskRefs_ and how many masks cut this sprite.
    int maskBegin, maskCount;
  };

  void collect(Object& object, const Affine2& parentWorld, const Affine2& parentDelta, const Affine2& parentDrawn);
  void drawSprite(Renderer& renderer, const Item& item);
  void drawLine(Renderer& renderer, const Item& item);
  void emitQuad(Renderer& renderer, TextureRef texture, const Item& item, const Vec2 (&local)[4], const Vec2 (&uv)[4],
                Color color);
  void flush(Renderer& renderer);

  Affine2 camera_;
  float pixelsPerUnit_ = 1;
  float alpha_ = 1;
  std::vector<Item> items_;
  std::vector<MaskShape> masks_;
  std::vector<int> maskStack_;
  std::vector<int> maskRefs_;
  Mesh batch_;
  TextureRef batchTexture_;
  bool warnedNoCamera_ = false;
  int lastItemCount_ = 0;
};

}  // namespace ink
