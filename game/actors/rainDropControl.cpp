/*
 * Contacts and triggers share one path that latches hadOver on the first hit and queues a delayed
 * destroy, so further hits during the delay queue nothing more.
 */
#include "game/actors/rainDropControl.h"

#include "engine/core/World.h"
#include "engine/time/Tween.h"

namespace game {

namespace {

constexpr float kLingerSeconds = 0.05f;

}  // namespace

rainDropControl::~rainDropControl() = default;

void rainDropControl::onContactBegin(const ink::Contact& /*contact*/) { over(); }

void rainDropControl::onTriggerEnter(const ink::Contact& /*contact*/) { over(); }

void rainDropControl::over() {
  if (hadOver) return;
  hadOver = true;
  ink::Object* self = &object();
  world().tweens().delay(kLingerSeconds, [self] { self->destroy(); }, self);
}

}  // namespace game
