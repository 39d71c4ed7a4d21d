#include "game/core/LevelTable.h"

#include <gtest/gtest.h>

#include "game/core/GameCentreTestAccess.h"
#include <unistd.h>
#include <xlsxwriter.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "game/core/ExcelToJson.h"
#include "game/core/GameCentre.h"
#include "game/progress/DataManager.h"

namespace game {
namespace {

namespace fs = std::filesystem;

checkT row(const std::string& check, const std::string& y, const std::map<int, std::string>& cells = {},
           const std::string& s1 = "", const std::string& s2 = "") {
  checkT r;
  r.check = check;
  r.y = y;
  for (const auto& [column, code] : cells) r.cell(column) = code;
  r.s1 = s1;
  r.s2 = s2;
  return r;
}

// A full level: board rows 1..10 with the dog on row 2 and the thresholds on row 1.
std::vector<checkT> level(int check, const std::map<int, std::string>& cellsOnRow5 = {}) {
  std::vector<checkT> rows;
  for (int y = 1; y <= 10; ++y) {
    std::map<int, std::string> cells;
    if (y == 1) cells[3] = "23/3,1";
    if (y == 2) cells[4] = "1";
    if (y == 5) cells = cellsOnRow5;
    rows.push_back(row(std::to_string(check), std::to_string(y), cells, y == 1 ? "30" : "", y == 1 ? "60" : ""));
  }
  return rows;
}

checkStandard table(std::vector<std::vector<checkT>> levels) {
  checkStandard t;
  for (auto& rows : levels) t.dataTable.insert(t.dataTable.end(), rows.begin(), rows.end());
  return t;
}

std::string toJson(const std::vector<checkT>& rows) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const checkT& r : rows) {
    nlohmann::ordered_json o;
    o["check"] = r.check;
    o["y"] = r.y;
    for (int c = 1; c <= 8; ++c) o["x" + std::to_string(c)] = r.cell(c);
    o["s1"] = r.s1;
    o["s2"] = r.s2;
    list.push_back(o);
  }
  return nlohmann::ordered_json{{"dataTable", list}}.dump();
}

std::vector<std::string> checksOf(const std::vector<checkT>& rows) {
  std::vector<std::string> out;
  for (const checkT& r : rows) out.push_back(r.check);
  return out;
}

std::string describe(const std::vector<LevelProblem>& problems) {
  std::string out;
  for (const auto& p : problems) out += formatProblem("t", p) + "\n";
  return out;
}

TEST(PropCodeTest, ValidCellsSplitIntoCodesThatParse) {
  struct Case {
    std::string cell;
    std::vector<int> types;
  };
  const std::vector<Case> cases = {
      {"1x6/1,1/L/D/2,3", {1, 6}}, {"23/2,3/L/D/0,0/5,25", {23}}, {"8/2,1/R/U", {8}},
      {"0", {}},                   {"", {}},                      {"0x1x0", {1}},
      {"23", {23}},                {"12/1,1/L", {12}},            {"6/1,1/q/z", {6}},
      {"26/1,1/D", {26}},          {"14/3,1/nothing/here", {14}}, {"1/0,0/L/D/0,0/0,0", {1}},
  };
  for (const Case& c : cases) {
    std::vector<int> types;
    for (const std::string& piece : splitCell(c.cell)) {
      std::string error;
      auto code = parsePropCode(piece, &error);
      ASSERT_TRUE(code) << c.cell << ": " << error;
      types.push_back(code->type);
    }
    EXPECT_EQ(types, c.types) << c.cell;
  }
}

