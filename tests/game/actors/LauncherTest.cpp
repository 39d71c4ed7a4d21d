// Bubble gun, bubbles, fist and saw on headless boards built from small level tables.
#include <gtest/gtest.h>

#include "support/TestBoard.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Sprite.h"
#include "game/actors/bubbleGun_27.h"
#include "game/actors/fistKuai.h"
#include "game/actors/popo.h"
#include "game/core/BattleManager.h"
#include "game/core/GameCentre.h"
#include "game/progress/DataManager.h"
#include "game/services/EventCenter.h"
#include "scene/GameSession.h"
#include "scene/Props.h"
#include "scene/Scenes.h"

namespace {
using testsupport::TestBoard;
using ink::Object;
using ink::Vec2;
using ink::Vec3;

TEST(BubbleGun, FiresEightBubblesEveryTwoSecondsFromDrawOverOn) {
  TestBoard board({{7, 5, "27/1,1/L"}});
  board.engine().runSeconds(1);
  EXPECT_EQ(board.plays("popoOut"), 0) << "nothing fires before the stroke ends";
  board.drawOver();
  board.engine().runSeconds(1);
  EXPECT_EQ(board.plays("popoOut"), 8);
  board.engine().runSeconds(2);
  EXPECT_EQ(board.plays("popoOut"), 16);
  board.engine().runSeconds(2);
  EXPECT_EQ(board.plays("popoOut"), 24);
  EXPECT_EQ(board.playsOn("popoOut", "bubble"), 24) << "each bubble sounds on its own source";
}

TEST(BubbleGun, BubblesStartBesideTheGunAndFlyTheWayItFaces) {
  struct Case {
    const char* dir;
    Vec2 offset;
    Vec2 heading;
  };
  const Case cases[] = {
      {"L", {-0.5f, 0.5f}, {-1, 0}}, {"R", {0.5f, 0.5f}, {1, 0}}, {"U", {0.5f, 0.5f}, {0, 1}},
      {"D", {0.5f, -0.5f}, {0, -1}}, {"X", {0, 0}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir);
    TestBoard board;
    // Placed by hand: the map builder refuses letters other than L, R, U and D.
    Object* gunObject = board.spawn(TestBoard::propTemplate(game::prop::kBubbleGun), {-1, -1, 0});
    gunObject->getComponent<game::bubbleGun_27>()->initDiretion(c.dir);
    Vec2 gun = gunObject->position().xy();
    board.drawOver();
    Object* bubble = nullptr;
    for (int i = 0; i < 3 && !bubble; ++i) {
      board.engine().runFrames(1);
      bubble = board.named("bubble");
    }
    ASSERT_NE(bubble, nullptr);
    Vec2 start = bubble->position().xy();
    EXPECT_NEAR(start.x, gun.x + c.offset.x, 1e-4f);
    EXPECT_NEAR(start.y, gun.y + c.offset.y, 1e-4f);
    ink::Ref<Object> first = bubble;
    board.engine().runSeconds(0.3);
    ASSERT_TRUE(first.valid());
    Vec2 moved = first->position().xy() - start;
    // Mostly along the heading; the other axis only spreads the stream.
    EXPECT_GT(moved.x * c.heading.x + moved.y * c.heading.y, 0.5f);
  }
}

TEST(BubbleGun, SmallBubblesLeaveTheirGunWhole) {
  // "R" and "U" bubbles are born inside the gun's own cell.
  for (const char* code : {"27/1,1/R", "27/1,1/U"}) {
    SCOPED_TRACE(code);
    TestBoard board({{4, 5, code}});
    board.drawOver();
    for (int i = 0; i < 10 && board.plays("popoOut") == 0; ++i) board.engine().runFrames(1);
    // Until just before the second bubble of the burst is born.
    board.engine().runFrames(4);
    EXPECT_EQ(board.plays("popoOut"), 1);
    EXPECT_EQ(board.plays("popoBom"), 0);
  }
}

TEST(BubbleGun, FallsSilentOnceTheLevelIsDecidedButKeepsItsLoop) {
  TestBoard board({{7, 5, "27/1,1/L"}});
  board.drawOver();
  board.engine().runSeconds(1);
  ASSERT_EQ(board.plays("popoOut"), 8);
  board.battle().gameIng = false;
  board.engine().runSeconds(4);
  EXPECT_EQ(board.plays("popoOut"), 8);
  EXPECT_TRUE(board.engine().tweens().isRunning("run"));
}

TEST(BubbleGun, LosingTheLevelStopsTheGunForGood) {
  TestBoard board({{7, 5, "27/1,1/L"}});
  board.drawOver();
  board.engine().runSeconds(1);
  ASSERT_EQ(board.plays("popoOut"), 8);
  board.battle().gameLose();
  // The lost level is replayed on a fresh board whose gun waits for the next stroke.
  board.engine().runSeconds(4);
  EXPECT_EQ(board.plays("popoOut"), 8);
  EXPECT_FALSE(board.engine().tweens().isRunning("run"));
}

// A stand-in bee: only its layer and tag matter to the bubbles and balloons.
Object* fakeBee(TestBoard& board, Vec3 at) {
  Object* bee = board.world().createObject("fakeBee", board.battle().checkFrame);
  bee->setLayer(board.engine().physics().layers().index("Bee"));
  bee->setTag("Bee");
  bee->setPosition(at);
  bee->addComponent<ink::BoxCollider>(Vec2{0.5f, 0.5f});
  return bee;
}

TEST(Bubble, SmallOnesBurstOnAnySolidBigOnesOnlyOnBeesAndTraps) {
  struct Case {
    const char* obstacle;
    bool bigBursts;
    bool smallBursts;
  };
  const Case cases[] = {
      {"wall", false, true},
      {"spikes", true, true},
      {"saw", true, true},
      {"bee", true, true},
      // A trigger that is no trap (here the gun) lets both through.
      {"gun", false, false},
  };
  // The obstacle fills the cell with its lower-left corner at (1, -1); bubbles fly at it from the left.
  auto place = [](TestBoard& board, const std::string& what) -> float {
    if (what == "bee") {
      fakeBee(board, {1.5f, -0.5f, 0});
      return -0.5f;
    }
    const int type = what == "wall" ? 9 : what == "spikes" ? 12 : what == "saw" ? 25 : 27;
    board.spawn(TestBoard::propTemplate(type), {1, -1, 0});
    // The spikes lie along the bottom of their cell.
    return type == 12 ? -0.85f : -0.5f;
  };
  for (const Case& c : cases) {
    for (bool big : {false, true}) {
      SCOPED_TRACE(std::string(c.obstacle) + (big ? " / big" : " / small"));
      TestBoard board;
      board.drawOver();
      const float y = place(board, c.obstacle);
      // Both bubble templates are centred half a cell from their origin or on it.
      Object* bubble =
          big ? board.spawn(TestBoard::propTemplate(game::prop::kBigBubble), {-1, y - 0.5f, 0}) : board.spawn(scene::bubbleTemplate(), {-0.5f, y, 0});
      const std::string name = bubble->name();
      bubble->getComponent<ink::Rigidbody>()->setVelocity({4, 0});
      auto* p = bubble->getComponent<game::popo>();
      for (int i = 0; i < 90 && !p->hadBoom; ++i) board.engine().runFrames(1);
      EXPECT_EQ(board.playsOn("popoOut", name), 1);
      const bool bursts = big ? c.bigBursts : c.smallBursts;
      ASSERT_EQ(p->hadBoom, bursts);
      EXPECT_EQ(p->minPoPo, !big);
      EXPECT_EQ(board.playsOn("popoBom", name), bursts ? 1 : 0);
      if (!bursts) continue;
      EXPECT_TRUE(bubble->child(0)->activeSelf()) << "the burst picture shows";
      EXPECT_FALSE(bubble->getComponent<ink::SpriteRenderer>()->enabled());
      EXPECT_TRUE(bubble->getComponent<ink::CircleCollider>()->isTrigger());
      ink::Ref<Object> ref = bubble;
      board.engine().runSeconds(0.95);
      EXPECT_TRUE(ref.valid());
      board.engine().runSeconds(0.1);
      EXPECT_FALSE(ref.valid()) << "removed a second after bursting";
    }
  }
}

TEST(Bubble, BigBubblesOnTheBoardFloatFromDrawOverOn) {
  TestBoard board({{4, 5, "2"}});
  Object* bubble = board.prop(game::prop::kBigBubble);
  board.drawOver();
  const float y = bubble->position().y;
  board.engine().runSeconds(1);
  EXPECT_NEAR(bubble->position().y, y, 1e-3f) << "the battle's gravity does not pull it down";
}

TEST(Fist, PunchLoopArmsTheBlockOnlyOnTheWayOut) {
  TestBoard board({{1, 1, "23/8,1"}, {3, 2, "26/1,1/R"}});
  Object* block = board.prop(game::prop::kFist)->find("arm/kuai");
  auto* kuai = block->getComponent<game::fistKuai>();
  auto* arm = board.prop(game::prop::kFist)->child(0)->getComponent<ink::Animator>();
  board.engine().runSeconds(0.5);
  EXPECT_FLOAT_EQ(block->localPosition().x, 0.6f) << "idle before the stroke ends";
  board.drawOver();
  // One punch is 0.28 s out, 0.1 s back and a 2 s pause.
  struct Sample {
    double at;
    bool canForce;
    float minX, maxX;
  };
  const Sample samples[] = {
      {0.1, true, 0.7f, 2.9f},  {0.3, false, 2.0f, 3.0f}, {0.5, false, 0.6f, 0.6f},
      {2.3, false, 0.6f, 0.6f}, {2.5, true, 0.7f, 2.9f},
  };
  double now = 0;
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.at);
    board.engine().runSeconds(s.at - now);
    now = s.at;
    EXPECT_EQ(kuai->canForce, s.canForce);
    EXPECT_GE(block->localPosition().x, s.minX - 1e-4f);
    EXPECT_LE(block->localPosition().x, s.maxX + 1e-4f);
    if (s.at == 0.1) {
      EXPECT_EQ(arm->current(), "animation");
    }
  }
}

