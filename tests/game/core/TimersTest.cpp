/*
 * Runs the stamina, chest and hint countdowns on a real engine with a settable local clock and a
 * preferences file in a temporary directory. A typical test writes a saved session, sets the
 * clock, calls startGame() to load and settle the timers, then runs engine seconds to drive the
 * ticks. Results are read from the static fields of DataManager and, where saving matters, from
 * the store. Because those fields and the GameContext pointers are global, the fixture resets them
 * around each test, and looping tests reset DataManager and destroy the root between passes.
 */
#include <gtest/gtest.h>

#include "game/core/GameCentreTestAccess.h"

#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/store/PrefsStore.h"
#include "engine/time/Clock.h"
#include "game/core/GameCentre.h"
#include "game/core/GameContext.h"
#include "game/progress/DataManager.h"

namespace fs = std::filesystem;

namespace {

using game::DataManager;
using game::GameCentre;
using game::GameContext;

constexpr ink::LocalDateTime kNoon{2024, 5, 15, 12, 0, 0};

class TimersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The random suffix keeps runs of the same test apart, so none of them reads preferences left
    // by another.
    dir_ = fs::temp_directory_path() /
           ("inkwall-timers-" + std::string(info->name()) + "-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir_);
    store = std::make_unique<ink::PrefsStore>(dir_ / ink::kPrefsFileName);
    auto clock = std::make_unique<ink::FixedLocalClock>(kNoon);
    // The raw pointer is taken before ownership moves into the engine, and it is valid as long as
    // the engine lives.
    localClock = clock.get();
    engine = std::make_unique<ink::Engine>(ink::EngineConfig{.localClock = std::move(clock)});
    savedEngine_ = GameContext::engine;
    savedPrefs_ = GameContext::prefs;
    GameContext::engine = engine.get();
    GameContext::prefs = store.get();
    // A root left behind by another suite would make ours step aside.
    GameCentre::instance = nullptr;
    DataManager::resetForTests();
    ink::Log::setConsole(false);
  }
  void TearDown() override {
    // The engine goes first, while GameContext::prefs still points to a live store, so objects
    // being destroyed can still reach it. The store is released before its directory is removed.
    engine.reset();
    GameContext::engine = savedEngine_;
    GameContext::prefs = savedPrefs_;
    DataManager::resetForTests();
    store.reset();
    fs::remove_all(dir_);
  }

  /// A session saved at `savedAt` with this stamina, stamina countdown and chest state.
  void saveSession(const ink::LocalDateTime& savedAt, int power, int powerTime, int boxTime = 0, int boxReword = 0) {
    // The stamp holds day, hour, minute and second but no month or year: noon on 15 May becomes
    // "15,12,0,0". powerLV is not written here, so a test that depends on it sets that key itself.
    store->setText("timers", std::to_string(savedAt.day) + "," + std::to_string(savedAt.hour) + "," +
                                 std::to_string(savedAt.minute) + "," + std::to_string(savedAt.second));
    store->setInt("power", power);
    store->setInt("powerTime", powerTime);
    store->setInt("boxTime", boxTime);
    store->setInt("boxReword", boxReword);
  }

  /// The game's start: progress loaded, then the root created (its awake settles the timers and starts the tick).
  GameCentre& startGame() {
    DataManager::loadData();
    root = engine->world().createObject("GameCentre");
    return *root->addComponent<GameCentre>();
  }

  std::unique_ptr<ink::PrefsStore> store;
  ink::FixedLocalClock* localClock = nullptr;
  std::unique_ptr<ink::Engine> engine;
  ink::Object* root = nullptr;
  // Captures from the construction of the fixture, so a looping test that counts messages per pass
  // has to clear it first.
  ink::LogCapture log;

 private:
  fs::path dir_;
  ink::Engine* savedEngine_ = nullptr;
  ink::PrefsStore* savedPrefs_ = nullptr;
};

// With no saved stamp the start takes the new-day path: full stamina, level 0, two chests and 300
// s to the first, all stored at once.
TEST_F(TimersTest, FirstStartOnAnEmptyStoreFillsStaminaAndChests) {
  startGame();

  EXPECT_EQ(DataManager::power, 10);
  EXPECT_EQ(DataManager::powerLV, 0);
  EXPECT_EQ(DataManager::boxReword, 2);
  EXPECT_EQ(DataManager::boxTime, 300);
  EXPECT_EQ(store->getText("timers"), "15,12,0,0");
  EXPECT_EQ(store->getInt("power"), 10);
  EXPECT_EQ(store->getInt("powerLV"), 0);
  EXPECT_EQ(store->getInt("boxReword"), 2);
  EXPECT_EQ(store->getInt("boxTime"), 300);
  EXPECT_EQ(log.count("不是同一天10"), 1);
}