TEST(PropCodeTest, FieldsDecodeByPosition) {
  auto hive = parsePropCode("6/1,1/L/D/2,3", nullptr);
  ASSERT_TRUE(hive);
  EXPECT_TRUE(hive->hasBees);
  EXPECT_EQ(hive->big, 2);
  EXPECT_EQ(hive->small, 3);

  auto plainHive = parsePropCode("6", nullptr);
  ASSERT_TRUE(plainHive);
  EXPECT_FALSE(plainHive->hasBees);
  EXPECT_EQ(plainHive->big, 0);
  EXPECT_EQ(plainHive->small, 10);
  EXPECT_FALSE(plainHive->hasSize);
  EXPECT_EQ(plainHive->w, 1);
  EXPECT_EQ(plainHive->h, 1);

  auto platform = parsePropCode("23/2,3/L/D/0,0/5,25", nullptr);
  ASSERT_TRUE(platform);
  EXPECT_EQ(platform->fieldCount, 6);
  EXPECT_EQ(platform->w, 2);
  EXPECT_EQ(platform->h, 3);
  // The digits are a fraction: "5" is a half, not five cells.
  EXPECT_EQ(platform->dx, 0.5f);
  EXPECT_EQ(platform->dy, 0.25f);
  EXPECT_FALSE(platform->hasBees);

  auto odd = parsePropCode("24/1,1/L/D/0,0/05,333", nullptr);
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->dx, std::stof("0.05"));
  EXPECT_EQ(odd->dy, std::stof("0.333"));

  auto slope = parsePropCode("8/2,1/R/U", nullptr);
  ASSERT_TRUE(slope);
  EXPECT_EQ(slope->dir1, "R");
  EXPECT_EQ(slope->dir2, "U");
  EXPECT_EQ(slope->parts, (std::vector<std::string>{"8", "2,1", "R", "U"}));
}

TEST(PropCodeTest, InvalidCodesReportTheirColumnAndReason) {
  struct Case {
    std::string cell;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"29", "out of range"},
      {"0/1,1", "out of range"},
      {"8/2/R/U", "size \"2\" is not \"w,h\""},
      {"23/2,3,4", "size"},
      {"23/", "size"},
      {"23/a,1", "size"},
      {"8/2,1/R", "second direction in field 3"},
      {"8/2,1/R/X", "second direction \"X\""},
      {"12/1,1/Q", "direction \"Q\" is not L, R, U or D"},
      {"27", "needs a direction in field 2"},
      {"8", "type 8 needs a direction in field 2"},
      {"6/1,1/L/D/2", "bee counts \"2\""},
      {"6/1,1/L/D/,3", "bee counts"},
      {"23/2,3/L/D/0,0/5,a", "offset \"5,a\""},
      {"23/2,3/L/D/0,0/5", "offset"},
      {"1/1,1/L/D/0,0/0,0/1", "7 fields, at most 6"},
      {"x", "empty prop code"},
      {"1x", "empty prop code"},
      {"abc", "unknown prop type \"abc\""},
      {" 1", "unknown prop type"},
      {"1x29", "out of range"},
      {"23/9,1", "larger than the board"},
      {"23/1,11", "larger than the board"},
      {"23/2147483647,1", "larger than the board"},
      {"6/1,1/L/D/2147483647,0", "more than 100 bees for one hive"},
      {"6/1,1/L/D/60,41", "more than 100 bees"},
      {"6/1,1/L/D/0,99999999999", "bee counts"},
  };
  for (const Case& c : cases) {
    checkStandard t{{row("1", "1", {{3, c.cell}}), row("1", "2", {{4, "1"}})}};
    std::vector<LevelProblem> problems = validateLevelTable(t);
    ASSERT_EQ(problems.size(), 1u) << c.cell << "\n" << describe(problems);
    EXPECT_EQ(problems[0].row, 1) << c.cell;
    EXPECT_EQ(problems[0].field, "x3") << c.cell;
    EXPECT_EQ(problems[0].level, 1) << c.cell;
    EXPECT_NE(problems[0].message.find(c.reason), std::string::npos) << c.cell << ": " << problems[0].message;
  }
}

TEST(PropCodeTest, TypesBeyondTheTemplatesAreProblems) {
  checkStandard t{{row("1", "1", {{1, "1"}, {2, "20"}})}};
  EXPECT_TRUE(validateLevelTable(t).empty());
  std::vector<LevelProblem> problems = validateLevelTable(t, 19);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].field, "x2");
  EXPECT_NE(problems[0].message.find("no template for prop type 20"), std::string::npos);
}

