#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Names.h"
#include "game/core/checkT.h"

namespace game {

/// Bounds a level table must keep; beyond them a value is refused as a problem, never played.
inline constexpr int kMaxLevelNumber = 9999;
inline constexpr int kMaxBeesPerHive = 100;
inline constexpr int kMaxBeesPerLevel = 400;
inline constexpr int kMaxPropsPerLevel = 240;
inline constexpr int kMaxStarThreshold = 100000;
inline constexpr size_t kMaxCellChars = 256;
inline constexpr size_t kMaxLevelTableBytes = 16u * 1024 * 1024;

/// One thing wrong with a level table.
struct LevelProblem {
  int row = 0;            ///< 1-based index into dataTable; 0 for the whole file
  std::string field;      ///< row member ("check", "y", "x1".."x8", "s1", "s2"), or "dataTable"/"json"/"file"
  std::string message;
  int level = -1;         ///< parsed check of that row, or -1
  bool warning = false;   ///< the level still loads; dropBrokenLevels keeps it
};

/// Maps level-table JSON onto rows. Absent row members read as empty text; a member that is not a
/// string is a problem (a number keeps its JSON text so the row stays with its level).
/// Returns nullopt when the file as a whole is unusable (syntax error, no "dataTable" array).
std::optional<checkStandard> parseLevelTable(std::string_view json, std::vector<LevelProblem>& problems);

/// Checks level numbers, board rows, cell codes, star thresholds, level order and bee targets.
/// `templateCount` is the number of prop types the game has templates for (types 1..templateCount).
std::vector<LevelProblem> validateLevelTable(const checkStandard& table, int templateCount = prop::kCount);

/// parseLevelTable then validateLevelTable, without a second report for a member already reported.
std::optional<checkStandard> checkLevelTable(std::string_view json, std::vector<LevelProblem>& problems,
                                             int templateCount = prop::kCount);

/// "FILE:ROW:FIELD: message".
std::string formatProblem(const std::string& file, const LevelProblem& problem);

/// The table without the rows of any level that has a (non-warning) problem; a row whose check does
/// not parse is removed on its own.
checkStandard dropBrokenLevels(const checkStandard& table, const std::vector<LevelProblem>& problems);

/// Parses, checks and logs (tag "LEVEL", one "FILE:ROW:FIELD: message" line per problem) one table
/// text; returns its good levels, or no rows when the text is unusable.
std::vector<checkT> loadLevelRows(std::string_view json, const std::string& file);

/// Highest level number over rows whose check parses; 0 when there is none.
int highestCheck(const std::vector<checkT>& rows);
/// True when some row belongs to level `level` (level numbers may skip).
bool hasLevel(const std::vector<checkT>& rows, int level);

/// A short text that changes whenever any row of level `level` changes (16 hex digits); pictures
/// made from a level carry it, so a picture of an edited level is known to be stale.
std::string levelKey(const std::vector<checkT>& rows, int level);

/// A decimal level number 1..kMaxLevelNumber, or nullopt.
std::optional<int> parseCheck(std::string_view text);

/// One prop code of a cell: "type/w,h/dir1/dir2/big,small/dx,dy", fields positional.
struct PropCode {
  int type = 0;
  bool hasSize = false;
  int w = 1, h = 1;
  std::string dir1, dir2;
  bool hasBees = false;
  int big = 0, small = 10;
  float dx = 0, dy = 0;
  int fieldCount = 0;
  std::vector<std::string> parts;  ///< the "/"-separated fields as written
};

/// Parses one prop code; on failure returns nullopt and, when `error` is given, says why.
std::optional<PropCode> parsePropCode(std::string_view code, std::string* error);

/// The prop codes of one cell: its "x"-separated pieces except those equal to "0"; none for "" or "0".
std::vector<std::string> splitCell(std::string_view cell);

}  // namespace game
