// The level grid's layout (design pixels of the 750 x 1334 canvas, origin at the centre, y up):
// the back button, title and star total in the top band, the covers in a scroll view below.
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/core/Reach.h"
#include "game/ui/check2UI.h"
#include "game/ui/checkUI.h"
#include "scene/Layout.h"
#include "scene/Screens.h"

namespace scene {
namespace {

using namespace layout;
using ink::Object;
using ink::Vec2;
using Target = ink::Delegate<>::Target;

constexpr ink::Color kBackdrop = ink::Color::rgb(0xcdeefd);
// One cover cell is 360 square (the grid's spacing); the card leaves a gutter of 20 round it.
constexpr Vec2 kCardSize{330, 330};

// One level: card, cover ("Mask/pic", a plain board card where no cover was made), number badge,
// stars and the lock overlay.
void buildItem(Object& one) {
  auto* rt = one.addComponent<ink::RectTransform>();
  rt->anchorMin = rt->anchorMax = kTop;
  rt->pivot = {0.5f, 1};
  rt->sizeDelta = {360, 360};
  // Children are placed from the middle of the 360 cell.
  Object* card = element(one, "card", kCardSize, {0, -15});
  card->addComponent<ink::Image>()->sprite = "level_card";
  one.addComponent<ink::Button>();
  Object* mask = element(one, "Mask", {290, 230}, {0, 10});
  ink::Image* pic = picture(*element(*mask, "pic", {290, 230}, {}), "");
  pic->fallbackSprite = "cover_blank";
  pic->preserveAspect = true;
  // The earned stars ("stars", children 0..2) over the empty ones drawn before them.
  Object* empty = element(one, "starsEmpty", {240, 70}, {0, -138});
  Object* stars = element(one, "stars", {240, 70}, {0, -138});
  for (int k = 0; k < 3; ++k) {
    pictureElement(*empty, std::to_string(k), "star_empty", {62, 62}, {-80.0f + 80 * k, 0});
    pictureElement(*stars, std::to_string(k), "star_full", {62, 62}, {-80.0f + 80 * k, 0});
  }
  Object* close = element(one, "close", {290, 230}, {0, 10});
  picture(*close, "level_lock");
  pictureElement(*close, "lock", "icon_lock", {100, 100}, {0, 14});
  pictureElement(*close, "video", "icon_video", {64, 64}, {0, -72});
  // The number stays readable over the lock.
  Object* badge = element(one, "badge", {96, 60}, {-115, 122});
  picture(*badge, "hud_plate", ink::ImageType::Sliced);
  label(*element(one, "num", {96, 60}, {-115, 122}), 38);
}

}  // namespace

game::check2UI* buildLevelGrid(Object& canvas) {
  Object* root = screenRoot(canvas, "check2UI", false);
  auto* back = root->addComponent<ink::Image>();
  back->color = kBackdrop;
  auto* grid = root->addComponent<game::check2UI>();

  Object* top = band(*root, "topFrame", 1, 200, {});
  button(*top, "backBtn", "btn_back", {96, 96}, {75, -80}, kTopLeft, Target::bind(grid, &game::check2UI::backMain),
         "backMain", ink::ImageType::Simple);
  // The band is 200 high: 20 above its middle is 80 below its top, the row of its buttons.
  localized(*top, "title", "grid.title", 48, {260, 70}, {-90, 20});
  Object* total = element(*top, "stars", {180, 64}, {-200, -80}, kTopRight);
  picture(*total, "hud_plate", ink::ImageType::Sliced);
  pictureElement(*total, "icon", "star_full", {52, 52}, {-58, 2});
  grid->starLabel = label(*element(*total, "starLabel", {120, 56}, {20, 0}), 30);
  Object* toList = button(*top, "listBtn", "btn_plate_yellow", {84, 84}, {-60, -80}, kTopRight, Target::fn([grid] {
    if (game::checkUI* list = game::levelList()) {
      grid->hideCheckUI();
      list->showCheckUI();
    }
  }),
                          "checkUI.showCheckUI");
  pictureElement(*toList, "icon", "icon_grid", {50, 50}, {0, 4});

  // Hung from the top band; its height follows the screen's shape (check2UI).
  Object* view = element(*root, "scorllView", {700, 1100}, {0, -210}, kTop, {0.5f, 1});
  auto* scroll = view->addComponent<ink::ScrollView>();
  grid->scorllView = scroll;
  Object* frames = stretched(*view, "oneFrames");
  for (int m = 0; m < game::check2UI::kModes; ++m) {
    Object* frame = band(*frames, std::to_string(m), 1, 460, {});
    frame->setActive(m == 0);
  }
  grid->oneFrames = frames;
  grid->checkOnePre = ink::Template{"checkOne", buildItem};
  for (int m = 0; m < game::check2UI::kModes; ++m)
    grid->coverAtlas[static_cast<size_t>(m)] = "cover_" + std::to_string(m) + "_";
  return grid;
}

}  // namespace scene
