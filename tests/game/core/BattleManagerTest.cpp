// The battle's own sounds and countdown, on the fixture boards of tests/fixtures/levels/rules.json.
#include <gtest/gtest.h>

#include <sstream>

#include "apps/ToolSession.h"
#include "engine/audio/Audio.h"
#include "game/core/BattleManager.h"
#include "game/core/GameCentre.h"

namespace {

struct Played {
  int win, lose;
};

/// Plays `level` with no line at all (the battle starts as if one had been accepted) until decided.
Played playUntilDecided(int level, game::BattleManager::Decision* decision = nullptr) {
  std::ostringstream sink;
  auto table = loadToolLevel(INKWALL_FIXTURE_DIR "/levels/rules.json", level, sink);
  EXPECT_TRUE(table) << sink.str();
  auto session = startToolSession(*table, 0, level, 1, sink);
  ink::Engine& engine = session->engine();
  game::BattleManager& battle = *game::GameCentre::instance->battle_M;
  engine.runFrames(1);
  battle.startBattle();
  // Clearing this after startBattle stands in for an accepted line, so the countdown runs with
  // nothing drawn.
  battle.canDrow = false;
  EXPECT_EQ(battle.timer, 6);
  // The cap of 600 frames ends the loop even if no decision comes; the caller's checks then fail
  // instead of the test hanging.
  for (int f = 0; f < 10 * 60 && !battle.lastDecision().decided; ++f) engine.runFrames(1);
  if (decision) *decision = battle.lastDecision();
  // The cast is unchecked, so it relies on the tool session running with the silent output, which
  // counts plays by name.
  auto& audio = static_cast<ink::SilentAudioOutput&>(engine.audio());
  return {audio.count("win"), audio.count("lose")};
}

TEST(BattleManager, AWonLevelPlaysTheWinSoundOnce) {
  game::BattleManager::Decision d;
  Played p = playUntilDecided(1, &d);
  EXPECT_TRUE(d.won);
  EXPECT_EQ(p.win, 1);
  EXPECT_EQ(p.lose, 0);
}

TEST(BattleManager, ALostLevelPlaysTheLoseSoundOnce) {
  game::BattleManager::Decision d;
  Played p = playUntilDecided(6, &d);
  EXPECT_FALSE(d.won);
  EXPECT_EQ(d.reason, "bitten");
  EXPECT_EQ(p.win, 0);
  EXPECT_EQ(p.lose, 1);
}

}  // namespace

namespace {

TEST(BattleManager, AReplayKeepsTheRestartCountAndAnotherLevelClearsIt) {
  std::ostringstream sink;
  auto table = loadToolLevel(INKWALL_FIXTURE_DIR "/levels/rules.json", 1, sink);
  ASSERT_TRUE(table) << sink.str();
  auto session = startToolSession(*table, 0, 1, 1, sink);
  game::BattleManager& battle = *game::GameCentre::instance->battle_M;
  battle.restartGame();
  battle.restartGame();
  ASSERT_EQ(battle.restartNum, 2);

  // Passing -1 replays the current level, so theCheck stays 1 and the count stays 2.
  battle.gameStart(-1);
  EXPECT_EQ(battle.restartNum, 2);
  EXPECT_EQ(battle.theCheck, 1);
  // Naming the level already in play also counts as a replay.
  battle.gameStart(1);
  EXPECT_EQ(battle.restartNum, 2);
  // Level 2 differs from the current 1, which resets the count from 2 to 0.
  battle.gameStart(2);
  EXPECT_EQ(battle.restartNum, 0);
}

}  // namespace
