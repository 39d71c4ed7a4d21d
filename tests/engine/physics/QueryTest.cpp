/*
 * Checks ray, circle and overlap queries against one fixed row of shapes, built anew for each
 * test. No test here runs a step, so a query must itself bring the simulation up to date with the
 * scene before it answers. Expected distances follow from the shapes' sizes, and cases differ by
 * layer mask, trigger flag and start point.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace ink::testing_physics {
namespace {

// Along the x axis: a box on layer A at x = 2, one on layer B at x = 4, a trigger at x = 6,
// and a many-fixture edge line across x = 8.
class QueryTest : public PhysicsTest {
 protected:
  // A default box is 1 by 1, so the near faces lie at x = 1.5, 3.5 and 5.5. The trigger and the
  // line get no layer of their own and answer to the "Default" mask.
  QueryTest() {
    layerA = physics.layers().define("A");
    layerB = physics.layers().define("B");
    boxA = object("a", {2, 0});
    boxA->setLayer(layerA);
    boxA->addComponent<BoxCollider>();
    boxB = object("b", {4, 0});
    boxB->setLayer(layerB);
    boxB->addComponent<Rigidbody>(BodyType::Kinematic);
    boxB->addComponent<BoxCollider>();
    trigger = object("trigger", {6, 0});
    trigger->addComponent<BoxCollider>()->setTrigger(true);
    line = object("line", {8, 0});
    // The radius of 0.1 puts the near side at x = 7.9. Two of the four segments meet at y = 0,
    // right on the ray's path, so a query that reported fixtures instead of colliders would list
    // the line twice.
    line->addComponent<EdgeCollider>(std::vector<Vec2>{{0, -1}, {0, -0.5f}, {0, 0}, {0, 0.5f}, {0, 1}}, 0.1f);
  }
  int layerA = 0, layerB = 0;
  Object *boxA = nullptr, *boxB = nullptr, *trigger = nullptr, *line = nullptr;
};

TEST_F(QueryTest, RaycastsHonourMasksTriggersAndSortByDistance) {
  struct Case {
    const char* name;
    Vec2 origin;
    uint32_t mask;
    bool triggers;
    std::vector<float> hitXs;
  };
  const uint32_t all = ~0u;
  const std::vector<Case> cases = {
      {"everything", {0, 0}, all, true, {1.5f, 3.5f, 5.5f, 7.9f}},
      {"no triggers", {0, 0}, all, false, {1.5f, 3.5f, 7.9f}},
      {"layer B only", {0, 0}, 1u << layerB, true, {3.5f}},
      {"A and Default", {0, 0}, physics.layers().mask({"A", "Default"}), true, {1.5f, 5.5f, 7.9f}},
      {"starting inside A skips A", {2, 0}, all, false, {3.5f, 7.9f}},
      {"nothing on the path", {0, 3}, all, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The direction has length 2 on purpose: distances must still come out in world units, with 10
    // as the full range. The hit at 3.5 from the origin has distance 3.5 and fraction 0.35.
    auto hits = physics.raycastAll(c.origin, {2, 0}, 10, c.mask, c.triggers);
    ASSERT_EQ(hits.size(), c.hitXs.size());
    for (size_t i = 0; i < hits.size(); ++i) {
      EXPECT_NEAR(hits[i].point.x, c.hitXs[i], 1e-3f);
      EXPECT_NEAR(hits[i].distance, c.hitXs[i] - c.origin.x, 1e-3f);
      EXPECT_NEAR(hits[i].fraction, hits[i].distance / 10, 1e-4f);
      EXPECT_NEAR(hits[i].normal.x, -1, 1e-3f);
    }
    // The single raycast must agree with the first entry of the sorted list, and miss exactly when
    // that list is empty.
    RaycastHit nearest = physics.raycast(c.origin, {1, 0}, 10, c.mask, c.triggers);
    ASSERT_EQ(nearest.hit, !c.hitXs.empty());
    if (nearest) {
      EXPECT_NEAR(nearest.point.x, c.hitXs.front(), 1e-3f);
    }
  }
  RaycastHit hitB = physics.raycast({0, 0}, {1, 0}, 10, 1u << layerB);
  EXPECT_EQ(hitB.object.get(), boxB);
  EXPECT_EQ(hitB.rigidbody.get(), boxB->getComponent<Rigidbody>());
  EXPECT_EQ(hitB.collider.get(), boxB->getComponent<Collider>());
  // The near face of A is at 1.5, just out of reach of 1.4.
  EXPECT_FALSE(physics.raycast({0, 0}, {1, 0}, 1.4f).hit) << "stops at the given distance";
}

TEST_F(QueryTest, QueriesSeeObjectsMovedSinceTheLastStep) {
  boxA->setPosition({2, 3, 0});
  RaycastHit hit = physics.raycast({0, 3}, {1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.object.get(), boxA);
  // B now covers x = 0.5 to 1.5 and stands in front of A, whose near face is at 1.5, so the same
  // ray must change its answer.
  boxB->setPosition({1, 3, 0});
  EXPECT_EQ(physics.raycast({0, 3}, {1, 0}, 10).object.get(), boxB);
}

TEST_F(QueryTest, CircleCastFindsTheFirstShapeInItsPath) {
  struct Case {
    const char* name;
    Vec2 origin;
    Vec2 dir;
    uint32_t mask;
    Object* expected;
    float distance;
    bool headOn;
  };
  // With radius 0.4 the circle's centre stops 0.4 before a face: 1.5 - 0.4 = 1.1 for A, and 5 -
  // 0.5 - 0.4 = 4.1 going down onto B. At y = 0.8 the centre passes 0.3 above A's top, so it meets
  // the corner at 1.5 - sqrt(0.16 - 0.09), about 1.235. At y = 1.6 the circle's lowest point is
  // 1.2, above the line's top at 1.1.
  const std::vector<Case> cases = {
      {"along the row", {0, 0}, {1, 0}, ~0u, boxA, 1.1f, true},
      {"clipping a corner", {0, 0.8f}, {1, 0}, ~0u, boxA, 1.5f - std::sqrt(0.4f * 0.4f - 0.3f * 0.3f), false},
      {"over everything", {0, 1.6f}, {1, 0}, ~0u, nullptr, 0, false},
      {"masked past A", {0, 0}, {1, 0}, 1u << layerB, boxB, 3.1f, true},
      {"already overlapping", {2.8f, 0}, {1, 0}, ~0u, boxA, 0.0f, false},
      {"down onto B", {4, 5}, {0, -1}, ~0u, boxB, 4.1f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit = physics.circleCast(c.origin, 0.4f, c.dir, 10, c.mask);
    ASSERT_EQ(hit.hit, c.expected != nullptr);
    if (!hit) continue;
    EXPECT_EQ(hit.object.get(), c.expected);
    // Box2D stops a shape cast a little before contact and counts its polygon skin.
    EXPECT_NEAR(hit.distance, c.distance, 0.02f);
    // On a corner the normal slants, and for a circle that starts inside a shape no normal is
    // checked.
    if (c.headOn) {
      EXPECT_NEAR(dot(hit.normal, c.dir), -1.0f, 1e-3f);
    }
    // The contact point lies on the circle's rim, one radius from where the centre stopped. A cast
    // that starts in overlap has travelled nowhere, so its point is left unchecked.
    if (c.distance > 0) {
      EXPECT_NEAR(distance(hit.point, c.origin + c.dir * hit.distance), 0.4f, 0.02f);
    }
  }
}

TEST_F(QueryTest, OverlapsReportEachColliderOnce) {
  // Sorted, so the comparison doesn't depend on the order in which colliders are found. Duplicates
  // are kept, which is what exposes a collider reported twice.
  auto names = [](const std::vector<Ref<Collider>>& found) {
    std::vector<std::string> out;
    for (const auto& c : found) out.push_back(c->object().name());
    std::sort(out.begin(), out.end());
    return out;
  };
  using Names = std::vector<std::string>;
  // The circle spans x = 2.4 to 3.6 and so reaches 0.1 into both boxes.
  EXPECT_EQ(names(physics.overlapCircle({3, 0}, 0.6f)), (Names{"a", "b"}));
  EXPECT_EQ(names(physics.overlapCircle({3, 0}, 0.6f, 1u << layerA)), (Names{"a"}));
  // Spans x = 6.3 to 8.7: it cuts the trigger's right side at 6.5 and covers several segments of
  // the line, which must still count once.
  EXPECT_EQ(names(physics.overlapCircle({7.5f, 0}, 1.2f)), (Names{"line", "trigger"}));
  EXPECT_EQ(names(physics.overlapCircle({7.5f, 0}, 1.2f, ~0u, false)), (Names{"line"}));
  EXPECT_EQ(names(physics.overlapCircle({3, 2}, 0.5f)), Names{});
  // Within 0.1 of two neighbouring segments, since their shared end is 0.05 away.
  EXPECT_EQ(names(physics.overlapPoint({8, 0.05f})), (Names{"line"}));
  EXPECT_EQ(names(physics.overlapPoint({6.2f, 0.2f}, ~0u, false)), Names{});
}

TEST_F(QueryTest, BadQueryArgumentsAreLoggedAndMiss) {
  // Negative distance, zero direction, zero radius and negative radius: four bad calls, hence at
  // least four log records below.
  EXPECT_FALSE(physics.raycast({0, 0}, {1, 0}, -1).hit);
  EXPECT_FALSE(physics.raycast({0, 0}, {0, 0}, 5).hit);
  EXPECT_FALSE(physics.circleCast({0, 0}, 0, {1, 0}, 5).hit);
  EXPECT_TRUE(physics.overlapCircle({2, 0}, -1).empty());
  EXPECT_GE(log.count(""), 4);
  for (const auto& r : log.records()) EXPECT_EQ(r.tag, "PHYSICS");
}

}  // namespace
}  // namespace ink::testing_physics
