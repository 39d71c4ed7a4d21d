#include "engine/render/LineRenderer.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/Geometry.h"

namespace ink {
namespace {

using testing_render::pixelIs;
using testing_render::RenderTest;
using testing_render::Rgb;

constexpr Rgb kWhitePx{255, 255, 255}, kBlackPx{0, 0, 0};

class Lines : public RenderTest {
 protected:
  LineRenderer& line(std::vector<Vec2> points, float width, Color color = {1, 1, 1, 1}) {
    Object* o = world().createObject("line");
    auto* l = o->addComponent<LineRenderer>();
    l->positions = std::move(points);
    l->startWidth = l->endWidth = width;
    l->color = color;
    return *l;
  }
  /// Brightness of the red channel at a world point.
  int red(const RgbImage& image, Vec2 world) { return image.at(int(px(world).x), int(px(world).y))[0]; }
};

TEST_F(Lines, CoverTheirWidthWithRoundCapsAndFadedEdges) {
  // 0.45 units = 9 pixels about a pixel boundary: each edge falls in the middle of a pixel row.
  line({{-2, 0}, {2, 0}}, 0.45f);
  RgbImage image = shot();
  EXPECT_TRUE(pixelIs(image, px({0, 0}), kWhitePx));
  EXPECT_TRUE(pixelIs(image, px({0, 0.2f}), kWhitePx));
  EXPECT_TRUE(pixelIs(image, px({0, 0.35f}), kBlackPx));
  EXPECT_TRUE(pixelIs(image, px({0, -0.3f}), kBlackPx));
  // The round cap reaches half the width beyond the end, the corner of a square cap would not be covered.
  EXPECT_TRUE(pixelIs(image, px({2.15f, 0}), kWhitePx));
  EXPECT_TRUE(pixelIs(image, px({2.2f, 0.2f}), kBlackPx));
  EXPECT_TRUE(pixelIs(image, px({2.35f, 0}), kBlackPx));
  // Somewhere across the edge a pixel is neither ink nor background.
  bool softEdge = false;
  for (int y = int(px({0, 0}).y); y > int(px({0, 0.4f}).y); --y) {
    int v = image.at(100, y)[0];
    softEdge = softEdge || (v > 40 && v < 215);
  }
  EXPECT_TRUE(softEdge);
}

TEST_F(Lines, PointsAreInTheObjectsFrame) {
  LineRenderer& l = line({{0, 0}, {2, 0}}, 0.3f);
  l.object().setLocalPosition({1, -1, 0});
  l.object().setLocalRotation(90);
  RgbImage image = shot();
  EXPECT_TRUE(pixelIs(image, px({1, 0.5f}), kWhitePx));
  EXPECT_TRUE(pixelIs(image, px({2, -1}), kBlackPx));
}

TEST_F(Lines, WidthGoesFromStartToEnd) {
  LineRenderer& l = line({{-2, 0}, {2, 0}}, 0.1f);
  l.endWidth = 0.9f;
  RgbImage image = shot();
  EXPECT_TRUE(pixelIs(image, px({1.8f, 0.35f}), kWhitePx));
  EXPECT_TRUE(pixelIs(image, px({-1.8f, 0.35f}), kBlackPx));
}

TEST_F(Lines, DashesLeaveGaps) {
  LineRenderer& l = line({{-2, 0}, {0, 0}, {2, 0}}, 0.2f);
  l.dashLength = 0.5f;
  l.gapLength = 0.5f;
  RgbImage image = shot();
  for (float x : {-1.75f, -0.75f, 0.25f, 1.25f}) EXPECT_TRUE(pixelIs(image, px({x, 0}), kWhitePx)) << x;
  for (float x : {-1.25f, -0.25f, 0.75f, 1.75f}) EXPECT_TRUE(pixelIs(image, px({x, 0}), kBlackPx)) << x;
}

TEST_F(Lines, TranslucentJoinsDoNotDarken) {
  // Half-transparent white over black: one layer reads about 128, two about 192.
  line({{-2, 0}, {0, 0}, {0, 2}}, 0.5f, {1, 1, 1, 0.5f});
  RgbImage image = shot();
  for (Vec2 p : {Vec2{-1, 0}, Vec2{0, 1}, Vec2{-0.12f, -0.12f}, Vec2{0.075f, -0.075f}}) {
    EXPECT_NEAR(red(image, p), 128, 14) << p.x << "," << p.y;
  }
}

TEST_F(Lines, FewerThanTwoPointsDrawNothing) {
  line({{0, 0}}, 1);
  EXPECT_TRUE(pixelIs(shot(), px({0, 0}), kBlackPx));
}

TEST(DashRuns, SplitAtTheCutsWithInterpolatedWidths) {
  std::vector<Vec2> points{{0, 0}, {10, 0}};
  std::vector<float> widths{0, 10};
  auto runs = dashRuns(points, widths, 3, 2);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].points, (std::vector<Vec2>{{0, 0}, {3, 0}}));
  EXPECT_EQ(runs[1].points, (std::vector<Vec2>{{5, 0}, {8, 0}}));
  EXPECT_FLOAT_EQ(runs[1].widths[0], 5);
  EXPECT_FLOAT_EQ(runs[1].widths[1], 8);
}

}  // namespace
}  // namespace ink
