#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/time/Tween.h"

namespace ink {

class Canvas;
class Object;

/// Axis-aligned rectangle in canvas units, y up; (x, y) is the lower-left corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  [[nodiscard]] Vec2 min() const { return {x, y}; }
  [[nodiscard]] Vec2 max() const { return {x + width, y + height}; }
  [[nodiscard]] Vec2 size() const { return {width, height}; }
  [[nodiscard]] Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  /// Edges included, so a point on a shared edge hits both neighbours.
  [[nodiscard]] bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

/// Places a UI element in its parent's rectangle by anchors, pivot and size:
///   size = parent size × (anchorMax − anchorMin) + sizeDelta;
///   the pivot (0..1 of the own rectangle) sits at anchoredPosition from the anchor reference
///   point, which is the point of the anchor box that the pivot picks.
/// The object's local position is the result: layout writes it, and a local position set directly
/// (setLocalPosition, tween::localMoveTo) is taken into anchoredPosition at the next layout, so both
/// ways of moving an element work. Rotation and scale are the object's own, about the pivot.
/// The parent's rectangle is the canvas when the parent is a canvas, the parent's RectTransform, or
/// an empty rectangle at the parent's origin for a plain object.
class RectTransform final : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  /// The pivot's offset from the anchor reference point, in the parent's units.
  [[nodiscard]] Vec2 anchoredPosition() const;
  void setAnchoredPosition(Vec2 position);
  /// Covers the parent's whole rectangle: anchors 0..1, no size delta, centred pivot and position.
  void stretch();

  /// The own rectangle in local units (the pivot is the origin).
  [[nodiscard]] Rect rect() const;
  [[nodiscard]] Vec2 size() const { return rect().size(); }
  /// Sets sizeDelta so that the rectangle gets `size` with the current anchors.
  void setSize(Vec2 size);

  /// The canvas this element is drawn on, or nullptr.
  [[nodiscard]] Canvas* canvas() const;
  /// Local units to canvas units: every UI transform between the canvas and this element.
  [[nodiscard]] Affine2 canvasMatrix() const;
  /// Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
  [[nodiscard]] std::array<Vec2, 4> screenCorners() const;
  /// Bounding box of the corners in screen pixels.
  [[nodiscard]] PixelRect screenRect() const;

  /// Anchored position to `end`, for tween sequences.
  [[nodiscard]] Tweener anchoredMoveTo(Vec2 end, float duration);

  /// Brings the object's local position in line with the anchors and the parent's rectangle now.
  void layout() const;

 private:
  [[nodiscard]] Vec2 anchorReference() const;
  void write(Vec2 reference) const;

  // Layout is lazy and runs from const queries; these remember what it last wrote.
  mutable Vec2 anchoredPosition_{};
  mutable Vec2 written_{};
  mutable bool laidOut_ = false;
};

/// The rectangle an object lays its children out in: the canvas rectangle for a canvas, the
/// RectTransform's for a UI element, and an empty one at the origin for a plain object.
[[nodiscard]] Rect uiRectOf(const Object& object);

/// While one is open (on this thread), uiRectOf remembers each object's rectangle, so a walk of the
/// layout chain that asks for the same parents again and again works each out once. Only for work
/// that changes no anchors, pivots, sizes, parents, canvases or screen size meanwhile (moving
/// elements is fine: rectangles do not depend on positions). Nested scopes share the outer one.
class RectMemoScope {
 public:
  RectMemoScope();
  ~RectMemoScope();
  RectMemoScope(const RectMemoScope&) = delete;
  RectMemoScope& operator=(const RectMemoScope&) = delete;

 private:
  bool owner_ = false;
};
/// The object's local matrix for UI drawing and hit tests, with its layout brought up to date.
[[nodiscard]] Affine2 uiLocalMatrix(const Object& object);
/// Local units of `object` to canvas units: every UI transform between its canvas and it.
[[nodiscard]] Affine2 uiCanvasMatrix(const Object& object);
/// The nearest canvas at or above `object`, or nullptr.
[[nodiscard]] Canvas* canvasOf(const Object& object);
/// Canvas units to screen pixels for the canvas of `object`, or a scale-1 map of the screen without one.
[[nodiscard]] Affine2 canvasToScreenMatrix(const Object& object);

}  // namespace ink
