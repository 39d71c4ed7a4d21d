// The in-game HUD's layout, in design pixels of the 750 x 1334 canvas (origin at the centre, y up).
// The board fills the middle (world y -5..5 is design y -439..439 on every screen shape), so the HUD
// keeps to the top band and the bottom bar; only tutorials, result pictures and the stamina tip lie over it.
#include "scene/Hud.h"

#include "scene/Layout.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BattleManager.h"
#include "game/ui/LocalizedText.h"
#include "game/ui/btnSoundPlay.h"
#include "game/ui/gameUI.h"

namespace scene {
namespace {

using ink::Object;
using ink::Vec2;

using namespace layout;

// Rows of the top band, from the top edge; the star bar ends 30 px above the board on a 16:9 screen.
constexpr float kRowButtons = -78;
constexpr float kRowStars = -168;
// The bottom bar: its top edge sits this far above the bottom on tall screens (fixScreen lowers it
// on shorter ones); its controls are centred 75 px below that edge, 75 px in from the sides.
constexpr float kDownBarHeight = 150;
constexpr float kDownBarRaised = 240;
constexpr float kDownBarLowered = 180;
constexpr float kBarRow = -75;
constexpr float kSideInset = 75;
constexpr Vec2 kSideButton{120, 112};
// The star bar: the fill is 518 wide inside the 560 frame, and the stars sit where the bar's end
// stands when each is lost (0.66 and 0.33 of the fill) plus the last one at its start.
constexpr float kFillWidth = 518;
constexpr float kFillHeight = 37;
constexpr float kStarAt[3] = {0.66f, 0.33f, 0.0f};
// The hand paths are fixed numbers; this shift of their frames puts the level-1 roof on its platform
// (design y -263), centred over its dog (design x -44).
constexpr Vec2 kGuideShift{-84, 137};
// The fingertip of hand_pointer (120 x 140) is the point that follows the path.
constexpr Vec2 kFingertip{47.0f / 120.0f, 1 - 6.0f / 140.0f};

void buildTopBand(Object& root, game::gameUI& ui, game::BattleManager& battle) {
  Object* top = band(root, "topFrame", 1, 228, {});

  button(*top, "backBtn", "btn_back", {96, 96}, {kSideInset, kRowButtons}, kTopLeft,
         ink::Delegate<>::Target::bind(&battle, &game::BattleManager::backMain), "backMain", ink::ImageType::Simple);
  button(*top, "restartBtn", "btn_restart", {96, 96}, {-kSideInset, kRowButtons}, kTopRight,
         ink::Delegate<>::Target::bind(&battle, &game::BattleManager::clickRestart), "clickRestart",
         ink::ImageType::Simple);

  Object* plate = element(*top, "levelFrame", {250, 76}, {0, kRowButtons}, kTop);
  picture(*plate, "hud_plate", ink::ImageType::Sliced);
  ink::Text* caption = localized(*plate, "caption", "hud.level", 30, {130, 60}, {-61, 0});
  caption->hAlign = ink::HAlign::Right;
  Object* number = element(*plate, "checkLabel", {100, 60}, {64, 0});
  ui.checkLabel = label(*number, 40, ink::HAlign::Left);

  // Hidden while a level is played (showGameUI); nothing in the HUD fills its count.
  Object* coins = element(*top, "coinTopFrame", {116, 56}, {187, kRowButtons}, kTopLeft);
  picture(*coins, "hud_plate", ink::ImageType::Sliced);
  pictureElement(*coins, "icon", "icon_coin", {44, 44}, {-34, 0});
  label(*element(*coins, "num", {60, 50}, {22, 0}), 26);
  coins->setActive(false);
  ui.coinTopFrame = coins;

  Object* bar = element(*top, "starLineFrame", {560, 64}, {0, kRowStars}, kTop);
  picture(*bar, "starbar_frame", ink::ImageType::Sliced);
  Object* mask = element(*bar, "mask", {kFillWidth, kFillHeight}, {-kFillWidth / 2, 0}, kCentre, {0, 0.5f});
  Object* process = element(*mask, "process", {kFillWidth, kFillHeight}, {}, {0, 0.5f}, {0, 0.5f});
  ui.fullBarSize = {kFillWidth, kFillHeight};
  picture(*process, "starbar_fill", ink::ImageType::Sliced);
  Object* stars = element(*bar, "stars", {kFillWidth, 64}, {});
  Object* dark = element(*bar, "dark", {kFillWidth, 64}, {});
  for (int i = 0; i < 3; ++i) {
    const Vec2 at{-kFillWidth / 2 + kFillWidth * kStarAt[i], 2};
    pictureElement(*stars, "star" + std::to_string(i), "star_full", {62, 62}, at);
    pictureElement(*dark, std::to_string(i), "star_empty", {62, 62}, at)->setActive(false);
  }
  ui.starLineFrame = bar;
}

ink::Object* buildDownBar(Object& root, game::gameUI& ui, game::BattleManager& battle) {
  Object* down = band(root, "downFrame", 0, kDownBarHeight, {0, kDownBarRaised});
  ui.downFrame = down;
  ui.shortScreenDownFrame = {0, kDownBarLowered};

  Object* aim = element(*down, "aimLabelFrame", {420, 100}, {0, kBarRow}, kTop);
  picture(*aim, "hud_plate", ink::ImageType::Sliced);
  for (const char* goal : {"protect", "bone", "sting", "safe"}) {
    localized(*aim, goal, std::string("hud.goal.") + goal, 28, {396, 90}, {})->object().setActive(false);
  }
  ui.aimLabelFrame = aim;

  Object* tip = button(*down, "tipBtn1", "btn_plate_yellow", kSideButton, {-kSideInset, kBarRow}, kTopRight,
                       ink::Delegate<>::Target::bind(&ui, &game::gameUI::clickTip), "clickTip");
  pictureElement(*tip, "logo", "icon_bulb", {64, 64}, {0, 12});
  localized(*tip, "label", "hud.hint", 26, {116, 34}, {0, -34});
  Object* key = element(*tip, "key", {84, 42}, {-38, 62});
  picture(*key, "hud_plate", ink::ImageType::Sliced);
  pictureElement(*key, "icon", "icon_key", {36, 36}, {-20, 0});
  label(*element(*key, "num", {44, 36}, {18, 0}), 22);
  pictureElement(*tip, "video", "icon_video", {44, 44}, {-48, 56});
  pictureElement(*tip, "tip", "tip_badge", {36, 36}, {52, 50})->setActive(false);
  ui.tipBtn1 = tip;

  // Drawing and the battle never overlap, so the countdown takes the hint button's place.
  Object* timer = element(*down, "timerTip", {140, 140}, {-kSideInset, kBarRow}, kTopRight);
  picture(*timer, "timer_badge");
  ink::Image* ring = picture(*element(*timer, "yuan", {140, 140}, {}), "timer_ring", ink::ImageType::Filled);
  ring->fillMethod = ink::FillMethod::Radial360;
  ring->fillOrigin = ink::FillOrigin::Top;
  ink::Text* num = label(*element(*timer, "num", {110, 90}, {0, 2}), 64);
  num->color = kOutline;
  num->outline = false;
  num->text = "6";
  timer->setActive(false);

  // The skip button's positions (out of view, in view, high) are measured from this point, which
  // puts it at the bar's left end on every screen width.
  constexpr Vec2 kNextOutOfView{-460, -350};
  Object* slot = element(*down, "nextSlot", {}, {375, kBarRow - kNextOutOfView.y}, kTopLeft);
  Object* next = button(*slot, "nextBtn", "btn_plate_green", kSideButton, kNextOutOfView, kCentre,
                        ink::Delegate<>::Target::bind(&battle, &game::BattleManager::nextCheck), "nextCheck");
  ui.nextOutOfView = kNextOutOfView;
  ui.nextInViewX = -300;
  // The nudge runs between -40 and -20 from the right edge, so the icon rests at -40.
  pictureElement(*next, "logo", "icon_skip", {60, 60}, {-40, 12}, {1, 0.5f}, {1, 0.5f});
  localized(*next, "label", "hud.skip", 26, {116, 34}, {0, -34});
  ui.nextBtn = next;
  return timer;
}

Object* buildHandGuide(Object& root, const char* name, std::string textKey) {
  Object* frame = stretched(root, name);
  frame->getComponent<ink::RectTransform>()->setAnchoredPosition(kGuideShift);
  localized(*frame, "text", std::move(textKey), 34, {600, 100}, Vec2{0, 90} - kGuideShift);
  pictureElement(*frame, "hand", "hand_pointer", {120, 140}, {}, kCentre, kFingertip);
  frame->setActive(false);
  return frame;
}

void buildOverlays(Object& root, game::gameUI& ui) {
  ui.guideFrame = buildHandGuide(root, "guideFrame", "hud.guide0");
  ui.guide2Frame = buildHandGuide(root, "guide2Frame", "hud.guide2");

  // Level 1 of mode 1: the hive sits on the right at design (132, 307); the arrow points at it.
  Object* still = stretched(root, "guide1Frame");
  localized(*still, "text", "hud.guide1", 34, {600, 100}, {0, 90});
  pictureElement(*still, "arrow", "tutorial_arrow", {120, 80}, {20, 330})->setLocalRotation(-25);
  still->setActive(false);
  ui.guide1Frame = still;

  Object* result = element(root, "resoulFrame", {400, 400}, {0, 40});
  ink::Image* win = picture(*element(*result, "win", {400, 400}, {}), "result_win", ink::ImageType::Filled);
  win->fillMethod = ink::FillMethod::Radial360;
  win->fillOrigin = ink::FillOrigin::Top;
  win->object().setActive(false);
  pictureElement(*result, "lose", "result_lose", {400, 400}, {})->setActive(false);
  ui.resoulFrame = result;

  Object* power = stretched(root, "PowerTip");
  // A modal panel: the dimmed screen behind it takes the touches.
  dimBackdrop(*power);
  Object* panel = element(*power, "panel", {560, 440}, {0, 40});
  picture(*panel, "panel", ink::ImageType::Sliced);
  localized(*panel, "title", "hud.powerTip.title", 42, {500, 60}, {0, 160});
  pictureElement(*panel, "icon", "icon_stamina", {100, 100}, {0, 70});
  paragraph(*panel, "text", "hud.powerTip.text", 28, {480, 110}, {0, -35});
  Object* ok = button(*panel, "okBtn", "btn_plate_green", {220, 90}, {0, -150}, kCentre,
                      ink::Delegate<>::Target::bind(&ui, &game::gameUI::CloseTips), "CloseTips");
  localized(*ok, "label", "hud.powerTip.ok", 34, {200, 60}, {0, 4});
  power->setActive(false);
  ui.PowerTip = power;
}

}  // namespace

Hud buildHud(Object& canvas, game::BattleManager& battle) {
  Object* root = stretched(canvas, "GameUI");
  // Hidden until the first level is shown.
  auto* group = root->addComponent<ink::FadeGroup>();
  group->alpha = 0;
  group->takesTouches = false;
  auto* ui = root->addComponent<game::gameUI>();
  buildTopBand(*root, *ui, battle);
  ink::Object* timer = buildDownBar(*root, *ui, battle);
  buildOverlays(*root, *ui);
  return {ui, timer};
}

}  // namespace scene
