#pragma once
#include "engine/core/Math.h"

namespace ink {

class World;
class Input;
class Renderer;

/// Draws every active canvas of the world after the world pass, in creation order.
void drawCanvases(World& world, Renderer& renderer);
/// True when the screen point lies over an active UI element that takes touches.
[[nodiscard]] bool isPointerOverUi(World& world, Vec2 screen);
/// Turns this frame's pointer state into press, release and click events on UI elements.
void dispatchUiPointer(World& world, const Input& input);

}  // namespace ink
