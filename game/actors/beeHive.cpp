/*
 * Sets up a hive for the current level mode and, in reversed mode, releases its bees on the first
 * contact. start decides whether the collider becomes solid, then shows the marker and switches
 * the marks on one by one. That first contact passes the hive to the battle controller and hides
 * marker and marks again.
 */
#include "game/actors/beeHive.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/time/Tween.h"
#include "game/core/BattleManager.h"
#include "game/core/GameCentre.h"
#include "game/core/Names.h"
#include "game/core/Reach.h"
#include "game/progress/DataManager.h"

namespace game {
beeHive::~beeHive() = default;

ink::Object* beeHive::marker() const {
  ink::Object* pic = object().childCount() > 0 ? object().child(0) : nullptr;
  return pic && pic->childCount() > 0 ? pic->child(0) : nullptr;
}

ink::Object* beeHive::marks() const { return object().childCount() > 1 ? object().child(1) : nullptr; }

void beeHive::start() {
  const int mode = DataManager::levelType;
  // Without a battle controller check is 0, which matches none of the levels below.
  const int check = battle() ? battle()->theCheck : 0;
  // These levels let bees and props rest on or bounce off the hive instead of passing through it.
  const bool solid = (mode == mode::kDog && (check == 20 || check == 21 || check == 65)) || mode == mode::kReversed;
  // Reversed mode depends on this: the release hangs on onContactBegin, and the hive has no
  // trigger handler.
  if (solid) {
    if (auto* capsule = object().getComponent<ink::CapsuleCollider>()) capsule->setTrigger(false);
  }
  if (mode != mode::kReversed) return;
  if (ink::Object* m = marker()) m->setActive(true);
  ink::Object* group = marks();
  if (!group) return;
  group->setActive(true);
  // The marks stand on the side of the hive that faces the middle of the board.
  group->setLocalPosition(object().position().x > 0 ? ink::Vec3{-0.2f, 0.9f, 0} : ink::Vec3{0.7f, 0.9f, 0});
  const std::vector<ink::Object*> children = group->children();
  for (size_t i = 0; i < children.size(); ++i) {
    ink::Object* mark = children[i];
    // Mark 0 gets no delay, mark 2 comes on after 0.4 s.
    world().tweens().delay(kMarkInterval * static_cast<float>(i), [mark] { mark->setActive(true); }, mark);
  }
}

void beeHive::onContactBegin(const ink::Contact& contact) {
  (void)contact;
  if (DataManager::levelType != mode::kReversed || isOut) return;
  // Set before the release, so a contact that arrives during touchOutBee cannot start another.
  isOut = true;
  if (BattleManager* b = battle()) b->touchOutBee(&object());
  if (ink::Object* m = marker()) m->setActive(false);
  if (ink::Object* group = marks()) group->setActive(false);
}

}  // namespace game
