#pragma once
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Input.h"
#include "engine/app/Log.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/time/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace ink::testing {

/// Records what the UI draws; sprites are whatever a test puts in `sprites`.
class FakeRenderer : public Renderer {
 public:
  struct Draw {
    TextureRef texture;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    std::optional<PixelRect> clip;
  };

  Vec2 size{750, 1334};
  // The transparent comparator lets find() take a string_view without building a string.
  std::map<std::string, SpriteFrame, std::less<>> sprites;
  std::vector<Draw> draws;
  // Serves as both the number of textures made and the next id, so ids start at 0.
  int created = 0;
  std::vector<int> destroyed;

  [[nodiscard]] Vec2 outputSize() const override { return size; }
  [[nodiscard]] const SpriteFrame* sprite(std::string_view name) const override {
    auto it = sprites.find(name);
    return it == sprites.end() ? nullptr : &it->second;
  }
  TextureRef createTexture(int width, int height, const uint32_t*) override { return {created++, width, height}; }
  void destroyTexture(TextureRef texture) override { destroyed.push_back(texture.id); }
  void drawTriangles(TextureRef texture, const std::vector<Vertex>& vertices,
                     const std::vector<int>& indices) override {
    // Stores a copy of the clip in force at this call, so later setClip calls leave the record
    // unchanged.
    draws.push_back({texture, vertices, indices, clip_});
  }
  void setClip(std::optional<PixelRect> clip) override { clip_ = clip; }

 private:
  std::optional<PixelRect> clip_;
};

/// A world with one canvas on a 750 x 1334 screen (scale 1): canvas point (x, y) is screen
/// pixel (375 + x, 667 - y).
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setConsole(false);
    world.services().tweens = &tweens;
    world.services().ui = &ui;
    ui.setScreenSize({750, 1334});
    canvasObject->addComponent<CanvasScaler>();
    canvas = canvasObject->addComponent<Canvas>();
  }
  void TearDown() override { Log::setConsole(true); }

  /// A centred element of `size` at `position` under `parent` (the canvas when nullptr).
  RectTransform* element(const std::string& name, Vec2 size, Vec2 position = {}, Object* parent = nullptr) {
    Object* o = world.createObject(name, parent ? parent : canvasObject);
    auto* rt = o->addComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->setAnchoredPosition(position);
    return rt;
  }

  // Canvas y grows upward and screen y downward: (0, 100) becomes (375, 567).
  static Vec2 screenOf(Vec2 canvasPoint) { return {375 + canvasPoint.x, 667 - canvasPoint.y}; }

  void press(Vec2 canvasPoint) {
    input.pressAt(screenOf(canvasPoint));
    pointerFrame();
  }
  void moveTo(Vec2 canvasPoint) {
    input.moveTo(screenOf(canvasPoint));
    pointerFrame();
  }
  void release() {
    input.release();
    pointerFrame();
  }
  void tap(Vec2 canvasPoint) {
    press(canvasPoint);
    release();
  }
  void pointerFrame() {
    // Sampling comes first so that the dispatch sees the press, move or release just set.
    input.sample();
    dispatchUiPointer(world, input);
  }
  /// One frame of component updates and tweens.
  void frame(float dt = 1.0f / 60) {
    world.runStartAndUpdate(dt);
    tweens.advance(dt);
  }

  // Before the world: components reach it while the world is torn down.
  UiSystem ui;
  World world;
  Tweens tweens;
  Input input;
  // Its initialiser uses world, so it must stay declared after it.
  Object* canvasObject = world.createObject("Canvas");
  Canvas* canvas = nullptr;
};

}  // namespace ink::testing
