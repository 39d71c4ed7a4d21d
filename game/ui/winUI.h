#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Capture.h"
#include "engine/render/Renderer.h"

namespace ink {
class FadeGroup;
class Text;
}  // namespace ink

namespace game {

/// The share win screen: the level's win text, a picture of the screen taken as it opens, next and
/// back buttons and a share button. Nothing in play opens it; the scene builder puts it in
/// GameCentre::instance->winUI.
class winUI : public ink::Component {
 public:
  /// Text keys of the win texts, one per level, indexed by level − 1.
  std::vector<std::string> winLabelGroup;
  ink::Object* sharePic = nullptr;  ///< carries the ink::RawImage that shows the screen picture
  ink::Object* nextBtn = nullptr;
  ink::Object* BackBtn = nullptr;
  ink::Text* winLabel = nullptr;

  /// Opens the screen for the level just won and advances the current level.
  void showWinUI();
  void hideWinUI();
  /// Starts the (already advanced) current level.
  void nextCheck();
  void backMain();
  void shareVideo();
  /// Puts a picture of the whole screen, taken once the frame is drawn, into sharePic.
  void setShotPic();
  /// Hands a picture of `rect` (screen pixels) to `done` once the frame being run is drawn.
  static void CaptureScreenshot2(ink::PixelRect rect, std::function<void(const ink::RgbImage&)> done);

 private:
  void showShot(const ink::RgbImage& picture);
  [[nodiscard]] ink::FadeGroup* fade() const;
};

/// The lose screen: fades in; nothing in play opens it. Registers as GameCentre::instance->loseUI.
class loseUI : public ink::Component {
 public:
  void showLoseUI();

 protected:
  void start() override;
};

}  // namespace game
