#pragma once
#include "engine/render/Capture.h"
#include "engine/ui/Graphic.h"

namespace ink {

/// A picture made at run time (a screen capture) drawn stretched over the element's rectangle.
/// The texture is made on the first drawing after setPicture and replaced by the next picture; the
/// last one is left to the renderer, which may be gone before this component.
class RawImage : public Graphic {
 public:
  RawImage() { raycastTarget = false; }

  void setPicture(RgbImage picture);
  [[nodiscard]] const RgbImage& picture() const { return picture_; }

  void draw(const UiDrawContext& context) override;

 private:
  RgbImage picture_;
  bool dirty_ = false;
  TextureRef texture_;
  Renderer* owner_ = nullptr;
};

}  // namespace ink
