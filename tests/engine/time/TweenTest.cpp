/*
 * Drives Tweens by hand with chosen time steps and checks object poses, plain values and the order
 * of callbacks. A test chains steps onto a sequence, advances the time and compares the state at
 * points where the result can be worked out on paper. Nothing moves between calls to advance(), so
 * 30 calls of a sixtieth of a second stand for half a second exactly as far as the tests are
 * concerned. Other tests cover loops, killing, targets that are destroyed midway, and steps added
 * too late. The ease curves are also checked on their own through evaluate().
 */
#include "engine/time/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "engine/core/World.h"

namespace ink {
namespace {

// A sixtieth has no exact float value, so sums of frames drift slightly. Most position checks
// therefore allow a small tolerance.
constexpr float kFrame = 1.0f / 60.0f;
using Trace = std::vector<std::string>;

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::setConsole(false); }
  void TearDown() override { Log::setConsole(true); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) tweens.advance(kFrame);
  }

  // Members are built in this order and destroyed in reverse: box needs the world, and the tweens
  // are gone before the world and its objects.
  World world;
  Tweens tweens;
  Object* box = world.createObject("box");
};

// A plain lifetime, destroyed by resetting its owner pointer.
struct Token : Lifetime {};

TEST_F(TweenTest, IntervalCallbackFiresOnTheFrameThatReachesIt) {
  // Float frame steps rarely sum to the interval exactly; each must still fire on its frame.
  struct Case {
    float seconds, dt;
    // The number of the advance in which the callback is due, such as 2.5 s * 60 = 150.
    int frames;
  };
  for (Case c : {Case{1.0f, kFrame, 60}, Case{0.5f, kFrame, 30}, Case{2.5f, kFrame, 150}, Case{0.1f, kFrame, 6},
                 Case{1.0f, 1.0f / 30.0f, 30}, Case{1.0f, 0.02f, 50}, Case{1.0f, 0.1f, 10},
                 Case{1.0f, 1.0f / 120.0f, 120}}) {
    SCOPED_TRACE(std::to_string(c.seconds) + "s at dt " + std::to_string(c.dt));
    // A separate instance for each case keeps the active count free of earlier cases.
    Tweens local;
    int fired = 0;
    local.delay(c.seconds, [&] { ++fired; });
    // Starts at 1 and so makes one advance fewer than needed: 59 for the first case. The next one
    // must fire, and the one after must not fire again.
    for (int i = 1; i < c.frames; ++i) local.advance(c.dt);
    EXPECT_EQ(fired, 0);
    local.advance(c.dt);
    EXPECT_EQ(fired, 1);
    local.advance(c.dt);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(local.activeCount(), 0u);
  }
}

TEST_F(TweenTest, AppendedTweenersRunInOrderAndReadTheirStartWhenTheyBegin) {
  tweens.sequence()
      .append(tween::moveTo(box, {10, 0}, 1).setEase(Ease::Linear))
      .append(tween::moveTo(box, {10, 10}, 1).setEase(Ease::Linear));
  frames(30);
  EXPECT_NEAR(box->position().x, 5, 1e-3);
  EXPECT_NEAR(box->position().y, 0, 1e-3);
  // The second leg starts from where the first ended, not from where the box was when it was built.
  frames(60);
  // At 1.5 s the second leg is half done. Had it read its start of (0, 0) when it was built, x
  // would be back at 5 here.
  EXPECT_NEAR(box->position().x, 10, 1e-3);
  EXPECT_NEAR(box->position().y, 5, 1e-3);
  frames(30);
  // Compared exactly, because a finished tweener sets its target value and leaves no rounding
  // remainder.
  EXPECT_EQ(box->position(), (Vec3{10, 10}));
}

