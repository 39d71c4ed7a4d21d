/*
 * Moves the content by dragging, gliding and springing back, measured in the space of the
 * content's parent. onBeginDrag records where pointer and content started, onDrag places the
 * content relative to that, and update samples the speed meanwhile. After onEndDrag, update
 * carries on with that speed. offsetFor is the common edge test: it returns the correction that
 * would bring the content back into view, and each movement mode applies it in its own way.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace ink {
namespace {

// Resistance past the edge: the further out, the less the content follows the finger.
float rubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return overStretch;
  // The result approaches viewSize but never reaches it: 100 past the edge of a 200 view gives
  // about 43.
  float k = 1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1);
  return k * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (the usual game-engine smooth damp).
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Keeps omega finite when the smoothing time is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  // Approximates exp(-x) and stays between 0 and 1 for positive steps, so a long frame cannot make
  // the spring blow up.
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}

}  // namespace

// Goes from screen to canvas units, then into the parent's local units, the space anchored
// positions are measured in. content must be set.
Vec2 ScrollView::pointerInContentParent(Vec2 screen) const {
  Vec2 c = canvasToScreenMatrix(object()).inverse().apply(screen);
  const Object* parent = content->object().parent();
  return parent ? uiCanvasMatrix(*parent).inverse().apply(c) : c;
}

ScrollView::Bounds ScrollView::viewBounds() const {
  const Object* parent = content->object().parent();
  Affine2 toParent = parent ? uiCanvasMatrix(*parent).inverse() * uiCanvasMatrix(object()) : uiCanvasMatrix(object());
  Rect r = uiRectOf(object());
  // Seeded with a real corner, since starting from zeros would force the box to include the
  // origin. All four corners are mapped because a rotation can make any of them the extreme one.
  Bounds b{toParent.apply(r.min()), toParent.apply(r.min())};
  for (Vec2 p : {r.min(), r.max(), Vec2{r.x, r.y + r.height}, Vec2{r.x + r.width, r.y}}) {
    Vec2 q = toParent.apply(p);
    b.min = {std::min(b.min.x, q.x), std::min(b.min.y, q.y)};
    b.max = {std::max(b.max.x, q.x), std::max(b.max.y, q.y)};
  }
  return b;
}

ScrollView::Bounds ScrollView::contentBounds(const Bounds& view) const {
  // uiLocalMatrix brings the layout up to date first, so the bounds reflect the position last set.
  Affine2 m = uiLocalMatrix(content->object());
  Rect r = content->rect();
  Bounds b{m.apply(r.min()), m.apply(r.min())};
  for (Vec2 p : {r.min(), r.max(), Vec2{r.x, r.y + r.height}, Vec2{r.x + r.width, r.y}}) {
    Vec2 q = m.apply(p);
    b.min = {std::min(b.min.x, q.x), std::min(b.min.y, q.y)};
    b.max = {std::max(b.max.x, q.x), std::max(b.max.y, q.y)};
  }
  // Content smaller than the view counts as view-sized, kept on its pivot's side.
  Vec2 excess = (view.max - view.min) - (b.max - b.min);
  if (excess.x > 0) {
    b.min.x -= excess.x * content->pivot.x;
    b.max.x += excess.x * (1 - content->pivot.x);
  }
  // A content 100 high in a view of 300 has an excess of 200; with pivot.y at 1 all of it goes
  // below, so the content rests against the top.
  if (excess.y > 0) {
    b.min.y -= excess.y * content->pivot.y;
    b.max.y += excess.y * (1 - content->pivot.y);
  }
  return b;
}

Vec2 ScrollView::offsetFor(Vec2 delta) const {
  Vec2 offset{};
  if (movement == ScrollMovement::Unrestricted) return offset;
  Bounds view = viewBounds();
  Bounds c = contentBounds(view);
  // Tests a move without making it. For a view from 0 to 100 and content from -20 to 180, a delta
  // of 30 puts the left edge at 10, and the offset is -10. The 0.001 tolerance below keeps
  // rounding noise from counting as out of view.
  Vec2 lo = c.min + delta, hi = c.max + delta;
  // Left and top edges win when both are off.
  if (horizontal) {
    if (view.min.x - lo.x < -0.001f) {
      offset.x = view.min.x - lo.x;
    } else if (view.max.x - hi.x > 0.001f) {
      offset.x = view.max.x - hi.x;
    }
  }
  if (vertical) {
    if (view.max.y - hi.y > 0.001f) {
      offset.y = view.max.y - hi.y;
    } else if (view.min.y - lo.y < -0.001f) {
      offset.y = view.min.y - lo.y;
    }
  }
  return offset;
}

void ScrollView::setContentPosition(Vec2 position) {
  Vec2 current = content->anchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  content->setAnchoredPosition(position);
}

void ScrollView::onInitializeDrag(const PointerEvent& event) {
  (void)event;
  // Pressing halts a glide even if no drag follows.
  stopMovement();
}

void ScrollView::onBeginDrag(const PointerEvent& event) {
  if (!content) return;
  dragging_ = true;
  velocity_ = {};
  // From the press point, so the content stays under the finger rather than lagging by the threshold.
  pointerStart_ = pointerInContentParent(event.pressScreen);
  contentStart_ = content->anchoredPosition();
}

void ScrollView::onDrag(const PointerEvent& event) {
  if (!dragging_ || !content) return;
  Vec2 current = content->anchoredPosition();
  Vec2 position = contentStart_ + (pointerInContentParent(event.screen) - pointerStart_);
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  // offsetFor measures from where the content is now, so it gets the step from there, not the
  // position itself.
  Vec2 offset = offsetFor(position - current);
  position += offset;
  if (movement == ScrollMovement::Elastic) {
    Bounds view = viewBounds();
    // The offset has already pulled the content back to the edge; this lets a reduced part out
    // again. A drag 100 past the edge of a 200 view shows about 43.
    if (offset.x != 0) position.x -= rubberDelta(offset.x, view.max.x - view.min.x);
    if (offset.y != 0) position.y -= rubberDelta(offset.y, view.max.y - view.min.y);
  }
  setContentPosition(position);
}

void ScrollView::onEndDrag(const PointerEvent& event) {
  (void)event;
  // velocity_ is left alone, and update glides on with it.
  dragging_ = false;
}

void ScrollView::update(float dt) {
  // A zero step would divide by zero in the speed sample below.
  if (!content || dt <= 0) return;
  // Scrolling moves the content, never resizes the chain: each rectangle is worked out once here.
  RectMemoScope rects;
  Vec2 position = content->anchoredPosition();
  Vec2 offset = offsetFor({});
  if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
    const bool axes[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
      float& p = axis == 0 ? position.x : position.y;
      float& v = axis == 0 ? velocity_.x : velocity_.y;
      float o = axis == 0 ? offset.x : offset.y;
      if (!axes[axis]) {
        v = 0;
      } else if (movement == ScrollMovement::Elastic && o != 0) {
        // The spring takes over from the glide on an axis that is out of view and starts from the
        // same velocity, so the motion does not jump at the edge.
        p = smoothDamp(p, p + o, v, elasticity, dt);
        if (std::fabs(v) < 1) v = 0;
      } else if (inertia) {
        // Raising to dt makes the slowdown independent of frame rate: at 0.135 a speed of 1000
        // falls to 135 after a second, in one step or many. Below one unit per second it is cut to
        // zero so the glide ends.
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1) v = 0;
        p += v * dt;
      } else {
        v = 0;
      }
    }
    // The content has not moved yet, so the planned step is tested from its old position and
    // trimmed to the edge.
    if (movement == ScrollMovement::Clamped) position += offsetFor(position - content->anchoredPosition());
    setContentPosition(position);
  }
  if (dragging_ && inertia) {
    // Smoothed, so one uneven frame does not set the glide speed.
    Vec2 fresh = (content->anchoredPosition() - previousPosition_) / dt;
    // At dt 0.02 this takes a fifth of the difference; from 0.1 up it takes the whole of it.
    velocity_ += (fresh - velocity_) * std::min(1.0f, dt * 10);
  }
  // Recorded while idle too, so the first sample of a drag covers one frame's movement, not
  // everything since the last drag.
  previousPosition_ = content->anchoredPosition();
}

}  // namespace ink
