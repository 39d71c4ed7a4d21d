#include "apps/SolveCommand.h"

#include "apps/SimulateCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

const std::string kRules = INKWALL_FIXTURE_DIR "/levels/rules.json";
// A dog on open ground under a hive: only a stroke over or beside the dog keeps the bees off.
const std::string kShelter = INKWALL_FIXTURE_DIR "/levels/solve.json";

// The budgets are far beyond a search's length: a slow or sanitized build still tries every stroke.
TEST(Solve, AWinningBoardGivesItsShortestStrokeAndTheCounts) {
  std::ostringstream out, err;
  // Level 1 of the rules fixture is won by any stroke that spares the dog.
  ASSERT_EQ(runSolveCommand({"solve", kRules, "1", "--mode", "0", "--seeds", "2", "--budget", "1800"}, out, err), 0) << err.str();
  nlohmann::json r = nlohmann::json::parse(out.str());
  EXPECT_EQ(r["seeds"], 2);
  ASSERT_GE(r["stroke"].size(), 2u);
  EXPECT_GT(r["tried"].get<int>(), 100);
  EXPECT_GT(r["won"].get<int>(), r["tried"].get<int>() / 2);
  EXPECT_LE(r["won"].get<int>(), r["tried"].get<int>());
  // The shortest candidates are 0.4-unit dashes.
  EXPECT_LE(r["lineLength"].get<int>(), 4);
}

TEST(Solve, ABoardThatNeedsShelterGetsAStrokeOverTheDogThatReplaysAsAWin) {
  std::ostringstream out, err;
  ASSERT_EQ(runSolveCommand({"solve", kShelter, "1", "--mode", "0", "--seeds", "2", "--budget", "1800"}, out, err), 0) << err.str();
  nlohmann::json r = nlohmann::json::parse(out.str());
  // The dog's cell spans x -1..0 and y -4..-3; a dash elsewhere lets the bees in.
  float highest = -10;
  std::string stroke;
  for (const auto& p : r["stroke"]) {
    highest = std::max(highest, p[1].get<float>());
    stroke += std::to_string(p[0].get<float>()) + "," + std::to_string(p[1].get<float>()) + " ";
  }
  EXPECT_GT(highest, -3.2f) << r.dump();
  EXPECT_GT(r["lineLength"].get<int>(), 4) << "no short dash shelters the dog";
  EXPECT_LT(r["won"].get<int>(), r["tried"].get<int>() / 2) << "most strokes lose here";

  for (int seed : {1, 2}) {
    std::ostringstream played, why;
    ASSERT_EQ(runSimulateCommand({"simulate", kShelter, "1", "--mode", "0", "--stroke", stroke, "--seed",
                                  std::to_string(seed)},
                                 played, why),
              0);
    EXPECT_EQ(nlohmann::json::parse(played.str())["result"], "won") << seed << " " << played.str();
  }
}

TEST(Solve, ABoardNothingCanWinExitsOne) {
  std::ostringstream out, err;
  // Level 2 drowns the dog whatever is drawn.
  EXPECT_EQ(runSolveCommand({"solve", kRules, "2", "--mode", "0", "--seeds", "1"}, out, err), 1);
  EXPECT_NE(err.str().find("no stroke won on all 1 seeds"), std::string::npos) << err.str();
  EXPECT_TRUE(out.str().empty());

  // A budget spent before any stroke is played finds nothing either.
  err.str("");
  EXPECT_EQ(runSolveCommand({"solve", kRules, "1", "--mode", "0", "--budget", "0.001"}, out, err), 1);
  EXPECT_NE(err.str().find("tried 0"), std::string::npos) << err.str();
}

TEST(Solve, BadArgumentsAreUsageErrors) {
  std::ostringstream out, err;
  EXPECT_EQ(runSolveCommand({"solve", kRules}, out, err), 2);
  EXPECT_EQ(runSolveCommand({"solve", kRules, "1", "--seeds", "0"}, out, err), 2);
  EXPECT_EQ(runSolveCommand({"solve", kRules, "1", "--budget", "-1"}, out, err), 2);
  EXPECT_EQ(runSolveCommand({"solve", kRules, "99"}, out, err), 1) << "no such level";
}

}  // namespace
