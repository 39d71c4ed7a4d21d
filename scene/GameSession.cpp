#include "scene/GameSession.h"

#include "engine/app/Log.h"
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
  // Components may still save or report while they are destroyed: tear the world down first.
  engine_.reset();
  if (game::GameContext::prefs == prefs_.get()) game::GameContext::prefs = nullptr;
  game::GameContext::engine = nullptr;
}

bool GameSession::start() {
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
  if (options_.startLevel) {
    auto [mode, level] = *options_.startLevel;
    game::DataManager::levelType = mode;
    game::GameCentre::instance->startGame(level, game::rewardCallback_Delegate::Target::fn([] {}));
  }
  return true;
}

}  // namespace scene
