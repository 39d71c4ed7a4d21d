#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace ink {
class AudioSource;
class Rigidbody;
}  // namespace ink

namespace game {

/// The dog: shows the chosen skin, counts bee and rain contacts (the third ends the level), dies on
/// "Di", "Water" and "trap", eats the bone and sets stones it rests on shaking.
class head : public ink::Component {
 public:
  enum class HeadState { Idle = 0, Died = 1, Eat = 2 };

  /// A stone the dog rests on gives way this long after it starts shaking.
  static constexpr float kStoneSeconds = 2;

  ~head() override;

  /// When true, bee and rain contacts are not counted; only the template sets it.
  bool byBite = false;
  /// The dog's body, looked up at the first frame; gravity scale 0 means the battle has not started.
  ink::Rigidbody* body = nullptr;
  /// Counted contacts.
  int bitNum = 0;
  HeadState headState = HeadState::Idle;
  /// Stones the dog has already set shaking.
  std::vector<ink::Ref<ink::Object>> stoneTouchLsit;
  /// The shown skin: the child of skinFrame at index DataManager::skinUse - 1; carries the animations.
  ink::Object* headSpin = nullptr;
  /// Parent of the skins, one child per skin in skin order; set in the template.
  ink::Object* skinFrame = nullptr;
  /// Death picture, hidden until death; set in the template.
  ink::Object* diedAnim = nullptr;
  /// Added at the first frame.
  ink::AudioSource* headSource = nullptr;

  /// Counts one bee ("Bee") or rain (any other tag) contact; the third cries (bee) or dies (rain).
  void cryChange(const std::string& attackTag);
  /// Dies: hides the skin and shows the death picture.
  void roleDied();
  /// Cries: plays "hit2"; a crying dog is done for the level.
  void roleCry();
  /// Eats `t` when it is the bone (name beginning with "17") and the dog is idle.
  void triggerBone(ink::Object* t);
  /// Sets the stone `t` (name beginning with "16") shaking once; it gives way 2 s later.
  void triggerStone(ink::Object* t);

 protected:
  void start() override;
  void onContactBegin(const ink::Contact& contact) override;
  void onContactStay(const ink::Contact& contact) override;
  void onTriggerEnter(const ink::Contact& contact) override;
  void update(float dt) override;

 private:
  [[nodiscard]] bool battleRunning() const;
  [[nodiscard]] bool deadly(int layer) const;
  void playSkin(std::string_view clip, bool loop);
};

}  // namespace game