TEST(LevelTableRules, LevelNumberAndBoardRow) {
  struct Case {
    std::string check, y;
    std::string field, reason;
    int level;
  };
  const std::vector<Case> cases = {
      {"", "1", "check", "empty level number", -1}, {"0", "1", "check", "positive", -1},
      {"1a", "1", "check", "\"1a\"", -1},           {"-1", "1", "check", "positive", -1},
      {"99999999999", "1", "check", "positive", -1}, {"1", "0", "y", "board row \"0\" is not 1..10", 1},
      {"1", "11", "y", "\"11\"", 1},                {"1", "", "y", "board row", 1},
      {"1", "2.0", "y", "board row", 1},            {"10000", "1", "check", "up to 9999", -1},
  };
  for (const Case& c : cases) {
    checkStandard t{{row(c.check, c.y, {{4, "1"}})}};
    std::vector<LevelProblem> problems = validateLevelTable(t);
    ASSERT_EQ(problems.size(), 1u) << c.check << "/" << c.y << "\n" << describe(problems);
    EXPECT_EQ(problems[0].field, c.field);
    EXPECT_EQ(problems[0].level, c.level);
    EXPECT_NE(problems[0].message.find(c.reason), std::string::npos) << problems[0].message;
  }
  EXPECT_TRUE(validateLevelTable(table({level(1), level(2)})).empty());
}

TEST(LevelTableRules, ThresholdsComeFromTheFirstRowWithS1) {
  struct Case {
    std::string s1, s2;
    std::vector<std::pair<int, std::string>> bad;  // (row, field)
  };
  const std::vector<Case> cases = {
      {"30", "60", {}},
      {"30", "", {{2, "s2"}}},
      {"30", "6.5", {{2, "s2"}}},
      {"-1", "60", {{2, "s1"}}},
      {"abc", "x", {{2, "s1"}, {2, "s2"}}},
      // The game reads past a zero first threshold, so row 3 counts then.
      {"0", "0", {{3, "s1"}, {3, "s2"}}},
      // Their sum is the line bar's full scale, so each must stay far from int range.
      {"2000000000", "2000000000", {{2, "s1"}, {2, "s2"}}},
      {"100000", "100001", {{2, "s2"}}},
  };
  for (const Case& c : cases) {
    // Row 1 has no thresholds; row 2 is the first with s1; row 3's nonsense is read only after a zero.
    checkStandard t{{row("1", "1", {{4, "1"}}), row("1", "2", {}, c.s1, c.s2), row("1", "3", {}, "zz", "zz")}};
    std::vector<std::pair<int, std::string>> bad;
    for (const auto& p : validateLevelTable(t)) bad.emplace_back(p.row, p.field);
    EXPECT_EQ(bad, c.bad) << c.s1 << "/" << c.s2;
  }
  // A level without any thresholds is fine.
  EXPECT_TRUE(validateLevelTable(checkStandard{{row("1", "1", {{4, "1"}}, "", "zz")}}).empty());
}

TEST(LevelTableRules, HostileLevelsAreRefusedOnceAtTheCellThatCrossesTheBound) {
  struct Case {
    const char* what;
    std::string cell;  // written into every cell of rows 1..10 of level 1
    std::string field, reason;
  };
  auto repeat = [](const std::string& code, int n) {
    std::string out = code;
    for (int i = 1; i < n; ++i) out += "x" + code;
    return out;
  };
  const std::vector<Case> cases = {
      // 10 rows of 8 cells of 4 boxes: 320 props; the 241st is in row 8, column 4.
      {"boxes", repeat("4", 4), "x4", "more than 240 props in level 1"},
      // 80 hives of 10 default bees each: 800 bees; the 41st hive opens row 6.
      {"bees", "6", "x1", "more than 400 bees in level 1"},
      {"huge cell", repeat("4", 200), "x1", "cell text is 401 characters, at most 256"},
  };
  for (const Case& c : cases) {
    std::vector<checkT> rows;
    for (int y = 1; y <= 10; ++y) {
      std::map<int, std::string> cells;
      for (int column = 1; column <= 8; ++column) cells[column] = c.cell;
      if (y == 1) cells[1] = c.cell + "x1";
      rows.push_back(row("1", std::to_string(y), cells));
    }
    std::vector<LevelProblem> problems = validateLevelTable(checkStandard{rows});
    ASSERT_FALSE(problems.empty()) << c.what;
    EXPECT_EQ(problems[0].field, c.field) << c.what;
    EXPECT_NE(problems[0].message.find(c.reason), std::string::npos) << c.what << ": " << problems[0].message;
    if (std::string(c.what) != "huge cell") {
      EXPECT_EQ(problems.size(), 1u) << c.what << "\n" << describe(problems);
    }
    EXPECT_TRUE(dropBrokenLevels(checkStandard{rows}, problems).dataTable.empty()) << c.what;
  }
}

