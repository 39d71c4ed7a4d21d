#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace ink {
class FadeGroup;
}  // namespace ink

namespace game {

/// The skin reward dialog after a won level of mode 0: a free skin while fewer than two are owned,
/// later a random missing skin for a video. Closing it in any way opens the star win screen.
/// Registers as GameCentre::instance->SkinRewordUI on its first frame.
class skinRewordUI : public ink::Component {
 public:
  ink::Object* headPic = nullptr;      ///< image of the offered skin
  ink::Object* getBtn = nullptr;
  ink::Object* freeeLabel = nullptr;
  ink::Object* freeTittle = nullptr;
  ink::Object* videoBtn = nullptr;
  ink::Object* videoLabel = nullptr;
  ink::Object* videoTittle = nullptr;
  ink::Object* noBtn = nullptr;        ///< decline, shown 2 s after the dialog opens

  int32_t theSkinId = 0;
  int32_t freeSkinLen = 2;

  /// After a win: the dialog when a skin reward is due, else the star win screen.
  void judgeSkinReowrd();
  void useClick();
  void videoGetClick();
  /// Closes the dialog and opens the star win screen.
  void hideSkinUI();

 protected:
  void start() override;

 private:
  void showDialog();
  [[nodiscard]] ink::FadeGroup* fade() const;
  bool open_ = false;
  int opening_ = 0;
};

}  // namespace game
