// Balloon, stone and rain cloud on headless boards built from small level tables.
#include <gtest/gtest.h>

#include "support/TestBoard.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/Sprite.h"
#include "game/actors/ballon_15.h"
#include "game/actors/rainDropControl.h"
#include "game/actors/stone_16.h"
#include "game/core/BattleManager.h"
#include "game/core/GameCentre.h"
#include "game/progress/DataManager.h"
#include "game/services/EventCenter.h"
#include "scene/GameSession.h"
#include "scene/Scenes.h"

namespace {
using testsupport::TestBoard;
using ink::Object;
using ink::Vec2;
using ink::Vec3;
using testsupport::Cell;

// A small falling box; tagged and layered "Bee" it stands in for a bee.
Object* dropper(TestBoard& board, Vec3 at, Vec2 velocity, bool bee = false) {
  Object* o = board.world().createObject(bee ? "fakeBee" : "dropper", board.battle().checkFrame);
  if (bee) {
    o->setLayer(board.engine().physics().layers().index("Bee"));
    o->setTag("Bee");
  }
  o->setPosition(at);
  o->addComponent<ink::Rigidbody>()->setVelocity(velocity);
  o->addComponent<ink::BoxCollider>(Vec2{0.3f, 0.3f});
  return o;
}

// The balloon of column 4, row 5: its top is at y 0 and its centre at x -0.5.
const Cell kBalloon{4, 5, "15"};
constexpr float kBalloonTop = 0;

TEST(Balloon, RisesOnlyOnceDrawingIsOver) {
  TestBoard board({kBalloon});
  Object* balloon = board.prop(game::prop::kBalloon)->findChild("qiqiu");
  const float y = balloon->position().y;
  board.engine().runSeconds(1);
  EXPECT_NEAR(balloon->position().y, y, 1e-4f);
  board.drawOver();
  board.engine().runSeconds(1);
  EXPECT_GT(balloon->position().y, y + 0.1f);
}

TEST(Balloon, BurstsOnTrapsAndBeesOnly) {
  struct Case {
    const char* obstacle;
    bool bursts;
  };
  const Case cases[] = {{"spikes", true}, {"saw", true}, {"bee", true}, {"wall", false}};
  // Each obstacle waits just above the balloon, which rises into it.
  constexpr float kGap = 0.06f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.obstacle);
    TestBoard board({kBalloon});
    const std::string what = c.obstacle;
    if (what == "bee") {
      dropper(board, {-0.5f, kBalloonTop + kGap + 0.15f, 0}, {}, true)
          ->getComponent<ink::Rigidbody>()
          ->setType(ink::BodyType::Static);
    } else if (what == "saw") {
      // The blade's circle of radius 0.45 sits at the middle of its cell.
      board.spawn(TestBoard::propTemplate(game::prop::kSaw), {-1, kBalloonTop + kGap - 0.05f, 0});
    } else {
      board.spawn(TestBoard::propTemplate(what == "spikes" ? game::prop::kSpikes : game::prop::kWall), {-1, kBalloonTop + kGap, 0});
    }
    Object* prop = board.prop(game::prop::kBalloon);
    auto* balloon = prop->findChild("qiqiu")->getComponent<game::ballon_15>();
    board.engine().runSeconds(0.5);
    EXPECT_FALSE(balloon->hadBoom) << "still tied and resting";
    board.drawOver();
    board.engine().runSeconds(1);
    EXPECT_EQ(balloon->hadBoom, c.bursts);
    EXPECT_EQ(board.playsOn("ballonBom", "qiqiu"), c.bursts ? 1 : 0);
    if (!c.bursts) continue;
    EXPECT_FALSE(balloon->object().getComponent<ink::SpriteRenderer>()->enabled());
    EXPECT_FALSE(balloon->object().findChild("tail")->activeSelf());
    EXPECT_FALSE(balloon->object().findChild("tail")->getComponent<ink::SpringJoint>()->enabled());
    board.engine().runSeconds(1);
    EXPECT_FALSE(prop->activeSelf()) << "the whole prop is hidden a second after the burst";
  }
}

TEST(Balloon, HoldsAPlankUpUntilItBursts) {
  // A plank in the row right below is what the balloon is tied to.
  TestBoard board({{4, 4, "19/1,1/L"}, kBalloon});
  Object* plank = board.prop(game::prop::kPlank);
  Object* balloon = board.prop(game::prop::kBalloon)->findChild("qiqiu");
  const float y = plank->position().y;
  board.drawOver();
  board.engine().runSeconds(1.5);
  EXPECT_GT(plank->position().y, y - 0.6f) << "the plank hangs from the balloon";
  const float held = plank->position().y;
  dropper(board, balloon->position(), {}, true)->getComponent<ink::Rigidbody>()->setType(ink::BodyType::Static);
  board.engine().runSeconds(1);
  EXPECT_TRUE(balloon->getComponent<game::ballon_15>()->hadBoom);
  EXPECT_LT(plank->position().y, held - 2) << "let go, the plank falls";
}

