#include "game/core/Names.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace game {

int propType(std::string_view objectName) {
  int type = 0;
  // The whole leading number counts ("20_cloud" is 20, not 2); a long one cannot be a type.
  for (size_t i = 0; i < objectName.size() && objectName[i] >= '0' && objectName[i] <= '9'; ++i) {
    if (i == 3) return prop::kNone;
    type = type * 10 + (objectName[i] - '0');
  }
  return type >= 1 && type <= prop::kCount ? type : prop::kNone;
}

int propType(const ink::Object& prop) { return propType(prop.name()); }

bool isScenePiece(const ink::Object& object) { return object.name().starts_with('0'); }

bool onLayer(const ink::World& world, int layerIndex, std::string_view name) {
  return world.physics().layers().name(layerIndex) == name;
}

}  // namespace game
