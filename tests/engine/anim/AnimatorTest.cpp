/*
 * Checks clip playback frame by frame, and keyed clips by applying them at chosen times. The
 * fixture puts a sprite and an animator on one object, advances the world in steps of 1/60 s and
 * records completed clips, so the tests can state on which frame a picture changes or a clip ends.
 * The AnimatorKeys tests bypass the animator and call apply() on the clip directly.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"

namespace ink {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The console switch is shared by the whole process, so TearDown turns it back on for later
    // tests.
    Log::setConsole(false);
    sprite->sprite = "rest";
    // Three pictures at 10 fps last 0.3 s, or 18 frames. The idle clip below has two at 5 fps: 0.4
    // s, or 24 frames. The frame counts in the tests follow from these.
    animator->addClip(Animator::frames("hit1", {"a", "b", "c"}, 10, false));
    animator->addClip(Animator::frames("idle", {"i0", "i1"}, 5, true));
    animator->onComplete = [this](const std::string& clip) { completed.push_back(clip); };
  }
  void TearDown() override { Log::setConsole(true); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.runStartAndUpdate(kFrame);
  }

  // Declared first because the object and component pointers below are initialised from it, in
  // order of declaration.
  World world;
  Object* dog = world.createObject("dog");
  SpriteRenderer* sprite = dog->addComponent<SpriteRenderer>();
  Animator* animator = dog->addComponent<Animator>();
  std::vector<std::string> completed;
};

TEST_F(AnimatorTest, FramesShowEachPictureForItsShareOfTheClip) {
  animator->play("hit1", false);
  EXPECT_EQ(sprite->sprite, "a") << "the first picture shows on the frame play is called";
  // 10 fps at 60 frames a second: six frames a picture, the last one held at the end.
  struct Step {
    int frames;
    const char* sprite;
  };
  // The counts add up to frames 5, 6, 11, 12 and 42, so both picture changes are checked on the
  // frame before and the frame itself. The last step runs well past the end at frame 18.
  const Step steps[] = {{5, "a"}, {1, "b"}, {5, "b"}, {1, "c"}, {30, "c"}};
  for (const Step& s : steps) {
    frames(s.frames);
    EXPECT_EQ(sprite->sprite, s.sprite);
  }
  EXPECT_FALSE(animator->isPlaying());
}

TEST_F(AnimatorTest, OnceCompletesExactlyOnceAndLoopsNever) {
  animator->play("hit1", false);
  frames(17);
  EXPECT_TRUE(completed.empty()) << "0.3 s clip, 17 frames in";
  frames(1);
  EXPECT_EQ(completed, std::vector<std::string>{"hit1"});
  frames(60);
  EXPECT_EQ(completed.size(), 1u);

  animator->play("idle", true);
  frames(60);
  EXPECT_EQ(completed.size(), 1u);
  EXPECT_TRUE(animator->isPlaying());
  // 1 s into a 0.4 s loop is 0.2 s into a pass: the second picture.
  EXPECT_EQ(sprite->sprite, "i1");
}

TEST_F(AnimatorTest, LoopArgumentOverridesTheClipAndCanBeSwitchedOffMidway) {
  // The clip was added as looping; the argument makes it end after 24 frames, so it is over by
  // frame 25.
  animator->play("idle", false);
  frames(25);
  EXPECT_EQ(completed, std::vector<std::string>{"idle"});

  completed.clear();
  animator->play("hit1", true);
  frames(60);
  EXPECT_TRUE(completed.empty());
  // 1 s in is 0.1 s into the fourth pass; with looping off that pass still ends, 0.2 s later.
  animator->setLoop(false);
  // Frames 60 + 11 = 71 stop just short of the fourth pass's end at 1.2 s, which is frame 72; two
  // more frames go past it.
  frames(11);
  EXPECT_TRUE(completed.empty());
  frames(2);
  EXPECT_EQ(completed, std::vector<std::string>{"hit1"});
}

TEST_F(AnimatorTest, PlayRestartsFromTheBeginning) {
  animator->play("hit1", false);
  frames(12);
  ASSERT_EQ(sprite->sprite, "c");
  animator->play("hit1", false);
  EXPECT_EQ(sprite->sprite, "a");
  // Without a restart the clip would end 6 frames after the second play, at frame 18 overall.
  frames(17);
  EXPECT_TRUE(completed.empty()) << "the restart measures the clip's length from itself";
  frames(1);
  EXPECT_EQ(completed.size(), 1u);
}

TEST_F(AnimatorTest, CompletionHandlerMayStartTheNextClip) {
  animator->onComplete = [this](const std::string& clip) {
    completed.push_back(clip);
    // Called from inside the completion of the old clip, so finishing that clip must not overwrite
    // the state the new one has just set. The checks below expect idle and its first picture, not
    // the last picture of hit1.
    animator->play("idle", true);
  };
  animator->play("hit1", false);
  frames(18);
  EXPECT_EQ(completed, std::vector<std::string>{"hit1"});
  EXPECT_EQ(animator->current(), "idle");
  EXPECT_EQ(sprite->sprite, "i0");
  frames(60);
  EXPECT_EQ(completed.size(), 1u);
}

TEST_F(AnimatorTest, StopHoldsThePoseWithoutCompleting) {
  animator->play("hit1", false);
  // One frame past the change to the second picture at frame 6, and 11 frames before the clip
  // would complete.
  frames(7);
  animator->stop();
  frames(60);
  EXPECT_EQ(sprite->sprite, "b");
  EXPECT_TRUE(completed.empty());
  EXPECT_FALSE(animator->isPlaying());
}

TEST_F(AnimatorTest, UnknownNameWarnsOnceAndLeavesTheCurrentClip) {
  LogCapture log;
  animator->play("idle", true);
  animator->play("eat", false);
  // The repeated call must not add a second record.
  animator->play("eat", false);
  EXPECT_EQ(log.count("\"eat\""), 1);
  ASSERT_EQ(log.records().size(), 1u);
  EXPECT_EQ(log.records()[0].tag, "ANIM");
  EXPECT_EQ(log.records()[0].level, LogLevel::Warning);
  EXPECT_EQ(animator->current(), "idle");
  EXPECT_TRUE(animator->isPlaying());
}

TEST(AnimatorKeys, ChannelsInterpolateLinearlyBetweenTheirOwnKeys) {
  World world;
  Object* o = world.createObject("stone");
  // A scale other than 1 shows up a clip that writes a default value to a channel without keys.
  o->setLocalScale({2, 2, 1});
  // Unsorted on purpose; rotation is keyed only in the middle, scale not at all.
  AnimClip clip = Animator::keys("bob", 1, false,
                                 {{1, Vec3{4, 2, 0}, {}, {}}, {0, Vec3{0, 0, 0}, {}, {}}, {0.5f, {}, 90.0f, {}},
                                  {0.75f, {}, 180.0f, {}}});
  struct Case {
    float t;
    Vec3 position;
    float rotation;
  };
  // Rotation holds its first key's 90 before 0.5 and its last key's 180 after 0.75; at 0.625,
  // halfway between them, it is 135. Position ignores those keys and runs straight from 0 to 1, so
  // 0.25 gives a quarter of (4, 2). Time 2 is past the clip's end and keeps the final pose.
  const Case cases[] = {{0, {0, 0, 0}, 90}, {0.25f, {1, 0.5f, 0}, 90}, {0.5f, {2, 1, 0}, 90},
                        {0.625f, {2.5f, 1.25f, 0}, 135}, {1, {4, 2, 0}, 180}, {2, {4, 2, 0}, 180}};
  for (const Case& c : cases) {
    clip.apply(*o, c.t);
    EXPECT_NEAR(o->localPosition().x, c.position.x, 1e-5f) << c.t;
    EXPECT_NEAR(o->localPosition().y, c.position.y, 1e-5f) << c.t;
    EXPECT_NEAR(o->localRotation(), c.rotation, 1e-4f) << c.t;
    EXPECT_EQ(o->localScale(), (Vec3{2, 2, 1})) << "an unkeyed channel is left alone";
  }
}

TEST(AnimatorKeys, ShakeTremblesAboutRestAndLoopsSeamlessly) {
  World world;
  Object* o = world.createObject("stone");
  const Vec3 rest{0.5f, 0.5f, 0};
  AnimClip clip = Animator::shake("doudong", 0.4f, true, rest, 0.05f, 4, 20);
  float widest = 0, steepest = 0;
  // Steps of 0.5 ms land on every key of the 20 Hz swings.
  for (int i = 0; i <= 800; ++i) {
    clip.apply(*o, clip.length * float(i) / 800);
    const float dx = o->localPosition().x - rest.x;
    EXPECT_LE(std::fabs(dx), 0.05f + 1e-5f);
    EXPECT_LE(std::fabs(o->localRotation()), 4 + 1e-4f);
    EXPECT_EQ(o->localPosition().y, rest.y);
    widest = std::max(widest, std::fabs(dx));
    steepest = std::max(steepest, std::fabs(o->localRotation()));
  }
  // The limits inside the loop would also hold for a clip that doesn't move, so the swings must be
  // seen to reach their full size.
  EXPECT_NEAR(widest, 0.05f, 1e-4f);
  EXPECT_NEAR(steepest, 4, 1e-3f);
  for (float t : {0.0f, clip.length}) {
    clip.apply(*o, t);
    EXPECT_EQ(o->localPosition(), rest) << "both ends rest, so the loop has no jump";
    EXPECT_EQ(o->localRotation(), 0);
  }
}

}  // namespace
}  // namespace ink
