// The share win screen and the lose screen (design pixels of the 750 x 1334 canvas, origin at the
// centre, y up). Nothing in play opens them.
#include <string>

#include "engine/core/World.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/winUI.h"
#include "scene/Layout.h"
#include "scene/Screens.h"

namespace scene {

using namespace layout;
using ink::Object;
using Target = ink::Delegate<>::Target;

// The winUI component is added before the buttons because their targets bind to it, and it is
// handed pointers to the elements it must reach later. Inside the card, which runs from -500 to
// 500, the picture frame spans -300 to 340, leaving the text above it and the button row at -400
// below.
game::winUI* buildShareWinScreen(Object& canvas) {
  Object* root = screenRoot(canvas, "winUI", false);
  dimBackdrop(*root, 0.6f);
  auto* screen = root->addComponent<game::winUI>();
  Object* card = element(*root, "panel", {640, 1000}, {0, 20});
  picture(*card, "panel", ink::ImageType::Sliced);
  localized(*card, "title", "share.title", 46, {560, 64}, {0, 430});
  Object* text = element(*card, "winLabel", {560, 60}, {0, 370});
  screen->winLabel = darkLabel(*text, 30);
  // The screen picture fits this frame's width; its height follows the screen's shape.
  Object* frame = element(*card, "picFrame", {360, 640}, {0, 20});
  frame->addComponent<ink::Image>()->color = ink::Color::rgb(0x3a2618);
  Object* pic = element(*frame, "sharePic", {360, 640}, {}, {0.5f, 0.5f});
  pic->addComponent<ink::RawImage>();
  screen->sharePic = pic;
  screen->winLabelGroup = {"share.win1", "share.win2", "share.win3"};
  Object* next = button(*card, "nextBtn", "btn_plate_green", {240, 100}, {-130, -400}, kCentre,
                        Target::bind(screen, &game::winUI::nextCheck), "nextCheck");
  localized(*next, "label", "share.next", 32, {220, 56}, {0, 4});
  screen->nextBtn = next;
  // Shares its centre with nextBtn, so the two would overlap if both were active; winUI holds a
  // pointer to each.
  screen->BackBtn = roundButton(*card, "BackBtn", "btn_plate_blue", "icon_grid", {100, 100}, {-130, -400}, kCentre,
                                Target::bind(screen, &game::winUI::backMain), "backMain");
  // Mirrors nextBtn: the 240 wide plates at -130 and 130 span -250 to -10 and 10 to 250, a 20
  // pixel gap.
  Object* share = button(*card, "shareBtn", "btn_plate_orange", {240, 100}, {130, -400}, kCentre,
                         Target::bind(screen, &game::winUI::shareVideo), "shareVideo");
  pictureElement(*share, "icon", "icon_share", {50, 50}, {-70, 4});
  localized(*share, "label", "share.share", 32, {140, 56}, {30, 4});
  return screen;
}

// This builder adds no button and hands loseUI no pointers. The picture covers -50 to 150 and the
// title -150 to -90, so both stay inside the card's -210 to 210.
game::loseUI* buildLoseScreen(Object& canvas) {
  Object* root = screenRoot(canvas, "loseUI", false);
  dimBackdrop(*root, 0.6f);
  auto* screen = root->addComponent<game::loseUI>();
  Object* card = element(*root, "panel", {600, 420}, {0, 20});
  picture(*card, "panel", ink::ImageType::Sliced);
  pictureElement(*card, "pic", "result_lose", {200, 200}, {0, 50});
  localized(*card, "title", "lose.title", 40, {540, 60}, {0, -120});
  return screen;
}

}  // namespace scene
