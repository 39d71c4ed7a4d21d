#include "scene/GameSession.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <nlohmann/json.hpp>

#include "engine/app/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/FadeGroup.h"
#include "game/core/BattleManager.h"
#include "game/core/GameCentre.h"
#include "game/core/GameContext.h"
#include "game/core/LevelReload.h"
#include "game/core/LevelTable.h"
#include "game/platform/HostMessages.h"
#include "game/platform/Nativebridge.h"
#include "game/progress/DataManager.h"
#include "scene/HostSimOverlays.h"
#include "game/ui/mainUI.h"
#include "scene/Scenes.h"
#include "engine/audio/MixerOutput.h"

namespace scene {
namespace {

/// Mode and level of a picture named "<kind>_<mode>_<level>", or nullopt for any other name.
std::optional<std::pair<int, int>> levelOfPicture(std::string_view name) {
  for (std::string_view kind : {"cover_", "hint_"}) {
    if (!name.starts_with(kind)) continue;
    std::string_view rest = name.substr(kind.size());
    int mode = 0, level = 0;
    auto [p, e] = std::from_chars(rest.data(), rest.data() + rest.size(), mode);
    if (e != std::errc() || p == rest.data() + rest.size() || *p != '_') return std::nullopt;
    auto [q, f] = std::from_chars(p + 1, rest.data() + rest.size(), level);
    if (f != std::errc() || q != rest.data() + rest.size()) return std::nullopt;
    return std::make_pair(mode, level);
  }
  return std::nullopt;
}

// Each mode's good levels as the main scene will load them, without logging their problems.
std::vector<std::vector<game::checkT>> quietLevelTables() {
  std::vector<std::vector<game::checkT>> tables;
  for (const char* name : game::kLevelTableNames) {
    std::ifstream in(game::GameContext::levelsDir / (std::string(name) + ".json"));
    std::ostringstream text;
    if (in) text << in.rdbuf();
    std::vector<game::LevelProblem> problems;
    std::optional<game::checkStandard> table = game::checkLevelTable(text.str(), problems);
    tables.push_back(table ? game::dropBrokenLevels(*table, problems).dataTable : std::vector<game::checkT>{});
  }
  return tables;
}

}  // namespace

ink::PictureFilter levelPictureFilter(const std::filesystem::path& folder) {
  std::map<std::string, std::string, std::less<>> made;
  if (folder.empty()) return {};
  std::ifstream in(folder / "pictures.json");
  nlohmann::json doc = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json::object();
  if (!doc.is_object()) {
    ink::Log::error("BOOT", (folder / "pictures.json").string() + ": unreadable; level pictures left out (rebuild makes them)");
    doc = nlohmann::json::object();
  }
  for (auto& [name, entry] : doc.items()) {
    if (entry.is_object() && entry.contains("level") && entry["level"].is_string()) made[name] = entry["level"];
  }
  // Before the main scene exists (a start through the boot screen) the tables are read here, quietly:
  // the root reports their problems once it loads them.
  auto unrooted = std::make_shared<std::optional<std::vector<std::vector<game::checkT>>>>();
  return [made = std::move(made), unrooted](std::string_view name) {
    std::optional<std::pair<int, int>> level = levelOfPicture(name);
    if (!level) return true;
    auto it = made.find(name);
    if (it == made.end()) return false;
    const std::vector<std::vector<game::checkT>>* tables = nullptr;
    if (const game::GameCentre* root = game::GameCentre::instance) {
      tables = &root->allCheckData;
    } else {
      if (!*unrooted) *unrooted = quietLevelTables();
      tables = &**unrooted;
    }
    if (level->first < 0 || level->first >= static_cast<int>(tables->size())) return false;
    // A picture of another version of the level (a designer's table, an edit) would mislead.
    return it->second == game::levelKey((*tables)[static_cast<size_t>(level->first)], level->second);
  };
}

GameSession::GameSession(BootOptions options) : options_(std::move(options)) {
  ink::EngineConfig config;
  config.seed = options_.seed;
  // Moved out, so options().localClock is empty from here on.
  config.localClock = std::move(options_.localClock);
  // Only a window plays sound; headless runs and tools record what would have played.
  config.audio = ink::makeAudioOutput(options_.output != Output::Window);
  engine_ = std::make_unique<ink::Engine>(std::move(config));
  prefs_ = std::make_unique<ink::PrefsStore>();
}

GameSession::~GameSession() {
  game::attachHostWorld(nullptr);
  // The back end lets go of the engine's UI before the engine goes; texts that outlive the renderer
  // only forget their textures, so the world's teardown (saves, reports) needs no renderer.
  backend_.reset();
  engine_.reset();
  if (game::GameContext::prefs == prefs_.get()) game::GameContext::prefs = nullptr;
  game::GameContext::engine = nullptr;
}

bool GameSession::start() {
  // A player's run keeps the whole developer log next to the progress; tools keep nothing.
  if (!options_.memoryPrefs) logFile_ = std::make_unique<ink::LogFile>(options_.dataDir / std::string(kLogFileName));
  if (!options_.levelsDir.empty() && !std::filesystem::is_directory(options_.levelsDir)) {
    // Every mode would be empty: name each table once and start nothing.
    for (const char* name : game::kLevelTableNames) {
      ink::Log::error("LEVEL", (options_.levelsDir / (std::string(name) + ".json")).string() +
                                   ": cannot read the level table; the folder does not exist");
    }
    return false;
  }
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
  game::GameContext::uploadEndpoint = options_.uploadEndpoint;
  game::GameContext::gameKey = options_.gameKey;
  game::Nativebridge::logUploadSettings();

  configurePhysics(engine_->physics());
  provideHostSimOverlays();
  // Host messages, from any thread, reach only what the host interface lists.
  game::installHostMessageFilter(engine_->world());
  game::attachHostWorld(&engine_->world());
  // The boot screen loads the progress before the main scene exists; the root reads it when created.
  game::DataManager::loadData();
  registerScenes(engine_->world());
  const bool boot = options_.boot && !options_.startLevel;
  engine_->world().loadSceneNow(boot ? kBootScene : kMainScene);
  if (options_.showFps) buildFpsOverlay(engine_->world());
  if (!boot && !game::GameCentre::instance) {
    ink::Log::error("BOOT", "the main scene has no game root; cannot start");
    return false;
  }
  if (backend_) {
    ink::AtlasSources art;
    art.folders = {INKWALL_ASSET_DIR "/art"};
    if (!options_.picturesDir.empty()) art.folders.push_back(options_.picturesDir);
    art.accept = levelPictureFilter(options_.picturesDir);
    // Covers and hints are many and shown a screenful at a time: drawn when first looked up.
    art.deferred = [](std::string_view name) { return levelOfPicture(name).has_value(); };
    // A warm start takes the drawn pictures from the data folder; tools leave that folder alone.
    if (!options_.memoryPrefs) art.cacheFolder = options_.dataDir;
    backend_->loadArt(std::move(art));
    // The engine already holds the new size; the root fits the camera and canvas to it.
    backend_->onResize = [](ink::Vec2 screen) {
      if (screen.x > 0 && screen.y > 0 && game::GameCentre::instance) game::GameCentre::instance->fitView();
    };
  }
  if (!options_.startLevel) return true;
  auto [mode, level] = *options_.startLevel;
  // A designer's own tables: an edited table is played again within a second.
  if (!options_.levelsDir.empty() && mode >= 0 && mode < static_cast<int>(std::size(game::kLevelTableNames))) {
    auto* reload = engine_->world().createObject("levelReload")->addComponent<game::LevelReload>();
    reload->mode = mode;
    reload->level = level;
    reload->file = options_.levelsDir / (std::string(game::kLevelTableNames[mode]) + ".json");
  }
  return startLevel(mode, level);
}

std::string GameSession::levelRefusal(int mode, int level) const {
  game::GameCentre* root = game::GameCentre::instance;
  const bool known = root && mode >= 0 && static_cast<size_t>(mode) < root->allCheckData.size();
  if (known && game::hasLevel(root->allCheckData[static_cast<size_t>(mode)], level)) return {};
  const int highest = known ? game::highestCheck(root->allCheckData[static_cast<size_t>(mode)]) : 0;
  return "there is no level " + std::to_string(level) + " in mode " + std::to_string(mode) +
         (highest > 0 ? " (its levels end at " + std::to_string(highest) + ")" : " (it has no levels)");
}

bool GameSession::startLevel(int mode, int level) {
  if (std::string refusal = levelRefusal(mode, level); !refusal.empty()) {
    ink::Log::error("BOOT", refusal);
    return false;
  }
  game::GameCentre* root = game::GameCentre::instance;
  // The level is the first screen: the menu is not shown at all.
  if (game::mainUI* menu = root->mainUI) {
    if (auto* group = menu->object().getComponent<ink::FadeGroup>()) {
      group->alpha = 0;
      group->takesTouches = false;
    }
  }
  game::DataManager::levelType = mode;
  root->startGame(level, game::rewardCallback_Delegate::Target::fn([] {}));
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
  if (options_.output == Output::Window || engine_->quitRequested()) quit();
  if (options_.screenshot.empty()) return true;
  if (!backend_) {
    ink::Log::error("BOOT", options_.screenshot.string() + ": a session without output draws nothing; no screenshot");
    return false;
  }
  return backend_->savePng(options_.screenshot);
}

void GameSession::quit() {
  if (quitDone_) return;
  quitDone_ = true;
  if (game::GameCentre::instance) game::GameCentre::instance->OnApplicationQuit();
}

}  // namespace scene
