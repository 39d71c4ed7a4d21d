#include "scene/GameSession.h"

#include <algorithm>

#include "engine/app/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "game/core/BattleManager.h"
#include "game/core/GameCentre.h"
#include "game/core/GameContext.h"
#include "game/progress/DataManager.h"
#include "scene/Scenes.h"

namespace scene {

GameSession::GameSession(BootOptions options) : options_(std::move(options)) {
  ink::EngineConfig config;
  config.seed = options_.seed;
  config.localClock = std::move(options_.localClock);
  engine_ = std::make_unique<ink::Engine>(std::move(config));
  prefs_ = std::make_unique<ink::PrefsStore>();
}

GameSession::~GameSession() {
  // Components may still save or report while they are destroyed: tear the world down first,
  // while the renderer their pictures came from still exists.
  engine_.reset();
  backend_.reset();
  if (game::GameContext::prefs == prefs_.get()) game::GameContext::prefs = nullptr;
  game::GameContext::engine = nullptr;
}

bool GameSession::start() {
  if (options_.output != Output::None) {
    ink::BackendOptions out;
    out.width = options_.screenWidth;
    out.height = options_.screenHeight;
    out.drawOnlyLastFrame = options_.drawOnlyLastFrame;
    if (options_.output == Output::Window) {
      backend_ = ink::WindowBackend::create(*engine_, out);
    } else {
      backend_ = ink::HeadlessBackend::create(*engine_, out);
    }
    if (!backend_) {
      ink::Log::error("BOOT", "cannot open the output; nothing to show the game on");
      return false;
    }
    // A high-DPI window has more pixels than points: layout and input work in pixels.
    ink::Vec2 size = backend_->outputSize();
    options_.screenWidth = static_cast<int>(size.x);
    options_.screenHeight = static_cast<int>(size.y);
  }
  engine_->setScreenSize({float(options_.screenWidth), float(options_.screenHeight)});
  if (!options_.memoryPrefs) prefs_->open(options_.dataDir / std::string(ink::kPrefsFileName));
  game::GameContext::engine = engine_.get();
  game::GameContext::prefs = prefs_.get();
  game::GameContext::levelsDir = options_.levelsDir.empty() ? std::filesystem::path(INKWALL_ASSET_DIR "/levels")
                                                            : options_.levelsDir;
  game::GameContext::dataPath = INKWALL_ASSET_DIR;
  game::GameContext::systemLanguage = options_.language;
  game::GameContext::host = options_.host;
  game::GameContext::screenWidth = options_.screenWidth;
  game::GameContext::screenHeight = options_.screenHeight;

  configurePhysics(engine_->physics());
  // The boot screen loads the progress before the main scene exists; the root reads it when created.
  game::DataManager::loadData();
  registerScenes(engine_->world());
  engine_->world().loadSceneNow(kMainScene);
  if (!game::GameCentre::instance) {
    ink::Log::error("BOOT", "the main scene has no game root; cannot start");
    return false;
  }
  ink::Object* cameraObject = game::GameCentre::instance->mainCamera;
  if (auto* cam = cameraObject ? cameraObject->getComponent<ink::Camera>() : nullptr) {
    float aspect = float(options_.screenWidth) / float(options_.screenHeight);
    designCameraSize_ = cam->orthographicSize / std::max(1.0f, game::GameCentre::defaultRatio() / aspect);
  }
  if (backend_) {
    backend_->loadArt(INKWALL_ASSET_DIR "/art");
    backend_->onResize = [this](ink::Vec2 screen) { fitView(screen); };
  }
  if (options_.startLevel) {
    auto [mode, level] = *options_.startLevel;
    game::DataManager::levelType = mode;
    game::GameCentre::instance->startGame(level, game::rewardCallback_Delegate::Target::fn([] {}));
  }
  return true;
}

bool GameSession::run(const ink::RunLimit& limit) {
  if (backend_) {
    backend_->run(limit);
  } else if (limit.frames) {
    engine_->runFrames(*limit.frames);
  } else {
    engine_->runSeconds(limit.seconds.value_or(1.0));
  }
  if (options_.screenshot.empty()) return true;
  if (!backend_) {
    ink::Log::error("BOOT", options_.screenshot.string() + ": a session without output draws nothing; no screenshot");
    return false;
  }
  return backend_->savePng(options_.screenshot);
}

void GameSession::fitView(ink::Vec2 screen) {
  game::GameContext::screenWidth = static_cast<int>(screen.x);
  game::GameContext::screenHeight = static_cast<int>(screen.y);
  game::GameCentre* root = game::GameCentre::instance;
  if (!root || screen.x <= 0 || screen.y <= 0) return;
  // The fitting the game root does when it starts, redone from the scene's own camera size.
  const float aspect = screen.x / screen.y;
  const float ratio = game::GameCentre::defaultRatio();
  const bool narrow = aspect < ratio;
  if (auto* cam = root->mainCamera ? root->mainCamera->getComponent<ink::Camera>() : nullptr) {
    cam->orthographicSize = designCameraSize_ * (narrow ? ratio / aspect : 1.0f);
  }
  if (root->backGround) {
    float s = narrow ? 1.0f : aspect / ratio;
    root->backGround->setLocalScale({s, s, s});
  }
  if (auto* scaler = root->mainCanvas ? root->mainCanvas->getComponent<ink::CanvasScaler>() : nullptr) {
    scaler->matchWidthOrHeight = narrow ? 0.0f : 1.0f;
  }
}

}  // namespace scene
