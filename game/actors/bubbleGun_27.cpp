#include "game/actors/bubbleGun_27.h"

#include "engine/app/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Random.h"
#include "engine/time/Tween.h"
#include "game/core/BattleManager.h"
#include "game/core/GameCentre.h"
#include "game/core/Reach.h"
#include "game/services/EventCenter.h"

namespace game {

namespace {

constexpr int kShotsPerBurst = 8;
constexpr float kShotInterval = 0.1f;
// From the start of one burst to the start of the next.
constexpr float kBurstPeriod = 2;
// Scale from the drawn direction to the one-step force on a bubble.
constexpr float kShotForce = 200;

}  // namespace

void bubbleGun_27::awake() {
  EventCenter::AddListener(EventType::DrawOver, CallBack::Target::bind(this, &bubbleGun_27::releasePoPo));
}

void bubbleGun_27::onDestroy() {
  EventCenter::RemoveListener(EventType::DrawOver, CallBack::Target::bind(this, &bubbleGun_27::releasePoPo));
  // The board is only ever cleared as a whole, so every launcher's loop goes with it.
  world().tweens().kill("run");
}

void bubbleGun_27::initDiretion(const std::string& dirStr) {
  DirStr = dirStr;
  if (object().childCount() == 0) {
    ink::Log::error("PROPS", "\"" + object().name() + "\" has no barrel (child 0); its template needs one");
    return;
  }
  ink::Object* barrel = object().child(0);
  // Each turn keeps the barrel inside the gun's cell.
  if (dirStr == "R") {
    barrel->setLocalPosition({1, 0, 0});
    barrel->setLocalScale({-1, 1, 1});
  } else if (dirStr == "U") {
    barrel->setLocalRotation(-90);
    barrel->setLocalPosition({0, 1, 0});
  } else if (dirStr == "D") {
    barrel->setLocalRotation(90);
    barrel->setLocalPosition({1, 0, 0});
  }
}

void bubbleGun_27::releasePoPo() {
  ink::Vec3 force{1, 1, 0};
  ink::Vec3 offset{0, 0, 0};
  if (DirStr == "L") {
    force = {-1, 0.2f, 0};
    offset = {-0.5f, 0.5f, 0};
  } else if (DirStr == "R") {
    force = {1, 0.2f, 0};
    offset = {0.5f, 0.5f, 0};
  } else if (DirStr == "U") {
    force = {0.5f, 1, 0};
    offset = {0.5f, 0.5f, 0};
  } else if (DirStr == "D") {
    force = {0.5f, -1, 0};
    offset = {0.5f, -0.5f, 0};
  }
  world()
      .tweens()
      .sequence()
      .appendCallback([this, force, offset] { burst(force, offset); })
      .appendInterval(kBurstPeriod)
      .setLoops(-1)
      .setId("run")
      .setOwner(this);
}

void bubbleGun_27::burst(ink::Vec3 force, ink::Vec3 offset) {
  BattleManager* b = battle();
  if (!b || !b->gameIng) return;
  for (int i = 0; i < kShotsPerBurst; ++i) {
    world().tweens().delay(kShotInterval * static_cast<float>(i), [this, force, offset] { shot(force, offset); }, this);
  }
}

void bubbleGun_27::shot(ink::Vec3 force, ink::Vec3 offset) {
  BattleManager* b = battle();
  // A gun cleared with the board this frame must not leave a bubble on the next board.
  if (!b || !b->checkFrame || PoPoPre.empty() || object().destroyPendingInHierarchy()) return;
  ink::Object* bubble = world().instantiate(PoPoPre, b->checkFrame);
  bubble->setPosition(object().position() + offset);
  ink::Random& random = world().random();
  float fx = 0;
  float fy = 0;
  // Sideways guns spread their bubbles a little up and down, the others a little left and right.
  if (DirStr == "L" || DirStr == "R") {
    fx = random.range(0.5f, 1.0f);
    fy = random.range(-0.2f, 0.2f);
  } else {
    fy = random.range(0.5f, 1.0f);
    fx = random.range(-0.2f, 0.2f);
  }
  if (auto* body = bubble->getComponent<ink::Rigidbody>()) {
    body->addForce(ink::Vec2{fx * force.x, fy * force.y} * kShotForce);
  }
}

}  // namespace game
