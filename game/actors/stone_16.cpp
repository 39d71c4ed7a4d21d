/*
 * Turns a first touch into a delayed collapse. A contact during the battle sets isBreak, starts
 * the looping shake and queues a sequence that calls crumble two seconds later; crumble then opens
 * the collider and plays the break clip and sound. The object itself is not destroyed here.
 */
#include "game/actors/stone_16.h"

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/time/Tween.h"
#include "game/core/BattleManager.h"
#include "game/core/GameCentre.h"
#include "game/core/Names.h"
#include "game/core/Reach.h"
#include "game/services/soundManager.h"

namespace game {

namespace {

// From the first touch to the crumble.
constexpr float kShakeSeconds = 2;

}  // namespace

stone_16::~stone_16() = default;

void stone_16::start() { stoneSound = object().addComponent<ink::AudioSource>(); }

void stone_16::onDestroy() { world().tweens().kill("huang"); }

void stone_16::onContactBegin(const ink::Contact& contact) {
  BattleManager* battle = game::battle();
  // Contacts that begin before drawOver are dropped, and isBreak is set right after this test so
  // that further touches cannot queue a second collapse.
  if (isBreak || !battle || !battle->drawOver || contact.otherTag == tag::kBee) return;
  isBreak = true;
  ink::Object* anim = object().childCount() > 0 ? object().child(0) : nullptr;
  if (auto* animator = anim ? anim->getComponent<ink::Animator>() : nullptr) animator->play("doudong", true);
  world()
      .tweens()
      .sequence()
      .appendInterval(kShakeSeconds)
      .appendCallback([this] { crumble(); })
      .setId("huang")
      .setOwner(this);
}

void stone_16::crumble() {
  // Whatever rests on the stone falls through it.
  if (auto* box = object().getComponent<ink::BoxCollider>()) box->setTrigger(true);
  ink::Object* anim = object().childCount() > 0 ? object().child(0) : nullptr;
  if (auto* animator = anim ? anim->getComponent<ink::Animator>() : nullptr) {
    // The shake was started as a loop; the break clip has to run once.
    animator->setLoop(false);
    animator->play("animation", false);
  }
  if (soundManager* sounds = soundManager::Instance()) soundManager::playSound(sounds->stonBom_Sound, stoneSound);
}

}  // namespace game
