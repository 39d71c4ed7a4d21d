#pragma once
#include "engine/core/Component.h"

namespace ink {
class AudioSource;
struct Contact;
}  // namespace ink

namespace game {

/// The balloon of prop type 15, on the prop's child "qiqiu"; its child "tail" holds the spring.
/// Rises from DrawOver on and bursts when a bee or a trap touches it, letting go of what it held.
class ballon_15 : public ink::Component {
 public:
  ~ballon_15() override;

  /// The balloon has burst.
  bool hadBoom = false;
  /// Added when the balloon is created.
  ink::AudioSource* ballonSound = nullptr;

  /// DrawOver handler: the balloon rises and its children stop falling.
  void setGravity();

 protected:
  void awake() override;
  void onContactBegin(const ink::Contact& contact) override;
  void onTriggerEnter(const ink::Contact& contact) override;
  void onDestroy() override;

 private:
  void touch(const ink::Contact& contact);
  void boom();
};

}  // namespace game
