/*
 * Checks that a spring pulls or pushes a body to its rest length, that its stiffness follows the
 * body's mass, and that it copes with a change or loss of the body at its other end. Settings are
 * made on the component, and the joint itself appears or changes when the simulation next steps.
 * Each test therefore steps long enough for the motion to die down before it measures.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace ink::testing_physics {
namespace {

using SpringJointTest = PhysicsTest;

TEST_F(SpringJointTest, SettlesAtItsRestLengthFromEitherSide) {
  struct Case {
    const char* name;
    std::optional<float> distance;  // nullopt: measured when built
    float frequency;
    float expectedDistance;
  };
  // The body starts at the origin and the anchor is 3 away, so a rest length of 1 begins
  // stretched, 5 begins compressed, and a measured one comes out as 3.
  for (const Case& c :
       {Case{"measured rest length holds still", std::nullopt, 2, 3}, Case{"stretched spring pulls in", 1.0f, 2, 1},
        Case{"compressed spring pushes out", 5.0f, 2, 5}, Case{"frequency 0 is a rod", 1.0f, 0, 1}}) {
    SCOPED_TRACE(c.name);
    // A scene and simulation for each case, so that bodies from earlier cases can't interfere.
    World scene;
    PhysicsWorld sim(scene);
    Object* o = scene.createObject("floater");
    auto* rb = o->addComponent<Rigidbody>();
    rb->setGravityScale(0);
    o->addComponent<CircleCollider>(0.2f);
    auto* spring = o->addComponent<SpringJoint>();
    spring->setConnectedAnchor({3, 0});
    spring->setFrequency(c.frequency);
    // Critical damping: the body settles without swinging, well within the 250 steps, or five
    // seconds.
    spring->setDampingRatio(1);
    if (c.distance) spring->setDistance(*c.distance);
    for (int i = 0; i < 250; ++i) sim.step();
    EXPECT_TRUE(spring->hasJoint());
    EXPECT_NEAR(spring->distance(), c.expectedDistance, 1e-4f);
    EXPECT_NEAR(distance(o->position().xy(), {3, 0}), c.expectedDistance, 0.01f);
    // Both ends start on the x axis, so a sideways drift would betray a wrong force direction.
    EXPECT_NEAR(o->position().y, 0.0f, 1e-3f);
  }
}

TEST_F(SpringJointTest, HangingStretchMatchesFrequencyWithTheExplicitMass) {
  Object* o = object("weight", {0, 4});
  auto* rb = o->addComponent<Rigidbody>();
  o->addComponent<BoxCollider>(Vec2{0.5f, 0.5f});
  auto* spring = o->addComponent<SpringJoint>();
  spring->setAnchor({0, 0.25f});
  spring->setConnectedAnchor({0, 5.25f});
  spring->setFrequency(2);
  spring->setDampingRatio(1);
  // Builds the joint at the default mass. The body's anchor is at y = 4.25 and the fixed one at
  // 5.25, so the measured rest length is 1.
  steps(2);
  EXPECT_NEAR(spring->distance(), 1.0f, 1e-4f);
  // Set after the joint exists: stiffness must follow, or the stretch would triple.
  rb->setMass(3);
  steps(300);
  // k = m (2 pi f)^2, so the stretch m g / k does not depend on the mass.
  float stretch = 9.81f / std::pow(2 * kPi * 2, 2.0f);
  EXPECT_NEAR(o->position().y, 4 - stretch, 0.005f);
}

TEST_F(SpringJointTest, FollowsConnectedBodyChangesAndLetsGoWhenItDies) {
  Object* left = object("left", {-4, 0});
  auto* leftBody = left->addComponent<Rigidbody>(BodyType::Static);
  Object* right = object("right", {4, 0});
  auto* rightBody = right->addComponent<Rigidbody>(BodyType::Kinematic);
  Object* o = object("floater", {0, 0});
  o->addComponent<Rigidbody>()->setGravityScale(0);
  o->addComponent<CircleCollider>(0.2f);
  auto* spring = o->addComponent<SpringJoint>();
  spring->setDampingRatio(1);
  // Set explicitly, so that swapping the connected body can't change it. With the anchor at (4, 0)
  // the floater comes to rest at x = 3.5.
  spring->setDistance(0.5f);
  spring->setConnectedBody(rightBody);
  steps(200);
  EXPECT_NEAR(o->position().x, 3.5f, 0.02f);
  spring->setConnectedBody(leftBody);
  // Anchors are in the connected body's frame.
  spring->setConnectedAnchor({0, 1});
  steps(250);
  EXPECT_NEAR(distance(o->position().xy(), {-4, 1}), 0.5f, 0.02f);
  // Swapping the body and moving the anchor must replace the old joint, not leave a second one
  // behind.
  EXPECT_EQ(physics.jointCount(), 1);

  // The spring still names this body when it goes. One more step must find the joint gone and not
  // put it back.
  left->destroy();
  world.runDestruction();
  steps(1);
  EXPECT_FALSE(spring->hasJoint());
  EXPECT_EQ(physics.jointCount(), 0);
  spring->setConnectedBody(nullptr);
  // With no body connected the anchor is a world position, and the spring can form a joint again.
  spring->setConnectedAnchor({0, -3});
  steps(1);
  EXPECT_TRUE(spring->hasJoint()) << "nullptr anchors to the world";
}

}  // namespace
}  // namespace ink::testing_physics