TEST(LevelTableRules, LevelsAscendWithTheirRowsTogether) {
  struct Expected {
    int row, level;
    std::string reason;
  };
  struct Case {
    std::vector<std::string> checks;
    std::vector<Expected> problems;
  };
  const std::vector<Case> cases = {
      {{"1", "1", "2", "2"}, {}},
      {{"1", "3", "7"}, {}},
      {{"1", "", "1"}, {{2, -1, "empty level number"}}},
      {{"1", "2", "1"}, {{3, 1, "level 1 continues after level 2"}}},
      {{"2", "1"}, {{2, 1, "level 1 comes after level 2"}}},
      {{"1", "3", "2", "4"}, {{3, 2, "levels must ascend"}}},
  };
  for (const Case& c : cases) {
    checkStandard t;
    // Each row of a level gets its own board row so only the order can be at fault.
    std::map<std::string, int> nextY;
    for (const std::string& check : c.checks) {
      t.dataTable.push_back(row(check, std::to_string(++nextY[check]), {{4, "1"}}));
    }
    std::vector<LevelProblem> problems = validateLevelTable(t);
    ASSERT_EQ(problems.size(), c.problems.size()) << describe(problems);
    for (size_t i = 0; i < problems.size(); ++i) {
      EXPECT_EQ(problems[i].row, c.problems[i].row);
      EXPECT_EQ(problems[i].field, "check");
      EXPECT_EQ(problems[i].level, c.problems[i].level);
      EXPECT_NE(problems[i].message.find(c.problems[i].reason), std::string::npos) << problems[i].message;
    }
  }
}

TEST(LevelTableRules, BoardRowTwiceInOneLevel) {
  checkStandard t{{row("1", "4", {{4, "1"}}), row("1", "4"), row("2", "4", {{4, "1"}})}};
  std::vector<LevelProblem> problems = validateLevelTable(t);
  ASSERT_EQ(problems.size(), 1u) << describe(problems);
  EXPECT_EQ(formatProblem("f.json", problems[0]), "f.json:2:y: board row 4 appears twice in level 1");
}

TEST(LevelTableRules, HivesWithoutBeeTargetWarnButStayLoaded) {
  checkStandard t = table({level(1), {row("2", "1"), row("2", "9", {{6, "6"}})}, level(3)});
  std::vector<LevelProblem> problems = validateLevelTable(t);
  ASSERT_EQ(problems.size(), 1u) << describe(problems);
  EXPECT_TRUE(problems[0].warning);
  EXPECT_EQ(problems[0].level, 2);
  EXPECT_EQ(formatProblem("f", problems[0]), "f:12:x6: hives but no bee target (type 1)");
  EXPECT_EQ(dropBrokenLevels(t, problems).dataTable.size(), t.dataTable.size());
}

TEST(ParseLevelTable, UnusableFilesAreOneProblemAtRowZero) {
  struct Case {
    std::string json, field, reason;
  };
  const std::vector<Case> cases = {
      {"", "json", "empty"},
      {"{\"dataTable\": [", "json", "invalid JSON at byte 16"},
      {"{\"dataTable\": []} x", "json", "invalid JSON at byte"},
      {"[]", "dataTable", "not an object"},
      {"{}", "dataTable", "no \"dataTable\""},
      {"{\"dataTable\": {}}", "dataTable", "not an array"},
      {"{\"dataTable\":[],\"n\":1e400}", "json", "unreadable JSON: number overflow"},
      {"{\"dataTable\":[" + std::string(100000, '[') + std::string(100000, ']') + "]}", "json", "nested deeper than 16"},
      {"{\"dataTable\":[],\"n\":\"" + std::string(17 * 1024 * 1024, 'a') + "\"}", "json", "more than a level table"},
  };
  for (const Case& c : cases) {
    std::vector<LevelProblem> problems;
    EXPECT_FALSE(parseLevelTable(c.json, problems)) << c.json;
    ASSERT_EQ(problems.size(), 1u) << c.json;
    EXPECT_EQ(problems[0].row, 0);
    EXPECT_EQ(problems[0].field, c.field) << c.json;
    EXPECT_NE(problems[0].message.find(c.reason), std::string::npos) << problems[0].message;
  }
}

