/*
 * Draws the world's sprites and lines through the first active camera. Each draw() walks the
 * object tree into a flat list of items with screen matrices, sorts it, then turns the items into
 * triangles in one shared batch. The batch goes out when the texture changes and once at the end,
 * so paint order holds while neighbours with one texture share a draw call. Items refer to masks
 * by index into lists that collect() fills, so those lists must stay unchanged until the last item
 * is drawn.
 */
#include "engine/render/WorldRenderer.h"

#include "engine/render/Slicing.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"

namespace ink {
namespace {

// Beyond this many tiles a tiled sprite stretches its tiles instead (a runaway size must not stall a frame).
constexpr int kMaxTiles = 4096;

Affine2 translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }

/// The rigid move from a body's latest step pose to its interpolated pose.
Affine2 interpolationDelta(const Rigidbody& rb, float alpha) {
  Vec2 now = rb.interpolatedPosition(1), drawn = rb.interpolatedPosition(alpha);
  float turn = wrapDegrees(rb.interpolatedRotation(alpha) - rb.interpolatedRotation(1));
  // Moves the body's latest position to the origin, turns there and sets it down at the drawn
  // position. With now (10, 0), drawn (9.5, 0) and no turn, a point at (12, 1) lands on (11.5, 1).
  return Affine2::trs(drawn, turn, {1, 1}) * translation(-now);
}

const Camera* findCamera(World& world) {
  for (Object* root : world.rootObjects()) {
    for (Camera* c : root->getComponentsInChildren<Camera>()) {
      if (c->isActiveAndEnabled()) return c;
    }
  }
  return nullptr;
}

}  // namespace

void WorldRenderer::draw(World& world, Renderer& renderer) {
  items_.clear();
  masks_.clear();
  maskStack_.clear();
  maskRefs_.clear();
  batch_.clear();
  batchTexture_ = {};
  lastItemCount_ = 0;

  const Camera* camera = findCamera(world);
  if (!camera) {
    // Warns once per spell without a camera: the flag is cleared below as soon as one is found.
    if (!warnedNoCamera_) Log::warning("RENDER", "the world has no active Camera; the world pass draws nothing");
    warnedNoCamera_ = true;
    return;
  }
  warnedNoCamera_ = false;
  Vec2 screen = renderer.outputSize();
  if (screen.x <= 0 || screen.y <= 0 || camera->orthographicSize <= 0) return;
  pixelsPerUnit_ = screen.y / (2.0f * camera->orthographicSize);
  // On 1920 by 1080 with orthographicSize 5 there are 108 pixels per unit. A centre of (2, 1) then
  // gives offsets 744 and 648, so the centre itself maps to pixel (960, 540).
  Vec2 centre = camera->object().position().xy();
  // World y points up, screen y down.
  camera_ = {pixelsPerUnit_, 0, 0, -pixelsPerUnit_, screen.x * 0.5f - centre.x * pixelsPerUnit_,
             screen.y * 0.5f + centre.y * pixelsPerUnit_};
  const PhysicsWorld* physics = world.services().physics;
  alpha_ = physics ? physics->interpolationAlpha() : 1.0f;

  for (Object* root : world.rootObjects()) collect(*root, {}, {}, {});
  // std::sort is not stable, so the creation index settles equal orders; without it such items
  // could swap places between frames.
  std::sort(items_.begin(), items_.end(),
            [](const Item& a, const Item& b) { return a.order != b.order ? a.order < b.order : a.serial < b.serial; });

  renderer.setClip(std::nullopt);
  for (const Item& item : items_) {
    if (item.sprite) {
      drawSprite(renderer, item);
    } else {
      drawLine(renderer, item);
    }
  }
  flush(renderer);
  lastItemCount_ = static_cast<int>(items_.size());
}

