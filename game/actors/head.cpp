/*
 * Drives the dog's reactions during a level, mostly from physics callbacks. start picks the skin;
 * after that, contacts are counted, tested against the killing layers and checked for the bone or
 * a stone. Solid contacts and the off-board check wait until the battle has given the body
 * gravity, while triggers act at once. On a fatal event the dog first changes its own state and
 * picture, then tells BattleManager, which ignores such reports once the level is decided.
 */
#include "game/actors/head.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/app/Log.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Tween.h"
#include "game/core/BattleManager.h"
#include "game/core/GameCentre.h"
#include "game/core/Names.h"
#include "game/core/Reach.h"
#include "game/progress/DataManager.h"
#include "game/services/soundManager.h"

namespace game {
head::~head() = default;

void head::start() {
  // Standing on a stone sets it off (triggerStone).
  listenForContactStay();
  headSource = object().addComponent<ink::AudioSource>();
  stoneTouchLsit.clear();
  body = object().getComponent<ink::Rigidbody>();
  bitNum = 0;
  headState = HeadState::Idle;
  if (!skinFrame || skinFrame->childCount() == 0) return;
  // skinUse counts from 1, so 3 shows child 2; 0 or less is treated as 1, and a number past the
  // last child falls back to child 0.
  size_t index = static_cast<size_t>(std::max(DataManager::skinUse, 1) - 1);
  if (index >= skinFrame->childCount()) {
    ink::Log::warning("DOG", "skin " + std::to_string(DataManager::skinUse) + " does not exist; showing skin 1");
    index = 0;
  }
  for (size_t i = 0; i < skinFrame->childCount(); ++i) skinFrame->child(i)->setActive(i == index);
  headSpin = skinFrame->child(index);
  playSkin("idle", true);
}

// BattleManager::startBattle sets the gravity scale of the board's bodies to 1, which is what
// turns this true; it is also false until start has looked up the body.
bool head::battleRunning() const { return body && body->gravityScale() != 0; }

bool head::deadly(int layerIndex) const {
  const ink::World& w = world();
  return onLayer(w, layerIndex, layer::kDi) || onLayer(w, layerIndex, layer::kWater) || onLayer(w, layerIndex, layer::kTrap);
}

void head::playSkin(std::string_view clip, bool loop) {
  if (auto* anim = headSpin ? headSpin->getComponent<ink::Animator>() : nullptr) anim->play(clip, loop);
}

void head::onContactBegin(const ink::Contact& contact) {
  if (!battleRunning()) return;
  const bool hit = contact.otherTag == tag::kBee || onLayer(world(), contact.otherLayer, layer::kRain);
  if (hit && !byBite) cryChange(contact.otherTag);
  if (deadly(contact.otherLayer)) {
    roleDied();
    if (BattleManager* b = battle()) b->DogDied();
  }
  triggerBone(contact.other.get());
}

void head::onContactStay(const ink::Contact& contact) {
  if (battleRunning()) triggerStone(contact.other.get());
}

void head::onTriggerEnter(const ink::Contact& contact) {
  // Water and the saw are triggers: they kill even before the battle starts.
  if (!deadly(contact.otherLayer)) return;
  roleDied();
  if (BattleManager* b = battle()) b->DogDied();
}

void head::update(float dt) {
  (void)dt;
  // A dog pushed off the board is lost, not saved by the countdown.
  if (headState == HeadState::Died || !battleRunning() || onBoard(object().position().xy())) return;
  roleDied();
  if (BattleManager* b = battle()) b->DogDied();
}

void head::cryChange(const std::string& attackTag) {
  if (headState == HeadState::Died) return;
  if (attackTag == tag::kBee) {
    if (soundManager* sounds = soundManager::Instance()) soundManager::playSound(sounds->beeHit_Sound, headSource);
  }
  // n is the count before this contact, so contacts one, two and three see 0, 1 and 2: the first
  // plays the hit clip, the second only counts and the third ends the level.
  const int n = bitNum;
  bitNum = n + 1;
  if (n == 0) {
    playSkin("hit1", false);
  } else if (n == 2) {
    BattleManager* b = battle();
    if (attackTag == tag::kBee) {
      roleCry();
      if (b) b->DogByBite();
    } else {
      roleDied();
      if (b) b->DogDied();
    }
  }
}

void head::roleDied() {
  if (headState == HeadState::Died) return;
  headState = HeadState::Died;
  if (headSpin) headSpin->setActive(false);
  if (diedAnim) diedAnim->setActive(true);
}

// Shares the Died state with roleDied, so after crying the dog counts no more hits, eats nothing,
// and a later roleDied leaves the crying skin visible.
void head::roleCry() {
  if (headState == HeadState::Died) return;
  headState = HeadState::Died;
  playSkin("hit2", true);
}

void head::triggerBone(ink::Object* t) {
  if (!t || headState != HeadState::Idle || propType(*t) != prop::kBone) return;
  headState = HeadState::Eat;
  playSkin("eat", false);
  // The end of the countdown loses while isBone is set, so eating the bone is what lets it win
  // outside the reversed mode.
  if (BattleManager* b = battle()) b->isBone = false;
  t->destroy();
}

void head::triggerStone(ink::Object* t) {
  if (!t || propType(*t) != prop::kStone) return;
  // Stay contacts keep arriving while the dog rests here; without this list each one would restart
  // the shake and queue another delay.
  if (std::any_of(stoneTouchLsit.begin(), stoneTouchLsit.end(), [t](const auto& s) { return s == t; })) return;
  stoneTouchLsit.emplace_back(t);
  ink::Object* pic = t->childCount() > 0 ? t->child(0) : nullptr;
  auto* anim = pic ? pic->getComponent<ink::Animator>() : nullptr;
  if (anim) anim->play("doudong", true);
  ink::Ref<ink::Animator> animRef(anim);
  world().tweens().delay(
      kStoneSeconds,
      [t, animRef] {
        // Things resting on the crumbled stone fall through it.
        if (auto* box = t->getComponent<ink::BoxCollider>()) box->setTrigger(true);
        if (ink::Animator* a = animRef.get()) a->play("animation", false);
      },
      t);
}

}  // namespace game
