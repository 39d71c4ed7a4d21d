#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "PhysicsFixture.h"

namespace ink::testing_physics {
namespace {

using ColliderTest = PhysicsTest;

// Counter-clockwise, with the right angle at the origin: a local point with positive coordinates
// is inside while x + y is below 1. Mirroring across either axis moves it, so a lost mirror shows
// up in the probes.
const std::vector<Vec2> kTriangle = {{0, 0}, {1, 0}, {0, 1}};

TEST_F(ColliderTest, PolygonFollowsEveryTransformUpTheChainIncludingMirroring) {
  struct Case {
    const char* name;
    bool parentBody;
    Vec2 parentScale;
    float parentRotation;
    Vec2 childScale;
    float childRotation;
  };
  const std::vector<Case> cases = {
      {"child mirrored, own static body", false, {1, 1}, 0, {-1, 1}, 0},
      {"child mirrored, on the parent's body", true, {1, 1}, 0, {-1, 1}, 0},
      {"parent mirrored in y and scaled", true, {2, -2}, 0, {1, 1}, 0},
      {"parent rotated, child mirrored and rotated", false, {1.5f, 1.5f}, 90, {-1, 1}, 30},
      {"both mirrored (no net mirror)", true, {-1, 1}, 0, {-1, 1}, 0},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    x += 10;
    Object* parent = object("parent", {x, 5});
    parent->setLocalScale({c.parentScale, 1});
    parent->setLocalRotation(c.parentRotation);
    // With a body here the child's polygon belongs to the parent's body and must be expressed in
    // that body's frame; without one the collider is static on its own.
    if (c.parentBody) parent->addComponent<Rigidbody>(BodyType::Static);
    Object* child = object("child", {x + 0.5f, 5.5f}, parent);
    child->setLocalScale({c.childScale, 1});
    child->setLocalRotation(c.childRotation);
    child->addComponent<PolygonCollider>(kTriangle);
    // Inside the local triangle, and its mirror image across the local y axis (outside it).
    EXPECT_TRUE(inside(child->transformPoint({0.25f, 0.25f})));
    EXPECT_TRUE(inside(child->transformPoint({0.6f, 0.3f})));
    EXPECT_FALSE(inside(child->transformPoint({-0.25f, 0.25f})));
    EXPECT_FALSE(inside(child->transformPoint({0.6f, 0.6f})));
    parent->setActive(false);
  }
}

// Syncs reuse the poses they worked out while nothing in the chain moved: every way a grandparent
// or the parent changes after the first sync must still carry the fixture along, on the collider's
// own static body and on a body higher up.
TEST_F(ColliderTest, FollowsEachLaterChangeAboveIt) {
  struct Change {
    const char* name;
    std::function<void(Object& top, Object& parent, Object& elsewhere)> apply;
    Vec2 inside, outside;  // world points after the change
  };
  const std::vector<Change> changes = {
      {"top moved", [](Object& t, Object&, Object&) { t.setLocalPosition({3, 0, 0}); }, {3.25f, 0.25f}, {0.25f, 0.25f}},
      {"top turned", [](Object& t, Object&, Object&) { t.setLocalRotation(180); }, {-0.25f, -0.25f}, {0.25f, 0.25f}},
      {"top scaled", [](Object& t, Object&, Object&) { t.setLocalScale({3, 3, 1}); }, {2.0f, 0.5f}, {3.5f, 0.5f}},
      {"parent placed in the world", [](Object&, Object& p, Object&) { p.setPosition({0, -4, 0}); },
       {0.25f, -3.75f}, {0.25f, 0.25f}},
      {"parent moved under another", [](Object&, Object& p, Object& e) { p.setParent(&e, false); },
       {20.25f, 0.25f}, {0.25f, 0.25f}},
  };
  for (bool bodyOnTop : {false, true}) {
    for (const Change& c : changes) {
      SCOPED_TRACE(std::string(c.name) + (bodyOnTop ? ", body on top" : ", own body"));
      World w;
      PhysicsWorld p{w};
      Object* top = w.createObject("top");
      if (bodyOnTop) top->addComponent<Rigidbody>(BodyType::Static);
      Object* parent = w.createObject("parent", top);
      Object* child = w.createObject("child", parent);
      child->addComponent<PolygonCollider>(kTriangle);
      Object* elsewhere = w.createObject("elsewhere");
      elsewhere->setLocalPosition({20, 0, 0});
      auto in = [&](Vec2 q) { return !p.overlapPoint(q).empty(); };
      p.step();
      ASSERT_TRUE(in({0.25f, 0.25f}));
      p.step();
      c.apply(*top, *parent, *elsewhere);
      EXPECT_TRUE(in(c.inside));
      EXPECT_FALSE(in(c.outside));
      p.step();
      EXPECT_TRUE(in(c.inside));
    }
  }
}

// Mirroring reverses the triangle's winding, and outward normals follow from winding, so this
// checks which way the surface faces. Point probes can't report that.
TEST_F(ColliderTest, MirroredPolygonIsSolidToRays) {
  Object* o = object("tri", {4, 5});
  o->setLocalScale({-1, 1, 1});
  o->addComponent<PolygonCollider>(kTriangle);
  // World triangle (4,5) (3,5) (4,6): its slanted face is x = 3 + (y - 5), facing up-left.
  RaycastHit hit = physics.raycast({1, 5.25f}, {1, 0}, 5);
  ASSERT_TRUE(hit);
  // At y = 5.25 the face is at x = 3 + 0.25, and its outward normal is (-1, 1) / sqrt(2).
  EXPECT_NEAR(hit.point.x, 3.25f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -0.7071f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 0.7071f, 1e-3f);
  EXPECT_EQ(hit.object.get(), o);
}

TEST_F(ColliderTest, ConcaveAndManySidedPathsCollideWhereTheyShould) {
  Object* l = object("L", {0, 0});
  // An L: the notch at the top right (1..2, 1..2) is empty. Clockwise on purpose.
  auto* poly = l->addComponent<PolygonCollider>(std::vector<Vec2>{{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}});
  std::vector<Vec2> ring;
  for (int i = 0; i < 12; ++i) {
    float a = static_cast<float>(i) * kPi / 6;
    ring.push_back({10 + std::cos(a), std::sin(a)});
  }
  // Path 0 is the L given at creation. Index 1 is one past the end, so this adds a path instead of
  // replacing the L.
  poly->setPath(1, ring);
  EXPECT_EQ(poly->pathCount(), 2);
  // (10, -0.9) sits just within the ring's corner at 270 degrees. A ring cut to its first eight
  // points would end at 210 degrees and leave that probe outside.
  for (Vec2 p : {Vec2{0.5f, 1.5f}, Vec2{1.5f, 0.5f}, Vec2{0.5f, 0.5f}, Vec2{10, 0}, Vec2{10.9f, 0}, Vec2{10, -0.9f}}) {
    EXPECT_TRUE(inside(p)) << p.x << "," << p.y;
  }
  for (Vec2 p : {Vec2{1.5f, 1.5f}, Vec2{1.9f, 1.9f}, Vec2{2.1f, 0.5f}, Vec2{10.8f, 0.8f}}) {
    EXPECT_FALSE(inside(p)) << p.x << "," << p.y;
  }
  EXPECT_GE(poly->fixtureCount(), 5) << "the L is split, the 12-gon is too many vertices for one polygon";
}

// A case gets a new box at the origin, applies its change and probes at once, with no step or sync
// call in between, so the query itself has to pick up the change.
TEST_F(ColliderTest, ChangesAfterCreationAreRebuiltBeforeTheNextQuery) {
  struct Case {
    const char* name;
    std::function<void(Object&, BoxCollider&)> change;
    Vec2 nowInside;
    Vec2 nowOutside;
  };
  // Twice the size and without a collider of its own. Keeping the world pose leaves the box at the
  // origin and (20, 20) empty. Taking the parent's frame centres it on (20, 20) with half extent 2
  // * 0.5 = 1, so (20.9, 20.9) is inside only if the parent's scale is applied.
  Object* elsewhere = object("elsewhere", {20, 20});
  elsewhere->setLocalScale({2, 2, 1});
  const std::vector<Case> cases = {
      {"size",
       [](Object&, BoxCollider& b) {
         b.setSize({3, 1});
       },
       {1.2f, 0},
       {0, 0.7f}},
      {"offset",
       [](Object&, BoxCollider& b) {
         b.setOffset({0, 5});
       },
       {0, 5},
       {0, 0}},
      {"position",
       [](Object& o, BoxCollider&) {
         o.setPosition({3, 3, 0});
       },
       {3, 3},
       {0, 0}},
      {"scale",
       [](Object& o, BoxCollider&) {
         o.setLocalScale({1, 4, 1});
       },
       {0, 1.8f},
       {0.7f, 0}},
      {"rotation",
       [](Object& o, BoxCollider& b) {
         // A square would look the same after a quarter turn. For this bar the half length 1.5 now
         // runs along y and the half thickness 0.1 along x.
         b.setSize({3, 0.2f});
         o.setRotation(90);
       },
       {0, 1.3f},
       {1.3f, 0}},
      {"reparent, keeping the world pose",
       [&](Object& o, BoxCollider&) { o.setParent(elsewhere, true); },
       {0, 0},
       {20, 20}},
      {"reparent, taking the parent's frame",
       [&](Object& o, BoxCollider&) { o.setParent(elsewhere, false); },
       {20.9f, 20.9f},
       {0, 0}},
      {"disabled", [](Object&, BoxCollider& b) { b.setEnabled(false); }, {100, 100}, {0, 0}},
      {"object inactive", [](Object& o, BoxCollider&) { o.setActive(false); }, {100, 100}, {0, 0}},
  };
  // The last two cases leave no box to be inside of. Their nowInside point hits this marker
  // instead, which also shows that queries still find other colliders.
  object("marker", {100, 100})->addComponent<CircleCollider>(0.1f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object* o = object("box", {0, 0});
    auto* box = o->addComponent<BoxCollider>();
    // Also makes the shape exist before the change. Without this query a case could pass by
    // building the shape for the first time from the changed values.
    ASSERT_TRUE(inside({0, 0}));
    c.change(*o, *box);
    EXPECT_TRUE(inside(c.nowInside));
    EXPECT_FALSE(inside(c.nowOutside));
    o->setActive(false);
    o->setParent(nullptr);
  }
}

TEST_F(ColliderTest, MovesToTheNearestRigidbodyWhenOneAppears) {
  Object* crate = object("crate", {0, 10});
  crate->addComponent<BoxCollider>();
  Object* handle = object("handle", {5, 10});
  handle->addComponent<CircleCollider>(0.3f);
  // Gives both colliders their own bodies before the Rigidbody exists, so the later steps have to
  // move existing fixtures, not just create them in the right place.
  physics.syncTransforms();
  EXPECT_EQ(physics.bodyCount(), 2) << "one static body each";
  crate->addComponent<Rigidbody>();
  handle->setParent(crate);
  steps(25);
  EXPECT_EQ(physics.bodyCount(), 1) << "both now ride on the crate's body";
  EXPECT_LT(crate->position().y, 9.0f);
  EXPECT_EQ(handle->getComponent<Collider>()->attachedRigidbody(), crate->getComponent<Rigidbody>());
  EXPECT_TRUE(inside(handle->position().xy()));
  EXPECT_FALSE(inside({5, 10}));
}

TEST_F(ColliderTest, ReenabledColliderCollidesAgain) {
  Object* o = object("box", {0, 0});
  auto* box = o->addComponent<BoxCollider>();
  physics.syncTransforms();
  int fixtures = physics.fixtureCount();
  box->setEnabled(false);
  physics.syncTransforms();
  EXPECT_EQ(physics.fixtureCount(), fixtures - 1);
  box->setEnabled(true);
  EXPECT_TRUE(inside({0, 0}));
}

// The radius uses the larger absolute scale, 0.5 * |-2| = 1, even along x where the scale is 1.
// The offset keeps the sign, so (0, 1) lands at (0, -2), and 0.9 and 1.1 bracket the radius.
TEST_F(ColliderTest, CircleRadiusScalesWithTheLargerAxis) {
  Object* o = object("circle", {0, 0});
  o->setLocalScale({1, -2, 1});
  o->addComponent<CircleCollider>(0.5f)->setOffset({0, 1});
  EXPECT_TRUE(inside({0, -2}));
  EXPECT_TRUE(inside({0.9f, -2}));
  EXPECT_FALSE(inside({1.1f, -2}));
}

TEST_F(ColliderTest, CapsuleRestsOnItsRoundEndAndIsRounded) {
  struct Case {
    CapsuleDirection direction;
    Vec2 size;
    float restingHalfHeight;
  };
  ground();
  float x = 1;
  for (const Case& c : {Case{CapsuleDirection::Vertical, {0.5f, 1.5f}, 0.75f},
                        Case{CapsuleDirection::Horizontal, {1.5f, 0.5f}, 0.25f}}) {
    Object* o = object("capsule", {x, 3});
    x += 3;
    auto* rb = o->addComponent<Rigidbody>();
    // Keeps the vertical capsule from tipping over and resting at a different height.
    rb->setFixedRotation(true);
    auto* cap = o->addComponent<CapsuleCollider>(c.size, c.direction);
    SCOPED_TRACE(cap->directionName());
    steps(150);
    EXPECT_NEAR(o->position().y, 0.5f + c.restingHalfHeight, 0.02f);
    // The corners of the size box are cut off, the ends of the long axis are not.
    Vec2 centre = o->position().xy();
    Vec2 half = c.size * 0.5f;
    // For the vertical capsule this is (0.23, 0.73) from the centre, about 0.33 from the end cap's
    // centre at (0, 0.5) and so beyond its 0.25 radius.
    EXPECT_FALSE(inside(centre + Vec2{half.x - 0.02f, half.y - 0.02f}));
    Vec2 end = c.direction == CapsuleDirection::Vertical ? Vec2{0, half.y - 0.02f} : Vec2{half.x - 0.02f, 0};
    EXPECT_TRUE(inside(centre + end));
  }
}

TEST_F(ColliderTest, MovingCapsuleIsOneShapeAndRaysMeetItsRoundSurfaceEitherWay) {
  // A standing capsule and a floating one, both horizontal, 1.5 long and 0.5 thick.
  Object* standing = object("standing", {2, 2});
  auto* still = standing->addComponent<CapsuleCollider>(Vec2{1.5f, 0.5f}, CapsuleDirection::Horizontal);
  Object* floating = object("floating", {6, 2});
  floating->addComponent<Rigidbody>()->setGravityScale(0);
  auto* moving = floating->addComponent<CapsuleCollider>(Vec2{1.5f, 0.5f}, CapsuleDirection::Horizontal);
  steps(1);
  // The swarm of bees is many moving capsules: one shape each; a standing one is a box and two circles.
  EXPECT_EQ(moving->fixtureCount(), 1);
  EXPECT_EQ(still->fixtureCount(), 3);
  for (float cx : {2.0f, 6.0f}) {
    SCOPED_TRACE(cx);
    // From the left along the axis: the round end's tip; from above over the straight part: its flat side;
    // from above over the end cap, 0.2 beyond the core: the cap's curve, lower than the flat side.
    RaycastHit tip = physics.raycast({cx - 2, 2}, {1, 0}, 3);
    ASSERT_TRUE(tip.hit);
    EXPECT_NEAR(tip.point.x, cx - 0.75f, 0.01f);
    RaycastHit side = physics.raycast({cx, 4}, {0, -1}, 3);
    ASSERT_TRUE(side.hit);
    EXPECT_NEAR(side.point.y, 2.25f, 0.01f);
    RaycastHit cap = physics.raycast({cx + 0.7f, 4}, {0, -1}, 3);
    ASSERT_TRUE(cap.hit);
    EXPECT_NEAR(cap.point.y, 2 + std::sqrt(0.25f * 0.25f - 0.2f * 0.2f), 0.01f);
  }
}

TEST_F(ColliderTest, MovingCapsulesCollideWithEachOther) {
  // End on, where a capsule's round end meets the other's: Box2D's edge-with-radius would miss this.
  ground();
  Object* below = object("below", {4, 1.3f});
  below->addComponent<Rigidbody>()->setFixedRotation(true);
  auto* bottom = below->addComponent<CapsuleCollider>(Vec2{0.5f, 1.5f});
  Object* above = object("above", {4.1f, 4});
  above->addComponent<Rigidbody>()->setFixedRotation(true);
  auto* top = above->addComponent<CapsuleCollider>(Vec2{0.5f, 1.5f});
  steps(200);
  EXPECT_NEAR(below->position().y, 1.25f, 0.03f);
  EXPECT_GT(above->position().y, 2.3f);
  // One of the two is rebuilt as a box and two circles, which collide with the other's rounded segment.
  EXPECT_EQ(top->fixtureCount() + bottom->fixtureCount(), 4);
}

TEST_F(ColliderTest, MovingCapsuleLandsEndOnOnAThinPostAndRollsOffACorner) {
  // Box2D's own edge-polygon routine clips the polygon to the segment's length: the top of a thick line drawn
  // upright under the round end found no contact at all, and a corner pushed straight up instead of aside.
  ground();
  Object* post = object("post", {2, 0.5f});
  post->addComponent<EdgeCollider>(std::vector<Vec2>{{0, 0}, {0, 2}}, 0.05f);
  Object* onPost = object("on post", {2, 4});
  onPost->addComponent<Rigidbody>()->setFixedRotation(true);
  onPost->addComponent<CapsuleCollider>(Vec2{0.4f, 1});
  Object* block = object("block", {5, 1});
  block->addComponent<BoxCollider>(Vec2{1, 1});
  // Its axis 0.1 beyond the block's corner: the round end meets the corner off centre.
  Object* onCorner = object("on corner", {5.6f, 3});
  onCorner->addComponent<Rigidbody>()->setFixedRotation(true);
  onCorner->addComponent<CapsuleCollider>(Vec2{0.4f, 1});
  steps(150);
  EXPECT_NEAR(onPost->position().y, 2.5f + 0.05f + 0.5f, 0.03f);
  EXPECT_NEAR(onPost->position().x, 2, 0.01f);
  EXPECT_GT(onCorner->position().x, 5.75f);
  EXPECT_NEAR(onCorner->position().y, 1, 0.03f);
}

TEST_F(ColliderTest, MovingCapsuleDroppedOnItsSideComesToRestFlat) {
  // A round end touches at one point, but a side lying along a face needs two, or the capsule rocks.
  ground();
  Object* o = object("capsule", {4, 1.5f});
  o->setLocalRotation(2);
  auto* rb = o->addComponent<Rigidbody>();
  o->addComponent<CapsuleCollider>(Vec2{1.5f, 0.5f}, CapsuleDirection::Horizontal);
  steps(180);
  EXPECT_NEAR(o->position().y, 0.75f, 0.01f);
  EXPECT_NEAR(wrapDegrees(o->rotation()), 0, 0.5f);
  EXPECT_NEAR(rb->angularVelocity(), 0, 0.5f);
  EXPECT_NEAR(o->position().x, 4, 0.05f);
}

TEST_F(ColliderTest, MovingCapsuleLeavesStandingGroundItWasMadeIn) {
  // A bee let out of a hive can start inside the ground. Box2D's continuous pass pushes it out at once;
  // only capsules resting no deeper than a contact sinks may skip that pass.
  ground();
  std::vector<Object*> capsules;
  for (float depth : {0.05f, 0.1f, 0.15f}) {
    Object* o = object("capsule", {1 + 20 * depth, 0.5f + 0.25f - depth});
    auto* rb = o->addComponent<Rigidbody>();
    rb->setGravityScale(0);
    rb->setFixedRotation(true);
    o->addComponent<CapsuleCollider>(Vec2{0.4f, 0.5f});
    capsules.push_back(o);
  }
  // Out within three steps, resting on the ground's top (0.5) on its round end; the solver alone still
  // leaves them millimetres deep.
  steps(3);
  for (Object* o : capsules) EXPECT_GT(o->position().y, 0.75f - 0.001f) << o->position().x;
}

TEST_F(ColliderTest, MovingCapsuleTurnsWithTheInertiaOfItsShape) {
  // A torque on a floating capsule: its mass sits at the capsule's middle, and it turns as fast as the
  // capsule's area, summed on a fine grid, says it should.
  const float r = 0.25f, half = 0.5f, mass = 2, torque = 3;
  Object* o = object("capsule", {4, 4});
  auto* rb = o->addComponent<Rigidbody>();
  rb->setGravityScale(0);
  rb->setMass(mass);
  auto* cap = o->addComponent<CapsuleCollider>(Vec2{2 * (half + r), 2 * r}, CapsuleDirection::Horizontal);
  cap->setOffset({1, 0});
  steps(1);
  EXPECT_NEAR(rb->worldCenterOfMass().x, 5, 1e-3f);
  EXPECT_NEAR(rb->worldCenterOfMass().y, 4, 1e-3f);
  double area = 0, moment = 0;
  const double h = 0.002;
  for (double x = -half - r; x <= half + r; x += h) {
    for (double y = -r; y <= r; y += h) {
      const double dx = std::max(0.0, std::fabs(x) - half);
      if (dx * dx + y * y > r * r) continue;
      area += h * h;
      moment += h * h * (x * x + y * y);
    }
  }
  const double inertia = mass * moment / area;
  rb->addTorque(torque);
  steps(1);
  const double expected = torque / inertia * PhysicsWorld::kFixedStep * 180 / 3.14159265;
  EXPECT_NEAR(rb->angularVelocity(), expected, 0.01 * expected);
}

TEST_F(ColliderTest, EdgeLineWithRadiusLandsWithoutTunnelling) {
  struct Case {
    const char* name;
    bool lineFalls;  // else a box falls onto a static line
    float startSpeed;
  };
  // A drawn line: many points, 0.2 thick.
  std::vector<Vec2> points;
  for (int i = 0; i <= 12; ++i) points.push_back({-1.5f + 0.25f * static_cast<float>(i), 0});
  const float radius = 0.1f;
  for (const Case& c : {Case{"line onto a box", true, 0}, Case{"fast line onto a box", true, 45},
                        Case{"box onto a line", false, 0}, Case{"fast box onto a line", false, 45}}) {
    SCOPED_TRACE(c.name);
    World scene;
    PhysicsWorld sim(scene);
    Object* line = scene.createObject("line");
    line->setPosition({4, c.lineFalls ? 6.0f : 0.0f, 0});
    line->addComponent<EdgeCollider>(points, radius);
    Object* box = scene.createObject("box");
    box->setPosition({4, c.lineFalls ? 0.0f : 6.0f, 0});
    box->addComponent<BoxCollider>(Vec2{4, 1});
    Object* faller = c.lineFalls ? line : box;
    auto* rb = faller->addComponent<Rigidbody>();
    // 45 units/s covers 0.9 a step: far more than the line is thick.
    rb->setVelocity({0, -c.startSpeed});
    for (int i = 0; i < 200; ++i) sim.step();
    // Half the box plus the line's radius, and Box2D's skin.
    EXPECT_NEAR(faller->position().y, 0.6f, 0.03f);
    EXPECT_NEAR(faller->rotation(), 0.0f, 0.5f);
    EXPECT_NEAR(rb->velocity().length(), 0.0f, 0.01f);
  }
}

// No radius is given, so the box rests at half its own height. The middle vertex lies right under
// it, so the joint between the two segments must hold as well.
TEST_F(ColliderTest, BareEdgeStopsABox) {
  Object* line = object("line", {0, 0});
  line->addComponent<EdgeCollider>(std::vector<Vec2>{{-3, 0}, {0, 0}, {3, 0}});
  Object* box = dynamicBox("box", {0, 3});
  steps(150);
  EXPECT_NEAR(box->position().y, 0.5f, 0.03f);
}

// Bad sizes, radii and layers must still give a solid shape, while unusable paths give none. The
// Rigidbody comes after the collider, so bodies without any shape are stepped too.
TEST_F(ColliderTest, BadShapeDataIsLoggedAndDoesNotCrash) {
  struct Case {
    const char* name;
    std::function<void(Object&)> build;
    bool stillSolidAtCentre;
  };
  const std::vector<Case> cases = {
      {"zero-size box",
       [](Object& o) {
         o.addComponent<BoxCollider>(Vec2{0, 1});
       },
       true},
      {"negative radius", [](Object& o) { o.addComponent<CircleCollider>(-1.0f); }, true},
      {"two-point path",
       [](Object& o) {
         o.addComponent<PolygonCollider>(std::vector<Vec2>{{0, 0}, {1, 0}});
       },
       false},
      {"collinear path",
       [](Object& o) {
         o.addComponent<PolygonCollider>(std::vector<Vec2>{{-1, 0}, {0, 0}, {1, 0}});
       },
       false},
      {"crossing path",
       [](Object& o) {
         // The first and third edges cross at the origin.
         o.addComponent<PolygonCollider>(std::vector<Vec2>{{-1, -1}, {1, 1}, {1, -1}, {-1, 1}});
       },
       false},
      {"empty edge", [](Object& o) { o.addComponent<EdgeCollider>(std::vector<Vec2>{}, 0.1f); }, false},
      {"layer out of range",
       [](Object& o) {
         o.setLayer(40);
         o.addComponent<BoxCollider>();
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    Object* o = object(c.name, {0, 0});
    c.build(*o);
    o->addComponent<Rigidbody>();
    steps(2);
    EXPECT_EQ(inside(o->position().xy()), c.stillSolidAtCentre);
    ASSERT_FALSE(log.records().empty());
    EXPECT_EQ(log.records().front().tag, "PHYSICS");
    o->setActive(false);
  }
}

}  // namespace
}  // namespace ink::testing_physics
