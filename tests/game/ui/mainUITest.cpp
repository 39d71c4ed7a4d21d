/*
 * Exercises the main menu: its counters, starting and unlocking modes, the timed chest, the change
 * of day, the desktop shortcut, currency videos and layout. Tests act on menu() and read the
 * results from DataManager, the preferences and the calls recorded by the SDK. A second start()
 * within a test acts as a restart of the game, which reloads DataManager from the store, so values
 * checked after it must have been saved. The chest's times are reached by running the engine, the
 * dates by setting the clock.
 */
#include <gtest/gtest.h>

#include "engine/store/PrefsStore.h"
#include "game/ui/ScreensScene.h"

namespace screens_test {
namespace {

using game::DataManager;

// Minutes are not padded and seconds are: 67 is 1 * 60 + 7 and reads 1:07. From ten minutes on the
// minutes simply take two digits.
TEST(mainUICountDown, ReadsMinutesAndTwoDigitSeconds) {
  const std::pair<int, const char*> cases[] = {{0, "0:00"}, {9, "0:09"}, {67, "1:07"}, {300, "5:00"}, {600, "10:00"}};
  for (auto [seconds, shown] : cases) EXPECT_EQ(game::mainUI::countDownText(seconds), shown) << seconds;
}

TEST_F(ScreensScene, FreshStartShowsTheMenuWithItsCounters) {
  start();
  EXPECT_TRUE(shown(menu()));
  EXPECT_EQ(text(menu().coinTop, "num"), "x0");
  EXPECT_EQ(text(menu().powerTop, "num"), "10");
  EXPECT_FALSE(menu().powerTop->findChild("time")->activeSelf()) << "no count-down at full stamina";
  EXPECT_EQ(text(menu().boxBtn, "time"), "5:00");
  EXPECT_FALSE(buttonOf(menu().boxBtn).interactable);
  EXPECT_FALSE(menu().boxBtn->findChild("coin")->activeSelf());
  EXPECT_TRUE(menu().addDeskBtn->findChild("bubble")->activeSelf());
  EXPECT_FALSE(menu().voiceBtn->child(1)->activeSelf());
  EXPECT_FALSE(battle().gameIng);

  // Below the full 10 the count-down appears. One frame is enough, because the menu reads these
  // values as it updates.
  DataManager::power = 9;
  DataManager::powerTime = 9;
  engine().runFrames(1);
  EXPECT_TRUE(menu().powerTop->findChild("time")->activeSelf());
  EXPECT_EQ(text(menu().powerTop, "time"), "0:09");
}

TEST_F(ScreensScene, PlayingModeZeroOpensItsLevelAndHidesTheMenu) {
  start();
  menu().startGameClick(0);
  EXPECT_TRUE(battle().gameIng);
  EXPECT_EQ(battle().theCheck, 1);
  EXPECT_TRUE(root().GameUI->object().activeSelf());
  EXPECT_FALSE(fadeOf(menu()).takesTouches);
  EXPECT_TRUE(called("button mian startGame_quick_0_1 0"));
  // The mode tapped is saved under val; the fallback of -1 shows that a 0 was really written.
  EXPECT_EQ(prefs().getInt("val", -1), 0);
  engine().runSeconds(0.5);
  EXPECT_FLOAT_EQ(fadeOf(menu()).alpha, 0);
  EXPECT_FLOAT_EQ(menu().object().localScale().x, 1);
}

TEST_F(ScreensScene, StartLevelIsTheFurthestRecordWithinTheTable) {
  start();
  struct Case {
    std::vector<std::string> records;
    int level;
  };
  // An entry is level_stars, and the level part decides. A 30 is cut to the table's last level,
  // 26, and a 0 is raised to 1. Levels missing between 2 and 7 do not matter.
  const Case cases[] = {{{"1_0"}, 1}, {{"1_3", "2_1", "7_0"}, 7}, {{"1_3", "30_0"}, 26}, {{"0_0"}, 1}};
  for (const Case& c : cases) {
    DataManager::levelList[2] = c.records;
    EXPECT_EQ(game::mainUI::startLevel(2), c.level) << c.records.back();
  }
}

TEST_F(ScreensScene, LockedModeOffersTheUnlockAndAWatchedVideoPlaysItForGood) {
  start();
  menu().startGameClick(3);
  EXPECT_TRUE(menu().ModelUnlock->activeSelf());
  EXPECT_FALSE(battle().gameIng);

  // A skipped video changes nothing but the mode tapped.
  sdk.video = ScreensSdk::Video::Skip;
  buttonOf(menu().UnlockModelBtn).onClick();
  EXPECT_TRUE(called("video main unlockMode_video_3 1"));
  EXPECT_TRUE(menu().ModelUnlock->activeSelf());
  // The fallback "-" comes back, so nothing has been written under unlock yet.
  EXPECT_EQ(prefs().getText("unlock", "-"), "-");
  EXPECT_EQ(prefs().getInt("val", -1), 3);

  sdk.video = ScreensSdk::Video::Watch;
  buttonOf(menu().UnlockModelBtn).onClick();
  EXPECT_FALSE(menu().ModelUnlock->activeSelf());
  // One flag per mode, saved as a list. Mode 0 is open from the start and mode 3 has just been
  // added.
  EXPECT_EQ(prefs().getText("unlock"), "1,0,0,1,0");
  EXPECT_TRUE(battle().gameIng);
  EXPECT_EQ(DataManager::levelType, 3);
  EXPECT_EQ(battle().theCheck, 1);

  // Restarts from the store: the flag must survive, and mode 3 now starts without the offer.
  start();
  EXPECT_EQ(DataManager::unlock[3], 1);
  menu().startGameClick(3);
  EXPECT_FALSE(menu().ModelUnlock->activeSelf());
  EXPECT_TRUE(battle().gameIng);
}

TEST_F(ScreensScene, UnlockRewardGoesToTheModeAskedForAtRequestTime) {
  start();
  // Hold keeps the reward callback in sdk.held, so the test can run it after another mode has been
  // tapped. If the reward used the mode tapped last, mode 4 would open instead of 2.
  sdk.video = ScreensSdk::Video::Hold;
  menu().startGameClick(2);
  buttonOf(menu().UnlockModelBtn).onClick();
  // Another locked mode is tapped before the video ends.
  menu().startGameClick(4);
  ASSERT_EQ(sdk.held.size(), 1U);
  sdk.held[0]();
  EXPECT_EQ(DataManager::unlock[2], 1);
  EXPECT_EQ(DataManager::unlock[4], 0);
  EXPECT_EQ(DataManager::levelType, 2);
}

TEST_F(ScreensScene, NoStaminaOpensOnlyTheStaminaScreen) {
  start();
  DataManager::power = 0;
  // Mode 0 is open and mode 3 locked. Neither shows the unlock offer, so the stamina check comes
  // before the lock check, while the mode tapped is saved in both cases.
  for (int mode : {0, 3}) {
    menu().startGameClick(mode);
    EXPECT_FALSE(battle().gameIng);
    EXPECT_FALSE(menu().ModelUnlock->activeSelf());
    EXPECT_EQ(prefs().getInt("val", -1), mode);
  }
  engine().runSeconds(0.3);
  EXPECT_TRUE(shown(stamina()));
}

TEST_F(ScreensScene, ShowCheckOpensTheGridOfAnUnlockedModeOnly) {
  start();
  menu().showCheck(1);
  engine().runSeconds(0.5);
  EXPECT_TRUE(menu().ModelUnlock->activeSelf());
  EXPECT_FALSE(shown(grid()));
  // The menu must keep its touches here, since the unlock offer belongs to it and the grid has not
  // taken over.
  EXPECT_TRUE(fadeOf(menu()).takesTouches);

  menu().UnlockModel(0);
  menu().showCheck(0);
  engine().runSeconds(0.5);
  EXPECT_TRUE(shown(grid()));
  EXPECT_FALSE(fadeOf(menu()).takesTouches);
  EXPECT_EQ(DataManager::levelType, 0);
}

TEST_F(ScreensScene, ChestPaysFiftyThenAHundredAndKeepsItsStateAcrossQuits) {
  start();
  // Just past the chest's first wait of 300 s.
  engine().runSeconds(300.2);
  ASSERT_TRUE(buttonOf(menu().boxBtn).interactable);
  EXPECT_EQ(text(menu().boxBtn, "coin/num"), "50");
  EXPECT_TRUE(menu().boxBtn->findChild("guang")->activeSelf());

  menu().openBoxCLick();
  EXPECT_EQ(DataManager::money, 50);
  // boxReword counts the chests left today: 2 at first, 1 after the 50 coins, 0 after the 100.
  EXPECT_EQ(DataManager::boxReword, 1);
  EXPECT_TRUE(called("button main boxCoin_1 0"));
  // Stored at once: a quit now must not find the chest openable.
  EXPECT_EQ(prefs().getInt("boxTime"), 600);
  EXPECT_EQ(prefs().getInt("boxReword"), 1);
  // Counts the children behind ModelUnlock. The flying coins are added there, so eight appear on
  // opening and none remain once they have landed.
  EXPECT_EQ(menu().object().childCount() - menu().object().findChild("ModelUnlock")->siblingIndex() - 1, 8U)
      << "eight flying coins after the last panel";
  engine().runSeconds(0.7);
  EXPECT_EQ(menu().object().childCount() - menu().object().findChild("ModelUnlock")->siblingIndex() - 1, 0U);

  start();
  EXPECT_EQ(DataManager::boxTime, 600);
  EXPECT_FALSE(buttonOf(menu().boxBtn).interactable);
  EXPECT_EQ(text(menu().boxBtn, "time"), "10:00");
  menu().openBoxCLick();
  EXPECT_EQ(DataManager::money, 50) << "a closed chest pays nothing";

  engine().runSeconds(600.2);
  EXPECT_EQ(text(menu().boxBtn, "coin/num"), "100");
  menu().openBoxCLick();
  EXPECT_EQ(DataManager::money, 150);
  EXPECT_EQ(DataManager::boxReword, 0);
  // With no chest left the button itself goes, and the restart below must not bring it back on the
  // same day.
  EXPECT_FALSE(menu().boxBtn->activeSelf());
  EXPECT_TRUE(called("button main boxCoin_2 0"));

  start();
  EXPECT_FALSE(menu().boxBtn->activeSelf());
  EXPECT_EQ(DataManager::money, 150);

  // The next day brings both chests back.
  ink::LocalDateTime tomorrow = kMorning;
  tomorrow.day += 1;
  start(tomorrow);
  EXPECT_TRUE(menu().boxBtn->activeSelf());
  EXPECT_EQ(DataManager::boxReword, 2);
  EXPECT_EQ(text(menu().boxBtn, "time"), "5:00");
}

TEST_F(ScreensScene, ChestComesBackWhenTheSessionRunsPastMidnight) {
  // Starts a minute before midnight, then sets the state of a player who has used up both chests
  // and most of the stamina, so that each value reset by the new day differs from what it was.
  start({2026, 3, 10, 23, 59, 0});
  DataManager::boxReword = 0;
  DataManager::boxTime = 0;
  menu().boxBtn->setActive(false);
  DataManager::power = 2;
  DataManager::powerLV = 3;

  // The jump moves the clock alone; the engine second that follows gives the running game time to
  // notice the new date.
  clock().set({2026, 3, 11, 0, 0, 1});
  engine().runSeconds(1);
  EXPECT_TRUE(log.contains("不是同一天10"));
  EXPECT_EQ(DataManager::boxReword, 2);
  EXPECT_EQ(DataManager::power, 10);
  EXPECT_EQ(DataManager::powerLV, 0);
  EXPECT_TRUE(menu().boxBtn->activeSelf());
  // The chest is visible again but not yet open, as its first wait starts over.
  EXPECT_FALSE(buttonOf(menu().boxBtn).interactable);
  EXPECT_EQ(prefs().getInt("boxReword"), 2);
  // Day, hour, minute and second of the moment the change was seen. Saving the day is what keeps
  // the next start from resetting everything again.
  EXPECT_EQ(prefs().getText("timers"), "11,0,0,1");

  // Seen once: the next start that day keeps what the day has become.
  DataManager::power = 4;
  // The store needs the 4 too, because the restart reads its stock from there and drops the value
  // in memory.
  prefs().setInt("power", 4);
  log.clear();
  start({2026, 3, 11, 8, 0, 0});
  EXPECT_FALSE(log.contains("不是同一天"));
  EXPECT_EQ(DataManager::power, 10) << "8 hours refill the stock";
  EXPECT_EQ(DataManager::boxReword, 2);
}

TEST_F(ScreensScene, ShortcutGrantsThreeKeysOnce) {
  start();
  const int keys = DataManager::keyNum;
  // Both requests are made before either callback runs, so the grant has to be checked in the
  // callback. Two callbacks must add 3 keys, not 6.
  menu().AddDeskTop();
  menu().AddDeskTop();
  ASSERT_EQ(sdk.desktops, 2);
  sdk.desktop();
  sdk.desktop();
  EXPECT_EQ(DataManager::keyNum, keys + 3);
  EXPECT_TRUE(prefs().hasKey("hadAddDesk"));
  EXPECT_FALSE(menu().addDeskBtn->findChild("bubble")->activeSelf());
}

TEST_F(ScreensScene, CurrencyVideosAndTheSoundSwitch) {
  start();
  menu().videoGetCoinClick();
  menu().videoGetKey();
  EXPECT_TRUE(called("video main getCoin_topUI_video_30 1"));
  EXPECT_TRUE(called("video main getKey_main_video 1"));
  EXPECT_EQ(prefs().getInt("coin"), 30);
  EXPECT_EQ(prefs().getInt("keyNum"), 2);

  menu().changeVoice();
  EXPECT_TRUE(menu().voiceBtn->child(1)->activeSelf());
  // 0 stands for sound off, and the button's second child is the mark shown while it is off.
  EXPECT_EQ(prefs().getInt("voice"), 0);
  menu().changeVoice();
  EXPECT_FALSE(menu().voiceBtn->child(1)->activeSelf());
}

TEST_F(ScreensScene, BottomGroupMovesOnTallScreensWithoutCompounding) {
  struct Case {
    ink::Vec2 screen;
    float y;
  };
  // The layout puts the group 150 above the bottom; 975 / 450 against 1334 / 750 is 1.2182.
  for (const Case& c : {Case{{450, 800}, 150}, Case{{750, 1334}, 150}, Case{{450, 975}, 182.73f}}) {
    start(kMorning, c.screen);
    // Several frames are run because a shift applied in each would grow: 150 becomes 182.73 once,
    // but would reach about 222.6 on a second pass. The 450 x 800 screen is marginally less tall
    // in shape than 750 x 1334 and stays at 150.
    engine().runFrames(3);
    EXPECT_NEAR(menu().downFrame->anchoredPosition().y, c.y, 0.01f) << c.screen.y;
    EXPECT_FLOAT_EQ(menu().downFrame->anchoredPosition().x, 0);
  }
}

TEST_F(ScreensScene, AModeWithoutLevelsNeverStarts) {
  start();
  // The mode is unlocked first, so that the empty level table is what stops the start and not the
  // lock.
  DataManager::unlock[4] = 1;
  DataManager::maxLevel[4] = 0;
  menu().startGameClick(4);
  EXPECT_FALSE(battle().gameIng);
  EXPECT_TRUE(log.contains("mode 4 has no level in its table"));
  EXPECT_TRUE(shown(menu()));
}

TEST_F(ScreensScene, LogTipPutsTheNewestLineOnTop) {
  start();
  menu().showLogTip("one");
  menu().showLogTip("two");
  // Each line is put in front with its own line break, so the text also ends with one.
  EXPECT_EQ(menu().tipF->text, "two\none\n");
}

}  // namespace
}  // namespace screens_test