TEST(ParseLevelTable, AbsentMembersAreEmptyAndNonStringsAreProblems) {
  const std::string json = R"({"other": 1, "dataTable": [
      {"check": "1", "y": "2", "x4": "1", "note": 5},
      {"check": 2, "y": "1", "x1": null, "x4": "1", "s1": {}},
      ["not", "a", "row"],
      {"check": "3", "y": "1", "x4": "1"}]})";
  std::vector<LevelProblem> problems;
  std::optional<checkStandard> t = checkLevelTable(json, problems);
  ASSERT_TRUE(t);
  ASSERT_EQ(t->dataTable.size(), 4u);
  EXPECT_EQ(t->dataTable[0].y, "2");
  EXPECT_EQ(t->dataTable[0].x1, "");
  EXPECT_EQ(t->dataTable[0].s2, "");
  // A numeric check keeps its text so dropping the level also drops this row.
  EXPECT_EQ(t->dataTable[1].check, "2");
  EXPECT_EQ(describe(problems),
            "t:2:check: check is number, not a string\n"
            "t:2:x1: x1 is null, not a string\n"
            "t:2:s1: s1 is object, not a string\n"
            "t:3:row: row is array, not an object\n");
  EXPECT_EQ(problems[0].level, 2);
  EXPECT_EQ(checksOf(dropBrokenLevels(*t, problems).dataTable), (std::vector<std::string>{"1", "3"}));
}

// Plain tables (strings only, no escapes) take a reader of their own; a number among the top-level
// members sends the same rows through the general parser, which must read them alike.
TEST(ParseLevelTable, PlainTablesReadAsTheGeneralParserReadsThem) {
  auto rowsOf = [](const std::string& json) {
    std::vector<LevelProblem> problems;
    std::optional<checkStandard> t = parseLevelTable(json, problems);
    std::string out = t ? "" : "unusable";
    for (const LevelProblem& p : problems) out += "problem " + p.field + ": " + p.message + "\n";
    for (const checkT& r : t ? t->dataTable : std::vector<checkT>{}) {
      out += r.check + "|" + r.y;
      for (int c = 1; c <= 8; ++c) out += "|" + r.cell(c);
      out += "|" + r.s1 + "|" + r.s2 + "\n";
    }
    return out;
  };
  auto general = [](std::string json) { return json.insert(json.find('{') + 1, "\"n\": 0, "); };
  std::vector<std::string> cases = {
      R"({"dataTable": []})",
      " \t\r\n{ \"dataTable\" : [ { } ,\n{\"check\" :\"1\" } ] } \n",
      R"({"dataTable": [{"check": "1", "y": "1", "y": "2", "x3": "6/1,1/L/D/0,5"}]})",
      R"({"title": "x", "dataTable": [{"zz": "q", "check": "4", "x8": "23/8,1", "s1": "34", "s2": "68"}], "z": ""})",
      R"({"dataTable": [{"check": "2", "y": "1"}], "dataTable": []})",
  };
  for (const char* name : kLevelTableNames) {
    std::ifstream in(std::string(INKWALL_ASSET_DIR) + "/levels/" + name + ".json", std::ios::binary);
    cases.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    ASSERT_GT(cases.back().size(), 100u) << name;
  }
  for (const std::string& json : cases) EXPECT_EQ(rowsOf(json), rowsOf(general(json))) << json.substr(0, 200);
}

