// The boot scene: the loading screen, the consent panel over it and the privacy policy over both,
// in design pixels of the 750 x 1334 canvas (origin at the centre, y up).
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/World.h"
#include "game/ui/FPSDisplay.h"
#include "game/ui/LoadUI.h"
#include "scene/Scenes.h"
#include "scene/Layout.h"

namespace scene {
namespace {

using ink::Object;
using ink::Vec2;
using namespace layout;

constexpr ink::Color kLink = ink::Color::rgb(0x2f78c4);
constexpr Vec2 kPanel{660, 860};
constexpr Vec2 kPolicy{680, 1100};

void buildLoading(Object& root, game::LoadUI& load) {
  picture(*stretched(root, "background"), "boot_background");
  pictureElement(root, "logo", "boot_logo", {450, 330}, {0, 190});
  label(*element(root, "title", {600, 110}, {0, -40}), 96)->text = "Inkwall";
  // The bar and its label, shown once the player has consented.
  Object* loading = stretched(root, "loading");
  load.loadingFrame = loading;
  Object* bar = element(*loading, "prograssFrame", {560, 64}, {0, 230}, kBottom);
  picture(*bar, "starbar_frame", ink::ImageType::Sliced);
  Object* fill = element(*bar, "prograss", {518, 37}, {});
  ink::Image* image = picture(*fill, "starbar_fill", ink::ImageType::Filled);
  image->fillMethod = ink::FillMethod::Horizontal;
  image->fillOrigin = ink::FillOrigin::Left;
  image->fillAmount = 0;
  load.prograss = image;
  localized(*loading, "loadingLabel", "boot.loading", 34, {560, 50}, {0, 160});
  auto* labelRect = loading->findChild("loadingLabel")->getComponent<ink::RectTransform>();
  labelRect->anchorMin = kBottom;
  labelRect->anchorMax = kBottom;
}

void buildConsent(Object& root, game::LoadUI& load) {
  Object* panelRoot = stretched(root, "agreeMent");
  dimBackdrop(*panelRoot);
  Object* panel = element(*panelRoot, "panel", kPanel, {});
  picture(*panel, "panel", ink::ImageType::Sliced);
  localized(*panel, "title", "boot.consent.title", 48, {600, 70}, {0, 360});
  paragraph(*panel, "text", "boot.consent.text", 32, {560, 330}, {0, 130});

  Object* link = element(*panel, "ysLink", {520, 56}, {0, -70});
  ink::Text* linkText = paragraph(*link, "label", "boot.consent.privacy", 32, {520, 56}, {});
  linkText->color = kLink;
  linkText->wrap = false;
  linkText->raycastTarget = true;
  auto* linkButton = link->addComponent<ink::Button>();
  linkButton->onClick += ink::Delegate<>::Target::bind(&load, &game::LoadUI::YhysClick);
  linkButton->operation = "YhysClick";

  // The tick box and the agree button are the consent panel's own children, as LoadUI looks them up.
  Object* box = button(*panelRoot, "kuang", "tick_box", {64, 64}, {-230, -160}, kCentre,
                       ink::Delegate<>::Target::bind(&load, &game::LoadUI::clickGou), "clickGou",
                       ink::ImageType::Simple);
  pictureElement(*box, "gou", "tick_mark", {60, 60}, {0, 2});
  ink::Text* tickText = paragraph(*panel, "tickLabel", "boot.consent.tick", 32, {430, 60}, {35, -160});
  tickText->hAlign = ink::HAlign::Left;
  tickText->wrap = false;

  Object* agree = button(*panelRoot, "agreen", "btn_plate_green", {260, 100}, {145, -310}, kCentre,
                         ink::Delegate<>::Target::bind(&load, &game::LoadUI::agreenBtn), "agreenBtn");
  localized(*agree, "label", "boot.consent.agree", 38, {240, 80}, {0, 4});
  Object* refuse = button(*panel, "noAgreen", "btn_plate_red", {260, 100}, {-145, -310}, kCentre,
                          ink::Delegate<>::Target::bind(&load, &game::LoadUI::NoAgreenBtn), "NoAgreenBtn");
  localized(*refuse, "label", "boot.consent.refuse", 38, {240, 80}, {0, 4});
  // LoadUI shows it on the first frame when consent is still missing.
  panelRoot->setActive(false);
  load.agreeMent = panelRoot;
}

void buildPolicy(Object& root, game::LoadUI& load) {
  Object* policy = stretched(root, "YsPanel");
  dimBackdrop(*policy);
  Object* panel = element(*policy, "panel", kPolicy, {});
  picture(*panel, "panel", ink::ImageType::Sliced);
  localized(*panel, "title", "boot.privacy.title", 48, {600, 70}, {0, 480});
  ink::Text* text = paragraph(*panel, "text", "boot.privacy.text", 28, {600, 760}, {0, 40});
  text->vAlign = ink::VAlign::Top;
  Object* close = button(*panel, "closeYs", "btn_plate_blue", {260, 100}, {0, -460}, kCentre,
                         ink::Delegate<>::Target::bind(&load, &game::LoadUI::CloceYhsy), "CloceYhsy");
  localized(*close, "label", "boot.privacy.close", 38, {240, 80}, {0, 4});
  policy->setActive(false);
  load.YsPanel = policy;
}

}  // namespace

void buildBoot(ink::World& world) {
  // The boot screen is all UI; its camera only keeps the world pass quiet.
  world.createObject("Main Camera")->addComponent<ink::Camera>();
  Object* canvas = world.createObject("Canvas");
  canvas->addComponent<ink::CanvasScaler>();
  canvas->addComponent<ink::Canvas>();
  // The host reaches the boot screen by this name (FinishAnti).
  Object* root = stretched(*canvas, "LoadUI");
  auto* load = root->addComponent<game::LoadUI>();
  load->mainScene = kMainScene;
  buildLoading(*root, *load);
  buildConsent(*root, *load);
  buildPolicy(*root, *load);
}

}  // namespace scene

namespace scene {

void buildFpsOverlay(ink::World& world) {
  ink::Object* overlay = world.createObject("FPSDisplay");
  overlay->addComponent<ink::CanvasScaler>();
  auto* canvas = overlay->addComponent<ink::Canvas>();
  // Above every screen of both scenes.
  canvas->sortingOrder = 1000;
  ink::Object* band = layout::band(*overlay, "label", 1, 26, {});
  auto* text = band->addComponent<ink::Text>();
  text->hAlign = ink::HAlign::Left;
  text->vAlign = ink::VAlign::Top;
  text->color = layout::kWhite;
  auto* fps = overlay->addComponent<game::FPSDisplay>();
  fps->label = text;
  fps->canvas = canvas;
  world.dontDestroyOnLoad(overlay);
}

}  // namespace scene
