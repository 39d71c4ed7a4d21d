#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace ink {
class AudioSource;
class Rigidbody;
}  // namespace ink

namespace game {

/// The dog: counts bee and rain contacts, shows the chosen skin, eats the bone.
class head : public ink::Component {
 public:
  enum class HeadState { Idle = 0, Died = 1, Eat = 2 };

  ~head() override;

  /// When true, bee and rain contacts are not counted; only the template sets it.
  bool byBite = false;
  /// The dog's body, looked up at the first frame.
  ink::Rigidbody* body = nullptr;
  /// Counted contacts.
  int bitNum = 0;
  HeadState headState = HeadState::Idle;
  /// Stones the dog has already set shaking.
  std::vector<ink::Ref<ink::Object>> stoneTouchLsit;
  /// The shown skin: the child of skinFrame at index DataManager::skinUse - 1.
  ink::Object* headSpin = nullptr;
  /// Parent of the skins, one child per skin in skin order; set in the template.
  ink::Object* skinFrame = nullptr;
  /// Death picture, hidden until death; set in the template.
  ink::Object* diedAnim = nullptr;
  /// Added at the first frame.
  ink::AudioSource* headSource = nullptr;
};

}  // namespace game
