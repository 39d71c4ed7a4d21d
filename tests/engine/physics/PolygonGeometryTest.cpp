/*
 * Checks how polygon loops are cleaned and cut into convex pieces for collision. A table of loops
 * goes through convexPieces with a limit of 8 vertices, and each result is judged by its
 * properties rather than by exact cuts. Further tests cover loops that must be refused and the
 * welding of near-duplicate points.
 */
#include "engine/physics/PolygonGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ink::geometry {
namespace {

std::vector<Vec2> regular(int n, float r) {
  std::vector<Vec2> p;
  for (int i = 0; i < n; ++i) {
    float a = 2 * 3.14159265f * static_cast<float>(i) / static_cast<float>(n);
    p.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return p;
}

TEST(PolygonGeometryTest, SplitsIntoConvexCounterClockwisePiecesCoveringTheSameArea) {
  struct Case {
    const char* name;
    std::vector<Vec2> loop;
    size_t pieces;  // 0: more than one, count not fixed
    float area;
  };
  // Taken from the polygon itself, since a 12-gon inside the unit circle covers about 3, not pi.
  const float twelveGon = std::fabs(signedArea(regular(12, 1)));
  const std::vector<Case> cases = {
      {"square stays whole", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1},
      {"clockwise square is turned round", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1, 1},
      {"repeated and collinear points dropped", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1},
      {"L shape", {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}, 0, 3},
      {"clockwise L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 0, 3},
      {"12-gon has too many vertices for one piece", regular(12, 1), 0, twelveGon},
      {"comb with deep notches", {{0, 0}, {3, 0}, {3, 2}, {2.5f, 2}, {2.5f, 0.5f}, {2, 0.5f}, {2, 2}, {1, 2},
                                  {1, 0.5f}, {0.5f, 0.5f}, {0.5f, 2}, {0, 2}}, 0, 4.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConvexSplit split = convexPieces(c.loop, 8);
    EXPECT_EQ(split.problem, SplitProblem::None);
    if (c.pieces) {
      EXPECT_EQ(split.pieces.size(), c.pieces);
    } else {
      EXPECT_GT(split.pieces.size(), 1u);
    }
    float total = 0;
    for (const auto& piece : split.pieces) {
      EXPECT_LE(piece.size(), 8u);
      EXPECT_TRUE(isConvexCcw(piece));
      // Counter-clockwise pieces add positive area, so an overlap would push the total up and a
      // gap would pull it down. The comb expects 3 x 2 minus two notches of 0.5 x 1.5, which is
      // 4.5.
      total += signedArea(piece);
    }
    EXPECT_NEAR(total, c.area, 1e-4f);
  }
}

TEST(PolygonGeometryTest, ReportsLoopsThatCannotCollide) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(convexPieces({{0, 0}, {1, 0}, {nan, 1}}, 8).problem, SplitProblem::NonFinite);
  EXPECT_EQ(convexPieces({{0, 0}, {1, 0}, {2, 0}}, 8).problem, SplitProblem::NoArea);
  // Not exactly flat: the triangle covers 0.001, with two corners 0.002 apart, and still counts as
  // having no area.
  EXPECT_EQ(convexPieces({{0, 0}, {1, 0}, {1, 0.002f}}, 8).problem, SplitProblem::NoArea);
  EXPECT_TRUE(convexPieces({{0, 0}, {1, 0}}, 8).pieces.empty());
}

TEST(PolygonGeometryTest, CleanLoopWeldsCloseNeighboursAcrossTheSeam) {
  // The last point lies about 0.0014 from the first, and they are neighbours only because the loop
  // closes.
  std::vector<Vec2> p = cleanLoop({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.001f, 0.001f}});
  EXPECT_EQ(p.size(), 4u);
  EXPECT_NEAR(std::fabs(signedArea(p)), 1, 1e-2f);
}

}  // namespace
}  // namespace ink::geometry
