#pragma once
#include "engine/core/Math.h"

namespace ink {

/// One pointer event as a UI element receives it.
struct PointerEvent {
  /// Pointer position in screen pixels (origin top-left).
  Vec2 screen;
  /// Where the pointer went down, in screen pixels.
  Vec2 pressScreen;
  /// Movement since the previous drag event, in canvas units (y up); zero for other events.
  Vec2 delta;
};

/// Mixed into a component to receive pointer events. Press, release and click go to every handler
/// of the nearest object at or above the top-most element hit; drags go to the nearest object whose
/// handler wants them, so a scroll view behind a button still scrolls. A click is a press and a
/// release over the same object, with no drag begun in between.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void onPointerDown(const PointerEvent& event) { (void)event; }
  virtual void onPointerUp(const PointerEvent& event) { (void)event; }
  virtual void onPointerClick(const PointerEvent& event) { (void)event; }

  /// True to receive drags (the pointer moved past the drag threshold while pressed).
  [[nodiscard]] virtual bool wantsDrag() const { return false; }
  /// The pointer went down over this drag receiver; a drag may follow.
  virtual void onInitializeDrag(const PointerEvent& event) { (void)event; }
  virtual void onBeginDrag(const PointerEvent& event) { (void)event; }
  virtual void onDrag(const PointerEvent& event) { (void)event; }
  virtual void onEndDrag(const PointerEvent& event) { (void)event; }
};

/// Screen pixels the pointer must travel while pressed before a drag begins (and a click is off).
inline constexpr float kDragThresholdPixels = 10;

}  // namespace ink
