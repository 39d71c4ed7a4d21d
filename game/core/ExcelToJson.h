#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

/// A spreadsheet's rows as level-table JSON: {"dataTable":[{column: text, ...}, ...]}.
class JsonXlsxData {
 public:
  /// Column name → cell text, in column order.
  using Row = std::vector<std::pair<std::string, std::string>>;
  std::vector<Row> dataTable;

  JsonXlsxData();
  explicit JsonXlsxData(std::vector<Row> rows);
  /// Compact JSON; members keep column order and every value is a string.
  [[nodiscard]] std::string ToString() const;
};

/// The first worksheet of an authoring spreadsheet: row 2 names the columns, rows 3.. are data
/// (an empty cell reads as empty text); row 1 is a title and not read.
/// On failure returns nullopt and, when `error` is given, one line saying why.
std::optional<JsonXlsxData> readXlsxTable(const std::filesystem::path& file, std::string* error);

/// Replaces `file` with `text` by writing a temporary file beside it and renaming it over, so a
/// failed write leaves the old file (or none) rather than half a file. Creates the folder.
bool replaceFileText(const std::filesystem::path& file, std::string_view text, std::string* error);

/// Converts the level spreadsheets below Data/Excel into level tables below Data/Json.
class ExcelToJson {
 public:
  static std::filesystem::path excelPath;
  static std::filesystem::path jsonPath;

  /// Points both folders below `root` ("Data/Excel", "Data/Json"). Without a call, the first
  /// ReadExcel uses GameContext::dataPath.
  static void setRoot(const std::filesystem::path& root);

  /// Reads excelPath/NAME.xlsx, writes jsonPath/NAME.json and returns its text; empty text when
  /// the name is not a plain file name, the spreadsheet is missing or cannot be read.
  static std::string ReadExcel(const std::string& excelName);
};

}  // namespace game
