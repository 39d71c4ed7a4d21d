/*
 * Drops, rests and destroys bodies, then checks which contact events each side heard and whether
 * physics and object lifetimes stay in step. Most tests build a scene, attach ContactRecorder
 * components that log Begin, Stay and TriggerEnter with the step number, run a number of fixed
 * steps, then compare the logs with the step count. Removal happens in two stages: destroy or
 * destroySelf makes the request, and runDestruction carries it out, so checks on what is gone come
 * after that call. Tests that need their own layers or teardown order build a separate World and
 * PhysicsWorld instead of using the fixture's.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace ink::testing_physics {
namespace {

using ContactTest = PhysicsTest;

TEST_F(ContactTest, StayReachesOnlyComponentsThatListenForIt) {
  Object* floor = ground();
  auto* deaf = floor->addComponent<ContactRecorder>();
  deaf->hearStays(false);
  Object* crate = dynamicBox("crate", {4, 2});
  auto* crateDeaf = crate->addComponent<ContactRecorder>();
  crateDeaf->hearStays(false);
  steps(60);
  // Turning stays off must leave Begin untouched, so one Begin and no Stay is expected on both
  // sides.
  for (auto* rec : {deaf, crateDeaf}) {
    EXPECT_EQ(rec->count(ContactKind::Begin), 1);
    EXPECT_EQ(rec->count(ContactKind::Stay), 0);
  }
  // One listener on the pair's far side: it hears the stays, the deaf side still does not.
  auto* crateEar = crate->addComponent<ContactRecorder>();
  steps(10);
  // The crate was already resting when this listener was added, so each of the ten steps gives it
  // exactly one stay.
  EXPECT_EQ(crateEar->count(ContactKind::Stay), 10);
  EXPECT_EQ(deaf->count(ContactKind::Stay), 0);
  // Physics skips its stay search while nobody listens: the listener removed, then a deaf side
  // turned to listen, each change is followed.
  crateEar->destroySelf();
  // The listener count is read after this call because destroySelf alone only asks for the
  // removal.
  world.runDestruction();
  EXPECT_EQ(world.stayListenerCount(), 0u);
  steps(5);
  deaf->hearStays(true);
  steps(5);
  // Exactly 5, not 10: the five steps that ran while nobody listened are not delivered late.
  EXPECT_EQ(deaf->count(ContactKind::Stay), 5);
  EXPECT_EQ(world.stayListenerCount(), 1u);
}

TEST_F(ContactTest, BeginFiresOnceThenStayEveryStepOnBothSides) {
  int groundLayer = physics.layers().define("Solid");
  Object* floor = ground();
  floor->setLayer(groundLayer);
  auto* floorLog = floor->addComponent<ContactRecorder>();
  // Rigidbody on the parent, collider on a child: both objects hear the contact.
  Object* crate = object("crate", {4, 2});
  crate->setTag("Crate");
  auto* crateBody = crate->addComponent<Rigidbody>();
  auto* crateLog = crate->addComponent<ContactRecorder>();
  // The shell has a collider but no Rigidbody, so its box belongs to the crate's body. That is why
  // the contact names the shell's box as the collider while the floor sees the crate as the other
  // object.
  Object* shell = object("shell", {4, 2}, crate);
  shell->setTag("Shell");
  auto* shellBox = shell->addComponent<BoxCollider>();
  auto* shellLog = shell->addComponent<ContactRecorder>();

  steps(100);
  for (auto* rec : {floorLog, crateLog, shellLog}) {
    ASSERT_EQ(rec->count(ContactKind::Begin), 1);
    // The stay count is derived from this step: had Begin come at step 30 of the 100, 70 stays
    // would be expected.
    const auto* begin = rec->first(ContactKind::Begin);
    // Every later step reports Stay, and Begin's step reports none.
    EXPECT_EQ(rec->count(ContactKind::Stay), static_cast<int>(physics.stepCount() - begin->step));
    for (const auto& e : rec->entries) {
      if (e.kind == ContactKind::Stay) {
        EXPECT_GT(e.step, begin->step);
      }
    }
    EXPECT_EQ(rec->count(ContactKind::TriggerEnter), 0);
  }

  const Contact& seenByCrate = crateLog->first(ContactKind::Begin)->contact;
  EXPECT_EQ(seenByCrate.other.get(), floor);
  EXPECT_EQ(seenByCrate.otherTag, "Ground");
  EXPECT_EQ(seenByCrate.otherLayer, groundLayer);
  EXPECT_FALSE(seenByCrate.otherBody.valid()) << "the floor has no Rigidbody";
  EXPECT_EQ(seenByCrate.otherCollider.get(), floor->getComponent<Collider>());
  EXPECT_EQ(seenByCrate.collider.get(), shellBox);
  EXPECT_NEAR(seenByCrate.normal.y, 1.0f, 1e-3f) << "from the floor toward the crate";
  EXPECT_NEAR(seenByCrate.point.y, 0.5f, 0.02f);
  // Relative velocity is the other side's minus one's own. A crate falling at -4 sees the resting
  // floor at 0 - (-4) = 4, and the floor sees -4, which is why the two logs must carry opposite
  // signs.
  EXPECT_GT(seenByCrate.relativeVelocity.y, 1.0f) << "the floor approaches a falling crate from below";

  const Contact& seenByFloor = floorLog->first(ContactKind::Begin)->contact;
  EXPECT_EQ(seenByFloor.other.get(), crate) << "the other side is its rigidbody's object";
  EXPECT_EQ(seenByFloor.otherTag, "Crate");
  EXPECT_EQ(seenByFloor.otherBody.get(), crateBody);
  EXPECT_EQ(seenByFloor.otherCollider.get(), shellBox);
  EXPECT_NEAR(seenByFloor.normal.y, -1.0f, 1e-3f);
  EXPECT_NEAR(seenByFloor.relativeVelocity.y, -seenByCrate.relativeVelocity.y, 1e-4f);
}

TEST_F(ContactTest, ACompoundColliderBeginsOncePerPairNotPerFixture) {
  Object* floor = ground();
  auto* floorLog = floor->addComponent<ContactRecorder>();
  Object* line = object("line", {4, 3});
  line->addComponent<Rigidbody>();
  // Five points make four segments and so four fixtures, several of which can touch the floor at
  // once. Events counted per fixture would give more than one Begin, and more than one Stay a
  // step.
  auto* edge = line->addComponent<EdgeCollider>(std::vector<Vec2>{{-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}}, 0.1f);
  auto* lineLog = line->addComponent<ContactRecorder>();
  steps(150);
  EXPECT_EQ(edge->fixtureCount(), 4) << "one shape a segment";
  EXPECT_EQ(floorLog->count(ContactKind::Begin), 1);
  EXPECT_EQ(lineLog->count(ContactKind::Begin), 1);
  const auto* begin = lineLog->first(ContactKind::Begin);
  EXPECT_EQ(lineLog->count(ContactKind::Stay), static_cast<int>(physics.stepCount() - begin->step));
}

TEST_F(ContactTest, TriggerEnterFiresOnceOnBothSidesAndDoesNotStop) {
  Object* zone = object("zone", {0, 5});
  zone->setTag("Zone");
  zone->addComponent<CircleCollider>(1.0f)->setTrigger(true);
  auto* zoneLog = zone->addComponent<ContactRecorder>();
  Object* ball = object("ball", {0, 8});
  ball->addComponent<Rigidbody>();
  ball->addComponent<CircleCollider>(0.25f);
  auto* ballLog = ball->addComponent<ContactRecorder>();
  steps(60);
  // The zone spans y 4 to 6 and the ball's radius is 0.25, so below 3 it has passed right through.
  // The single enter therefore covers a whole crossing, with no stay in between.
  EXPECT_LT(ball->position().y, 3.0f) << "a trigger must not stop the ball";
  for (auto* rec : {zoneLog, ballLog}) {
    EXPECT_EQ(rec->count(ContactKind::TriggerEnter), 1);
    EXPECT_EQ(rec->count(ContactKind::Begin), 0);
    EXPECT_EQ(rec->count(ContactKind::Stay), 0);
  }
  EXPECT_EQ(ballLog->first(ContactKind::TriggerEnter)->contact.otherTag, "Zone");
  EXPECT_EQ(zoneLog->first(ContactKind::TriggerEnter)->contact.other.get(), ball);
}

TEST_F(ContactTest, CollisionMatrixDecidesWhichLayersCollide) {
  struct Case {
    const char* name;
    bool disableBeforeCreation;
    bool disableAfterLanding;
    bool relayerAfterLanding;
    bool fallsThrough;
  };
  const std::vector<Case> cases = {
      {"everything collides by default", false, false, false, false},
      {"pair off before the bodies exist", true, false, false, true},
      {"pair off while resting", false, true, false, true},
      {"moved to a layer that ignores the floor", false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World scene;
    PhysicsWorld sim(scene);
    CollisionLayers& layers = sim.layers();
    // Seventeen fillers push the three layers under test to 18, 19 and 20.
    for (int i = 1; i < 18; ++i) layers.define("filler" + std::to_string(i));
    // Past 16 layers on purpose: Box2D's own filter bits are 16 wide.
    int crates = layers.define("Crates");
    int ghosts = layers.define("Ghosts");
    int floors = layers.define("Floors");
    ASSERT_EQ(floors, 20);
    // Off in every case, but it matters only to the one that moves the crate to this layer after
    // landing.
    layers.setCollides(ghosts, floors, false);
    if (c.disableBeforeCreation) layers.setCollides(crates, floors, false);
    Object* floor = scene.createObject("floor");
    floor->setLayer(floors);
    floor->addComponent<BoxCollider>(Vec2{8, 1});
    Object* crate = scene.createObject("crate");
    crate->setPosition({0, 2, 0});
    crate->setLayer(crates);
    crate->addComponent<Rigidbody>();
    crate->addComponent<BoxCollider>();
    for (int i = 0; i < 60; ++i) sim.step();
    // The pair is given in the opposite order from the earlier call and from the check below, so
    // the matrix has to be symmetric.
    if (c.disableAfterLanding) layers.setCollides(floors, crates, false);
    if (c.relayerAfterLanding) crate->setLayer(ghosts);
    for (int i = 0; i < 60; ++i) sim.step();
    // A crate resting on the floor has its centre at 0.5 + 0.5 = 1, so a negative height means it
    // fell through.
    EXPECT_EQ(crate->position().y < 0, c.fallsThrough) << crate->position().y;
    EXPECT_EQ(layers.collides(crates, floors), !(c.disableBeforeCreation || c.disableAfterLanding));
  }
}

TEST_F(ContactTest, DestroyingObjectsInsideHooksIsSafe) {
  Object* floor = ground();
  auto* floorLog = floor->addComponent<ContactRecorder>();
  // Touching from the first step, so four more steps follow in the same frame.
  Object* bomb = dynamicBox("bomb", {4, 1.01f});
  auto* bombLog = bomb->addComponent<ContactRecorder>();
  // The hook runs in the middle of a step, so destroying here must not pull the body out from
  // under the solver.
  bombLog->then = [](ContactRecorder& self, ContactKind, const Contact&) { self.object().destroy(); };
  // Five steps in one frame: a doomed object must stop colliding and reporting before the frame ends.
  physics.advance(0.1f);
  // 0.1 seconds at a fixed step of 0.02 makes five steps.
  EXPECT_EQ(physics.stepCount(), 5u);
  ASSERT_EQ(bombLog->entries.size(), 1u);
  EXPECT_EQ(bombLog->entries[0].step, 1u);
  ASSERT_EQ(floorLog->entries.size(), 1u);
  EXPECT_EQ(floorLog->entries[0].kind, ContactKind::Begin);
  world.runDestruction();
  EXPECT_EQ(world.findObject("bomb"), nullptr);

  // Now the hook removes the other side's collider, as game code might.
  Object* cutter = dynamicBox("cutter", {1, 1.01f});
  auto* cutterLog = cutter->addComponent<ContactRecorder>();
  cutterLog->then = [](ContactRecorder&, ContactKind, const Contact& c) {
    if (c.otherCollider) c.otherCollider->destroySelf();
  };
  physics.advance(0.1f);
  world.runDestruction();
  EXPECT_EQ(floor->getComponent<Collider>(), nullptr);
  EXPECT_EQ(cutterLog->count(ContactKind::Begin), 1);
  // Taken once the collider is gone, so the frames that follow must neither bring back its body
  // nor drop another.
  int bodies = physics.bodyCount();
  for (int frame = 0; frame < 60; ++frame) physics.advance(1.0f / 60.0f);
  EXPECT_EQ(physics.bodyCount(), bodies);
  EXPECT_LT(cutter->position().y, 0.0f) << "the floor's collider is gone";
}

TEST_F(ContactTest, ARigidbodyDestroyedBeforeItsCollidersLeavesThemStatic) {
  Object* crate = dynamicBox("crate", {0, 5});
  Object* lid = object("lid", {0, 5.75f}, crate);
  auto* lidBox = lid->addComponent<BoxCollider>(Vec2{1, 0.5f});
  steps(5);
  crate->getComponent<Rigidbody>()->destroySelf();
  world.runDestruction();
  // The fixtures went with the body and are not rebuilt until physics next syncs, so the count is
  // zero at this point.
  EXPECT_EQ(lidBox->fixtureCount(), 0);
  EXPECT_EQ(crate->getComponent<BoxCollider>()->fixtureCount(), 0);
  float y = crate->position().y;
  steps(20);
  // Exact equality is intended: a static body must not move at all, not even in the first step
  // after the Rigidbody is gone.
  EXPECT_EQ(crate->position().y, y);
  EXPECT_TRUE(inside(lid->position().xy()));
  EXPECT_TRUE(inside(crate->position().xy()));
}

TEST_F(ContactTest, ComponentsMayOutliveThePhysicsWorld) {
  // Held by pointer so that the physics world can be torn down first, the reverse of the usual
  // scope order.
  auto scene = std::make_unique<World>();
  auto sim = std::make_unique<PhysicsWorld>(*scene);
  Object* o = scene->createObject("body");
  auto* rb = o->addComponent<Rigidbody>();
  o->addComponent<CircleCollider>();
  auto* spring = o->addComponent<SpringJoint>();
  spring->setConnectedAnchor({0, 3});
  sim->step();
  EXPECT_TRUE(spring->hasJoint());
  sim.reset();
  EXPECT_EQ(scene->services().physics, nullptr);
  EXPECT_FALSE(rb->hasBody());
  // With no body left, this call and the destruction below must get by without reaching into the
  // dead physics world.
  rb->setVelocity({1, 0});
  o->destroy();
  scene->runDestruction();
  scene.reset();
}

TEST_F(ContactTest, AWorldCreatedLaterAdoptsExistingComponents) {
  World scene;
  Object* o = scene.createObject("body");
  o->addComponent<Rigidbody>();
  o->addComponent<BoxCollider>();
  PhysicsWorld sim(scene);
  EXPECT_EQ(scene.services().physics, &sim);
  // The first step has to pick up components added before the physics world existed. Body and box
  // share one body with one fixture, and gravity already moves it below 0.
  sim.step();
  EXPECT_EQ(sim.bodyCount(), 1);
  EXPECT_EQ(sim.fixtureCount(), 1);
  EXPECT_LT(o->position().y, 0);
}

}  // namespace
}  // namespace ink::testing_physics
