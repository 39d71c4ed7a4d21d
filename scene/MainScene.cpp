// The main scene: camera, background, canvas, the game root, the battle controller and sound.
#include <array>
#include <fstream>
#include <optional>
#include <sstream>
#include <tuple>

#include "engine/app/Log.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/core/BattleManager.h"
#include "game/core/GameCentre.h"
#include "game/core/GameContext.h"
#include "game/core/Names.h"
#include "game/drawing/line.h"
#include "game/drawing/lineControl.h"
#include "game/ui/mainUI.h"
#include "game/services/soundManager.h"
#include "scene/Hud.h"
#include "scene/Props.h"
#include "scene/Scenes.h"
#include "scene/Screens.h"
#include "scene/Sounds.h"

namespace scene {
namespace {

// Shows the 8-unit board width on a design-shaped screen with room above and below for the HUD.
constexpr float kCameraSize = 7.6f;

std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // An unreadable table reads as no text, which the root reports once when it parses it.
  if (!in) return {};
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::filesystem::path levelTableFile(size_t mode) {
  return game::GameContext::levelsDir / (std::string(game::kLevelTableNames[mode]) + ".json");
}

// The level tables an asynchronous load of the main scene read ahead, one a frame behind the boot
// screen's bar; a scene built at once reads them itself.
std::array<std::optional<std::string>, std::size(game::kLevelTableNames)>& preloadedTables() {
  static std::array<std::optional<std::string>, std::size(game::kLevelTableNames)> tables;
  return tables;
}

std::shared_ptr<ink::AudioClip> clip(const char* name) {
  auto c = std::make_shared<ink::AudioClip>();
  c->name = name;
  return c;
}

void buildSound(ink::World& world) {
  ink::Template tmpl{"soundManager", [](ink::Object& root) {
                       // A silent output only records what played: synthesising for it would be wasted.
                       ink::AudioOutput* out = root.world().services().audio;
                       const auto clips = out && out->audible() ? makeGameClips() : decltype(makeGameClips()){};
                       // A name without a synthesised sound still plays (silently) and is recorded.
                       auto sound = [&](const char* name) {
                         auto it = clips.find(name);
                         return it != clips.end() ? it->second : clip(name);
                       };
                       root.addComponent<game::soundManager>()->setClips(sound);
                     }};
  world.instantiate(tmpl);
}

// About 11 px on the default window: thick enough to see under a finger, thin enough to thread gaps.
constexpr float kLineWidth = 0.2f;
constexpr ink::Color kInk = ink::Color::rgb(0x1f2430);
// Above the board's props, below the characters and bees.
constexpr int kOrderLine = 85;

// Twenty times a dog: bees flying into a drawn roof for the whole countdown barely shift it.
constexpr float kLineMass = 20;
constexpr float kLineMassPerUnit = 7;
// Against the platforms' 0.6 this mixes to about 1.1, so a roof's legs grip; ice stays slippery.
constexpr float kLineFriction = 2;
// Damps the rocking of a line that lands on one point.
constexpr float kLineAngularDamping = 0.5f;
// A line drawn through a prop eases out of it at this speed instead of being thrown clear.
constexpr float kLineSeparationSpeed = 1;

void buildLine(ink::Object& root) {
  root.setLayer(root.world().physics().layers().index(game::layer::kLine));
  auto* rb = root.addComponent<ink::Rigidbody>(ink::BodyType::Dynamic);
  rb->setMass(kLineMass);
  rb->setAngularDamping(kLineAngularDamping);
  rb->setMaxSeparationSpeed(kLineSeparationSpeed);
  // A thin falling line must not tunnel through thin moving props such as planks.
  rb->setContinuous(true);
  auto* render = root.addComponent<ink::LineRenderer>();
  render->color = kInk;
  render->startWidth = render->endWidth = kLineWidth;
  render->sortingOrder = kOrderLine;
  auto* edge = root.addComponent<ink::EdgeCollider>();
  edge->setFriction(kLineFriction);
  edge->setRestitution(0);
  // Empty until the second point; the line switches it on then.
  edge->setEnabled(false);
  root.addComponent<game::line>()->massPerUnit = kLineMassPerUnit;
}

// The bridge preview "xuLine" and the drawing controller, which makes its lines with buildLine.
game::lineControl* buildDrawing(ink::World& world, ink::Object& lineFrame) {
  if (ink::Object* xu = lineFrame.findChild("xuLine")) {
    auto* dashes = xu->addComponent<ink::LineRenderer>();
    dashes->color = ink::Color{kInk.r, kInk.g, kInk.b, 0.6f};
    dashes->startWidth = dashes->endWidth = 0.5f * kLineWidth;
    dashes->dashLength = 0.2f;
    dashes->gapLength = 0.12f;
    dashes->sortingOrder = kOrderLine;
    xu->setActive(false);
  }
  ink::Object* obj = world.createObject("lineControl");
  auto* control = obj->addComponent<game::lineControl>();
  control->linePre = ink::Template{"line", buildLine};
  control->lineFrame = &lineFrame;
  control->lineWidth = kLineWidth;
  control->xuLine = lineFrame.findChild("xuLine");
  return control;
}

void buildMain(ink::World& world) {
  ink::Object* camera = world.createObject("Main Camera");
  camera->setLocalPosition({0, 0, -10});
  camera->addComponent<ink::Camera>()->orthographicSize = kCameraSize;

  ink::Object* background = world.createObject("BackGround");
  auto* bg = background->addComponent<ink::SpriteRenderer>();
  bg->sprite = "board_background";
  bg->pivot = {0.5f, 0.5f};
  bg->size = {2 * kCameraSize * game::GameCentre::defaultRatio(), 2 * kCameraSize};
  bg->sortingOrder = -100;
  // Sky above and grass below, for screens taller than the design (the view then grows upward and downward).
  for (auto [name, sprite, pivotY, edge] : {std::tuple{"skyAbove", "board_background_top", 0.0f, 1.0f},
                                           std::tuple{"grassBelow", "board_background_bottom", 1.0f, -1.0f}}) {
    ink::Object* band = world.createObject(name, background);
    band->setLocalPosition({0, edge * kCameraSize, 0});
    auto* s = band->addComponent<ink::SpriteRenderer>();
    s->sprite = sprite;
    s->pivot = {0.5f, pivotY};
    s->size = {bg->size.x, 2 * kCameraSize};
    s->sortingOrder = -100;
  }

  ink::Object* canvas = world.createObject("Canvas");
  canvas->addComponent<ink::CanvasScaler>();
  canvas->addComponent<ink::Canvas>();

  ink::Object* battleObj = world.createObject("BattleManager");
  auto* battle = battleObj->addComponent<game::BattleManager>();
  battle->checkFrame = world.createObject("checkFrame", battleObj);
  battle->beeFrame = world.createObject("beeFrame", battleObj);
  battle->lineFrame = world.createObject("lineFrame", battleObj);
  world.createObject("xuLine", battle->lineFrame);
  battle->PropPres = propTemplates();
  battle->beePre = beeTemplate();
  const Hud hud = buildHud(*canvas, *battle);
  battle->timerTip = hud.timerTip;
  // Drawn in this order: the screens cover the HUD, the menu the level screens, the win screens and
  // the shop the menu, the stamina screen those, and the dialogs everything.
  game::check2UI* grid = buildLevelGrid(*canvas);
  game::checkUI* list = buildLevelList(*canvas);
  game::mainUI* menu = buildMainMenu(*canvas);
  game::win2UI* win = buildWinScreen(*canvas, menu->coinTop ? menu->coinTop->findChild("icon") : nullptr);
  game::skinRewordUI* skinReward = buildSkinReward(*canvas);
  game::skinUI* shop = buildSkinShop(*canvas);
  game::winUI* shareWin = buildShareWinScreen(*canvas);
  game::loseUI* lose = buildLoseScreen(*canvas);
  game::powerUI* stamina = buildStaminaScreen(*canvas);
  game::TipUI* hint = buildHintDialog(*canvas);
  game::scoreUI* rating = buildRatingDialog(*canvas);
  game::netWorkUI* network = buildNetworkDialog(*canvas);

  ink::Object* rootObj = world.createObject("GameCentre");
  auto* root = rootObj->addComponent<game::GameCentre>();
  root->mainCamera = camera;
  root->mainCanvas = canvas;
  root->backGround = background;
  // Wired here rather than on the parts' first frames: a level started at once (--level) and tests
  // find every part without running a frame.
  root->battle_M = battle;
  root->GameUI = hud.ui;
  root->check2UI = grid;
  root->checkUI = list;
  root->mainUI = menu;
  root->PowerUI = stamina;
  root->win2UI = win;
  root->SkinRewordUI = skinReward;
  root->SkinUI = shop;
  root->TipUI = hint;
  root->ScoreUI = rating;
  root->NetWorkUI = network;
  root->winUI = shareWin;
  root->loseUI = lose;
  for (size_t mode = 0; mode < std::size(game::kLevelTableNames); ++mode) {
    std::filesystem::path file = levelTableFile(mode);
    root->allCheckFiles.push_back(file.string());
    std::optional<std::string>& ahead = preloadedTables()[mode];
    root->allCheckJson.push_back(ahead ? std::move(*ahead) : readText(file));
    ahead.reset();
  }

  buildSound(world);
  root->LineControl = buildDrawing(world, *battle->lineFrame);
}

}  // namespace

void registerScenes(ink::World& world) {
  world.registerScene(kBootScene, buildBoot);
  world.registerScene(kMainScene, buildMain);
  std::vector<std::function<void()>> readAhead;
  for (size_t mode = 0; mode < std::size(game::kLevelTableNames); ++mode) {
    readAhead.push_back([mode] { preloadedTables()[mode] = readText(levelTableFile(mode)); });
  }
  world.registerScenePreload(kMainScene, std::move(readAhead));
}

}  // namespace scene
