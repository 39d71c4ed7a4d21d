#pragma once
#include <mutex>
#include <stdexcept>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Ref.h"
#include "game/core/GameContext.h"

namespace game {

/// The one component T in `slot`, or a new kept object `name` carrying it, created under `lock`
/// with a second look inside it (the facade and the second bridge are made this way).
template <class T>
T& keptInstance(ink::Ref<T>& slot, std::mutex& lock, const char* name) {
  if (T* existing = slot.get()) return *existing;
  std::lock_guard<std::mutex> guard(lock);
  if (T* existing = slot.get()) return *existing;
  if (!GameContext::engine) {
    throw std::logic_error(std::string(name) + "::Instance: GameContext::engine is not set; create the engine first");
  }
  ink::World& world = GameContext::engine->world();
  ink::Object* object = world.createObject(name);
  T* created = object->addComponent<T>();
  slot = created;
  world.dontDestroyOnLoad(object);
  return *created;
}

}  // namespace game
