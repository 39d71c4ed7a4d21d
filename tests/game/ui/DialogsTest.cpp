/*
 * Exercises the hint, rating and network dialogs inside the running main scene. Each test opens a
 * dialog through the game's own calls, steps simulated time, and reads fade, touch and active
 * flags to see what a player could press. The checks also cover what a dialog leaves behind:
 * whether drawing resumes, whether a key is spent and which first reports are stored. Waits sit
 * just before and just after a delay ends, so changing a dialog's timing means changing them too.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/ui/WinScene.h"

namespace screens_test {
namespace {

using game::DataManager;

TEST_F(WinScene, TheHintShowsTheLevelsPictureAndClosingGivesDrawingBack) {
  start();
  playLevel(3, 2);
  ASSERT_TRUE(battle().gameIng);
  tip().showTipUI();
  EXPECT_FALSE(battle().gameIng) << "no stroke while the hint is up";
  // The sprite name takes playLevel's arguments in reverse: playLevel(3, 2) shows hint_2_3.
  EXPECT_EQ(tip().tipPic->getComponent<ink::Image>()->sprite, "hint_2_3");
  EXPECT_FALSE(tip().noBtn->activeSelf());
  engine().runSeconds(0.95);
  EXPECT_FALSE(tip().noBtn->activeSelf()) << "not pressable in the first second";
  // This makes 1.25 s in all, enough for the button both to appear and to finish fading in.
  engine().runSeconds(0.3);
  EXPECT_TRUE(tip().noBtn->activeSelf());
  EXPECT_NEAR(tip().noBtn->getComponent<ink::Image>()->opacity(), 1, 0.01);
  tip().hideTipUI();
  EXPECT_TRUE(battle().gameIng);
  EXPECT_FALSE(fadeOf(tip()).takesTouches);
}

TEST_F(WinScene, AHintAskedWithNoLevelInPlayStartsNone) {
  start();
  ASSERT_FALSE(battle().gameIng);
  tip().showTipUI();
  engine().runSeconds(1.3);
  // Closing must restore the earlier state rather than simply switch drawing on, or the menu would
  // end up with a level in play.
  tip().hideTipUI();
  EXPECT_FALSE(battle().gameIng);
}

TEST_F(WinScene, TheHudHintSpendsAKeyOrAWatchedVideoAndASkipSpendsNothing) {
  start();
  playLevel(1);
  root().GameUI->clickTip();
  EXPECT_EQ(DataManager::keyNum, 0);
  EXPECT_GT(fadeOf(tip()).alpha, -1);
  engine().runFrames(2);
  EXPECT_GT(fadeOf(tip()).alpha, 0);
  engine().runSeconds(1.3);
  // The hint is closed and given time to fade out, so that the zero alpha checked next can be put
  // down to the skipped video.
  tip().hideTipUI();
  engine().runSeconds(0.2);

  // No key is left at this point, so the click goes to a video. A skipped video never runs its
  // reward callback, and the hint stays shut.
  sdk.video = ScreensSdk::Video::Skip;
  root().GameUI->clickTip();
  engine().runSeconds(0.3);
  EXPECT_EQ(fadeOf(tip()).alpha, 0);
  EXPECT_EQ(DataManager::keyNum, 0);
  sdk.video = ScreensSdk::Video::Watch;
  root().GameUI->clickTip();
  engine().runSeconds(0.3);
  EXPECT_GT(fadeOf(tip()).alpha, 0.99f);
}

TEST_F(WinScene, RatingWaitsForAStarAndReopensCleared) {
  start();
  rating().showScoreUI();
  auto& confirm = buttonOf(rating().trueBtn);
  EXPECT_FALSE(confirm.interactable);
  rating().trueClick();
  engine().runSeconds(0.3);
  EXPECT_TRUE(shown(rating())) << "nothing to confirm yet";
  // Stars are indexed from zero: clicking index 2 gives a score of 3 and lights stars 0, 1 and 2.
  rating().starClick(2);
  EXPECT_EQ(rating().score, 3);
  EXPECT_TRUE(confirm.interactable);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(rating().lightStarGroup->child(i)->activeSelf(), i <= 2) << i;
  rating().showScoreUI();
  EXPECT_EQ(rating().score, 0);
  EXPECT_FALSE(rating().lightStarGroup->child(0)->activeSelf());
  EXPECT_FALSE(confirm.interactable);
  rating().closeFrame();
  engine().runSeconds(0.3);
  EXPECT_FALSE(shown(rating()));
  EXPECT_EQ(fadeOf(rating()).alpha, 0);
}

TEST_F(WinScene, RatingOpensOnTheFirstStartOfLevelsFourAndSixteenOnly) {
  start();
  // Level 4 comes twice because only its first report may open the dialog. The repeat is not
  // stored either, so four starts leave three entries below.
  const std::pair<int, bool> starts[] = {{3, false}, {4, true}, {4, false}, {16, true}};
  for (auto [level, opens] : starts) {
    // Closed before each start, so that a dialog left open by the previous one is not mistaken for
    // a new one.
    rating().closeFrame();
    engine().runSeconds(0.3);
    game::saveFirstReport("battle", "startGame_0_" + std::to_string(level), "0");
    engine().runSeconds(0.3);
    EXPECT_EQ(shown(rating()), opens) << level;
  }
  EXPECT_EQ(DataManager::ReportHad,
            (std::vector<std::string>{"battlestartGame_0_30", "battlestartGame_0_40", "battlestartGame_0_160"}));
}

TEST_F(WinScene, TheNetworkDialogOffersQuitAfterTwoSeconds) {
  start();
  game::Platform_SDK::Instance().NetworkNone();
  engine().runSeconds(2.05);
  EXPECT_TRUE(shown(network()));
  EXPECT_FALSE(network().noBtn->activeSelf());
  engine().runSeconds(0.1);
  EXPECT_TRUE(network().noBtn->activeSelf());
  network().trueClick();
  engine().runSeconds(0.2);
  EXPECT_FALSE(shown(network()));
}

}  // namespace
}  // namespace screens_test
