/*
 * Gives UI graphics an opacity tween and a local rectangle, and sends finished meshes to the
 * renderer with positions mapped to the screen and colours tinted.
 */
#include "engine/ui/Graphic.h"

#include "engine/app/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace ink {

Tweener Graphic::fadeTo(float end, float duration) {
  return tween::floatTo(
      this, [this] { return opacity(); }, [this](float a) { setOpacity(a); }, end, duration);
}

Rect Graphic::rect() const {
  // The flag is mutable so that this const query can warn once per graphic. A canvas needs no
  // RectTransform, since uiRectOf answers with the canvas rectangle.
  if (!warnedNoRect_ && !object().getComponent<RectTransform>() && !object().getComponent<Canvas>()) {
    warnedNoRect_ = true;
    Log::warning("UI",
                 "\"" + object().name() + "\" has a picture or text but no RectTransform; add one to give it a size");
  }
  return uiRectOf(object());
}

void drawUiMesh(const UiDrawContext& context, TextureRef texture, UiMesh mesh) {
  if (mesh.indices.empty()) return;
  for (Vertex& v : mesh.vertices) {
    v.position = context.toScreen.apply(v.position);
    v.color = modulate(v.color, context.tint);
  }
  context.renderer.drawTriangles(texture, mesh.vertices, mesh.indices);
}

}  // namespace ink
