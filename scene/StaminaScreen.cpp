// The stamina screen's layout (design pixels of the 750 x 1334 canvas, origin at the centre, y up).
#include <string>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/powerUI.h"
#include "scene/Layout.h"
#include "scene/Screens.h"

namespace scene {

using namespace layout;
using ink::Object;
using Target = ink::Delegate<>::Target;

game::powerUI* buildStaminaScreen(Object& canvas) {
  // Active from the start, so the screen registers on the first frame; transparent until shown.
  Object* root = screenRoot(canvas, "PowerUI", false);
  auto* screen = root->addComponent<game::powerUI>();
  dimBackdrop(*root, 0.6f);

  Object* card = element(*root, "panel", {620, 780}, {0, 30});
  picture(*card, "panel", ink::ImageType::Sliced);
  localized(*card, "title", "power.title", 46, {560, 64}, {0, 320});
  pictureElement(*card, "icon", "icon_stamina", {130, 130}, {0, 210});
  paragraph(*card, "text", "power.text", 28, {540, 120}, {0, 80});

  // The three level slots over a track whose segments fill as the level rises.
  Object* track = pictureElement(*card, "track", "power_track", {480, 40}, {0, -60});
  Object* fills[3];
  for (int i = 0; i < 3; ++i) {
    fills[i] =
        pictureElement(*track, "prograss" + std::to_string(i + 1), "power_fill", {156, 30}, {-160.0f + 160 * i, 0});
    fills[i]->setActive(false);
  }
  screen->prograss1 = fills[0];
  screen->prograss2 = fills[1];
  screen->prograss3 = fills[2];
  Object* slots = element(*card, "lvFrame", {480, 120}, {0, -60});
  for (int i = 0; i < 3; ++i) {
    Object* slot =
        pictureElement(*slots, "lv" + std::to_string(i + 1), "power_slot", {110, 110}, {-160.0f + 160 * i, 0});
    // Child 0 is the reached mark, drawn over the slot's picture.
    pictureElement(*slot, "reached", "icon_check", {80, 80}, {})->setActive(false);
    label(*element(*slot, "lv", {60, 40}, {0, -62}), 26)->text = std::to_string(i + 1);
  }
  screen->lvFrame = slots;

  Object* reward = element(*card, "rewordFrame", {200, 60}, {0, -185});
  localized(*reward, "text", "power.reward", 34, {200, 60}, {});
  screen->rewordFrame = reward;

  Object* watch = button(*card, "videoBtn", "btn_plate_green", {300, 100}, {-130, -290}, kCentre,
                         Target::bind(screen, &game::powerUI::videoGet), "videoGet");
  pictureElement(*watch, "icon", "icon_video", {56, 56}, {-100, 4});
  localized(*watch, "label", "power.watch", 30, {200, 50}, {30, 4});
  Object* no = button(*card, "closeBtn", "btn_plate_red", {200, 100}, {160, -290}, kCentre,
                      Target::bind(screen, &game::powerUI::noClick), "noClick");
  localized(*no, "label", "power.no", 30, {180, 50}, {0, 4});
  return screen;
}

}  // namespace scene
