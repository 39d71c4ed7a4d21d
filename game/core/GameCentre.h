#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/Parts.h"
#include "game/core/checkT.h"
#include "game/platform/rewardCallback_Delegate.h"

namespace game {

/// The root of the main scene: fits the view, loads the level tables, runs the stamina, chest and
/// hint timers, and starts levels for every screen. Reached by everyone through `instance`.
class GameCentre : public ink::Component {
 public:
  static GameCentre* instance;

  // Scene references (set by the main scene's builder).
  ink::Object* mainCamera = nullptr;  ///< carries the ink::Camera whose size the view fitting adjusts
  ink::Object* mainCanvas = nullptr;  ///< carries the ink::CanvasScaler
  ink::Object* backGround = nullptr;
  BattleManager* battle_M = nullptr;
  lineControl* LineControl = nullptr;
  gameUI* GameUI = nullptr;
  // Screens store themselves here on their first frame.
  class mainUI* mainUI = nullptr;
  class check2UI* check2UI = nullptr;
  class checkUI* checkUI = nullptr;
  powerUI* PowerUI = nullptr;
  class win2UI* win2UI = nullptr;
  skinUI* SkinUI = nullptr;
  skinRewordUI* SkinRewordUI = nullptr;
  class TipUI* TipUI = nullptr;
  scoreUI* ScoreUI = nullptr;
  netWorkUI* NetWorkUI = nullptr;
  class loseUI* loseUI = nullptr;
  /// The share win screen; it does not register itself, the scene builder sets it.
  class winUI* winUI = nullptr;

  std::vector<std::vector<checkT>> allCheckData;
  /// The level tables' texts, index = level mode, and the file each came from (for error messages).
  std::vector<std::string> allCheckJson;
  std::vector<std::string> allCheckFiles;
  int powerRecoverT = 300;
  bool keyTipCanShow = false;

  /// Starts level `check` of the current mode, then runs `callBack`; `closeBack` is never run.
  void startGame(int check, const rewardCallback_Delegate& callBack, const rewardCallback_Delegate& closeBack = {});
  /// The button sound, for buttons wired to the root.
  void BtnSound();
  /// The player leaves (the host's exit, a closed window): stores the progress, the level records and
  /// the timers with the moment of leaving, so the next start settles the time spent away from it.
  void OnApplicationQuit();

  // Timers: stamina settled at start, daily chest reset, and the one-second tick.
  void countPower();
  void newDayCount();
  void usePower();
  void freshKeyTip();
  /// Stores the stamina counters now (with the clock stamp), for screens that change them.
  void savePowerData();
  /// Stores the chest counters now (with the clock stamp), for screens that change them.
  void saveBoxData();
  [[nodiscard]] int keyTipSecondsLeft() const { return keyTipTNum; }

  [[nodiscard]] static float defaultRatio() { return kDefaultRatio; }
  /// Sets `DataManager::maxLevel` from the level tables.
  void getCheckLength();
  /// Fits the camera, background and canvas to the screen size in GameContext; again after a resize.
  void fitView();

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  friend class GameCentreTestAccess;
  static constexpr float kDefaultRatio = 0.5622189f;
  float fDefaultRatio = kDefaultRatio;
  int keyTipTNum = 0;
  float designCameraSize_ = 0;
  // The day of month the counters were last settled for; a tick on another day starts the new day.
  int32_t counterDay_ = 0;

  void LoadCheckJson();
  void LoadCheckExcel();
  void timeRun();
  void powerTimer();
  void boxTimer();
  void newDayInSession();
};

}  // namespace game
