#include "game/actors/fist_26.h"

#include "engine/anim/Animator.h"
#include "engine/app/Log.h"
#include "engine/core/World.h"
#include "engine/time/Tween.h"
#include "game/actors/fistKuai.h"
#include "game/services/EventCenter.h"

namespace game {

namespace {

// Local x of the block in the arm's frame: fully out, and back at rest.
constexpr float kPunchOutX = 3;
constexpr float kRestX = 0.6f;
constexpr float kPunchSeconds = 0.28f;
constexpr float kReturnSeconds = 0.1f;
constexpr float kPauseSeconds = 2;

}  // namespace

void fist_26::awake() { EventCenter::AddListener(EventType::DrawOver, CallBack::Target::bind(this, &fist_26::run)); }

void fist_26::onDestroy() {
  EventCenter::RemoveListener(EventType::DrawOver, CallBack::Target::bind(this, &fist_26::run));
  // The board is only ever cleared as a whole, so every launcher's loop goes with it.
  world().tweens().kill("run");
}

void fist_26::initDiretion(const std::string& dirStr) {
  DirStr = dirStr;
  if (object().childCount() == 0) {
    ink::Log::error("PROPS", "\"" + object().name() + "\" has no arm (child 0); its template needs one");
  } else {
    ink::Object* arm = object().child(0);
    // "L" mirrors the arm at the template's 0.6 scale; "U" and "D" turn it about the cell's bottom or top centre.
    if (dirStr == "L") {
      arm->setLocalPosition({1, 0, 0});
      arm->setLocalScale({-0.6f, 0.6f, 0.6f});
    } else if (dirStr == "U") {
      arm->setLocalRotation(90);
      arm->setLocalPosition({0.5f, 0, 0});
    } else if (dirStr == "D") {
      arm->setLocalRotation(-90);
      arm->setLocalPosition({0.5f, 1, 0});
    }
  }
  auto* block = kuai ? kuai->getComponent<fistKuai>() : nullptr;
  if (!block) {
    ink::Log::error("PROPS", "\"" + object().name() + "\" has no block with fistKuai; it will push nothing");
    return;
  }
  block->setDirForce(dirStr);
}

void fist_26::run() {
  auto* block = kuai ? kuai->getComponent<fistKuai>() : nullptr;
  if (!block) return;
  ink::Object* arm = object().childCount() > 0 ? object().child(0) : nullptr;
  ink::Vec3 rest = kuai->localPosition();
  world()
      .tweens()
      .sequence()
      .appendCallback([arm, block] {
        if (auto* anim = arm ? arm->getComponent<ink::Animator>() : nullptr) anim->play("animation", false);
        block->canForce = true;
      })
      .append(ink::tween::localMoveTo(kuai, {kPunchOutX, rest.y, rest.z}, kPunchSeconds))
      .appendCallback([block] { block->canForce = false; })
      .append(ink::tween::localMoveTo(kuai, {kRestX, rest.y, rest.z}, kReturnSeconds))
      .appendInterval(kPauseSeconds)
      .setLoops(-1)
      .setId("run")
      .setOwner(this);
}

}  // namespace game