TEST(Fist, KnocksACrateItFacesAway) {
  struct Case {
    const char* fist;
    int crateColumn;
    float direction;
  };
  // Raised half a cell, so the block meets the crate's side rather than its bottom edge.
  const Case cases[] = {{"26/1,1/R/D/0,0/0,5", 4, 1}, {"26/1,1/L/D/0,0/0,5", 2, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fist);
    TestBoard board({{1, 1, "23/8,1"}, {3, 2, c.fist}, {c.crateColumn, 2, "24/1,1"}});
    Object* crate = board.prop(game::prop::kCrate);
    const float x = crate->position().x;
    board.engine().runSeconds(1);
    EXPECT_NEAR(crate->position().x, x, 1e-3f);
    board.drawOver();
    board.engine().runSeconds(1);
    EXPECT_GT((crate->position().x - x) * c.direction, 0.5f);
  }
}

TEST(Fist, ContactsOutsideThePunchPushNothing) {
  TestBoard board({{3, 2, "26/1,1/R/D/0,0/0,5"}});
  Object* block = board.prop(game::prop::kFist)->find("arm/kuai");
  board.drawOver();
  // After the first punch, while the block rests, a floating box drifts into it.
  board.engine().runSeconds(0.5);
  Object* box = board.world().createObject("drifter", board.battle().checkFrame);
  box->setPosition({block->position().x + 0.6f, block->position().y, 0});
  auto* body = box->addComponent<ink::Rigidbody>();
  body->setGravityScale(0);
  body->setVelocity({-1, 0});
  box->addComponent<ink::BoxCollider>(Vec2{0.3f, 0.3f});
  board.engine().runSeconds(1);
  EXPECT_LT(body->velocity().x, 0.5f) << "the resting block gives no push";
}

