#include "game/actors/fistKuai.h"

#include "engine/core/World.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"

namespace game {

namespace {

// Scale from the push direction to the one-step force on what the block hits.
constexpr float kPushForce = 200;

}  // namespace

void fistKuai::setDirForce(const std::string& dirStr) {
  if (dirStr == "L") {
    dirForce = {-1, 0, 0};
  } else if (dirStr == "R") {
    dirForce = {1, 0, 0};
  } else if (dirStr == "U") {
    dirForce = {0, 1, 0};
  } else if (dirStr == "D") {
    dirForce = {0, -1, 0};
  }
  canForce = false;
}

void fistKuai::onContactBegin(const ink::Contact& contact) {
  if (!canForce) return;
  if (ink::Rigidbody* body = contact.otherBody.get()) body->addForce(dirForce.xy() * kPushForce);
}

}  // namespace game
