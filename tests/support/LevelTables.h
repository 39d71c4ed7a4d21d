#pragma once
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/core/checkT.h"

namespace testsupport {

/// One prop code on a board: column 1..8, row 1..10 (1 at the bottom), as the table's x1..x8 and y.
struct Cell {
  int column;
  int row;
  std::string code;
};

/// One level of a table: its cells (codes in one cell join with "x") and its star thresholds.
struct Level {
  int check = 1;
  std::vector<Cell> cells;
  /// s1 and s2 of the level's first row; left empty when both are 0.
  int s1 = 0;
  int s2 = 0;
};

/// The JSON text of one level table holding `levels`, one row per board row that has a cell (and
/// at least the bottom row, so an empty level still exists), in the order the game reads them.
inline std::string levelTableJson(const std::vector<Level>& levels) {
  nlohmann::ordered_json table{{"dataTable", nlohmann::ordered_json::array()}};
  std::map<int, const Level*> byCheck;
  for (const Level& level : levels) byCheck[level.check] = &level;
  for (const auto& [check, level] : byCheck) {
    std::map<int, nlohmann::ordered_json> rows;
    auto row = [&, check = check](int y) -> nlohmann::ordered_json& {
      nlohmann::ordered_json& r = rows[y];
      if (r.is_null()) {
        r = {{"check", std::to_string(check)}, {"y", std::to_string(y)}};
        for (int x = 1; x <= 8; ++x) r["x" + std::to_string(x)] = "";
        r["s1"] = "";
        r["s2"] = "";
      }
      return r;
    };
    row(1);
    for (const Cell& c : level->cells) {
      std::string& cell = row(c.row)["x" + std::to_string(c.column)].get_ref<std::string&>();
      cell += (cell.empty() ? "" : "x") + c.code;
    }
    if (level->s1 != 0 || level->s2 != 0) {
      rows.begin()->second["s1"] = std::to_string(level->s1);
      rows.begin()->second["s2"] = std::to_string(level->s2);
    }
    for (auto& [y, r] : rows) table["dataTable"].push_back(r);
  }
  return table.dump();
}

/// Writes the five level tables into `dir`: `mode`'s holds `levels` (every mode's when `mode` is
/// empty), the others none.
inline void writeLevelTables(const std::filesystem::path& dir, std::optional<int> mode,
                             const std::vector<Level>& levels) {
  for (int m = 0; m < 5; ++m) {
    const bool filled = !mode || *mode == m;
    std::ofstream(dir / (std::string(game::kLevelTableNames[m]) + ".json"))
        << levelTableJson(filled ? levels : std::vector<Level>{});
  }
}

}  // namespace testsupport