TEST(Saw, SpinsOneTurnEveryTwoSecondsFromDrawOverOn) {
  TestBoard board({{4, 5, "25"}});
  Object* blade = board.prop(game::prop::kSaw)->child(0);
  board.engine().runSeconds(0.5);
  EXPECT_FLOAT_EQ(blade->localRotation(), 0);
  ink::LogCapture log;
  board.drawOver();
  EXPECT_EQ(log.count("run   "), 1);
  double now = 0;
  for (double at : {0.5, 1.5, 2.5, 3.75}) {
    board.engine().runSeconds(at - now);
    now = at;
    const float expected = std::fmod(static_cast<float>(at) * 180.0f, 360.0f);
    EXPECT_NEAR(std::fmod(blade->localRotation() + 360.0f, 360.0f), expected, 4) << at;
  }
}

TEST(Launchers, DestroyingAnyOneStopsTheLoopsOfAll) {
  TestBoard board({{7, 5, "27/1,1/L"}, {3, 2, "26/1,1/R"}, {4, 8, "25"}});
  board.drawOver();
  board.engine().runSeconds(1);
  ASSERT_EQ(board.plays("popoOut"), 8);
  board.prop(game::prop::kSaw)->destroy();
  board.engine().runFrames(1);
  EXPECT_FALSE(board.engine().tweens().isRunning("run"));
  const float blockX = board.prop(game::prop::kFist)->find("arm/kuai")->localPosition().x;
  board.engine().runSeconds(3);
  EXPECT_EQ(board.plays("popoOut"), 8);
  EXPECT_FLOAT_EQ(board.prop(game::prop::kFist)->find("arm/kuai")->localPosition().x, blockX);
}

TEST(Launchers, EveryDrawOverListenerLeavesWithItsObject) {
  auto listeners = [] { return game::EventCenter::listenerCount(game::EventType::DrawOver); };
  {
    // Level 2 holds a gun, a fist, a saw, a balloon and a big bubble.
    TestBoard board(testsupport::BoardSpec{
        .levels = {{1, {}}, {2, {{7, 5, "27/1,1/L"}, {3, 2, "26/1,1/R"}, {4, 8, "25"}, {1, 5, "15"}, {5, 9, "2"}}}}});
    const size_t base = listeners();
    board.battle().gameStart(2);
    EXPECT_EQ(listeners(), base + 5);
    board.drawOver();
    board.engine().runSeconds(0.5);
    EXPECT_GT(listeners(), base + 5) << "fired bubbles listen too";
    // Level 3 is not in the table: the board is cleared and stays empty.
    board.battle().gameStart(3);
    board.engine().runFrames(1);
    EXPECT_EQ(listeners(), base);
  }
  EXPECT_EQ(listeners(), 0u) << "tearing the game down unsubscribes the rest";
}

}  // namespace
