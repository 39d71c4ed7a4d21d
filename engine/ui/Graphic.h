#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/time/Tween.h"
#include "engine/ui/RectTransform.h"

namespace ink {

/// What a graphic needs to draw itself: the renderer, the map from its local units to screen
/// pixels, the tint of the fade groups and disabled buttons above it, and screen pixels per unit.
struct UiDrawContext {
  Renderer& renderer;
  Affine2 toScreen;
  Color tint;
  float pixelsPerUnit = 1;
};

/// Triangles in local units (y up) with texture coordinates, before they are mapped to the screen.
struct UiMesh {
  std::vector<Vertex> vertices;
  std::vector<int> indices;
};

/// Component-wise product of two colours (a tint applied to a colour).
[[nodiscard]] constexpr Color modulate(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

/// Something drawn in a UI element's rectangle: the base of Image and Text.
class Graphic : public Component {
 public:
  Color color{};
  /// Takes touches over its rectangle, for hit tests and isPointerOverUi.
  bool raycastTarget = true;

  /// The colour's alpha.
  [[nodiscard]] float opacity() const { return color.a; }
  void setOpacity(float alpha) { color.a = alpha; }
  /// Opacity to `end`, for tween sequences.
  [[nodiscard]] Tweener fadeTo(float end, float duration);

  /// The element's rectangle in local units; empty (nothing drawn or hit) without a RectTransform.
  [[nodiscard]] Rect rect() const;
  /// Called by drawCanvases with the element's transform already applied.
  virtual void draw(const UiDrawContext& context) = 0;

 private:
  mutable bool warnedNoRect_ = false;
};

/// Maps `mesh` to the screen, tints it and draws it.
void drawUiMesh(const UiDrawContext& context, TextureRef texture, UiMesh mesh);

}  // namespace ink
