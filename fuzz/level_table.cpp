// Level table text -> rows -> cell codes -> validation. What the game keeps must validate clean.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "game/core/LevelTable.h"

// Runs arbitrary bytes through the level table check and then holds the result to the game's own
// rules. Each reported problem must carry a row of 0 or more and a field, even when no table comes
// back. If there is a table, dropBrokenLevels filters it, and the kept rows go through the
// validator, the cell parser and highestCheck.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quiet();
  const std::string_view json(reinterpret_cast<const char*>(data), size);
  std::vector<game::LevelProblem> problems;
  std::optional<game::checkStandard> table = game::checkLevelTable(json, problems);
  for (const game::LevelProblem& p : problems) {
    if (p.row < 0 || p.field.empty()) fuzz::broken("problem without row or field: " + p.message);
    (void)game::formatProblem("f", p);
  }
  if (!table) return 0;
  const game::checkStandard kept = game::dropBrokenLevels(*table, problems);
  for (const game::LevelProblem& p : game::validateLevelTable(kept)) {
    // Warnings may stay on a kept level; other problems may not.
    if (!p.warning) fuzz::broken("a kept level has a problem: " + game::formatProblem("kept", p));
  }
  // The map builder reads every kept cell through the same grammar.
  for (const game::checkT& row : kept.dataTable) {
    for (int column = 1; column <= 8; ++column) {
      for (const std::string& piece : game::splitCell(row.cell(column))) {
        std::string error;
        if (!game::parsePropCode(piece, &error)) fuzz::broken("a kept cell code does not parse: " + error);
      }
    }
  }
  (void)game::highestCheck(kept.dataTable);
  return 0;
}
