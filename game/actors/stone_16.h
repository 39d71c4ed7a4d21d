#pragma once
#include "engine/core/Component.h"

namespace ink {
class AudioSource;
struct Contact;
}  // namespace ink

namespace game {

/// The stone of prop type 16: crumbles 2 s after the first touch by anything but a bee once the
/// battle has started (tween id "huang"); its first child carries "doudong" and "animation".
class stone_16 : public ink::Component {
 public:
  ~stone_16() override;

  /// The stone has started to crumble.
  bool isBreak = false;
  /// Added at the stone's first frame.
  ink::AudioSource* stoneSound = nullptr;

 protected:
  void start() override;
  void onContactBegin(const ink::Contact& contact) override;
  void onDestroy() override;

 private:
  void crumble();
};

}  // namespace game
