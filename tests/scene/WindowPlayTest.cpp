// A level played through the window back end: mouse events in, the battle's decisions out.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <utility>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/app/Backend.h"
#include "engine/app/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/BattleManager.h"
#include "game/core/GameCentre.h"
#include "game/progress/DataManager.h"
#include "game/ui/LoadUI.h"
#include "game/ui/check2UI.h"
#include "game/ui/gameUI.h"
#include "game/ui/mainUI.h"
#include "game/ui/win2UI.h"
#include "scene/GameSession.h"

namespace {

// SDL's dummy video driver gives a real window object without a display.
class WindowPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    ink::Log::setConsole(false);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    scene::BootOptions o;
    o.memoryPrefs = true;
    o.output = scene::Output::Window;
    o.startLevel = firstLevel();
    o.boot = boot();
    // The desktop game's host: videos are overlays that the mouse can skip.
    o.host = "sim";
    session = std::make_unique<scene::GameSession>(std::move(o));
    ASSERT_TRUE(session->start());
    window = dynamic_cast<ink::WindowBackend*>(session->backend());
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override { ink::Log::setConsole(true); }
  /// Mode and level started at once; none: the game opens on its menu.
  virtual std::optional<std::pair<int, int>> firstLevel() const { return std::make_pair(0, 1); }
  /// Start at the boot screen, as the program does.
  virtual bool boot() const { return false; }

  ink::Engine& engine() { return session->engine(); }
  game::BattleManager& battle() { return *game::GameCentre::instance->battle_M; }
  // One frame the way the window runs it: events, the frame, the drawing.
  void frame() {
    window->pollEvents();
    engine().frame(ink::Engine::kVirtualFrame);
    window->draw();
  }
  void seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60); ++i) frame();
  }
  void mouse(Uint32 type, ink::Vec2 world) {
    auto* cam = game::GameCentre::instance->mainCamera->getComponent<ink::Camera>();
    ink::Vec2 px = cam->worldToScreen(world, engine().screenSize());
    // The dummy window's points are its drawable's pixels.
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = static_cast<int>(px.x);
      e.motion.y = static_cast<int>(px.y);
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<int>(px.x);
      e.button.y = static_cast<int>(px.y);
    }
    SDL_PushEvent(&e);
    frame();
  }
  // Presses and releases the left button at the centre of a UI element.
  void click(const ink::Object& element) {
    ink::PixelRect r = element.getComponent<ink::RectTransform>()->screenRect();
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = static_cast<int>(r.x + r.w / 2);
      e.button.y = static_cast<int>(r.y + r.h / 2);
      SDL_PushEvent(&e);
      frame();
    }
  }
  void loseTwice() {
    for (int restart = 1; restart <= 2; ++restart) {
      drag({{-3.6f, 3.4f}, {-2.6f, 3.4f}});
      for (int f = 0; f < 8 * 60 && !battle().lastDecision().decided; ++f) frame();
      seconds(1.6);
    }
    seconds(0.5);
  }
  // Drags the mouse along the points at 0.15 world units a frame.
  void drag(const std::vector<ink::Vec2>& points) {
    mouse(SDL_MOUSEBUTTONDOWN, points.front());
    for (size_t i = 1; i < points.size(); ++i) {
      ink::Vec2 a = points[i - 1], b = points[i];
      int steps = std::max(1, static_cast<int>(ink::distance(a, b) / 0.15f));
      for (int k = 1; k <= steps; ++k) mouse(SDL_MOUSEMOTION, a + (b - a) * (float(k) / float(steps)));
    }
    mouse(SDL_MOUSEBUTTONUP, points.back());
  }

  std::unique_ptr<scene::GameSession> session;
  ink::WindowBackend* window = nullptr;
};

TEST_F(WindowPlay, TheRecordedLineDrawnWithTheMouseWinsLevelOne) {
  std::ifstream in(INKWALL_ASSET_DIR "/solutions/battleData_dog/1.json");
  ASSERT_TRUE(in) << "level 1 has a recorded solution";
  std::vector<ink::Vec2> stroke;
  const nlohmann::json solution = nlohmann::json::parse(in);
  for (const auto& p : solution["stroke"]) stroke.push_back({p[0].get<float>(), p[1].get<float>()});
  ASSERT_GE(stroke.size(), 2u);
  frame();
  drag(stroke);
  EXPECT_TRUE(battle().drawOver) << "the mouse stroke started the battle";
  for (int f = 0; f < 8 * 60 && !battle().lastDecision().decided; ++f) frame();
  EXPECT_TRUE(battle().lastDecision().decided);
  EXPECT_TRUE(battle().lastDecision().won);
}

TEST_F(WindowPlay, AWinOpensTheStarWinScreenWhoseNextButtonPlaysLevelTwo) {
  frame();
  // Level 1's recorded line: a cap over the dog.
  drag({{-0.1f, -4}, {-0.1f, -3}, {1.1f, -3}, {1.1f, -4}});
  for (int f = 0; f < 8 * 60 && !battle().lastDecision().decided; ++f) frame();
  ASSERT_TRUE(battle().lastDecision().won);
  game::win2UI& win = *game::GameCentre::instance->win2UI;
  seconds(4);
  EXPECT_TRUE(win.object().getComponent<ink::FadeGroup>()->takesTouches);
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(win.starsFrame->child(i)->activeSelf()) << i;
  EXPECT_EQ(game::DataManager::power, 9);
  EXPECT_EQ(game::DataManager::money, 20);
  ASSERT_TRUE(win.nextBtn->activeInHierarchy());
  click(*win.nextBtn);
  seconds(0.5);
  EXPECT_EQ(battle().theCheck, 2);
  EXPECT_TRUE(battle().gameIng);
}