TEST(Stone, OneCountdownFromTheFirstTouchAfterTheStrokeCrumblesItOnce) {
  // The stone fills column 4, row 3: its top is at y -2.
  TestBoard board({{4, 3, "16"}});
  Object* stoneObject = board.prop(game::prop::kStone);
  auto* stone = stoneObject->getComponent<game::stone_16>();
  auto* box = stoneObject->getComponent<ink::BoxCollider>();
  auto* anim = stoneObject->child(0)->getComponent<ink::Animator>();
  auto touch = [&](float x, bool bee = false) { return dropper(board, {x, -1.8f, 0}, {0, -2}, bee); };

  // Three lanes across the stone, so no two droppers land on each other.
  constexpr float kLeft = -0.85f, kMiddle = -0.5f, kRight = -0.15f;
  Object* early = touch(kMiddle);
  board.engine().runSeconds(0.5);
  EXPECT_FALSE(stone->isBreak) << "touches before the stroke ends do nothing";
  early->destroy();
  board.drawOver();
  touch(kRight, true);
  board.engine().runSeconds(0.5);
  EXPECT_FALSE(stone->isBreak) << "bees never start it";

  touch(kLeft);
  int frames = 0;
  while (!stone->isBreak && frames++ < 60) board.engine().runFrames(1);
  ASSERT_TRUE(stone->isBreak);
  EXPECT_EQ(anim->current(), "doudong");
  board.engine().runSeconds(0.5);
  Object* second = touch(kMiddle);
  board.engine().runSeconds(1.35);
  EXPECT_FALSE(box->isTrigger()) << "still whole 1.85 s after the first touch";
  board.engine().runSeconds(0.25);
  EXPECT_TRUE(box->isTrigger());
  EXPECT_EQ(anim->current(), "animation");
  EXPECT_EQ(board.playsOn("stonBom", "16_stone"), 1);
  board.engine().runSeconds(3);
  EXPECT_EQ(board.plays("stonBom"), 1) << "the second touch started no countdown of its own";
  EXPECT_LT(second->position().y, -3) << "what rested on it fell through";
}

// Every rain drop of the board, kept as it is first seen (right where it was created).
struct RainWatch {
  struct Drop {
    ink::Ref<Object> object;
    Vec3 start;
    double overAt = -1;
    double goneAt = -1;
  };
  std::vector<Drop> drops;

  void frame(TestBoard& board) {
    board.engine().runFrames(1);
    const double now = board.engine().clock().time();
    for (Object* o : board.battle().checkFrame->children()) {
      // Compared through live handles: a new drop may reuse the memory of one already gone.
      auto known = [o](const Drop& d) { return d.object.get() == o; };
      if (o->name() == "rainDrop" && std::none_of(drops.begin(), drops.end(), known))
        drops.push_back({o, o->position()});
    }
    for (Drop& d : drops) {
      if (d.overAt < 0 && d.object && d.object->getComponent<game::rainDropControl>()->hadOver) d.overAt = now;
      if (d.goneAt < 0 && !d.object) d.goneAt = now;
    }
  }
  void run(TestBoard& board, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) frame(board);
  }
};

TEST(RainCloud, RainsEveryFifthOfASecondInItsBandFromTheBattlesStart) {
  // The cloud's origin is at (-2, 3); the platform's top at y -4.
  TestBoard board({{1, 1, "23/8,1"}, {3, 9, "20"}});
  RainWatch rain;
  rain.run(board, 1);
  EXPECT_TRUE(rain.drops.empty());
  board.drawOver();
  rain.run(board, 2.05);
  ASSERT_EQ(rain.drops.size(), 10u);
  for (const auto& d : rain.drops) {
    EXPECT_GE(d.start.x, -2 + 0.2f - 1e-4f);
    EXPECT_LE(d.start.x, -2 + 1.8f + 1e-4f);
    EXPECT_FLOAT_EQ(d.start.y, 3);
  }
  rain.run(board, 1.5);
  int landed = 0;
  for (const auto& d : rain.drops) {
    if (d.overAt < 0) continue;
    ++landed;
    // Gone 0.05 s after the hit, to within a frame.
    EXPECT_GT(d.goneAt, 0);
    EXPECT_NEAR(d.goneAt - d.overAt, 0.05, 1.0 / 60);
  }
  EXPECT_GE(landed, 5) << "the first drops reach the platform in about 1.2 s";
}

TEST(RainCloud, StopsWithItsBoardEvenInTheFrameADropIsDue) {
  TestBoard board({{3, 9, "20"}});
  RainWatch rain;
  board.drawOver();
  // Drops come in the 12th, 24th, ... frame after the stroke; the board goes just before the 60th.
  rain.run(board, 59.0 / 60);
  ASSERT_EQ(rain.drops.size(), 4u);
  // Level 2 is not in the table: an empty board follows.
  board.battle().gameStart(2);
  rain.run(board, 1);
  EXPECT_FALSE(board.engine().tweens().isRunning("dropRain"));
  EXPECT_EQ(rain.drops.size(), 4u);
}

}  // namespace
