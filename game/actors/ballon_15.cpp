#include "game/actors/ballon_15.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/Sprite.h"
#include "engine/time/Tween.h"
#include "game/core/Names.h"
#include "game/services/EventCenter.h"
#include "game/services/soundManager.h"

namespace game {

namespace {

// The burst balloon's prop stays on the board this long before it is hidden.
constexpr float kBurstSeconds = 1;

}  // namespace

ballon_15::~ballon_15() = default;

void ballon_15::awake() {
  EventCenter::AddListener(EventType::DrawOver, CallBack::Target::bind(this, &ballon_15::setGravity));
  ballonSound = object().addComponent<ink::AudioSource>();
}

void ballon_15::onDestroy() {
  EventCenter::RemoveListener(EventType::DrawOver, CallBack::Target::bind(this, &ballon_15::setGravity));
}

void ballon_15::setGravity() {
  // Runs after the battle controller gave every board body gravity scale 1.
  if (auto* body = object().getComponent<ink::Rigidbody>()) body->setGravityScale(-1);
  for (ink::Object* child : object().children()) {
    if (auto* body = child->getComponent<ink::Rigidbody>()) body->setGravityScale(0);
  }
}

void ballon_15::onContactBegin(const ink::Contact& contact) { touch(contact); }

void ballon_15::onTriggerEnter(const ink::Contact& contact) { touch(contact); }

void ballon_15::touch(const ink::Contact& contact) {
  if (hadBoom) return;
  if (onLayer(world(), contact.otherLayer, layer::kTrap) || contact.otherTag == tag::kBee) boom();
}

void ballon_15::boom() {
  hadBoom = true;
  if (ink::Object* tail = object().findChild("tail")) {
    if (auto* joint = tail->getComponent<ink::SpringJoint>()) joint->setEnabled(false);
  }
  if (auto* sprite = object().getComponent<ink::SpriteRenderer>()) sprite->setEnabled(false);
  // The hidden balloon keeps rising until its prop is hidden; it must not lift or push anything meanwhile.
  if (auto* circle = object().getComponent<ink::CircleCollider>()) circle->setTrigger(true);
  if (soundManager* sounds = soundManager::Instance()) soundManager::playSound(sounds->ballonBom_Sound, ballonSound);
  for (ink::Object* child : object().children()) child->setActive(false);
  ink::Object* prop = object().parent();
  if (!prop) return;
  world().tweens().delay(kBurstSeconds, [prop] { prop->setActive(false); }, prop);
}

}  // namespace game