TEST_F(WindowPlay, LossesReplayTheLevelAndTheSecondRestartOffersTheSkip) {
  game::gameUI& hud = *game::GameCentre::instance->GameUI;
  auto skipX = [&] { return hud.nextBtn->getComponent<ink::RectTransform>()->anchoredPosition().x; };
  frame();
  const float hidden = skipX();
  for (int restart = 1; restart <= 2; ++restart) {
    // A short dash far from the dog: the bees get through.
    drag({{-3.6f, 3.4f}, {-2.6f, 3.4f}});
    ASSERT_TRUE(battle().drawOver);
    for (int f = 0; f < 8 * 60 && !battle().lastDecision().decided; ++f) frame();
    ASSERT_TRUE(battle().lastDecision().decided);
    EXPECT_FALSE(battle().lastDecision().won);
    // 1.5 s after the loss the same level is in play again.
    seconds(1.6);
    EXPECT_TRUE(battle().gameIng);
    EXPECT_EQ(battle().theCheck, 1);
    EXPECT_EQ(battle().restartNum, restart);
    if (restart == 1) {
      EXPECT_FLOAT_EQ(skipX(), hidden) << "one restart keeps the skip out of view";
    }
  }
  seconds(0.5);
  EXPECT_FLOAT_EQ(skipX(), -300) << "after the second restart the skip slides in";
}

TEST_F(WindowPlay, TheSkipVideoCanBeSkippedWithTheMouseOrWatchedToTheNextLevel) {
  game::gameUI& hud = *game::GameCentre::instance->GameUI;
  frame();
  loseTwice();
  click(*hud.nextBtn);
  ink::Object* video = engine().world().findObject("hostVideo");
  ASSERT_NE(video, nullptr) << "the skip asks the host for a video";
  click(*video->find("panel/skipBtn"));
  seconds(4);
  EXPECT_EQ(engine().world().findObject("hostVideo"), nullptr);
  EXPECT_EQ(battle().theCheck, 1) << "a skipped video grants nothing";

  click(*hud.nextBtn);
  ASSERT_NE(engine().world().findObject("hostVideo"), nullptr);
  seconds(3.2);
  EXPECT_EQ(engine().world().findObject("hostVideo"), nullptr);
  EXPECT_EQ(battle().theCheck, 2) << "a watched video skips the level";
}

// A plain start, as a player opens the game: the menu first.
class WindowMenu : public WindowPlay {
 protected:
  std::optional<std::pair<int, int>> firstLevel() const override { return std::nullopt; }
};

TEST_F(WindowMenu, PlayOpensLevelOneAndTheBackButtonsLeadToTheGridAndTheMenu) {
  game::GameCentre& root = *game::GameCentre::instance;
  seconds(0.5);
  ink::Object& menu = root.mainUI->object();
  click(*menu.find("modeFrame/mode0/play"));
  seconds(1);
  EXPECT_TRUE(battle().gameIng);
  EXPECT_EQ(battle().theCheck, 1);
  EXPECT_FALSE(menu.getComponent<ink::FadeGroup>()->takesTouches);

  click(*root.GameUI->object().find("topFrame/backBtn"));
  // The interstitial of the return from a level closes itself.
  seconds(3.5);
  EXPECT_FALSE(battle().gameIng);
  ink::Object& grid = root.check2UI->object();
  EXPECT_TRUE(grid.getComponent<ink::FadeGroup>()->takesTouches);

  click(*grid.find("topFrame/backBtn"));
  seconds(0.5);
  EXPECT_TRUE(menu.getComponent<ink::FadeGroup>()->takesTouches);
  EXPECT_FALSE(grid.getComponent<ink::FadeGroup>()->takesTouches);
}

// The program's own start: the boot screen's consent, clicked with the mouse, then the menu.
class WindowBoot : public WindowPlay {
 protected:
  std::optional<std::pair<int, int>> firstLevel() const override { return std::nullopt; }
  bool boot() const override { return true; }
};

TEST_F(WindowBoot, TheConsentClickedWithTheMouseLeadsPastTheBarToTheMenu) {
  frame();
  ink::Object* root = engine().world().findObject("LoadUI");
  ASSERT_NE(root, nullptr);
  game::LoadUI& load = *root->getComponent<game::LoadUI>();
  ASSERT_TRUE(load.agreeMent->activeInHierarchy());
  EXPECT_FALSE(load.loadingFrame->activeInHierarchy());
  ink::Object& agree = *load.agreeMent->findChild("agreen");
  click(agree);
  EXPECT_TRUE(load.agreeMent->activeInHierarchy()) << "agree waits for the tick";
  click(*load.agreeMent->findChild("kuang"));
  click(agree);
  EXPECT_FALSE(load.agreeMent->activeInHierarchy());
  EXPECT_TRUE(load.loadingFrame->activeInHierarchy());
  for (int f = 0; f < 150 && !game::GameCentre::instance; ++f) frame();
  ASSERT_NE(game::GameCentre::instance, nullptr);
  seconds(1);
  EXPECT_TRUE(game::GameCentre::instance->mainUI->object().getComponent<ink::FadeGroup>()->takesTouches);
}

}  // namespace
