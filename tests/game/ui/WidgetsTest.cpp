/*
 * Tests the small self-contained widgets on a bare engine: the frame-rate readout, the spinner,
 * the breathing button and the picture swaps. Frames are advanced with a chosen length, so
 * smoothing, tweens and the five-second grace period can be worked out by hand and do not depend
 * on the machine. The widgets reach the engine and the language and skin flags through statics,
 * which the tests set before the first frame and put back at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameContext.h"
#include "game/progress/DataManager.h"
#include "game/ui/FPSDisplay.h"
#include "game/ui/ImagOfLanauage.h"
#include "game/ui/uiRoundAnimator.h"

namespace {

using game::GameContext;

class Widgets : public ::testing::Test {
 protected:
  void SetUp() override {
    GameContext::engine = &engine;
    engine.setScreenSize({450, 800});
  }
  // Cleared before the `engine` member is destroyed, so the static never points at a dead engine.
  void TearDown() override { GameContext::engine = nullptr; }
  void frames(int n, float dt) {
    for (int i = 0; i < n; ++i) engine.frame(dt);
  }
  ink::Object* element(const char* name) {
    ink::Object* o = engine.world().createObject(name);
    o->addComponent<ink::RectTransform>();
    return o;
  }

  ink::Engine engine;
  ink::LogCapture log;
};

TEST_F(Widgets, FpsReadoutSmoothsTheFrameTimeAndNeverShowsAnInfiniteRate) {
  ink::Object* o = element("fps");
  auto* text = o->addComponent<ink::Text>();
  auto* fps = o->addComponent<game::FPSDisplay>();
  fps->label = text;
  EXPECT_EQ(fps->readout(), "");
  frames(1, 1.0f / 60);
  // The first frame sets the average directly. Easing up from zero would show far less than 16.7
  // ms here.
  EXPECT_EQ(text->text, "16.7 ms (60 fps)");
  // Two slow frames move the average a tenth of the way each.
  frames(2, 0.1f);
  // The average goes from 0.01667 to 0.025 after one slow frame, and to 0.025 + 0.075 * 0.1 =
  // 0.0325 after the second.
  const float expected = (1.0f / 60 + (0.1f - 1.0f / 60) * 0.1f);
  EXPECT_NEAR(fps->deltaTime, expected + (0.1f - expected) * 0.1f, 1e-6);
  EXPECT_EQ(fps->initScreenW, 450);
  // 2% of an 800-pixel screen, in canvas units (no canvas: one unit a pixel).
  EXPECT_FLOAT_EQ(text->fontSize, 16);
}

TEST_F(Widgets, ASlowMachineGetsOneResolutionDropAfterFiveSeconds) {
  auto* fps = element("fps")->addComponent<game::FPSDisplay>();
  // 10 frames a second: slow from the start, but the first five seconds never lower anything.
  frames(50, 0.1f);
  // Fifty frames of 0.1 s add up to five seconds, still inside the grace period; the next frame is
  // the first one past it.
  EXPECT_FALSE(fps->hadChange);
  EXPECT_FLOAT_EQ(engine.renderScale(), 1);
  frames(1, 0.1f);
  EXPECT_TRUE(fps->hadChange);
  EXPECT_FLOAT_EQ(engine.renderScale(), 0.85f);
  EXPECT_EQ(engine.targetFrameRate(), 30);
  // 450 * 0.85 is 382.5, shown as 382, and 800 * 0.85 is 680.
  EXPECT_TRUE(log.contains("drawing 382 x 680 at 30 frames a second"));
  // The scale is put back by hand, and twenty more slow seconds must not lower it again: the drop
  // happens once.
  engine.setRenderScale(1);
  frames(200, 0.1f);
  EXPECT_FLOAT_EQ(engine.renderScale(), 1);
}

TEST_F(Widgets, AFastMachineKeepsItsResolution) {
  auto* fps = element("fps")->addComponent<game::FPSDisplay>();
  frames(600, 1.0f / 60);
  EXPECT_FALSE(fps->hadChange);
  EXPECT_FLOAT_EQ(engine.renderScale(), 1);
}

TEST_F(Widgets, SpinnerTurnsHalfATurnASecondForward) {
  ink::Object* o = element("spin");
  o->addComponent<game::uiRoundAnimator>();
  // A frame of zero length gets the spinner started without using up any of its turn.
  frames(1, 0);
  // Each step adds +180 degrees; the second never swings back towards 0.
  for (float want : {90.0f, 180.0f, 270.0f, 360.0f, 450.0f}) {
    // Thirty frames are half a second, or 90 degrees. Five such steps go past a full turn, where a
    // spinner that swung back would be caught.
    frames(30, 1.0f / 60);
    // Adding two turns keeps the value positive for fmod even if the engine reports a negative
    // angle.
    const float turned = std::fmod(o->localRotation() + 720.0f, 360.0f);
    const float diff = std::fabs(turned - std::fmod(want, 360.0f));
    // Compares the short way round, so 359.8 against 0 counts as 0.2 degrees and not 359.8.
    EXPECT_LT(std::min(diff, 360 - diff), 0.5f) << "after " << want / 180 << " s";
  }
}

TEST_F(Widgets, BreathingButtonPulsesToOnePointOneAndBack) {
  ink::Object* o = element("btn");
  o->addComponent<game::breathBtn>();
  frames(1, 0);
  frames(12, 1.0f / 60);
  EXPECT_NEAR(o->localScale().x, 1.1f, 1e-4);
  frames(12, 1.0f / 60);
  EXPECT_NEAR(o->localScale().x, 1.0f, 1e-4);
  // The next peak comes 18 frames after the return to 1.0, six more than the first rise took.
  frames(6 + 12, 1.0f / 60);
  EXPECT_NEAR(o->localScale().x, 1.1f, 1e-4);
}

TEST_F(Widgets, PictureSwapsFollowLanguageAndSkin) {
  struct Case {
    bool english, dog;
    const char* image;
    const char* sprite;
  };
  // In the second case the picture must stay the "zh" it was given, as ENpic applies only in
  // English.
  for (const Case& c : {Case{true, true, "en", "dog"}, Case{false, false, "zh", "boy"}}) {
    game::DataManager::isEnglish = c.english;
    game::DataManager::isDog = c.dog;
    ink::Object* lang = element("lang");
    lang->addComponent<ink::Image>()->sprite = "zh";
    lang->addComponent<game::ImagOfLanauage>()->ENpic = "en";
    ink::Object* both = element("both");
    both->addComponent<ink::Image>();
    both->addComponent<ink::SpriteRenderer>();
    auto* change = both->addComponent<game::PIcChange>();
    change->DogPic = "dog";
    change->BoyPic = "boy";
    frames(1, 1.0f / 60);
    EXPECT_EQ(lang->getComponent<ink::Image>()->sprite, c.image);
    EXPECT_EQ(both->getComponent<ink::Image>()->sprite, c.sprite);
    EXPECT_EQ(both->getComponent<ink::SpriteRenderer>()->sprite, c.sprite);
  }
  // These are statics, so the last case's false values would otherwise reach later tests.
  game::DataManager::isEnglish = true;
  game::DataManager::isDog = true;
}

}  // namespace
