#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace ink {

class World;
class Input;
class Object;
class Renderer;

/// The UI's share of the engine: the screen size layout and input work in, where images look up
/// sprites outside drawing, and the pointer's press and drag in progress. The engine owns one and
/// hands it to its world's components through Services::ui.
class UiSystem {
 public:
  /// Screen size in pixels; the design resolution until a back end or a drawing pass sets it.
  [[nodiscard]] Vec2 screenSize() const { return screenSize_; }
  void setScreenSize(Vec2 pixels) { screenSize_ = pixels; }
  /// Where images find sprites outside drawing (setNativeSize); the back end sets it once its
  /// atlases are loaded and clears it before the renderer goes.
  [[nodiscard]] const Renderer* spriteSource() const { return spriteSource_; }
  void setSpriteSource(const Renderer* renderer) { spriteSource_ = renderer; }

 private:
  friend void dispatchUiPointer(World& world, const Input& input);
  struct PointerState {
    Ref<Object> press;
    Ref<Object> drag;
    Vec2 pressScreen{};
    Vec2 lastScreen{};
    bool down = false;
    bool dragging = false;
    bool clickable = false;
  };
  Vec2 screenSize_{750, 1334};
  const Renderer* spriteSource_ = nullptr;
  PointerState pointer_;
};

/// The UI system of the engine that runs `world`; throws when the world was made without one.
[[nodiscard]] UiSystem& uiSystemOf(const World& world);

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
/// Drops everything the UI of `world` keeps from `renderer` (text textures, the sprite source):
/// call it before destroying a renderer.
void releaseUiRenderer(World& world, const Renderer& renderer);

}  // namespace ink
