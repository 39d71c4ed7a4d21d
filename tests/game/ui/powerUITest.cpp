/*
 * Checks the stamina screen: upgrades paid for by video, a skipped video, the one-shot callbacks
 * and loading the saved level. A watched video passes through videoGet() to DataManager and the
 * store, and the screen's marks and bars follow. The fixture's SDK answers at once unless told
 * otherwise, so results can be read right after the call.
 */
#include <gtest/gtest.h>

#include "engine/store/PrefsStore.h"
#include "game/ui/ScreensScene.h"

namespace screens_test {
namespace {

using game::DataManager;

// The index counts from 0, so mark 0 belongs to stamina level 1.
bool mark(game::powerUI& s, size_t i) { return s.lvFrame->child(i)->child(0)->activeSelf(); }

TEST_F(ScreensScene, UpgradesRaiseTheLevelToThreeAndAlwaysAddTenPoints) {
  start();
  DataManager::power = 0;
  stamina().showPowerUI();
  EXPECT_FALSE(mark(stamina(), 0));
  EXPECT_FALSE(stamina().prograss1->activeSelf());

  stamina().videoGet();
  EXPECT_TRUE(called("video powerUI addPowerLv_1_video 1"));
  EXPECT_TRUE(called("reportVideo powerUI addPowerLv_1_video_over 2"));
  EXPECT_TRUE(mark(stamina(), 0));
  EXPECT_FALSE(mark(stamina(), 1));
  EXPECT_TRUE(stamina().prograss1->activeSelf());
  EXPECT_EQ(DataManager::power, 10);
  EXPECT_EQ(prefs().getInt("powerLV"), 1);
  engine().runFrames(1);
  EXPECT_EQ(text(menu().powerTop, "num"), "10");

  stamina().videoGet();
  stamina().videoGet();
  stamina().videoGet();
  // The fourth request is still named after level 4, although the level stays at 3. The points are
  // added all the same: 4 * 10 = 40, well above the usual full stock of 10.
  EXPECT_TRUE(called("video powerUI addPowerLv_4_video 1"));
  EXPECT_TRUE(called("reportVideo powerUI addPowerLv_3_video_over 2"));
  EXPECT_EQ(DataManager::powerLV, 3);
  EXPECT_EQ(DataManager::power, 40);
  EXPECT_TRUE(stamina().prograss3->activeSelf());
  EXPECT_TRUE(stamina().object().activeSelf()) << "stays open without a getCallBack";
  engine().runSeconds(1.1);
  EXPECT_FALSE(stamina().rewordFrame->activeSelf());
}

TEST_F(ScreensScene, SkippedUpgradeChangesNothing) {
  start();
  sdk.video = ScreensSdk::Video::Skip;
  stamina().showPowerUI();
  stamina().videoGet();
  EXPECT_EQ(DataManager::powerLV, 0);
  EXPECT_EQ(DataManager::power, 10);
  EXPECT_FALSE(mark(stamina(), 0));
}

TEST_F(ScreensScene, CallbacksRunOnceAndCloseTheScreen) {
  start();
  int closes = 0, gets = 0;
  stamina().closeCallBack += game::rewardCallback_Delegate::Target::fn([&] { ++closes; });
  stamina().showPowerUI();
  stamina().noClick();
  // The second click finds the screen closed and its callback used up, so closes must stay at 1.
  stamina().noClick();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(stamina().object().activeSelf());

  stamina().getCallBack += game::rewardCallback_Delegate::Target::fn([&] { ++gets; });
  stamina().showPowerUI();
  stamina().videoGet();
  // With a getCallBack set, the screen closes itself once the reward display, gone within 1.1 s,
  // is over.
  engine().runSeconds(1.1);
  EXPECT_EQ(gets, 1);
  EXPECT_FALSE(stamina().object().activeSelf());
}

TEST_F(ScreensScene, StaminaLevelIsReadFromTheStoreOnTheSameDay) {
  start();
  stamina().videoGet();
  stamina().videoGet();
  // The restart falls on the same day; a new day would put the level back to 0.
  start();
  EXPECT_EQ(DataManager::powerLV, 2);
  EXPECT_TRUE(mark(stamina(), 1));
  EXPECT_TRUE(stamina().prograss2->activeSelf());
}

}  // namespace
}  // namespace screens_test
