/*
 * Puts a dog and its master on small simulated boards and checks how bites, rain, hazards, bones
 * and a shaking stone change them, and how the level is then decided. play() builds and starts a
 * board, startBattle() ends the drawing phase, and the tests step the engine until a condition
 * holds or the time runs out. hit() sends one attacker and watches a counter passed in by the
 * caller, so it serves dog and master alike. play() has to come before the other accessors,
 * because they go through board_, which is null until then.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/app/Log.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/bee.h"
#include "game/actors/head.h"
#include "game/actors/master.h"
#include "game/core/BattleManager.h"
#include "game/core/GameCentre.h"
#include "game/platform/None_SDK.h"
#include "game/platform/Platform_SDK.h"
#include "game/platform/SDK_Interface.h"
#include "game/progress/DataManager.h"
#include "scene/GameSession.h"
#include "support/TestBoard.h"
#include "scene/Props.h"

namespace {

using game::head;
using HeadState = game::head::HeadState;
using ink::Object;
using ink::Vec2;

using testsupport::Cell;

/// Counts the short vibrations; every other host call does nothing.
class VibrationCounter final : public game::None_SDK {
 public:
  explicit VibrationCounter(int& count) : count_(count) {}
  void VibrateShort() override { ++count_; }

 private:
  // Held by reference, so the caller's int has to outlive the calls made through this object.
  int& count_;
};

/// A headless game on a board written as a small level table; the dog is the first prop of type 1.
class DogTest : public ::testing::Test {
 protected:
  DogTest() { ink::Log::setConsole(false); }
  // The board goes first, so its teardown still runs with the console log off. skinUse is static
  // and outlives the board; putting it back to 1 keeps one test's skin out of the next.
  ~DogTest() override {
    board_.reset();
    game::DataManager::skinUse = 1;
    ink::Log::setConsole(true);
  }

  // Boots the game on level 1 of `mode` holding `cells` and starts it; `beforeStart` runs in between.
  void play(int mode, const std::vector<Cell>& cells, const std::function<void()>& beforeStart = {}) {
    // One game at a time: the root is a singleton.
    board_.reset();
    // make_unique builds the new board before the assignment would release the old one, so without
    // the reset above two boards would exist for a moment.
    board_ = std::make_unique<testsupport::TestBoard>(
        testsupport::BoardSpec{.levels = {{1, cells}}, .mode = mode, .beforeStart = beforeStart});
    ASSERT_TRUE(board_->started());
  }

  void startBattle() { board_->drawOver(); }
  ink::Engine& engine() { return board_->engine(); }
  ink::World& world() { return board_->world(); }
  game::BattleManager& battle() { return board_->battle(); }
  ink::SilentAudioOutput& audio() { return board_->audio(); }
  Object* prop(int type, size_t index = 0) { return board_->prop(type, index); }
  bool runUntil(const std::function<bool()>& done, double seconds) { return board_->runUntil(done, seconds); }
  // Looks the dog up anew on each call, so after a level change it does not hold on to an old dog.
  // The board must contain one, since both pointers are dereferenced unchecked.
  head& dog() { return *prop(game::prop::kDog)->getComponent<head>(); }
  std::string skinClip() { return dog().headSpin->getComponent<ink::Animator>()->current(); }

  /// Sends one real bee (tag "Bee") or rain drop (layer "rain") at `target` and waits until `hits` changes.
  bool hit(Object& target, bool byBee, const std::function<int()>& hits, Vec2 beeOffset = {-1.5f, 0.8f},
           double seconds = 3) {
    const int before = hits();
    // A pushed dog slides for a moment; aim once it stands still (unless time is short).
    auto* body = target.getComponent<ink::Rigidbody>();
    // With the default 3 seconds this waits up to 2 more for the speed to drop below 0.05, then
    // aims whatever the outcome. A call with 0.3 seconds skips the wait.
    if (seconds > 1) runUntil([&] { return body->velocity().length() < 0.05f; }, 2);
    const Vec2 centre = target.transformPoint({0.5f, 0.5f});
    Object* attacker = nullptr;
    if (byBee) {
      // A bee is given its target and flies there itself, whereas the rain drop below gets no
      // target and is simply placed 1.2 above the centre.
      attacker = world().instantiate(battle().beePre, battle().beeFrame);
      attacker->setName("Bee" + std::to_string(spawned_++));
      attacker->getComponent<game::bee>()->aimObj = &target;
      attacker->setPosition({centre + beeOffset, 0});
    } else {
      attacker = world().instantiate(scene::rainDropTemplate(), battle().checkFrame);
      attacker->setPosition({centre + Vec2{0, 1.2f}, 0});
    }
    // The attacker may be gone by the time the wait ends, so it is reached through a Ref, which
    // then yields null instead of a stale pointer. One that is still there is destroyed, or it
    // could add a contact to the next call's count.
    ink::Ref<Object> ref(attacker);
    bool changed = runUntil([&] { return hits() != before; }, seconds);
    if (Object* a = ref.get()) a->destroy();
    engine().runFrames(1);
    return changed;
  }

  std::unique_ptr<testsupport::TestBoard> board_;
  // Numbers the bees across calls of hit() within one test: Bee0, Bee1 and so on.
  int spawned_ = 0;
};

// The dog stands on a platform across the bottom row.
const Cell kFloor{1, 1, "23/8,1"};
// Column 4, row 2: directly on top of kFloor, which lies in row 1.
const Cell kDog{4, 2, "1"};

struct SkinCase {
  const char* name;
  int skinUse;
};

class DogSkin : public DogTest, public ::testing::WithParamInterface<SkinCase> {};

TEST_P(DogSkin, ShowsOnlyTheSavedSkin) {
  // The skin has to be set in beforeStart, between booting and starting the level, so that the dog
  // already finds it when the level begins.
  play(0, {kFloor, kDog}, [this] { game::DataManager::skinUse = GetParam().skinUse; });
  head& d = dog();
  ASSERT_EQ(d.skinFrame->childCount(), 10u);
  // skinUse counts from 1 and children from 0: skin 4 is child 3, and skin 10 is the last child,
  // 9.
  EXPECT_EQ(d.headSpin, d.skinFrame->child(static_cast<size_t>(GetParam().skinUse - 1)));
  for (Object* skin : d.skinFrame->children()) EXPECT_EQ(skin->activeSelf(), skin == d.headSpin) << skin->name();
  EXPECT_FALSE(d.diedAnim->activeSelf());
  EXPECT_EQ(d.headState, HeadState::Idle);
}

INSTANTIATE_TEST_SUITE_P(Skins, DogSkin,
                         ::testing::Values(SkinCase{"First", 1}, SkinCase{"Fourth", 4}, SkinCase{"Last", 10}),
                         [](const auto& param) { return std::string(param.param.name); });

struct HitCase {
  const char* name;
  int mode;
  std::vector<bool> byBee;  // the three contacts in order
  bool cries;               // a bee made the third: "hit2"; rain: death picture
  bool wins;
  const char* reason;
};

class DogHits : public DogTest, public ::testing::WithParamInterface<HitCase> {};

// Each pass sends one contact and waits for bitNum to move. For bee, bee, rain, bitNum goes 1, 2,
// 3 while the bee sound count goes 1, 2, 2, and the kind of the third contact picks the final
// picture and the reason.
TEST_P(DogHits, BeeAndRainContactsCountTogetherAndTheThirdEndsTheLevel) {
  const HitCase& c = GetParam();
  play(c.mode, {kFloor, kDog});
  startBattle();
  Object& dogObject = *prop(game::prop::kDog);
  auto hits = [this] { return dog().bitNum; };
  int beeHits = 0;
  for (size_t i = 0; i < c.byBee.size(); ++i) {
    ASSERT_TRUE(hit(dogObject, c.byBee[i], hits)) << "contact " << i + 1;
    beeHits += c.byBee[i] ? 1 : 0;
    EXPECT_EQ(dog().bitNum, static_cast<int>(i) + 1);
    EXPECT_EQ(audio().count("beeHit"), beeHits) << "only bees make the hit sound";
    if (i == 0) {
      EXPECT_EQ(skinClip(), "hit1");
    }
    // The third contact decides the level, so the game is expected to be still running only after
    // the first two.
    if (i < 2) {
      EXPECT_TRUE(battle().gameIng);
    }
  }
  for (const ink::PlayRecord& p : audio().plays()) {
    if (p.clip == "beeHit") {
      EXPECT_EQ(p.sourceObject, "1_dog") << "played on the dog's own source";
    }
  }
  EXPECT_FALSE(battle().gameIng);
  // Mode matters only here: three bees lose in mode 0 and win in mode 1, with the reason "bitten"
  // both times.
  EXPECT_EQ(battle().lastDecision().won, c.wins);
  EXPECT_EQ(battle().lastDecision().reason, c.reason);
  EXPECT_EQ(dog().headState, HeadState::Died);
  if (c.cries) {
    EXPECT_EQ(skinClip(), "hit2");
    EXPECT_TRUE(dog().headSpin->activeSelf());
  } else {
    EXPECT_FALSE(dog().headSpin->activeSelf());
    EXPECT_TRUE(dog().diedAnim->activeSelf());
  }

  // After the end nothing counts and no hit sound plays. A bee right beside the dog reaches it (its
  // push kicks the dog) before the decided level is cleared.
  const int sounds = audio().count("beeHit");
  // Deciding the level leads to a new board, whose dog would start with its own count. This Ref
  // shows that the checks below still read the dog that took the three contacts.
  ink::Ref<Object> sameBoard(&dogObject);
  auto* body = dogObject.getComponent<ink::Rigidbody>();
  float lastVx = body->velocity().x;
  // bitNum no longer moves, so the touch is detected by a jump in speed. Each call compares vx
  // with the previous call: from 0 to 0.8 returns 1, a steady slide returns 0. hit() calls it once
  // up front, which normally gives the 0 it compares against. The bee comes from the left, so the
  // kick is towards positive x.
  auto pushed = [&] {
    const float vx = body->velocity().x;
    const bool kick = vx - lastVx > 0.5f;
    lastVx = vx;
    return kick ? 1 : 0;
  };
  ASSERT_TRUE(hit(dogObject, true, pushed, {-0.75f, 0}, 0.3)) << "the bee touches the dog";
  ASSERT_TRUE(sameBoard.valid());
  EXPECT_EQ(dog().bitNum, 3);
  EXPECT_EQ(audio().count("beeHit"), sounds);
}

INSTANTIATE_TEST_SUITE_P(
    Contacts, DogHits,
    ::testing::Values(HitCase{"ThreeBees", 0, {true, true, true}, true, false, "bitten"},
                      HitCase{"TwoRainsThenABee", 0, {false, false, true}, true, false, "bitten"},
                      HitCase{"TwoBeesThenRain", 0, {true, true, false}, false, false, "dog-died"},
                      HitCase{"ThreeBeesInModeOneWin", 1, {true, true, true}, true, true, "bitten"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(DogTest, ContactsBeforeTheBattleChangeNothing) {
  play(0, {kFloor, kDog});
  Object& dogObject = *prop(game::prop::kDog);
  const Vec2 before = dogObject.position().xy();
  Object* attacker = world().instantiate(battle().beePre, battle().beeFrame);
  attacker->getComponent<game::bee>()->aimObj = &dogObject;
  attacker->setPosition({before + Vec2{-1, 0.5f}, 0});
  // hit() waits for a count to change, which must not happen here, so the bee is placed by hand
  // and given a fixed 1.5 seconds to reach the dog.
  engine().runSeconds(1.5);
  EXPECT_EQ(dog().bitNum, 0);
  EXPECT_EQ(audio().count("beeHit"), 0);
  EXPECT_TRUE(battle().gameIng);
}

struct DeathCase {
  const char* name;
  std::vector<Cell> board;
  // When set, the test neither checks for an idle dog nor calls startBattle(), so death has to
  // come from the board alone.
  bool beforeBattle;  // dies without the battle starting
};

class DogDeath : public DogTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(DogDeath, DeadlyPropsKillTheDogAndLoseTheLevel) {
  const DeathCase& c = GetParam();
  play(0, c.board);
  if (!c.beforeBattle) {
    // Half a second without a battle shows that the dog hangs where it was placed and does not
    // reach the hazard early.
    engine().runSeconds(0.5);
    ASSERT_EQ(dog().headState, HeadState::Idle) << "nothing happens before the battle";
    startBattle();
  }
  ASSERT_TRUE(runUntil([&] { return dog().headState == HeadState::Died; }, 2));
  EXPECT_FALSE(dog().headSpin->activeSelf());
  EXPECT_TRUE(dog().diedAnim->activeSelf());
  EXPECT_FALSE(battle().gameIng);
  EXPECT_EQ(battle().lastDecision().reason, "dog-died");
}

// The dog falls one cell onto the hazard once gravity is on; water shares the dog's cell.
INSTANTIATE_TEST_SUITE_P(
    Hazards, DogDeath,
    ::testing::Values(DeathCase{"DiGround", {{4, 1, "4"}, {4, 3, "1"}}, false},
                      DeathCase{"Spikes", {{4, 1, "12/1,1/D"}, {4, 3, "1"}}, false},
                      DeathCase{"SawTrigger", {{4, 1, "25"}, {4, 3, "1"}}, false},
                      DeathCase{"WaterBelow", {kFloor, {4, 2, "7"}, {4, 4, "1"}}, false},
                      DeathCase{"WaterEvenBeforeTheBattle", {kFloor, {4, 3, "1x7"}}, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(DogTest, EatsOneBoneAndClearsTheBoneFlag) {
  // Two bones stacked above the dog fall onto it one after the other.
  play(0, {kFloor, kDog, {4, 4, "17"}, {4, 6, "17"}});
  ASSERT_TRUE(battle().isBone);
  // Index 0 is the bone listed first in the table, the one in row 4 and so nearer to the dog.
  ink::Ref<Object> lower = prop(game::prop::kBone, 0);
  ink::Ref<Object> upper = prop(game::prop::kBone, 1);
  startBattle();
  ASSERT_TRUE(runUntil([&] { return !lower.valid(); }, 2)) << "the first bone is eaten";
  EXPECT_FALSE(battle().isBone);
  EXPECT_EQ(dog().headState, HeadState::Eat);
  EXPECT_EQ(skinClip(), "eat");
  // Gives the upper bone time to come down as well; otherwise its survival would prove nothing.
  engine().runSeconds(1.5);
  EXPECT_TRUE(upper.valid()) << "a dog that ate already leaves the second bone";
}

TEST_F(DogTest, DeadDogEatsNothing) {
  play(0, {kFloor, {4, 2, "1x7"}, {4, 4, "17"}});
  ink::Ref<Object> bone = prop(game::prop::kBone);
  // The dog shares its cell with water and dies without a battle. startBattle() comes only
  // afterwards, so the bone drops onto a dog that is already dead.
  ASSERT_TRUE(runUntil([&] { return dog().headState == HeadState::Died; }, 0.1));
  startBattle();
  // The bone lands within a second, before the lost level restarts.
  engine().runSeconds(1.0);
  EXPECT_TRUE(bone.valid());
  EXPECT_TRUE(battle().isBone);
}

TEST_F(DogTest, RestingOnAStoneShakesItOnceAndItGivesWayTwoSecondsLater) {
  play(0, {kFloor, {4, 4, "1"}});
  // A stone without its own behaviour, so only the dog can set it shaking.
  Object* stone = world().createObject("16_test", battle().checkFrame);
  // With the collider offset by half its size, the stone covers x from -1 to 0 and y from -3 to
  // -2.
  stone->setPosition({-1, -3, 0});
  auto* box = stone->addComponent<ink::BoxCollider>(Vec2{1, 1});
  box->setOffset({0.5f, 0.5f});
  auto* anim = world().createObject("anim", stone)->addComponent<ink::Animator>();
  // The clips do nothing when played, because the test only reads which one is current.
  anim->addClip({"doudong", 0.2f, true, [](Object&, float) {}});
  anim->addClip({"animation", 0.5f, false, [](Object&, float) {}});
  engine().runFrames(1);
  startBattle();
  ASSERT_TRUE(runUntil([&] { return !dog().stoneTouchLsit.empty(); }, 1.5));
  EXPECT_EQ(anim->current(), "doudong");
  // Brackets the two-second delay: at 1.8 seconds after the first touch the stone is still solid,
  // and at 2.1 it has become a trigger that no longer carries the dog.
  engine().runSeconds(1.8);
  EXPECT_FALSE(box->isTrigger());
  EXPECT_EQ(dog().stoneTouchLsit.size(), 1u) << "every step in contact, but shaken only once";
  engine().runSeconds(0.3);
  EXPECT_TRUE(box->isTrigger());
  EXPECT_EQ(anim->current(), "animation");
  // The stone's lower edge is at -3, so a dog below -3.5 has passed through it and is not just
  // sinking in.
  EXPECT_TRUE(runUntil([&] { return prop(game::prop::kDog)->position().y < -3.5f; }, 1)) << "the dog falls through";
}

TEST_F(DogTest, MasterVibratesOnEveryBeeCriesOnTheFirstAndDiesOnTheThird) {
  // The dog stands at column 8, far from the master at column 1, so the bees sent at the master
  // leave its bitNum at 0, as checked at the end.
  play(0, {kFloor, {1, 2, "3"}, {8, 2, "1"}});
  int vibrations = 0;
  // The SDK takes ownership of the counter object, while the count stays in this test's local
  // variable.
  game::Platform_SDK::Instance().initSDK(std::make_unique<VibrationCounter>(vibrations));
  startBattle();
  Object& masterObject = *prop(game::prop::kMaster);
  auto& m = *masterObject.getComponent<game::master>();
  auto hits = [&] { return m.bitNum; };
  ASSERT_TRUE(hit(masterObject, true, hits));
  EXPECT_EQ(vibrations, 1);
  EXPECT_TRUE(masterObject.child(0)->activeSelf()) << "crying";
  EXPECT_FALSE(masterObject.child(1)->activeSelf());
  ASSERT_TRUE(hit(masterObject, true, hits));
  EXPECT_EQ(vibrations, 2);
  EXPECT_TRUE(battle().gameIng);
  ASSERT_TRUE(hit(masterObject, true, hits));
  EXPECT_EQ(vibrations, 3);
  EXPECT_TRUE(m.dieh);
  EXPECT_TRUE(masterObject.child(1)->activeSelf()) << "death picture";
  EXPECT_FALSE(battle().gameIng);
  EXPECT_EQ(battle().lastDecision().reason, "master-died");
  EXPECT_EQ(dog().bitNum, 0);
}

struct MasterDeathCase {
  const char* name;
  std::vector<Cell> board;
};

class MasterDeath : public DogTest, public ::testing::WithParamInterface<MasterDeathCase> {};

// The dog must survive on both boards, or the reason could be "dog-died" instead. In the DiGround
// case the floor therefore starts at column 3, under the dog at column 4 but not under the master
// at column 2.
TEST_P(MasterDeath, GroundAndWaterKillTheMasterAndLoseTheLevel) {
  play(0, GetParam().board);
  startBattle();
  Object& masterObject = *prop(game::prop::kMaster);
  ASSERT_TRUE(runUntil([&] { return masterObject.getComponent<game::master>()->dieh; }, 2));
  EXPECT_TRUE(masterObject.child(1)->activeSelf());
  EXPECT_FALSE(battle().gameIng);
  EXPECT_EQ(battle().lastDecision().reason, "master-died");
}

INSTANTIATE_TEST_SUITE_P(Hazards, MasterDeath,
                         ::testing::Values(MasterDeathCase{"DiGround", {{2, 1, "4"}, {3, 1, "23/6,1"}, {2, 3, "3"}, kDog}},
                                           MasterDeathCase{"Water", {kFloor, kDog, {2, 2, "3x7"}}}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
