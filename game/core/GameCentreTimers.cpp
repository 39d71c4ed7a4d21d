// The root's timers: stamina settled at start, the daily chest reset, and the one-second tick.
#include <array>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/store/PrefsStore.h"
#include "game/core/BattleManager.h"
#include "game/core/GameCentre.h"
#include "game/core/GameContext.h"
#include "game/progress/DataManager.h"
#include "game/progress/ToolLogic.h"
#include "game/ui/gameUI.h"

namespace game {
namespace {

constexpr std::string_view kTag = "GAME";
constexpr int32_t kFullPower = 10;
constexpr int32_t kKeyTipSeconds = 120;

ink::LocalDateTime localNow() {
  return GameContext::engine ? GameContext::engine->localClock().now() : ink::SystemLocalClock().now();
}

// The stamp the timers are measured from: day of month, hour, minute, second.
std::array<int32_t, 4> stamp(const ink::LocalDateTime& t) { return {t.day, t.hour, t.minute, t.second}; }

}  // namespace

void GameCentre::countPower() {
  powerRecoverT = 300;
  const ink::LocalDateTime now = localNow();
  if (DataManager::timers[0] == now.day) {
    DataManager::powerLV = DataManager::savedInt("powerLV", 0);
  } else {
    DataManager::power = kFullPower;
    DataManager::powerLV = 0;
    if (GameContext::prefs) GameContext::prefs->setInt("powerLV", 0);
    ink::Log::info(kTag, "不是同一天" + std::to_string(DataManager::power));
  }
  if (DataManager::power <= 9) {
    const auto& saved = DataManager::timers;
    const int32_t s = (now.hour - saved[1]) * 3600 + (now.minute - saved[2]) * 60 + (now.second - saved[3]);
    const int32_t needS = DataManager::powerTime + powerRecoverT * (9 - DataManager::power);
    if (s >= needS) {
      DataManager::power = kFullPower;
      ink::Log::info(kTag, "DataManager.power < 20同一天并且ts>=needS" + std::to_string(DataManager::power));
    } else if (s < DataManager::powerTime) {
      DataManager::powerTime -= s;
    } else {
      const int32_t d = s - DataManager::powerTime;
      DataManager::power += d / powerRecoverT + 1;
      DataManager::powerTime = powerRecoverT - d % powerRecoverT;
    }
  }
  savePowerData();
}

void GameCentre::newDayCount() {
  if (DataManager::timers[0] == localNow().day) return;
  DataManager::boxReword = 2;
  DataManager::boxTime = DataManager::boxReowrdTime1;
  saveBoxData();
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
    // The main menu's showBoxOpen() joins here when the main menu exists.
  }
  saveBoxData();
}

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
  if (DataManager::powerLV <= 2) DataManager::power -= 1;
  if (GameContext::prefs) GameContext::prefs->setInt("power", DataManager::power);
}

void GameCentre::freshKeyTip() {
  keyTipCanShow = false;
  keyTipTNum = kKeyTipSeconds;
}

}  // namespace game
