#pragma once
#include "engine/core/Component.h"

namespace ink {
class AudioSource;
struct Contact;
}  // namespace ink

namespace game {

/// A bubble; one whose object name begins with "2" is big, any other small. A small bubble bursts
/// on any solid contact, a big one only on bees and traps; both burst on a trap's trigger.
class popo : public ink::Component {
 public:
  ~popo() override;

  /// The bubble has burst.
  bool hadBoom = false;
  /// Small bubble (bursts on any contact).
  bool minPoPo = false;
  /// Added when the bubble is created.
  ink::AudioSource* popoSound = nullptr;

  /// DrawOver handler: the bubbles on the board float from now on.
  void setRun();

 protected:
  void awake() override;
  void start() override;
  void onContactBegin(const ink::Contact& contact) override;
  void onTriggerEnter(const ink::Contact& contact) override;
  void onDestroy() override;

 private:
  void boom();
};

}  // namespace game