// Goes depth first and carries three matrices down: the pose in the world, the interpolation move,
// and their product as drawn. An inactive object ends its whole branch.
void WorldRenderer::collect(Object& object, const Affine2& parentWorld, const Affine2& parentDelta,
                            const Affine2& parentDrawn) {
  if (!object.activeSelf()) return;
  const Affine2 worldMatrix = parentWorld * object.localMatrix();
  Affine2 delta = parentDelta;
  // A non-static body replaces the inherited move instead of adding to it, since the move is
  // applied in world space; objects without such a body follow their parent's move.
  if (auto* rb = object.getComponent<Rigidbody>(); rb && rb->hasBody() && rb->type() != BodyType::Static) {
    delta = interpolationDelta(*rb, alpha_);
  }
  const Affine2 drawn = delta * worldMatrix;
  const Affine2 toScreen = camera_ * drawn;

  const size_t stackDepth = maskStack_.size();
  // Masks get a pass of their own before the sprites, so that they cover sprites of the same
  // object whatever the component order.
  for (const auto& c : object.components()) {
    auto* mask = dynamic_cast<const SpriteMask*>(c.get());
    if (!mask || !mask->enabled() || mask->destroyPending()) continue;
    MaskShape shape{mask, {}};
    Object* parent = object.parent();
    auto* poly = parent ? parent->getComponent<PolygonCollider>() : nullptr;
    // A parent's polygon outline with at least three points replaces the mask's own rectangle; its
    // points are in the parent's frame, hence parentDrawn.
    if (poly && poly->pathCount() > 0 && poly->path(0).size() >= 3) {
      for (Vec2 p : poly->path(0)) shape.screen.push_back((camera_ * parentDrawn).apply(p + poly->offset()));
    } else {
      Vec2 lo{-mask->pivot.x * mask->size.x, -mask->pivot.y * mask->size.y};
      Vec2 hi = lo + mask->size;
      for (Vec2 p : {lo, Vec2{hi.x, lo.y}, hi, Vec2{lo.x, hi.y}}) shape.screen.push_back(toScreen.apply(p));
    }
    maskStack_.push_back(static_cast<int>(masks_.size()));
    masks_.push_back(std::move(shape));
  }

  for (const auto& c : object.components()) {
    if (!c->enabled() || c->destroyPending()) continue;
    if (auto* s = dynamic_cast<const SpriteRenderer*>(c.get())) {
      Item item{s->sortingOrder, s->creationIndex(), s, nullptr, toScreen, static_cast<int>(maskRefs_.size()), 0};
      for (int m : maskStack_) {
        const SpriteMask& mask = *masks_[static_cast<size_t>(m)].mask;
        // Back 0 and front 5 mask orders 1 to 5, but not 0. One sprite's references lie side by
        // side in maskRefs_, so a start and a count are enough.
        if (s->sortingOrder > mask.backSortingOrder && s->sortingOrder <= mask.frontSortingOrder) {
          maskRefs_.push_back(m);
          ++item.maskCount;
        }
      }
      items_.push_back(item);
    } else if (auto* l = dynamic_cast<const LineRenderer*>(c.get())) {
      items_.push_back({l->sortingOrder, l->creationIndex(), nullptr, l, toScreen, 0, 0});
    }
  }

  for (size_t i = 0; i < object.childCount(); ++i) collect(*object.child(i), worldMatrix, delta, drawn);
  // This object's masks stop applying here, so its siblings are unaffected; masks_ keeps the
  // shapes because items still refer to them.
  maskStack_.resize(stackDepth);
}

void WorldRenderer::flush(Renderer& renderer) {
  if (!batch_.indices.empty()) renderer.drawTriangles(batchTexture_, batch_.vertices, batch_.indices);
  batch_.clear();
}

void WorldRenderer::emitQuad(Renderer& renderer, TextureRef texture, const Item& item, const Vec2 (&local)[4],
                             const Vec2 (&uv)[4], Color color) {
  if (texture.id != batchTexture_.id) {
    flush(renderer);
    batchTexture_ = texture;
  }
  // Flips mirror the picture about the object's origin, as a negative scale would.
  const SpriteRenderer& s = *item.sprite;
  const Affine2 m = item.toScreen * Affine2{s.flipX ? -1.0f : 1.0f, 0, 0, s.flipY ? -1.0f : 1.0f, 0, 0};
  Vertex quad[4];
  for (int i = 0; i < 4; ++i) {
    quad[i] = {m.apply(local[i]), color, {uv[i].x / float(texture.width), uv[i].y / float(texture.height)}};
  }
  if (item.maskCount == 0) {
    batch_.addConvex(quad);
    return;
  }
  std::vector<Vertex> poly(std::begin(quad), std::end(quad));
  // Each clip works on the result of the one before, so what remains lies inside all the masks;
  // polygon and masks are both in screen pixels.
  for (int k = 0; k < item.maskCount && !poly.empty(); ++k) {
    poly = clipConvex(poly, masks_[static_cast<size_t>(maskRefs_[static_cast<size_t>(item.maskBegin + k)])].screen);
  }
  batch_.addConvex(poly);
}

