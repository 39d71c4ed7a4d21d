#pragma once
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "game/core/checkT.h"

namespace testsupport {

/// One prop code of a level table: level, column 1..8, row 1..10 (1 at the bottom).
struct TableCell {
  int check, column, row;
  std::string code;
};

/// Writes the five level tables into `dir`: `mode`'s holds `cells` (codes in one cell join with "x"),
/// the others are empty.
inline void writeLevelTables(const std::filesystem::path& dir, int mode, const std::vector<TableCell>& cells) {
  std::map<std::pair<int, int>, nlohmann::json> rows;
  for (const TableCell& c : cells) {
    nlohmann::json& row = rows[{c.check, c.row}];
    if (row.is_null()) {
      row = {{"check", std::to_string(c.check)}, {"y", std::to_string(c.row)}, {"s1", ""}, {"s2", ""}};
      for (int x = 1; x <= 8; ++x) row["x" + std::to_string(x)] = "";
    }
    std::string& cell = row["x" + std::to_string(c.column)].get_ref<std::string&>();
    cell += (cell.empty() ? "" : "x") + c.code;
  }
  for (int m = 0; m < 5; ++m) {
    nlohmann::json table{{"dataTable", nlohmann::json::array()}};
    if (m == mode) {
      for (auto& [key, row] : rows) table["dataTable"].push_back(row);
    }
    std::ofstream(dir / (std::string(game::kLevelTableNames[m]) + ".json")) << table.dump();
  }
}

}  // namespace testsupport
