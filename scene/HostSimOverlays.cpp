// The desktop host simulator's overlays, in design pixels of the 750 x 1334 canvas (origin at the centre).
#include "scene/HostSimOverlays.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/platform/HostSim_SDK.h"
#include "game/platform/hostSimOverlay.h"
#include "game/ui/LocalizedText.h"

namespace scene {
namespace {

using ink::Object;
using ink::Vec2;

// Above every screen and dialog of the game.
constexpr int kOverlayOrder = 1000;
constexpr ink::Color kInk = ink::Color::rgb(0x3a2618);

Object* element(Object& parent, const char* name, Vec2 size, Vec2 position) {
  Object* o = parent.world().createObject(name, &parent);
  auto* rt = o->addComponent<ink::RectTransform>();
  rt->sizeDelta = size;
  rt->setAnchoredPosition(position);
  return o;
}

ink::Text* text(Object& o, float size, const char* key) {
  auto* t = o.addComponent<ink::Text>();
  t->fontSize = size;
  t->color = kInk;
  if (key) o.addComponent<game::LocalizedText>()->key = key;
  return t;
}

// `title` names what is showing; the control ends it early and runs `operation`.
void buildOverlay(Object& root, const char* title, const char* control, const char* controlName,
                  const char* operation) {
  root.addComponent<ink::CanvasScaler>();
  root.addComponent<ink::Canvas>()->sortingOrder = kOverlayOrder;
  // A screen of its own: shown at once, taking touches.
  root.addComponent<ink::FadeGroup>();
  auto* overlay = root.addComponent<game::hostSimOverlay>();

  // The dimmed screen takes every touch: nothing of the game can be pressed behind the overlay.
  Object* dim = root.world().createObject("dim", &root);
  dim->addComponent<ink::RectTransform>()->stretch();
  dim->addComponent<ink::Image>()->color = ink::Color{0, 0, 0, 0.8f};

  Object* panel = element(root, "panel", {600, 460}, {0, 0});
  auto* plate = panel->addComponent<ink::Image>();
  plate->sprite = "panel";
  plate->type = ink::ImageType::Sliced;
  text(*element(*panel, "title", {540, 70}, {0, 150}), 40, title);
  auto* icon = element(*panel, "icon", {110, 110}, {-120, 30})->addComponent<ink::Image>();
  icon->sprite = "icon_video";
  icon->raycastTarget = false;
  overlay->countdown = text(*element(*panel, "countdown", {160, 120}, {90, 30}), 90, nullptr);

  Object* btn = element(*panel, controlName, {240, 96}, {0, -150});
  auto* btnPlate = btn->addComponent<ink::Image>();
  btnPlate->sprite = "btn_plate_red";
  btnPlate->type = ink::ImageType::Sliced;
  auto* button = btn->addComponent<ink::Button>();
  button->onClick += ink::Delegate<>::Target::bind(overlay, &game::hostSimOverlay::skip);
  button->operation = operation;
  button->pressedScale = 0.95f;
  ink::Text* label = text(*element(*btn, "label", {220, 70}, {0, 4}), 36, control);
  label->color = ink::Color{};
  label->outline = true;
  label->outlineColor = kInk;
}

}  // namespace

void provideHostSimOverlays() {
  game::HostSim_SDK::videoOverlay = {"hostVideo", [](Object& root) {
                                       buildOverlay(root, "hostSim.video", "hostSim.skip", "skipBtn", "skip");
                                     }};
  game::HostSim_SDK::interstitialOverlay = {"hostInterstitial", [](Object& root) {
                                              buildOverlay(root, "hostSim.interstitial", "hostSim.close", "closeBtn",
                                                           "close");
                                            }};
}

}  // namespace scene
