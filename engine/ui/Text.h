#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace ink {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

/// What a piece of text looks like in pixels; equal requests give equal bitmaps.
struct TextRequest {
  /// UTF-8.
  std::string text;
  int pixelSize = 32;
  Color color{};
  /// 0: no outline.
  int outlinePixels = 0;
  Color outlineColor{0, 0, 0, 1};
  /// Lines wrap at this width in pixels; 0 breaks lines only at '\n'.
  int wrapWidth = 0;
  /// How the lines of a text of several lines line up with each other.
  HAlign align = HAlign::Center;
  bool operator==(const TextRequest&) const = default;
};

/// Straight (not premultiplied) RGBA pixels, row by row, each packed as 0xRRGGBBAA.
struct TextBitmap {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  [[nodiscard]] bool empty() const { return pixels.empty(); }
};

/// UTF-8 text drawn in the element's rectangle, aligned inside it (it may overflow the rectangle).
/// The text is rasterised with SDL_ttf at screen resolution into a texture that is kept until the
/// text, size, colour or outline changes; opacity changes reuse it. The font is searched once:
/// Text::setFontPath, then the INKWALL_FONT environment variable (a font file), then fontconfig for a
/// font covering Simplified Chinese (WenQuanYi Micro Hei, Noto Sans CJK SC, Source Han Sans SC,
/// WenQuanYi Zen Hei, any zh-cn font), then the WenQuanYi file, then any Latin font (with a log line).
/// Labels do not take touches unless raycastTarget is set.
class Text : public Graphic {
 public:
  std::string text;
  /// Height of the font in canvas units (design pixels).
  float fontSize = 32;
  HAlign hAlign = HAlign::Center;
  VAlign vAlign = VAlign::Middle;
  /// Wraps lines at the rectangle's width.
  bool wrap = false;
  bool outline = false;
  Color outlineColor{0, 0, 0, 1};
  /// In canvas units.
  float outlineWidth = 2;

  Text();
  ~Text() override;

  void draw(const UiDrawContext& context) override;

  /// Rasterises `request` with the current font; empty when the text is empty or no font was found.
  [[nodiscard]] static TextBitmap rasterize(const TextRequest& request);
  /// Uses this font file (a .ttc face by index) from now on; empty returns to the search.
  static void setFontPath(std::string path, int faceIndex = 0);
  /// The font file in use, searching for it first; empty when there is none.
  [[nodiscard]] static std::string fontPath();
  /// True when the font in use has a glyph for `codepoint`.
  [[nodiscard]] static bool fontHasGlyph(char32_t codepoint);
  /// Destroys the textures of texts that are gone; drawCanvases calls it with its renderer.
  static void releaseTextures(Renderer& renderer);
  /// Forgets every texture made with `renderer`: call it before destroying a renderer.
  static void forgetRenderer(const Renderer& renderer);

 private:
  TextRequest drawn_;
  TextureRef texture_;
  const Renderer* textureOwner_ = nullptr;
  int textureEpoch_ = -1;
};

}  // namespace ink
