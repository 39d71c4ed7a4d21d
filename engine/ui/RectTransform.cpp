/*
 * Works out UI rectangles and positions on demand. A rectangle depends on its parent's, so rect
 * and uiRectOf call each other up the parent chain until a canvas, a plain object or the root ends
 * it. Positions are settled separately by layout, which uiLocalMatrix runs before it reads an
 * object's matrix, and uiCanvasMatrix chains those matrices up to the canvas. While a
 * RectMemoScope is open, a thread-local memo keeps the rectangles already found.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace ink {
namespace {

Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

namespace {

struct RectMemo {
  bool open = false;
  int count = 0;
  // A layout chain is a handful of objects deep; past this many the rest are worked out each time.
  std::array<std::pair<const Object*, Rect>, 24> entries;
};
thread_local RectMemo rectMemo;

Rect computeUiRect(const Object& object) {
  // The canvas is asked first, so it wins over a RectTransform on the same object.
  if (auto* canvas = object.getComponent<Canvas>()) return canvas->rect();
  if (auto* rt = object.getComponent<RectTransform>()) return rt->rect();
  return {};
}

}  // namespace

// The outermost scope alone clears the memo and later closes it, so an inner scope ending early
// leaves the entries usable.
RectMemoScope::RectMemoScope() : owner_(!rectMemo.open) {
  if (owner_) {
    rectMemo.open = true;
    rectMemo.count = 0;
  }
}

RectMemoScope::~RectMemoScope() {
  if (owner_) rectMemo.open = false;
}

Rect uiRectOf(const Object& object) {
  if (!rectMemo.open) return computeUiRect(object);
  for (int i = 0; i < rectMemo.count; ++i) {
    if (rectMemo.entries[static_cast<size_t>(i)].first == &object) return rectMemo.entries[static_cast<size_t>(i)].second;
  }
  // This can recurse into uiRectOf and add the parents' entries, so the count must be read after
  // it, not before.
  Rect r = computeUiRect(object);
  if (rectMemo.count < static_cast<int>(rectMemo.entries.size())) {
    rectMemo.entries[static_cast<size_t>(rectMemo.count++)] = {&object, r};
  }
  return r;
}

Affine2 uiLocalMatrix(const Object& object) {
  if (auto* rt = object.getComponent<RectTransform>()) rt->layout();
  return object.localMatrix();
}

Canvas* canvasOf(const Object& object) { return object.getComponentInParent<Canvas>(); }

Affine2 canvasToScreenMatrix(const Object& object) {
  if (const Canvas* canvas = canvasOf(object)) return canvas->toScreen();
  Vec2 screen = uiSystemOf(object.world()).screenSize();
  // Puts the origin at the screen's centre and flips y: on an 800x600 screen (0, 100) becomes
  // (400, 200).
  return {1, 0, 0, -1, screen.x * 0.5f, screen.y * 0.5f};
}

Vec2 RectTransform::anchorReference() const {
  const Object* parent = object().parent();
  Rect p = parent ? uiRectOf(*parent) : Rect{};
  // With anchors 0 and 1 and a pivot of 0.5 this is 0.5, the middle of the parent.
  Vec2 anchor = anchorMin + mul(anchorMax - anchorMin, pivot);
  return p.min() + mul(p.size(), anchor);
}

void RectTransform::write(Vec2 reference) const {
  Vec3 local = object().localPosition();
  // Remembered so that layout can tell a position set from outside from its own.
  written_ = reference + anchoredPosition_;
  laidOut_ = true;
  object().setLocalPosition({written_, local.z});
}

void RectTransform::layout() const {
  Vec2 reference = anchorReference();
  Vec2 local = object().localPosition().xy();
  // Moved as a plain object since the last layout, or placed before the first: it stays where it was put.
  if (laidOut_ ? local != written_ : local != Vec2{}) anchoredPosition_ = local - reference;
  write(reference);
}

Vec2 RectTransform::anchoredPosition() const {
  layout();
  return anchoredPosition_;
}

void RectTransform::setAnchoredPosition(Vec2 position) {
  anchoredPosition_ = position;
  // Writes without calling layout first, which could take a pending outside move and overwrite the
  // new position.
  write(anchorReference());
}

void RectTransform::stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  sizeDelta = {};
  setAnchoredPosition({});
}

Rect RectTransform::rect() const {
  const Object* parent = object().parent();
  Rect p = parent ? uiRectOf(*parent) : Rect{};
  Vec2 size = mul(p.size(), anchorMax - anchorMin) + sizeDelta;
  // The pivot is the local origin, so a width of 100 with pivot 0.5 spans -50 to 50.
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

void RectTransform::setSize(Vec2 size) {
  const Object* parent = object().parent();
  Rect p = parent ? uiRectOf(*parent) : Rect{};
  // The inverse of the sum in rect: a size of 300 in a parent of 400 with anchors 0 and 1 gives
  // -100.
  sizeDelta = size - mul(p.size(), anchorMax - anchorMin);
}

Canvas* RectTransform::canvas() const { return canvasOf(object()); }

Affine2 uiCanvasMatrix(const Object& object) {
  Affine2 m;
  // Each ancestor multiplies from the left, so the innermost matrix applies first. The walk stops
  // before the canvas, whose own matrix is not included.
  for (const Object* o = &object; o && !o->getComponent<Canvas>(); o = o->parent()) m = uiLocalMatrix(*o) * m;
  return m;
}

Affine2 RectTransform::canvasMatrix() const { return uiCanvasMatrix(object()); }

std::array<Vec2, 4> RectTransform::screenCorners() const {
  Affine2 m = canvasToScreenMatrix(object()) * canvasMatrix();
  Rect r = rect();
  return {m.apply(r.min()), m.apply({r.x, r.y + r.height}), m.apply(r.max()), m.apply({r.x + r.width, r.y})};
}

PixelRect RectTransform::screenRect() const {
  auto corners = screenCorners();
  Vec2 lo = corners[0], hi = corners[0];
  for (Vec2 c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Tweener RectTransform::anchoredMoveTo(Vec2 end, float duration) {
  return tween::vec2To(
      this, [this] { return anchoredPosition(); }, [this](Vec2 p) { setAnchoredPosition(p); }, end, duration);
}

}  // namespace ink