TEST_F(TweenTest, JoinRunsWithThePreviousItemAndTheLongestSetsTheLength) {
  std::vector<float> scaleAtCallback;
  Sequence& s = tweens.sequence()
                    .append(tween::moveTo(box, {10, 0}, 1).setEase(Ease::Linear))
                    .join(tween::scaleTo(box, {3, 3, 1}, 2).setEase(Ease::Linear))
                    .appendCallback([&] { scaleAtCallback.push_back(box->localScale().x); });
  // Joined items start together, so the length is the larger of 1 and 2 seconds, not their sum.
  EXPECT_FLOAT_EQ(s.duration(), 2.0f);
  frames(30);
  EXPECT_NEAR(box->position().x, 5, 1e-3);
  // Scaling from 1 to 3 in two seconds gives 1 + 2 * 0.25 = 1.5 after half a second.
  EXPECT_NEAR(box->localScale().x, 1.5f, 1e-3);
  frames(60);
  // The shorter move stays at its end while the scaling goes on.
  EXPECT_EQ(box->position().x, 10.0f);
  EXPECT_NEAR(box->localScale().x, 2.5f, 1e-3);
  EXPECT_TRUE(scaleAtCallback.empty());
  frames(30);
  EXPECT_EQ(scaleAtCallback, std::vector<float>{3.0f});
}

TEST_F(TweenTest, OneBigAdvanceRunsEveryStepInTimelineOrder) {
  Trace trace;
  // Builds callbacks that record their name and the rounded position of the box at that moment, so
  // the trace shows both order and pose.
  auto note = [&](const char* what) {
    return [&trace, this, what] {
      trace.push_back(std::string(what) + "@" + std::to_string(static_cast<int>(std::lround(box->position().x))) +
                      "," + std::to_string(static_cast<int>(std::lround(box->position().y))));
    };
  };
  int completed = 0;
  tweens.sequence()
      .append(tween::moveTo(box, {10, 0}, 1).setEase(Ease::Linear))
      .insertCallback(0.5f, note("mid"))
      .appendCallback(note("first"))
      .append(tween::moveTo(box, {10, 20}, 2).setEase(Ease::Linear))
      .append(tween::moveTo(box, {-4, 20}, 0))
      .appendCallback(note("last"))
      .onComplete([&] {
        ++completed;
        note("complete")();
      });
  // One step covers the whole three seconds. "mid" must still see x = 5, so the move has to be
  // evaluated at 0.5 s and not jump to its end first. The move of zero length has to land before
  // "last" runs.
  tweens.advance(10);
  EXPECT_EQ(trace, (Trace{"mid@5,0", "first@10,0", "last@-4,20", "complete@-4,20"}));
  tweens.advance(10);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, ZeroDurationTweenerLandsAtItsStartTime) {
  std::vector<float> seen;
  tweens.sequence()
      .appendInterval(1)
      .append(tween::localMoveTo(box, {3, 0}, 0))
      .appendCallback([&] { seen.push_back(box->localPosition().x); });
  // One frame short of the interval, so the box has not moved yet. The next frame brings both the
  // move and, after it, the callback.
  frames(59);
  EXPECT_EQ(box->localPosition().x, 0.0f);
  frames(1);
  EXPECT_EQ(seen, std::vector<float>{3.0f});
}

TEST_F(TweenTest, EndlessLoopWithIdRunsUntilKilled) {
  Trace trace;
  tweens.sequence()
      .appendInterval(0.5f)
      .appendCallback([&] { trace.push_back("on"); })
      .appendInterval(0.5f)
      .appendCallback([&] { trace.push_back("off"); })
      .setLoops(-1)
      .setId("blink");
  // A pass lasts one second, with "on" at 0.5 and "off" at 1, so three seconds hold three pairs.
  // The 30 frames after that add a seventh entry, "on".
  frames(180);
  EXPECT_EQ(trace, (Trace{"on", "off", "on", "off", "on", "off"}));
  frames(30);
  EXPECT_TRUE(tweens.isRunning("blink"));
  // Returns the number of sequences killed.
  EXPECT_EQ(tweens.kill("blink"), 1);
  EXPECT_FALSE(tweens.isRunning("blink"));
  frames(120);
  EXPECT_EQ(trace.size(), 7u);
  EXPECT_EQ(trace.back(), "on");
}

