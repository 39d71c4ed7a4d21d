#pragma once
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace ink {
class FadeGroup;
class ScrollView;
class Text;
}  // namespace ink

namespace game {

/// The level grid: two columns of level covers for the current mode, with number, cover, stars and
/// a lock. A locked level is unlocked by a rewarded video and started at once. Opened by the main
/// menu, by leaving a level and by the win screens; returns to the main menu. Registers as
/// GameCentre::instance->check2UI on its first frame.
class check2UI : public ink::Component {
 public:
  static constexpr int kModes = 5;

  // Layout references (set by the grid's builder).
  ink::Template checkOnePre;  ///< one cover: button; "num", "Mask/pic", "close", "stars/0..2"
  /// Per mode, the cover sprite of level n is this prefix followed by n; the image's fallback
  /// sprite (a plain numbered picture) shows where the atlas has none.
  std::array<std::string, kModes> coverAtlas;
  ink::Object* oneFrames = nullptr;  ///< one content frame per mode, in mode order
  ink::ScrollView* scorllView = nullptr;
  ink::Text* starLabel = nullptr;

  int checkLength = 0;
  int theCheck = 0;
  /// Set when the player leaves a level for this screen: the next showing shows an interstitial.
  bool battleToMain = false;
  int maxType = 0;

  void showCheckUI();
  void hideCheckUI();
  void backMain();
  /// Refreshes item `id` of the current mode after its record changed.
  void unlockOneClose(int id);
  /// Rewarded video that unlocks level `id` of the current mode and starts it.
  void videoUnlcokCheck(int id);
  void arryCheck();
  void setCheckOne(int index, int type);
  void startGame(int check);

  /// Item `id` (1-based) of mode `mode`, or nullptr (with one log line) outside the built items.
  [[nodiscard]] ink::Object* item(int mode, int id, std::string_view caller) const;

 protected:
  void start() override;

 private:
  [[nodiscard]] ink::FadeGroup* fade() const;
  void fitView();
  void itemClick(int mode, int id);
  // Counts showings and hidings, so a delayed step of an earlier showing knows it is stale.
  int showing_ = 0;
  bool shown_ = false;
};

}  // namespace game
