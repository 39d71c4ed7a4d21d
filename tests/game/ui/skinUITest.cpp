/*
 * Exercises the skin shop and the skin reward screen on a started game. The tests start the game
 * through the fixture, write the state they need straight into the static DataManager, call the
 * click handlers themselves, and then read back the active buttons and the saved prefs. The fake
 * sdk answers videos; in Hold mode it keeps the reward callbacks in sdk.held, so a test can run
 * them late or more than once.
 */
#include <gtest/gtest.h>

#include "engine/store/PrefsStore.h"
#include "game/ui/WinScene.h"

namespace screens_test {
namespace {

using game::DataManager;

// Skin ids start at 1 and children at 0, so skin 1 is child 0. An id below 1 would wrap to a huge
// index in the cast.
ink::Object* item(game::skinUI& shop, int id) { return shop.preFrame->object().child(static_cast<size_t>(id - 1)); }
// The names are tried in this order and the first active one wins, so an item with two active
// buttons reports the earlier name.
std::string shownButton(game::skinUI& shop, int id) {
  for (const char* b : {"usedBtn", "useBtn", "videoBtn"}) {
    if (item(shop, id)->findChild(b)->activeSelf()) return b;
  }
  return "none";
}

TEST_F(WinScene, TheShopListsPricesAndShowsWornOwnedAndVideoButtons) {
  start();
  ASSERT_EQ(shop().preFrame->object().childCount(), 10u);
  const int prices[] = {0, 600, 600, 400, 400, 450, 450, 450, 500, 500};
  for (int id = 1; id <= 10; ++id) EXPECT_EQ(text(item(shop(), id), "videoBtn/num"), std::to_string(prices[id - 1]));
  // The lists are written directly, without a click handler, so showSinUI() has to run below
  // before the buttons are read.
  DataManager::skinHas = {1, 4};
  // The worn skin shows its mark even when it is not listed as owned.
  DataManager::skinUse = 6;
  shop().showSinUI();
  EXPECT_EQ(shownButton(shop(), 6), "usedBtn");
  EXPECT_EQ(shownButton(shop(), 4), "useBtn");
  EXPECT_EQ(shownButton(shop(), 1), "useBtn");
  EXPECT_EQ(shownButton(shop(), 2), "videoBtn");
}

TEST_F(WinScene, AShopVideoOwnsTheSkinOnceAndOnlyWearingMakesItWorn) {
  start();
  sdk.video = ScreensSdk::Video::Hold;
  shop().videoGetSkin(3);
  // Both videos are requested before either reward runs, so two callbacks are held while skin 3 is
  // still missing. With the extra call after the loop the reward runs three times, and the list
  // must still hold a single 3.
  shop().videoGetSkin(3);
  ASSERT_EQ(sdk.held.size(), 2u);
  for (auto& reward : sdk.held) reward();
  sdk.held[0]();
  EXPECT_EQ(DataManager::skinHas, (std::vector<int32_t>{1, 3}));
  // Owning a skin from the shop must not put it on: skin 1 stays worn until useSkin(3).
  EXPECT_EQ(DataManager::skinUse, 1);
  EXPECT_EQ(shownButton(shop(), 3), "useBtn");
  EXPECT_TRUE(called("video skin getskin_video_3 0"));

  shop().useSkin(3);
  EXPECT_EQ(prefs().getInt("skinChoice"), 3);
  EXPECT_EQ(shownButton(shop(), 3), "usedBtn");
  EXPECT_EQ(shownButton(shop(), 1), "useBtn");
  playLevel(1);
  EXPECT_TRUE(battle().checkFrame->find("1_dog/skinFrame/skin3")->activeSelf());
}

TEST_F(WinScene, TheShopCoinVideoAddsThirtyAndLeavesTheItems) {
  start();
  shop().videoGetCoinClick();
  EXPECT_EQ(DataManager::money, 30);
  EXPECT_EQ(prefs().getInt("coin"), 30);
  EXPECT_EQ(shownButton(shop(), 1), "usedBtn");
  EXPECT_EQ(shownButton(shop(), 2), "videoBtn");
}

TEST_F(WinScene, TheSkinRewardIsDueOnlyFromTheSecondModeZeroRecordWithASkinMissing) {
  struct Case {
    int records, mode;
    std::vector<int32_t> owned;
    bool dialog;
  };
  // The second row is the only one that meets every condition. The others each break one: a single
  // record, mode 1, mode 4, or all ten skins owned.
  const Case cases[] = {{1, 0, {1}, false},
                        {2, 0, {1}, true},
                        {5, 1, {1}, false},
                        {5, 4, {1}, false},
                        {5, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, false}};
  for (const Case& c : cases) {
    start();
    // List 0 is filled whatever the mode, so the rows for modes 1 and 4 have enough records there
    // and only the mode can stop the dialog.
    DataManager::levelList[0].clear();
    for (int i = 1; i <= c.records; ++i) DataManager::levelList[0].push_back(std::to_string(i) + "_1");
    DataManager::skinHas = c.owned;
    DataManager::levelType = c.mode;
    reward().judgeSkinReowrd();
    engine().runFrames(2);
    // Two frames are enough for the fade to have begun, so any alpha above zero counts as an open
    // dialog.
    EXPECT_EQ(fadeOf(reward()).alpha > 0, c.dialog) << c.records << " records, mode " << c.mode;
  }
}

TEST_F(WinScene, TheFirstRewardGivesSkinTwoAtOnceAndWearingItDressesTheNextDog) {
  start();
  DataManager::levelList[0] = {"1_3", "2_0"};
  DataManager::levelType = 0;
  reward().judgeSkinReowrd();
  EXPECT_EQ(reward().theSkinId, 2);
  EXPECT_EQ(prefs().getText("skinHad"), "1,2") << "owned as soon as the dialog shows";
  EXPECT_EQ(DataManager::skinUse, 1);
  // The first reward is free, so the get button stands in place of the video button.
  EXPECT_TRUE(reward().getBtn->activeSelf());
  EXPECT_FALSE(reward().videoBtn->activeSelf());
  EXPECT_FALSE(reward().noBtn->activeSelf());
  // The decline button starts hidden and must be there by 2.05 s; the exact moment is not pinned.
  engine().runSeconds(2.05);
  EXPECT_TRUE(reward().noBtn->activeSelf());
  reward().useClick();
  EXPECT_EQ(prefs().getInt("skinChoice"), 2);
  EXPECT_TRUE(called("button win rewordSkin_free_2 0"));
  playLevel(2);
  EXPECT_TRUE(battle().checkFrame->find("1_dog/skinFrame/skin2")->activeSelf());
  EXPECT_FALSE(battle().checkFrame->find("1_dog/skinFrame/skin1")->activeSelf());
}

TEST_F(WinScene, WithOnlySkinSevenMissingTheVideoOfferIsSevenAndOwnsItOnce) {
  start();
  DataManager::levelList[0] = {"1_3", "2_3", "3_0"};
  DataManager::levelType = 0;
  // Skin 7 is the only gap in 1 to 10, so the offer has one possible answer however the skin is
  // picked.
  DataManager::skinHas = {1, 2, 3, 4, 5, 6, 8, 9, 10};
  sdk.video = ScreensSdk::Video::Hold;
  reward().judgeSkinReowrd();
  EXPECT_EQ(reward().theSkinId, 7);
  EXPECT_TRUE(reward().videoBtn->activeSelf());
  EXPECT_FALSE(reward().getBtn->activeSelf());
  reward().videoGetClick();
  ASSERT_EQ(sdk.held.size(), 1u);
  EXPECT_TRUE(called("video win rewordSkin_video_7 1"));
  // Running the reward twice must add skin 7 once. Unlike the shop video, this one also wears the
  // skin.
  sdk.held[0]();
  sdk.held[0]();
  EXPECT_EQ(std::count(DataManager::skinHas.begin(), DataManager::skinHas.end(), 7), 1);
  EXPECT_EQ(DataManager::skinUse, 7);
  EXPECT_EQ(fadeOf(reward()).takesTouches, false);
}

TEST_F(WinScene, ALateSkinRewardAfterDecliningOpensTheWinScreenOnce) {
  start();
  DataManager::skinHas = {1, 2};
  winLevel(1);
  winLevel(2);
  ASSERT_GT(fadeOf(reward()).alpha, 0);
  EXPECT_EQ(DataManager::power, 9) << "the star win screen of level 2 is not open yet";
  sdk.video = ScreensSdk::Video::Hold;
  reward().videoGetClick();
  engine().runSeconds(2.1);
  // Declining opens the win screen that was waiting, which charges level 2: stamina goes from 9 to
  // 8 and coins from 20 to 40. The held reward then runs after that payment and may only grant the
  // skin.
  reward().hideSkinUI();
  EXPECT_EQ(DataManager::power, 8);
  EXPECT_EQ(DataManager::money, 40);
  sdk.held[0]();
  EXPECT_EQ(DataManager::power, 8) << "one stamina point per won level";
  EXPECT_EQ(DataManager::money, 40) << "one payment per won level";
  EXPECT_EQ(DataManager::skinUse, reward().theSkinId) << "the skin itself is still granted";
}

}  // namespace
}  // namespace screens_test
