#pragma once
#include <string>

#include "engine/core/Component.h"

namespace ink {
class BoxCollider;
class Rigidbody;
}  // namespace ink

namespace game {

/// The dog's owner: cries on the first bee contact, dies on the third or on "Di" and "Water", and
/// its death loses the level.
class master : public ink::Component {
 public:
  ~master() override;

  /// When true, bee contacts are not counted; only the template sets it.
  bool byBite = false;
  /// Looked up at the first frame.
  ink::BoxCollider* box = nullptr;
  /// Looked up at the first frame.
  ink::Rigidbody* body = nullptr;
  /// Has died.
  bool dieh = false;
  /// Counted bee contacts.
  int bitNum = 0;

  /// Counts one bee contact: vibrates, cries on the first, dies on the third.
  void cryChange();
  /// Dies once: shows the death picture and loses the level.
  void roleDied();

 protected:
  void start() override;
  void onContactBegin(const ink::Contact& contact) override;
  void onTriggerEnter(const ink::Contact& contact) override;
  void update(float dt) override;

 private:
  [[nodiscard]] bool deadly(int layer) const;
};

}  // namespace game
