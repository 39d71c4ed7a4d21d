#include "game/actors/saw_25.h"

#include "engine/app/Log.h"
#include "engine/core/World.h"
#include "engine/time/Tween.h"
#include "game/services/EventCenter.h"

namespace game {

saw_25::~saw_25() = default;

void saw_25::awake() { EventCenter::AddListener(EventType::DrawOver, CallBack::Target::bind(this, &saw_25::run)); }

void saw_25::onDestroy() {
  EventCenter::RemoveListener(EventType::DrawOver, CallBack::Target::bind(this, &saw_25::run));
  // The board is only ever cleared as a whole, so every launcher's loop goes with it.
  world().tweens().kill("run");
}

void saw_25::run() {
  ink::Log::info("PROPS", "run   ");
  if (object().childCount() == 0) return;
  ink::Object* blade = object().child(0);
  // Two half turns at an even pace: one full turn every 2 s.
  world()
      .tweens()
      .sequence()
      .append(ink::tween::rotateBy(blade, 180, 1).setEase(ink::Ease::Linear))
      .append(ink::tween::rotateBy(blade, 180, 1).setEase(ink::Ease::Linear))
      .setLoops(-1)
      .setId("run")
      .setOwner(this);
}

}  // namespace game