TEST_F(TweenTest, LoopsCarryTheRemainderAndRestartFromTheFirstStartValue) {
  int ticks = 0;
  tweens.sequence().appendInterval(1).appendCallback([&] { ++ticks; }).setLoops(-1);
  // Dropping the left-over time at each loop would give 2 ticks in 3 s.
  for (int i = 0; i < 5; ++i) tweens.advance(0.6f);
  // Five steps of 0.6 make 3 s, and what is left after each pass counts towards the next.
  EXPECT_EQ(ticks, 3);

  tweens.sequence().append(tween::localMoveTo(box, {10, 0}, 1).setEase(Ease::Linear)).setLoops(2);
  // At 1.5 s the second pass is half done. It starts from 0 again; reading the start anew at the
  // loop would leave the box at 10.
  frames(90);
  EXPECT_NEAR(box->localPosition().x, 5, 1e-3);
}

TEST_F(TweenTest, OneAdvanceCompletesSeveralFiniteLoops) {
  int ticks = 0, completed = 0;
  tweens.sequence()
      .appendInterval(0.25f)
      .appendCallback([&] { ++ticks; })
      .setLoops(3)
      .onComplete([&] { ++completed; });
  // Three passes need 0.75 s, so they all fit into this step. Completion is reported once, after
  // the last pass.
  tweens.advance(5);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(completed, 1);
  tweens.advance(5);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, KillFromACallbackStopsLaterStepsInTheSameAdvance) {
  int later = 0, completed = 0;
  Sequence& s = tweens.sequence();
  // Tells after the advance whether the sequence has been freed, when the plain reference s may no
  // longer be used.
  Ref<Sequence> handle = &s;
  s.appendInterval(1)
      .appendCallback([&] {
        EXPECT_EQ(tweens.kill("run"), 1);
        // Still readable: a killed sequence is freed only once the advance is over.
        EXPECT_FALSE(s.isActive());
      })
      .appendInterval(1)
      .appendCallback([&] { ++later; })
      .setLoops(-1)
      .setId("run")
      .onComplete([&] { ++completed; });
  // Ten seconds would reach the second callback and further passes, but the kill at 1 s ends all
  // of it. A plain kill does not call onComplete either.
  tweens.advance(10);
  EXPECT_EQ(later, 0);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(handle.valid());
}

TEST_F(TweenTest, CallbacksMayCreateAndKillSequencesDuringAdvance) {
  Trace trace;
  tweens.delay(0, [&] {
    trace.push_back("first");
    // A full frame long: it fires in this advance only if it were started retroactively.
    tweens.delay(kFrame, [&] { trace.push_back("created"); });
    // The victim is due in this same advance but comes later in line, so the kill must still stop
    // it.
    EXPECT_EQ(tweens.kill("victim"), 1);
  });
  tweens.delay(0, [&] { trace.push_back("victim"); }).setId("victim");
  tweens.advance(kFrame);
  EXPECT_EQ(trace, Trace{"first"});
  // What remains is the sequence created in the callback, whose time starts with the next advance.
  EXPECT_EQ(tweens.activeCount(), 1u);
  tweens.advance(kFrame);
  EXPECT_EQ(trace, (Trace{"first", "created"}));
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, KillWithCompleteFinishesThePassOfEveryMatch) {
  Trace trace;
  int completed = 0;
  for (int i = 0; i < 2; ++i) {
    tweens.sequence()
        .append(tween::moveTo(box, {10, 0}, 1).setEase(Ease::Linear))
        .appendCallback([&] { trace.push_back("end"); })
        .setLoops(-1)
        .setId("walk")
        .onComplete([&] { ++completed; });
  }
  int other = 0;
  tweens.delay(2, [&] { ++other; }).setId("other");
  frames(30);
  // With true, each match first runs the rest of its current pass: the box jumps to 10, the
  // callback runs and then onComplete. The endless loop does not start another pass.
  EXPECT_EQ(tweens.kill("walk", true), 2);
  EXPECT_EQ(box->position().x, 10.0f);
  EXPECT_EQ(trace, (Trace{"end", "end"}));
  EXPECT_EQ(completed, 2);
  // An empty id names nothing, not every sequence without one.
  EXPECT_EQ(tweens.kill(""), 0);
  EXPECT_TRUE(tweens.isRunning("other"));
  // Brings the total to 2.5 s, past the 2 s of "other", which the kills must not have touched.
  frames(120);
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(trace.size(), 2u);
  EXPECT_EQ(other, 1);
}

