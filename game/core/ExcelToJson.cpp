#include "game/core/ExcelToJson.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/app/Log.h"
#include "engine/io/XlsxReader.h"
#include "game/core/GameContext.h"

namespace game {
namespace {

constexpr std::string_view kTag = "EXCEL";
constexpr int kHeaderRow = 2;
constexpr int kFirstDataRow = 3;
// The converted table holds every cell of the used range, empty ones too; a level table is 12
// columns of a few thousand rows, so this leaves a wide margin.
constexpr long long kMaxTableCells = 250'000;

}  // namespace

std::filesystem::path ExcelToJson::excelPath;
std::filesystem::path ExcelToJson::jsonPath;

JsonXlsxData::JsonXlsxData() = default;

JsonXlsxData::JsonXlsxData(std::vector<Row> rows) : dataTable(std::move(rows)) {}

std::string JsonXlsxData::ToString() const {
  // Created explicitly as an array so that a table without rows is written as {"dataTable":[]}
  // rather than null.
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  for (const Row& row : dataTable) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    // Columns sharing a heading collapse into one member, which keeps the first one's position and
    // the last one's text.
    for (const auto& [name, text] : row) object[name] = text;
    rows.push_back(std::move(object));
  }
  nlohmann::ordered_json doc = nlohmann::ordered_json::object();
  doc["dataTable"] = std::move(rows);
  // A cell with broken UTF-8 must not make the whole table unwritable.
  return doc.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<JsonXlsxData> readXlsxTable(const std::filesystem::path& file, std::string* error) {
  ink::XlsxResult book = ink::readXlsx(file);
  if (!book.ok) {
    if (error) *error = book.error;
    return std::nullopt;
  }
  if (book.sheets.empty()) {
    if (error) *error = file.string() + ": no worksheet";
    return std::nullopt;
  }
  const ink::XlsxSheet& sheet = book.sheets.front();
  const long long rowsRead = std::max(0, sheet.lastRow - kFirstDataRow + 1);
  if (static_cast<long long>(sheet.lastCol) * std::max(1LL, rowsRead) > kMaxTableCells) {
    if (error) {
      *error = file.string() + ": sheet '" + sheet.name + "': used range of " + std::to_string(sheet.lastRow) +
               " rows by " + std::to_string(sheet.lastCol) + " columns is more than " + std::to_string(kMaxTableCells) +
               " cells; delete the stray cells far outside the table";
    }
    return std::nullopt;
  }
  std::vector<std::string> names;
  for (int col = 1; col <= sheet.lastCol; ++col) names.push_back(sheet.cell(kHeaderRow, col));
  std::vector<JsonXlsxData::Row> rows;
  for (int r = kFirstDataRow; r <= sheet.lastRow; ++r) {
    JsonXlsxData::Row& row = rows.emplace_back();
    for (int col = 1; col <= sheet.lastCol; ++col) {
      row.emplace_back(names[static_cast<size_t>(col - 1)], sheet.cell(r, col));
    }
  }
  return JsonXlsxData(std::move(rows));
}

bool replaceFileText(const std::filesystem::path& file, std::string_view text, std::string* error) {
  auto failWith = [&](const std::string& what) {
    if (error) *error = file.string() + ": " + what;
    return false;
  };
  std::error_code ec;
  if (file.has_parent_path()) {
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return failWith("cannot create folder: " + ec.message());
  }
  // Per-process name so two writers of the same file never share a half-written temporary.
  std::filesystem::path temp = file;
  // The suffix is added to the full path, so the temporary stays in the target's folder and the
  // rename does not cross file systems. Process 4321 writes a.json through a.json.tmp4321.
  temp += ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffered text, so the check below also catches errors that appear only
    // then, such as a full disk.
    out.close();
    if (!out) {
      std::filesystem::remove(temp, ec);
      return failWith("cannot write");
    }
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    // A separate code keeps the cleanup from overwriting the rename error reported below.
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return failWith("cannot replace: " + ec.message());
  }
  return true;
}

void ExcelToJson::setRoot(const std::filesystem::path& root) {
  excelPath = root / "Data" / "Excel";
  jsonPath = root / "Data" / "Json";
}

std::string ExcelToJson::ReadExcel(const std::string& excelName) {
  // The default applies only while both folders are unset, so a path assigned beforehand is not
  // replaced.
  if (excelPath.empty() && jsonPath.empty()) setRoot(GameContext::dataPath);
  // The name is joined into two folders: anything but a plain file name could leave them.
  if (!ink::isPlainFileName(excelName)) {
    ink::Log::error(kTag, "ReadExcel: refused spreadsheet name \"" + excelName + "\": not a plain file name");
    return {};
  }
  const std::filesystem::path file = excelPath / (excelName + ".xlsx");
  std::error_code ec;
  // The error_code overload makes an unreadable path count as missing instead of throwing.
  if (!std::filesystem::is_regular_file(file, ec)) {
    ink::Log::error(kTag, "Not File: " + file.string());
    return {};
  }
  std::string error;
  std::optional<JsonXlsxData> table = readXlsxTable(file, &error);
  if (!table) {
    ink::Log::error(kTag, error);
    return {};
  }
  std::string text = table->ToString();
  // The converted text is still good for this run even when the copy on disk cannot be written.
  if (!replaceFileText(jsonPath / (excelName + ".json"), text, &error)) ink::Log::error(kTag, error);
  return text;
}

}  // namespace game
