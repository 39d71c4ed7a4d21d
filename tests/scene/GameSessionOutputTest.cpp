/*
 * Starts whole game sessions with no output, a headless one or a window, and checks what depends
 * on that choice: screen size, view fitting, loaded art, screenshots and sound samples. Each test
 * builds its options, starts a session and then looks at the session's backend or at the game's
 * global instances. Those globals belong to the session that is running, so values to be compared
 * across sessions are copied out first.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/app/Log.h"
#include "engine/audio/Audio.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "game/core/GameCentre.h"
#include "game/core/LevelTable.h"
#include "game/services/soundManager.h"
#include "scene/GameSession.h"

namespace {

struct Fit {
  float cameraSize, backgroundScale, match;
};

// Needs a started session, because it reads through GameCentre::instance. The result holds plain
// numbers, so it stays usable after that session has ended.
Fit fitOf() {
  game::GameCentre& root = *game::GameCentre::instance;
  return {root.mainCamera->getComponent<ink::Camera>()->orthographicSize, root.backGround->localScale().x,
          root.mainCanvas->getComponent<ink::CanvasScaler>()->matchWidthOrHeight};
}

scene::BootOptions options(scene::Output output, int w, int h) {
  scene::BootOptions o;
  // Prefs are kept in memory, so no saved file carries state from one test to the next.
  o.memoryPrefs = true;
  o.output = output;
  o.screenWidth = w;
  o.screenHeight = h;
  return o;
}

class SessionOutput : public ::testing::Test {
 protected:
  SessionOutput() {
    ink::Log::setConsole(false);
    // The last argument 0 keeps a video driver already chosen in the environment; otherwise the
    // dummy driver lets window sessions run without a display.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
  }
  ~SessionOutput() override { ink::Log::setConsole(true); }
};

TEST_F(SessionOutput, AResizedWindowFitsTheViewAsAFreshStartAtThatSize) {
  // The window starts at 450x800, a ratio of 0.5625. One target is narrower (0.375) and the other
  // wider (0.875), so the view is refitted in both directions.
  for (auto [w, h] : {std::pair{300, 800}, std::pair{700, 800}}) {
    Fit fresh{};
    {
      // The inner scope ends this session before the window session starts, so the two never share
      // the global game root.
      scene::GameSession s(options(scene::Output::None, w, h));
      ASSERT_TRUE(s.start());
      fresh = fitOf();
    }
    scene::GameSession s(options(scene::Output::Window, 450, 800));
    ASSERT_TRUE(s.start());
    ASSERT_NE(s.backend(), nullptr);
    auto* window = static_cast<ink::WindowBackend*>(s.backend());
    SDL_SetWindowSize(window->window(), w, h);
    // SDL reports the new size as an event, so the events have to be polled before the engine can
    // know it. The size is asserted first, to keep a missed resize apart from a wrong fit.
    window->pollEvents();
    ASSERT_EQ(s.engine().screenSize(), (ink::Vec2{float(w), float(h)}));
    Fit resized = fitOf();
    EXPECT_NEAR(resized.cameraSize, fresh.cameraSize, 1e-4) << w << "x" << h;
    EXPECT_NEAR(resized.backgroundScale, fresh.backgroundScale, 1e-4) << w << "x" << h;
    EXPECT_EQ(resized.match, fresh.match) << w << "x" << h;
  }
}

TEST_F(SessionOutput, HeadlessSessionsTakeTheOutputSizeAndLoadTheArt) {
  scene::GameSession s(options(scene::Output::Headless, 360, 640));
  ASSERT_TRUE(s.start());
  ASSERT_NE(s.backend(), nullptr);
  EXPECT_EQ(s.engine().screenSize(), (ink::Vec2{360, 640}));
  EXPECT_GT(s.backend()->atlas().spriteCount(), 0);
  EXPECT_TRUE(s.run({.frames = 2}));
}

TEST_F(SessionOutput, WithoutOutputNoScreenshotIsWritten) {
  scene::BootOptions o = options(scene::Output::None, 450, 800);
  o.screenshot = std::filesystem::temp_directory_path() / "inkwall-never-written.png";
  // A file left by an earlier run would make the last check fail for the wrong reason.
  std::filesystem::remove(o.screenshot);
  scene::GameSession s(std::move(o));
  ASSERT_TRUE(s.start());
  ink::LogCapture log;
  EXPECT_FALSE(s.run({.frames = 1}));
  EXPECT_TRUE(log.contains("no screenshot"));
  // The options were moved into the session, so the path is read back from there and not from o.
  EXPECT_FALSE(std::filesystem::exists(s.options().screenshot));
}

TEST_F(SessionOutput, EveryShippedLevelHasItsCoverAndEverySolvedLevelItsHint) {
  scene::GameSession s(options(scene::Output::Headless, 450, 800));
  ASSERT_TRUE(s.start());
  const ink::Atlas& atlas = s.backend()->atlas();
  const auto& tables = game::GameCentre::instance->allCheckData;
  for (size_t mode = 0; mode < tables.size(); ++mode) {
    for (int level = 1; level <= game::highestCheck(tables[mode]); ++level) {
      const std::string suffix = std::to_string(mode) + "_" + std::to_string(level);
      EXPECT_NE(atlas.find("cover_" + suffix), nullptr) << suffix;
      // The check works both ways: a solved level must have its hint sprite, and a level without a
      // solution file must not have one. For mode 0, level 1 the sprite is "hint_0_1".
      const bool solved = std::filesystem::exists(std::filesystem::path(INKWALL_ASSET_DIR "/solutions") /
                                                  game::kLevelTableNames[mode] / (std::to_string(level) + ".json"));
      EXPECT_EQ(atlas.find("hint_" + suffix) != nullptr, solved) << suffix;
    }
  }
}

TEST_F(SessionOutput, SoundsAreSynthesisedOnlyForAnOutputThatCanBeHeard) {
  for (auto [output, heard] : {std::pair{scene::Output::None, false}, std::pair{scene::Output::Window, true}}) {
    scene::GameSession s(options(output, 450, 800));
    ASSERT_TRUE(s.start());
    game::soundManager* sounds = game::soundManager::Instance();
    ASSERT_NE(sounds, nullptr);
    for (const auto& clip : {sounds->beeOut_Sound, sounds->mainBgm}) {
      ASSERT_NE(clip, nullptr);
      EXPECT_FALSE(clip->name.empty()) << "plays are still recorded by name";
      // The clips exist and are named in both cases; only the sample data is left out when nothing
      // can be heard.
      EXPECT_EQ(clip->samples.empty(), !heard) << clip->name;
    }
  }
}

}  // namespace
