#pragma once
#include <optional>
#include <unordered_map>

#include "engine/render/Atlas.h"
#include "engine/render/Capture.h"
#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace ink {

/// The Renderer on an SDL_Renderer (GPU in a window, software headless): textures with straight
/// alpha and linear filtering, triangles through SDL_RenderGeometry, the loaded atlas.
class SdlRenderer final : public Renderer {
 public:
  /// Draw counts since the last resetStats().
  struct Stats {
    int drawCalls = 0;
    int triangles = 0;
  };

  /// Draws with `renderer`, which must outlive this object (its textures are destroyed here).
  explicit SdlRenderer(SDL_Renderer* renderer);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  [[nodiscard]] Vec2 outputSize() const override;
  /// While set, outputSize() reports `size` (drawing into a smaller target scaled by SDL).
  void setLogicalOutput(std::optional<Vec2> size) { logicalOutput_ = size; }
  [[nodiscard]] const SpriteFrame* sprite(std::string_view name) const override { return atlas_.sprite(name); }
  [[nodiscard]] const SpriteFrame* findSprite(std::string_view name) const override { return atlas_.find(name); }
  TextureRef createTexture(int width, int height, const uint32_t* rgba) override;
  void destroyTexture(TextureRef texture) override;
  void drawTriangles(TextureRef texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices) override;
  void setClip(std::optional<PixelRect> clip) override;

  /// Fills the whole output with `color` (the clip is lifted first).
  void clear(Color color);
  /// The pixels of `rect` (the whole output when empty) as drawn so far, clamped to the output.
  [[nodiscard]] RgbImage readPixels(std::optional<PixelRect> rect = std::nullopt) const;

  [[nodiscard]] Atlas& atlas() { return atlas_; }
  [[nodiscard]] const Atlas& atlas() const { return atlas_; }
  [[nodiscard]] SDL_Renderer* sdl() const { return renderer_; }
  [[nodiscard]] const Stats& stats() const { return stats_; }
  void resetStats() { stats_ = {}; }

 private:
  std::optional<Vec2> logicalOutput_;
  void geometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& v, const int* idx, int count);
  void drawSoftware(SDL_Texture* sdlTexture, TextureRef texture, std::vector<SDL_Vertex>& v, const std::vector<int>& idx);
  void copyQuad(SDL_Texture* sdlTexture, TextureRef texture, const std::vector<SDL_Vertex>& v, const int (&corners)[4]);

  SDL_Renderer* renderer_;
  bool software_ = false;
  std::unordered_map<int, SDL_Texture*> textures_;
  int nextTextureId_ = 0;
  Atlas atlas_;
  Stats stats_;
};

}  // namespace ink
