#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace ink {
class FadeGroup;
}  // namespace ink

namespace game {

/// The numbered level list: three numbers a row, passed levels and the current one marked; any
/// level up to the current one starts. Registers as GameCentre::instance->checkUI on its first frame.
class checkUI : public ink::Component {
 public:
  ink::Template onePre;             ///< one number: button; "num", "overDi", "nowDi", "startB"
  ink::Object* oneFrame = nullptr;  ///< the list content (a RectTransform)
  int checkLength = 0;
  int theCheck = 0;

  void showCheckUI();
  void hideCheckUI();
  void backMain();
  void arryCheck();
  void freshlOne(int index);
  void setCheckOne(int index);
  void startGame(int check);

 protected:
  void start() override;

 private:
  [[nodiscard]] ink::FadeGroup* fade() const;
  void setFrameHeight();
};

}  // namespace game
