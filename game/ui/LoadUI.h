#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"

namespace ink {
class Button;
class Image;
class Object;
struct SceneLoad;
}  // namespace ink

namespace game {

/// The boot screen: asks once for consent to the terms and the privacy policy, hands over to the
/// host (AfterGameInit), and once the host answers FinishAnti loads the main scene behind a bar.
class LoadUI : public ink::Component {
 public:
  /// The loading bar; its fill amount shows the progress.
  ink::Image* prograss = nullptr;
  /// The bar with its label: hidden while the consent panel asks, shown once consent is given.
  ink::Object* loadingFrame = nullptr;
  /// The consent panel: children "kuang" (the tick box, whose child 0 is the tick) and "agreen".
  ink::Object* agreeMent = nullptr;
  ink::Object* YsPanel = nullptr;
  /// The scene the boot hands over to.
  std::string mainScene = "MainScene";

  void clickGou();
  void agreenBtn();
  void NoAgreenBtn();
  void YhysClick();
  void CloceYhsy();
  /// The host's start-up steps after AfterGameInit are done; counts once, and only after AfterGameInit.
  void FinishAnti();

  /// The routine's counter, 0..100 (tests read it).
  [[nodiscard]] int counter() const { return counter_; }
  [[nodiscard]] bool loading() const { return load_ != nullptr; }

 protected:
  void start() override;
  void update(float dt) override;
  bool onMessage(std::string_view method, const std::string* arg) override;

 private:
  [[nodiscard]] ink::Object* tick() const;
  [[nodiscard]] ink::Button* agreeButton() const;
  void handOver();

  bool afterGameInit_ = false;
  std::shared_ptr<ink::SceneLoad> load_;
  int target_ = 0;
  int counter_ = 0;
};

}  // namespace game
