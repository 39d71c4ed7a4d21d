#pragma once
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace scene {

inline constexpr const char* kMainScene = "MainScene";
inline constexpr const char* kBootScene = "LoadScene";

/// The game's physics layers and which of them collide.
void configurePhysics(ink::PhysicsWorld& physics);
/// The boot scene: loading bar, consent and privacy panels, handing over to the main scene.
void buildBoot(ink::World& world);
/// The developer's frame-time readout at the top of the screen, kept across scene changes.
void buildFpsOverlay(ink::World& world);
/// Registers every scene of the game by name.
void registerScenes(ink::World& world);
/// The prop templates, index = prop type - 1.
const std::vector<ink::Template>& propTemplates();

}  // namespace scene
