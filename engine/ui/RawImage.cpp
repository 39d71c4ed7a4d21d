/*
 * Draws a picture supplied at run time. setPicture just stores the pixels and marks them dirty;
 * the next draw replaces the texture, because a renderer is at hand only then. owner_ remembers
 * which renderer made the texture, so the same one destroys it. An empty picture leaves no
 * texture, and draw then stops early.
 */
#include "engine/ui/RawImage.h"

#include <utility>
#include <vector>

namespace ink {

void RawImage::setPicture(RgbImage picture) {
  picture_ = std::move(picture);
  dirty_ = true;
}

void RawImage::draw(const UiDrawContext& context) {
  if (dirty_) {
    dirty_ = false;
    if (owner_ && texture_.valid()) owner_->destroyTexture(texture_);
    texture_ = {};
    owner_ = nullptr;
    if (!picture_.empty()) {
      std::vector<uint32_t> rgba(static_cast<size_t>(picture_.width) * static_cast<size_t>(picture_.height));
      for (size_t i = 0; i < rgba.size(); ++i) {
        const uint8_t* p = &picture_.bytes[i * 3];
        // Packs from the top byte down with full alpha: bytes 1, 2, 3 become 0x010203ff.
        rgba[i] = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | 0xffu;
      }
      texture_ = context.renderer.createTexture(picture_.width, picture_.height, rgba.data());
      owner_ = &context.renderer;
    }
  }
  if (!texture_.valid()) return;
  const Rect r = rect();
  UiMesh mesh;
  // Rows of the picture run top to bottom; the element's y runs up.
  mesh.vertices = {{{r.x, r.y + r.height}, color, {0, 0}},
                   {{r.x + r.width, r.y + r.height}, color, {1, 0}},
                   {{r.x + r.width, r.y}, color, {1, 1}},
                   {{r.x, r.y}, color, {0, 1}}};
  mesh.indices = {0, 1, 2, 0, 2, 3};
  drawUiMesh(context, texture_, std::move(mesh));
}

}  // namespace ink
