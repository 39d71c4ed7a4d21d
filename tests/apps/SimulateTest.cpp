/*
 * Runs the simulate command in-process and checks its exit code and the JSON it prints. The tests
 * of rules, countdown and stars go through simulate(), which builds the arguments, expects success
 * and hands back the parsed result. The usage tests call runSimulateCommand directly, because they
 * expect other exit codes or a message on the error stream.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "apps/SimulateCommand.h"

namespace {

using nlohmann::json;

const std::string kRules = INKWALL_FIXTURE_DIR "/levels/rules.json";
const std::string kReversed = INKWALL_FIXTURE_DIR "/levels/rules_reversed.json";
// A short line far from everything: it changes nothing on these boards.
const std::string kHarmless = "2.5,4.5 3.5,4.5";

// A failed run yields an empty object instead of parsing text that may not be JSON. Comparing a
// missing field then fails as null, while converting it to a number throws; GoogleTest reports
// both as failures of the calling test.
json simulate(const std::string& file, int level, int mode, const std::string& stroke, int seed = 1) {
  std::ostringstream out, err;
  int rc = runSimulateCommand({"simulate", file, std::to_string(level), "--mode", std::to_string(mode), "--stroke",
                               stroke, "--seed", std::to_string(seed)},
                              out, err);
  EXPECT_EQ(rc, 0) << err.str() << out.str();
  return rc == 0 ? json::parse(out.str()) : json::object();
}

// `name` becomes the end of the test's name, so it must be unique and hold only letters, digits
// and underscores.
struct RuleCase {
  const char* name;
  int level;
  const char* result;
  const char* reason;
};

class DecisionRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(DecisionRules, LevelPlaysOutAsItsRuleSays) {
  const RuleCase& c = GetParam();
  // The outcome has to follow from the board alone, so two different seeds must agree.
  for (int seed : {1, 7}) {
    json r = simulate(kRules, c.level, 0, kHarmless, seed);
    EXPECT_EQ(r["result"], c.result) << r.dump();
    EXPECT_EQ(r["reason"], c.reason) << r.dump();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Boards, DecisionRules,
    ::testing::Values(RuleCase{"SurvivingTheCountdownWins", 1, "won", "countdown"},
                      RuleCase{"WaterKillsTheDog", 2, "lost", "dog-died"},
                      RuleCase{"UneatenBoneLosesAtTheCountdown", 3, "lost", "countdown"},
                      RuleCase{"DeadlyGroundKillsTheDog", 4, "lost", "dog-died"},
                      RuleCase{"DrownedMasterLoses", 5, "lost", "master-died"},
                      RuleCase{"ThirdBeeHitLoses", 6, "lost", "bitten"},
                      RuleCase{"EatenBoneWinsAtTheCountdown", 7, "won", "countdown"},
                      RuleCase{"DogPushedOffTheBoardIsLost", 8, "lost", "dog-died"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(SimulateCountdown, DecidesSevenSecondsAfterTheBattleStarts) {
  json r = simulate(kRules, 1, 0, kHarmless);
  EXPECT_NEAR(r["seconds"].get<double>(), 7.0, 0.05);
  EXPECT_EQ(r["dogHits"], 0);
}

// The reason is "countdown" for a win and a loss alike, so the result has to be checked as well.
TEST(SimulateCountdown, ReversedModeLosesWhenTheCountdownEnds) {
  json r = simulate(kReversed, 1, 1, kHarmless);
  EXPECT_EQ(r["result"], "lost");
  EXPECT_EQ(r["reason"], "countdown");
}

TEST(SimulateStars, LinesAroundBothThresholdsEarnThreeTwoAndOneStars) {
  // Level 1's thresholds are 8 and 12 tenths: a length equal to a threshold keeps its star.
  struct Case {
    const char* stroke;
    int stars;
  } cases[] = {{"-3.8,4 -3.2,4", 3}, {"-3.8,4 -2.8,4", 3}, {"-3.8,4 -2.6,4", 2}, {"-3.8,4 -2.4,4", 1}};
  for (const Case& c : cases) {
    json r = simulate(kRules, 1, 0, c.stroke);
    int length = r["lineLength"];
    // Strict comparisons: 8 gives three stars, 12 gives two, 13 gives one.
    int expected = length > 12 ? 1 : (length > 8 ? 2 : 3);
    EXPECT_EQ(r["stars"], expected) << r.dump();
    EXPECT_EQ(r["stars"], c.stars) << c.stroke << " gave " << r.dump();
  }
  // The second and third strokes land exactly on the thresholds.
  EXPECT_EQ(simulate(kRules, 1, 0, cases[1].stroke)["lineLength"], 8);
  EXPECT_EQ(simulate(kRules, 1, 0, cases[2].stroke)["lineLength"], 12);
}

TEST(SimulateUsage, BadArgumentsAreUsageErrors) {
  std::ostringstream out, err;
  EXPECT_EQ(runSimulateCommand({"simulate", kRules, "1", "--mode", "0"}, out, err), 2);
  EXPECT_EQ(runSimulateCommand({"simulate", kRules, "1", "--stroke", "1,x"}, out, err), 2);
  EXPECT_EQ(runSimulateCommand({"simulate", kRules, "1", "--stroke", "0,0 1,1", "--seed", "-1"}, out, err), 2);
  // A well-formed command that names a level the file lacks exits with 1; 2 is for malformed
  // arguments.
  EXPECT_EQ(runSimulateCommand({"simulate", kRules, "99", "--stroke", "0,0 1,1"}, out, err), 1);
}

TEST(SimulateUsage, StrokesThatCannotBeDrawnInTimeAreRefusedUpFront) {
  struct Case {
    std::vector<std::string> extra;
    std::string message;
  };
  // The last stroke is 5 units long (3-4-5 triangle), so at 9 a second it takes 0.56 s, just over
  // its limit of 0.5.
  const std::vector<Case> cases = {
      {{"--stroke", "nan,0 1,1"}, "--stroke takes points"},
      {{"--stroke", "0,0 1e400,1"}, "--stroke takes points"},
      {{"--stroke", "1e6,0 -1e6,0"}, "stroke point 1e+06,0 is more than 100 world units from the board"},
      // 396 units at 9 a second: 44 s of drawing.
      {{"--stroke", "-99,0 99,0 -99,0"}, "takes 44 s to draw, more than --max-seconds 20"},
      {{"--stroke", "0,0 3,4", "--max-seconds", "0.5"}, "more than --max-seconds 0.5"},
  };
  for (const Case& c : cases) {
    // Fresh streams for each case, so an earlier message cannot satisfy the search.
    std::ostringstream out, err;
    std::vector<std::string> args = {"simulate", kRules, "1"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    EXPECT_EQ(runSimulateCommand(args, out, err), 2) << c.extra[1];
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
  }
}

}  // namespace