void WorldRenderer::drawSprite(Renderer& renderer, const Item& item) {
  const SpriteRenderer& s = *item.sprite;
  const SpriteFrame* f = renderer.sprite(s.sprite);
  if (!f || !f->texture.valid() || s.color.a <= 0) return;
  if (std::fabs(item.toScreen.determinant()) < 1e-12f) return;

  auto emit = [&](float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
    if (x1 - x0 <= 0 || y1 - y0 <= 0) return;
    // Local y goes up while texture rows go down: v0 is the bottom row of the piece.
    const Vec2 local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    const Vec2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    emitQuad(renderer, f->texture, item, local, uv, s.color);
  };
  const PixelRect& src = f->source;
  const float su0 = src.x, su1 = src.x + src.w, svBottom = src.y + src.h, svTop = src.y;

  if (s.drawMode == DrawMode::Simple) {
    Vec2 size = f->unitSize;
    float x0 = -s.pivot.x * size.x, y0 = -s.pivot.y * size.y;
    emit(x0, y0, x0 + size.x, y0 + size.y, su0, svBottom, su1, svTop);
    return;
  }
  const Vec2 size = s.size;
  const float x0 = -s.pivot.x * size.x, y0 = -s.pivot.y * size.y, x1 = x0 + size.x, y1 = y0 + size.y;
  const Vec2 tile = f->unitSize;

  if (s.drawMode == DrawMode::Tiled && tile.x > 0 && tile.y > 0) {
    // The small subtraction absorbs float error: 3.00001 tiles count as 3, while 2.5 become 3 with
    // the last one cut.
    float nx = std::ceil(size.x / tile.x - 1e-4f), ny = std::ceil(size.y / tile.y - 1e-4f);
    Vec2 step = tile;
    if (nx * ny > kMaxTiles) {
      // 128 by 128 tiles are four times the limit, so k is 2 and the enlarged tiles make 64 by 64.
      float k = std::sqrt(nx * ny / kMaxTiles);
      step = tile * k;
      nx = std::ceil(size.x / step.x - 1e-4f);
      ny = std::ceil(size.y / step.y - 1e-4f);
    }
    for (int iy = 0; iy < int(ny); ++iy) {
      float ty0 = y0 + float(iy) * step.y, ty1 = std::min(ty0 + step.y, y1);
      float fy = (ty1 - ty0) / step.y;
      for (int ix = 0; ix < int(nx); ++ix) {
        float tx0 = x0 + float(ix) * step.x, tx1 = std::min(tx0 + step.x, x1);
        float fx = (tx1 - tx0) / step.x;
        // A partial tile at the right or top shows the picture's left or bottom part.
        emit(tx0, ty0, tx1, ty1, su0, svBottom, su0 + src.w * fx, svBottom - src.h * fy);
      }
    }
    return;
  }

  // Sliced: borders keep their size in units, shrunk when they do not fit.
  const SliceBorders sb = sliceBorders(*f, size);
  const float bl = sb.left, br = sb.right, bt = sb.top, bb = sb.bottom;
  const float xs[4] = {x0, x0 + bl, x1 - br, x1};
  const float ys[4] = {y0, y0 + bb, y1 - bt, y1};
  // The texture is cut at the full texel borders even when the drawn borders shrank, so corners
  // are squeezed, not cropped. Borders of 1 and 1 in a width of 1.5 become 0.75 each, and emit
  // drops the empty middle column.
  const float us[4] = {su0, su0 + f->borderLeft, su1 - f->borderRight, su1};
  const float vs[4] = {svBottom, svBottom - f->borderBottom, svTop + f->borderTop, svTop};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) emit(xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1]);
  }
}

void WorldRenderer::drawLine(Renderer& renderer, const Item& item) {
  const LineRenderer& l = *item.line;
  if (l.positions.size() < 2 || l.color.a <= 0) return;
  // Strokes are untextured, so textured triangles waiting in the batch go out first; lines in a
  // row then share a batch.
  if (batchTexture_.valid()) {
    flush(renderer);
    batchTexture_ = {};
  }
  std::vector<Vec2> points;
  points.reserve(l.positions.size());
  for (Vec2 p : l.positions) points.push_back(item.toScreen.apply(p));
  // Width runs from start to end by distance along the line.
  std::vector<float> along(points.size(), 0);
  for (size_t i = 1; i < points.size(); ++i) along[i] = along[i - 1] + distance(points[i - 1], points[i]);
  const float total = along.back();
  std::vector<float> widths(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    // Points 30 and then 10 pixels apart give t of 0, 0.75 and 1; when all points coincide, each
    // takes startWidth.
    float t = total > 0 ? along[i] / total : 0;
    // Only the camera's scale applies here, so an object's scale moves the points but does not
    // thicken the line.
    widths[i] = (l.startWidth + (l.endWidth - l.startWidth) * t) * pixelsPerUnit_;
  }
  if (l.dashLength > 0) {
    // Dash and gap are converted to pixels to match the points; each dash is stroked separately
    // and gets its own caps.
    for (const StrokeRun& run : dashRuns(points, widths, l.dashLength * pixelsPerUnit_, l.gapLength * pixelsPerUnit_)) {
      appendStroke(batch_, run.points, run.widths, l.color, lineFeather);
    }
  } else {
    appendStroke(batch_, points, widths, l.color, lineFeather);
  }
}

}  // namespace ink
