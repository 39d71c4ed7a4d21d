/*
 * Turns an arbitrary point loop into counter-clockwise convex pieces. convexPieces() drives the
 * rest: it rejects non-finite input, cleans the loop, fixes its winding, and ear-clips it unless
 * it is already convex and small enough. Cleaning and winding come first because the convexity
 * test and the clipping both depend on left turns being positive.
 */
#include "engine/physics/PolygonGeometry.h"

#include <algorithm>
#include <cmath>

namespace ink::geometry {

namespace {
// Needs a counter-clockwise triangle. Points on an edge count as inside, so they block an ear.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return cross(b - a, p - a) >= 0 && cross(c - b, p - b) >= 0 && cross(a - c, p - c) >= 0;
}
}  // namespace

float signedArea(const std::vector<Vec2>& p) {
  float a = 0;
  // A counter-clockwise unit square sums to 2, which halves to 1.
  for (size_t i = 0; i < p.size(); ++i) a += cross(p[i], p[(i + 1) % p.size()]);
  return a * 0.5f;
}

std::vector<Vec2> cleanLoop(std::vector<Vec2> p, float weld) {
  bool changed = true;
  while (changed && p.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
      Vec2 prev = p[(i + p.size() - 1) % p.size()], cur = p[i], next = p[(i + 1) % p.size()];
      bool repeated = distance(prev, cur) < weld;
      float len = distance(prev, next);
      // The tolerance grows with the squared length for long spans and stays at 1e-6 for short
      // ones.
      bool collinear = len > 0 && std::fabs(cross(cur - prev, next - cur)) <= 1e-6f * std::max(1.0f, len * len);
      if (repeated || collinear) {
        p.erase(p.begin() + static_cast<long>(i));
        changed = true;
        // Erasing shifts the indices and gives the neighbours a new corner, so the scan starts
        // over.
        break;
      }
    }
  }
  return p;
}

bool isConvexCcw(const std::vector<Vec2>& p) {
  for (size_t i = 0; i < p.size(); ++i) {
    Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
    if (cross(b - a, c - b) <= 0) return false;
  }
  return true;
}

bool earClip(std::vector<Vec2> p, std::vector<std::vector<Vec2>>& out) {
  while (p.size() > 3) {
    bool clipped = false;
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
      Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
      float turn = cross(b - a, c - b);
      // A straight or doubled-back corner adds no area: drop it so the rest can still be clipped.
      if (std::fabs(turn) <= 1e-9f) {
        p.erase(p.begin() + static_cast<long>(i));
        clipped = true;
        break;
      }
      // A right turn is a reflex corner of a counter-clockwise loop and cannot be an ear.
      if (turn < 0) continue;
      bool empty = true;
      for (size_t k = 0; k < n && empty; ++k) {
        if (k == i || k == (i + n - 1) % n || k == (i + 1) % n) continue;
        // Another vertex at the same place as an ear corner must not block it, as happens where a
        // loop touches itself.
        if (p[k] == a || p[k] == b || p[k] == c) continue;
        if (insideTriangle(p[k], a, b, c)) empty = false;
      }
      if (!empty) continue;
      out.push_back({a, b, c});
      p.erase(p.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) return false;
  }
  if (p.size() == 3) out.push_back(p);
  return true;
}

ConvexSplit convexPieces(const std::vector<Vec2>& loop, size_t maxVertices, float weld) {
  ConvexSplit split;
  for (Vec2 v : loop) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
      split.problem = SplitProblem::NonFinite;
      return split;
    }
  }
  std::vector<Vec2> p = cleanLoop(loop, weld);
  float area = p.size() >= 3 ? signedArea(p) : 0;
  // Also catches loops that cleaning left with fewer than three points, whose area was set to 0.
  if (std::fabs(area) < kMinArea) {
    split.problem = SplitProblem::NoArea;
    return split;
  }
  // Mirrored objects flip the winding.
  if (area < 0) std::reverse(p.begin(), p.end());
  if (p.size() <= maxVertices && isConvexCcw(p)) {
    split.pieces.push_back(std::move(p));
    return split;
  }
  std::vector<std::vector<Vec2>> triangles;
  if (!earClip(p, triangles)) split.problem = SplitProblem::SelfCrossing;
  for (auto& t : triangles) {
    // Ears can be thin even when the whole loop is not, so the area is checked again for each
    // triangle.
    if (std::fabs(signedArea(t)) >= kMinArea) split.pieces.push_back(std::move(t));
  }
  return split;
}

}  // namespace ink::geometry
