// The line body: made from the scene's own line template, and drawn through the pointer.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/drawing/DrawingScene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "game/actors/head.h"

namespace drawing_test {
namespace {

struct PointCase {
  const char* name;
  float width;
  std::vector<Vec2> offers;
  /// The star-bar value after each offer.
  std::vector<int> reported;
  std::vector<Vec2> accepted;
  float length;
};

class LinePoints : public DrawingScene, public ::testing::WithParamInterface<PointCase> {};

TEST_P(LinePoints, SpacingRuleLengthAndColliders) {
  const PointCase& c = GetParam();
  start(kOpen);
  ink::Object* obj = engine().world().instantiate(control().linePre, battle().lineFrame);
  auto* l = obj->getComponent<game::line>();
  ASSERT_NE(l, nullptr);
  l->usePhysics(false);
  l->setLineWidth(c.width);
  for (size_t i = 0; i < c.offers.size(); ++i) {
    l->addPoint(c.offers[i]);
    EXPECT_EQ(l->reportedLength, c.reported[i]) << "after offer " << i;
  }
  EXPECT_EQ(l->pointsCount, int(c.accepted.size()));
  EXPECT_EQ(l->points, c.accepted);
  EXPECT_NEAR(l->lang, c.length, 1e-5);
  EXPECT_EQ(l->lineRenderer->positions, c.accepted);
  EXPECT_FLOAT_EQ(l->lineRenderer->startWidth, c.width);
  EXPECT_FLOAT_EQ(l->lineRenderer->endWidth, c.width);

  // One solid edge through every accepted point, half the width thick: one shape a segment.
  EXPECT_TRUE(obj->getComponents<ink::CircleCollider>().empty());
  EXPECT_EQ(l->edgeCollider->points(), c.accepted);
  EXPECT_FLOAT_EQ(l->edgeCollider->edgeRadius(), 0.5f * c.width);
  EXPECT_FALSE(l->edgeCollider->isTrigger());
  engine().world().physics().syncTransforms();
  EXPECT_EQ(l->edgeCollider->fixtureCount(), std::max<int>(1, int(c.accepted.size()) - 1));
  for (Vec2 p : c.accepted) EXPECT_TRUE(l->edgeCollider->overlapPoint(p + Vec2{0, 0.45f * c.width}));
}

INSTANTIATE_TEST_SUITE_P(
    Offers, LinePoints,
    ::testing::Values(
        // 12.5 shows as 12, 22.5 as 22: the fraction is dropped.
        PointCase{"TruncatedTenths", 0.5f, {{0, 0}, {1.25f, 0}, {1.25f, 1}}, {0, 12, 22}, {{0, 0}, {1.25f, 0}, {1.25f, 1}}, 2.25f},
        PointCase{"FirstPointAddsNoLength", 0.5f, {{2, 3}}, {0}, {{2, 3}}, 0},
        PointCase{"CloserThanSpacingRefused", 0.5f, {{0, 0}, {0.39f, 0}}, {0, 0}, {{0, 0}}, 0},
        PointCase{"ExactSpacingAccepted", 0.5f, {{0, 0}, {0.4f, 0}}, {0, 4}, {{0, 0}, {0.4f, 0}}, 0.4f},
        PointCase{"RepeatedOffersRefused", 0.2f, {{1, 1}, {1, 1}, {1, 1}}, {0, 0, 0}, {{1, 1}}, 0},
        // Spacing counts from the last accepted point, not the last offered one.
        PointCase{"SpacingFromLastAccepted", 0.5f, {{0, 0}, {0.3f, 0}, {0.6f, 0}, {0.9f, 0}}, {0, 0, 6, 6},
                  {{0, 0}, {0.6f, 0}}, 0.6f},
        // Points that are not numbers are ignored, whenever they come.
        PointCase{"NonFinitePointsIgnored", 0.5f, {{NAN, 0}, {0, 0}, {INFINITY, 1}, {0, NAN}, {1, 0}}, {0, 0, 0, 0, 10},
                  {{0, 0}, {1, 0}}, 1},
        // Far-off points make a length the star bar's int cannot hold; it stays at its ceiling.
        PointCase{"HugeLengthStaysInRange", 0.5f, {{-0x1p59f, 0}, {0x1p59f, 0}}, {0, 2000000000},
                  {{-0x1p59f, 0}, {0x1p59f, 0}}, 0x1p60f}),
    [](const auto& p) { return std::string(p.param.name); });

class LineBody : public DrawingScene {
 protected:
  // Lowest world y of the line's points.
  static float lowestPoint(const game::line& l) {
    float y = 1e9f;
    for (Vec2 p : l.points) y = std::min(y, l.object().transformPoint(p).y);
    return y;
  }
};

TEST_F(LineBody, DrawnLineFallsAndRestsOnThePlatform) {
  start(kOpen);
  drawStroke({{-2, 1}, {2, 1}});
  ASSERT_EQ(lines().size(), 1u);
  game::line& l = *lines().front();
  engine().runSeconds(0.5);
  EXPECT_LT(lowestPoint(l), 0.5f) << "falls once released";
  engine().runSeconds(3);
  // The floor's top is y = -4; the points sit one radius above it, flat and still.
  EXPECT_NEAR(lowestPoint(l), -4 + 0.5f * control().lineWidth, 0.03f);
  EXPECT_NEAR(ink::wrapDegrees(l.rigidBody->rotation()), 0, 1);
  EXPECT_LT(l.rigidBody->velocity().length(), 0.05f);
}

TEST_F(LineBody, LineDrawnThroughSolidPropsEasesOutAndRestsBesideThem) {
  struct Case {
    const char* name;
    std::vector<Vec2> stroke;
    // Where the line's lowest point may end: on or beside the block, never through the floor.
    float lowestAtLeast, lowestAtMost;
  };
  // The earth block covers x 0..1, y 0..1 (blocks do not pause a stroke as walls do); the floor's top is y -4.
  const std::vector<Case> cases = {
      {"straight through the block", {{-2, 0.5f}, {3, 0.5f}}, 0.9f, 1.3f},
      {"across the block's corner", {{-2, -1}, {3, 2}}, -4.2f, 1.3f},
      {"down through the block", {{0.3f, 1.6f}, {0.7f, -0.6f}}, -4.2f, 1.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start(kBlock);
    drawStroke(c.stroke);
    ASSERT_EQ(lines().size(), 1u);
    game::line& l = *lines().front();
    ASSERT_TRUE(battle().drawOver);
    Vec2 last = l.rigidBody->worldCenterOfMass();
    float fastest = 0;
    for (int frame = 0; frame < 4 * 60; ++frame) {
      engine().runFrames(1);
      ASSERT_EQ(lines().size(), 1u) << "the board was cleared";
      Vec2 now = l.rigidBody->worldCenterOfMass();
      // Falling is gravity's; a throw goes up or sideways.
      fastest = std::max({fastest, (now.y - last.y) * 60, std::fabs(now.x - last.x) * 60});
      last = now;
    }
    EXPECT_LT(fastest, 3) << "the overlap threw the line";
    EXPECT_GE(lowestPoint(l), c.lowestAtLeast);
    EXPECT_LE(lowestPoint(l), c.lowestAtMost);
    EXPECT_LT(l.rigidBody->velocity().length(), 0.05f) << "still moving";
  }
}

// A line weighs by its length: a dash dropped on the dog must not pin it like a whole roof would.
TEST_F(LineBody, MassGrowsWithLength) {
  float dashMass = 0;
  for (float length : {0.4f, 4.0f}) {
    start(kOpen);
    drawStroke({{-2, 1}, {-2 + length, 1}});
    ASSERT_EQ(lines().size(), 1u);
    const game::line& l = *lines().front();
    ASSERT_GT(l.massPerUnit, 0);
    EXPECT_NEAR(l.rigidBody->mass(), l.massPerUnit * l.lang, 1e-3) << "length " << length;
    if (dashMass == 0) {
      dashMass = l.rigidBody->mass();
    } else {
      EXPECT_GT(l.rigidBody->mass(), 5 * dashMass);
    }
  }
}

class RoofOverTheDog : public LineBody, public ::testing::WithParamInterface<uint64_t> {};

TEST_P(RoofOverTheDog, StopsTheBeesAndStaysPut) {
  start(kRoof, GetParam());
  ASSERT_EQ(battle().masters.size(), 1u);
  ink::Object& dog = *battle().masters.front().get();
  // A roof from one end of the dog's platform to the other, its legs on the platform.
  drawStroke({{-1.85f, -2.9f}, {-0.5f, -1.4f}, {0.85f, -2.9f}});
  ASSERT_EQ(lines().size(), 1u);
  game::line& l = *lines().front();
  ASSERT_TRUE(battle().drawOver);
  engine().runSeconds(0.5);
  Vec2 settled = l.rigidBody->worldCenterOfMass();
  float settledTurn = l.rigidBody->rotation();
  Vec2 dogCentre = dog.transformPoint({0.5f, 0.4f});
  float nearest = 1e9f;
  int beesSeen = 0;
  // Through the countdown: bees swarm the roof while it holds still.
  for (int frame = 0; frame < 6 * 60; ++frame) {
    engine().runFrames(1);
    for (ink::Object* bee : battle().beeFrame->children()) {
      ++beesSeen;
      nearest = std::min(nearest, ink::distance(bee->position().xy(), dogCentre));
    }
  }
  EXPECT_GT(beesSeen, 0) << "the hive released its bees";
  EXPECT_GT(nearest, 0.6f) << "a bee got under the roof";
  EXPECT_EQ(dog.getComponent<game::head>()->bitNum, 0);
  EXPECT_LT(ink::distance(l.rigidBody->worldCenterOfMass(), settled), 0.25f) << "the roof was pushed away";
  EXPECT_LT(std::fabs(ink::wrapDegrees(l.rigidBody->rotation() - settledTurn)), 10);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RoofOverTheDog, ::testing::Values(1u, 2u, 3u));

}  // namespace
}  // namespace drawing_test
