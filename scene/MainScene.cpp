// The main scene: camera, background, canvas, the game root, the battle controller and sound.
#include <fstream>
#include <sstream>

#include "engine/app/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasScaler.h"
#include "game/core/BattleManager.h"
#include "game/core/GameCentre.h"
#include "game/core/GameContext.h"
#include "game/services/soundManager.h"
#include "scene/Props.h"
#include "scene/Scenes.h"

namespace scene {
namespace {

// Shows the 8-unit board width on a design-shaped screen with room above and below for the HUD.
constexpr float kCameraSize = 7.6f;

std::string readText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    ink::Log::error("LEVEL", file.string() + ": cannot read the level table; that mode has no levels");
    return {};
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::shared_ptr<ink::AudioClip> clip(const char* name) {
  auto c = std::make_shared<ink::AudioClip>();
  c->name = name;
  return c;
}

void buildSound(ink::World& world) {
  ink::Template tmpl{"soundManager", [](ink::Object& root) {
                       auto* s = root.addComponent<game::soundManager>();
                       s->mainBgm = clip("mainBgm");
                       s->battleBgm = clip("battleBgm");
                       s->btn = clip("btn");
                       s->lose_Sound = clip("lose");
                       s->win_Sound = clip("win");
                       s->line_Sound = clip("line");
                       s->beeOut_Sound = clip("beeOut");
                       s->beeHit_Sound = clip("beeHit");
                       s->popoOut_Sound = clip("popoOut");
                       s->popoBom_Sound = clip("popoBom");
                       s->ballonBom_Sound = clip("ballonBom");
                       s->stonBom_Sound = clip("stonBom");
                     }};
  world.instantiate(tmpl);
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

  ink::Object* canvas = world.createObject("Canvas");
  canvas->addComponent<ink::CanvasScaler>();

  ink::Object* battleObj = world.createObject("BattleManager");
  auto* battle = battleObj->addComponent<game::BattleManager>();
  battle->checkFrame = world.createObject("checkFrame", battleObj);
  battle->beeFrame = world.createObject("beeFrame", battleObj);
  battle->lineFrame = world.createObject("lineFrame", battleObj);
  world.createObject("xuLine", battle->lineFrame);
  battle->timerTip = world.createObject("timerTip", battleObj);
  world.createObject("num", battle->timerTip);
  world.createObject("yuan", battle->timerTip);
  battle->timerTip->setActive(false);
  battle->PropPres = propTemplates();
  battle->beePre = beeTemplate();

  ink::Object* rootObj = world.createObject("GameCentre");
  auto* root = rootObj->addComponent<game::GameCentre>();
  root->mainCamera = camera;
  root->mainCanvas = canvas;
  root->backGround = background;
  root->battle_M = battle;
  for (const char* name : game::kLevelTableNames) {
    std::filesystem::path file = game::GameContext::levelsDir / (std::string(name) + ".json");
    root->allCheckFiles.push_back(file.string());
    root->allCheckJson.push_back(readText(file));
  }

  buildSound(world);
}

}  // namespace

void registerScenes(ink::World& world) { world.registerScene(kMainScene, buildMain); }

}  // namespace scene
