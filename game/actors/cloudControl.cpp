#include "game/actors/cloudControl.h"

#include "engine/time/Random.h"
#include "engine/time/Tween.h"
#include "game/core/BattleManager.h"
#include "game/core/GameCentre.h"
#include "game/core/Reach.h"

namespace game {

namespace {

constexpr float kDropInterval = 0.2f;
// The band under the two-cell cloud where drops start, measured from its origin.
constexpr float kBandLeft = 0.2f;
constexpr float kBandRight = 1.8f;

}  // namespace

cloudControl::~cloudControl() = default;

void cloudControl::onDestroy() { world().tweens().kill("dropRain"); }

void cloudControl::DropRain() {
  // The owner check ends the chain silently once the cloud is gone.
  world()
      .tweens()
      .sequence()
      .appendInterval(kDropInterval)
      .appendCallback([this] {
        dropOne();
        DropRain();
      })
      .setId("dropRain")
      .setOwner(this);
}

void cloudControl::dropOne() {
  BattleManager* battle = game::battle();
  // A cloud cleared with the board this frame must not leave a drop on the next board.
  if (!battle || !battle->checkFrame || RanDrop.empty() || object().destroyPendingInHierarchy()) return;
  ink::Object* drop = world().instantiate(RanDrop, battle->checkFrame);
  ink::Vec3 at = object().position();
  drop->setPosition({at.x + world().random().range(kBandLeft, kBandRight), at.y, at.z});
}

}  // namespace game
