/*
 * Runs the board command in process on a fixture level table and checks the JSON it prints. The
 * board helper turns a run into parsed JSON, propAt and findNamed pick nodes out of it, and
 * expectVec compares coordinate pairs with a tolerance. The BoardDump tests share one build of
 * level 1 and only read it, while the BoardDumpWalk tests make their own runs. The expected
 * numbers belong to the contents of shapes.json, so a change to that table means revising them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "apps/BoardDump.h"

namespace {

using nlohmann::json;

// The macro has to expand to a string literal, because it is joined to the path by literal
// concatenation.
const std::string kShapes = INKWALL_FIXTURE_DIR "/levels/shapes.json";

// On a non-zero exit it returns the two captured streams as an object instead of parsing, so a
// test can print them or search them for the reported problem.
json board(const std::string& file, int level, int* code = nullptr) {
  std::ostringstream out, err;
  int rc = runBoardCommand({"board", file, std::to_string(level), "--mode", "0"}, out, err);
  if (code) *code = rc;
  if (rc != 0) return json{{"stdout", out.str()}, {"stderr", err.str()}};
  return json::parse(out.str());
}

/// The prop of this type placed with its corner at the cell (column, row) plus `offset`.
const json& propAt(const json& b, int type, int column, int row, float dx = 0, float dy = 0) {
  for (const json& p : b["props"]) {
    if (p["type"] != type) continue;
    float x = p["position"][0], y = p["position"][1];
    // Cells map to positions as column - 4 and row - 5. Column 1, row 0 with offset (0.5, 0.25) is
    // looked up at (-2.5, -4.75).
    if (std::fabs(x - (column - 4 + dx)) < 1e-4 && std::fabs(y - (row - 5 + dy)) < 1e-4) return p;
  }
  // Static because the function returns a reference, which must stay valid after the call.
  // ADD_FAILURE marks the test failed without ending it.
  static const json kMissing = json{{"missing", true}};
  ADD_FAILURE() << "no prop of type " << type << " at column " << column << " row " << row;
  return kMissing;
}

// ASSERT_TRUE needs a function returning void and leaves only this helper, so the calling test
// goes on to its next check.
void expectVec(const json& v, float x, float y, const std::string& what) {
  ASSERT_TRUE(v.is_array()) << what;
  EXPECT_NEAR(v[0].get<float>(), x, 1e-4) << what;
  EXPECT_NEAR(v[1].get<float>(), y, 1e-4) << what;
}

class BoardDump : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, which saves a board build per test.
  static void SetUpTestSuite() { level1 = board(kShapes, 1); }
  static json level1;
};
json BoardDump::level1;

TEST_F(BoardDump, RecordsThresholdsTargetsHivesAndBone) {
  const json& b = level1;
  // If the command failed, level1 holds the captured streams, and dumping it shows why.
  ASSERT_TRUE(b.contains("props")) << b.dump();
  // Row 2 has s1 "0", which does not stop row 3 from supplying the thresholds.
  EXPECT_EQ(b["starLineNum"], json::array({25, 40, 65}));
  EXPECT_EQ(b["isBone"], true);
  ASSERT_EQ(b["masters"].size(), 3u);
  expectVec(b["masters"][0]["position"], 0 - 4, 0 - 5, "first dog");
  ASSERT_EQ(b["hives"].size(), 3u);
  EXPECT_EQ(b["hives"][0], (json{{"x", 0}, {"y", 1}, {"bigBee", 2}, {"smallBee", 3}}));
  EXPECT_EQ(b["hives"][1], (json{{"x", 4}, {"y", 8}, {"bigBee", 0}, {"smallBee", 10}}));
  EXPECT_EQ(b["hives"][2], (json{{"x", 5}, {"y", 9}, {"bigBee", 0}, {"smallBee", 10}}));
  // Hives right of column index 4 are mirrored; column 4 itself is not.
  expectVec(propAt(b, 6, 4, 8)["children"][0]["localScale"], 1, 1, "hive in column 4");
  expectVec(propAt(b, 6, 5, 9)["children"][0]["localScale"], -1, 1, "hive in column 5");
}

TEST_F(BoardDump, BoxesTakeSizeAndFractionalOffset) {
  const json& p = propAt(level1, 23, 1, 0, 0.5f, 0.25f);
  expectVec(p["sprite"]["size"], 2, 3, "sprite");
  expectVec(p["colliders"][0]["size"], 2, 3, "box size");
  // The offset is half the size, so the box's lower left corner lies on the prop's own position.
  expectVec(p["colliders"][0]["offset"], 1, 1.5f, "box offset");
  EXPECT_EQ(p["body"], "static");
}

TEST_F(BoardDump, TrianglesAreShapedMirroredAndMaskedPerCell) {
  const json& slope = propAt(level1, 8, 3, 2);
  const json& pic = slope["children"][0];
  expectVec(pic["localScale"], -1, -1, "R/U mirrors both axes");
  // A scale of -1 flips the picture about its corner to the other side. Moving it by its size, 2
  // by 1, brings it back over the same cells.
  expectVec(pic["localPosition"], 2, 1, "shifted by the sprite size");
  expectVec(pic["sprite"]["size"], 2, 1, "sprite");
  const json& poly = pic["colliders"][0];
  EXPECT_EQ(poly["kind"], "polygon");
  EXPECT_EQ(poly["points"].size(), 3u);
  expectVec(poly["points"][1], 2, 0, "right leg");
  expectVec(poly["points"][2], 0, 1, "up leg");
  const json& mask = pic["children"][0];
  EXPECT_EQ(mask["mask"], (json{{"front", 19}, {"back", 18}}));
  const json& xie = mask["children"][0];
  EXPECT_EQ(xie["sprite"]["sortingOrder"], 19);
  // 2 / sqrt(5), about 0.894, is the height of a 2 by 1 right triangle over its long side.
  expectVec(xie["localScale"], 1, 2 / std::sqrt(5.0f), "strip scale");
  expectVec(xie["localPosition"], 1, 0.5f, "strip centre");
  // The long side runs from (0, 1) down to (2, 0), a slope of about -26.57 degrees.
  EXPECT_NEAR(xie["rotation"].get<float>(), std::atan2(-1.0f, 2.0f) * 180 / 3.14159265f, 1e-3);

  const json& ice = propAt(level1, 11, 6, 2)["children"][0];
  expectVec(ice["localScale"], 1, 1, "L/D keeps the right angle at the lower left");
  expectVec(ice["sprite"]["size"], 1, 2, "ice sprite");
  const json& wall = propAt(level1, 13, 0, 4);
  EXPECT_EQ(wall["tag"], "wall");
  expectVec(wall["children"][0]["localScale"], 1, -1, "L/U mirrors vertically");
  expectVec(wall["children"][0]["localPosition"], 0, 2, "and shifts up");
  expectVec(propAt(level1, 22, 7, 4)["children"][0]["localScale"], -1, 1, "wedge R/D");
}

TEST_F(BoardDump, SpikesTurnByTheirLetter) {
  // One entry per spike cell in row 5: the column, the expected child position within the cell and
  // the turn in degrees.
  struct Case {
    int column;
    float x, y, angle;
  } cases[] = {{1, -0.04f, 0.5f, -90}, {2, 0.5f, 1.04f, 180}, {3, 0.04f, 0.5f, 90}, {4, 0.5f, -0.04f, 0}};
  for (const Case& c : cases) {
    const json& child = propAt(level1, 12, c.column, 5)["children"][0];
    expectVec(child["localPosition"], c.x, c.y, "spike " + std::to_string(c.column));
    EXPECT_NEAR(child["rotation"].get<float>(), c.angle, 1e-4) << c.column;
  }
}

TEST_F(BoardDump, BarsBallsPlanksWheelsAndCorners) {
  const json& bar = propAt(level1, 14, 0, 6)["children"][0];
  expectVec(bar["sprite"]["size"], 3, 0.3f, "bar sprite");
  expectVec(bar["colliders"][0]["size"], 3, 0.3f, "bar box");

  const json& ball = propAt(level1, 18, 5, 6);
  expectVec(ball["sprite"]["size"], 2, 2, "ball sprite");
  // A sprite 2 wide gives radius 1, and the offset (1, 1) centres the circle on it.
  EXPECT_NEAR(ball["colliders"][0]["radius"].get<float>(), 1, 1e-5);
  expectVec(ball["colliders"][0]["offset"], 1, 1, "ball offset");

  const json& plank = propAt(level1, 19, 0, 3);
  expectVec(plank["sprite"]["size"], 3, 0.4f, "plank sprite");
  // The negative half thickness puts the plank's box below its position, not above it.
  expectVec(plank["colliders"][0]["offset"], 1.5f, -0.2f, "plank offset");
  EXPECT_EQ(plank["rotation"], 0);
  EXPECT_NEAR(propAt(level1, 19, 6, 7)["rotation"].get<float>(), 90, 1e-4);

  const json& wheel = propAt(level1, 28, 3, 3);
  expectVec(wheel["children"][0]["localScale"], 1.2f, 1.2f, "hub scale");
  expectVec(wheel["children"][0]["localPosition"], 0.96f, 0, "hub position");

  const json& cornerLU = propAt(level1, 21, 2, 7);
  expectVec(cornerLU["children"][0]["sprite"]["size"], 2, 0.4f, "arm 0");
  expectVec(cornerLU["children"][1]["sprite"]["size"], 3, 0.4f, "arm 1");
  expectVec(cornerLU["children"][1]["localPosition"], 0.4f, 0, "arm 1 position L/U");
  expectVec(cornerLU["colliders"][0]["size"], 2, 0.4f, "box 0");
  expectVec(cornerLU["colliders"][0]["offset"], 1, 0.2f, "box 0 offset");
  // The sprite of this arm is 3 by 0.4, but its box is given upright as 0.4 by 3, with an offset
  // of half that size.
  expectVec(cornerLU["colliders"][1]["size"], 0.4f, 3, "box 1");
  expectVec(cornerLU["colliders"][1]["offset"], 0.2f, 1.5f, "box 1 offset L/U");
  const json& cornerRD = propAt(level1, 21, 4, 7);
  expectVec(cornerRD["children"][1]["localPosition"], 2, -1, "arm 1 position R/D");
  // The right-hand arm is centred half a thickness in from the end of arm 0: 2 - 0.2 = 1.8. At
  // -0.5 the 3-long box reaches from -2 to 1.
  expectVec(cornerRD["colliders"][1]["offset"], 1.8f, -0.5f, "box 1 offset R/D");
}

// Depth first, checking a node before its children, and returns the first match or null. The
// pointer refers into the given tree and is valid only as long as that tree.
const json* findNamed(const json& node, const std::string& name) {
  if (node.value("name", "") == name) return &node;
  if (node.contains("children")) {
    for (const json& c : node["children"]) {
      if (const json* f = findNamed(c, name)) return f;
    }
  }
  return nullptr;
}

TEST_F(BoardDump, BalloonsAnchorToThePlankBelowElseTheirColumnsTarget) {
  const json* onPlank = findNamed(propAt(level1, 15, 1, 4), "tail");
  ASSERT_NE(onPlank, nullptr);
  EXPECT_TRUE((*onPlank)["joint"]["connectedBody"].get<std::string>().starts_with("19"));
  // The plank starts in column 0 and the balloon is in column 1, so the anchor is one column plus
  // the same 0.46 that the dog case uses.
  expectVec((*onPlank)["joint"]["connectedAnchor"], 1.46f, 0, "plank anchor");

  const json* onDog = findNamed(propAt(level1, 15, 7, 1), "tail");
  ASSERT_NE(onDog, nullptr);
  // The underscore matters: a bare "1" would also match bodies whose names start with "19".
  EXPECT_TRUE((*onDog)["joint"]["connectedBody"].get<std::string>().starts_with("1_"));
  expectVec((*onDog)["joint"]["connectedAnchor"], 0.46f, 1.06f, "dog anchor");

  const json* alone = findNamed(propAt(level1, 15, 4, 9), "tail");
  ASSERT_NE(alone, nullptr);
  EXPECT_EQ((*alone)["joint"]["connectedBody"], "anchor") << "keeps the template's joint";
}

TEST(BoardDumpWalk, BuildsOnlyTheAskedLevel) {
  json b = board(kShapes, 2);
  ASSERT_EQ(b["props"].size(), 2u) << b.dump();
  EXPECT_EQ(b["starLineNum"], json::array({12, 20, 32}));
  EXPECT_EQ(b["isBone"], false);
}

TEST(BoardDumpWalk, MissingLevelAndBadUsage) {
  int code = 0;
  json b = board(kShapes, 9, &code);
  EXPECT_EQ(code, 1);
  // A level that is absent is reported as a problem line on standard output with exit code 1,
  // unlike the usage errors below, which return 2.
  EXPECT_NE(b["stdout"].get<std::string>().find(":0:check:"), std::string::npos);
  std::ostringstream out, err;
  // Covers a missing level argument, then one that is not a number.
  EXPECT_EQ(runBoardCommand({"board", kShapes}, out, err), 2);
  EXPECT_EQ(runBoardCommand({"board", kShapes, "x"}, out, err), 2);
}

}  // namespace
