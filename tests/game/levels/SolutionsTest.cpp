// Every shipped level is won by its recorded line with 3 stars, and a careless dash does not win a bee level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "apps/SimulateCommand.h"
#include "game/core/checkT.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kAssets = INKWALL_ASSET_DIR;
// Modes are indexes into the table names, so valid values run from 0 to 4.
constexpr int kModes = 5;
// Each level is played once per seed, so a result that holds only for one lucky run fails the
// test.
constexpr int kSeeds[] = {1, 2, 3, 5, 8};
// A short line in the board's top-left corner: far from every dog, it protects nothing.
const std::string kCornerDash = "-3.8,4.6 -3.3,4.6";

struct ShippedLevel {
  int mode = 0;
  int level = 0;
  bool bees = false;
};

// GoogleTest finds this by its name and argument type, and prints the table and level in failures
// instead of raw bytes.
void PrintTo(const ShippedLevel& l, std::ostream* os) { *os << game::kLevelTableNames[l.mode] << " level " << l.level; }

fs::path tableFile(int mode) { return kAssets / "levels" / (std::string(game::kLevelTableNames[mode]) + ".json"); }

fs::path solutionFile(int mode, int level) {
  return kAssets / "solutions" / game::kLevelTableNames[mode] / (std::to_string(level) + ".json");
}

// A missing file gives null and malformed text a discarded value, as parsing runs without
// exceptions. Neither is an object, which is what the callers test for.
json readJson(const fs::path& file) {
  std::ifstream in(file);
  return in ? json::parse(in, nullptr, false) : json();
}

// A cell holds prop codes joined by "x"; a hive's code starts with type 6.
bool cellHasHive(const std::string& cell) {
  std::istringstream codes(cell);
  std::string code;
  while (std::getline(codes, code, 'x')) {
    // In "23/8,1x6" the codes are "23/8,1" and "6". A code without a slash is compared whole, and
    // "16/2" yields "16", so it is no hive. An empty cell has no codes at all.
    if (code.substr(0, code.find('/')) == "6") return true;
  }
  return false;
}

// Runs while the parameterised tests are being set up, so an unreadable table is skipped here and
// reported by the last test.
std::vector<ShippedLevel> shippedLevels() {
  std::vector<ShippedLevel> out;
  for (int mode = 0; mode < kModes; ++mode) {
    const json table = readJson(tableFile(mode));
    if (!table.is_object() || !table.contains("dataTable")) continue;
    // A level spans several rows with the same number. The map merges them into one entry, in
    // level order, that has bees if one of its rows has a hive.
    std::map<int, bool> bees;
    for (const json& row : table["dataTable"]) {
      const int level = std::stoi(row.value("check", "0"));
      bool hive = false;
      for (const char* column : {"x1", "x2", "x3", "x4", "x5", "x6", "x7", "x8"}) {
        hive = hive || cellHasHive(row.value(column, ""));
      }
      bees[level] = bees[level] || hive;
    }
    for (const auto& [level, hasBees] : bees) out.push_back({mode, level, hasBees});
  }
  return out;
}

std::vector<ShippedLevel> beeLevelsThatMustBeDefended() {
  std::vector<ShippedLevel> out;
  for (const ShippedLevel& l : shippedLevels()) {
    // In mode 1 the bees are the goal, and an untouched hive loses anyway.
    if (l.bees && l.mode != 1) out.push_back(l);
  }
  return out;
}

std::string levelName(const ::testing::TestParamInfo<ShippedLevel>& info) {
  return std::string(game::kLevelTableNames[info.param.mode]) + "_" + std::to_string(info.param.level);
}

// Runs the simulate command inside the test process. The output is parsed only after exit code 0,
// and otherwise both streams go into the failure message.
json simulate(const ShippedLevel& l, const std::string& stroke, int seed) {
  std::ostringstream out, err;
  const int rc = runSimulateCommand({"simulate", tableFile(l.mode).string(), std::to_string(l.level), "--mode",
                                     std::to_string(l.mode), "--stroke", stroke, "--seed", std::to_string(seed)},
                                    out, err);
  EXPECT_EQ(rc, 0) << err.str() << out.str();
  return rc == 0 ? json::parse(out.str()) : json::object();
}

class RecordedSolution : public ::testing::TestWithParam<ShippedLevel> {};

TEST_P(RecordedSolution, WinsWithThreeStarsOnEverySeed) {
  const ShippedLevel& l = GetParam();
  const json solution = readJson(solutionFile(l.mode, l.level));
  // Two points are the least that make a line, and a missing file fails here before anything is
  // simulated.
  ASSERT_TRUE(solution.is_object() && solution.contains("stroke") && solution["stroke"].size() >= 2)
      << "no recorded solution at " << solutionFile(l.mode, l.level);
  std::ostringstream stroke;
  // Builds the command's stroke format, "x,y" pairs separated by spaces.
  for (const json& p : solution["stroke"]) stroke << p.at(0).get<double>() << "," << p.at(1).get<double>() << " ";
  for (int seed : kSeeds) {
    const json r = simulate(l, stroke.str(), seed);
    EXPECT_EQ(r["result"], "won") << "seed " << seed << ": " << r.dump();
    EXPECT_EQ(r["stars"], 3) << "seed " << seed << ": " << r.dump();
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, RecordedSolution, ::testing::ValuesIn(shippedLevels()), levelName);

class CornerDash : public ::testing::TestWithParam<ShippedLevel> {};

TEST_P(CornerDash, DoesNotWinABeeLevel) {
  const ShippedLevel& l = GetParam();
  for (int seed : kSeeds) {
    const json r = simulate(l, kCornerDash, seed);
    // A refused stroke would also fail to win, so the length shows that the loss came with a line
    // on the board.
    EXPECT_GT(r["lineLength"], 0) << "the dash must be drawn for the check to mean anything: " << r.dump();
    EXPECT_NE(r["result"], "won") << "seed " << seed << ": " << r.dump();
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, CornerDash, ::testing::ValuesIn(beeLevelsThatMustBeDefended()), levelName);

// Looks for solutions that no level claims. The opposite case, a level without a solution, fails
// in RecordedSolution.
TEST(ShippedSolutions, EveryModeShipsLevelsAndEverySolutionBelongsToOne) {
  std::set<std::pair<std::string, std::string>> expected;
  std::set<int> modes;
  for (const ShippedLevel& l : shippedLevels()) {
    modes.insert(l.mode);
    expected.insert({game::kLevelTableNames[l.mode], std::to_string(l.level) + ".json"});
  }
  // A table that cannot be read adds no levels, and the tests above would simply run fewer cases,
  // so the number of modes is checked here.
  EXPECT_EQ(modes.size(), static_cast<size_t>(kModes)) << "a level table is missing, unreadable or empty";
  for (const auto& folder : fs::directory_iterator(kAssets / "solutions")) {
    if (!folder.is_directory()) continue;
    for (const auto& file : fs::directory_iterator(folder.path())) {
      // Folder and file name together form the key, because level numbers repeat between modes.
      const std::pair<std::string, std::string> key{folder.path().filename().string(), file.path().filename().string()};
      EXPECT_TRUE(expected.contains(key)) << file.path() << " is not a level of a shipped table";
    }
  }
}

}  // namespace
