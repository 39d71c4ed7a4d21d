#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace ink {
class AudioSource;
class Rigidbody;
class Sequence;
}  // namespace ink

namespace game {

/// An attacker released from a hive: bursts out, flies straight at its target, bounces off walls,
/// obstacles and the drawn line, sometimes sidesteps, pushes bodies it touches and dies on traps.
/// The battle controller sets its name, `isBig` and `aimObj` before its first frame.
class bee : public ink::Component {
 public:
  enum class BeeState { Out = 0, Fly = 1, Back = 2, Died = 3, Move = 4 };

  /// Steering speed of every bee, world units per second.
  static constexpr float kSpeed = 6;
  /// Exit push out of the hive, and how long the bee coasts before it steers.
  static constexpr float kOutForce = 100;
  static constexpr float kOutSeconds = 0.3f;
  /// Bounce push away from a wall, an obstacle or the line, and how long the bee coasts back.
  static constexpr float kBackForce = 200;
  static constexpr float kBackSeconds = 0.2f;
  /// Length of a sidestep.
  static constexpr float kMoveSeconds = 0.3f;
  /// A dead bee is removed this long after it died.
  static constexpr float kDiedSeconds = 1;

  ~bee() override;

  /// The target; a checked handle, since the target may be destroyed meanwhile.
  ink::Ref<ink::Object> aimObj;
  float initSpeed = kSpeed;
  float speed = kSpeed;
  BeeState theState = BeeState::Out;
  /// The point aimed at: (0.5, 0.5) of the target's local frame in world space, refreshed every frame.
  ink::Vec3 aimObjPos{};
  bool isBig = false;
  /// The shown picture group: child 0 for a small bee, child 1 for a big one.
  ink::Object* picFrame = nullptr;
  /// Death picture; set in the template.
  ink::Object* diedAnim = nullptr;
  /// The bee's name, prefix of its tween ids.
  std::string idStr;
  /// Sidestep direction; (0, 0) while no sidestep is under way.
  ink::Vec2 moveVct{};
  /// Side of the sidestep, -1 or +1.
  int moveRandV = 1;
  /// Added at the first frame.
  ink::AudioSource* beeSource = nullptr;

  /// Starts a sidestep square to the direction of the target.
  void moveOtherAim();
  /// Dies: shows the death picture and removes the bee a second later.
  void beeDied();
  /// Where the bee's pictures face (world up vector of the shown picture).
  [[nodiscard]] ink::Vec2 facing() const;

 protected:
  void start() override;
  void update(float dt) override;
  void onContactBegin(const ink::Contact& contact) override;
  void onTriggerEnter(const ink::Contact& contact) override;
  void onDestroy() override;

 private:
  /// Unit vector from the bee to aimObjPos, in the plane.
  [[nodiscard]] ink::Vec2 aimDir() const;
  void refreshAim();
  void face(ink::Vec2 dir);
  void setUnlessDied(BeeState state);
  ink::Sequence& ownSequence(const std::string& suffix);

  ink::Rigidbody* body_ = nullptr;
  // This bee's sequences with ids: a namesake bee of another hive keeps its own when this one goes.
  std::vector<ink::Ref<ink::Sequence>> ownTweens_;
};

}  // namespace game
