// Every shipped level is won by its recorded line with 3 stars on 20 seeds, and no naive stroke drawn
// from the board (dashes above a dog, a flat line half the solution long, the board's top) wins it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "apps/BoardDump.h"
#include "apps/SimulateCommand.h"
#include "game/core/checkT.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kAssets = INKWALL_ASSET_DIR;
constexpr int kModes = 5;
constexpr int kSolutionSeeds = 20;
// Naive strokes are cheap to try and must lose on every one of these.
constexpr int kNaiveSeeds[] = {1, 2, 3};
// A short line in the board's top-left corner: far from every dog, it protects nothing.
const std::string kCornerDash = "-3.8,4.6 -3.3,4.6";

struct Point {
  double x = 0;
  double y = 0;
};
using Stroke = std::vector<Point>;

struct ShippedLevel {
  int mode = 0;
  int level = 0;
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

std::vector<ShippedLevel> shippedLevels() {
  std::vector<ShippedLevel> out;
  for (int mode = 0; mode < kModes; ++mode) {
    const json table = readJson(tableFile(mode));
    if (!table.is_object() || !table.contains("dataTable")) continue;
    std::set<int> levels;
    for (const json& row : table["dataTable"]) levels.insert(std::stoi(row.value("check", "0")));
    for (int level : levels) out.push_back({mode, level});
  }
  return out;
}

std::string levelName(const ::testing::TestParamInfo<ShippedLevel>& info) {
  return std::string(game::kLevelTableNames[info.param.mode]) + "_" + std::to_string(info.param.level);
}

std::string strokeText(const Stroke& stroke) {
  std::ostringstream out;
  for (const Point& p : stroke) out << p.x << "," << p.y << " ";
  return out.str();
}

double strokeLength(const Stroke& stroke) {
  double total = 0;
  for (size_t i = 1; i < stroke.size(); ++i) total += std::hypot(stroke[i].x - stroke[i - 1].x, stroke[i].y - stroke[i - 1].y);
  return total;
}

Stroke recordedSolution(const ShippedLevel& l) {
  Stroke stroke;
  const json solution = readJson(solutionFile(l.mode, l.level));
  if (!solution.is_object() || !solution.contains("stroke")) return stroke;
  for (const json& p : solution["stroke"]) stroke.push_back({p.at(0).get<double>(), p.at(1).get<double>()});
  return stroke;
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

// Lower-left corners of the level's dogs, as the map builder places them.
std::vector<Point> dogCorners(const ShippedLevel& l) {
  std::ostringstream out, err;
  const int rc = runBoardCommand({"board", tableFile(l.mode).string(), std::to_string(l.level), "--mode",
                                  std::to_string(l.mode)},
                                 out, err);
  EXPECT_EQ(rc, 0) << err.str();
  std::vector<Point> dogs;
  if (rc != 0) return dogs;
  const json board = json::parse(out.str());
  for (const json& m : board["masters"]) {
    dogs.push_back({m["position"].at(0).get<double>(), m["position"].at(1).get<double>()});
  }
  return dogs;
}

// What a player who has not read the level tries first, the corner dash first: a dash dropped on each dog, a flat lid just
// under half the solution's length over it, and lines along the board's top. A lid under a unit
// long is left out: where the solution itself is a dash (knocking a hive), a shorter dash is no shortcut.
std::vector<Stroke> naiveStrokes(const std::vector<Point>& dogs, double solutionLength) {
  const double lid = 0.45 * solutionLength;
  const bool lids = lid >= 1;
  std::vector<Stroke> strokes = {{{-3.8, 4.6}, {-3.3, 4.6}}};
  if (lids) strokes.push_back({{-lid / 2, 4.6}, {lid / 2, 4.6}});
  for (const Point& dog : dogs) {
    // The dog's box is 0.8 wide and 0.8 tall, centred in its cell.
    const double cx = dog.x + 0.5;
    const double top = dog.y + 0.8;
    for (double length : {0.4, 1.0}) {
      for (double above : {0.3, 1.2}) strokes.push_back({{cx - length / 2, top + above}, {cx + length / 2, top + above}});
    }
    if (!lids) continue;
    strokes.push_back({{cx - lid / 2, top + 0.6}, {cx + lid / 2, top + 0.6}});
    strokes.push_back({{cx - lid / 2, 4.6}, {cx + lid / 2, 4.6}});
  }
  return strokes;
}

class RecordedSolution : public ::testing::TestWithParam<ShippedLevel> {};

TEST_P(RecordedSolution, WinsWithThreeStarsOnEverySeed) {
  const ShippedLevel& l = GetParam();
  const Stroke solution = recordedSolution(l);
  ASSERT_GE(solution.size(), 2u) << "no recorded solution at " << solutionFile(l.mode, l.level);
  for (int seed = 1; seed <= kSolutionSeeds; ++seed) {
    const json r = simulate(l, strokeText(solution), seed);
    EXPECT_EQ(r["result"], "won") << "seed " << seed << ": " << r.dump();
    EXPECT_EQ(r["stars"], 3) << "seed " << seed << ": " << r.dump();
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, RecordedSolution, ::testing::ValuesIn(shippedLevels()), levelName);

class NaiveStroke : public ::testing::TestWithParam<ShippedLevel> {};

TEST_P(NaiveStroke, NeverWins) {
  const ShippedLevel& l = GetParam();
  const Stroke solution = recordedSolution(l);
  ASSERT_GE(solution.size(), 2u) << "no recorded solution at " << solutionFile(l.mode, l.level);
  const std::vector<Point> dogs = dogCorners(l);
  ASSERT_FALSE(dogs.empty()) << "the board has no dog to try strokes over";
  const std::vector<Stroke> strokes = naiveStrokes(dogs, strokeLength(solution));
  for (size_t i = 0; i < strokes.size(); ++i) {
    for (int seed : kNaiveSeeds) {
      const json r = simulate(l, strokeText(strokes[i]), seed);
      // A stroke inside a wall is never drawn, and so no shortcut; the corner dash always is.
      if (i == 0) {
        EXPECT_GT(r["lineLength"], 0) << "the corner dash must be drawn for the check to mean anything";
      }
      EXPECT_NE(r["result"], "won") << "\"" << strokeText(strokes[i]) << "\" seed " << seed << ": " << r.dump();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, NaiveStroke, ::testing::ValuesIn(shippedLevels()), levelName);
TEST(ShippedSolutions, EveryModeShipsLevelsAndEverySolutionBelongsToOne) {
  std::set<std::pair<std::string, std::string>> expected;
  std::set<int> modes;
  for (const ShippedLevel& l : shippedLevels()) {
    modes.insert(l.mode);
    expected.insert({game::kLevelTableNames[l.mode], std::to_string(l.level) + ".json"});
  }
  EXPECT_EQ(modes.size(), static_cast<size_t>(kModes)) << "a level table is missing, unreadable or empty";
  for (const auto& folder : fs::directory_iterator(kAssets / "solutions")) {
    if (!folder.is_directory()) continue;
    for (const auto& file : fs::directory_iterator(folder.path())) {
      const std::pair<std::string, std::string> key{folder.path().filename().string(), file.path().filename().string()};
      EXPECT_TRUE(expected.contains(key)) << file.path() << " is not a level of a shipped table";
    }
  }
}

}  // namespace
