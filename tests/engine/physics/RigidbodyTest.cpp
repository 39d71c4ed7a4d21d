/*
 * Checks how bodies move and how they stay in step with their scene objects: falling, forces,
 * mass, rotation, teleports, switching off and on, and the split of frame time into fixed steps.
 * Most tests set up components first, run a known number of steps and compare the result with a
 * closed formula. A step lasts 0.02 s, so 50 steps make one second. Where a test must see the body
 * without letting time pass, it syncs transforms instead of stepping.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace ink::testing_physics {
namespace {

constexpr float kDt = PhysicsWorld::kFixedStep;

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, DynamicBoxFallsOntoStaticBoxAndRestsThere) {
  ground();
  Object* box = dynamicBox("box", {4, 4});
  // The simulation is flat, so a z other than 0 shows whether writing the pose back overwrites it.
  box->setPosition({4, 4, 7});
  // Three seconds; the fall of 3 units takes about 0.8, which leaves time to come to rest.
  steps(150);
  auto* rb = box->getComponent<Rigidbody>();
  // Half heights 0.5 + 0.5 above the ground's centre, plus Box2D's polygon skin.
  EXPECT_NEAR(box->position().y, 1.0f, 0.03f);
  EXPECT_NEAR(box->position().x, 4.0f, 1e-3f);
  EXPECT_EQ(box->position().z, 7.0f) << "write-back must keep z";
  EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-3f);
  EXPECT_EQ(rb->position(), box->position().xy());
}

TEST_F(RigidbodyTest, GravityScaleScalesFreeFallIncludingZeroAndNegative) {
  // Box2D's semi-implicit Euler: after n steps dy = -g * scale * dt^2 * n(n+1)/2.
  const int n = 50;
  // For scale 1 the sum is 50 * 51 / 2 = 1275, so the drop is 9.81 * 0.0004 * 1275, about 5.0
  // units, and the speed is 9.81.
  for (float scale : {0.0f, 1.0f, -1.0f, 2.5f}) {
    SCOPED_TRACE(scale);
    Object* o = dynamicBox("body", {0, 20});
    auto* rb = o->getComponent<Rigidbody>();
    rb->setGravityScale(scale);
    steps(n);
    float expected = -9.81f * scale * kDt * kDt * n * (n + 1) / 2.0f;
    // The tolerance grows with the distance, as rounding errors do.
    EXPECT_NEAR(o->position().y - 20.0f, expected, 1e-3f + std::fabs(expected) * 1e-4f);
    EXPECT_NEAR(rb->velocity().y, -9.81f * scale * kDt * n, 1e-3f);
    // The next body starts at the same place, and the one with scale 0 is still there; left
    // active, the two would collide.
    o->setActive(false);
  }
}

TEST_F(RigidbodyTest, AddForceActsForExactlyOneStep) {
  Object* o = dynamicBox("body", {0, 0});
  auto* rb = o->getComponent<Rigidbody>();
  rb->setGravityScale(0);
  rb->setMass(2);
  // Added before the body exists, then again on a live body.
  rb->addForce({10, 0});
  // One step of force gives 10 / 2 * 0.02 = 0.1. Running three steps shows that the force is
  // cleared after the first, or the speed would reach 0.3.
  steps(3);
  EXPECT_NEAR(rb->velocity().x, 10.0f / 2.0f * kDt, 1e-6f);
  // Two forces before one step add up to 8, giving 8 / 2 * 0.02 = 0.08 upward; x must keep its
  // 0.1.
  rb->addForce({0, 4});
  rb->addForce({0, 4});
  steps(3);
  EXPECT_NEAR(rb->velocity().x, 0.1f, 1e-6f);
  EXPECT_NEAR(rb->velocity().y, 8.0f / 2.0f * kDt, 1e-6f);
}

TEST_F(RigidbodyTest, MassIsExplicitWhateverTheColliders) {
  struct Case {
    const char* name;
    std::function<void(Object&)> colliders;
    float mass;  // 0: leave the default
    float expectedMass;
  };
  const std::vector<Case> cases = {
      {"unit box, default", [](Object& o) { o.addComponent<BoxCollider>(); }, 0, 1},
      {"large box, set",
       [](Object& o) {
         o.addComponent<BoxCollider>(Vec2{3, 3});
       },
       2.5f, 2.5f},
      {"trigger only", [](Object& o) { o.addComponent<CircleCollider>(0.5f)->setTrigger(true); }, 0, 1},
      {"bare edge (no area)",
       [](Object& o) {
         o.addComponent<EdgeCollider>(std::vector<Vec2>{{0, 0}, {2, 0}});
       },
       4, 4},
      {"no collider", [](Object&) {}, 3, 3},
  };
  // Mass is read back and also measured through its effect: a force of 6 for one step gives 0.12
  // at mass 1 but 0.048 at mass 2.5. Gravity is off, and a finished body is deactivated so that it
  // can't touch the next one at the same spot.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object* o = object(c.name, {0, 0});
    auto* rb = o->addComponent<Rigidbody>();
    c.colliders(*o);
    if (c.mass > 0) rb->setMass(c.mass);
    rb->setGravityScale(0);
    rb->addForce({6, 0});
    steps(1);
    EXPECT_FLOAT_EQ(rb->mass(), c.expectedMass);
    EXPECT_NEAR(rb->velocity().x, 6.0f / c.expectedMass * kDt, 1e-6f);
    o->setActive(false);
  }
}

TEST_F(RigidbodyTest, MassSurvivesColliderRebuildsAndGravityActsOnTriggerOnlyBodies) {
  Object* o = object("body", {0, 10});
  auto* rb = o->addComponent<Rigidbody>();
  auto* trigger = o->addComponent<CircleCollider>(0.5f);
  trigger->setTrigger(true);
  rb->setMass(2);
  steps(1);
  EXPECT_LT(rb->velocity().y, 0.0f) << "a trigger-only body must still have mass and fall";
  // Changing the shape of a live body makes Box2D's own area-based mass tempting to fall back on;
  // the explicit 2 must hold, so the speed is 4 / 2 * 0.02 = 0.04.
  trigger->setRadius(3);
  rb->setGravityScale(0);
  // Clears the speed gained while falling, so the new force starts from rest.
  rb->setVelocity({});
  rb->addForce({4, 0});
  steps(1);
  EXPECT_NEAR(rb->velocity().x, 4.0f / 2.0f * kDt, 1e-6f);
}

TEST_F(RigidbodyTest, CentreOfMassIsTheAreaWeightedCentroidOfItsColliders) {
  Object* o = object("body", {1, 1});
  auto* rb = o->addComponent<Rigidbody>();
  o->addComponent<BoxCollider>(Vec2{1, 1})->setOffset({-1, 0});
  o->addComponent<BoxCollider>(Vec2{2, 2})->setOffset({2, 0});
  // Triggers do not weigh.
  o->addComponent<CircleCollider>(2.0f)->setTrigger(true);
  rb->setMass(5);
  // Builds the body without a step, since gravity is still on and would move the centre down.
  physics.syncTransforms();
  // (-1 * 1 + 2 * 4) / (1 + 4) = 1.4
  EXPECT_NEAR(rb->worldCenterOfMass().x, 1 + 1.4f, 1e-4f);
  EXPECT_NEAR(rb->worldCenterOfMass().y, 1, 1e-4f);
}

TEST_F(RigidbodyTest, SpinningBodyTurnsAboutItsCentreOfMassWithoutDrifting) {
  Object* o = object("wheel", {4, 5});
  auto* rb = o->addComponent<Rigidbody>();
  rb->setGravityScale(0);
  // Damping would slow the spin, and 50 steps would no longer make exactly half a turn.
  rb->setAngularDamping(0);
  rb->setAngularVelocity(180);
  // The offset separates the centre of mass from the object's origin. A body that turned about its
  // origin would leave the object at (4, 5).
  o->addComponent<BoxCollider>(Vec2{1, 1})->setOffset({1, 0});
  steps(50);
  EXPECT_NEAR(rb->worldCenterOfMass().x, 5.0f, 1e-3f);
  EXPECT_NEAR(rb->worldCenterOfMass().y, 5.0f, 1e-3f);
  // Half a turn about the centre (5, 5) carries the origin from (4, 5) to (6, 5).
  EXPECT_NEAR(o->position().x, 6.0f, 1e-3f);
  // Half a turn may read as 180 or -180.
  EXPECT_NEAR(std::fabs(o->rotation()), 180.0f, 1e-2f);
}

TEST_F(RigidbodyTest, BodyUnderAMirroredParentTurnsTogetherWithItsObject) {
  Object* mirror = object("mirror", {4, 5});
  mirror->setLocalScale({-1, 1, 1});
  Object* o = object("arm", {4, 5}, mirror);
  auto* rb = o->addComponent<Rigidbody>();
  rb->setGravityScale(0);
  rb->setAngularDamping(0);
  rb->setAngularVelocity(90);
  // A bar along the object's local x axis; the mirror shows local +x toward the world's left.
  o->addComponent<BoxCollider>(Vec2{2, 0.2f});
  // Half a second at 90 degrees per second gives 45 degrees.
  steps(25);
  EXPECT_NEAR(rb->rotation(), 45.0f, 0.01f);
  // Wherever the object's frame puts the bar's end, the fixture must be too: (-1, 0) turned 45 degrees.
  Vec2 end = o->transformPoint({0.9f, 0});
  EXPECT_NEAR(end.x, 4 - 0.9f * std::cos(45 * kDegToRad), 1e-3f);
  EXPECT_NEAR(end.y, 5 - 0.9f * std::sin(45 * kDegToRad), 1e-3f);
  // The point is 0.9 along a bar of half length 1, so it is inside only if the collider is
  // mirrored as the object is. The second point is 0.9 across the bar, whose half height is 0.1.
  EXPECT_TRUE(inside(end));
  EXPECT_FALSE(inside(o->transformPoint({0, 0.9f})));
}

TEST_F(RigidbodyTest, NestedBodiesEachKeepTheirOwnPose) {
  Object* parent = object("parent", {0, 10});
  Object* child = object("child", {3, 10}, parent);
  // The child's body first, so a write-back in creation order would let the parent drag it twice.
  child->addComponent<Rigidbody>();
  child->addComponent<CircleCollider>(0.2f);
  parent->addComponent<Rigidbody>();
  parent->addComponent<CircleCollider>(0.2f);
  // Half a second of falling takes the parent down about 1.28 units to 8.72. A child that also
  // inherited its parent's movement would end about 2.55 lower than it began instead of level with
  // it.
  steps(25);
  EXPECT_LT(parent->position().y, 9.0f);
  EXPECT_NEAR(child->position().y, parent->position().y, 1e-4f);
  EXPECT_NEAR(child->position().x, 3.0f, 1e-4f);
}

TEST_F(RigidbodyTest, MovingTheObjectTeleportsTheBody) {
  Object* o = dynamicBox("body", {0, 10});
  auto* rb = o->getComponent<Rigidbody>();
  steps(10);
  Vec2 v = rb->velocity();
  o->setPosition({5, 3, 0});
  o->setRotation(30);
  // Syncing applies the new pose but runs no step, so gravity can't alter the velocity compared
  // below.
  physics.syncTransforms();
  EXPECT_EQ(rb->position(), Vec2(5, 3));
  EXPECT_NEAR(rb->rotation(), 30.0f, 1e-4f);
  EXPECT_EQ(rb->velocity(), v) << "a teleport keeps the velocity";
  // The previous pose must be replaced along with the current one, or halfway interpolation would
  // draw the body between the two places.
  EXPECT_EQ(rb->interpolatedPosition(0.5f), Vec2(5, 3)) << "no sliding from the old pose";
  EXPECT_TRUE(inside({5, 3}));
  // Two units up is clear of the box, whose corners reach about 0.71 from its centre.
  EXPECT_FALSE(inside(o->position().xy() + Vec2{0, 2}));
}

TEST_F(RigidbodyTest, InactiveOrUnsimulatedBodiesStopAndResume) {
  Object* o = dynamicBox("body", {0, 10});
  auto* rb = o->getComponent<Rigidbody>();
  // Both switches must behave alike. They act on the same body in turn, so the height is read
  // afresh in each pass.
  for (auto toggle : std::vector<std::function<void(bool)>>{[&](bool on) { o->setActive(on); },
                                                            [&](bool on) { rb->setSimulated(on); }}) {
    toggle(false);
    float y = o->position().y;
    steps(10);
    EXPECT_EQ(o->position().y, y);
    // While switched off the body must also vanish from queries, not just stand still.
    EXPECT_FALSE(inside(o->position().xy()));
    toggle(true);
    steps(10);
    EXPECT_LT(o->position().y, y);
    EXPECT_TRUE(inside(o->position().xy()));
  }
}

TEST_F(RigidbodyTest, KinematicFollowsItsVelocityAndStaticStays) {
  Object* k = dynamicBox("kinematic", {0, 5});
  auto* krb = k->getComponent<Rigidbody>();
  krb->setType(BodyType::Kinematic);
  krb->setVelocity({1, 0});
  Object* s = object("static", {3, 5});
  s->addComponent<Rigidbody>(BodyType::Static);
  s->addComponent<BoxCollider>();
  // One second at speed 1 moves the kinematic body exactly 1 unit; its y stays at 5 because
  // gravity doesn't act on it.
  steps(50);
  EXPECT_NEAR(k->position().x, 1.0f, 1e-4f);
  EXPECT_NEAR(k->position().y, 5.0f, 1e-6f);
  EXPECT_EQ(s->position().xy(), Vec2(3, 5));
  EXPECT_STREQ(krb->bodyTypeName(), "kinematic");
  EXPECT_EQ(bodyTypeFromName("static"), BodyType::Static);
  // An unknown name yields no value rather than a default type, and the bad name appears in the
  // log.
  EXPECT_EQ(bodyTypeFromName("floaty"), std::nullopt);
  EXPECT_TRUE(log.contains("floaty"));
}

TEST_F(RigidbodyTest, AdvanceRunsFixedStepsAndDropsTheBacklog) {
  Object* o = dynamicBox("body", {0, 100});
  auto* rb = o->getComponent<Rigidbody>();
  // Half a step is saved up and none runs. Adding 0.02 makes 0.03, which pays for one step and
  // leaves 0.01, so the alpha is 0.5 both times.
  physics.advance(0.01f);
  EXPECT_EQ(physics.stepCount(), 0u);
  EXPECT_NEAR(physics.interpolationAlpha(), 0.5f, 1e-4f);
  physics.advance(0.02f);
  EXPECT_EQ(physics.stepCount(), 1u);
  EXPECT_NEAR(physics.interpolationAlpha(), 0.5f, 1e-4f);
  // Alpha blends from the pose before the last step to the pose after it, so 0.5 lies between the
  // starting height and the current one, and 1 is the current pose itself.
  Vec2 mid = rb->interpolatedPosition(0.5f);
  EXPECT_GT(mid.y, rb->position().y);
  EXPECT_LT(mid.y, 100.0f + 1e-6f);
  EXPECT_EQ(rb->interpolatedPosition(1.0f), rb->position());

  // A full second is worth about 50 steps, but a single call is capped. If the unpaid time were
  // kept, the zero-length call after it would run more steps.
  physics.advance(1.0f);
  EXPECT_EQ(physics.stepCount(), 1u + PhysicsWorld::kMaxStepsPerFrame);
  physics.advance(0.0f);
  EXPECT_EQ(physics.stepCount(), 1u + PhysicsWorld::kMaxStepsPerFrame) << "the backlog must be dropped";
  // Sixty frames of 1/60 s make one second, so 50 steps. A frame is shorter than a step, and the
  // count comes out right only if the remainder carries over between frames.
  for (int frame = 0; frame < 60; ++frame) physics.advance(1.0f / 60.0f);
  EXPECT_EQ(physics.stepCount(), 1u + PhysicsWorld::kMaxStepsPerFrame + 50u);
}

}  // namespace
}  // namespace ink::testing_physics