TEST(DropBrokenLevels, RemovesOnlyTheBrokenLevelsAndRows) {
  std::vector<checkT> two = level(2, {{2, "12/1,1/Q"}});
  std::vector<checkT> orphan = {row("", "1", {{1, "1"}}), row("x", "2")};
  checkStandard t = table({level(1), two, orphan, level(3)});
  std::vector<LevelProblem> problems = validateLevelTable(t);
  ASSERT_EQ(problems.size(), 3u) << describe(problems);
  checkStandard kept = dropBrokenLevels(t, problems);
  std::vector<std::string> expected(10, "1");
  expected.insert(expected.end(), 10, "3");
  EXPECT_EQ(checksOf(kept.dataTable), expected);
  EXPECT_TRUE(validateLevelTable(kept).empty());
}

class GameCentreLevelsTest : public ::testing::Test {
 protected:
  void SetUp() override { ink::Log::setConsole(false); }
  void TearDown() override {
    ink::Log::setConsole(true);
    DataManager::maxLevel.clear();
  }
  GameCentre centre;
};

TEST_F(GameCentreLevelsTest, getCheckLengthTakesTheHighestLevelPerTable) {
  std::vector<checkT> twelve;
  for (int i = 1; i <= 12; ++i) twelve.push_back(row(std::to_string(i), "1"));
  centre.allCheckData = {
      {},
      {row("", "1"), row("", "2")},
      twelve,
      {row("1", "1"), row("", "1"), row("5", "1"), row("9", "1"), row("", "1")},
      {row("3", "1"), row("2", "1")},
  };
  GameCentreTestAccess::getCheckLength(centre);
  EXPECT_EQ(DataManager::maxLevel, (std::vector<int>{0, 0, 12, 9, 3}));
  centre.allCheckData.clear();
  GameCentreTestAccess::getCheckLength(centre);
  EXPECT_TRUE(DataManager::maxLevel.empty());
}

TEST_F(GameCentreLevelsTest, LoadCheckJsonLogsProblemsAndKeepsTheGoodLevels) {
  std::vector<checkT> rows = table({level(1), level(2, {{2, "8/2/R/U"}}), level(3)}).dataTable;
  std::vector<checkT> unnamed = table({level(1, {{2, "99"}}), level(2)}).dataTable;
  centre.allCheckJson = {toJson(rows), "{\"dataTable\": [", toJson(unnamed)};
  // The third table has no file name: its messages name the table instead.
  centre.allCheckFiles = {"/levels/a.json", "/levels/b.json"};
  ink::LogCapture log;
  GameCentreTestAccess::LoadCheckJson(centre);

  ASSERT_EQ(centre.allCheckData.size(), 3u);
  EXPECT_EQ(checksOf(centre.allCheckData[0]).size(), 20u);
  EXPECT_EQ(highestCheck(centre.allCheckData[0]), 3);
  for (const checkT& r : centre.allCheckData[0]) EXPECT_NE(r.check, "2");
  EXPECT_TRUE(centre.allCheckData[1].empty());
  EXPECT_EQ(checksOf(centre.allCheckData[2]), std::vector<std::string>(10, "2"));
  EXPECT_EQ(DataManager::maxLevel, (std::vector<int>{3, 0, 2}));

  bool sawCell = false;
  for (const ink::LogRecord& r : log.records()) {
    if (r.text.starts_with("/levels/a.json:15:x2: ")) {
      sawCell = true;
      EXPECT_EQ(r.tag, "LEVEL");
      EXPECT_EQ(r.level, ink::LogLevel::Error);
    }
  }
  EXPECT_TRUE(sawCell);
  EXPECT_TRUE(log.contains("/levels/b.json:0:json: invalid JSON at byte"));
  EXPECT_TRUE(log.contains("battleData_dog_had:5:x2: cell code \"99\""));
}

