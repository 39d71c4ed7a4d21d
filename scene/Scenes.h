#pragma once
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace scene {

inline constexpr const char* kMainScene = "MainScene";

/// The game's physics layers and which of them collide.
void configurePhysics(ink::PhysicsWorld& physics);
/// Registers every scene of the game by name.
void registerScenes(ink::World& world);
/// The prop templates, index = prop type - 1.
const std::vector<ink::Template>& propTemplates();

}  // namespace scene
