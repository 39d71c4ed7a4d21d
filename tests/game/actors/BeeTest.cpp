/*
 * Tests how bees leave the hive, fly at the dog, bounce, push and die, and when hives let them
 * out. The fixture boots a headless game on a board of a few cells. Tests then place bees by hand
 * or start the battle, run frames or seconds, and read states, velocities, tweens and sounds. A
 * bee begins in Out, goes on to Fly, and can be turned to Back, Move or Died. play() has to come
 * before the other helpers, since they reach into the board it creates.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/bee.h"
#include "game/actors/beeHive.h"
#include "game/actors/head.h"
#include "game/core/BattleManager.h"
#include "game/core/GameCentre.h"
#include "game/progress/DataManager.h"
#include "scene/GameSession.h"
#include "support/TestBoard.h"

namespace {

using game::bee;
using State = game::bee::BeeState;
using ink::Object;
using ink::Vec2;

using testsupport::Cell;

/// A headless game on a board written as a small level table.
class BeeTest : public ::testing::Test {
 protected:
  BeeTest() { ink::Log::setConsole(false); }
  // The board goes first, so whatever the game logs while shutting down still stays off the
  // console.
  ~BeeTest() override {
    board_.reset();
    ink::Log::setConsole(true);
  }

  // Boots the game on a table of `mode` whose level `level` holds `cells` and starts that level.
  void play(int mode, int level, const std::vector<Cell>& cells) {
    // One game at a time: the root is a singleton.
    board_.reset();
    // make_unique builds the new board before the assignment drops the old one, so without the
    // reset above two games would exist for a moment.
    board_ = std::make_unique<testsupport::TestBoard>(
        testsupport::BoardSpec{.levels = {{level, cells}}, .mode = mode, .level = level, .frames = 0});
    // A failure here ends play() but not the calling test, which carries on with a board that did
    // not start.
    ASSERT_TRUE(board_->started());
  }

  ink::Engine& engine() { return board_->engine(); }
  ink::World& world() { return board_->world(); }
  game::BattleManager& battle() { return board_->battle(); }
  ink::SilentAudioOutput& audio() { return board_->audio(); }
  int layer(const char* name) { return board_->layer(name); }
  Object* prop(int type, size_t index = 0) { return board_->prop(type, index); }
  bool runUntil(const std::function<bool()>& done, double seconds) { return board_->runUntil(done, seconds); }

  // Collects the bees now under the frame they are released into, skipping children without a bee
  // component.
  std::vector<bee*> bees() {
    std::vector<bee*> out;
    for (Object* o : battle().beeFrame->children()) {
      if (auto* b = o->getComponent<bee>()) out.push_back(b);
    }
    return out;
  }

  /// A bee made as the battle controller makes one: named, sized and aimed before its first frame.
  bee& spawnBee(const std::string& name, bool isBig, Vec2 at, Object* target) {
    Object* o = world().instantiate(battle().beePre, battle().beeFrame);
    o->setName(name);
    auto* b = o->getComponent<bee>();
    // Size and target have to be set before a frame runs: the first frame picks the picture group
    // by isBig and starts the exit.
    b->isBig = isBig;
    b->aimObj = target;
    o->setPosition({at, 0});
    return *b;
  }

  /// A static board piece of the given layer and tag, centred at `centre`.
  Object* barrier(const std::string& name, Vec2 centre, Vec2 size, const char* layerName, const char* tag) {
    Object* o = world().createObject(name, battle().checkFrame);
    o->setPosition({centre, 0});
    o->setLayer(layer(layerName));
    o->setTag(tag);
    o->addComponent<ink::BoxCollider>(size);
    return o;
  }

  // Delivers a contact to the bee without any overlap in the physics world, so a test can choose
  // the moment and the body. It goes to the bee's object alone, and otherBody is null for a body
  // without a Rigidbody, such as a barrier.
  void touch(bee& b, Object& other) {
    ink::Contact c;
    c.other = &other;
    c.otherTag = other.tag();
    c.otherLayer = other.layer();
    c.otherBody = other.getComponent<ink::Rigidbody>();
    world().dispatchContact(b.object(), ink::ContactKind::Begin, c);
  }

  std::unique_ptr<testsupport::TestBoard> board_;
};

// A dog floating at the right edge (no battle: gravity stays 0), centre (3.5, -0.5).
const Cell kDogRight{8, 5, "1"};
// Level with the dog's centre and 6.5 units to its left, so the direct flight is a horizontal
// line.
const Vec2 kLeftStart{-3, -0.5f};

TEST_F(BeeTest, LeavesTheHiveWithASoundThenFliesStraightAtItsTarget) {
  play(0, 1, {kDogRight});
  Object* dog = prop(game::prop::kDog);
  bee& b = spawnBee("Bee0", false, kLeftStart, dog);
  engine().runFrames(1);
  EXPECT_EQ(b.theState, State::Out);
  EXPECT_EQ(b.idStr, "Bee0");
  EXPECT_FLOAT_EQ(b.speed, 6);
  EXPECT_TRUE(engine().tweens().isRunning("Bee0out"));
  EXPECT_TRUE(engine().tweens().isRunning("Bee0fly"));
  EXPECT_EQ(b.picFrame, b.object().child(0)) << "a small bee shows its first picture group";
  EXPECT_TRUE(b.picFrame->activeSelf());
  EXPECT_FALSE(b.object().child(1)->activeSelf());
  ASSERT_EQ(audio().count("beeOut"), 1);
  EXPECT_EQ(audio().plays().back().sourceObject, "Bee0") << "played on the bee's own source";

  // The exit is over within this time. The three extra frames let the steering set the velocity
  // before it is measured.
  engine().runSeconds(0.32);
  ASSERT_EQ(b.theState, State::Fly);
  engine().runFrames(3);
  Vec2 toDog = (b.aimObjPos.xy() - b.object().position().xy()).normalized();
  Vec2 v = b.object().getComponent<ink::Rigidbody>()->velocity();
  EXPECT_NEAR(v.length(), 6, 0.2);
  // A dot product of unit vectors above 0.999 means less than about 2.6 degrees between them.
  EXPECT_GT(ink::dot(v.normalized(), toDog), 0.999f);
  EXPECT_GT(ink::dot(b.facing(), toDog), 0.999f) << "the bee faces where it flies";
  // The bee aims half a unit right of and above the dog's position, not at the position itself.
  EXPECT_FLOAT_EQ(b.aimObjPos.x, dog->position().x + 0.5f);
  EXPECT_FLOAT_EQ(b.aimObjPos.y, dog->position().y + 0.5f);

  EXPECT_TRUE(runUntil([&] { return distance(b.object().position().xy(), b.aimObjPos.xy()) < 1; }, 2))
      << "the bee reaches the dog";
}

TEST_F(BeeTest, ExitDirectionDependsOnTheHalfOfTheBoard) {
  play(0, 1, {kDogRight});
  Object* dog = prop(game::prop::kDog);
  bee& left = spawnBee("Bee0", false, {-2, 2}, dog);
  bee& right = spawnBee("Bee1", false, {2, 2}, dog);
  engine().runFrames(3);
  // Before the first refresh the aim is the template's point, the board's centre: bees burst toward it.
  EXPECT_GE(left.facing().x, 0);
  // Both bees start at height 2, yet their facings are opposite on both axes: the left one points
  // up and right, the right one down and left. Zero is allowed on either axis.
  EXPECT_GE(left.facing().y, 0);
  EXPECT_LE(right.facing().x, 0);
  EXPECT_LE(right.facing().y, 0);
  EXPECT_GT(left.object().position().x, -2);
  EXPECT_LT(right.object().position().x, 2);
}

// Either the layer or the tag is enough to bounce a bee: the Line and Obstacle cases are untagged,
// and the wall case stays on the Default layer.
struct BounceCase {
  const char* name;
  const char* layer;
  const char* tag;
};

class BeeBounce : public BeeTest, public ::testing::WithParamInterface<BounceCase> {};

TEST_P(BeeBounce, BouncesBackAndNeverGetsThroughToTheDog) {
  const BounceCase& c = GetParam();
  play(0, 1, {kDogRight});
  Object* dog = prop(game::prop::kDog);
  // Taller than the board, so the bee cannot fly round it.
  barrier("shield", {0.5f, 0}, {0.3f, 30}, c.layer, c.tag);
  bee& b = spawnBee("Bee0", false, kLeftStart, dog);
  std::vector<State> states;
  // Starts left of the spawn point at x -3, so the first sample replaces it.
  float maxX = -10;
  for (int i = 0; i < 4 * 60; ++i) {
    engine().runFrames(1);
    // A state is noted when it differs from the last one, so the list gives the order of states
    // however many frames each lasted.
    if (states.empty() || states.back() != b.theState) states.push_back(b.theState);
    maxX = std::max(maxX, b.object().position().x);
    if (b.theState == State::Back) {
      Vec2 v = b.object().getComponent<ink::Rigidbody>()->velocity();
      // This is the velocity a flying bee would have: speed 6 straight at the aim. A bee moving
      // directly away from it at speed s differs by 6 + s, so a gap above 1 shows that steering is
      // off.
      Vec2 steering = (b.aimObjPos.xy() - b.object().position().xy()).normalized() * 6;
      ASSERT_GT((v - steering).length(), 1) << "a bee coasting back does not steer";
    }
  }
  // Fatal, because the lookups below would read past the end of a shorter list.
  ASSERT_GE(states.size(), 4u);
  EXPECT_EQ(states[0], State::Out);
  EXPECT_EQ(states[1], State::Fly);
  EXPECT_EQ(states[2], State::Back);
  EXPECT_TRUE(states[3] == State::Fly || states[3] == State::Move);
  // The shield spans x 0.35..0.65, so the bee's centre must not even reach its middle.
  EXPECT_LT(maxX, 0.5f);
  EXPECT_EQ(dog->getComponent<game::head>()->bitNum, 0);
}

INSTANTIATE_TEST_SUITE_P(Shields, BeeBounce,
                         ::testing::Values(BounceCase{"Line", "Line", "Untagged"},
                                           BounceCase{"Obstacle", "Obstacle", "Untagged"},
                                           BounceCase{"Wall", "Default", "wall"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(BeeTest, PlainBodiesAreNotBouncedOff) {
  play(0, 1, {kDogRight});
  Object* crate = barrier("crate", {0.5f, 0}, {0.3f, 30}, "Default", "Untagged");
  bee& b = spawnBee("Bee0", false, kLeftStart, prop(game::prop::kDog));
  ASSERT_TRUE(runUntil([&] { return b.theState == State::Fly; }, 1));
  // The contact is handed over while the bee is still on its way, so the result does not depend on
  // when it would reach the crate.
  touch(b, *crate);
  EXPECT_EQ(b.theState, State::Fly);
}

// The spawn point decides when the bee meets the trap. From kLeftStart it has finished its exit by
// then; the other two points lie inside the trap's cell, so it dies while still in Out.
struct TrapCase {
  const char* name;
  const char* trapCode;
  Vec2 spawn;
  bool diesDuringExit;
};

class BeeTrap : public BeeTest, public ::testing::WithParamInterface<TrapCase> {};

TEST_P(BeeTrap, DiesAtOnceIgnoresLaterContactsAndIsRemovedASecondLater) {
  const TrapCase& c = GetParam();
  // The trap sits in the cell spanning x 0..1, y -1..0, on the straight path to the dog.
  play(0, 1, {kDogRight, {5, 5, c.trapCode}});
  bee& b = spawnBee("Bee0", false, c.spawn, prop(game::prop::kDog));
  // Once the bee is removed, `b` refers to a destroyed object. This Ref can still be asked whether
  // the object is there, so the last checks use it instead.
  ink::Ref<Object> beeObject(&b.object());
  State before = State::Out;
  ASSERT_TRUE(runUntil(
      [&] {
        // The condition also records the last state seen before death, which tells an exit death
        // from one in flight.
        if (b.theState != State::Died) before = b.theState;
        return b.theState == State::Died;
      },
      3));
  EXPECT_EQ(before, c.diesDuringExit ? State::Out : State::Fly);
  EXPECT_FALSE(b.picFrame->activeSelf());
  EXPECT_TRUE(b.diedAnim->activeSelf());

  // Far from the bee on purpose: touch() supplies the contact, and a body on the Line layer would
  // bounce a living bee.
  Object* shield = barrier("shield", {-3.5f, 3}, {0.3f, 0.3f}, "Line", "Untagged");
  touch(b, *shield);
  // A bee is flying about 0.32 s after its start, so 0.4 s is enough for an interrupted exit to
  // have run out.
  engine().runSeconds(0.4);
  EXPECT_EQ(b.theState, State::Died) << "neither the exit's end nor a bounce revives it";

  // 0.4 + 0.7 = 1.1 s after death, just past the one second before removal. The flight tween has
  // to be gone with the bee.
  engine().runSeconds(0.7);
  EXPECT_FALSE(beeObject.valid());
  EXPECT_FALSE(engine().tweens().isRunning("Bee0fly"));
}

INSTANTIATE_TEST_SUITE_P(Traps, BeeTrap,
                         ::testing::Values(TrapCase{"SpikesInFlight", "12/1,1/L", kLeftStart, false},
                                           TrapCase{"SawTriggerInFlight", "25", kLeftStart, false},
                                           TrapCase{"SpikesDuringExit", "12/1,1/L", {0.1f, -0.5f}, true},
                                           TrapCase{"SawDuringExit", "25", {0.5f, -0.5f}, true}),
                         [](const auto& param) { return std::string(param.param.name); });

struct PushCase {
  const char* name;
  bool isBig;
  bool dead;
  Vec2 force;  // per unit of the direction to the target
};

class BeePush : public BeeTest, public ::testing::WithParamInterface<PushCase> {};

// The push scales each axis of the direction separately, so it need not point along it. With a
// step of 0.02 s, a small bee's force of 120 and 50 adds 2.4 and 1 per unit of direction, and a
// big bee's -10 and -150 adds -0.2 and -3.
TEST_P(BeePush, PushesTheBodyItTouchesForOneStep) {
  const PushCase& c = GetParam();
  play(0, 1, {kDogRight});
  bee& b = spawnBee("Bee0", c.isBig, {-3, -3}, prop(game::prop::kDog));
  engine().runFrames(1);
  // Death comes after the first frame, so the bee is already set up when it stops pushing.
  if (c.dead) b.beeDied();
  // A floating body far from everything: its velocity after one step is the push times the step.
  Object* ball = world().createObject("ball", battle().checkFrame);
  ball->setPosition({-3, 4, 0});
  auto* rb = ball->addComponent<ink::Rigidbody>();
  rb->setGravityScale(0);
  ball->addComponent<ink::CircleCollider>(0.2f);
  // This step runs before the direction is read because the bee moves during it. Reading the
  // direction right before the touch keeps the expected push in line with the bee's own position.
  engine().physics().step();
  Vec2 dir = (b.aimObjPos.xy() - b.object().position().xy()).normalized();
  touch(b, *ball);
  engine().physics().step();
  Vec2 expected = Vec2{dir.x * c.force.x, dir.y * c.force.y} * 0.02f;
  EXPECT_NEAR(rb->velocity().x, expected.x, 1e-3);
  EXPECT_NEAR(rb->velocity().y, expected.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BeePush,
                         ::testing::Values(PushCase{"SmallTowardTheTargetSide", false, false, {120, 50}},
                                           PushCase{"BigAwayFromIt", true, false, {-10, -150}},
                                           PushCase{"DeadBeeNotAtAll", false, true, {0, 0}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(BeeTest, BigBeeIsLargerAndShowsItsAngerMark) {
  play(0, 1, {kDogRight});
  bee& b = spawnBee("BigBee0", true, kLeftStart, prop(game::prop::kDog));
  engine().runFrames(1);
  EXPECT_EQ(b.picFrame, b.object().child(1));
  EXPECT_TRUE(b.picFrame->activeSelf());
  EXPECT_FALSE(b.object().child(0)->activeSelf());
  auto* capsule = b.object().getComponent<ink::CapsuleCollider>();
  EXPECT_FLOAT_EQ(capsule->size().x, 0.5f);
  EXPECT_FLOAT_EQ(capsule->size().y, 0.7f);
  ASSERT_TRUE(engine().tweens().isRunning("BigBee0nu"));
  Object* nu = b.picFrame->findChild("nu");
  // Each starts at the far end from its goal, so the sampled frames themselves must show the mark
  // growing to nearly full size and shrinking to almost nothing.
  float biggest = 0, smallest = 1;
  bool framesAlternate[2] = {false, false};
  for (int i = 0; i < 60; ++i) {
    engine().runFrames(1);
    biggest = std::max(biggest, nu->localScale().x);
    smallest = std::min(smallest, nu->localScale().x);
    EXPECT_GE(nu->localPosition().x, 0);
    EXPECT_LE(nu->localPosition().x, 0.4f);
    EXPECT_GE(nu->localPosition().y, -0.2f);
    EXPECT_LE(nu->localPosition().y, 0);
    // Slot 0 is set when the first wing picture is showing and slot 1 when it is not; both have to
    // occur during the 60 frames.
    framesAlternate[b.picFrame->child(0)->activeSelf() ? 0 : 1] = true;
  }
  EXPECT_GT(biggest, 0.95f);
  EXPECT_LT(smallest, 0.05f);
  EXPECT_TRUE(framesAlternate[0] && framesAlternate[1]) << "the wings beat";
}

TEST_F(BeeTest, SidestepRunsSquareToTheTargetForAShortWhile) {
  play(0, 1, {kDogRight});
  bee& b = spawnBee("Bee0", false, {-3, -3}, prop(game::prop::kDog));
  ASSERT_TRUE(runUntil([&] { return b.theState == State::Fly; }, 1));
  b.moveOtherAim();
  EXPECT_EQ(b.theState, State::Move);
  Vec2 dir = (b.aimObjPos.xy() - b.object().position().xy()).normalized();
  EXPECT_NEAR(b.moveVct.length(), 1, 1e-5);
  // A zero dot product accepts a sidestep to either side of the line to the target.
  EXPECT_NEAR(ink::dot(b.moveVct, dir), 0, 1e-5);
  EXPECT_TRUE(engine().tweens().isRunning("Bee0move"));
  engine().runFrames(2);
  Vec2 v = b.object().getComponent<ink::Rigidbody>()->velocity();
  EXPECT_GT(ink::dot(v.normalized(), b.moveVct), 0.999f);
  // The sidestep ends by itself within this time, and its direction is cleared to zero on the
  // return to Fly.
  engine().runSeconds(0.3);
  EXPECT_EQ(b.theState, State::Fly);
  EXPECT_EQ(b.moveVct, Vec2{});
}

TEST_F(BeeTest, RemovedBeeStopsOnlyItsOwnTweens) {
  // Two hives each release a "Bee0"; one dying must not freeze the other's wings or exit.
  play(0, 1, {kDogRight});
  bee& first = spawnBee("Bee0", false, {-3, 3}, prop(game::prop::kDog));
  engine().runFrames(1);
  first.beeDied();
  // The first bee is removed one second after death, so the second one, made at 0.9 s, is just 0.1
  // s old at that moment and still in its exit. Both use the same tween names, so a stop by name
  // alone would halt the second bee as well.
  engine().runSeconds(0.9);
  bee& second = spawnBee("Bee0", false, {-3, -3}, prop(game::prop::kDog));
  ink::Ref<Object> firstObject(&first.object());
  engine().runSeconds(0.2);
  ASSERT_FALSE(firstObject.valid());
  EXPECT_TRUE(engine().tweens().isRunning("Bee0fly"));
  // Reaching Fly proves that the second bee's exit tween survived the removal, not just its wing
  // tween.
  EXPECT_TRUE(runUntil([&] { return second.theState == State::Fly; }, 0.5));
  // Now that no other bee shares the names, both tweens have to be gone.
  second.object().destroy();
  engine().runFrames(1);
  EXPECT_FALSE(engine().tweens().isRunning("Bee0fly"));
  EXPECT_FALSE(engine().tweens().isRunning("Bee0out"));
}

TEST_F(BeeTest, BattleReleasesBeesAtTheHiveCentreEachWithItsExitSound) {
  play(0, 1, {kDogRight, {2, 8, "6/1,1/L/D/1,2"}});
  battle().startBattle();
  battle().canDrow = false;
  // Long enough for the hive to let out all three of its bees, one big and two small.
  engine().runSeconds(0.4);
  std::vector<bee*> released = bees();
  ASSERT_EQ(released.size(), 3u);
  int big = 0;
  for (bee* b : released) {
    big += b->isBig ? 1 : 0;
    // The name has to agree with the size in both directions: big bees carry the BigBee prefix and
    // small ones do not.
    EXPECT_EQ(b->isBig, b->idStr.starts_with("BigBee")) << b->idStr;
    EXPECT_EQ(b->aimObj.get(), prop(game::prop::kDog));
  }
  EXPECT_EQ(big, 1);
  EXPECT_EQ(audio().count("beeOut"), 3);
}

struct SolidCase {
  const char* name;
  int mode, level;
  bool solid;
};

class HiveSolidity : public BeeTest, public ::testing::WithParamInterface<SolidCase> {};

// Solid means the collider is not a trigger, so bodies collide with the hive instead of passing
// through. In mode 0 levels 20, 21 and 65 are solid and level 19 is not. Level 20 of mode 2 stays
// a trigger, which shows that the level list applies to mode 0 alone.
TEST_P(HiveSolidity, OnlyModeOneAndThreeModeZeroLevelsHaveSolidHives) {
  const SolidCase& c = GetParam();
  play(c.mode, c.level, {{1, 8, "6"}, {8, 1, "1"}});
  engine().runFrames(1);
  auto* capsule = prop(game::prop::kHive)->getComponent<ink::CapsuleCollider>();
  EXPECT_EQ(capsule->isTrigger(), !c.solid);
}

INSTANTIATE_TEST_SUITE_P(Levels, HiveSolidity,
                         ::testing::Values(SolidCase{"ModeZeroLevel19", 0, 19, false},
                                           SolidCase{"ModeZeroLevel20", 0, 20, true},
                                           SolidCase{"ModeZeroLevel21", 0, 21, true},
                                           SolidCase{"ModeZeroLevel65", 0, 65, true},
                                           SolidCase{"ModeOne", 1, 3, true},
                                           SolidCase{"ModeTwoLevel20", 2, 20, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// Mode 1: a ball over the left hive falls on it once the battle starts; the right hive stays untouched.
const std::vector<Cell> kKnockBoard{{1, 1, "23/8,1"}, {5, 2, "1"},       {2, 6, "6/1,1/L/D/1,2"},
                                    {7, 6, "6/1,1/L/D/2,2"}, {2, 8, "18/1,1"}};

TEST_F(BeeTest, ModeOneHivesShowTheirMarksOneByOneOnTheInnerSide) {
  play(1, 1, kKnockBoard);
  engine().runFrames(1);
  Object* left = prop(game::prop::kHive, 0);
  Object* right = prop(game::prop::kHive, 1);
  for (Object* hive : {left, right}) {
    EXPECT_TRUE(hive->child(0)->child(0)->activeSelf()) << "knock marker";
    EXPECT_TRUE(hive->child(1)->activeSelf()) << "marks";
  }
  // The marks sit toward the middle of the board: the hive in column 2 has them shifted right by
  // 0.7, the one in column 7 shifted left by 0.2.
  EXPECT_EQ(left->child(1)->localPosition(), (ink::Vec3{0.7f, 0.9f, 0}));
  EXPECT_EQ(right->child(1)->localPosition(), (ink::Vec3{-0.2f, 0.9f, 0}));
  Object* marks = left->child(1);
  // With a single mark the second lookup below would fail, and "one by one" could not be told from
  // "all at once".
  ASSERT_GE(marks->childCount(), 2u);
  EXPECT_TRUE(marks->child(0)->activeSelf());
  EXPECT_FALSE(marks->child(1)->activeSelf());
  // Allows 0.2 s for each mark, after which the whole row has to be showing.
  engine().runSeconds(0.2 * static_cast<double>(marks->childCount()));
  for (Object* mark : marks->children()) EXPECT_TRUE(mark->activeSelf());
}

TEST_F(BeeTest, ModeOneKnockReleasesOnlyThatHivesBeesOnce) {
  play(1, 1, kKnockBoard);
  Object* left = prop(game::prop::kHive, 0);
  Object* right = prop(game::prop::kHive, 1);
  battle().startBattle();
  battle().canDrow = false;
  engine().runFrames(2);
  EXPECT_TRUE(bees().empty()) << "mode 1 releases nothing at the battle's start";
  // isOut turns true when the ball hits the hive; the marker and the marks have to be hidden by
  // then.
  ASSERT_TRUE(runUntil([&] { return left->getComponent<game::beeHive>()->isOut; }, 2)) << "the ball knocks it";
  EXPECT_FALSE(left->child(0)->child(0)->activeSelf());
  EXPECT_FALSE(left->child(1)->activeSelf());
  // Long enough for every release, too short for bees to reach the dog and end the level.
  engine().runSeconds(0.5);
  EXPECT_EQ(audio().count("beeOut"), 3) << "1 big and 2 small bees, released once";
  // The right hive was not hit, so it keeps its marks and its bees.
  EXPECT_FALSE(right->getComponent<game::beeHive>()->isOut);
  EXPECT_TRUE(right->child(1)->activeSelf());
}

TEST_F(BeeTest, OtherModesIgnoreContactsWithTheHive) {
  // Level 20 of mode 0 has solid hives, so the falling ball really touches one.
  play(0, 20, kKnockBoard);
  Object* left = prop(game::prop::kHive, 0);
  battle().startBattle();
  battle().canDrow = false;
  engine().runSeconds(1.0);
  // The battle's start let the bees out, but isOut stays false because a knock is what sets it,
  // and here the knock is ignored.
  EXPECT_FALSE(left->getComponent<game::beeHive>()->isOut);
  EXPECT_FALSE(left->child(1)->activeSelf()) << "no marks outside mode 1";
  // The left hive holds 1 big and 2 small bees and the right one 2 and 2, so 3 + 4 = 7 sounds. A
  // hive that also answered the ball would push the count higher.
  EXPECT_EQ(audio().count("beeOut"), 7) << "both hives released at the start, nothing more";
}

}  // namespace
