// The star win screen's layout (design pixels of the 750 x 1334 canvas, origin at the centre, y up):
// a card with the level, the stars, the coins, the multiplier roulette and the leaving buttons; the
// three-star offer over it; the coin counter where the menu's is, so the coins land on it.
#include <string>

#include "engine/core/World.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/coinFlight.h"
#include "game/ui/win2UI.h"
#include "scene/Layout.h"
#include "scene/Screens.h"

namespace scene {
namespace {

using namespace layout;
using ink::Object;
using ink::Vec2;
using Target = ink::Delegate<>::Target;

// Centres of stars 0 to 2, from left to right, with the middle one raised by 24. Both the card and
// the three-star offer take them; the offer narrows x by a tenth and keeps y.
constexpr float kStarX[] = {-150, 0, 150};
constexpr float kStarY[] = {0, 24, 0};

// A plate button with an icon on its left and a label.
Object* labelledButton(Object& parent, std::string name, std::string plate, std::string icon, std::string key, Vec2 size,
                       Vec2 position, Target onClick, std::string operation) {
  // Each string is moved exactly once, so the lines below must not read a name already handed on.
  Object* b = button(parent, std::move(name), std::move(plate), size, position, kCentre, std::move(onClick),
                     std::move(operation));
  // Offsets count from the button's centre, so the icon keeps 48 from the left edge at any width.
  // At width 380 it stands at -142 and ends at -116; the label, 280 wide and centred on 30, starts
  // at -110. That gap of 6 holds for every width, because the label shrinks with the button.
  const float iconX = -size.x / 2 + 48;
  pictureElement(*b, "icon", std::move(icon), {52, 52}, {iconX, 4});
  localized(*b, "label", std::move(key), 30, {size.x - 100, 50}, {30, 4});
  return b;
}

// Builds the offer hidden under the screen's root and hands it to the screen through StarGetFrame.
// The caller runs this after building the card, so that the offer and its dimming lie over it.
void buildStarOffer(Object& root, game::win2UI& screen) {
  // "di" and "nobtn" are the offer's own children (the screen looks them up there), laid over its card.
  Object* offer = stretched(root, "StarGetFrame");
  dimBackdrop(*offer, 0.5f);
  // The stars and "nobtn" hang on the offer and not on its card, so their heights add kCardY by
  // hand: the stars at 20 + 70 = 90, the button at 20 - 235 = -215. Moving the card through this
  // constant keeps them together.
  constexpr float kCardY = 20;
  Object* card = element(*offer, "panel", {580, 560}, {0, kCardY});
  picture(*card, "panel", ink::ImageType::Sliced);
  localized(*card, "title", "win.stars.title", 40, {520, 60}, {0, 200});
  // The markers (children 0..2 of "di") over the empty stars drawn before them.
  Object* empty = element(*offer, "diEmpty", {420, 140}, {0, kCardY + 70});
  Object* di = element(*offer, "di", {420, 140}, {0, kCardY + 70});
  for (int i = 0; i < 3; ++i) {
    // The outer stars come to x = -135 and 135. With pictures 110 wide the row spans -190 to 190,
    // inside the 420 of its frame.
    const Vec2 at{kStarX[i] * 0.9f, kStarY[i]};
    pictureElement(*empty, std::to_string(i), "star_empty", {110, 110}, at);
    pictureElement(*di, std::to_string(i), "star_full", {110, 110}, at);
  }
  paragraph(*card, "text", "win.stars.text", 28, {500, 80}, {0, -40});
  labelledButton(*card, "videoStarBtn", "btn_plate_green", "icon_video", "win.stars.watch", {300, 96}, {0, -140},
                 Target::bind(&screen, &game::win2UI::videoGetStar), "videoGetStar");
  Object* no = button(*offer, "nobtn", "btn_plate_red", {200, 70}, {0, kCardY - 235}, kCentre,
                      Target::bind(&screen, &game::win2UI::closeStarGetF), "closeStarGetF");
  localized(*no, "label", "win.stars.no", 26, {180, 44}, {0, 3});
  offer->setActive(false);
  screen.StarGetFrame = offer;
}

}  // namespace

game::win2UI* buildWinScreen(Object& canvas, Object* coinTarget) {
  Object* root = screenRoot(canvas, "win2UI", false);
  dimBackdrop(*root, 0.6f);
  // Added before the children, because the buttons below bind their clicks to this component and
  // its fields are filled in as the parts are made.
  auto* screen = root->addComponent<game::win2UI>();

  Object* top = band(*root, "topFrame", 1, 240, {});
  screen->coinTopFrame = counter(*top, "coinTopFrame", "icon_coin", {125, -70}, kTopLeft);

  Object* card = element(*root, "panel", {640, 860}, {0, 20});
  picture(*card, "panel", ink::ImageType::Sliced);
  localized(*card, "title", "win.title", 46, {560, 64}, {0, 360});
  Object* level = element(*card, "chgeckNum", {400, 56}, {0, 300});
  screen->chgeckNum = darkLabel(*level, 36);

  Object* twinkle = element(*card, "shanStars", {520, 200}, {0, 200});
  auto* twinkleGroup = twinkle->addComponent<ink::FadeGroup>();
  // Invisible through its alpha, not inactive, so the object stays alive while it can't be seen.
  twinkleGroup->alpha = 0;
  // Decoration: touches go through to the card.
  twinkleGroup->takesTouches = false;
  pictureElement(*twinkle, "left", "win_sparkle", {110, 110}, {-215, 40});
  pictureElement(*twinkle, "right", "win_sparkle", {90, 90}, {220, -30});
  screen->shanStars = twinkle;
  // Two rows at one position: the empty stars come first and the full ones cover them, so a full
  // star that is not shown leaves its empty one in view. Both loops' places have to stay equal.
  Object* empty = element(*card, "starsEmpty", {460, 160}, {0, 190});
  Object* stars = element(*card, "starsFrame", {460, 160}, {0, 190});
  for (int i = 0; i < 3; ++i) {
    pictureElement(*empty, std::to_string(i), "star_empty", {130, 130}, {kStarX[i], kStarY[i]});
    pictureElement(*stars, std::to_string(i), "star_full", {130, 130}, {kStarX[i], kStarY[i]});
  }
  screen->starsFrame = stars;

  Object* reward = element(*card, "reward", {300, 70}, {0, 70});
  pictureElement(*reward, "icon", "icon_coin", {60, 60}, {-60, 0});
  localized(*reward, "num", "win.coins", 40, {160, 60}, {40, 0});

  Object* roulette = element(*card, "videoNumFrame", {300, 110}, {0, -20});
  // The multipliers run from 2 to 5 and the table from 0 to 3, hence n - 2: x2 stands at 42.5, x3
  // at (85 + 175) / 2 = 130.
  for (int n = 2; n <= 5; ++n) {
    // Label centres over the zones 0-85, 85-175, 175-245 and 245-300 of the track.
    constexpr float kZoneMiddle[] = {42.5f, 130, 210, 272.5f};
    Object* tag = element(*roulette, "x" + std::to_string(n), {70, 40}, {kZoneMiddle[n - 2], -58}, {0, 0.5f});
    label(*tag, 28)->text = "x" + std::to_string(n);
  }
  // Anchored to the frame's left edge like the labels and the pointer. The bar is 300 wide and
  // centred at 150, so it covers 0 to 300 and a pointer position can be read directly against the
  // zones. The pointer starts at 0.
  pictureElement(*roulette, "bar", "roulette_bar", {300, 56}, {150, -16}, {0, 0.5f});
  pictureElement(*roulette, "tiao", "roulette_pointer", {36, 48}, {0, 15}, {0, 0.5f});
  screen->videoNumFrame = roulette;
  screen->videoBtn = labelledButton(*card, "videoBtn", "btn_plate_orange", "icon_video", "win.multiply", {380, 100},
                                    {0, -165}, Target::bind(screen, &game::win2UI::videoCoinClick), "videoCoinClick");

  constexpr float kRow = -320;
  // "againBtn" and "backBtn" share one place at the left of the row; with both active the later
  // one is drawn over the earlier. "nextBtn" in the middle starts hidden, while "homeBtn" on the
  // right isn't handed to the screen at all.
  Object* again = roundButton(*card, "againBtn", "btn_plate_yellow", "icon_restart", {110, 110}, {-210, kRow}, kCentre,
                              Target::bind(screen, &game::win2UI::againGame), "againGame");
  Object* back = roundButton(*card, "backBtn", "btn_plate_blue", "icon_grid", {110, 110}, {-210, kRow}, kCentre,
                             Target::bind(screen, &game::win2UI::backCheckUI), "backCheckUI");
  Object* next = labelledButton(*card, "nextBtn", "btn_plate_green", "icon_play", "win.next", {240, 110}, {0, kRow},
                                Target::bind(screen, &game::win2UI::nextGame), "nextGame");
  roundButton(*card, "homeBtn", "btn_plate_blue", "icon_home", {110, 110}, {210, kRow}, kCentre,
              Target::bind(screen, &game::win2UI::backMain), "backMain");
  screen->againBtn = again;
  screen->backBtn = back;
  screen->nextBtn = next;
  next->setActive(false);

  buildStarOffer(*root, *screen);

  // The flight gets its coin template and its landing place here, then goes to the screen.
  // coinTarget is passed on unchecked, so a null from the caller reaches the component as it is.
  auto* fly = root->addComponent<game::coinFlight>();
  fly->coinPre = coinTemplate();
  fly->target = coinTarget;
  screen->coinFly = fly;
  return screen;
}

}  // namespace scene
