// The drawing controller, driven by a simulated finger in the headless main scene.
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/drawing/DrawingScene.h"
#include "game/progress/DataManager.h"

namespace drawing_test {
namespace {

// Both ends are in world units. The name becomes the suffix of the generated test, so it must be
// unique in its suite and hold only letters, digits and underscores.
struct StrokeCase {
  const char* name;
  Board board;
  Vec2 from, to;
};

class StraightStroke : public DrawingScene, public ::testing::WithParamInterface<StrokeCase> {};

// Six units at 0.15 a frame: every other finger sample lies within the 0.16 spacing of a width of 0.2.
TEST_P(StraightStroke, KnownLengthGivesItsPointsAndLength) {
  const StrokeCase& c = GetParam();
  start(c.board);
  ASSERT_FLOAT_EQ(control().lineWidth, 0.2f);
  // Six units make 41 samples, numbered 0 to 40. Sample 1 is 0.15 from the first point and is
  // refused, sample 2 is 0.30 away and is taken, and so on up to sample 40. That leaves 21 points
  // with 20 gaps of 0.3, which add up to 6 units, or 60 tenths.
  std::vector<Vec2> path = samples({c.from, c.to});
  press(path.front());
  // Gathered over the whole stroke, because a preview shown for a few frames and then hidden again
  // would go unnoticed at the end.
  bool previewShown = false;
  for (size_t i = 1; i < path.size(); ++i) {
    moveTo(path[i]);
    previewShown = previewShown || xuLine().activeSelf();
  }
  ASSERT_EQ(lines().size(), 1u);
  // The reference stays usable after the release because a stroke this long is kept, so the checks
  // before and after the release read the same object.
  game::line& l = *lines().front();
  EXPECT_EQ(l.rigidBody->type(), ink::BodyType::Kinematic) << "held still while drawn";
  EXPECT_FALSE(l.edgeCollider->isTrigger()) << "solid while drawn, as its points always were";
  release();

  EXPECT_FALSE(previewShown) << "only a wall pauses a stroke";
  EXPECT_EQ(l.pointsCount, 21);
  EXPECT_NEAR(l.lang, 6, 0.01);
  // The tenths are cut off, not rounded, so a float sum a hair under 6 reports 59. The tolerance
  // of 1 allows for that.
  EXPECT_NEAR(l.reportedLength, 60, 1);
  EXPECT_NEAR(ink::distance(l.points.front(), c.from), 0, 0.01);
  EXPECT_NEAR(ink::distance(l.points.back(), c.to), 0, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Strokes, StraightStroke,
                         ::testing::Values(StrokeCase{"InTheAir", kOpen, {-3, 0}, {3, 0}},
                                           // Through the floor platform, a non-wall collider.
                                           StrokeCase{"AcrossAProp", kOpen, {-3, -4.5f}, {3, -4.5f}}),
                         [](const auto& p) { return std::string(p.param.name); });

using DrawingControl = DrawingScene;

// Follows one level through its drawing states: an accepted stroke, a refused second one, a
// restart, and a stroke that is accepted again. The release both turns the body dynamic and starts
// the battle, which is what shuts drawing off.
TEST_F(DrawingControl, AcceptedStrokeStartsTheBattleAndEndsDrawing) {
  start(kOpen);
  ASSERT_TRUE(battle().canDrow);
  drawStroke({{-1, 0}, {1, 0}});
  ASSERT_EQ(lines().size(), 1u);
  game::line& l = *lines().front();
  EXPECT_EQ(l.rigidBody->type(), ink::BodyType::Dynamic);
  EXPECT_FALSE(l.edgeCollider->isTrigger());
  EXPECT_EQ(l.object().layer(), engine().physics().layers().index("Line"));
  EXPECT_TRUE(battle().drawOver) << "startBattle ran";
  EXPECT_FALSE(battle().canDrow);
  EXPECT_FALSE(control().currenLine);
  EXPECT_FALSE(control().mouseDown);
  // The fixtures are counted after a frame has run rather than straight after the release, so the
  // physics world has had its turn with the changed body.
  engine().runFrames(1);
  EXPECT_GT(l.edgeCollider->fixtureCount(), 0) << "the edge is part of the body";

  // The level has one line: later strokes draw nothing until a level starts again.
  int points = l.pointsCount;
  drawStroke({{-1, 2}, {1, 2}});
  EXPECT_EQ(lines().size(), 1u);
  // The reference still names the first line, so an unchanged count shows that the second stroke
  // did not extend it, just as the check above shows that it made no new one.
  EXPECT_EQ(l.pointsCount, points);

  battle().gameStart(-1);
  engine().runFrames(1);
  EXPECT_TRUE(lines().empty()) << "the restart clears the line";
  drawStroke({{-1, 2}, {1, 2}});
  EXPECT_EQ(lines().size(), 1u);
}

// A press that lands on a UI image must be ignored for the whole drag, including the moves that
// follow it. The button is built here under the main canvas, and its Image is what the press hits.
TEST_F(DrawingControl, PressOverTheUiStartsNoStroke) {
  start(kOpen);
  ink::Object& canvasObject = *game::GameCentre::instance->mainCanvas;
  if (!canvasObject.getComponent<ink::Canvas>()) canvasObject.addComponent<ink::Canvas>();
  ink::Object* button = engine().world().createObject("button", &canvasObject);
  auto* rect = button->addComponent<ink::RectTransform>();
  rect->sizeDelta = {200, 200};
  button->addComponent<ink::Image>();
  // The button's rectangle is in screen pixels, so the press goes straight to the engine's input.
  // The fixture's press() takes a world position and would need the reverse conversion.
  ink::PixelRect onScreen = rect->screenRect();
  Vec2 centre{onScreen.x + onScreen.w / 2, onScreen.y + onScreen.h / 2};
  // The reference cast throws if the engine runs with another audio output. Clearing the record
  // first means the count below covers this drag alone.
  auto& audio = dynamic_cast<ink::SilentAudioOutput&>(engine().audio());
  audio.clear();

  engine().input().pressAt(centre);
  engine().runFrames(1);
  for (int i = 1; i <= 20; ++i) {
    // Twenty moves of 8 pixels take the finger 160 pixels to the right of the button's centre, one
    // frame each, so a controller that began a stroke on movement alone would be caught.
    engine().input().moveTo(centre + Vec2{float(i) * 8, 0});
    engine().runFrames(1);
  }
  release();
  EXPECT_FALSE(control().mouseDown);
  EXPECT_TRUE(lines().empty());
  EXPECT_TRUE(battle().canDrow);
  EXPECT_EQ(audio.count("line"), 0);

  // Off the button, the same drag draws.
  drawStroke({{-3, 3}, {-1, 3}});
  // This is the control for the checks above: the same scene does draw, so the empty result came
  // from the button and not from a scene that takes no input.
  EXPECT_EQ(lines().size(), 1u);
}

struct ShortCase {
  const char* name;
  Vec2 to;
};

class ShortStroke : public DrawingScene, public ::testing::WithParamInterface<ShortCase> {};

// A stroke left with a single point is no line. The tap yields one sample, so press and release
// follow each other with no move; the short drag yields one move of 0.1, below the 0.16 spacing.
// Neither may use up the level's one line, which the longer stroke afterwards proves.
TEST_P(ShortStroke, IsDiscardedAndDrawingStaysAllowed) {
  start(kOpen);
  drawStroke({{0, 0}, GetParam().to});
  EXPECT_TRUE(lines().empty());
  EXPECT_FALSE(battle().drawOver);
  EXPECT_TRUE(battle().canDrow);

  drawStroke({{-1, 0}, {1, 0}});
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_TRUE(battle().drawOver);
}

INSTANTIATE_TEST_SUITE_P(Strokes, ShortStroke,
                         ::testing::Values(ShortCase{"Tap", {0, 0}}, ShortCase{"DragShorterThanSpacing", {0.1f, 0}}),
                         [](const auto& p) { return std::string(p.param.name); });

struct SoundCase {
  const char* name;
  bool voice;
};

class DrawingSound : public DrawingScene, public ::testing::WithParamInterface<SoundCase> {
 protected:
  // The setting is static and outlives the scene, so the muted case would silence later tests if
  // it were not switched back on.
  void TearDown() override { game::DataManager::isVoice = true; }
};

TEST_P(DrawingSound, LoopsFromPressToReleaseOnlyWithSoundOn) {
  start(kOpen);
  // Set after the scene has started and before the press, so the value under test is the one in
  // force when the stroke begins.
  game::DataManager::isVoice = GetParam().voice;
  auto& audio = dynamic_cast<ink::SilentAudioOutput&>(engine().audio());
  audio.clear();
  ink::AudioSource& source = *control().lineSource;
  ASSERT_EQ(&source.object(), &control().object()) << "the controller's own source";
  ASSERT_NE(source.clip(), nullptr);
  EXPECT_EQ(source.clip()->name, "line");
  EXPECT_TRUE(source.loop());

  press({-1, 0});
  moveTo({-0.5f, 0});
  moveTo({0, 0});
  EXPECT_EQ(source.isPlaying(), GetParam().voice);
  // Two moves have followed the press by now, so a sound restarted on each move would be counted
  // three times.
  EXPECT_EQ(audio.count("line"), GetParam().voice ? 1 : 0) << "started once, on the press";
  release();
  EXPECT_FALSE(source.isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Settings, DrawingSound,
                         ::testing::Values(SoundCase{"SoundOn", true}, SoundCase{"SoundOff", false}),
                         [](const auto& p) { return std::string(p.param.name); });

// The fixture's wall block covers x 0..1, y 0..1.
class WallStroke : public DrawingScene {
 protected:
  static bool inWall(Vec2 p) { return p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1; }
  // Usable only between press and release: the controller lets go of its line on release, and this
  // dereferences it unchecked.
  game::line& current() { return *control().currenLine.get(); }
  // Gives 0 unless the preview has exactly two ends, so a preview that was never set up fails the
  // length comparison instead of being indexed out of range.
  float previewLength() {
    const auto& pos = xuLine().getComponent<ink::LineRenderer>()->positions;
    return pos.size() == 2 ? ink::distance(pos[0], pos[1]) : 0;
  }
};

TEST_F(WallStroke, StraightThroughAWallStaysPausedWithThePreview) {
  start(kWall);
  std::vector<Vec2> path = samples({{-1.5f, 0.5f}, {2.5f, 0.5f}});
  press(path.front());
  // Stays at -1 until the first sample that pauses the stroke, and is then frozen so that later
  // samples can be compared with it.
  int pointsBeforeWall = -1;
  for (size_t i = 1; i < path.size(); ++i) {
    moveTo(path[i]);
    if (pointsBeforeWall < 0 && control().TouchWall) {
      pointsBeforeWall = current().pointsCount;
      // Anchored where the finger entered the wall.
      EXPECT_NEAR(xuLine().position().x, path[i].x, 1e-3);
      EXPECT_FLOAT_EQ(xuLine().position().z, -1);
    }
  }
  // Fails too if the stroke never paused, since the count would still be -1. Two points are the
  // least that can survive the release as a line.
  ASSERT_GT(pointsBeforeWall, 1);
  // Beyond the wall, the straight gap still crosses it: no points, the preview follows the finger.
  EXPECT_TRUE(control().TouchWall);
  EXPECT_EQ(current().pointsCount, pointsBeforeWall);
  EXPECT_TRUE(xuLine().activeSelf());
  EXPECT_NEAR(previewLength(), ink::distance(control().TouchOverPos, path.back()), 1e-3);
  EXPECT_NEAR(xuLine().rotation(), 0, 1e-3);
  for (Vec2 p : current().points) EXPECT_LT(p.x, 0) << "a point on or past the wall";
  // Taken before the release, because current() has nothing to return afterwards.
  game::line& l = current();
  release();
  EXPECT_FALSE(xuLine().activeSelf());
  EXPECT_FALSE(control().TouchWall);
  EXPECT_EQ(l.rigidBody->type(), ink::BodyType::Dynamic) << "the part before the wall is the line";
}

// The stroke pauses near (-0.15, 0.5). From there the straight gap to (0.3, 1.6) passes y = 1 at
// about x = 0.05, inside the wall, so leaving through the top is not enough to resume. Moving back
// left shifts that crossing past x = 0, and the gap is then filled in one move.
TEST_F(WallStroke, GoingRoundACornerBridgesTheGapWithEvenPoints) {
  start(kWall);
  // Into the wall's left face, out of its top, then back left until the straight gap clears the corner.
  std::vector<Vec2> path = samples({{-1.5f, 0.5f}, {0.3f, 0.5f}, {0.3f, 1.6f}, {-1, 1.6f}});
  press(path.front());
  std::vector<Vec2> bridge;
  bool blockedOutsideWall = false;
  for (size_t i = 1; i < path.size() && bridge.empty(); ++i) {
    int before = current().pointsCount;
    moveTo(path[i]);
    // An ordinary move adds one point at most, so a jump of two or more within a single move marks
    // the bridge. Filling the vector also ends the loop, leaving the controller as it was right
    // after bridging.
    if (current().pointsCount - before > 1) {
      bridge.assign(current().points.begin() + before, current().points.end());
    } else if (control().TouchWall && !inWall(path[i]) && path[i].y > 1.1f) {
      // Above the wall, the gap back to the left face still cuts through it.
      blockedOutsideWall = true;
      EXPECT_EQ(current().pointsCount, before);
      EXPECT_TRUE(xuLine().activeSelf());
      EXPECT_NEAR(previewLength(), ink::distance(control().TouchOverPos, path[i]), 1e-3);
    }
  }
  // Guards the checks inside the loop, which would pass unnoticed if no sample had ever reached
  // that branch.
  EXPECT_TRUE(blockedOutsideWall);
  ASSERT_GE(bridge.size(), 2u) << "no bridge was made";
  EXPECT_FALSE(control().TouchWall);
  EXPECT_FALSE(xuLine().activeSelf());
  // Bridge points lie on the gap from the last outside position, exactly a width apart.
  Vec2 origin = control().TouchOverPos;
  for (size_t i = 0; i < bridge.size(); ++i) {
    // The distance from the origin counted in line widths: with a width of 0.2, points at 0.2, 0.4
    // and 0.6 give 1, 2 and 3. Any other spacing leaves a fraction.
    float along = ink::distance(origin, bridge[i]) / control().lineWidth;
    EXPECT_NEAR(along, std::round(along), 1e-3) << "bridge point " << i;
    if (i > 0) {
      EXPECT_NEAR(ink::distance(bridge[i - 1], bridge[i]), control().lineWidth, 1e-4);
    }
  }
  // Drawing goes on past the bridge.
  int afterBridge = current().pointsCount;
  moveTo({-0.8f, 1.6f});
  // This move is 0.2 long, above the 0.16 spacing, so it is far enough from the previous position
  // to earn a point.
  moveTo({-0.6f, 1.6f});
  EXPECT_GT(current().pointsCount, afterBridge);
  for (Vec2 p : current().points) EXPECT_FALSE(inWall(p)) << p.x << "," << p.y;
  release();
}

TEST_F(WallStroke, StrokeStartingOnAWallBeginsWhereTheFingerLeavesIt) {
  start(kWall);
  // The samples run through x = 0.5, 0.35, 0.2, 0.05 and -0.1. At 0.05 the finger is still in the
  // wall; at -0.1 a probe of 0.06 reaches only -0.04, so that sample becomes the first point.
  std::vector<Vec2> path = samples({{0.5f, 0.5f}, {-1.5f, 0.5f}});
  press(path.front());
  // The line object exists from the press on, even though the wall keeps it from taking points
  // yet.
  ASSERT_TRUE(control().currenLine);
  for (size_t i = 1; i < path.size(); ++i) moveTo(path[i]);
  game::line& l = current();
  ASSERT_GE(l.pointsCount, 2);
  // The first sample whose 0.06 wall probe clears x = 0.
  EXPECT_NEAR(l.points.front().x, -0.1f, 1e-3);
  release();
}

}  // namespace
}  // namespace drawing_test
