/*
 * Checks the share screen and the separate lose screen of the game root. Showing the share screen
 * is itself what moves the game on: showWinUI() advances the level, updates the saved progress,
 * picks the label text and buttons, and takes the screen picture. The tests therefore play a
 * level, call it directly and read the results.
 */
#include <gtest/gtest.h>

#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/ui/WinScene.h"
#include "game/ui/Texts.h"
#include "game/ui/winUI.h"

namespace screens_test {
namespace {

using game::DataManager;

game::winUI& share(game::GameCentre& root) { return *root.winUI; }

TEST_F(WinScene, TheShareScreenAdvancesTheLevelAndShowsItsText) {
  start();
  playLevel(2);
  share(root()).showWinUI();
  EXPECT_EQ(battle().theCheck, 3);
  EXPECT_EQ(DataManager::levels[0], 3);
  // Showing the screen adds level 3 with no stars; the level just played gets no entry of its own
  // here.
  EXPECT_EQ(prefs().getText("checkS_1"), "1_0,3_0");
  EXPECT_EQ(share(root()).winLabel->text, game::Texts::get("share.win2"));
  EXPECT_TRUE(share(root()).nextBtn->activeSelf());
  EXPECT_FALSE(share(root()).BackBtn->activeSelf());

  // As many levels as texts: the label keeps what it shows.
  playLevel(3);
  share(root()).showWinUI();
  EXPECT_EQ(share(root()).winLabel->text, game::Texts::get("share.win2"));
}

TEST_F(WinScene, TheShareScreenOnTheLastLevelKeepsTheSavedLevelThere) {
  start();
  const int last = DataManager::maxLevel[0];
  playLevel(last);
  share(root()).showWinUI();
  EXPECT_FALSE(share(root()).nextBtn->activeSelf());
  EXPECT_TRUE(share(root()).BackBtn->activeSelf());
  EXPECT_EQ(DataManager::levels[0], last);
  // The two counters part on the last level: the battle's goes one past the table, while the saved
  // one stays at the last level.
  EXPECT_EQ(battle().theCheck, last + 1);
}

TEST_F(WinScene, TheShareScreenOpensTheRatingAtLevelFifteen) {
  start();
  DataManager::levels[0] = 15;
  playLevel(15);
  // The rating screen is closed and given time to fade first, so the one seen at the end must have
  // been opened by showWinUI().
  rating().closeFrame();
  engine().runSeconds(0.3);
  share(root()).showWinUI();
  engine().runSeconds(0.3);
  EXPECT_TRUE(shown(rating()));
}

TEST_F(WinScene, TheScreenPictureHasTheScreensSizeAndFitsItsFrame) {
  // The size is chosen for an easy scale: a 720 wide picture in a 360 wide frame gives 360 / 720 =
  // 0.5.
  start(kMorning, {720, 1280});
  playLevel(1);
  share(root()).showWinUI();
  engine().runFrames(2);
  ink::Object* pic = share(root()).sharePic;
  const ink::RgbImage& shot = pic->getComponent<ink::RawImage>()->picture();
  EXPECT_EQ(shot.width, 720);
  EXPECT_EQ(shot.height, 1280);
  // The frame is 360 wide.
  EXPECT_FLOAT_EQ(pic->localScale().x, 0.5f);
  EXPECT_FLOAT_EQ(pic->localScale().y, 0.5f);
}

TEST_F(WinScene, ALossNeverOpensTheLoseScreen) {
  start();
  playLevel(1);
  battle().gameLose();
  engine().runSeconds(2);
  EXPECT_EQ(fadeOf(*root().loseUI).alpha, 0);
  // Opening the screen by hand shows that it can appear, so the zero alpha above means that the
  // loss did not open it.
  root().loseUI->showLoseUI();
  engine().runSeconds(0.35);
  EXPECT_TRUE(shown(*root().loseUI));
}

}  // namespace
}  // namespace screens_test
