// A headless game playing level 1 of mode 0 built from a few cells, for the prop actors' tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "game/core/BattleManager.h"
#include "game/core/GameCentre.h"
#include "game/progress/DataManager.h"
#include "game/services/EventCenter.h"
#include "scene/GameSession.h"
#include "scene/Props.h"
#include "scene/Scenes.h"

namespace actor_board {


using ink::Object;
using ink::Vec2;
using ink::Vec3;

// One prop code at board column and row indices (row 0 at the bottom).
struct Cell {
  int column;
  int row;
  std::string code;
};

// A headless game playing level 1 of mode 0, whose table holds only `cells`.
class Board {
 public:
  explicit Board(const std::vector<Cell>& cells) : session_(options()) {
    game::EventCenter::resetForTests();
    EXPECT_TRUE(session_.start());
    game::DataManager::levelType = 0;
    game::DataManager::isVoice = true;
    game::GameCentre::instance->allCheckData[0].clear();
    addLevel(1, cells);
    game::GameCentre::instance->startGame(1, game::rewardCallback_Delegate::Target::fn([] {}));
    engine().runFrames(1);
  }

  // Appends a level after the ones already in the table.
  void addLevel(int level, const std::vector<Cell>& cells) {
    for (const Cell& c : cells) {
      game::checkT row;
      row.check = std::to_string(level);
      row.y = std::to_string(c.row + 1);
      row.cell(c.column + 1) = c.code;
      game::GameCentre::instance->allCheckData[0].push_back(row);
    }
  }

  ink::Engine& engine() { return session_.engine(); }
  ink::World& world() { return engine().world(); }
  game::BattleManager& battle() { return *game::GameCentre::instance->battle_M; }
  int plays(const std::string& clip) { return static_cast<ink::SilentAudioOutput&>(engine().audio()).count(clip); }
  int playsOn(const std::string& clip, const std::string& object) {
    int n = 0;
    for (const auto& p : static_cast<ink::SilentAudioOutput&>(engine().audio()).plays())
      n += p.clip == clip && p.sourceObject == object;
    return n;
  }
  // The first placed prop whose name begins with `prefix`.
  Object* prop(const std::string& prefix) {
    for (Object* o : battle().checkFrame->children()) {
      if (o->name().starts_with(prefix)) return o;
    }
    return nullptr;
  }
  // What the drawing controller does when the player's line is accepted.
  void drawOver() {
    battle().startBattle();
    battle().canDrow = false;
  }
  Object* spawn(const ink::Template& t, Vec3 at) {
    Object* o = world().instantiate(t, battle().checkFrame);
    o->setPosition(at);
    return o;
  }

 private:
  static scene::BootOptions options() {
    scene::BootOptions o;
    o.memoryPrefs = true;
    return o;
  }
  scene::GameSession session_;
};

inline const ink::Template& propTemplate(int type) { return scene::propTemplates()[static_cast<size_t>(type - 1)]; }

}  // namespace actor_board
