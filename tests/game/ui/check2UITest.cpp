/*
 * Drives the level grid and the level list through the screens fixture, with a recording SDK in
 * place of a real one. Tests call start(), set the static DataManager values a screen reads, show
 * the screen, and then check objects, stored preferences, SDK calls or log lines. DataManager has
 * to be set before showCheckUI(), because that call lays out the chosen mode. Clicks are made by
 * calling a button's onClick directly, so they also run on a screen that would not take touches.
 */
#include <gtest/gtest.h>

#include "engine/store/PrefsStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "game/ui/ScreensScene.h"

namespace screens_test {
namespace {

using game::DataManager;

// Level ids start at 1 and children at 0, so id 12 is child 11. An id of 0 must not be passed: the
// cast to size_t would turn -1 into a huge index.
ink::Object* item(game::check2UI& grid, int mode, int id) {
  return grid.oneFrames->child(size_t(mode))->child(size_t(id - 1));
}
bool locked(game::check2UI& grid, int mode, int id) { return item(grid, mode, id)->findChild("close")->activeSelf(); }

TEST_F(ScreensScene, FreshGridHasLevelOneOpenAndTheRestLocked) {
  start();
  for (int mode = 0; mode < 5; ++mode) {
    ASSERT_EQ(grid().oneFrames->child(size_t(mode))->childCount(), 26U);
    EXPECT_FALSE(locked(grid(), mode, 1));
    EXPECT_TRUE(locked(grid(), mode, 2));
    EXPECT_TRUE(locked(grid(), mode, 26));
    EXPECT_EQ(text(item(grid(), mode, 12), "num"), "12");
    EXPECT_EQ(item(grid(), mode, 12)->find("Mask/pic")->getComponent<ink::Image>()->sprite,
              "cover_" + std::to_string(mode) + "_12");
    EXPECT_EQ(buttonOf(item(grid(), mode, 2)).operation, "videoUnlcokCheck:2");
  }
  DataManager::levelType = 2;
  grid().showCheckUI();
  // 78 is three stars for each of the 26 levels.
  EXPECT_EQ(grid().starLabel->text, "0/78");
  // The 26 covers stand two to a row, which gives 13 rows of 360 plus 100, or 4780.
  EXPECT_EQ(grid().oneFrames->child(2)->getComponent<ink::RectTransform>()->sizeDelta.y, 13 * 360 + 100);
  for (int mode = 0; mode < 5; ++mode) EXPECT_EQ(grid().oneFrames->child(size_t(mode))->activeSelf(), mode == 2);
}

TEST_F(ScreensScene, LockedLevelUnlocksByVideoAndStarts) {
  start();
  DataManager::levelType = 1;
  grid().showCheckUI();

  // A skipped video is still requested and recorded, but it must neither open the level nor start
  // a battle.
  sdk.video = ScreensSdk::Video::Skip;
  buttonOf(item(grid(), 1, 3)).onClick();
  EXPECT_TRUE(called("video check unlockCheck_video_1_3 1"));
  EXPECT_TRUE(locked(grid(), 1, 3));
  EXPECT_FALSE(battle().gameIng);

  sdk.video = ScreensSdk::Video::Watch;
  buttonOf(item(grid(), 1, 3)).onClick();
  EXPECT_FALSE(locked(grid(), 1, 3));
  EXPECT_EQ(buttonOf(item(grid(), 1, 3)).operation, "startGame:3");
  // Mode 1 is stored under checkS_2, one above its index. Level 3 joins the record with 0 stars,
  // and level 2 is not filled in between.
  EXPECT_EQ(prefs().getText("checkS_2"), "1_0,3_0");
  EXPECT_TRUE(battle().gameIng);
  EXPECT_EQ(battle().theCheck, 3);
  EXPECT_TRUE(root().GameUI->object().activeSelf());
  EXPECT_FALSE(fadeOf(grid()).takesTouches);
}

TEST_F(ScreensScene, GridScrollsToTheRowOfTheCurrentLevel) {
  start();
  // Two levels share a row of 360, and the first three rows need no scrolling. Level 7 is in the
  // fourth row and moves the frame by one row, level 9 by two.
  const std::pair<int, float> cases[] = {{1, 0}, {6, 0}, {7, 360}, {8, 360}, {9, 720}, {10, 720}};
  for (auto [level, y] : cases) {
    auto* frame = grid().oneFrames->child(0)->getComponent<ink::RectTransform>();
    frame->setAnchoredPosition({0, 0});
    DataManager::levels[0] = level;
    grid().showCheckUI();
    EXPECT_FLOAT_EQ(frame->anchoredPosition().y, y) << "level " << level;
  }
}

TEST_F(ScreensScene, ScrollViewHeightFollowsTheScreenShape) {
  // 1100 high on a 750 x 1670 screen, in proportion on others.
  const std::pair<ink::Vec2, float> cases[] = {{{450, 800}, 878.24f}, {{750, 1670}, 1100}, {{450, 975}, 1070.36f}};
  // The height is 1100 times the screen's ratio over 1670 / 750. For 450 x 800 that is 1100 *
  // 1.7778 / 2.2267 = 878.24.
  for (auto [screen, height] : cases) {
    start(kMorning, screen);
    auto* view = grid().scorllView->object().getComponent<ink::RectTransform>();
    EXPECT_NEAR(view->sizeDelta.y, height, 0.05f) << screen.y;
    EXPECT_FLOAT_EQ(view->sizeDelta.x, 700);
  }
}

TEST_F(ScreensScene, LeavingALevelShowsTheGridWithOneInterstitial) {
  start();
  menu().startGameClick(0);
  battle().backMain();
  EXPECT_FALSE(battle().gameIng);
  EXPECT_FALSE(root().GameUI->object().activeSelf());
  EXPECT_TRUE(grid().battleToMain);
  // The interstitial is delayed: none at 0.75 s after leaving the level, one by 0.85 s.
  // battleToMain marks the pending one and is cleared when it is shown, so a later visit from the
  // menu has none.
  engine().runSeconds(0.75);
  EXPECT_EQ(sdk.interstitials, 0);
  engine().runSeconds(0.1);
  EXPECT_EQ(sdk.interstitials, 1);
  EXPECT_FALSE(grid().battleToMain);
  EXPECT_TRUE(shown(grid()));

  // Back to the menu, and the grid again from there: no interstitial.
  grid().backMain();
  engine().runSeconds(0.5);
  EXPECT_TRUE(shown(menu()));
  menu().showCheck(0);
  engine().runSeconds(2);
  EXPECT_EQ(sdk.interstitials, 1);
}

TEST_F(ScreensScene, InterstitialOfAGridHiddenMeanwhileIsDropped) {
  start();
  menu().startGameClick(0);
  battle().backMain();
  // At 0.4 s the interstitial is still pending. The further second runs past the moment when it
  // would have been shown.
  engine().runSeconds(0.4);
  grid().hideCheckUI();
  engine().runSeconds(1);
  EXPECT_EQ(sdk.interstitials, 0);
}

TEST_F(ScreensScene, SkippedLevelOpensItsCoverAndIndicesOutsideTheGridAreIgnored) {
  start();
  menu().startGameClick(0);
  battle().nextCheck();
  EXPECT_FALSE(locked(grid(), 0, 2));
  EXPECT_EQ(battle().theCheck, 2);

  // Clearing the log first makes the count cover just these three calls. The ids 27 and 40 lie
  // above the 26 levels and 0 below them; the video call must stop before it asks the SDK for
  // anything.
  log.clear();
  grid().unlockOneClose(27);
  grid().unlockOneClose(0);
  grid().videoUnlcokCheck(40);
  EXPECT_EQ(log.count("has no level item"), 3);
  EXPECT_FALSE(called("video check unlockCheck_video_0_40 1"));
}

TEST_F(ScreensScene, ListMarksPassedAndCurrentLevelsAndStartsOnlyUpToTheCurrent) {
  start();
  DataManager::levels[0] = 5;
  list().showCheckUI();
  for (int i = 0; i < 8; ++i) {
    ink::Object* one = list().oneFrame->child(size_t(i));
    EXPECT_EQ(one->findChild("overDi")->activeSelf(), i < 4) << i;
    EXPECT_EQ(one->findChild("nowDi")->activeSelf(), i == 4) << i;
    EXPECT_EQ(one->findChild("startB")->activeSelf(), i == 4) << i;
    EXPECT_EQ(one->findChild("num")->activeSelf(), i != 4) << i;
  }
  EXPECT_EQ(list().oneFrame->getComponent<ink::RectTransform>()->sizeDelta.y, 9 * 160 + 100);
  // Child 5 is level 6, one past the current level. It is clicked first because the click on child
  // 4 starts a battle, after which gameIng could no longer show that the locked click did nothing.
  buttonOf(list().oneFrame->child(5)).onClick();
  EXPECT_FALSE(battle().gameIng);
  buttonOf(list().oneFrame->child(4)).onClick();
  EXPECT_TRUE(battle().gameIng);
  EXPECT_EQ(battle().theCheck, 5);
}

}  // namespace
}  // namespace screens_test
