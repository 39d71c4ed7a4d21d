#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"

namespace ink {
namespace {

// Two engines in one process, as tests and tools run them: each keeps its own screen and pointer.
struct OneButtonGame {
  Engine engine;
  Canvas* canvas = nullptr;
  int clicks = 0;

  OneButtonGame() {
    Object* root = engine.world().createObject("Canvas");
    root->addComponent<CanvasScaler>();
    canvas = root->addComponent<Canvas>();
    Object* b = engine.world().createObject("button", root);
    b->addComponent<RectTransform>()->sizeDelta = {200, 200};
    b->addComponent<Image>();
    b->addComponent<Button>()->onClick += Delegate<>::Target::fn([this] { ++clicks; });
  }
  [[nodiscard]] Vec2 centre() const { return engine.screenSize() * 0.5f; }
};

TEST(EngineUi, EachEngineKeepsItsOwnScreenSizeAndPointer) {
  OneButtonGame a, b;
  a.engine.setScreenSize({375, 667});
  EXPECT_EQ(b.engine.screenSize(), (Vec2{450, 800}));
  EXPECT_NEAR(a.canvas->scaleFactor(), 0.5f, 1e-4);
  EXPECT_NEAR(b.canvas->scaleFactor(), 450.0f / 750.0f, 1e-4);

  // A press on one engine survives frames of the other and completes as a click.
  a.engine.input().pressAt(a.centre());
  a.engine.frame(Engine::kVirtualFrame);
  b.engine.frame(Engine::kVirtualFrame);
  a.engine.input().release();
  a.engine.frame(Engine::kVirtualFrame);
  EXPECT_EQ(a.clicks, 1);
  EXPECT_EQ(b.clicks, 0);
}

}  // namespace
}  // namespace ink
