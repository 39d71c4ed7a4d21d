/*
 * Holds the steps the level commands share: read the file and level words, load and check the
 * table, then start a game that plays it. Errors are written to the given stream and come back as
 * an empty result, which leaves the exit code to the caller.
 */
#include "apps/ToolSession.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "apps/ArgParse.h"
#include "game/core/BattleManager.h"
#include "game/core/GameCentre.h"
#include "game/core/LevelTable.h"
#include "game/progress/DataManager.h"

std::optional<game::checkStandard> loadToolLevel(const std::string& file, int level, std::ostream& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    out << file << ":0:file: cannot read\n";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::vector<game::LevelProblem> problems;
  std::optional<game::checkStandard> table = game::checkLevelTable(text.str(), problems);
  bool broken = !table;
  for (const auto& p : problems) {
    // An error on another level does not stop this one: asked for level 5, an error in level 7 is
    // neither printed nor counted. Row 0 counts for whatever level is asked for.
    if (!p.warning && (p.row == 0 || p.level == level)) {
      out << game::formatProblem(file, p) << "\n";
      broken = true;
    }
  }
  if (broken) return std::nullopt;
  bool found = false;
  // The comparison is on text, so a row written "07" does not match level 7.
  for (const auto& row : table->dataTable) found = found || row.check == std::to_string(level);
  if (!found) {
    out << file << ":0:check: level " << level << " is not in the table\n";
    return std::nullopt;
  }
  return table;
}

int modeFromFileName(const std::string& file) {
  std::string stem = std::filesystem::path(file).stem().string();
  for (int m = 0; m < 5; ++m) {
    if (stem == game::kLevelTableNames[m]) return m;
  }
  return 0;
}

std::optional<LevelArgs> readLevelArgs(const std::vector<std::string>& args, const char* synopsis, std::ostream& err) {
  LevelArgs a;
  a.usage = std::string("usage: inkwall-level ") + synopsis + "\n";
  if (args.size() < 3) return err << a.usage, std::nullopt;
  a.file = args[1];
  if (!parseNumber(args[2], a.level) || a.level < 1) {
    return err << "inkwall-level: LEVEL must be a level number\n" << a.usage, std::nullopt;
  }
  a.mode = modeFromFileName(a.file);
  return a;
}

bool takeModeOption(const std::vector<std::string>& args, size_t& i, int& mode) {
  // The number is stored before its range is checked, so after false the mode may be out of range,
  // as with --mode 9; a caller has to give up then.
  if (args[i] != "--mode" || i + 1 >= args.size() || !parseNumber(args[i + 1], mode) || mode < 0 || mode > 4) {
    return false;
  }
  ++i;
  return true;
}

std::unique_ptr<scene::GameSession> startToolSession(const game::checkStandard& table, int mode, int level,
                                                     uint64_t seed, std::ostream& err, scene::Output output,
                                                     int screenWidth, int screenHeight) {
  scene::BootOptions opts;
  opts.screenWidth = screenWidth;
  opts.screenHeight = screenHeight;
  opts.memoryPrefs = true;
  opts.seed = seed;
  opts.output = output;
  opts.drawOnlyLastFrame = true;
  // Tools draw boards, never the screens that show level pictures.
  opts.picturesDir.clear();
  auto session = std::make_unique<scene::GameSession>(std::move(opts));
  if (!session->start()) {
    err << "inkwall-level: the game could not start\n";
    return nullptr;
  }
  game::GameCentre& root = *game::GameCentre::instance;
  // The table goes in between start and startLevel, so that the level is built from it. The mode
  // is used as an index unchecked, so the caller must have kept it in range.
  root.allCheckData[static_cast<size_t>(mode)] = table.dataTable;
  session->startLevel(mode, level);
  return session;
}
