/*
 * Turns a sprite, or a plain colour, into triangles over the element's rectangle. draw resolves
 * the sprite name to a frame, buildMesh picks the geometry by image type, and the mesh goes out
 * with the frame's texture. Quads and fans take their texture coordinates from one UvMap spanning
 * the whole picture, so a partial fill crops the picture rather than squeezing it. Sliced meshes
 * work out their own coordinates, because their borders and middle scale differently.
 */
#include "engine/ui/Image.h"

#include "engine/render/Slicing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/app/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/UiSystem.h"

namespace ink {
namespace {

// Angles run counter-clockwise from the positive x axis with y up, which makes Bottom -90. The
// return after the switch covers a value outside the enum.
float startDegrees(FillOrigin origin) {
  switch (origin) {
    case FillOrigin::Bottom: return -90;
    case FillOrigin::Right: return 0;
    case FillOrigin::Top: return 90;
    case FillOrigin::Left: return 180;
  }
  return -90;
}

// Maps local positions inside `area` to texture coordinates of the sprite (v grows downwards).
struct UvMap {
  Rect area;
  const SpriteFrame* frame;

  [[nodiscard]] Vec2 at(Vec2 p) const {
    // Without a usable texture each point maps to (0, 0), which also keeps the divisions below
    // away from zero.
    if (!frame || frame->texture.width <= 0 || frame->texture.height <= 0) return {};
    float tx = area.width > 0 ? (p.x - area.x) / area.width : 0;
    float ty = area.height > 0 ? (p.y - area.y) / area.height : 0;
    const PixelRect& s = frame->source;
    // Local y grows upwards and v downwards, hence 1 - ty: the top edge has ty = 1 and lands on
    // s.y, the sprite's first row.
    return {(s.x + tx * s.w) / float(frame->texture.width), (s.y + (1 - ty) * s.h) / float(frame->texture.height)};
  }
};

void addQuad(UiMesh& mesh, Rect r, const UvMap& uv, Color color) {
  int base = int(mesh.vertices.size());
  // Corners go bottom-left, top-left, top-right, bottom-right. The two triangles share the
  // diagonal from 0 to 2, and base lets the quad be appended to a mesh that already has vertices.
  for (Vec2 p : {r.min(), Vec2{r.x, r.y + r.height}, r.max(), Vec2{r.x + r.width, r.y}}) {
    mesh.vertices.push_back({p, color, uv.at(p)});
  }
  for (int i : {0, 1, 2, 0, 2, 3}) mesh.indices.push_back(base + i);
}

// Shrinks `r` to the sprite's aspect, keeping the pivot's point where it was.
Rect fitAspect(Rect r, Vec2 spriteSize, Vec2 pivot) {
  if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.width <= 0 || r.height <= 0) return r;
  float aspect = spriteSize.x / spriteSize.y;
  // Too wide for the sprite: a 200x100 rectangle with a square sprite becomes 100 wide, and x
  // moves right by 100 * pivot.x, which is 50 for a centred pivot.
  if (r.width / r.height > aspect) {
    float w = r.height * aspect;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  } else {
    float h = r.width / aspect;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  }
  return r;
}

void addSliced(UiMesh& mesh, Rect r, const SpriteFrame& f, Color color) {
  // Borders are texels; the atlas may rasterise a UI picture at any scale, its design size is unitSize.
  const SliceBorders sb = sliceBorders(f, {r.width, r.height});
  const float left = sb.left, right = sb.right, bottom = sb.bottom, top = sb.top;
  const float tw = float(f.texture.width), th = float(f.texture.height);
  const PixelRect& s = f.source;
  // Positions use the borders from sliceBorders, while the texture coordinates below use the
  // frame's own texel borders. The two sets pair up index by index, so the corners keep their
  // border size and the middle cells take the stretch.
  const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
  const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
  const float us[4] = {s.x / tw, (s.x + f.borderLeft) / tw, (s.x + s.w - f.borderRight) / tw, (s.x + s.w) / tw};
  // Listed from the sprite's bottom row to its top, to match ys, which rises from the bottom edge.
  const float vs[4] = {(s.y + s.h) / th, (s.y + s.h - f.borderBottom) / th, (s.y + f.borderTop) / th, s.y / th};
  int base = int(mesh.vertices.size());
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) mesh.vertices.push_back({{xs[col], ys[row]}, color, {us[col], vs[row]}});
  }
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      int i = base + row * 4 + col;
      // The 16 vertices are stored row by row, so i + 1 is the neighbour to the right and i + 4
      // the one above. Each of the nine cells becomes two triangles.
      for (int k : {i, i + 4, i + 5, i, i + 5, i + 1}) mesh.indices.push_back(k);
    }
  }
}

}  // namespace

