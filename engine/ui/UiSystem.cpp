/*
 * Draws the UI canvases of a world and turns the pointer into events on their elements. Drawing
 * and hit testing walk the same object trees with the same local matrices, but in opposite orders,
 * so what is drawn last is touched first. A press picks its receivers by walking up from the
 * element that was hit, and UiSystem keeps them between frames until the release. Drawing also
 * stores the screen size, so it should run with the renderer whose output the pointer positions
 * refer to.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/app/Input.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace ink {
namespace {

// Tests only the component's own switch; the tree walks check activeSelf on the way down, so an
// inactive parent already cuts off its children.
template <class T>
T* enabledComponent(const Object& o) {
  T* c = o.getComponent<T>();
  return c && c->enabled() ? c : nullptr;
}

void collectCanvases(Object& o, std::vector<Canvas*>& out) {
  if (!o.activeSelf()) return;
  // A canvas inside a canvas belongs to the outer one's tree.
  if (auto* canvas = enabledComponent<Canvas>(o)) {
    out.push_back(canvas);
    return;
  }
  for (size_t i = 0; i < o.childCount(); ++i) collectCanvases(*o.child(i), out);
}

std::vector<Canvas*> canvasesInDrawOrder(World& world) {
  std::vector<Canvas*> out;
  for (Object* root : world.rootObjects()) collectCanvases(*root, out);
  // The sort must be stable to keep scene order among equals: orders 1, 0, 1 become 0, then the
  // first 1, then the second.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

// The smallest upright box around the transformed rectangle. All four corners are needed, as a
// rotation can make any of them the extreme: a 100x100 square turned by 45 degrees gives a box
// about 141 wide.
PixelRect screenBounds(const Affine2& toScreen, const Rect& r) {
  Vec2 lo = toScreen.apply(r.min()), hi = lo;
  for (Vec2 p : {r.max(), Vec2{r.x, r.y + r.height}, Vec2{r.x + r.width, r.y}}) {
    Vec2 q = toScreen.apply(p);
    lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
    hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Without an outer clip the rectangle is returned as it is. Spans 0..100 and 80..130 leave
// 80..100, a width of 20; rectangles that do not meet give a size of 0, not a negative one.
PixelRect intersect(const std::optional<PixelRect>& outer, PixelRect r) {
  if (!outer) return r;
  float x0 = std::max(outer->x, r.x), y0 = std::max(outer->y, r.y);
  float x1 = std::min(outer->x + outer->w, r.x + r.w), y1 = std::min(outer->y + outer->h, r.y + r.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// State shared by the walk over one canvas. Only clip changes on the way, and drawNode puts it
// back before it returns.
struct DrawPass {
  Renderer& renderer;
  Affine2 toScreen;
  float pixelsPerUnit;
  std::optional<PixelRect> clip;
};

// Draws an element, then its children over it. Matrix and tint are handed down by value, so a
// change reaches the whole subtree but no sibling: a FadeGroup of 0.5 inside another of 0.5 draws
// at 0.25.
void drawNode(DrawPass& pass, Object& o, const Affine2& parent, Color tint, bool canvasRoot) {
  if (!o.activeSelf()) return;
  // The root's own space is the canvas space, which pass.toScreen already maps to the screen, so
  // it starts from the identity.
  Affine2 m = canvasRoot ? Affine2{} : parent * uiLocalMatrix(o);
  if (auto* group = enabledComponent<FadeGroup>(o)) tint.a *= std::clamp(group->alpha, 0.0f, 1.0f);
  if (tint.a <= 0) return;
  if (auto* button = enabledComponent<Button>(o)) {
    if (!button->interactable) {
      tint = modulate(tint, Button::kDisabledTint);
    } else if (button->pressed() && button->pressedScale != 1) {
      // Goes into m and not just into this element's context, so the button's children shrink with
      // it.
      m = m * Affine2::trs({}, 0, {button->pressedScale, button->pressedScale});
    }
  }
  const UiDrawContext context{pass.renderer, pass.toScreen * m, tint, pass.pixelsPerUnit};
  for (const auto& c : o.components()) {
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && !g->destroyPending()) g->draw(context);
  }
  const std::optional<PixelRect> outer = pass.clip;
  const bool clips = enabledComponent<ScrollView>(o) != nullptr;
  if (clips) {
    // Set after the element's own graphics, so a scroll view clips its children but not itself.
    // Nested views intersect, so an inner one cannot show more than the outer one lets through.
    pass.clip = intersect(outer, screenBounds(context.toScreen, uiRectOf(o)));
    pass.renderer.setClip(pass.clip);
  }
  for (size_t i = 0; i < o.childCount(); ++i) drawNode(pass, *o.child(i), m, tint, false);
  if (clips) {
    pass.clip = outer;
    pass.renderer.setClip(outer);
  }
}

bool takesTouchesItself(const Object& o) {
  if (enabledComponent<ScrollView>(o)) return true;
  for (const auto& c : o.components()) {
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && !g->destroyPending() && g->raycastTarget) {
      return true;
    }
  }
  return false;
}

// Reverse draw order: later children first, then the element itself.
Object* hitNode(Object& o, const Affine2& parent, Vec2 point, bool canvasRoot) {
  if (!o.activeSelf()) return nullptr;
  // Hides the whole subtree from touches, not only this element.
  if (auto* group = enabledComponent<FadeGroup>(o); group && !group->takesTouches) return nullptr;
  Affine2 m = canvasRoot ? Affine2{} : parent * uiLocalMatrix(o);
  // A zero scale hides the element and everything below it.
  if (std::fabs(m.determinant()) < 1e-12f) return nullptr;
  // The point is taken back into the element's own space, so rotated and scaled elements are
  // tested exactly. The determinant check above keeps this inverse defined.
  const bool inside = uiRectOf(o).contains(m.inverse().apply(point));
  // A scroll view's children can only be touched through its rectangle.
  if (inside || !enabledComponent<ScrollView>(o)) {
    // Counts down without passing below zero in an unsigned index: three children give 2, 1, 0,
    // and no children give no pass at all.
    for (size_t i = o.childCount(); i-- > 0;) {
      if (Object* hit = hitNode(*o.child(i), m, point, false)) return hit;
    }
  }
  return inside && takesTouchesItself(o) ? &o : nullptr;
}

std::vector<PointerHandler*> handlersOf(const Object* o) {
  std::vector<PointerHandler*> out;
  if (!o) return out;
  for (const auto& c : o->components()) {
    if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isActiveAndEnabled()) out.push_back(h);
  }
  return out;
}

// The nearest object at or above `hit` with a handler that `accepts`.
template <class Accepts>
Object* nearestHandler(Object* hit, Accepts accepts) {
  for (Object* o = hit; o; o = o->parent()) {
    for (PointerHandler* h : handlersOf(o)) {
      if (accepts(*h)) return o;
    }
  }
  return nullptr;
}

Object* pressReceiver(Object* hit) {
  return nearestHandler(hit, [](const PointerHandler&) { return true; });
}

Object* dragReceiver(Object* hit) {
  return nearestHandler(hit, [](const PointerHandler& h) { return h.wantsDrag(); });
}

// Handlers are gathered first: a handler may change the tree it was found in.
template <class Call>
void send(const Ref<Object>& target, Call call) {
  for (PointerHandler* h : handlersOf(target.get())) call(*h);
}

// Turns a screen movement into the receiver's canvas units. Subtracting two mapped points cancels
// the canvas offset and leaves the scale: at 2 pixels per unit, a move of 10 pixels gives 5.
// Without a receiver the result stays in pixels.
Vec2 canvasDelta(const Object* receiver, Vec2 from, Vec2 to) {
  if (!receiver) return to - from;
  Affine2 toCanvas = canvasToScreenMatrix(*receiver).inverse();
  return toCanvas.apply(to) - toCanvas.apply(from);
}

}  // namespace

UiSystem& uiSystemOf(const World& world) {
  UiSystem* ui = const_cast<World&>(world).services().ui;
  if (!ui) throw std::logic_error("this world has no UI system (Services::ui is unset)");
  return *ui;
}

void drawCanvases(World& world, Renderer& renderer) {
  // Comes before the canvases are asked for their matrix and scale, since layout works in this
  // size.
  uiSystemOf(world).setScreenSize(renderer.outputSize());
  Text::releaseTextures(renderer);
  for (Canvas* canvas : canvasesInDrawOrder(world)) {
    DrawPass pass{renderer, canvas->toScreen(), canvas->scaleFactor(), std::nullopt};
    drawNode(pass, canvas->object(), {}, Color{}, true);
  }
  renderer.setClip(std::nullopt);
}

Object* raycastUi(World& world, Vec2 screen) {
  std::vector<Canvas*> canvases = canvasesInDrawOrder(world);
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    if (Object* hit = hitNode((*it)->object(), {}, (*it)->screenToCanvas(screen), true)) return hit;
  }
  return nullptr;
}

bool isPointerOverUi(World& world, Vec2 screen) { return raycastUi(world, screen) != nullptr; }

// Handles press, movement and release in that order, and all three may happen in one call, so a
// tap that begins and ends within a frame still clicks.
void dispatchUiPointer(World& world, const Input& input) {
  using PointerState = UiSystem::PointerState;
  PointerState& s = uiSystemOf(world).pointer_;
  const Vec2 pos = input.pointerPosition();
  if (input.pointerDown()) {
    Object* hit = raycastUi(world, pos);
    // Both receivers are fixed here for the whole gesture, wherever the pointer goes next. They
    // can differ, as with a button inside a scroll view. The flags start as down, not dragging,
    // clickable.
    s = PointerState{pressReceiver(hit), dragReceiver(hit), pos, pos, true, false, true};
    const PointerEvent event{pos, pos, {}};
    send(s.press, [&](PointerHandler& h) { h.onPointerDown(event); });
    send(s.drag, [&](PointerHandler& h) { h.onInitializeDrag(event); });
  }
  if (s.down && pos != s.lastScreen) {
    // The distance is measured from the press, not from the last frame, so a slow drift adds up to
    // a drag as well.
    if (!s.dragging && s.drag.get() && distance(pos, s.pressScreen) >= kDragThresholdPixels) {
      s.dragging = true;
      s.clickable = false;
      const PointerEvent event{pos, s.pressScreen, {}};
      // The drag takes over: a button under the finger is let go, unpressed and unclicked.
      if (s.press.get() != s.drag.get()) {
        send(s.press, [&](PointerHandler& h) { h.onPointerUp(event); });
        // Forgetting the press keeps the release below from sending a second onPointerUp.
        s.press.reset();
      }
      send(s.drag, [&](PointerHandler& h) { h.onBeginDrag(event); });
    }
    if (s.dragging) {
      // The delta runs from the last position, not from the press. With a threshold of 10, say,
      // moving x from 100 to 104 and then 112 starts the drag with a delta of 8 pixels, not 12.
      const PointerEvent event{pos, s.pressScreen, canvasDelta(s.drag.get(), s.lastScreen, pos)};
      send(s.drag, [&](PointerHandler& h) { h.onDrag(event); });
    }
    s.lastScreen = pos;
  }
  if (input.pointerUp() && s.down) {
    const PointerEvent event{pos, s.pressScreen, {}};
    send(s.press, [&](PointerHandler& h) { h.onPointerUp(event); });
    // A click needs the release to resolve to the same receiver as the press. Leaving the button
    // and coming back still counts, as long as no drag began.
    if (s.clickable && s.press.get() && pressReceiver(raycastUi(world, pos)) == s.press.get()) {
      send(s.press, [&](PointerHandler& h) { h.onPointerClick(event); });
    }
    if (s.dragging) send(s.drag, [&](PointerHandler& h) { h.onEndDrag(event); });
    s = PointerState{};
  }
}

void releaseUiRenderer(World& world, const Renderer& renderer) {
  Text::forgetRenderer(renderer);
  UiSystem& ui = uiSystemOf(world);
  // Another renderer may have become the sprite source by now; that one is kept.
  if (ui.spriteSource() == &renderer) ui.setSpriteSource(nullptr);
}

}  // namespace ink