TEST_F(TweenTest, DestroyedObjectTargetEndsTheSequenceSilently) {
  bool called = false;
  tweens.sequence()
      .append(tween::moveTo(box, {10, 0}, 1))
      .appendCallback([&] { called = true; })
      .onComplete([&] { called = true; });
  frames(30);
  world.destroy(box);
  // Carries out the requested destruction, so box must not be used from here on.
  world.runDestruction();
  frames(60);
  EXPECT_FALSE(called);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, DestroyedOwnerOrValueTargetEndsTheSequenceSilently) {
  auto owner = std::make_unique<Token>();
  auto panel = std::make_unique<Token>();
  float alpha = 1;
  int calls = 0;
  // The last argument ties the delay to an owner whose end cancels it.
  tweens.delay(1, [&] { ++calls; }, owner.get());
  tweens.sequence()
      .append(tween::floatTo(panel.get(), [&] { return alpha; }, [&](float a) { alpha = a; }, 0, 1))
      .onComplete([&] { ++calls; });
  frames(30);
  owner.reset();
  panel.reset();
  float alphaWhenGone = alpha;
  frames(60);
  EXPECT_EQ(calls, 0);
  // The value must stay where it was at half time, neither moving on nor jumping to the target of
  // 0.
  EXPECT_EQ(alpha, alphaWhenGone);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, RotateToTakesTheShortestWay) {
  struct Case {
    float from, to, atQuarter;
  };
  // From 170 to -170 the short way is 20 degrees forward, a quarter of which is 5, giving 175. The
  // half turn from 0 to 180 is a tie and goes in the positive direction.
  for (Case c : {Case{170, -170, 175}, Case{-170, 170, -175}, Case{0, 180, 45}, Case{10, -10, 5}}) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    Object* o = world.createObject("needle");
    o->setRotation(c.from);
    tweens.sequence().append(tween::rotateTo(o, c.to, 1).setEase(Ease::Linear));
    frames(15);
    EXPECT_NEAR(o->rotation(), c.atQuarter, 1e-3);
    frames(45);
    // A turn from 170 by 20 degrees ends at 190 and has to read back as -170.
    EXPECT_NEAR(o->rotation(), wrapDegrees(c.to), 1e-3);
  }
}

TEST_F(TweenTest, RotateBySpinsTheWholeAmount) {
  tweens.sequence().append(tween::rotateBy(box, 720, 2).setEase(Ease::Linear));
  frames(90);
  // Three quarters of two turns is 540. The local rotation is not wrapped, so the full amount can
  // be seen.
  EXPECT_NEAR(box->localRotation(), 540, 1e-2);
  frames(30);
  EXPECT_FLOAT_EQ(box->localRotation(), 720);
}

