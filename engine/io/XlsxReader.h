#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ink {

/// Largest uncompressed workbook part the reader accepts; bigger parts are refused.
inline constexpr std::uint64_t kMaxXlsxPartBytes = 64ull * 1024 * 1024;
/// Largest total of uncompressed bytes read from one workbook, over all its parts.
inline constexpr std::uint64_t kMaxXlsxWorkbookBytes = 256ull * 1024 * 1024;
/// Most non-empty cells one workbook may hold, over all its sheets.
inline constexpr std::size_t kMaxXlsxCells = 2'000'000;

/// One worksheet: its tab name and the text of every non-empty cell.
struct XlsxSheet {
  std::string name;
  /// Highest row holding a non-empty cell (1-based); 0 for an empty sheet.
  int lastRow = 0;
  /// Highest column holding a non-empty cell (1-based); 0 for an empty sheet.
  int lastCol = 0;
  /// Non-empty cells keyed by (row, col), both 1-based.
  std::map<std::pair<int, int>, std::string> cells;

  /// Cell text as the reader gives it; empty text for an empty/missing cell. Rows/cols 1-based.
  [[nodiscard]] std::string cell(int row, int col) const;
};

/// Outcome of readXlsx: on failure ok is false, error holds one line and sheets is empty.
struct XlsxResult {
  bool ok = false;
  std::string error;
  std::vector<XlsxSheet> sheets;
};

/// Reads every worksheet of an .xlsx workbook (in workbook order). Refused, with an error naming the
/// file and part: parts or workbooks beyond the byte limits, more than kMaxXlsxCells cells, and two
/// sheets that share one part.
XlsxResult readXlsx(const std::filesystem::path& file);

/// True for a name safe to join into a folder path: [A-Za-z0-9_-. ], no leading '.', 1..128 chars.
bool isPlainFileName(std::string_view name);

}  // namespace ink
