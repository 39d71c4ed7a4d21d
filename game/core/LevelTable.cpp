/*
 * Turns level-table JSON into rows of text, checks what the rows mean and filters out levels that
 * cannot be played. checkLevelTable joins the steps: parseLevelTable tries a strict fast reader
 * and falls back to the general JSON parser, then validateLevelTable checks the rows. Its last
 * result stays in a one-entry cache guarded by a mutex. Problems carry a row and a level number,
 * which loadLevelRows uses to log them and dropBrokenLevels to choose the rows to remove. The
 * remaining functions answer questions about rows already loaded.
 */
#include "game/core/LevelTable.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "engine/app/Log.h"

namespace game {
namespace {

constexpr int kMaxType = prop::kCount;
constexpr int kMaxFields = 6;
constexpr int kBoardRows = 10;
constexpr int kBoardColumns = 8;

// Row members in file order; the pointers keep names and fields in one table.
struct Member {
  const char* name;
  std::string checkT::*field;
};
// PlainTableReader::member spells out the same names by hand. A member added to just one of the
// two would be read on one parsing path and ignored on the other.
constexpr Member kMembers[] = {{"check", &checkT::check}, {"y", &checkT::y},   {"x1", &checkT::x1},
                               {"x2", &checkT::x2},       {"x3", &checkT::x3}, {"x4", &checkT::x4},
                               {"x5", &checkT::x5},       {"x6", &checkT::x6}, {"x7", &checkT::x7},
                               {"x8", &checkT::x8},       {"s1", &checkT::s1}, {"s2", &checkT::s2}};

bool allDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits only (no sign, no spaces), fitting an int.
std::optional<int> parseWhole(std::string_view s) {
  if (!allDigits(s)) return std::nullopt;
  int value = 0;
  // Overflow comes back through `ec`, so "99999999999" gives nullopt and not a wrapped number.
  // Leading zeros pass: "007" reads as 7.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// Gives at least one piece, and empty pieces are kept: "" yields one empty piece, and "3//L" cut
// at '/' yields "3", "", "L". That keeps positional fields at their index.
std::vector<std::string> split(std::string_view s, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t at = s.find(sep, start);
    out.emplace_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return out;
    start = at + 1;
  }
}

// "a,b" with two whole numbers (exactly one comma), read in place.
std::optional<std::pair<int, int>> parsePair(std::string_view s) {
  const size_t at = s.find(',');
  if (at == std::string_view::npos || s.find(',', at + 1) != std::string_view::npos) return std::nullopt;
  // An empty side fails in parseWhole, so "2,3" gives {2, 3} while "2," gives nullopt.
  auto a = parseWhole(s.substr(0, at));
  auto b = parseWhole(s.substr(at + 1));
  if (!a || !b) return std::nullopt;
  return std::pair{*a, *b};
}

bool isDirection(std::string_view s) { return s == "L" || s == "R" || s == "U" || s == "D"; }

// Types whose field 2 must be a direction. Each type in usesSecondDirection is listed here too, so
// dir1 has been checked before dir2 is looked at.
bool usesFirstDirection(int type) {
  switch (type) {
    case prop::kSlope: case prop::kIceSlope: case prop::kSpikes: case prop::kWallSlope: case prop::kPlank:
    case prop::kCorner: case prop::kWedge: case prop::kFist: case prop::kBubbleGun: return true;
    default: return false;
  }
}

bool usesSecondDirection(int type) {
  switch (type) {
    case prop::kSlope: case prop::kIceSlope: case prop::kWallSlope: case prop::kCorner: case prop::kWedge: return true;
    default: return false;
  }
}

// Long texts are cut so one hostile cell cannot flood the log.
std::string inQuotes(std::string_view s) {
  // A text of 50 characters shows its first 40, then "..." and "(50 characters)".
  constexpr size_t kShown = 40;
  if (s.size() <= kShown) return "\"" + std::string(s) + "\"";
  return "\"" + std::string(s.substr(0, kShown)) + "...\" (" + std::to_string(s.size()) + " characters)";
}

// Deepest nesting of arrays and objects outside strings; stops counting past `limit`.
int nestingDepth(std::string_view json, int limit) {
  // A flat scan without recursion, so deep nesting costs no stack here. Opening and closing
  // brackets are not matched by kind; syntax is left to the parser that runs afterwards.
  int depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < json.size(); ++i) {
    const char c = json[i];
    if (inString) {
      // Steps over the escaped character, so an escaped quote does not end the string and brackets
      // after it still count as text.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      // `depth` grows by one at a time, so the early result is exactly limit + 1, enough for the
      // caller's comparison.
      if (deepest > limit) return deepest;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

// The constant false lets a reader set its message and leave in one return statement. A null
// `error` drops the message.
bool fail(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

bool readOffset(std::string_view field, PropCode& code, std::string* error) {
  std::vector<std::string> p = split(field, ',');
  if (p.size() != 2 || !allDigits(p[0]) || !allDigits(p[1])) {
    return fail(error, "offset " + inQuotes(field) + " is not \"dx,dy\" digits");
  }
  // Both parts are known to be digits, so what remains is a value too small for a float, such as
  // fifty zeros followed by a 1, for which std::stof throws out_of_range.
  try {
    // The digits are the fraction of a cell: "5,25" reads as 0.5, 0.25.
    code.dx = std::stof("0." + p[0]);
    code.dy = std::stof("0." + p[1]);
  } catch (const std::out_of_range&) {
    return fail(error, "offset " + inQuotes(field) + " is out of range");
  }
  return true;
}

// What validateLevelTable gathers about one level while it walks the rows. It is kept per level
// number, so the totals stay right when a level's rows are not together. A hiveRow of 0 means no
// hive so far, as row numbers start at 1.
struct LevelFacts {
  bool thresholdsSet = false;
  bool hasTarget = false;
  int hiveRow = 0;
  std::string hiveField;
  int props = 0;
  long long bees = 0;
  std::set<int> boardRows;
};

}  // namespace

std::optional<int> parseCheck(std::string_view text) {
  auto value = parseWhole(text);
  // Zero is refused, which leaves 0 and -1 free to mean "no level" elsewhere. "0012" gives 12, so
  // rows written "12" and "0012" belong to the same level.
  if (!value || *value < 1 || *value > kMaxLevelNumber) return std::nullopt;
  return value;
}

std::vector<std::string> splitCell(std::string_view cell) {
  std::vector<std::string> out;
  // Without this, split would return one empty piece and every empty cell would count as an empty
  // prop code.
  if (cell.empty()) return out;
  for (std::string& piece : split(cell, 'x')) {
    // Only the exact text "0" is a blank. "0x4/1,1" yields the single code "4/1,1", while an empty
    // piece is kept so that the validator can report it.
    if (piece != "0") out.push_back(std::move(piece));
  }
  return out;
}

namespace {

// Fills `code` field by field and leaves at the first fault, so after false it is only partly
// filled; parsePropCode then discards it. With a type that is in range, "3/2,1/L/U" sets type 3, w
// 2, h 1, dir1 "L" and dir2 "U", with a fieldCount of 4.
bool readPropCode(std::string_view text, PropCode& code, std::string* error) {
  code.parts = split(text, '/');
  code.fieldCount = static_cast<int>(code.parts.size());
  const std::vector<std::string>& f = code.parts;
  if (text.empty()) return fail(error, "empty prop code");
  if (code.fieldCount > kMaxFields) {
    return fail(error, std::to_string(code.fieldCount) + " fields, at most " + std::to_string(kMaxFields));
  }
  auto type = parseWhole(f[0]);
  if (!type) return fail(error, "unknown prop type " + inQuotes(f[0]));
  if (*type < 1 || *type > kMaxType) {
    return fail(error, "prop type " + std::to_string(*type) + " out of range 1.." + std::to_string(kMaxType));
  }
  code.type = *type;
  if (code.fieldCount > 1) {
    auto size = parsePair(f[1]);
    if (!size) return fail(error, "size " + inQuotes(f[1]) + " is not \"w,h\"");
    if (size->first > kBoardColumns || size->second > kBoardRows) {
      return fail(error, "size " + inQuotes(f[1]) + " is larger than the board (8 wide, 10 high)");
    }
    code.hasSize = true;
    code.w = size->first;
    code.h = size->second;
  }
  // Directions are stored for every type but checked only for the types that use them, so other
  // types may carry any text in these two fields.
  if (code.fieldCount > 2) code.dir1 = f[2];
  if (code.fieldCount > 3) code.dir2 = f[3];
  // Only error texts name the type.
  auto typeName = [&code] { return "type " + std::to_string(code.type); };
  if (usesFirstDirection(code.type)) {
    if (code.fieldCount < 3) return fail(error, typeName() + " needs a direction in field 2");
    if (!isDirection(code.dir1)) return fail(error, "direction " + inQuotes(code.dir1) + " is not L, R, U or D");
  }
  if (usesSecondDirection(code.type)) {
    if (code.fieldCount < 4) return fail(error, typeName() + " needs a second direction in field 3");
    if (!isDirection(code.dir2)) {
      return fail(error, "second direction " + inQuotes(code.dir2) + " is not L, R, U or D");
    }
  }
  // A hive without field 4 keeps the defaults of 0 big and 10 small bees, and hasBees stays false.
  // Other types may have a field 4, but it is not read.
  if (code.type == prop::kHive && code.fieldCount > 4) {
    auto bees = parsePair(f[4]);
    if (!bees) return fail(error, "bee counts " + inQuotes(f[4]) + " are not \"big,small\"");
    // Written as a subtraction because adding two large counts could overflow an int. With a bound
    // of 100, "60,40" passes since 40 is not more than 40, and "60,41" is refused.
    if (bees->first > kMaxBeesPerHive || bees->second > kMaxBeesPerHive - bees->first) {
      return fail(error, "bee counts " + inQuotes(f[4]) + " are more than " + std::to_string(kMaxBeesPerHive) +
                             " bees for one hive");
    }
    code.hasBees = true;
    code.big = bees->first;
    code.small = bees->second;
  }
  // Without a sixth field there is no f[5] to read, and dx and dy stay 0.
  return code.fieldCount <= 5 || readOffset(f[5], code, error);
}

// The shape every table the game ships has: one object whose "dataTable" is an array of objects
// of plain strings (printable ASCII, no escapes), and other members plain strings. Read straight
// into rows, it costs a tenth of the general parse; anything else (numbers, escapes, other bytes,
// nesting, a second "dataTable", any syntax error) returns nullopt and takes the general path,
// which reports it. Members repeated in a row keep the last, as the general parser does.
class PlainTableReader {
 public:
  // Holds bare pointers into `text`, which must outlive the reader. The views from readString
  // point there as well; row members are copied out of them.
  explicit PlainTableReader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

  std::optional<checkStandard> read() {
    checkStandard out;
    bool sawTable = false;
    skipSpace();
    if (!take('{')) return std::nullopt;
    skipSpace();
    if (!take('}')) {
      do {
        skipSpace();
        std::string_view key;
        if (!readString(key)) return std::nullopt;
        skipSpace();
        if (!take(':')) return std::nullopt;
        skipSpace();
        if (key == "dataTable") {
          // One unsuitable row ends the whole attempt. `out` is local, so rows read up to that
          // point never reach the caller and the general path starts afresh.
          if (sawTable || !readRows(out)) return std::nullopt;
          sawTable = true;
        } else {
          std::string_view ignored;
          // The value is read only to step past it.
          if (!readString(ignored)) return std::nullopt;
        }
        skipSpace();
      } while (take(','));
      if (!take('}')) return std::nullopt;
    }
    skipSpace();
    // Text after the closing brace, or an object without the table, is also left to the general
    // path, so this class needs no messages of its own.
    if (p_ != end_ || !sawTable) return std::nullopt;
    return out;
  }

 private:
  bool take(char c) {
    if (p_ == end_ || *p_ != c) return false;
    ++p_;
    return true;
  }
  void skipSpace() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }
  bool readString(std::string_view& out) {
    if (!take('"')) return false;
    const char* start = p_;
    while (p_ != end_ && *p_ != '"') {
      const auto c = static_cast<unsigned char>(*p_);
      // Stopping at any backslash means the bytes between the quotes are already the final text
      // and need no decoding.
      if (c < 0x20 || c > 0x7e || c == '\\') return false;
      ++p_;
    }
    if (p_ == end_) return false;
    out = std::string_view(start, static_cast<size_t>(p_ - start));
    ++p_;
    return true;
  }
  // The row member named `key` (one of kMembers), or nullptr.
  static std::string* member(checkT& row, std::string_view key) {
    // Choosing by length and then by character avoids comparing the key with every name: "x3"
    // leads to row.cell(3). For an unknown key the caller still reads the value but stores
    // nothing, just as the general path passes over members it does not know.
    if (key.size() == 1) return key[0] == 'y' ? &row.y : nullptr;
    if (key.size() == 2) {
      if (key[0] == 'x' && key[1] >= '1' && key[1] <= '8') return &row.cell(key[1] - '0');
      if (key[0] == 's' && key[1] == '1') return &row.s1;
      if (key[0] == 's' && key[1] == '2') return &row.s2;
      return nullptr;
    }
    return key == "check" ? &row.check : nullptr;
  }
  bool readRows(checkStandard& out) {
    // Every row is an object: their count is at most the braces'.
    out.dataTable.reserve(static_cast<size_t>(std::count(p_, end_, '{')));
    if (!take('[')) return false;
    skipSpace();
    if (take(']')) return true;
    do {
      skipSpace();
      // The row is built in place in the vector, so no finished row has to be copied in.
      if (!readRow(out.dataTable.emplace_back())) return false;
      skipSpace();
    } while (take(','));
    return take(']');
  }
  bool readRow(checkT& row) {
    if (!take('{')) return false;
    skipSpace();
    if (take('}')) return true;
    do {
      skipSpace();
      std::string_view key, value;
      if (!readString(key)) return false;
      skipSpace();
      if (!take(':')) return false;
      skipSpace();
      if (!readString(value)) return false;
      if (std::string* field = member(row, key)) field->assign(value);
      skipSpace();
    } while (take(','));
    // A trailing comma does not get this far: after it the loop wants another quoted key, finds
    // the brace and fails.
    return take('}');
  }

  const char* p_;
  const char* end_;
};
}  // namespace

std::optional<PropCode> parsePropCode(std::string_view code, std::string* error) {
  PropCode out;
  if (!readPropCode(code, out, error)) return std::nullopt;
  return out;
}

std::optional<checkStandard> parseLevelTable(std::string_view json, std::vector<LevelProblem>& problems) {
  if (json.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    problems.push_back({0, "json", "no text (a missing or empty file), no level table", -1});
    return std::nullopt;
  }
  // Tested before either parser runs, so an oversized text costs no parsing time.
  if (json.size() > kMaxLevelTableBytes) {
    problems.push_back({0, "json",
                        std::to_string(json.size()) + " bytes, more than a level table may hold (" +
                            std::to_string(kMaxLevelTableBytes) + ")",
                        -1});
    return std::nullopt;
  }
  // The plain reader takes nothing deeper than three levels, so only the general path needs the depth check.
  if (std::optional<checkStandard> plain = PlainTableReader(json).read()) return plain;
  // A level table is two levels deep; far deeper text is hostile, not a table.
  constexpr int kMaxDepth = 16;
  // Has to come before the general parse, so that the parser is never handed text nested deeper
  // than the limit.
  if (nestingDepth(json, kMaxDepth) > kMaxDepth) {
    problems.push_back({0, "json", "arrays or objects nested deeper than " + std::to_string(kMaxDepth), -1});
    return std::nullopt;
  }
  nlohmann::json doc;
  // Drops the library's "[json.exception.KIND.N] " prefix.
  auto plain = [](std::string what) {
    if (auto at = what.find("] "); at != std::string::npos) what.erase(0, at + 2);
    return what;
  };
  // parse_error derives from the library's exception class, so it must be caught first; only it
  // carries the byte position.
  try {
    doc = nlohmann::json::parse(json);
  } catch (const nlohmann::json::parse_error& e) {
    problems.push_back({0, "json", "invalid JSON at byte " + std::to_string(e.byte) + ": " + plain(e.what()), -1});
    return std::nullopt;
  } catch (const nlohmann::json::exception& e) {
    // Numbers beyond double range and the like.
    problems.push_back({0, "json", "unreadable JSON: " + plain(e.what()), -1});
    return std::nullopt;
  }
  if (!doc.is_object()) {
    problems.push_back({0, "dataTable", "the top level is not an object", -1});
    return std::nullopt;
  }
  auto table = doc.find("dataTable");
  if (table == doc.end() || !table->is_array()) {
    problems.push_back(
        {0, "dataTable", table == doc.end() ? "no \"dataTable\" member" : "\"dataTable\" is not an array", -1});
    return std::nullopt;
  }
  checkStandard out;
  out.dataTable.reserve(table->size());
  int rowNumber = 0;
  for (const nlohmann::json& item : *table) {
    ++rowNumber;
    // The row is added before its shape is known. An item that is not an object thus still takes
    // its place as an empty row, and rowNumber keeps matching the position that dropBrokenLevels
    // counts.
    checkT& row = out.dataTable.emplace_back();
    if (!item.is_object()) {
      problems.push_back({rowNumber, "row", std::string("row is ") + item.type_name() + ", not an object", -1});
      continue;
    }
    // Messages wait here until the members are read, because each one needs the level from
    // row.check. For {"check": 5, "y": "1"} the number is stored as "5", and the problem is
    // reported under level 5.
    std::vector<std::pair<std::string, std::string>> wrong;
    for (const Member& m : kMembers) {
      auto it = item.find(m.name);
      if (it == item.end()) continue;
      if (it->is_string()) {
        row.*m.field = it->get<std::string>();
        continue;
      }
      // A number keeps its text so the row still belongs to its level when the level is dropped.
      if (it->is_number()) row.*m.field = it->dump();
      wrong.emplace_back(m.name, std::string(m.name) + " is " + it->type_name() + ", not a string");
    }
    // With -1 the problem belongs to no level, and dropBrokenLevels later removes this row alone.
    const int level = parseCheck(row.check).value_or(-1);
    for (auto& [field, message] : wrong) problems.push_back({rowNumber, field, message, level});
  }
  return out;
}

// Walks the rows once in file order and then looks at each level as a whole. It does not stop at
// the first problem, so one call reports on every row. The table itself is not changed.
std::vector<LevelProblem> validateLevelTable(const checkStandard& table, int templateCount) {
  std::vector<LevelProblem> problems;
  std::map<int, LevelFacts> levels;
  std::set<int> seen;
  // Both start below the lowest valid level, so the first level of the table can be any number.
  int previous = 0;
  int highest = 0;
  int rowNumber = 0;
  for (const checkT& row : table.dataTable) {
    ++rowNumber;
    const std::optional<int> level = parseCheck(row.check);
    const int lvl = level.value_or(-1);
    auto report = [&](const std::string& field, std::string message, bool warning = false) {
      problems.push_back({rowNumber, field, std::move(message), lvl, warning});
    };
    if (row.check.empty()) {
      report("check", "empty level number");
    } else if (!level) {
      report("check", "level number " + inQuotes(row.check) + " is not a positive whole number up to " +
                          std::to_string(kMaxLevelNumber));
    }
    const std::optional<int> y = parseWhole(row.y);
    if (!y || *y < 1 || *y > kBoardRows) report("y", "board row " + inQuotes(row.y) + " is not 1..10");

    // Null for a row without a valid level. Its cells are still checked for bad codes, but it adds
    // to no totals and skips the checks on thresholds, repeated board rows and order.
    LevelFacts* facts = level ? &levels[*level] : nullptr;
    for (int column = 1; column <= 8; ++column) {
      const std::string& cell = row.cell(column);
      // Most cells are empty: no piece, nothing to check.
      if (cell.empty()) continue;
      const std::string field = "x" + std::to_string(column);
      // Made anew for each cell: a bad code repeated inside one cell gives one line, while the
      // same code in another cell is reported again.
      std::set<std::string> reported;
      if (cell.size() > kMaxCellChars) {
        report(field, "cell text is " + std::to_string(cell.size()) + " characters, at most " +
                          std::to_string(kMaxCellChars));
        // The pieces of an overlong cell are not parsed, so they add nothing to the prop and bee
        // totals.
        continue;
      }
      for (const std::string& piece : splitCell(cell)) {
        std::string error;
        std::optional<PropCode> code = parsePropCode(piece, &error);
        if (!code) {
          // "x" holds two empty codes; one line says it.
          if (reported.insert(piece).second) report(field, "cell code " + inQuotes(piece) + ": " + error);
          continue;
        }
        // The code itself was readable, so after this report the piece still counts as a prop of
        // its level.
        if (code->type > templateCount) {
          report(field, "cell code " + inQuotes(piece) + ": no template for prop type " + std::to_string(code->type));
        }
        if (!facts) continue;
        // Reported once, on the cell that crosses the bound.
        if (++facts->props == kMaxPropsPerLevel + 1) {
          report(field, "more than " + std::to_string(kMaxPropsPerLevel) + " props in level " + std::to_string(lvl));
        }
        if (code->type == prop::kHive) {
          // Comparing the totals before and after gives one report per level, at the hive that
          // passes the bound. With 395 bees so far, a hive with the default 10 makes 405 and is
          // reported; the next hive starts from 405 and stays silent.
          const long long before = facts->bees;
          facts->bees += code->big + code->small;
          if (before <= kMaxBeesPerLevel && facts->bees > kMaxBeesPerLevel) {
            report(field, "more than " + std::to_string(kMaxBeesPerLevel) + " bees in level " + std::to_string(lvl));
          }
        }
        if (code->type == prop::kDog) facts->hasTarget = true;
        // Remembers the first hive only, as the place to which the warning about a missing target
        // is attached.
        if (code->type == prop::kHive && facts->hiveRow == 0) {
          facts->hiveRow = rowNumber;
          facts->hiveField = field;
        }
      }
    }
    if (!facts) continue;

    // The game reads the thresholds from the first row whose s1 is not empty and not zero.
    if (!facts->thresholdsSet && !row.s1.empty()) {
      const std::optional<int> first = parseWhole(row.s1);
      // A text that is not a number also ends the search. If a level's rows have s1 "0", "500" and
      // "900", the first is checked and leaves the search open, the second settles it, and the
      // third is not looked at.
      facts->thresholdsSet = !first || *first != 0;
      for (auto [field, text] : {std::pair{"s1", &row.s1}, std::pair{"s2", &row.s2}}) {
        const std::optional<int> value = parseWhole(*text);
        // parseWhole accepts no sign, so only the upper bound needs a test.
        if (value && *value <= kMaxStarThreshold) continue;
        report(field, "star threshold " + inQuotes(*text) + " is not a whole number 0.." +
                          std::to_string(kMaxStarThreshold));
      }
    }
    // A `y` out of range was reported above and is kept out of the set, so it cannot also count as
    // a repeat.
    if (y && *y >= 1 && *y <= kBoardRows && !facts->boardRows.insert(*y).second) {
      report("y", "board row " + std::to_string(*y) + " appears twice in level " + std::to_string(lvl));
    }
    // The game stops reading at the first row past the level it wants, so order is load-bearing.
    if (lvl != previous) {
      // For levels in the order 1, 3, 2, 3 the row of 2 is reported as coming after 3, and the
      // return to 3 as continuing after 2. A number already seen takes the first branch, so one
      // row never gets both messages. Gaps such as 1 to 3 are allowed.
      if (seen.count(lvl)) {
        report("check", "level " + std::to_string(lvl) + " continues after level " + std::to_string(previous) +
                            "; a level's rows must be together");
      } else if (lvl < highest) {
        report("check", "level " + std::to_string(lvl) + " comes after level " + std::to_string(highest) +
                            "; levels must ascend");
      }
      seen.insert(lvl);
      highest = std::max(highest, lvl);
      previous = lvl;
    }
  }
  // This has to wait for the end of the rows, because a target may stand in a row below the hive.
  for (const auto& [lvl, facts] : levels) {
    if (facts.hiveRow != 0 && !facts.hasTarget) {
      problems.push_back({facts.hiveRow, facts.hiveField, "hives but no bee target (type 1)", lvl, true});
    }
  }
  // The loop above appended warnings for earlier rows, hence the sort. It must be stable so that
  // problems within one row keep the order in which they were found.
  std::stable_sort(problems.begin(), problems.end(),
                   [](const LevelProblem& a, const LevelProblem& b) { return a.row < b.row; });
  return problems;
}

namespace {

// The last table checked, whole: the level tool checks the table it is given and then the game it starts
// loads the same file again; parsing is most of a quiet simulate's start.
struct CheckedTable {
  // The text and templateCount together form the cache key, since the same text can get different
  // problems with another count.
  std::string json;
  int templateCount = 0;
  std::optional<checkStandard> table;
  std::vector<LevelProblem> problems;
};

// Guards lastChecked. It is held while the entry is compared and copied out or replaced, not while
// a table is parsed.
std::mutex lastCheckedMutex;
std::optional<CheckedTable> lastChecked;

std::optional<checkStandard> checkLevelTableUncached(std::string_view json, std::vector<LevelProblem>& problems,
                                                     int templateCount);

}  // namespace

// Problems are appended to what the caller already has. A repeated text appends the same list
// again, so a caller cannot tell a cached answer from a new one; tables that failed to parse are
// remembered too.
std::optional<checkStandard> checkLevelTable(std::string_view json, std::vector<LevelProblem>& problems,
                                             int templateCount) {
  {
    std::lock_guard<std::mutex> lock(lastCheckedMutex);
    if (lastChecked && lastChecked->templateCount == templateCount && lastChecked->json == json) {
      problems.insert(problems.end(), lastChecked->problems.begin(), lastChecked->problems.end());
      // Returns a copy, so the caller may alter or move from it without touching the cache.
      return lastChecked->table;
    }
  }
  CheckedTable checked{std::string(json), templateCount, std::nullopt, {}};
  // Collects into the new entry's own list, so that problems the caller held before do not end up
  // in the cache. Two threads with the same new text may both do this work; the later one simply
  // stores an equal result.
  checked.table = checkLevelTableUncached(json, checked.problems, templateCount);
  problems.insert(problems.end(), checked.problems.begin(), checked.problems.end());
  // The copy must be made before `checked` is moved into the cache.
  std::optional<checkStandard> out = checked.table;
  std::lock_guard<std::mutex> lock(lastCheckedMutex);
  lastChecked = std::move(checked);
  return out;
}

namespace {

std::optional<checkStandard> checkLevelTableUncached(std::string_view json, std::vector<LevelProblem>& problems,
                                                     int templateCount) {
  // Marks where this call's problems begin, so that entries from before the call are neither
  // compared nor sorted.
  const size_t first = problems.size();
  std::optional<checkStandard> table = parseLevelTable(json, problems);
  if (!table) return table;
  // A separate copy, because the loop adds to `problems` while comparing. It also limits the
  // comparison to parser findings, so two validator findings on the same field both stay.
  const std::vector<LevelProblem> parsed(problems.begin() + static_cast<std::ptrdiff_t>(first), problems.end());
  for (LevelProblem& p : validateLevelTable(*table, templateCount)) {
    bool known = std::any_of(parsed.begin(), parsed.end(), [&](const LevelProblem& q) {
      // A "y" of null is reported by the parser and left as empty text, which the validator would
      // report again as a bad board row. A "row" entry silences all further findings for that row,
      // since its members are all empty.
      return q.row == p.row && (q.field == p.field || q.field == "row");
    });
    if (!known) problems.push_back(std::move(p));
  }
  std::stable_sort(problems.begin() + static_cast<std::ptrdiff_t>(first), problems.end(),
                   [](const LevelProblem& a, const LevelProblem& b) { return a.row < b.row; });
  return table;
}

}  // namespace

std::string formatProblem(const std::string& file, const LevelProblem& problem) {
  return file + ":" + std::to_string(problem.row) + ":" + problem.field + ": " + problem.message;
}

// Works from row numbers, so `table` must be the one the problems were made from. A problem in row
// 4 with level 2 removes every row of level 2, while one in row 7 with level -1 removes row 7
// only.
checkStandard dropBrokenLevels(const checkStandard& table, const std::vector<LevelProblem>& problems) {
  std::set<int> badLevels;
  std::set<int> badRows;
  for (const LevelProblem& p : problems) {
    // Row 0 stands for the file as a whole and points at no row to remove.
    if (p.warning || p.row <= 0) continue;
    if (p.level > 0) {
      badLevels.insert(p.level);
    } else {
      badRows.insert(p.row);
    }
  }
  checkStandard out;
  int rowNumber = 0;
  for (const checkT& row : table.dataTable) {
    // Counts dropped rows as well; it must advance before the skips below or later row numbers
    // would shift.
    ++rowNumber;
    if (badRows.count(rowNumber)) continue;
    std::optional<int> level = parseCheck(row.check);
    if (level && badLevels.count(*level)) continue;
    out.dataTable.push_back(row);
  }
  return out;
}

std::vector<checkT> loadLevelRows(std::string_view json, const std::string& file) {
  std::vector<LevelProblem> problems;
  std::optional<checkStandard> table = checkLevelTable(json, problems);
  // A table that is unusable as a whole says so on its problem lines, not on one more line.
  const std::string consequence = table ? "" : "; this mode has no levels";
  for (const LevelProblem& p : problems) {
    ink::Log::write(p.warning ? ink::LogLevel::Warning : ink::LogLevel::Error, "LEVEL",
                    formatProblem(file, p) + consequence);
  }
  if (!table) {
    if (problems.empty()) ink::Log::error("LEVEL", file + ": level table unusable; this mode has no levels");
    return {};
  }
  // Nothing to drop (the shipped tables): the rows as they are, without copying each.
  if (std::none_of(problems.begin(), problems.end(), [](const LevelProblem& p) { return !p.warning && p.row > 0; })) {
    // `table` is this function's own copy, so moving its rows out leaves the cached table whole.
    return std::move(table->dataTable);
  }
  return dropBrokenLevels(*table, problems).dataTable;
}

int highestCheck(const std::vector<checkT>& rows) {
  int highest = 0;
  for (const checkT& row : rows) {
    if (row.check.empty()) continue;
    // Looks at every row, so the result does not depend on the rows being in order; a check that
    // does not parse counts as 0.
    highest = std::max(highest, parseCheck(row.check).value_or(0));
  }
  return highest;
}

bool hasLevel(const std::vector<checkT>& rows, int level) {
  // An empty optional never equals an int, so a row whose check does not parse matches no level,
  // whatever number is asked for.
  return std::any_of(rows.begin(), rows.end(), [level](const checkT& row) { return parseCheck(row.check) == level; });
}

}  // namespace game

namespace game {

// The check text is not mixed in, so a level that is only renumbered keeps its key, and two levels
// with equal rows share one. A level without rows gives the hash's starting value.
std::string levelKey(const std::vector<checkT>& rows, int level) {
  // FNV-1a over the level's rows in table order, fields separated so "1","23" differs from "12","3".
  uint64_t h = 14695981039346656037ull;
  auto mix = [&h](std::string_view text) {
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    // This byte closes each field, even an empty one, so text moving from one cell to the next
    // changes the key. A different byte closes each row below.
    h = (h ^ 0x1f) * 1099511628211ull;
  };
  for (const checkT& row : rows) {
    if (parseCheck(row.check) != level) continue;
    mix(row.y);
    for (int c = 1; c <= 8; ++c) mix(row.cell(c));
    mix(row.s1);
    mix(row.s2);
    h = (h ^ 0x1e) * 1099511628211ull;
  }
  // Sixteen digits and the ending null; the format pads with zeros, so the length never varies.
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

}  // namespace game
