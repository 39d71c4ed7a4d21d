/*
 * Starts a whole game session with in-memory preferences and checks what the game:: getters
 * return. A started session has each checked part wired, and battle() is the same object the root
 * holds. When a link is missing, the getter returns null and logs the missing link once instead of
 * on each call. With no root at all, the root is what gets named, not the parts behind it.
 */
#include "game/core/Reach.h"

#include <gtest/gtest.h>

#include "engine/app/Log.h"
#include "game/core/BattleManager.h"
#include "game/core/GameCentre.h"
#include "game/drawing/lineControl.h"
#include "game/ui/gameUI.h"
#include "scene/GameSession.h"

namespace {

scene::BootOptions memoryOnly() {
  scene::BootOptions o;
  o.memoryPrefs = true;
  return o;
}

TEST(Reach, TheSceneBuilderWiresEveryPartBeforeTheFirstFrame) {
  scene::GameSession session(memoryOnly());
  ASSERT_TRUE(session.start());
  ASSERT_NE(game::centre(), nullptr);
  EXPECT_EQ(game::battle(), game::centre()->battle_M);
  ASSERT_NE(game::battle(), nullptr);
  ASSERT_NE(game::hud(), nullptr);
  ASSERT_NE(game::drawing(), nullptr);
  // Equality alone would also hold if both sides were null, so the next check rules that out.
  EXPECT_EQ(game::drawing()->xuLine, game::battle()->lineFrame->findChild("xuLine"));
  EXPECT_NE(game::drawing()->xuLine, nullptr);
}

TEST(Reach, AMissingPartIsNamedOnceUntilItTurnsUpAgain) {
  ink::LogCapture log;
  ink::Log::setConsole(false);
  scene::GameSession session(memoryOnly());
  ASSERT_TRUE(session.start());
  game::GameCentre& root = *game::GameCentre::instance;
  game::BattleManager* kept = root.battle_M;

  root.battle_M = nullptr;
  EXPECT_EQ(game::battle(), nullptr);
  EXPECT_EQ(game::battle(), nullptr);
  EXPECT_EQ(log.count("GameCentre::battle_M"), 1);
  EXPECT_NE(game::hud(), nullptr);

  root.battle_M = kept;
  // This successful lookup re-arms the report: the same gap is logged again below, taking the
  // count from 1 to 2.
  EXPECT_EQ(game::battle(), kept);
  root.battle_M = nullptr;
  EXPECT_EQ(game::battle(), nullptr);
  EXPECT_EQ(log.count("GameCentre::battle_M"), 2);
  for (const ink::LogRecord& r : log.records()) {
    if (r.text.find("battle_M") != std::string::npos) {
      EXPECT_EQ(r.tag, "GAME");
    }
  }
  root.battle_M = kept;
  ink::Log::setConsole(true);
}

TEST(Reach, WithoutARootEveryGetterIsNullAndTheRootIsNamed) {
  ink::Log::setConsole(false);
  {
    scene::GameSession session(memoryOnly());
    ASSERT_TRUE(session.start());
    ASSERT_NE(game::centre(), nullptr);
  }
  // Capture starts after the inner scope has destroyed the session, so the counts cover just the
  // three lookups below.
  ink::LogCapture log;
  EXPECT_EQ(game::battle(), nullptr);
  EXPECT_EQ(game::drawing(), nullptr);
  EXPECT_EQ(game::hud(), nullptr);
  EXPECT_EQ(log.count("GameCentre::instance"), 1);
  EXPECT_EQ(log.count("GameCentre::battle_M"), 0) << "only the root is missing";
  ink::Log::setConsole(true);
}

}  // namespace
