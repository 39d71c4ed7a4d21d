// The hint, rating and no-network dialogs (design pixels of the 750 x 1334 canvas, origin at the
// centre, y up): a card over a dimmed screen each.
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/TipUI.h"
#include "game/ui/netWorkUI.h"
#include "game/ui/scoreUI.h"
#include "scene/Layout.h"
#include "scene/Screens.h"

namespace scene {
namespace {

using namespace layout;
using ink::Object;
using ink::Vec2;
using Target = ink::Delegate<>::Target;

// Returns the card rather than the root, so callers place their content relative to the card's
// centre, which sits 20 above the screen's. The title hangs from the top edge: on a card 900 tall
// it lies at y = 380, and it is 60 narrower than the card.
Object* card(Object& root, Vec2 size, const std::string& titleKey) {
  dimBackdrop(root, 0.6f);
  Object* c = element(root, "panel", size, {0, 20});
  picture(*c, "panel", ink::ImageType::Sliced);
  localized(*c, "title", titleKey, 44, {size.x - 60, 64}, {0, size.y / 2 - 70});
  return c;
}

// The label is 20 narrower than the plate, so a 240 wide button leaves 220 for its text. The
// button is returned for dialogs that keep a pointer to it; others ignore the result.
Object* textButton(Object& parent, std::string name, std::string plate, std::string key, Vec2 size, Vec2 position,
                   Target onClick, std::string operation) {
  Object* b = button(parent, std::move(name), std::move(plate), size, position, kCentre, std::move(onClick),
                     std::move(operation));
  localized(*b, "label", std::move(key), 30, {size.x - 20, 50}, {0, 4});
  return b;
}

}  // namespace

game::TipUI* buildHintDialog(Object& canvas) {
  Object* root = screenRoot(canvas, "TipUI", false);
  auto* dialog = root->addComponent<game::TipUI>();
  Object* c = card(*root, {640, 900}, "tip.title");
  // The board is 8 by 10 cells: the picture keeps that shape.
  Object* pic = pictureElement(*c, "tipPic", "", {520, 650}, {0, -20});
  auto* image = pic->getComponent<ink::Image>();
  image->fallbackSprite = "hint_blank";
  // The 520 by 650 box gives each cell 65 pixels both ways; a picture of another shape is fitted
  // inside it instead of being stretched.
  image->preserveAspect = true;
  dialog->tipPic = pic;
  // Placed from the card's top right corner, so it stays there if the card's size changes.
  dialog->noBtn = roundButton(*c, "noBtn", "btn_plate_red", "icon_close", {90, 90}, {-20, -20}, kTopRight,
                              Target::bind(dialog, &game::TipUI::hideTipUI), "hideTipUI");
  return dialog;
}

// Stacks three layers of five stars in boxes of the same size and position: the empty stars that
// are clicked, the sparkles and the lit stars. Index i means the same star in each layer, so the
// layers must keep equal boxes, count and order.
game::scoreUI* buildRatingDialog(Object& canvas) {
  Object* root = screenRoot(canvas, "ScoreUI", false);
  auto* dialog = root->addComponent<game::scoreUI>();
  Object* c = card(*root, {620, 600}, "score.title");
  paragraph(*c, "text", "score.text", 28, {540, 90}, {0, 130});
  Object* choices = element(*c, "stars", {560, 110}, {0, 10});
  Object* blink = element(*c, "shanStartGroup", {560, 110}, {0, 10});
  auto* blinkGroup = blink->addComponent<ink::FadeGroup>();
  // The sparkles start invisible through the group's alpha while their objects stay active; the
  // lit stars below start as inactive objects instead.
  blinkGroup->alpha = 0;
  // Decoration: the stars under it take the touches.
  blinkGroup->takesTouches = false;
  Object* lit = element(*c, "lightStarGroup", {560, 110}, {0, 10});
  for (int i = 0; i < 5; ++i) {
    // Centres the row on the card: i = 0, 2 and 4 give x = -220, 0 and 220. With stars 96 wide the
    // row reaches 268 to either side, inside the 560 wide box.
    const Vec2 at{-220.0f + 110 * i, 0};
    // The handler copies i, so each button reports its own index from 0 to 4. It holds the dialog
    // as a plain pointer, which relies on the dialog living as long as its buttons.
    button(*choices, "star" + std::to_string(i), "star_empty", {96, 96}, at, kCentre,
           Target::fn([dialog, i] { dialog->starClick(i); }), "starClick:" + std::to_string(i), ink::ImageType::Simple);
    pictureElement(*blink, std::to_string(i), "win_sparkle", {70, 70}, {at.x + 30, at.y + 30});
    pictureElement(*lit, std::to_string(i), "star_full", {96, 96}, at)->setActive(false);
  }
  // The dialog gets the two layer parents, whose children are named "0" to "4" in star order.
  dialog->shanStartGroup = blink;
  dialog->lightStarGroup = lit;
  dialog->trueBtn = textButton(*c, "trueBtn", "btn_plate_green", "score.rate", {240, 96}, {-130, -180},
                               Target::bind(dialog, &game::scoreUI::trueClick), "trueClick");
  textButton(*c, "closeBtn", "btn_plate_red", "score.later", {240, 96}, {130, -180},
             Target::bind(dialog, &game::scoreUI::closeFrame), "closeFrame");
  return dialog;
}

game::netWorkUI* buildNetworkDialog(Object& canvas) {
  Object* root = screenRoot(canvas, "NetWorkUI", false);
  auto* dialog = root->addComponent<game::netWorkUI>();
  Object* c = card(*root, {600, 500}, "net.title");
  paragraph(*c, "text", "net.text", 30, {520, 140}, {0, 50});
  // Buttons 240 wide at x = -130 and 130 leave a gap of 20 between them; a wider plate needs new
  // positions too.
  textButton(*c, "trueBtn", "btn_plate_green", "net.settings", {240, 96}, {-130, -150},
             Target::bind(dialog, &game::netWorkUI::trueClick), "trueClick");
  dialog->noBtn = textButton(*c, "noBtn", "btn_plate_red", "net.quit", {240, 96}, {130, -150},
                             Target::bind(dialog, &game::netWorkUI::noClick), "noClick");
  return dialog;
}

}  // namespace scene
