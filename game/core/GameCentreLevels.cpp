// The root's level-table loading: parse, report and keep the good levels of each mode.
#include <iterator>
#include <string>

#include "game/core/ExcelToJson.h"
#include "game/core/GameCentre.h"
#include "game/core/LevelTable.h"
#include "game/progress/DataManager.h"

namespace game {

void GameCentre::LoadCheckJson() {
  allCheckData.assign(allCheckJson.size(), {});
  for (size_t i = 0; i < allCheckJson.size(); ++i) {
    std::string file = i < allCheckFiles.size() ? allCheckFiles[i] : std::string();
    if (file.empty()) file = i < std::size(kLevelTableNames) ? kLevelTableNames[i] : "table " + std::to_string(i);
    allCheckData[i] = loadLevelRows(allCheckJson[i], file);
  }
  getCheckLength();
}

void GameCentre::LoadCheckExcel() {
  allCheckJson.clear();
  allCheckFiles.clear();
  for (const char* name : kLevelTableNames) {
    allCheckJson.push_back(ExcelToJson::ReadExcel(name));
    // Problem rows count dataTable entries, so they point into the converted JSON, not the sheet.
    allCheckFiles.push_back((ExcelToJson::jsonPath / (std::string(name) + ".json")).string());
  }
  LoadCheckJson();
}

void GameCentre::getCheckLength() {
  DataManager::maxLevel.clear();
  for (const std::vector<checkT>& rows : allCheckData) DataManager::maxLevel.push_back(highestCheck(rows));
}

}  // namespace game
