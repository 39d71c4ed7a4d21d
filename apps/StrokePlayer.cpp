#include "apps/StrokePlayer.h"

#include <cmath>

namespace {

constexpr float kPointerStep = 0.15f;  // world units the simulated finger moves per frame

/// The point `d` world units along the polyline.
ink::Vec2 along(const std::vector<ink::Vec2>& pts, float d) {
  for (size_t i = 1; i < pts.size(); ++i) {
    float seg = ink::distance(pts[i - 1], pts[i]);
    if (d <= seg && seg > 0) return pts[i - 1] + (pts[i] - pts[i - 1]) * (d / seg);
    d -= seg;
  }
  return pts.back();
}

// In float, as the finger's walk compares against it.
float polylineLength(const std::vector<ink::Vec2>& pts) {
  float total = 0;
  for (size_t i = 1; i < pts.size(); ++i) total += ink::distance(pts[i - 1], pts[i]);
  return total;
}

}  // namespace

double strokeLength(const std::vector<ink::Vec2>& stroke) {
  double total = 0;
  for (size_t i = 1; i < stroke.size(); ++i) total += ink::distance(stroke[i - 1], stroke[i]);
  return total;
}

long long strokeFrames(const std::vector<ink::Vec2>& stroke) {
  return static_cast<long long>(std::ceil(strokeLength(stroke) / kPointerStep));
}

void playStroke(ink::Input& input, const std::vector<ink::Vec2>& stroke,
                const std::function<ink::Vec2(ink::Vec2)>& toScreen, const std::function<void()>& frame) {
  if (stroke.empty()) return;
  input.pressAt(toScreen(stroke.front()));
  frame();
  const float total = polylineLength(stroke);
  // The count ends the walk where a large float distance would stop growing by a step.
  const long long frames = strokeFrames(stroke);
  float d = kPointerStep;
  for (long long k = 1; d < total && k <= frames; ++k, d += kPointerStep) {
    input.moveTo(toScreen(along(stroke, d)));
    frame();
  }
  input.moveTo(toScreen(stroke.back()));
  frame();
  input.release();
  frame();
}