std::vector<Vec2> radialFillFan(const Rect& rect, float fillAmount, FillOrigin origin, bool clockwise) {
  float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  if (fill <= 0 || rect.width <= 0 || rect.height <= 0) return {};
  const Vec2 c = rect.center();
  const float hw = rect.width * 0.5f, hh = rect.height * 0.5f;
  const float start = startDegrees(origin);
  // Canvas y points up, so a clockwise sweep on screen turns towards smaller angles.
  const float dir = clockwise ? -1.0f : 1.0f;
  const float sweep = fill * 360.0f;
  // Casts a ray from the centre and stops at the nearer pair of sides. At 45 degrees in a 200x100
  // rectangle the distances are about 141 and 71, so the point lies on the top edge, 50 right of
  // the centre. A side parallel to the ray counts as infinitely far, avoiding a division by almost
  // zero.
  auto edgePoint = [&](float degrees) {
    float r = degrees * kDegToRad;
    Vec2 d{std::cos(r), std::sin(r)};
    constexpr float kFar = std::numeric_limits<float>::max();
    float t = std::min(std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : kFar,
                       std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : kFar);
    return c + d * t;
  };
  std::vector<std::pair<float, Vec2>> corners;
  for (Vec2 k : {rect.min(), Vec2{rect.x + rect.width, rect.y}, rect.max(), Vec2{rect.x, rect.y + rect.height}}) {
    float a = std::atan2(k.y - c.y, k.x - c.x) * kRadToDeg;
    // How far the sweep turns before it meets this corner. Adding 720 keeps the fmod argument
    // positive; clockwise from Top (90) in a square, the top-right corner at 45 gives 765, hence
    // 45.
    float along = std::fmod(dir * (a - start) + 720.0f, 360.0f);
    // A corner exactly at the end of the sweep is left out, since the closing edge point already
    // falls on it.
    if (along > 0 && along < sweep) corners.emplace_back(along, k);
  }
  // The corners were gathered in rectangle order; the fan needs them in sweep order or its
  // triangles would overlap.
  std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Vec2> fan{c, edgePoint(start)};
  for (const auto& corner : corners) fan.push_back(corner.second);
  // At a full fill this comes back to the start point and closes the outline: a centre, a start,
  // four corners and an end make seven points, or five triangles.
  fan.push_back(edgePoint(start + dir * sweep));
  return fan;
}

void Image::setNativeSize() {
  const Renderer* source = uiSystemOf(world()).spriteSource();
  const SpriteFrame* frame = source ? source->sprite(sprite) : nullptr;
  auto* rt = object().getComponent<RectTransform>();
  if (!frame || !rt) {
    // The reasons are tested in order of dependence, so a missing RectTransform is named before
    // missing atlases, and those before an unknown sprite.
    Log::warning("UI", "setNativeSize on \"" + object().name() + "\": " +
                           (!rt              ? std::string("no RectTransform")
                            : !source ? std::string("no atlases loaded yet (UiSystem::setSpriteSource)")
                                             : "no sprite \"" + sprite + "\" in the atlases") +
                           "; size kept");
    return;
  }
  // The picture's size in design units, whatever scale the atlas rasterised it at.
  rt->setSize(frame->unitSize);
}

