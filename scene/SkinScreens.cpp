// The skin shop and the skin reward dialog (design pixels of the 750 x 1334 canvas, origin at the
// centre, y up). The shop's items are made by the shop from its template, in skin order.
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/ui/skinRewordUI.h"
#include "game/ui/skinUI.h"
#include "scene/Layout.h"
#include "scene/Screens.h"

namespace scene {
namespace {

using namespace layout;
using ink::Object;
using ink::Vec2;
using Target = ink::Delegate<>::Target;

// Fills the shop's root with a plain colour, where the reward dialog calls dimBackdrop instead.
constexpr ink::Color kBackdrop = ink::Color::rgb(0xfdeccd);

// One shop item in a 360 x 420 cell: the card, the skin, and the worn mark, the wear button and the
// video button with the price. The shop binds the buttons.
void buildItem(Object& one) {
  auto* rt = one.addComponent<ink::RectTransform>();
  // Both anchors sit on one point, so sizeDelta is the item's real size: 340 x 400 in a 360 x 420
  // cell leaves 20 pixels between neighbours.
  rt->anchorMin = rt->anchorMax = kTop;
  rt->sizeDelta = {340, 400};
  pictureElement(one, "card", "level_card", {330, 390}, {});
  pictureElement(one, "pic", "", {230, 230}, {0, 50});
  // The worn mark, the wear button and the video button all lie at {0, -125}, so only one of them
  // should be active at a time. This one is a plain picture and takes no presses.
  Object* used = pictureElement(one, "usedBtn", "btn_plate_yellow", {220, 84}, {0, -125});
  used->getComponent<ink::Image>()->type = ink::ImageType::Sliced;
  localized(*used, "label", "skin.worn", 30, {200, 50}, {0, 4});
  // The empty target is a placeholder: buildItem receives only the item's object, so there is no
  // skinUI here to bind to.
  Object* use = button(one, "useBtn", "btn_plate_green", {220, 84}, {0, -125}, kCentre, Target::fn([] {}), "useSkin");
  localized(*use, "label", "skin.wear", 30, {200, 50}, {0, 4});
  Object* video = button(one, "videoBtn", "btn_plate_orange", {220, 84}, {0, -125}, kCentre, Target::fn([] {}),
                         "videoGetSkin");
  pictureElement(*video, "icon", "icon_video", {46, 46}, {-72, 4});
  pictureElement(*video, "coin", "icon_coin", {36, 36}, {-26, 4});
  label(*element(*video, "num", {110, 50}, {40, 4}), 30);
}

}  // namespace

// Builds the frame of the shop and gives skinUI the scroll view, its content and the item
// template. No skin item exists yet when this returns.
game::skinUI* buildSkinShop(Object& canvas) {
  Object* root = screenRoot(canvas, "SkinUI", false);
  root->addComponent<ink::Image>()->color = kBackdrop;
  auto* shop = root->addComponent<game::skinUI>();

  // The band is 200 high and the scroll view below starts 210 under the top edge, which leaves a
  // 10 pixel gap. Change the two together.
  Object* top = band(*root, "topFrame", 1, 200, {});
  button(*top, "backBtn", "btn_back", {96, 96}, {75, -80}, kTopLeft, Target::bind(shop, &game::skinUI::backMain),
         "backMain", ink::ImageType::Simple);
  localized(*top, "title", "skin.title", 48, {300, 70}, {0, 20});
  Object* coin = button(*top, "coinBtn", "btn_plate_green", {190, 84}, {-115, -80}, kTopRight,
                        Target::bind(shop, &game::skinUI::videoGetCoinClick), "videoGetCoinClick");
  pictureElement(*coin, "icon", "icon_video", {46, 46}, {-58, 4});
  pictureElement(*coin, "coin", "icon_coin", {40, 40}, {-12, 4});
  label(*element(*coin, "num", {80, 50}, {46, 4}), 30)->text = "+30";

  // Hung from the top band; its height follows the screen's shape (skinUI).
  Object* view = element(*root, "scorllView", {700, 1100}, {0, -210}, kTop, {0.5f, 1});
  auto* scroll = view->addComponent<ink::ScrollView>();
  // 2100 is room for five rows of 420, enough for ten skins at two a row. Two 340 wide items set
  // 360 apart take exactly the view's 700 width.
  Object* content = band(*view, "preFrame", 1, 2100, {});
  scroll->content = content->getComponent<ink::RectTransform>();
  shop->preFrame = content->getComponent<ink::RectTransform>();
  shop->scorllView = view->getComponent<ink::RectTransform>();
  // The template keeps the function, not a finished object, so buildItem must not depend on
  // anything local to this builder.
  shop->onePre = ink::Template{"skinOne", buildItem};
  return shop;
}

// Holds both offers at once: the two titles share one place and so do getBtn and videoBtn. The
// dialog receives a pointer to each half so that it can show the free or the video version.
game::skinRewordUI* buildSkinReward(Object& canvas) {
  Object* root = screenRoot(canvas, "SkinRewordUI", false);
  dimBackdrop(*root, 0.6f);
  auto* dialog = root->addComponent<game::skinRewordUI>();
  Object* card = element(*root, "panel", {600, 720}, {0, 20});
  picture(*card, "panel", ink::ImageType::Sliced);
  // localized() returns the text component, while the dialog's fields store elements, hence the
  // step through object().
  dialog->freeTittle = &localized(*card, "freeTittle", "skin.reward.freeTitle", 44, {540, 64}, {0, 290})->object();
  dialog->videoTittle = &localized(*card, "videoTittle", "skin.reward.videoTitle", 44, {540, 64}, {0, 290})->object();
  // Added before headPic so that the skin lies over it; 380 against 260 leaves a 60 pixel rim of
  // glow on each side.
  pictureElement(*card, "glow", "chest_glow", {380, 380}, {0, 70});
  dialog->headPic = pictureElement(*card, "headPic", "skin_2", {260, 260}, {0, 70});

  Object* get = button(*card, "getBtn", "btn_plate_green", {320, 100}, {0, -150}, kCentre,
                       Target::bind(dialog, &game::skinRewordUI::useClick), "useClick");
  dialog->freeeLabel = &localized(*get, "freeeLabel", "skin.reward.free", 32, {280, 56}, {0, 4})->object();
  dialog->getBtn = get;
  Object* video = button(*card, "videoBtn", "btn_plate_orange", {320, 100}, {0, -150}, kCentre,
                         Target::bind(dialog, &game::skinRewordUI::videoGetClick), "videoGetClick");
  pictureElement(*video, "icon", "icon_video", {52, 52}, {-110, 4});
  dialog->videoLabel = &localized(*video, "videoLabel", "skin.reward.video", 32, {220, 56}, {30, 4})->object();
  dialog->videoBtn = video;
  Object* no = button(*card, "noBtn", "btn_plate_red", {220, 76}, {0, -265}, kCentre,
                      Target::bind(dialog, &game::skinRewordUI::hideSkinUI), "hideSkinUI");
  localized(*no, "label", "skin.reward.no", 28, {200, 48}, {0, 3});
  dialog->noBtn = no;
  return dialog;
}

}  // namespace scene
