/*
 * Keeps one entry per distinct report in DataManager::ReportHad, and lets the first occurrence of
 * certain start reports raise the rating prompt before the list is saved.
 */
#include "game/platform/FirstReport.h"

#include <algorithm>

#include "engine/app/Log.h"
#include "game/platform/Platform_SDK.h"
#include "game/progress/DataManager.h"

namespace game {

bool opensRating(const std::string& name) { return name == "startGame_0_4" || name == "startGame_0_16"; }

void saveFirstReport(const std::string& page, const std::string& name, const std::string& type) {
  if (type == "2" || type == "3") return;
  const std::string key = page + name + type;
  auto& had = DataManager::ReportHad;
  if (std::find(had.begin(), had.end(), key) != had.end()) return;
  // Stored before onShowScoreUI runs, so the same report made from inside it returns early.
  had.push_back(key);
  ink::Log::info("PLATFORM", "第一次埋点  " + key);
  if (opensRating(name)) {
    Platform_SDK& platform = Platform_SDK::Instance();
    if (platform.onShowScoreUI) platform.onShowScoreUI();
  }
  DataManager::saveData();
}

}  // namespace game
