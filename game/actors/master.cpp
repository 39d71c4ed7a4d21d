/*
 * Tracks how the dog's owner gets hurt and turns its death into a lost level. Bee contacts add up
 * through cryChange, while deadly layers, met as solid contacts or triggers, and leaving the board
 * kill at once. These paths meet in roleDied, which acts once and calls BattleManager::gameLose.
 */
#include "game/actors/master.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/BattleManager.h"
#include "game/core/GameCentre.h"
#include "game/core/Names.h"
#include "game/core/Reach.h"
#include "game/platform/Platform_SDK.h"

namespace game {

master::~master() = default;

void master::start() {
  box = object().getComponent<ink::BoxCollider>();
  body = object().getComponent<ink::Rigidbody>();
  bitNum = 0;
}

// The trap layer, deadly to the dog in head, is not tested here.
bool master::deadly(int layerIndex) const {
  return onLayer(world(), layerIndex, layer::kDi) || onLayer(world(), layerIndex, layer::kWater);
}

void master::onContactBegin(const ink::Contact& contact) {
  if (contact.otherTag == tag::kBee && !byBite) cryChange();
  if (deadly(contact.otherLayer)) roleDied();
}

void master::onTriggerEnter(const ink::Contact& contact) {
  if (deadly(contact.otherLayer)) roleDied();
}

void master::update(float dt) {
  (void)dt;
  BattleManager* b = battle();
  // An owner pushed off the board is lost like a drowned one.
  if (!dieh && b && b->drawOver && b->gameIng && !onBoard(object().position().xy())) roleDied();
}

void master::cryChange() {
  Platform_SDK::Instance().VibrateShort();
  const int n = bitNum;
  bitNum = n + 1;
  // The old count picks the reaction: 0 shows the crying child, 1 shows nothing new, 2 is the
  // third contact and kills.
  if (n == 0) {
    if (ink::Object* cry = object().childCount() > 0 ? object().child(0) : nullptr) cry->setActive(true);
  } else if (n == 2) {
    roleDied();
  }
}

void master::roleDied() {
  if (dieh) return;
  dieh = true;
  if (ink::Object* died = object().childCount() > 1 ? object().child(1) : nullptr) died->setActive(true);
  if (BattleManager* b = battle()) b->gameLose();
}

}  // namespace game
