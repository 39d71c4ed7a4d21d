#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace game {

/// True while a world point lies on the board or near it (a unit's margin beyond its 8 x 10 cells).
inline bool onBoard(ink::Vec2 p) { return p.x > -5 && p.x < 5 && p.y > -6 && p.y < 6; }

/// One hive of the level being played and the bees it releases.
struct hivData {
  int x = 0;
  int y = 0;
  int bigBee = 0;
  int smallBee = 0;
  ink::Ref<ink::Object> hiv;
  void setValue(int xx, int yy, int bb, int ss, ink::Object* hh) {
    x = xx;
    y = yy;
    bigBee = bb;
    smallBee = ss;
    hiv = hh;
  }
};

/// Runs one level at a time: clears and builds the board, lets the player draw, runs the battle
/// (bees, countdown, gravity) and decides win or loss; restarts, skips and leaves levels.
class BattleManager : public ink::Component {
 public:
  // Scene references.
  ink::Template beePre;
  ink::Object* beeFrame = nullptr;
  ink::Object* checkFrame = nullptr;
  ink::Object* lineFrame = nullptr;
  std::vector<ink::Template> PropPres;
  ink::Object* timerTip = nullptr;

  std::vector<ink::Ref<ink::Object>> masters;
  std::vector<hivData> hivDatas;
  bool canDrow = false;
  int theCheck = 0;
  int timer = 6;
  bool drawOver = false;
  bool gameIng = false;
  bool isBone = false;
  int restartNum = 0;
  std::array<int, 3> starLineNum{0, 0, 0};

  /// How the last level was decided, for tools and tests.
  struct Decision {
    bool decided = false;
    bool won = false;
    std::string reason;  ///< "countdown", "bitten", "dog-died" or "master-died"
    double battleSeconds = 0;  ///< game time from the battle's start to the decision
  };
  [[nodiscard]] const Decision& lastDecision() const { return decision_; }
  /// Levels won so far in this run; the star win screen opens once for each.
  [[nodiscard]] int winCount() const { return wins_; }
  /// Stars a line of `num` tenths earns against the thresholds: 3, 2 or 1 (a threshold itself keeps the star).
  [[nodiscard]] static int starsForLength(int num, const std::array<int, 3>& thresholds);

  /// Starts level `check` of the current mode; -1 replays the current level.
  void gameStart(int check);
  /// The player's line is accepted: release the bees, start the countdown, switch gravity on.
  void startBattle();
  /// A knocked hive releases its bees (level mode 1).
  void touchOutBee(ink::Object* touchHiv);
  /// The dog's third bee contact: a win in level mode 1, a loss otherwise.
  void DogByBite();
  void DogDied();
  void gameLose();
  void gameWin();
  void restartGame();
  void clickRestart();
  /// Skips to the next level after a rewarded video.
  void nextCheck();
  void backMain();

 protected:
  void start() override;

 private:
  void FreshGame();
  void timerRun();
  void outBee(ink::Object* touchHiv);
  void setBee(bool isBig, ink::Ref<ink::Object> biv, int index);
  void afterWin();
  // The countdown widget's ring fill (child "yuan") and number (child "num").
  [[nodiscard]] float countdownFill() const { return yuanFill_; }
  void setCountdownFill(float fill);
  void setCountdownNumber(int value);
  void setMap();
  void setProp(int x, int y, const std::string& propStr);
  void placeTriangle(ink::Object& prop, int x, int y, int type, const std::vector<std::string>& parts, float w, float h);
  void anchorBalloon(ink::Object& prop);

  void decide(bool won, const char* fallbackReason);

  Decision decision_;
  // Counts level starts and leavings, so a step scheduled by a decision finds out the level it
  // belongs to is no longer the one on the board.
  int levelRun_ = 0;
  int wins_ = 0;
  const char* pendingReason_ = nullptr;
  double battleStartTime_ = 0;
  float yuanFill_ = 1;
  int shownNumber_ = 6;
};

}  // namespace game
