// The main menu's layout, in design pixels of the 750 x 1334 canvas (origin at the centre, y up).
// Counters and the chest keep to the top band, the five mode cards fill the middle, and the bottom
// group (moved down on tall screens by the menu) holds the information buttons.
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/coinFlight.h"
#include "game/ui/mainUI.h"
#include "scene/Layout.h"
#include "scene/Screens.h"

namespace scene {
namespace {

using namespace layout;
using ink::Object;
using ink::Vec2;
using Target = ink::Delegate<>::Target;

// Both rows are y offsets from a top anchor with y pointing up, so a larger negative number sits
// lower on the screen. The 84-high buttons of the second row end at -175 - 42 = -217, inside the
// 240-high top band.
constexpr float kRowCounters = -70;
constexpr float kRowSecond = -175;
// Distance between card centres. With cards 108 high it leaves a gap of 122 - 108 = 14.
constexpr float kCardStep = 122;
constexpr Vec2 kCard{660, 108};
// Indexed by mode number. buildModes runs to a literal 5, so the keys and that loop must change
// together.
constexpr const char* kModeKeys[] = {"menu.mode0", "menu.mode1", "menu.mode2", "menu.mode3", "menu.mode4"};

// Builds the counters, round buttons, chest and banner, and hands the menu the objects it needs
// later. Anchoring them to the left or right corner keeps their distance from that edge when the
// canvas width differs from the design.
void buildTop(Object& root, game::mainUI& menu) {
  Object* top = band(root, "topFrame", 1, 240, {});

  Object* coins = counter(*top, "coinTop", "icon_coin", {125, kRowCounters}, kTopLeft);
  roundButton(*coins, "addCoin", "btn_plate_green", "icon_plus", {56, 56}, {110, 0}, kCentre,
              Target::bind(&menu, &game::mainUI::videoGetCoinClick), "videoGetCoinClick");
  // Must be set before buildMainMenu wires the coin flight, which reads coinTop without a null
  // test.
  menu.coinTop = coins;

  Object* power = counter(*top, "powerTop", "icon_stamina", {-215, kRowCounters}, kTopRight);
  // label returns the text component, so hiding goes through its object. The text starts hidden,
  // while the chest's time below starts shown.
  ink::Text* time = label(*element(*power, "time", {120, 36}, {16, -48}), 26);
  time->object().setActive(false);
  menu.powerTop = power;

  Object* voice = roundButton(*top, "voiceBtn", "btn_plate_blue", "icon_sound", {84, 84}, {-62, kRowCounters},
                              kTopRight, Target::bind(&menu, &game::mainUI::changeVoice), "changeVoice");
  // Laid over the sound icon and hidden, so the button starts with its sound-on look.
  pictureElement(*voice, "off", "icon_sound_off", {56, 56}, {0, 4})->setActive(false);
  menu.voiceBtn = voice;

  Object* keys = counter(*top, "keyTop", "icon_key", {125, kRowSecond}, kTopLeft);
  roundButton(*keys, "addKey", "btn_plate_green", "icon_video", {56, 56}, {110, 0}, kCentre,
              Target::bind(&menu, &game::mainUI::videoGetKey), "videoGetKey");
  menu.keyTop = keys;

  Object* desk = roundButton(*top, "addDeskBtn", "btn_plate_orange", "icon_desk", {84, 84}, {305, kRowSecond}, kTopLeft,
                             Target::bind(&menu, &game::mainUI::AddDeskTop), "AddDeskTop");
  pictureElement(*desk, "bubble", "tip_badge", {30, 30}, {34, 34});
  menu.addDeskBtn = desk;
  roundButton(*top, "skinBtn", "btn_plate_yellow", "skin_1", {84, 84}, {425, kRowSecond}, kTopLeft,
              Target::bind(&menu, &game::mainUI::showSkinUI), "showSkinUI");

  // The chest: glow behind, the picture, the coin badge, and the count-down under it.
  Object* box = element(*top, "boxBtn", {140, 120}, {-100, kRowSecond}, kTopRight);
  // Fully transparent: it draws nothing, but gives the chest one touch area covering the whole 140
  // x 120 element.
  box->addComponent<ink::Image>()->color = ink::Color{1, 1, 1, 0};
  auto* boxButton = box->addComponent<ink::Button>();
  boxButton->onClick += Target::bind(&menu, &game::mainUI::openBoxCLick);
  boxButton->operation = "openBoxCLick";
  // The chest can't be tapped as built; the menu has to enable it through boxBtn.
  boxButton->interactable = false;
  // Created before the chest picture so that it is drawn behind it; at 220 x 220 it shows all
  // round the 128 x 112 chest.
  pictureElement(*box, "guang", "chest_glow", {220, 220}, {})->setActive(false);
  pictureElement(*box, "pic", "chest", {128, 112}, {});
  Object* badge = element(*box, "coin", {96, 44}, {-40, 48});
  picture(*badge, "hud_plate", ink::ImageType::Sliced);
  pictureElement(*badge, "icon", "icon_coin", {34, 34}, {-26, 0});
  label(*element(*badge, "num", {56, 40}, {14, 0}), 24);
  badge->setActive(false);
  label(*element(*box, "time", {140, 36}, {0, -66}), 28);
  menu.boxBtn = box;

  // Centred at -318 and 145 high, it spans about -245 to -390: below the 240-high band it belongs
  // to and above the cards, which start at -400.
  Object* banner = pictureElement(*top, "banner", "menu_banner", {560, 145}, {0, -318}, kTop);
  localized(*banner, "title", "menu.title", 64, {480, 100}, {0, 10});
}

// Builds one card per mode, each with its name, lock, play button and level list button. The mode
// number is baked into the handlers, so the menu needs no lookup from button to mode.
void buildModes(Object& root, game::mainUI& menu) {
  // Hung from the top, under the banner, so tall screens keep the cards next to it.
  Object* list = element(root, "modeFrame", {kCard.x, 5 * kCardStep}, {0, -400}, kTop, {0.5f, 1});
  for (int m = 0; m < 5; ++m) {
    const std::string n = std::to_string(m);
    // Mode 0 is on top: y runs 244, 122, 0, -122, -244 for m = 0 to 4, which centres the five
    // cards in the 610-high frame.
    Object* card = element(*list, "mode" + n, kCard, {0, (2 - m) * kCardStep});
    picture(*card, "panel", ink::ImageType::Sliced);
    ink::Text* name = localized(*card, "name", kModeKeys[m], 34, {300, 60}, {-150, 0});
    name->color = kOutline;
    name->outline = false;
    // Pushed in mode order, so modeLocks[m] belongs to mode m as long as this runs once on an
    // empty list. Every lock starts shown.
    menu.modeLocks.push_back(pictureElement(*card, "lock", "icon_lock", {58, 58}, {-282, 0}));
    // m is captured by value because the handler runs long after the loop has ended. menu is
    // captured by reference, so the component must outlive its buttons. The operation text carries
    // the mode too, such as "startGameClick:2".
    Object* play = button(*card, "play", "btn_plate_green", {180, 84}, {110, 2}, kCentre,
                          Target::fn([&menu, m] { menu.startGameClick(m); }), "startGameClick:" + n);
    pictureElement(*play, "icon", "icon_play", {44, 44}, {-52, 4});
    localized(*play, "label", "menu.play", 30, {110, 50}, {22, 4});
    roundButton(*card, "levels", "btn_plate_blue", "icon_grid", {84, 84}, {266, 2}, kCentre,
                Target::fn([&menu, m] { menu.showCheck(m); }), "showCheck:" + n);
    if (m == 1) {
      button(*card, "help", "icon_info", {54, 54}, {-30, 0}, kCentre,
             Target::bind(&menu, &game::mainUI::showBeeUnLockFrame), "showBeeUnLockFrame", ink::ImageType::Simple);
    }
  }
}

// Builds the row of information buttons and the small text line below it.
void buildBottom(Object& root, game::mainUI& menu) {
  Object* down = element(root, "downFrame", {700, 130}, {0, 150}, kBottom);
  // Kept as a transform because the menu moves the whole row; buttons and captions follow as its
  // children.
  menu.downFrame = down->getComponent<ink::RectTransform>();
  struct Entry {
    const char* name;
    const char* icon;
    const char* text;
    void (game::mainUI::*op)();
    const char* operation;
  };
  // Listed from left to right. The loop below has a literal 4, and a fifth entry would land at x =
  // 425, outside the 700-wide frame.
  const Entry entries[] = {
      {"moreBtn", "icon_more", "menu.more", &game::mainUI::moreGameClick, "moreGameClick"},
      {"agreeBtn", "icon_info", "menu.agree", &game::mainUI::showAgreeFrame, "showAgreeFrame"},
      {"privacyBtn", "icon_info", "menu.privacy", &game::mainUI::YhysClick, "YhysClick"},
      {"phoneBtn", "icon_info", "menu.phone", &game::mainUI::showPhoneFrame, "showPhoneFrame"},
  };
  for (int i = 0; i < 4; ++i) {
    const Entry& e = entries[i];
    // x runs -255, -85, 85, 255, symmetric about the centre. The captions are 170 wide, the same
    // as the step, so neighbours meet without overlapping.
    Object* b = roundButton(*down, e.name, "btn_plate_yellow", e.icon, {96, 96}, {-255 + 170.0f * i, 14}, kCentre,
                            Target::bind(&menu, e.op), e.operation);
    localized(*b, "label", e.text, 24, {170, 34}, {0, -70});
  }
  // A child of the root, not of downFrame, so it stays put when the row moves. The pivot at its
  // bottom edge puts that edge 10 above the screen's bottom.
  Object* log = element(root, "tipF", {700, 60}, {0, 10}, kBottom, {0.5f, 0});
  menu.tipF = label(*log, 20);
}

// A card over a dimmed screen: title, body text and a close button running `close`.
Object* infoCard(Object& parent, const std::string& key, Target close, std::string closeOperation) {
  // Comes first so that the dimming lies behind the card.
  dimBackdrop(parent);
  Object* card = element(parent, "panel", {600, 560}, {0, 40});
  picture(*card, "panel", ink::ImageType::Sliced);
  // One key prefix serves both texts: "menu.agreePanel" gives "menu.agreePanel.title" and
  // "menu.agreePanel.text".
  localized(*card, "title", key + ".title", 42, {540, 60}, {0, 210});
  paragraph(*card, "text", key + ".text", 28, {520, 300}, {0, 20});
  Object* ok = button(*card, "closeBtn", "btn_plate_green", {220, 90}, {0, -200}, kCentre, std::move(close),
                      std::move(closeOperation));
  localized(*ok, "label", "menu.ok", 34, {200, 60}, {0, 4});
  return card;
}

// Returns the panel's root instead of the card, so the menu's handle covers the dimmed backdrop as
// well.
Object* fadePanel(Object& root, std::string name, const std::string& key, Target close, std::string op) {
  Object* panel = screenRoot(root, std::move(name), false);
  infoCard(*panel, key, std::move(close), std::move(op));
  return panel;
}

void buildPanels(Object& root, game::mainUI& menu) {
  menu.agreeFrame = fadePanel(root, "agreeFrame", "menu.agreePanel", Target::bind(&menu, &game::mainUI::hideAgreeFrame),
                              "hideAgreeFrame");
  menu.phoneFrame = fadePanel(root, "phoneFrame", "menu.phonePanel", Target::bind(&menu, &game::mainUI::hidePhoneFrame),
                              "hidePhoneFrame");
  menu.beeUnlockFrame = fadePanel(root, "beeUnlockFrame", "menu.beePanel",
                                  Target::bind(&menu, &game::mainUI::hideBeeUnLockFrame), "hideBeeUnLockFrame");

  // Switched on and off as a whole, so it is hidden here once its card is built.
  Object* privacy = stretched(root, "YhysPanel");
  infoCard(*privacy, "menu.privacyPanel", Target::bind(&menu, &game::mainUI::CloseYhys), "CloseYhys");
  privacy->setActive(false);
  menu.YhysPanel = privacy;

  // The mode unlock offer: the frame fades, the offer itself is switched on and off.
  Object* offer = stretched(root, "ModelUnlock");
  dimBackdrop(*offer);
  Object* frame = element(*offer, "unLockFrame", {600, 520}, {0, 40});
  // On the frame only: the backdrop is the frame's sibling, so it does not fade with it.
  frame->addComponent<ink::FadeGroup>();
  picture(*frame, "panel", ink::ImageType::Sliced);
  localized(*frame, "title", "menu.unlock.title", 42, {540, 60}, {0, 190});
  pictureElement(*frame, "lock", "icon_lock", {110, 110}, {0, 90});
  paragraph(*frame, "text", "menu.unlock.text", 28, {520, 110}, {0, -20});
  // The tap runs an empty action as built; the menu gets the button itself through UnlockModelBtn.
  Object* watch = button(*frame, "UnlockModelBtn", "btn_plate_green", {260, 96}, {-120, -170}, kCentre,
                         Target::fn([] {}), "unlockModeByVideo");
  pictureElement(*watch, "icon", "icon_video", {56, 56}, {-80, 4});
  localized(*watch, "label", "menu.unlock.watch", 30, {160, 50}, {30, 4});
  // A lambda because the handler passes an argument: declining calls UnlockModel with 0.
  Object* no = button(*frame, "closeBtn", "btn_plate_red", {200, 96}, {150, -170}, kCentre,
                      Target::fn([&menu] { menu.UnlockModel(0); }), "UnlockModel:0");
  localized(*no, "label", "menu.unlock.no", 30, {180, 50}, {0, 4});
  offer->setActive(false);
  menu.unLockFrame = frame;
  menu.ModelUnlock = offer;
  menu.UnlockModelBtn = watch;
}

}  // namespace

// Builds the whole menu under one root and returns its component. The component is added before
// the parts because each builder binds handlers to it and fills its fields. buildTop has to
// precede the coin flight, which takes its target from coinTop, and the panels come last so that
// they cover everything else in the menu.
game::mainUI* buildMainMenu(Object& canvas) {
  Object* root = screenRoot(canvas, "mainUI", true);
  // Takes the touches meant for the empty board behind the menu.
  root->addComponent<ink::Image>()->color = ink::Color{1, 1, 1, 0};
  auto* menu = root->addComponent<game::mainUI>();
  buildTop(*root, *menu);
  buildModes(*root, *menu);
  buildBottom(*root, *menu);

  auto* fly = root->addComponent<game::coinFlight>();
  fly->coinPre = coinTemplate();
  // Coins fly to the counter's icon, not to the middle of the counter.
  fly->target = menu->coinTop->findChild("icon");
  menu->coinFly = fly;

  buildPanels(*root, *menu);
  return menu;
}

}  // namespace scene
