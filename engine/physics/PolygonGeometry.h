#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace ink::geometry {

/// Points closer than this are one point (Box2D's linear slop).
inline constexpr float kWeld = 0.005f;
/// Polygons with less area than this do not collide.
inline constexpr float kMinArea = 1e-5f;

/// Area of a closed loop: positive when counter-clockwise.
[[nodiscard]] float signedArea(const std::vector<Vec2>& loop);
/// The loop without repeated (closer than `weld`) and collinear points, the closing pair included.
[[nodiscard]] std::vector<Vec2> cleanLoop(std::vector<Vec2> loop, float weld = kWeld);
/// Whether every corner of the loop turns left (strictly convex, counter-clockwise).
[[nodiscard]] bool isConvexCcw(const std::vector<Vec2>& loop);
/// Ear clipping of a counter-clockwise loop into triangles appended to `out`; false when it is not
/// simple (no ear left), with the triangles found so far kept.
bool earClip(std::vector<Vec2> loop, std::vector<std::vector<Vec2>>& out);

/// Why a loop did not split cleanly.
enum class SplitProblem { None, NonFinite, NoArea, SelfCrossing };

/// A loop split into counter-clockwise convex pieces.
struct ConvexSplit {
  std::vector<std::vector<Vec2>> pieces;
  /// None, or why pieces are missing (with SelfCrossing, the pieces found are kept).
  SplitProblem problem = SplitProblem::None;
};

/// Splits a simple loop of either winding into convex pieces of at most `maxVertices` points: a convex
/// loop that fits stays whole, others become triangles; slivers below kMinArea are dropped.
[[nodiscard]] ConvexSplit convexPieces(const std::vector<Vec2>& loop, size_t maxVertices, float weld = kWeld);

}  // namespace ink::geometry
