/*
 * Follows the win screen from the end of a level to the next one: payment of stamina and coins,
 * the star record, the timed buttons, the extra-star and multiplier videos, and adverts. Most
 * tests win a level through the fixture, move game time forward in measured steps and call the
 * button handlers directly. The order of the steps matters, because the screen opens only after
 * the win picture and its parts appear at set times after that. Several tests act inside those
 * gaps, to show that delayed work does not pay twice or disturb a restarted level.
 */
#include <gtest/gtest.h>

#include "engine/store/PrefsStore.h"
#include "game/ui/WinScene.h"

namespace screens_test {
namespace {

using game::DataManager;

TEST(win2UIRoulette, ZonesOfTheMultiplier) {
  // The samples sit at both ends of the zones: a boundary value belongs to the higher zone, so
  // 84.9 gives 2 and 85 gives 3. From 245 upwards the answer stays 5.
  const std::pair<float, int> cases[] = {{0, 2},    {84.9f, 2}, {85, 3},    {174.9f, 3},
                                         {175, 4},  {244.9f, 4}, {245, 5}, {300, 5}};
  for (auto [x, n] : cases) EXPECT_EQ(game::win2UI::multiplierAt(x), n) << x;
}

TEST_F(WinScene, AWinPaysStaminaRecordsStarsAndCoinsAndTakesTouchesAtOnePointThree) {
  start();
  winLevel(1);
  EXPECT_GT(fadeOf(win()).alpha, 0);
  EXPECT_EQ(DataManager::power, 9);
  // Spending the first point from a full 10 starts the recovery count-down at its full length.
  EXPECT_EQ(DataManager::powerTime, root().powerRecoverT);
  EXPECT_EQ(DataManager::money, 20);
  // The entries are level_stars. Winning level 1 also adds level 2 with zero stars, which makes it
  // available.
  EXPECT_EQ(prefs().getText("checkS_1"), "1_3,2_0");
  EXPECT_EQ(prefs().getInt("coin"), 20);
  EXPECT_EQ(win().chgeckNum->text, "Level1");
  // The win picture took 0.5 s of the 0.55 s: the screen opened 0.05 s ago.
  engine().runSeconds(1.2);
  EXPECT_FALSE(fadeOf(win()).takesTouches) << "the fade is over, but touches wait for 1.3 s";
  engine().runSeconds(0.1);
  EXPECT_TRUE(fadeOf(win()).takesTouches);
  EXPECT_FALSE(on(win().StarGetFrame));
  EXPECT_EQ(sdk.interstitials, 0) << "level 1 of mode 0 has no advert";
  // The screen has been open for 0.05 + 1.2 + 0.1 = 1.35 s here. The next button must still be
  // missing at 3.25 s and be there at 3.35 s.
  engine().runSeconds(1.9);
  EXPECT_FALSE(on(win().nextBtn));
  engine().runSeconds(0.1);
  EXPECT_TRUE(on(win().nextBtn));
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(win().starsFrame->child(i)->activeSelf()) << i;

  win().nextGame();
  EXPECT_EQ(battle().theCheck, 2);
  engine().runSeconds(0.2);
  EXPECT_FALSE(shown(win()));
}

TEST_F(WinScene, StaminaAtZeroStaysZeroAndNextOpensTheStaminaScreen) {
  start();
  // With no stamina left the win must not push the count to -1, and nextGame() must keep level 1
  // and show the stamina screen instead.
  DataManager::power = 0;
  winLevel(1);
  EXPECT_EQ(DataManager::power, 0);
  win().nextGame();
  engine().runFrames(2);
  EXPECT_EQ(battle().theCheck, 1);
  EXPECT_GT(fadeOf(stamina()).alpha, 0);
}

TEST_F(WinScene, TheLastLevelOffersBackAndNextLeadsToTheGrid) {
  start();
  const int last = DataManager::maxLevel[0];
  winLevel(last);
  EXPECT_FALSE(on(win().againBtn));
  EXPECT_TRUE(on(win().backBtn));
  // Without the cap the win would also have added an entry for level last + 1.
  EXPECT_EQ(record(), "1_0," + std::to_string(last) + "_3") << "the capped next level is the won one";
  engine().runSeconds(3.5);
  win().nextGame();
  EXPECT_EQ(battle().theCheck, last) << "no level past the table's last";
  engine().runSeconds(1);
  EXPECT_TRUE(shown(grid()));
  EXPECT_FALSE(shown(win()));
}

TEST_F(WinScene, InterstitialRulesOfTheThreeStarPathAndTheStarOffer) {
  struct Case {
    int level, stars, mode;
    bool advert;
  };
  // With three stars in mode 0 the advert starts at level 2, while after the two-star offer it
  // starts at level 3. The last row shows that in mode 1 even level 1 has one.
  const Case cases[] = {{1, 3, 0, false}, {2, 3, 0, true}, {2, 2, 0, false}, {3, 2, 0, true}, {1, 2, 1, true}};
  for (const Case& c : cases) {
    // The cases share a data folder: with every skin owned no skin reward comes first.
    start();
    DataManager::skinHas = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    DataManager::levelList[static_cast<size_t>(c.mode)] = {"1_0"};
    // The counter belongs to the fixture's sdk, not to a case, so it is cleared to count this win
    // alone.
    sdk.interstitials = 0;
    winLevel(c.level, c.stars, c.mode);
    engine().runSeconds(1.3);
    // Below three stars the star offer comes first, so the advert is counted only after the offer
    // is closed.
    if (c.stars < 3) {
      ASSERT_TRUE(on(win().StarGetFrame)) << c.level;
      win().closeStarGetF();
    }
    EXPECT_EQ(sdk.interstitials, c.advert ? 1 : 0) << "level " << c.level << " mode " << c.mode << " stars " << c.stars;
  }
}

TEST_F(WinScene, TwoStarsOpenTheOfferWhoseVideoRecordsThree) {
  start();
  winLevel(1, 2);
  engine().runSeconds(1.3);
  // The children of "di" mirror the stars won: two are lit and the third is dark, as in the star
  // row of the screen itself.
  ink::Object* di = win().StarGetFrame->findChild("di");
  EXPECT_TRUE(di->child(0)->activeSelf());
  EXPECT_TRUE(di->child(1)->activeSelf());
  EXPECT_FALSE(di->child(2)->activeSelf());
  EXPECT_FALSE(win().starsFrame->child(2)->activeSelf());
  EXPECT_FALSE(win().StarGetFrame->findChild("nobtn")->activeSelf());
  // The decline button is hidden when the offer opens and must be showing two seconds later.
  engine().runSeconds(2.0);
  EXPECT_TRUE(win().StarGetFrame->findChild("nobtn")->activeSelf());

  win().videoGetStar();
  EXPECT_TRUE(called("video win collectStar_video_0_1 1"));
  // The video raises the saved record from two stars to three and lights the third star on the
  // screen.
  EXPECT_EQ(prefs().getText("checkS_1"), "1_3,2_0");
  EXPECT_TRUE(win().starsFrame->child(2)->activeSelf());
  EXPECT_FALSE(on(win().StarGetFrame));
}

TEST_F(WinScene, OneStarOnALevelWithThreeSavedShowsOneStarAndNoOffer) {
  start();
  // The three stars are saved before the one-star win. The screen then shows the stars of this
  // run, while the saved best suppresses the offer.
  DataManager::checkAdd(1, 3);
  winLevel(1, 1);
  engine().runSeconds(1.3);
  EXPECT_TRUE(win().starsFrame->child(0)->activeSelf());
  EXPECT_FALSE(win().starsFrame->child(1)->activeSelf());
  EXPECT_FALSE(on(win().StarGetFrame));
  EXPECT_EQ(record(), "1_3,2_0") << "the saved best is kept";
}

TEST_F(WinScene, TheMultiplierVideoPaysOnceHoweverOftenTheRewardRuns) {
  start();
  winLevel(1);
  engine().runSeconds(0.9);
  sdk.video = ScreensSdk::Video::Hold;
  win().videoCoinClick();
  ASSERT_EQ(sdk.held.size(), 1u);
  // Taken after the win has paid its 20 coins, so the difference below is the multiplier's payment
  // alone.
  const int before = DataManager::money;
  sdk.held[0]();
  sdk.held[0]();
  EXPECT_GT(DataManager::money, before);
  // The pointer's stopping place is not fixed by the test, so the payment is bounded instead: a
  // multiple of 20 and at most 5 * 20 = 100. A second payment could pass the bound only if both
  // were small.
  EXPECT_EQ((DataManager::money - before) % 20, 0);
  EXPECT_LE(DataManager::money - before, 100) << "paid once, at most x5";
  EXPECT_FALSE(on(win().videoBtn));
}

TEST_F(WinScene, ASkippedMultiplierVideoSwingsThePointerAgainInOneLoop) {
  start();
  winLevel(1);
  engine().runSeconds(0.9);
  sdk.video = ScreensSdk::Video::Skip;
  // Two skipped videos in a row could each schedule a new swing; numRunLoops() must still find one
  // loop after the wait.
  win().videoCoinClick();
  win().videoCoinClick();
  EXPECT_EQ(DataManager::money, 20);
  EXPECT_FALSE(engine().world().tweens().isRunning("NumRun"));
  engine().runSeconds(1.1);
  EXPECT_TRUE(on(win().videoNumFrame));
  EXPECT_EQ(numRunLoops(), 1);
}

TEST_F(WinScene, ThePointerIsNotReArmedOnceTheScreenIsHidden) {
  start();
  winLevel(1);
  engine().runSeconds(0.9);
  sdk.video = ScreensSdk::Video::Skip;
  win().videoCoinClick();
  // The skip and the 1.1 s wait are those of the test above, but the screen is left in between, so
  // the pending restart of the pointer must do nothing.
  win().backMain();
  engine().runSeconds(1.1);
  EXPECT_FALSE(engine().world().tweens().isRunning("NumRun"));
}

TEST_F(WinScene, ARestartDuringTheWinPictureKeepsTheRestartedLevel) {
  start();
  playLevel(3);
  battle().gameWin();
  // The win picture takes 0.5 s, so at 0.2 s the restart arrives before the win screen has opened
  // or paid.
  engine().runSeconds(0.2);
  battle().clickRestart();
  engine().runSeconds(1);
  EXPECT_TRUE(battle().gameIng);
  EXPECT_EQ(battle().theCheck, 3);
  EXPECT_FALSE(shown(win()));
  EXPECT_EQ(fadeOf(win()).alpha, 0);
  EXPECT_EQ(DataManager::power, 10) << "no win was paid";
  EXPECT_GT(battle().checkFrame->childCount(), 0u) << "the restarted board stays";
}

TEST_F(WinScene, ARestartDuringTheLosePictureIsNotReplayedAgain) {
  start();
  playLevel(3);
  battle().gameLose();
  engine().runSeconds(0.5);
  battle().clickRestart();
  // Read after the manual restart, so only the replay scheduled by the loss could still change it.
  const int restarts = battle().restartNum;
  engine().runSeconds(1.5);
  EXPECT_EQ(battle().restartNum, restarts) << "the scheduled replay was dropped";
  EXPECT_TRUE(battle().gameIng);
}

TEST_F(WinScene, AgainReplaysTheLevelAndBackLeads) {
  start();
  winLevel(2);
  win().againGame();
  EXPECT_EQ(battle().theCheck, 2);
  EXPECT_TRUE(called("button win againGame_0_2 0"));
  // The 9 comes from the win itself, which took one point from 10; the replay takes none.
  EXPECT_EQ(DataManager::power, 9) << "no stamina check or payment on a replay";

  winLevel(2);
  win().backMain();
  engine().runSeconds(0.6);
  EXPECT_TRUE(shown(menu()));
  EXPECT_FALSE(shown(win()));
}

TEST_F(WinScene, ALateShowDoesNotOpenTheSameWinTwice) {
  start();
  winLevel(1);
  // winLevel(1) has already opened and paid this win, so the extra call must leave stamina and
  // coins alone.
  win().showWin2UI();
  EXPECT_EQ(DataManager::power, 9);
  EXPECT_EQ(DataManager::money, 20);
}

}  // namespace
}  // namespace screens_test
