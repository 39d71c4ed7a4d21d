/*
 * Runs a bubble from its appearance to its burst. awake subscribes to DrawOver and adds the audio
 * source that start then plays through; contacts and triggers decide whether boom runs, and
 * hadBoom lets that happen once. After bursting, the object stays for a second with its picture
 * showing before it is destroyed.
 */
#include "game/actors/popo.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Sprite.h"
#include "engine/time/Tween.h"
#include "game/core/Names.h"
#include "game/services/EventCenter.h"
#include "game/services/soundManager.h"

namespace game {

namespace {

// How long the burst picture shows before the bubble is removed.
constexpr float kBurstSeconds = 1;

bool onBeeOrTrap(const ink::Component& self, const ink::Contact& contact) {
  const ink::World& w = self.world();
  return onLayer(w, contact.otherLayer, layer::kBee) || onLayer(w, contact.otherLayer, layer::kTrap);
}

}  // namespace

popo::~popo() = default;

void popo::awake() {
  EventCenter::AddListener(EventType::DrawOver, CallBack::Target::bind(this, &popo::setRun));
  popoSound = object().addComponent<ink::AudioSource>();
}

void popo::start() {
  minPoPo = propType(object()) != prop::kBigBubble;
  if (soundManager* sounds = soundManager::Instance()) soundManager::playSound(sounds->popoOut_Sound, popoSound);
}

void popo::onDestroy() {
  // Must bind the same object and method as awake did, so that the listener leaves with the bubble
  // and no broadcast reaches a destroyed one.
  EventCenter::RemoveListener(EventType::DrawOver, CallBack::Target::bind(this, &popo::setRun));
}

// startBattle sets the gravity scale of the board's bodies to 1 and broadcasts DrawOver
// afterwards, so this 0 is the value that stays. With the order reversed the bubbles would fall.
void popo::setRun() {
  if (auto* body = object().getComponent<ink::Rigidbody>()) body->setGravityScale(0);
}

void popo::onContactBegin(const ink::Contact& contact) {
  if (hadBoom) return;
  if (minPoPo || onBeeOrTrap(*this, contact)) boom();
}

void popo::onTriggerEnter(const ink::Contact& contact) {
  // Bubbles float through triggers (their own gun, water, hives) but not through a saw blade.
  if (!hadBoom && onBeeOrTrap(*this, contact)) boom();
}

void popo::boom() {
  hadBoom = true;
  if (object().childCount() > 0) object().child(0)->setActive(true);
  // A burst bubble no longer pushes anything while its burst picture shows.
  if (auto* circle = object().getComponent<ink::CircleCollider>()) circle->setTrigger(true);
  if (auto* sprite = object().getComponent<ink::SpriteRenderer>()) sprite->setEnabled(false);
  if (soundManager* sounds = soundManager::Instance()) soundManager::playSound(sounds->popoBom_Sound, popoSound);
  ink::Object* self = &object();
  world().tweens().delay(kBurstSeconds, [self] { self->destroy(); }, self);
}

}  // namespace game
