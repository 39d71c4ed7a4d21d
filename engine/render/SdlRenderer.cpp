#include "engine/app/SdlLibrary.h"
#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/app/Log.h"

namespace ink {
namespace {

// Clamps before scaling, so 2.0 gives 255 instead of overflowing the byte; 0.5 becomes 127.5 and
// rounds to 128.
Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

bool sameColour(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

enum class QuadKind { None, Straight, Turned };

/// The screen and texture extents of four vertices.
struct QuadBounds {
  float minX, maxX, minY, maxY, minU, maxU, minV, maxV;

  static QuadBounds of(const std::vector<SDL_Vertex>& v, const int (&corners)[4]) {
    const SDL_Vertex& first = v[size_t(corners[0])];
    QuadBounds b{first.position.x, first.position.x, first.position.y, first.position.y,
                 first.tex_coord.x, first.tex_coord.x, first.tex_coord.y, first.tex_coord.y};
    for (int c : corners) {
      const SDL_Vertex& p = v[size_t(c)];
      b.minX = std::min(b.minX, p.position.x), b.maxX = std::max(b.maxX, p.position.x);
      b.minY = std::min(b.minY, p.position.y), b.maxY = std::max(b.maxY, p.position.y);
      b.minU = std::min(b.minU, p.tex_coord.x), b.maxU = std::max(b.maxU, p.tex_coord.x);
      b.minV = std::min(b.minV, p.tex_coord.y), b.maxV = std::max(b.maxV, p.tex_coord.y);
    }
    return b;
  }
};

/// What SDL's software renderer makes of two triangles in a row: when they form an upright rectangle
/// of one colour it copies the bounding box of their texture coordinates, which is right only for a
/// Straight quad (texture axes along the screen's, at least a texel each way) and wrong for a Turned
/// one (rotated, mirrored or under a texel). `corners` receives the four vertex indices.
QuadKind classifyQuad(const std::vector<SDL_Vertex>& v, const int* tris, int texW, int texH, int (&corners)[4]) {
  int n = 0;
  for (int k = 0; k < 6; ++k) {
    if (std::find(corners, corners + n, tris[k]) != corners + n) continue;
    if (n == 4) return QuadKind::None;
    corners[n++] = tris[k];
  }
  if (n != 4) return QuadKind::None;
  const SDL_Vertex& first = v[size_t(corners[0])];
  const auto [minX, maxX, minY, maxY, minU, maxU, minV, maxV] = QuadBounds::of(v, corners);
  bool upright = minX < maxX && minY < maxY;
  bool straight = (maxU - minU) * float(texW) >= 1 && (maxV - minV) * float(texH) >= 1;
  for (int c : corners) {
    const SDL_Vertex& p = v[size_t(c)];
    upright = upright && (p.position.x == minX || p.position.x == maxX) &&
              (p.position.y == minY || p.position.y == maxY) && sameColour(p.color, first.color);
    straight = straight && p.tex_coord.x == (p.position.x == minX ? minU : maxU) &&
               p.tex_coord.y == (p.position.y == minY ? minV : maxV);
  }
  if (!upright) return QuadKind::None;
  return straight ? QuadKind::Straight : QuadKind::Turned;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
  ink::sdl().SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  software_ = ink::sdl().SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() {
  atlas_.unload(*this);
  for (auto& [id, texture] : textures_) ink::sdl().SDL_DestroyTexture(texture);
}

Vec2 SdlRenderer::outputSize() const {
  if (logicalOutput_) return *logicalOutput_;
  int w = 0, h = 0;
  ink::sdl().SDL_GetRendererOutputSize(renderer_, &w, &h);
  return {float(w), float(h)};
}

TextureRef SdlRenderer::createTexture(int width, int height, const uint32_t* rgba) {
  if (width <= 0 || height <= 0 || !rgba) {
    Log::error("RENDER", "createTexture: empty picture (" + std::to_string(width) + "x" + std::to_string(height) + ")");
    return {};
  }
  SDL_Texture* texture = ink::sdl().SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture) {
    Log::error("RENDER", "createTexture " + std::to_string(width) + "x" + std::to_string(height) + ": " + ink::sdl().SDL_GetError());
    return {};
  }
  // 0xRRGGBBAA to SDL's 0xAARRGGBB, the format every SDL back end takes without converting.
  // Every texel is written below, so the buffer is not cleared first (a page is megabytes).
  const size_t texels = static_cast<size_t>(width) * static_cast<size_t>(height);
  std::unique_ptr<uint32_t[]> argb(new uint32_t[texels]);
  for (size_t i = 0; i < texels; ++i) argb[i] = (rgba[i] >> 8) | (rgba[i] << 24);
  ink::sdl().SDL_UpdateTexture(texture, nullptr, argb.get(), width * 4);
  ink::sdl().SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  ink::sdl().SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  int id = nextTextureId_++;
  textures_[id] = texture;
  return {id, width, height};
}

void SdlRenderer::destroyTexture(TextureRef texture) {
  auto it = textures_.find(texture.id);
  if (it == textures_.end()) return;
  ink::sdl().SDL_DestroyTexture(it->second);
  textures_.erase(it);
}

void SdlRenderer::drawTriangles(TextureRef texture, const std::vector<Vertex>& vertices,
                                const std::vector<int>& indices) {
  if (vertices.empty()) return;
  SDL_Texture* sdlTexture = nullptr;
  if (texture.valid()) {
    auto it = textures_.find(texture.id);
    // A texture released meanwhile (an atlas reload) draws nothing rather than a wrong picture.
    if (it == textures_.end()) return;
    sdlTexture = it->second;
  }
  // This copy also lets drawSoftware move a corner without touching the caller's vertices.
  std::vector<SDL_Vertex> out(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vertex& v = vertices[i];
    out[i].position = {v.position.x, v.position.y};
    out[i].color = {channel(v.color.r), channel(v.color.g), channel(v.color.b), channel(v.color.a)};
    out[i].tex_coord = {v.uv.x, v.uv.y};
  }
  std::vector<int> all;
  if (indices.empty()) {
    all.resize(vertices.size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
  }
  const std::vector<int>& idx = indices.empty() ? all : indices;
  if (software_ && sdlTexture) {
    drawSoftware(sdlTexture, texture, out, idx);
  } else {
    geometry(sdlTexture, out, idx.data(), static_cast<int>(idx.size()));
  }
}

void SdlRenderer::geometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& v, const int* idx, int count) {
  if (count < 3) return;
  if (ink::sdl().SDL_RenderGeometry(renderer_, texture, v.data(), static_cast<int>(v.size()), idx, count) != 0) {
    Log::error("RENDER", std::string("drawTriangles: ") + ink::sdl().SDL_GetError());
    return;
  }
  ++stats_.drawCalls;
  stats_.triangles += count / 3;
}

void SdlRenderer::drawSoftware(SDL_Texture* sdlTexture, TextureRef texture, std::vector<SDL_Vertex>& v,
                               const std::vector<int>& idx) {
  // Straight quads become copies between whole-pixel rectangles: a picture drawn at its own size
  // (the atlas rasterises at the screen's scale) is then a plain blit, several times faster than
  // SDL's own conversion of fractional rectangles. Other triangles go through SDL_RenderGeometry.
  std::vector<int> run;
  const int count = static_cast<int>(idx.size());
  for (int t = 0; t + 2 < count; t += 3) {
    int corners[4];
    // A quad needs six indices, so the last triangle of the list has no partner left and counts as
    // None.
    QuadKind kind = t + 5 < count ? classifyQuad(v, idx.data() + t, texture.width, texture.height, corners)
                                  : QuadKind::None;
    if (kind == QuadKind::Straight) {
      // Triangles waiting in the run come earlier in the list, so they must be drawn before the
      // copy, or overlapping pictures would change order.
      geometry(sdlTexture, v, run.data(), static_cast<int>(run.size()));
      run.clear();
      copyQuad(sdlTexture, texture, v, corners);
      t += 3;
      continue;
    }
    // A corner moved by 1/1024 pixel keeps SDL from copying a turned quad as if it were straight.
    if (kind == QuadKind::Turned) v[size_t(corners[3])].position.x += 1.0f / 1024.0f;
    // One triangle is queued at a time and the next pass tests the following one with its
    // successor, so a quad may start at any triangle of the list.
    run.insert(run.end(), idx.begin() + t, idx.begin() + t + 3);
  }
  geometry(sdlTexture, v, run.data(), static_cast<int>(run.size()));
}

void SdlRenderer::copyQuad(SDL_Texture* sdlTexture, TextureRef texture, const std::vector<SDL_Vertex>& v,
                           const int (&corners)[4]) {
  const auto [minX, maxX, minY, maxY, minU, maxU, minV, maxV] = QuadBounds::of(v, corners);
  auto whole = [](float a) { return static_cast<int>(std::lround(a)); };
  SDL_Rect dst{whole(minX), whole(minY), whole(maxX) - whole(minX), whole(maxY) - whole(minY)};
  SDL_Rect src{whole(minU * float(texture.width)), whole(minV * float(texture.height)), 0, 0};
  src.w = whole(maxU * float(texture.width)) - src.x;
  src.h = whole(maxV * float(texture.height)) - src.y;
  if (dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0) return;
  const SDL_Color& c = v[size_t(corners[0])].color;
  ink::sdl().SDL_SetTextureColorMod(sdlTexture, c.r, c.g, c.b);
  ink::sdl().SDL_SetTextureAlphaMod(sdlTexture, c.a);
  if (ink::sdl().SDL_RenderCopy(renderer_, sdlTexture, &src, &dst) != 0) Log::error("RENDER", std::string("copy: ") + ink::sdl().SDL_GetError());
  ink::sdl().SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
  ink::sdl().SDL_SetTextureAlphaMod(sdlTexture, 255);
  ++stats_.drawCalls;
  stats_.triangles += 2;
}

void SdlRenderer::setClip(std::optional<PixelRect> clip) {
  if (!clip) {
    ink::sdl().SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  int x0 = int(std::floor(clip->x)), y0 = int(std::floor(clip->y));
  int x1 = int(std::ceil(clip->x + clip->w)), y1 = int(std::ceil(clip->y + clip->h));
  // SDL reads an empty rectangle as "no clip"; a clip to nothing keeps one pixel off screen instead.
  SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};
  ink::sdl().SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::clear(Color color) {
  ink::sdl().SDL_RenderSetClipRect(renderer_, nullptr);
  ink::sdl().SDL_SetRenderDrawColor(renderer_, channel(color.r), channel(color.g), channel(color.b), channel(color.a));
  ink::sdl().SDL_RenderClear(renderer_);
}

RgbImage SdlRenderer::readPixels(std::optional<PixelRect> rect) const {
  Vec2 size = outputSize();
  int x0 = 0, y0 = 0, x1 = int(size.x), y1 = int(size.y);
  if (rect) {
    // Truncated to whole pixels, as a picture of that rectangle is.
    x0 = std::clamp(int(rect->x), 0, x1);
    y0 = std::clamp(int(rect->y), 0, y1);
    x1 = std::clamp(x0 + int(rect->w), x0, x1);
    y1 = std::clamp(y0 + int(rect->h), y0, y1);
  }
  RgbImage image;
  if (x1 <= x0 || y1 <= y0) return image;
  image.width = x1 - x0;
  image.height = y1 - y0;
  image.bytes.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3);
  SDL_Rect r{x0, y0, image.width, image.height};
  if (ink::sdl().SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGB24, image.bytes.data(), image.width * 3) != 0) {
    Log::error("RENDER", std::string("capture: ") + ink::sdl().SDL_GetError());
    return {};
  }
  return image;
}

}  // namespace ink
