// The numbered level list's layout (design pixels of the 750 x 1334 canvas, origin at the centre, y up).
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/ui/checkUI.h"
#include "scene/Layout.h"
#include "scene/Screens.h"

namespace scene {
namespace {

using namespace layout;
using ink::Object;
using Target = ink::Delegate<>::Target;

constexpr ink::Color kBackdrop = ink::Color::rgb(0xfff3dc);

// One number: the plain plate takes the tap; the passed and current plates cover it when they show.
void buildItem(Object& one) {
  auto* rt = one.addComponent<ink::RectTransform>();
  rt->anchorMin = rt->anchorMax = kTop;
  rt->sizeDelta = {180, 130};
  one.addComponent<ink::Image>()->sprite = "list_dot";
  one.addComponent<ink::Button>();
  pictureElement(one, "overDi", "list_passed", {180, 130}, {})->setActive(false);
  pictureElement(one, "nowDi", "list_now", {180, 130}, {})->setActive(false);
  label(*element(one, "num", {160, 100}, {}), 52);
  Object* start = pictureElement(one, "startB", "icon_play", {80, 80}, {});
  start->setActive(false);
}

}  // namespace

game::checkUI* buildLevelList(Object& canvas) {
  Object* root = screenRoot(canvas, "checkUI", false);
  root->addComponent<ink::Image>()->color = kBackdrop;
  auto* list = root->addComponent<game::checkUI>();

  Object* top = band(*root, "topFrame", 1, 200, {});
  button(*top, "backBtn", "btn_back", {96, 96}, {75, -80}, kTopLeft, Target::bind(list, &game::checkUI::backMain),
         "backMain", ink::ImageType::Simple);
  localized(*top, "title", "list.title", 48, {400, 70}, {0, 20});

  Object* view = element(*root, "scrollView", {700, 1000}, {0, -60});
  Object* content = band(*view, "oneFrame", 1, 400, {});
  view->addComponent<ink::ScrollView>()->content = content->getComponent<ink::RectTransform>();
  list->oneFrame = content;
  list->onePre = ink::Template{"checkOne", buildItem};
  return list;
}

}  // namespace scene