// Writes one workbook; a cell starting with '#' is written as a number, as designers' sheets hold them.
void writeWorkbook(const fs::path& file, const std::vector<std::vector<std::string>>& rows,
                   const std::vector<std::vector<std::string>>& secondSheet = {}) {
  fs::create_directories(file.parent_path());
  lxw_workbook* wb = workbook_new(file.c_str());
  ASSERT_NE(wb, nullptr);
  auto fill = [](lxw_worksheet* ws, const std::vector<std::vector<std::string>>& cells) {
    for (size_t r = 0; r < cells.size(); ++r) {
      for (size_t c = 0; c < cells[r].size(); ++c) {
        const std::string& text = cells[r][c];
        auto rr = static_cast<lxw_row_t>(r);
        auto cc = static_cast<lxw_col_t>(c);
        if (text.empty()) continue;
        if (text[0] == '#') {
          worksheet_write_number(ws, rr, cc, std::stod(text.substr(1)), nullptr);
        } else {
          worksheet_write_string(ws, rr, cc, text.c_str(), nullptr);
        }
      }
    }
  };
  fill(workbook_add_worksheet(wb, "Levels"), rows);
  if (!secondSheet.empty()) fill(workbook_add_worksheet(wb, "Notes"), secondSheet);
  ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
}

const std::vector<std::string> kHeader = {"check", "y", "x1", "x2", "x3", "x4", "x5", "x6", "x7", "x8", "s1", "s2"};

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ExcelToJsonTest : public GameCentreLevelsTest {
 protected:
  void SetUp() override {
    GameCentreLevelsTest::SetUp();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::temp_directory_path() / ("inkwall-excel-" + std::string(info->name()) + "-" +
                                         std::to_string(::getpid()));
    fs::remove_all(root_);
    savedExcel_ = ExcelToJson::excelPath;
    savedJson_ = ExcelToJson::jsonPath;
    ExcelToJson::setRoot(root_);
  }
  void TearDown() override {
    ExcelToJson::excelPath = savedExcel_;
    ExcelToJson::jsonPath = savedJson_;
    std::error_code ec;
    fs::remove_all(root_, ec);
    GameCentreLevelsTest::TearDown();
  }
  [[nodiscard]] fs::path excel(const std::string& name) const { return root_ / "Data" / "Excel" / (name + ".xlsx"); }
  [[nodiscard]] fs::path json(const std::string& name) const { return root_ / "Data" / "Json" / (name + ".json"); }

  fs::path root_, savedExcel_, savedJson_;
};

TEST_F(ExcelToJsonTest, SpreadsheetBecomesALevelTableThatParses) {
  writeWorkbook(excel("levels"),
                {{"Level sheet - do not edit row 2"},
                 kHeader,
                 {"#1", "#1", "", "", "23/3,1", "", "", "", "", "", "#30", "#60"},
                 {"#1", "#2", "", "", "", "1", "", "", "", "", "", ""},
                 {"#1", "#9", "6/1,1/L/D/0,4", "", "", "", "", "", "", "", "", ""},
                 {"#2", "#1", "", "", "", "1", "", "", "", "23/1,1/L/D/0,0/5,25", "#12", "#24"}},
                {{"not"}, {"read"}, {"#1"}});
  // An older conversion is replaced whole.
  fs::create_directories(json("levels").parent_path());
  std::ofstream(json("levels")) << "stale text that is longer than nothing";

  const std::string text = ExcelToJson::ReadExcel("levels");
  EXPECT_TRUE(text.starts_with(R"({"dataTable":[{"check":"1","y":"1","x1":"","x2":"","x3":"23/3,1","x4":"",)"))
      << text;
  EXPECT_EQ(readFile(json("levels")), text);
  std::vector<LevelProblem> problems;
  std::optional<checkStandard> t = checkLevelTable(text, problems);
  ASSERT_TRUE(t);
  EXPECT_TRUE(problems.empty()) << describe(problems);
  ASSERT_EQ(t->dataTable.size(), 4u);
  EXPECT_EQ(t->dataTable[2].x1, "6/1,1/L/D/0,4");
  EXPECT_EQ(t->dataTable[3].x8, "23/1,1/L/D/0,0/5,25");
  EXPECT_EQ(t->dataTable[3].s2, "24");
  EXPECT_EQ(highestCheck(t->dataTable), 2);
  for (const auto& entry : fs::directory_iterator(json("levels").parent_path())) {
    EXPECT_EQ(entry.path().filename(), "levels.json") << "temporary file left behind";
  }
}

