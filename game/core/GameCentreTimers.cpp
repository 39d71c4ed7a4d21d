// The root's timers: stamina settled at start, the daily chest reset, and the one-second tick.
#include <algorithm>
#include <array>
#include <limits>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/store/PrefsStore.h"
#include "game/core/BattleManager.h"
#include "game/core/GameCentre.h"
#include "game/core/GameContext.h"
#include "game/progress/DataManager.h"
#include "game/progress/ToolLogic.h"
#include "game/ui/gameUI.h"
#include "game/ui/mainUI.h"

namespace game {
namespace {

constexpr std::string_view kTag = "GAME";
// The 9s in countPower and powerTimer are this cap minus one, so the three change together.
constexpr int32_t kFullPower = 10;
constexpr int32_t kKeyTipSeconds = 120;

ink::LocalDateTime localNow() {
  return GameContext::engine ? GameContext::engine->localClock().now() : ink::SystemLocalClock().now();
}

// The stamp the timers are measured from: day of month, hour, minute, second.
std::array<int32_t, 4> stamp(const ink::LocalDateTime& t) { return {t.day, t.hour, t.minute, t.second}; }

int32_t saturate(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Seconds of the day since a stored stamp; a hand-edited stamp is read within its fields' ranges, and
// a clock that went back (or a later month's same day, earlier in the day) counts as no time at all.
int32_t secondsSince(const std::array<int32_t, 4>& saved, const ink::LocalDateTime& now) {
  const int64_t then = int64_t{std::clamp(saved[1], 0, 23)} * 3600 + std::clamp(saved[2], 0, 59) * 60 +
                       std::clamp(saved[3], 0, 59);
  const int64_t at = int64_t{now.hour} * 3600 + now.minute * 60 + now.second;
  return static_cast<int32_t>(std::max<int64_t>(0, at - then));
}

// No count-down ever runs longer than its full period; stored values outside it are read as the period.
void clampCountdowns(int32_t powerPeriod) {
  DataManager::powerTime = std::clamp(DataManager::powerTime, 0, powerPeriod);
  const int32_t boxPeriod = DataManager::boxReword >= 2 ? DataManager::boxReowrdTime1 : DataManager::boxReowrdTime2;
  DataManager::boxTime = std::min(DataManager::boxTime, boxPeriod);
}

}  // namespace

void GameCentre::countPower() {
  powerRecoverT = 300;
  const ink::LocalDateTime now = localNow();
  clampCountdowns(powerRecoverT);
  if (DataManager::timers[0] == now.day) {
    DataManager::powerLV = DataManager::savedInt("powerLV", 0);
  } else {
    DataManager::power = kFullPower;
    DataManager::powerLV = 0;
    if (GameContext::prefs) GameContext::prefs->setInt("powerLV", 0);
    ink::Log::info(kTag, "不是同一天" + std::to_string(DataManager::power));
  }
  if (DataManager::power <= 9) {
    const int32_t s = secondsSince(DataManager::timers, now);
    // 64 bits: a hand-edited stock far below zero must not overflow the sum.
    const int64_t needS = int64_t{DataManager::powerTime} + int64_t{powerRecoverT} * (9 - int64_t{DataManager::power});
    if (s >= needS) {
      DataManager::power = kFullPower;
      ink::Log::info(kTag, "DataManager.power < 20同一天并且ts>=needS" + std::to_string(DataManager::power));
    } else if (s < DataManager::powerTime) {
      DataManager::powerTime -= s;
    } else {
      const int32_t d = s - DataManager::powerTime;
      DataManager::power = saturate(int64_t{DataManager::power} + d / powerRecoverT + 1);
      DataManager::powerTime = powerRecoverT - d % powerRecoverT;
    }
  }
  savePowerData();
}

void GameCentre::newDayCount() {
  const int32_t today = localNow().day;
  counterDay_ = today;
  if (DataManager::timers[0] == today) return;
  DataManager::boxReword = 2;
  DataManager::boxTime = DataManager::boxReowrdTime1;
  saveBoxData();
}

void GameCentre::newDayInSession() {
  // The stamps a running session writes carry the new day, so the next start would never see it:
  // the session starts the day itself, once.
  counterDay_ = localNow().day;
  DataManager::power = kFullPower;
  DataManager::powerLV = 0;
  if (GameContext::prefs) GameContext::prefs->setInt("powerLV", 0);
  ink::Log::info(kTag, "不是同一天" + std::to_string(DataManager::power));
  savePowerData();
  DataManager::boxReword = 2;
  DataManager::boxTime = DataManager::boxReowrdTime1;
  saveBoxData();
  if (class mainUI* m = mainUI) m->freshBox();
}

void GameCentre::timeRun() {
  if (!GameContext::engine) {
    ink::Log::error(kTag, "timeRun: no engine; the timers do not run");
    return;
  }
  // Owned by the root, so a destroyed root stops ticking.
  GameContext::engine->tweens().delay(
      1.0f,
      [this] {
        if (localNow().day != counterDay_) newDayInSession();
        if (DataManager::power < 20 && DataManager::powerLV <= 2) powerTimer();
        boxTimer();
        timeRun();
        if (keyTipTNum >= 1) {
          --keyTipTNum;
          if (keyTipTNum == 0) {
            keyTipCanShow = true;
            ink::Object* badge = GameUI && GameUI->tipBtn1 ? GameUI->tipBtn1->findChild("tip") : nullptr;
            if (battle_M && battle_M->gameIng && badge) badge->setActive(true);
          }
        }
      },
      this);
}

void GameCentre::powerTimer() {
  if (DataManager::power < 0 || DataManager::power > 9) return;
  if (DataManager::powerTime <= 0) {
    ink::Log::info(kTag, "time" + std::to_string(DataManager::powerTime));
    DataManager::power += 1;
    DataManager::powerTime = powerRecoverT;
    ink::Log::info(kTag, "----111222");
  } else {
    DataManager::powerTime -= 1;
  }
  savePowerData();
}

void GameCentre::boxTimer() {
  if (DataManager::boxTime <= 0) return;
  DataManager::boxTime -= 1;
  if (DataManager::boxTime <= 0 && DataManager::boxReword > 0) {
    if (class mainUI* m = mainUI) m->showBoxOpen();
  }
  saveBoxData();
}

// The stamp goes in with powerTime and power in one transaction, because countPower subtracts the
// stamp from the clock to learn how far powerTime has to move.
void GameCentre::savePowerData() {
  ink::PrefsStore* prefs = GameContext::prefs;
  if (!prefs) return;
  ink::PrefsStore::Transaction tx(*prefs);
  prefs->setText("timers", ToolLogic::Join(stamp(localNow())));
  prefs->setInt("powerTime", DataManager::powerTime);
  prefs->setInt("power", DataManager::power);
  if (!tx.commit()) ink::Log::error(kTag, "savePowerData: the store did not keep the stamina");
}

void GameCentre::saveBoxData() {
  ink::PrefsStore* prefs = GameContext::prefs;
  if (!prefs) return;
  ink::PrefsStore::Transaction tx(*prefs);
  prefs->setText("timers", ToolLogic::Join(stamp(localNow())));
  prefs->setInt("boxTime", DataManager::boxTime);
  prefs->setInt("boxReword", DataManager::boxReword);
  if (!tx.commit()) ink::Log::error(kTag, "saveBoxData: the store did not keep the chest timer");
}

void GameCentre::usePower() {
  if (DataManager::power == 20) DataManager::powerTime = powerRecoverT;
  if (DataManager::powerLV <= 2) DataManager::power = saturate(int64_t{DataManager::power} - 1);
  // The count-down may have restarted too: both are stored, so a quit right after keeps them.
  savePowerData();
}

void GameCentre::freshKeyTip() {
  keyTipCanShow = false;
  keyTipTNum = kKeyTipSeconds;
}

}  // namespace game