TEST_F(TweenTest, WorldAndLocalTargetsDifferUnderAMovedParent) {
  Object* parent = world.createObject("parent");
  parent->setLocalPosition({5, 0});
  Object* worldMover = world.createObject("worldMover", parent);
  Object* localMover = world.createObject("localMover", parent);
  Object* nudged = world.createObject("nudged", parent);
  tweens.sequence()
      .append(tween::moveTo(worldMover, {9, 0}, 1))
      .join(tween::localMoveTo(localMover, {1, 0}, 1))
      .join(tween::moveBy(nudged, {0, 4}, 1));
  frames(60);
  // All three start at world x = 5 because of their parent. The world target of 9 is reached as it
  // stands, the local target of 1 becomes 5 + 1 = 6, and the relative move adds 4 in y.
  EXPECT_NEAR(worldMover->position().x, 9, 1e-4);
  EXPECT_NEAR(localMover->position().x, 6, 1e-4);
  EXPECT_NEAR(nudged->position().x, 5, 1e-4);
  EXPECT_NEAR(nudged->position().y, 4, 1e-4);
}

TEST_F(TweenTest, EaseCurvesMatchTheirReferenceValues) {
  struct Case {
    Ease ease;
    float atHalf;
  };
  // InQuad gives 0.5 * 0.5 = 0.25 and OutQuad mirrors it to 0.75. The Back and Elastic curves
  // leave the range from 0 to 1 on purpose, so users of evaluate() must not rely on it.
  for (Case c : {Case{Ease::Linear, 0.5f}, Case{Ease::InQuad, 0.25f}, Case{Ease::OutQuad, 0.75f},
                 Case{Ease::InOutQuad, 0.5f}, Case{Ease::InCubic, 0.125f}, Case{Ease::OutCubic, 0.875f},
                 Case{Ease::InOutCubic, 0.5f}, Case{Ease::InSine, 0.2928932f}, Case{Ease::OutSine, 0.7071068f},
                 Case{Ease::InOutSine, 0.5f}, Case{Ease::OutBack, 1.0876975f}, Case{Ease::InBack, -0.0876975f},
                 Case{Ease::OutBounce, 0.765625f}, Case{Ease::OutElastic, 1.015625f}}) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(evaluate(c.ease, 0.5f), c.atHalf, 1e-5);
    // Both ends must be exact, or a tween would start with a jump or stop short of its target.
    EXPECT_EQ(evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(evaluate(c.ease, 1.0f), 1.0f);
  }
}

TEST_F(TweenTest, TweenersEaseOutQuadUnlessTold) {
  float eased = 0, linear = 0;
  Vec2 anchor{};
  tweens.sequence()
      .append(tween::floatTo(nullptr, [&] { return eased; }, [&](float v) { eased = v; }, 10, 1))
      .join(tween::floatTo(nullptr, [&] { return linear; }, [&](float v) { linear = v; }, 10, 1).setEase(Ease::Linear))
      .join(tween::vec2To(nullptr, [&] { return anchor; }, [&](Vec2 v) { anchor = v; }, {4, 8}, 1)
                .setEase(Ease::Linear));
  frames(30);
  // OutQuad has covered three quarters of the way at half time, so 10 * 0.75 = 7.5 against 5 for
  // the linear one. A null target ties the tweener to no lifetime.
  EXPECT_NEAR(eased, 7.5f, 1e-3);
  EXPECT_NEAR(linear, 5.0f, 1e-3);
  EXPECT_NEAR(anchor.x, 2.0f, 1e-3);
  EXPECT_NEAR(anchor.y, 4.0f, 1e-3);
}

TEST_F(TweenTest, StepsAddedAfterTheFirstAdvanceAreRefused) {
  LogCapture capture;
  int calls = 0;
  Sequence& s = tweens.sequence().setId("late").appendInterval(1);
  // The first advance fixes the timeline. The one-second interval keeps the sequence alive, so s
  // can still be used on the next line.
  tweens.advance(kFrame);
  s.appendCallback([&] { ++calls; });
  EXPECT_TRUE(capture.contains("\"late\" has already started"));
  // Runs well past the end of the interval, where the refused callback would have fired.
  frames(120);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace ink
