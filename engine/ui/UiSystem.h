#pragma once
#include "engine/core/Math.h"

namespace ink {

class World;
class Input;
class Object;
class Renderer;

/// Draws every active canvas of the world after the world pass, by sorting order (ties in scene
/// order); within a canvas parents before children, children in order. Also takes the screen size
/// for layout and input from the renderer and frees the textures of destroyed texts.
void drawCanvases(World& world, Renderer& renderer);
/// True when the screen point lies over an active UI element that takes touches.
[[nodiscard]] bool isPointerOverUi(World& world, Vec2 screen);
/// The top-most element that takes touches at the screen point, or nullptr.
[[nodiscard]] Object* raycastUi(World& world, Vec2 screen);
/// Turns this frame's pointer state into press, release, click and drag events on UI elements.
/// Call it once a frame, after the input is sampled.
void dispatchUiPointer(World& world, const Input& input);
/// Drops everything the UI keeps from `renderer` (text textures, the sprite source): call it
/// before destroying a renderer.
void releaseUiRenderer(const Renderer& renderer);

}  // namespace ink
