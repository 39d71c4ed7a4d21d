#pragma once
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace ink {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
/// Where filling starts. Horizontal fills use Left or Right (others count as Left), vertical fills
/// Bottom or Top (others count as Bottom), radial fills any of the four.
enum class FillOrigin { Bottom, Right, Top, Left };

/// A sprite of the loaded atlases drawn over the element's rectangle: stretched (Simple), with
/// unscaled borders (Sliced), or partly (Filled: a bar or a clock-hand sweep, by fillAmount).
/// An empty sprite name draws a plain rectangle of the colour.
class Image : public Graphic {
 public:
  std::string sprite;
  /// Drawn instead, without a warning, when the atlases have no `sprite` (pictures made by a
  /// later step, such as generated previews); empty: a missing sprite is reported and not drawn.
  std::string fallbackSprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  FillOrigin fillOrigin = FillOrigin::Bottom;
  /// 0..1 of the picture shown when Filled.
  float fillAmount = 1;
  /// Radial fills sweep clockwise on screen.
  bool fillClockwise = true;
  /// Simple and Filled images keep the sprite's aspect inside the rectangle, about the pivot.
  bool preserveAspect = false;

  /// Resizes the element to the sprite's size in atlas pixels (UI atlases are at design scale).
  /// Logs and keeps the size when the sprite is unknown.
  void setNativeSize();
  /// Fill amount to `end`, for tween sequences.
  [[nodiscard]] Tweener fillTo(float end, float duration);

  /// The triangles for `frame` (nullptr: untextured) in local units.
  [[nodiscard]] UiMesh buildMesh(const SpriteFrame* frame) const;
  void draw(const UiDrawContext& context) override;

 private:
  // The last missing sprite reported, so a missing picture logs once rather than every frame.
  std::string reportedMissing_;
};

/// The outline of a radial fill of `rect` as a fan: the centre first, then points along the rectangle's
/// edge from the start direction, through the corners passed, to the end of the sweep.
[[nodiscard]] std::vector<Vec2> radialFillFan(const Rect& rect, float fillAmount, FillOrigin origin, bool clockwise);

}  // namespace ink