// The end value is not clamped here. buildMesh clamps fillAmount when it reads it, so a value past
// 0 or 1 draws as empty or full. Both lambdas hold a raw this and must not run after the image is
// gone.
Tweener Image::fillTo(float end, float duration) {
  return tween::floatTo(
      this, [this] { return fillAmount; }, [this](float f) { fillAmount = f; }, end, duration);
}

UiMesh Image::buildMesh(const SpriteFrame* frame) const {
  UiMesh mesh;
  Rect r = rect();
  if (r.width <= 0 || r.height <= 0) return mesh;
  auto* rt = object().getComponent<RectTransform>();
  Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
  // Sliced images skip the fit, as their middle cells absorb any change of shape.
  if (preserveAspect && frame && type != ImageType::Sliced) r = fitAspect(r, frame->pixelSize, pivot);
  // Built after the aspect fit but before any fill crop: a quarter-filled bar 200 wide gets a quad
  // 50 wide that samples just a quarter of the sprite.
  const UvMap uv{r, frame};
  switch (type) {
    case ImageType::Simple: addQuad(mesh, r, uv, color); break;
    case ImageType::Sliced:
      // addSliced divides by the texture size, so an absent or empty texture falls back to a plain
      // quad.
      if (frame && frame->texture.width > 0 && frame->texture.height > 0) {
        addSliced(mesh, r, *frame, color);
      } else {
        addQuad(mesh, r, uv, color);
      }
      break;
    case ImageType::Filled: {
      float fill = std::clamp(fillAmount, 0.0f, 1.0f);
      if (fill <= 0) break;
      Rect part = r;
      if (fillMethod == FillMethod::Horizontal) {
        part.width = r.width * fill;
        // Keeps the right edge fixed: at 200 wide and fill 0.25 the part is 50 wide and starts 150
        // further right.
        if (fillOrigin == FillOrigin::Right) part.x = r.x + r.width - part.width;
        addQuad(mesh, part, uv, color);
      } else if (fillMethod == FillMethod::Vertical) {
        part.height = r.height * fill;
        if (fillOrigin == FillOrigin::Top) part.y = r.y + r.height - part.height;
        addQuad(mesh, part, uv, color);
      } else {
        std::vector<Vec2> fan = radialFillFan(r, fill, fillOrigin, fillClockwise);
        for (Vec2 p : fan) mesh.vertices.push_back({p, color, uv.at(p)});
        // Each triangle joins the centre, point 0, to two neighbouring outline points. Indices
        // need no base because the mesh is still empty in this branch.
        for (int i = 1; i + 1 < int(fan.size()); ++i) {
          for (int k : {0, i, i + 1}) mesh.indices.push_back(k);
        }
      }
      break;
    }
  }
  return mesh;
}

void Image::draw(const UiDrawContext& context) {
  const SpriteFrame* frame = nullptr;
  if (!sprite.empty()) {
    if (fallbackSprite.empty()) {
      // With no fallback the lookup goes through sprite(); otherwise findSprite is tried first and
      // the fallback takes over on a miss.
      frame = context.renderer.sprite(sprite);
    } else if (frame = context.renderer.findSprite(sprite); !frame) {
      frame = context.renderer.sprite(fallbackSprite);
    }
    if (!frame) {
      // The name is remembered rather than a flag, so switching to a different missing sprite logs
      // again. The message names sprite even when the fallback was missing too.
      if (reportedMissing_ != sprite) {
        reportedMissing_ = sprite;
        Log::warning("UI", "\"" + object().name() + "\": no sprite \"" + sprite +
                               "\" in the loaded atlases; not drawn (check the name or the atlas)");
      }
      return;
    }
  }
  // A null frame here means the sprite name was empty, so the mesh is drawn untextured in the
  // plain colour.
  drawUiMesh(context, frame ? frame->texture : TextureRef{}, buildMesh(frame));
}

}  // namespace ink
