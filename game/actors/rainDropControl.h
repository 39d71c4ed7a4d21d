#pragma once
#include "engine/core/Component.h"

namespace ink {
struct Contact;
}  // namespace ink

namespace game {

/// A rain drop: gone 0.05 s after its first contact or trigger of any kind.
class rainDropControl : public ink::Component {
 public:
  ~rainDropControl() override;

  /// The drop has hit something.
  bool hadOver = false;

 protected:
  void onContactBegin(const ink::Contact& contact) override;
  void onTriggerEnter(const ink::Contact& contact) override;

 private:
  void over();
};

}  // namespace game
