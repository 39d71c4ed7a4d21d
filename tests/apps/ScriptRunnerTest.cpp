/*
 * Plays short scripts on a real game session and checks the runner's exit code and the message it
 * writes. play does the whole round: it parses the text, starts a session, runs an optional hook,
 * runs the commands, then runs a second hook before the session is destroyed. Hooks set up what a
 * script cannot, such as an open advertisement or an extra list on the canvas. The last two tests
 * need no session: they call the runner's static lookups on a small hand-built World.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "apps/Script.h"
#include "apps/ScriptRunner.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/core/GameContext.h"
#include "game/platform/Platform_SDK.h"
#include "scene/GameSession.h"

namespace {

struct Outcome {
  int code = -1;
  std::string message;
};

scene::BootOptions levelOne(const std::string& host = "sim") {
  scene::BootOptions o;
  o.memoryPrefs = true;
  o.host = host;
  // Mode 0, level 1; the same pair shows up in the log as startGame_0_1.
  o.startLevel = std::make_pair(0, 1);
  return o;
}

// Plays `text` on a session at level 1 of mode 0; `before` runs once the session has started,
// `after` once the script has run (while the session still exists).
Outcome play(const std::string& text, scene::BootOptions options = levelOne(),
             const std::function<void()>& before = {}, const std::function<void()>& after = {}) {
  const script::Parsed parsed = script::parse(text);
  // EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
  // returns an Outcome.
  EXPECT_FALSE(parsed.error) << parsed.error->message;
  scene::GameSession session(std::move(options));
  std::ostringstream err;
  ScriptRunner runner(session, "flow.script", err);
  EXPECT_TRUE(session.start());
  // The hooks reach the game through its global context and the platform singleton, so they may
  // run only after start has succeeded.
  if (before) before();
  Outcome out;
  out.code = runner.run(parsed.commands);
  out.message = err.str();
  if (after) after();
  return out;
}

TEST(ScriptRunner, AScriptWhoseExpectationsHoldSaysNothing) {
  // A dash stands for absence: no stored preference, or no screen. The second startGame_0_1 needs
  // a new log line, written by the restart, because a line that has been matched does not count
  // again.
  const Outcome out = play(
      "wait 1\n"
      "expect GameUI visible\n"
      "expect-screen GameUI\n"
      "expect-text GameUI/checkLabel 1\n"
      "expect-pref power 10\n"
      "expect-pref agreed -\n"
      "expect-log startGame_0_1\n"
      "tap restartBtn\n"
      "expect-log resGameClick_0_1\n"
      "expect-log startGame_0_1\n"
      "tap backMain\n"
      "expect GameUI inactive\n"
      "expect-screen -\n");
  EXPECT_EQ(out.code, 0);
  EXPECT_EQ(out.message, "");
}

struct Failure {
  std::string script;
  std::string message;
};

TEST(ScriptRunner, EachFailureNamesTheLineWhatWasExpectedAndWhatWasFound) {
  const std::vector<Failure> cases = {
      {"expect GameUI inactive", "flow.script:1: expected GameUI inactive, got active\n"},
      {"# comment\n\nexpect nothing visible", "flow.script:3: expected nothing visible, got no object named nothing\n"},
      {"expect-text checkLabel 9", "flow.script:1: expected checkLabel text \"9\", got \"1\"\n"},
      {"expect-text BattleManager 1", "flow.script:1: expected BattleManager text \"1\", got no text on BattleManager\n"},
      {"expect-pref power 3", "flow.script:1: expected pref power \"3\", got \"10\"\n"},
      {"expect-pref nokey 1", "flow.script:1: expected pref nokey \"1\", got -\n"},
      {"wait 1\nexpect-screen mainUI", "flow.script:2: expected screen mainUI, got GameUI\n"},
      {"expect-log resGameClick",
       "flow.script:1: expected a log line containing \"resGameClick\", got none among "},
      {"wait 1\ntap restartBtn\nexpect-log resGameClick\nexpect-log resGameClick",
       "flow.script:4: expected a log line containing \"resGameClick\", got none among "},
      {"wait-until lose active 0.5", "flow.script:1: expected lose active within 0.5 s, got inactive\n"},
      {"tap noSuchThing",
       "flow.script:1: expected a visible UI element named noSuchThing or a button running \"noSuchThing\", got none\n"},
      // The skip button waits out of view until the second replay.
      {"wait 1\ntap nextCheck", "flow.script:2: expected Canvas/GameUI/downFrame/nextSlot/nextBtn to take the press at ("},
      {"wait 1\ntap nextBtn", "), got a point off the screen\n"},
      {"wait 1\ndrag nextBtn 100,0", "), got a point off the screen\n"},
      {"drag noSuchList 0,100", "flow.script:1: expected a visible UI element named noSuchList, got none\n"},
      {"screenshot x.png", "flow.script:1: expected a picture in x.png, got a session that draws nothing\n"},
  };
  for (const Failure& c : cases) {
    SCOPED_TRACE(c.script);
    const Outcome out = play(c.script);
    EXPECT_EQ(out.code, 1);
    EXPECT_NE(out.message.find(c.message), std::string::npos) << out.message;
  }
}

TEST(ScriptRunner, ATapFailsWhereAnOverlayWouldTakeThePress) {
  // The advertisement is opened before the script starts, so its dimmed layer lies over the board
  // when the tap comes. The button still exists and is visible, but the press would land on
  // hostVideo/dim, and the runner reports that instead of pressing the button anyway.
  const Outcome out = play("wait 1\ntap restartBtn", levelOne(), [] {
    game::Platform_SDK::Instance().ShowRewardedVideoAd(game::rewardCallback_Delegate::Target::fn([] {}), "battle",
                                                       "skipCheck_video_0_1", "1");
  });
  EXPECT_EQ(out.code, 1);
  EXPECT_NE(out.message.find("flow.script:2: expected Canvas/GameUI/topFrame/restartBtn to take the press at ("),
            std::string::npos)
      << out.message;
  EXPECT_NE(out.message.find("), got hostVideo/dim\n"), std::string::npos) << out.message;
}

TEST(ScriptRunner, ADragMovesTheFingerByDesignPixels) {
  // The first hook fills this pointer and the second reads through it while the world still
  // exists. After play returns the object is gone, so the position is copied into moved.
  ink::RectTransform* content = nullptr;
  // Start values that fail both checks below if the position is never read.
  ink::Vec2 moved{-1, -1};
  const Outcome out = play("drag list 0,150\n", levelOne(), [&content] {
    ink::World& world = game::GameContext::engine->world();
    ink::Object* list = world.createObject("list", world.findObject("Canvas"));
    list->addComponent<ink::RectTransform>()->sizeDelta = {400, 400};
    auto* view = list->addComponent<ink::ScrollView>();
    // Without limits on the movement and without inertia after release, the content moves exactly
    // as far as the finger. Otherwise clamping or drift would change the 150 pixels.
    view->movement = ink::ScrollMovement::Unrestricted;
    view->inertia = false;
    ink::Object* rows = world.createObject("rows", list);
    content = rows->addComponent<ink::RectTransform>();
    content->sizeDelta = {400, 1200};
    view->content = content;
  }, [&] { moved = content->anchoredPosition(); });
  EXPECT_EQ(out.code, 0) << out.message;
  // A drag of 0,150 raises the content's y by 150 and leaves x alone.
  EXPECT_NEAR(moved.y, 150, 1);
  EXPECT_NEAR(moved.x, 0, 1e-3);
}

TEST(ScriptRunner, HostSimulatorCommandsNeedTheSimulator) {
  for (const char* line : {"video skip", "network off"}) {
    SCOPED_TRACE(line);
    const Outcome out = play(line, levelOne("none"));
    EXPECT_EQ(out.code, 1);
    // The message repeats the host name from the boot options, here "none".
    EXPECT_EQ(out.message, "flow.script:1: expected the desktop host simulator (--host sim), got \"none\"\n");
  }
}

TEST(ScriptRunner, TheGameQuittingStopsCommandsThatRunFrames) {
  const Outcome out = play("wait 0.1\nexpect-pref power 10\nwait 1", levelOne(),
                           [] { game::Platform_SDK::Instance().CloseGame(); });
  EXPECT_EQ(out.code, 1);
  EXPECT_EQ(out.message, "flow.script:1: expected the game running, got it quit\n");
}

TEST(ScriptRunner, NamesFindDescendantsActiveObjectsFirst) {
  ink::World world;
  ink::Object* a = world.createObject("a");
  // Made before the active x, so a search that took the first match in creation order would return
  // this one for "a/x".
  ink::Object* hiddenX = world.createObject("x", world.createObject("b", a));
  hiddenX->setActive(false);
  ink::Object* x = world.createObject("x", world.createObject("c", a));
  // A root object of the same name; it has no ancestor a and must not match "a/x".
  world.createObject("x");
  // A path may skip levels: x sits below c, which the path does not mention.
  EXPECT_EQ(ScriptRunner::find(world, "a/x"), x);
  // An inactive object is still found when no active one fits the path.
  EXPECT_EQ(ScriptRunner::find(world, "a/b/x"), hiddenX);
  // The parts must follow the tree from ancestor to descendant, and b lies below a.
  EXPECT_EQ(ScriptRunner::find(world, "b/a/x"), nullptr);
  EXPECT_EQ(ScriptRunner::find(world, "c"), x->parent());
}

TEST(ScriptRunner, TheTopScreenIsTheLastDrawnFadeGroupThatTakesTouches) {
  ink::World world;
  ink::Object* canvas = world.createObject("Canvas");
  canvas->addComponent<ink::Canvas>();
  ink::Object* menu = world.createObject("mainUI", canvas);
  menu->addComponent<ink::FadeGroup>();
  ink::Object* dialog = world.createObject("TipUI", menu);
  auto* fade = dialog->addComponent<ink::FadeGroup>();
  // The dialog is a child of the menu and is drawn after it, so it is on top while both take
  // touches.
  EXPECT_EQ(ScriptRunner::topScreen(world), dialog);
  fade->takesTouches = false;
  EXPECT_EQ(ScriptRunner::topScreen(world), menu);
  fade->takesTouches = true;
  // Full transparency rules a group out just as refusing touches does, so the menu is on top
  // again.
  fade->alpha = 0;
  EXPECT_EQ(ScriptRunner::topScreen(world), menu);
  // Switching off the menu takes the dialog below it out as well, which leaves no screen at all.
  menu->setActive(false);
  EXPECT_EQ(ScriptRunner::topScreen(world), nullptr);
}

}  // namespace