TEST_F(ExcelToJsonTest, OneFarCellDoesNotFillTheWholeSheet) {
  writeWorkbook(excel("far"), {{"title"}, kHeader, {"#1", "#1", "", "", "", "1"}});
  // The last cell of the grid, XFD1048576, added to the same sheet.
  lxw_workbook* wb = workbook_new(excel("far2").c_str());
  lxw_worksheet* ws = workbook_add_worksheet(wb, "Levels");
  worksheet_write_string(ws, 1, 0, "check", nullptr);
  worksheet_write_string(ws, 1048575, 16383, "far", nullptr);
  ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);

  ink::LogCapture log;
  EXPECT_EQ(ExcelToJson::ReadExcel("far2"), "");
  EXPECT_TRUE(log.contains("far2.xlsx: sheet 'Levels': used range of 1048576 rows by 16384 columns is more than"))
      << (log.records().empty() ? "" : log.records().back().text);
  EXPECT_FALSE(fs::exists(json("far2")));
  EXPECT_NE(ExcelToJson::ReadExcel("far"), "");
}

TEST_F(ExcelToJsonTest, ColumnsFollowRowTwoInOrder) {
  writeWorkbook(excel("cols"), {{"title", "", "", "ignored"}, {"zeta", "alpha", "mid"}, {"a", "", "#3"}, {}, {"z"}});
  EXPECT_EQ(ExcelToJson::ReadExcel("cols"),
            R"({"dataTable":[{"zeta":"a","alpha":"","mid":"3","":""},)"
            R"({"zeta":"","alpha":"","mid":"","":""},{"zeta":"z","alpha":"","mid":"","":""}]})");
}

TEST_F(ExcelToJsonTest, MissingOrUnreadableSpreadsheetGivesEmptyText) {
  ink::LogCapture log;
  EXPECT_EQ(ExcelToJson::ReadExcel("absent"), "");
  EXPECT_TRUE(log.contains("Not File: " + excel("absent").string())) << excel("absent");

  fs::create_directories(excel("broken").parent_path());
  std::ofstream(excel("broken")) << "not a workbook";
  log.clear();
  EXPECT_EQ(ExcelToJson::ReadExcel("broken"), "");
  EXPECT_TRUE(log.contains("not a zip archive"));
  EXPECT_FALSE(fs::exists(json("broken")));
}

TEST_F(ExcelToJsonTest, NamesThatAreNotPlainFileNamesAreRefused) {
  // A real workbook beside the folder: reaching it would prove the escape.
  writeWorkbook(root_ / "Data" / "x.xlsx", {{"t"}, kHeader, {"#1", "#1"}});
  for (const std::string name : {"../x", "a/b", "/etc/passwd", ".hidden", ""}) {
    ink::LogCapture log;
    EXPECT_EQ(ExcelToJson::ReadExcel(name), "") << name;
    EXPECT_TRUE(log.contains("not a plain file name")) << name;
    EXPECT_FALSE(log.contains("Not File")) << name;
  }
  EXPECT_FALSE(fs::exists(root_ / "Data" / "x.json"));
}

TEST_F(ExcelToJsonTest, LoadCheckExcelFillsEveryModeInOrder) {
  std::vector<std::vector<std::string>> rows = {{"t"}, kHeader};
  for (int y = 1; y <= 10; ++y) {
    rows.push_back({"#4", "#" + std::to_string(y), y == 1 ? "23/2,1" : "", y == 2 ? "1" : ""});
  }
  writeWorkbook(excel(kLevelTableNames[1]), rows);
  ink::LogCapture log;
  GameCentreTestAccess::LoadCheckExcel(centre);
  ASSERT_EQ(centre.allCheckData.size(), 5u);
  EXPECT_EQ(centre.allCheckData[1].size(), 10u);
  EXPECT_EQ(DataManager::maxLevel, (std::vector<int>{0, 4, 0, 0, 0}));
  EXPECT_EQ(log.count("Not File: "), 4);
  EXPECT_EQ(centre.allCheckFiles[1], json(kLevelTableNames[1]).string());
  EXPECT_TRUE(fs::exists(json(kLevelTableNames[1])));
}

}  // namespace
}  // namespace game
