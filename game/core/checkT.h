#pragma once
#include <string>
#include <vector>

namespace game {

/// One row of a level table: one board row of one level. Every field is text as stored.
struct checkT {
  std::string check;  ///< level number
  std::string y;      ///< board row 1..10, 1 at the bottom
  std::string x1, x2, x3, x4, x5, x6, x7, x8;  ///< cell codes of columns 1..8
  std::string s1;  ///< first star threshold of line length, or empty
  std::string s2;  ///< second star threshold, or empty

  /// The cell code of column `column` (1..8).
  [[nodiscard]] const std::string& cell(int column) const {
    const std::string* cells[] = {&x1, &x2, &x3, &x4, &x5, &x6, &x7, &x8};
    return *cells[(column < 1 || column > 8) ? 0 : column - 1];
  }
  std::string& cell(int column) { return const_cast<std::string&>(static_cast<const checkT&>(*this).cell(column)); }
};

/// A whole level table: the rows in file order.
struct checkStandard {
  std::vector<checkT> dataTable;
};

/// The level modes' table names, in mode order (also the shipped file names without ".json").
inline const char* const kLevelTableNames[5] = {"battleData_dog", "battleData_dog_bee", "battleData_dog_had",
                                                "battledata_dog_block", "battledata_dog_fist"};

}  // namespace game