// Time away is first taken from the saved countdown, then from whole 300 s periods. After 500 s,
// 120 s give the eighth point, the next 300 s the ninth, and the remaining 80 s leave 300 - 80 =
// 220.
TEST_F(TimersTest, SameDayStaminaRecoversForTheTimeTheGameWasClosed) {
  struct Case {
    int closedSeconds;
    int wantPower;
    int wantPowerTime;
  };
  // Saved with 7 points and 120 s to the next one: 120 + 2 × 300 s fill it up.
  const Case cases[] = {
      {0, 7, 120}, {100, 7, 20}, {119, 7, 1}, {120, 8, 300}, {500, 9, 220},
      {719, 9, 1}, {720, 10, 120}, {1000, 10, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("closed " + std::to_string(c.closedSeconds) + " s");
    saveSession(kNoon, 7, 120);
    store->setInt("powerLV", 2);
    DataManager::resetForTests();
    // Back to noon on each pass, since advanceSeconds() moves on from the clock's current time.
    localClock->set(kNoon);
    localClock->advanceSeconds(c.closedSeconds);
    log.clear();

    GameCentre& centre = startGame();

    EXPECT_EQ(DataManager::power, c.wantPower);
    // Once the stock is full the countdown keeps its saved value, which is why 720 s and 1000 s
    // both leave 120.
    EXPECT_EQ(DataManager::powerTime, c.wantPowerTime);
    EXPECT_EQ(DataManager::powerLV, 2);
    EXPECT_EQ(store->getInt("power"), c.wantPower);
    EXPECT_EQ(store->getInt("powerTime"), c.wantPowerTime);
    EXPECT_EQ(log.count("DataManager.power < 20同一天并且ts>=needS10"), c.wantPower == 10 ? 1 : 0);
    EXPECT_FALSE(log.contains("不是同一天"));
    EXPECT_EQ(centre.powerRecoverT, 300);
    root->destroy();
    // A root still in place would make the next one step aside, so a frame runs after destroy()
    // before the next pass.
    engine->runFrames(1);
  }
}

// Since the stamp has no month, 15 April and 15 May count as the same day, and the time away comes
// from the time of day alone. Going from the 14th to the 15th starts a new day even when a minute
// or less separates the times of day.
TEST_F(TimersTest, OnlyTheDayOfMonthDecidesWhetherANewDayBegan) {
  struct Case {
    const char* name;
    ink::LocalDateTime savedAt;
    ink::LocalDateTime now;
    bool newDay;
  };
  const Case cases[] = {
      {"ten minutes later", {2024, 5, 15, 12, 0, 0}, {2024, 5, 15, 12, 10, 0}, false},
      {"same day of a later month", {2024, 4, 15, 12, 0, 0}, {2024, 5, 15, 12, 10, 0}, false},
      {"a minute across midnight", {2024, 5, 14, 23, 59, 30}, {2024, 5, 15, 0, 0, 30}, true},
      {"a day later at the same time", {2024, 5, 14, 12, 0, 0}, {2024, 5, 15, 12, 0, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    saveSession(c.savedAt, 7, 120, 50, 1);
    store->setInt("powerLV", 2);
    DataManager::resetForTests();
    localClock->set(c.now);
    log.clear();

    startGame();

    // A new day overrides everything saved above: 7 points, level 2, one chest and its 50 s are
    // all replaced.
    if (c.newDay) {
      EXPECT_EQ(DataManager::power, 10);
      EXPECT_EQ(DataManager::powerLV, 0);
      EXPECT_EQ(store->getInt("powerLV"), 0);
      EXPECT_EQ(DataManager::boxReword, 2);
      EXPECT_EQ(DataManager::boxTime, 300);
      EXPECT_EQ(store->getInt("boxReword"), 2);
      EXPECT_EQ(store->getInt("boxTime"), 300);
      EXPECT_TRUE(log.contains("不是同一天10"));
    } else {
      // Ten minutes closed from 7 points with 120 s to go: two points, 120 s into the next.
      EXPECT_EQ(DataManager::power, 9);
      EXPECT_EQ(DataManager::powerTime, 120);
      EXPECT_EQ(DataManager::powerLV, 2);
      EXPECT_EQ(DataManager::boxReword, 1);
      // Still 50 after ten minutes away: unlike stamina, the chest countdown does not run while
      // the game is closed.
      EXPECT_EQ(DataManager::boxTime, 50);
      EXPECT_FALSE(log.contains("不是同一天"));
    }
    // Both branches restamp the session with the current time, so the next start measures from
    // here.
    EXPECT_EQ(store->getText("timers"), std::to_string(c.now.day) + "," + std::to_string(c.now.hour) + "," +
                                            std::to_string(c.now.minute) + "," + std::to_string(c.now.second));
    root->destroy();
    engine->runFrames(1);
  }
}

// The countdown runs from 300 to 0 in 300 ticks, and the point comes on tick 301. That tick
// reloads 300 without also counting down, so a full cycle takes 301 ticks.
TEST_F(TimersTest, TickGrantsAPointOnTheTickAfterTheCountdownReachedZero) {
  saveSession(kNoon, 8, 300);
  startGame();

  // Half a second is not yet a tick; the second half completes it.
  engine->runSeconds(0.5);
  EXPECT_EQ(DataManager::powerTime, 300);
  engine->runSeconds(0.5);
  EXPECT_EQ(DataManager::powerTime, 299);
  EXPECT_EQ(store->getInt("powerTime"), 299);

  engine->runSeconds(299);
  EXPECT_EQ(DataManager::power, 8);
  EXPECT_EQ(DataManager::powerTime, 0);
  EXPECT_FALSE(log.contains("----111222"));

  engine->runSeconds(1);
  EXPECT_EQ(DataManager::power, 9);
  EXPECT_EQ(DataManager::powerTime, 300);
  EXPECT_TRUE(log.contains("time0"));
  EXPECT_EQ(log.count("----111222"), 1);
  EXPECT_EQ(store->getInt("power"), 9);

  // 300 ticks to zero plus the one that grants the point.
  engine->runSeconds(301);
  EXPECT_EQ(DataManager::power, 10);
  EXPECT_EQ(store->getInt("power"), 10);

  // Full: the countdown stops where it was.
  const int atFull = DataManager::powerTime;
  engine->runSeconds(400);
  EXPECT_EQ(DataManager::power, 10);
  EXPECT_EQ(DataManager::powerTime, atFull);
  EXPECT_EQ(log.count("----111222"), 2);
}

// Ticks leave the stock alone when it is above ten, below zero or at level 3. The countdown starts
// at 10 and runs for 20 s, so if it were active it would pass zero and show up in both fields.
TEST_F(TimersTest, StaminaOutsideTheCountingRangeOrAtHighLevelStaysPut) {
  struct Case {
    const char* name;
    int power;
    int powerLV;
  };
  for (const Case& c : {Case{"above ten", 15, 0}, Case{"negative", -1, 0}, Case{"level 3", 5, 3}}) {
    SCOPED_TRACE(c.name);
    saveSession(kNoon, c.power, 10);
    store->setInt("powerLV", c.powerLV);
    DataManager::resetForTests();
    startGame();
    // Removing the key turns it into a probe: any tick that saved the countdown would bring it
    // back.
    store->removeKey("powerTime");

    engine->runSeconds(20);

    EXPECT_EQ(DataManager::power, c.power);
    EXPECT_EQ(DataManager::powerTime, 10);
    EXPECT_FALSE(store->hasKey("powerTime"));
    root->destroy();
    engine->runFrames(1);
  }
}

// Stamina is saved full, so the chest countdown is the one that moves. Reaching zero does not
// change boxReword, and later ticks neither go below zero nor write the key again.
TEST_F(TimersTest, ChestCountdownStopsAtZero) {
  saveSession(kNoon, 10, 0, 3, 1);
  startGame();

  engine->runSeconds(2);
  EXPECT_EQ(DataManager::boxTime, 1);
  EXPECT_EQ(store->getInt("boxTime"), 1);
  engine->runSeconds(1);
  EXPECT_EQ(DataManager::boxTime, 0);
  EXPECT_EQ(store->getInt("boxTime"), 0);
  EXPECT_EQ(DataManager::boxReword, 1);

  store->removeKey("boxTime");
  engine->runSeconds(5);
  EXPECT_EQ(DataManager::boxTime, 0);
  EXPECT_FALSE(store->hasKey("boxTime"));
}

TEST_F(TimersTest, HintReminderFiresOnly120TicksAfterFreshKeyTip) {
  GameCentre& centre = startGame();
  centre.keyTipCanShow = false;

  // Without freshKeyTip() no wait is running, so even 200 ticks must not raise the flag.
  engine->runSeconds(200);
  EXPECT_FALSE(centre.keyTipCanShow);
  EXPECT_EQ(centre.keyTipSecondsLeft(), 0);

  centre.freshKeyTip();
  EXPECT_FALSE(centre.keyTipCanShow);
  EXPECT_EQ(centre.keyTipSecondsLeft(), 120);
  engine->runSeconds(119);
  EXPECT_FALSE(centre.keyTipCanShow);
  EXPECT_EQ(centre.keyTipSecondsLeft(), 1);
  // The flag rises on the very tick that reaches zero, whereas stamina is granted one tick later.
  engine->runSeconds(1);
  EXPECT_TRUE(centre.keyTipCanShow);
  EXPECT_EQ(centre.keyTipSecondsLeft(), 0);

  // A reminder already shown is not re-armed by later ticks.
  centre.keyTipCanShow = false;
  engine->runSeconds(5);
  EXPECT_FALSE(centre.keyTipCanShow);

  // Asking again restarts the full wait rather than keeping the old one.
  game::GameCentreTestAccess::setKeyTip(centre, 30);
  centre.freshKeyTip();
  // Had the old wait of 30 been kept, the reminder would appear at the end of this run. Restarted
  // at 120, it has 120 - 30 = 90 left.
  engine->runSeconds(30);
  EXPECT_FALSE(centre.keyTipCanShow);
  EXPECT_EQ(centre.keyTipSecondsLeft(), 90);
}

TEST_F(TimersTest, DestroyedRootStopsTicking) {
  saveSession(kNoon, 8, 300, 100, 1);
  startGame();
  engine->runSeconds(1);
  ASSERT_EQ(DataManager::powerTime, 299);

  root->destroy();
  engine->runSeconds(5);

  EXPECT_EQ(DataManager::powerTime, 299);
  EXPECT_EQ(DataManager::boxTime, 99);
  // Shows that nothing stays scheduled on the engine, not merely that the values stopped changing.
  EXPECT_EQ(engine->tweens().activeCount(), 0U);
}

// Below level 3 a use costs one point; at level 3 it is free. Starting from 20 the countdown
// restarts at 300 whatever the level, while from 10 or 5 it keeps its 50 s, so spending does not
// delay a point already on its way.
TEST_F(TimersTest, UsePowerSpendsAPointBelowLevelThree) {
  struct Case {
    int power, powerLV, powerTime;
    int wantPower, wantPowerTime;
  };
  const Case cases[] = {
      {5, 0, 50, 4, 50},
      {10, 2, 50, 9, 50},
      {5, 3, 50, 5, 50},
      {20, 0, 50, 19, 300},
      {20, 3, 50, 20, 300},
  };
  GameCentre& centre = startGame();
  // One root serves all cases because the fields are overwritten directly, without a reload.
  for (const Case& c : cases) {
    DataManager::power = c.power;
    DataManager::powerLV = c.powerLV;
    DataManager::powerTime = c.powerTime;

    centre.usePower();

    EXPECT_EQ(DataManager::power, c.wantPower) << c.power << " at level " << c.powerLV;
    EXPECT_EQ(DataManager::powerTime, c.wantPowerTime) << c.power << " at level " << c.powerLV;
    EXPECT_EQ(store->getInt("power"), c.wantPower);
  }
}


// Negative elapsed time is treated as zero, and saved countdowns are brought into range before
// use. For -40 the point is granted and the countdown restarts at the full 300, not 260, so the
// overdue seconds are not carried over.
TEST_F(TimersTest, BackwardTimeCountsAsNoneAndCountdownsNeverExceedTheirPeriod) {
  struct Case {
    const char* name;
    ink::LocalDateTime savedAt;
    int powerTime, boxTime, boxReword;
    int wantPower, wantPowerTime, wantBoxTime;
  };
  const Case cases[] = {
      // The clock was set back an hour: no time passed.
      {"clock set back", {2024, 5, 15, 13, 0, 0}, 100, 50, 1, 7, 100, 50},
      // The same day of a later month, earlier in the day.
      {"later month, earlier hour", {2024, 4, 15, 20, 0, 0}, 100, 50, 1, 7, 100, 50},
      {"hand-edited count-downs", {2024, 5, 15, 12, 0, 0}, 7300, 99999, 1, 7, 300, 600},
      // A count-down below zero is a point due now.
      {"first chest period", {2024, 5, 15, 12, 0, 0}, -40, 99999, 2, 8, 300, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    saveSession(c.savedAt, 7, c.powerTime, c.boxTime, c.boxReword);
    DataManager::resetForTests();
    localClock->set(kNoon);

    startGame();

    EXPECT_EQ(DataManager::power, c.wantPower);
    EXPECT_EQ(DataManager::powerTime, c.wantPowerTime);
    // The chest limit depends on boxReword: 99999 is cut to 300 with two chests left and to 600
    // with one.
    EXPECT_EQ(DataManager::boxTime, c.wantBoxTime);
    EXPECT_EQ(store->getInt("powerTime"), c.wantPowerTime);
    root->destroy();
    engine->runFrames(1);
  }
}

TEST_F(TimersTest, HandEditedExtremesSaturateInsteadOfOverflowing) {
  struct Case {
    const char* name;
    int power;
    const char* timers;
    int wantPower;
  };
  // From 11:00 to noon is 3600 s, or twelve periods of 300 s, hence the minimum plus 12. A
  // negative stock does recover at start, although ticks leave it alone.
  const Case cases[] = {
      {"stock far below zero", std::numeric_limits<int32_t>::min(), "15,11,0,0", std::numeric_limits<int32_t>::min() + 12},
      // Read as midnight: twelve hours closed fill the stock.
      {"stamp fields out of range", 5, "15,-2000000000,-2000000000,-2000000000", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    saveSession(kNoon, c.power, 300);
    store->setText("timers", c.timers);
    DataManager::resetForTests();
    localClock->set(kNoon);

    GameCentre& centre = startGame();

    EXPECT_EQ(DataManager::power, c.wantPower);
    centre.usePower();
    // An upper bound is enough here: a subtraction that wrapped around would show up as a huge
    // positive stock.
    EXPECT_LE(DataManager::power, c.wantPower);
    root->destroy();
    engine->runFrames(1);
  }
  DataManager::power = std::numeric_limits<int32_t>::min();
  DataManager::powerLV = 0;
  GameCentre& centre = startGame();
  // Set after startGame() because loading replaces the static fields. One less than the minimum
  // cannot be represented, so usePower() must leave it as it is.
  DataManager::power = std::numeric_limits<int32_t>::min();
  centre.usePower();
  EXPECT_EQ(DataManager::power, std::numeric_limits<int32_t>::min());
}

TEST_F(TimersTest, SpendingStaminaStoresTheRestartedCountdownAtOnce) {
  GameCentre& centre = startGame();
  DataManager::power = 20;
  DataManager::powerTime = 12;
  // No frame runs before the checks, so the stored 300 has to come from usePower() itself and not
  // from a later tick.
  centre.usePower();
  EXPECT_EQ(store->getInt("power"), 19);
  EXPECT_EQ(store->getInt("powerTime"), 300);
}

// The session starts two seconds before midnight with a stamp from the same day, so level 3
// survives the start. The day change is then noticed by a tick, with no restart of the game.
TEST_F(TimersTest, ASessionPastMidnightStartsTheNewDayOnce) {
  saveSession({2024, 5, 14, 23, 59, 58}, 4, 100, 0, 0);
  store->setInt("powerLV", 3);
  localClock->set({2024, 5, 14, 23, 59, 58});
  startGame();
  ASSERT_EQ(DataManager::powerLV, 3);

  localClock->set({2024, 5, 15, 0, 0, 1});
  engine->runSeconds(1);
  EXPECT_EQ(DataManager::power, 10);
  EXPECT_EQ(DataManager::powerLV, 0);
  EXPECT_EQ(DataManager::boxReword, 2);
  // The new day sets 300 and the same tick takes one second off.
  EXPECT_EQ(DataManager::boxTime, 299) << "the tick that starts the day also counts";
  EXPECT_EQ(store->getInt("powerLV"), 0);
  EXPECT_EQ(log.count("不是同一天10"), 1);

  // Five more ticks on the same date must not start the day again: the chest countdown simply goes
  // from 299 to 294.
  engine->runSeconds(5);
  EXPECT_EQ(log.count("不是同一天10"), 1);
  EXPECT_EQ(DataManager::boxTime, 294);
}

}  // namespace
