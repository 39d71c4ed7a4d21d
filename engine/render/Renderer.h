#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace ink {

/// A texture owned by the renderer; id -1 is "no texture" (untextured, vertex colours only).
struct TextureRef {
  int id = -1;
  int width = 0;
  int height = 0;
  [[nodiscard]] bool valid() const { return id >= 0; }
};

/// Pixel rectangle, origin top-left.
struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;
};

/// One picture of an atlas: where it lies in its texture, its natural size, and the borders that
/// stay unscaled when it is drawn sliced (in texture pixels: left, right, top, bottom).
struct SpriteFrame {
  TextureRef texture;
  PixelRect source;
  /// Texels of the picture; they follow the output's scale, so sizes are read from unitSize.
  Vec2 pixelSize;
  /// World (or design) units the picture covers at its natural size.
  Vec2 unitSize{1, 1};
  float borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;
};

/// A vertex in screen pixels with a colour and texture coordinates (0..1 over the whole texture).
struct Vertex {
  Vec2 position;
  Color color;
  Vec2 uv;
};

/// What the world and UI passes draw with. The back end owns the one implementation.
class Renderer {
 public:
  virtual ~Renderer() = default;
  /// Size of the output in pixels.
  [[nodiscard]] virtual Vec2 outputSize() const = 0;
  /// A picture of the loaded atlases by name; an unknown name gets a magenta placeholder (logged
  /// once), an empty name nullptr.
  [[nodiscard]] virtual const SpriteFrame* sprite(std::string_view name) const = 0;
  /// The picture by name, or nullptr (quietly) when the atlases have none; renderers without a
  /// placeholder may keep this default.
  [[nodiscard]] virtual const SpriteFrame* findSprite(std::string_view name) const { return sprite(name); }
  /// Uploads straight (not premultiplied) pixels, row by row, each a 0xRRGGBBAA value.
  virtual TextureRef createTexture(int width, int height, const uint32_t* rgba) = 0;
  virtual void destroyTexture(TextureRef texture) = 0;
  /// Draws indexed triangles, textured when `texture` is valid.
  virtual void drawTriangles(TextureRef texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices) = 0;
  /// Restricts drawing to a pixel rectangle; nullopt draws everywhere.
  virtual void setClip(std::optional<PixelRect> clip) = 0;
};

}  // namespace ink
