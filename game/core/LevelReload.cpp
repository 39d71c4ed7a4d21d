/*
 * Keeps a running level in step with its table file on disk. Each update asks the file watch for a
 * change, and a change leads to reload, which reads the whole file, has checkLevelTable judge it
 * and replaces the stored text and rows of the mode only when no error was found.
 */
#include "game/core/LevelReload.h"

#include <fstream>
#include <sstream>

#include "engine/app/Log.h"
#include "game/core/GameCentre.h"
#include "game/core/LevelTable.h"
#include "game/core/Reach.h"
#include "game/progress/DataManager.h"

namespace game {

void LevelReload::start() { watch_ = std::make_unique<ink::FileWatch>(file, interval); }

void LevelReload::update(float dt) {
  if (watch_ && watch_->changed(dt)) reload();
}

bool LevelReload::reload() {
  GameCentre* root = centre();
  // `mode` indexes both vectors further down, so it has to fit each of them.
  if (!root || mode < 0 || mode >= static_cast<int>(root->allCheckData.size()) ||
      mode >= static_cast<int>(root->allCheckJson.size())) {
    return false;
  }
  const std::string name = file.string();
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  std::vector<LevelProblem> problems;
  std::optional<checkStandard> table;
  if (in) {
    table = checkLevelTable(text.str(), problems);
  } else {
    problems.push_back({0, "file", "cannot read", -1});
  }
  bool broken = !table;
  for (const LevelProblem& p : problems) {
    ink::Log::write(p.warning ? ink::LogLevel::Warning : ink::LogLevel::Error, "LEVEL", formatProblem(name, p));
    // One error anywhere in the table blocks the edit, even in another level; warnings are only
    // logged.
    broken = broken || !p.warning;
  }
  // `broken` is tested first because `table` holds no value after a failed parse.
  if (!broken && !hasLevel(table->dataTable, level)) {
    ink::Log::error("LEVEL", name + ":0:check: level " + std::to_string(level) + " is not in the table");
    broken = true;
  }
  // A half-saved or mistyped edit must not take the level away from the designer.
  if (broken) {
    ink::Log::error("LEVEL", name + ": edit not loaded; playing the last good table");
    return false;
  }
  root->allCheckJson[static_cast<size_t>(mode)] = text.str();
  root->allCheckData[static_cast<size_t>(mode)] = table->dataTable;
  root->getCheckLength();
  DataManager::levelType = mode;
  ink::Log::info("LEVEL", name + ": reloaded; restarting level " + std::to_string(mode) + ":" + std::to_string(level));
  root->startGame(level, rewardCallback_Delegate::Target::fn([] {}));
  return true;
}

}  // namespace game
