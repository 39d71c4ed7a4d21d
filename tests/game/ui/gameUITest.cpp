/*
 * Runs the battle HUD on a started level and checks its star bar, skip offer, tutorials, fades,
 * result pictures, hints, buttons and goal labels. The fixture's start() picks mode, level, screen
 * and language; each test then acts on the HUD or the battle and steps engine time just past the
 * tween or timer concerned. Many waits are 0.35 s because the HUD fades in over 0.3 s, takes no
 * touches until then and picks its tutorial only afterwards. Tables of cases cover behaviour that
 * depends on the level, the screen shape or the language.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/time/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameContext.h"
#include "game/progress/DataManager.h"
#include "game/ui/gameUI.h"
#include "game/core/GameCentreTestAccess.h"
#include "game/ui/HudScene.h"
#include "game/ui/TipUI.h"

namespace hud_test {
namespace {

// One line length with the stars, bar width and lost markers it must give. The width is the bar's
// fraction times its full 518.
struct StarCase {
  // Line length in tenths of a world unit, the unit of the thresholds in starLineNum.
  int num;
  int stars;
  float width;
  // lostThird is checked against dark(0) and lostSecond against dark(1), so the markers run from
  // the third star down.
  bool lostThird, lostSecond;
};

// t0 20, t1 40, t2 60: the bar starts at 0.99, meets 0.66 and 0.33 at the thresholds and is not clamped.
const StarCase kStarCases[] = {
    {0, 3, 0.99f * 518, false, false},  {20, 3, 0.66f * 518, false, false}, {21, 2, 333.33f, true, false},
    {40, 2, 0.33f * 518, true, false},  {41, 1, 162.39f, true, true},      {60, 1, 0, true, true},
    {70, 1, -85.47f, true, true},
};

TEST_F(HudScene, StarBarFollowsTheLineLengthAgainstTheThresholds) {
  start({});
  ASSERT_EQ(battle().starLineNum, (std::array<int, 3>{20, 40, 60}));
  // Thresholds are inclusive: 20 keeps three stars and 21 drops to two. Between thresholds the bar
  // is linear, so 21 is one twentieth of the way from 0.66 to 0.33, and 0.6435 * 518 = 333.33.
  // Past 60 the same slope goes on below zero: 70 gives -0.165 * 518 = -85.47.
  for (const StarCase& c : kStarCases) {
    SCOPED_TRACE("num " + std::to_string(c.num));
    ui().setStarLineFrame();
    ui().freshStarLine(c.num);
    EXPECT_EQ(ui().starNum, c.stars);
    auto* bar = process()->getComponent<ink::RectTransform>();
    EXPECT_NEAR(bar->size().x, c.width, 0.01f);
    EXPECT_FLOAT_EQ(bar->size().y, 37);
    EXPECT_EQ(dark(0)->activeSelf(), c.lostThird);
    EXPECT_EQ(dark(1)->activeSelf(), c.lostSecond);
    EXPECT_FALSE(dark(2)->activeSelf()) << "the last star is never lost";
    // A bar of no length (or less) draws nothing rather than a mirrored sliver.
    EXPECT_EQ(process()->getComponent<ink::Image>()->enabled(), c.width > 0);
  }
}

TEST_F(HudScene, LostStarMarkersStayOnUntilTheLevelIsBuiltAgain) {
  start({});
  // A length of 41 loses two stars and 21 alone would lose one. Going back to the shorter length
  // must not give the second star's marker back.
  ui().freshStarLine(41);
  ui().freshStarLine(21);
  EXPECT_TRUE(dark(0)->activeSelf());
  EXPECT_TRUE(dark(1)->activeSelf());

  battle().restartGame();
  EXPECT_FALSE(dark(0)->activeSelf());
  EXPECT_FALSE(dark(1)->activeSelf());
  EXPECT_EQ(ui().starNum, 3);
  // A rebuilt level shows the full 518. The first report of a length, even 0, brings the bar to
  // 0.99 * 518 = 512.82.
  EXPECT_FLOAT_EQ(process()->getComponent<ink::RectTransform>()->size().x, 518);
}

TEST_F(HudScene, TheDrawnLineReportsItsLengthToTheStarBar) {
  start({});
  engine().runSeconds(0.4);
  // 3 world units of stroke: 30 tenths, past t0 (20) but not t1 (40).
  pressBoard({-2, 1});
  // Twenty moves of 0.15 take the stroke from x = -2 to x = 1. The count of stars then shows that
  // the battle passes the length on to the HUD, since the test never calls freshStarLine itself.
  for (int i = 1; i <= 20; ++i) moveOnBoard({-2 + 0.15f * float(i), 1});
  EXPECT_EQ(ui().starNum, 2);
  EXPECT_TRUE(dark(0)->activeSelf());
  EXPECT_FALSE(dark(1)->activeSelf());
}

// The button waits at x = -460 and slides to -300 on the second restart. The third restart checks
// that the slide neither starts over nor adds a further step.
TEST_F(HudScene, SkipOfferSlidesInAfterTheSecondRestartAndKeepsItsPlace) {
  start({.level = kFirst});
  ASSERT_TRUE(ui().nextBtn->activeSelf());
  EXPECT_EQ(anchored(ui().nextBtn), (Vec2{-460, -350}));

  ink::LogCapture log;
  battle().restartGame();
  engine().runSeconds(0.3);
  EXPECT_EQ(anchored(ui().nextBtn), (Vec2{-460, -350})) << "one failed try is not enough";
  EXPECT_FALSE(log.contains("nextshow"));

  battle().restartGame();
  engine().runSeconds(0.3);
  // Counting the log line, not just finding it, shows that the offer was triggered once.
  EXPECT_EQ(log.count("nextshow"), 1);
  EXPECT_EQ(anchored(ui().nextBtn), (Vec2{-300, -350}));

  battle().restartGame();
  engine().runSeconds(0.3);
  EXPECT_EQ(anchored(ui().nextBtn).x, -300);
}

TEST_F(HudScene, NoSkipOnTheLastLevelOfAMode) {
  for (int mode : {0, 1}) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    start({.mode = mode, .level = kLast});
    EXPECT_FALSE(ui().nextBtn->activeSelf());
  }
}

// One level with the tutorial expected on it. A case without a path skips the part that follows
// the hand, so its empty loopId is not looked up.
struct GuideCase {
  const char* name;
  int mode;
  int level;
  // Which frame shows (nullptr: none), the loop's id, and the hand's path (empty: it does not move).
  ink::Object* game::gameUI::*frame;
  const char* loopId;
  std::vector<Vec2> path;
  // Time for the hand to go from one corner to the next; it sets how long the test follows the
  // hand.
  float secondsPerLeg = 0;
};

class Tutorials : public HudScene, public ::testing::WithParamInterface<GuideCase> {};

// Goes through a tutorial's life: hidden during the fade, the right frame alone after it, the hand
// looping along its path, and everything stopped by the first press on the board. Levels without a
// tutorial take the same route, with expected left null, and must show no frame at all.
TEST_P(Tutorials, ShowAfterTheFadeAndStopWhenAStrokeStarts) {
  const GuideCase& c = GetParam();
  start({.mode = c.mode, .level = c.level});
  ink::Object* frames[] = {ui().guideFrame, ui().guide2Frame, ui().guide1Frame};
  ink::Object* expected = c.frame ? ui().*c.frame : nullptr;
  for (ink::Object* f : frames) EXPECT_FALSE(f->activeSelf()) << "chosen only once the HUD has faded in";

  // The fade takes 0.3 s; step to the frame that picks the tutorial, where the hand is at its start.
  for (int i = 0; i < 24 && !(expected && expected->activeSelf()); ++i) engine().runFrames(1);
  for (ink::Object* f : frames) EXPECT_EQ(f->activeSelf(), f == expected) << f->name();
  if (!c.path.empty()) {
    // Follow one pass of the hand: it must pass every corner in order, then start over.
    ink::Object* hand = expected->child(1);
    size_t next = 0;
    // One leg's time is allowed per corner, one more than the legs between them. Mode0Level1 has 4
    // corners at 1 s, so 240 frames for three legs that need 180; Mode0Level26 has 6 at 0.5 s, so
    // 180 frames for 150.
    const int passFrames = int(60 * c.secondsPerLeg * float(c.path.size()));
    for (int i = 0; i < passFrames && next < c.path.size(); ++i) {
      // next moves on only when the hand comes within 1 unit of the corner now due, so corners
      // passed out of order do not count. The position is read before the frame is stepped,
      // because the first corner is where the hand stands at the start.
      if (ink::distance(anchored(hand), c.path[next]) < 1) ++next;
      engine().runFrames(1);
    }
    EXPECT_EQ(next, c.path.size()) << "the hand missed corner " << next;
    // A tween that ran the path just once would have ended by now, so finding it still running
    // proves the loop.
    engine().runSeconds(3.2);
    EXPECT_TRUE(engine().tweens().isRunning(c.loopId)) << "the hand loops while the tutorial shows";
  }

  pressBoard({0, 1});
  for (ink::Object* f : frames) EXPECT_FALSE(f->activeSelf()) << f->name();
  // Both loop ids are checked in each case, whichever tutorial was showing, because a loop left
  // running would go on moving a hidden hand.
  EXPECT_FALSE(engine().tweens().isRunning("guide0"));
  EXPECT_FALSE(engine().tweens().isRunning("guide2"));
}

INSTANTIATE_TEST_SUITE_P(
    Levels, Tutorials,
    ::testing::Values(GuideCase{"Mode0Level1", 0, kFirst, &game::gameUI::guideFrame, "guide0",
                                {{-100, -400}, {-100, -200}, {180, -200}, {180, -400}}, 1.0f},
                      GuideCase{"Mode0Level26", 0, kLast, &game::gameUI::guide2Frame, "guide2",
                                {{-250, -400}, {-80, -400}, {-80, -250}, {70, -250}, {70, -400}, {240, -400}}, 0.5f},
                      GuideCase{"Mode1Level1", 1, kFirst, &game::gameUI::guide1Frame, "", {}},
                      GuideCase{"Mode0Level2", 0, kPlain, nullptr, "", {}},
                      GuideCase{"Mode2Level1", 2, kFirst, nullptr, "", {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(HudScene, ShowFadesInForTheCurrentLevel) {
  start({.level = kPlain, .firstFrame = false});
  // Puts the coin frame on and the hint button off, the opposite of what the HUD must show, so the
  // checks after the fade prove that showGameUI() sets both itself.
  ui().coinTopFrame->setActive(true);
  ui().showResoulPIc(false, false);
  ui().showTipButton(false);
  ui().showGameUI();
  EXPECT_FALSE(fade().takesTouches) << "touches wait for the fade";

  engine().runSeconds(0.35);
  EXPECT_FLOAT_EQ(fade().alpha, 1);
  EXPECT_TRUE(fade().takesTouches);
  EXPECT_FALSE(ui().coinTopFrame->activeSelf());
  EXPECT_TRUE(ui().tipBtn1->activeSelf());
  EXPECT_FALSE(ui().resoulFrame->child(0)->activeSelf());
  EXPECT_FALSE(ui().resoulFrame->child(1)->activeSelf());
  EXPECT_EQ(ui().checkLabel->text, "2");
}

TEST_F(HudScene, HiedFadesOutButStaysActiveHideDeactivatesAtOnce) {
  start({.level = kFirst});
  engine().runSeconds(0.35);
  ASSERT_TRUE(ui().guideFrame->activeSelf());

  ui().hiedGameUI();
  EXPECT_FALSE(fade().takesTouches);
  EXPECT_FALSE(ui().guideFrame->activeSelf());
  // The fade-out is shorter than the fade-in: alpha is 0 after 0.15 s. The object stays active at
  // that point, unlike after hideGameUI(), which switches it off without a fade.
  engine().runSeconds(0.15);
  EXPECT_FLOAT_EQ(fade().alpha, 0);
  EXPECT_TRUE(ui().object().activeSelf());

  ui().showGameUI();
  engine().runSeconds(0.35);
  EXPECT_FLOAT_EQ(fade().alpha, 1);

  ui().hideGameUI();
  EXPECT_FALSE(ui().object().activeSelf());
  EXPECT_FALSE(fade().takesTouches);
}

TEST_F(HudScene, BattleSwapsTheHintForTheCountdownAndEndsWithAResultPicture) {
  start({});
  engine().runSeconds(0.35);
  ink::Object* timer = battle().timerTip;
  battle().startBattle();
  EXPECT_FALSE(ui().tipBtn1->activeSelf());
  EXPECT_TRUE(timer->activeSelf());
  EXPECT_EQ(timer->findChild("num")->getComponent<ink::Text>()->text, "6");
  // The count-down starts at 6, so just after one second the label reads 5 and the ring is filled
  // to 5/6 or slightly less. The small margin allows for float rounding.
  engine().runSeconds(1.05);
  EXPECT_EQ(timer->findChild("num")->getComponent<ink::Text>()->text, "5");
  EXPECT_LE(timer->findChild("yuan")->getComponent<ink::Image>()->fillAmount, 5.0f / 6.0f + 1e-3f);

  battle().gameLose();
  ink::Object* lose = ui().resoulFrame->child(1);
  EXPECT_TRUE(lose->activeSelf());
  // The losing picture appears at double size and shrinks to 1 within 0.25 s. The winning one,
  // further down, keeps its size and fills from 0 to 1 instead.
  EXPECT_FLOAT_EQ(lose->localScale().x, 2);
  engine().runSeconds(0.25);
  EXPECT_FLOAT_EQ(lose->localScale().x, 1);

  // The replay 1.5 s after the loss shows the HUD for drawing again.
  engine().runSeconds(1.3);
  EXPECT_FALSE(lose->activeSelf());
  EXPECT_TRUE(ui().tipBtn1->activeSelf());
  EXPECT_FALSE(timer->activeSelf());

  // The loss has been replayed by now, 1.55 s after it, so a new battle can be started in the same
  // scene and won.
  battle().startBattle();
  battle().gameWin();
  auto* win = ui().resoulFrame->child(0)->getComponent<ink::Image>();
  EXPECT_TRUE(win->object().activeSelf());
  EXPECT_FLOAT_EQ(win->fillAmount, 0);
  engine().runSeconds(0.25);
  EXPECT_FLOAT_EQ(win->fillAmount, 1);
}

// A screen size and whether the bottom bar must move to y = 180 on it.
struct ScreenCase {
  const char* name;
  Vec2 screen;
  bool lowered;
};

class BottomBar : public HudScene, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(BottomBar, ShortScreensLowerItTallOnesKeepIt) {
  start({.screen = GetParam().screen, .firstFrame = false});
  // The position is read before the first frame runs, because that frame is where the bar is
  // adjusted. With the frame already run, the tall case would compare the moved position with
  // itself.
  const Vec2 before = anchored(ui().downFrame);
  engine().runFrames(1);
  EXPECT_EQ(anchored(ui().downFrame), (GetParam().lowered ? Vec2{0, 180} : before));
}

// 800 / 400 is a ratio of 2 and keeps the layout's position; 800 / 450 is about 1.78 and lowers
// the bar.
INSTANTIATE_TEST_SUITE_P(Screens, BottomBar,
                         ::testing::Values(ScreenCase{"TwiceAsTall", {400, 800}, false},
                                           ScreenCase{"SixteenByNine", {450, 800}, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(HudScene, AHintKeyIsSpentOnlyWhenThereIsOne) {
  start({.level = kPlain});
  std::vector<std::string> calls;
  // The recording SDK replaces the one in use, and its calls land in the local vector, which the
  // test reads after each action.
  game::Platform_SDK::Instance().initSDK(std::make_unique<ReportingSdk>(calls));

  game::DataManager::keyNum = 0;
  ui().keyShowTip();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(game::DataManager::keyNum, 0);

  game::DataManager::keyNum = 1;
  ui().keyShowTip();
  // The report names the way the hint was paid for, then the mode and the level: key, mode 0,
  // level 2.
  EXPECT_EQ(calls, (std::vector<std::string>{"reportVideo battle getTip_key_0_2 0"}));
  EXPECT_EQ(game::DataManager::keyNum, 0);
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(session().prefs().getInt("keyNum", -1), 0);

  // Out of keys, the hint button asks for a video instead (once the hint picture is closed).
  engine().runSeconds(1.3);
  game::GameCentre::instance->TipUI->hideTipUI();
  engine().runSeconds(0.35);
  pressUi(ui().tipBtn1);
  release();
  EXPECT_EQ(calls.back(), "video battle getTip_video_0_2 1");
  EXPECT_EQ(game::DataManager::keyNum, 0);
}

TEST_F(HudScene, TheHintReminderBadgeShowsDuringALevelUntilTheHintIsUsed) {
  start({});
  ink::Object* badge = ui().tipBtn1->findChild("tip");
  ASSERT_FALSE(badge->activeSelf());
  // Leaves one second on the reminder's count-down, so the badge is due within the next 1.05 s
  // without waiting out the full 120.
  game::GameCentreTestAccess::setKeyTip(*game::GameCentre::instance, 1);
  engine().runSeconds(1.05);
  EXPECT_TRUE(badge->activeSelf());

  ui().clickTip();
  EXPECT_FALSE(badge->activeSelf());
  EXPECT_EQ(game::GameCentre::instance->keyTipSecondsLeft(), 120) << "the reminder is armed again";
}

TEST_F(HudScene, ButtonsClickWithTheirSoundAndReachTheirOperations) {
  start({});
  engine().runSeconds(0.35);
  auto& audio = dynamic_cast<ink::SilentAudioOutput&>(engine().audio());
  // Drops the sounds made while the level started, so that the counts below cover the three button
  // presses alone.
  audio.clear();

  ui().ShowTips();
  ink::Object* ok = ui().PowerTip->find("panel/okBtn");
  ink::LogCapture log;
  pressUi(ok);
  EXPECT_FLOAT_EQ(ok->localScale().x, 0.95f) << "pressed buttons shrink";
  release();
  EXPECT_FLOAT_EQ(ok->localScale().x, 1);
  EXPECT_FALSE(ui().PowerTip->activeSelf());
  EXPECT_TRUE(log.contains("QQQ"));
  EXPECT_EQ(audio.count("btn"), 1);

  pressUi(ui().object().find("topFrame/restartBtn"));
  release();
  EXPECT_EQ(battle().restartNum, 1);

  // The back button comes last because it ends the battle and hides the HUD, which leaves nothing
  // to press.
  pressUi(ui().object().find("topFrame/backBtn"));
  release();
  EXPECT_FALSE(battle().gameIng);
  EXPECT_FALSE(ui().object().activeSelf());
  EXPECT_EQ(audio.count("btn"), 3);
}

// Reads the expected text straight from the language file, so the tests hold no copy of the
// wording. The dotted key is looked up as one flat name, and a missing file or key throws, which
// fails the test instead of comparing empty strings.
std::string textOf(const std::string& file, const std::string& key) {
  std::ifstream in(game::GameContext::dataPath / "i18n" / file);
  return nlohmann::json::parse(in).at(key).get<std::string>();
}

// A level and language with the label expected: shown is the child's index in aimLabelFrame, key
// its entry in the language file.
struct GoalCase {
  const char* name;
  const char* language;
  int mode;
  int level;
  size_t shown;
  const char* key;
};

class GoalLabels : public HudScene, public ::testing::WithParamInterface<GoalCase> {};

TEST_P(GoalLabels, OnlyTheLevelsGoalShowsInThePlayersLanguage) {
  const GoalCase& c = GetParam();
  start({.mode = c.mode, .level = c.level, .language = c.language});
  ink::Object* labels = ui().aimLabelFrame;
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(labels->child(i)->activeSelf(), i == c.shown) << "label " << i;
  const std::string shown = labels->child(c.shown)->getComponent<ink::Text>()->text;
  const bool chinese = std::string(c.language) == "zh-CN";
  EXPECT_EQ(shown, textOf(chinese ? "zh-CN.json" : "en.json", c.key));
  // Guards against a Chinese entry that merely repeats the English text, which the comparison
  // above would accept.
  if (chinese) {
    EXPECT_NE(shown, textOf("en.json", c.key));
  }
}

// Mode 1 shows label 2 for both of its levels here, while kBone gives label 1 in modes 0 and 3.
// The goal therefore depends on the mode as well as on what the level holds.
INSTANTIATE_TEST_SUITE_P(
    Languages, GoalLabels,
    ::testing::Values(GoalCase{"EnglishDog", "en", 0, kBees, 0, "hud.goal.protect"},
                      GoalCase{"EnglishNoBees", "en", 4, kPlain, 3, "hud.goal.safe"},
                      GoalCase{"EnglishBone", "en", 0, kBone, 1, "hud.goal.bone"},
                      GoalCase{"EnglishStings", "en", 1, kBone, 2, "hud.goal.sting"},
                      GoalCase{"ChineseDog", "zh-CN", 0, kBees, 0, "hud.goal.protect"},
                      GoalCase{"ChineseNoBees", "zh-CN", 0, kPlain, 3, "hud.goal.safe"},
                      GoalCase{"ChineseBone", "zh-CN", 3, kBone, 1, "hud.goal.bone"},
                      GoalCase{"ChineseStings", "zh-CN", 1, kPlain, 2, "hud.goal.sting"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace hud_test
