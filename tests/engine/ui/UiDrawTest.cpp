/*
 * Builds small canvases and checks the triangles that drawCanvases hands to FakeRenderer: their
 * order, colours, positions, clip and texture. The fake appends to draws and does not empty it, so
 * tests that draw again clear the list first when they need to see one pass alone. Expected
 * positions follow from the fixture's 750 x 1334 screen, where the canvas centre is pixel (375,
 * 667).
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/ui/UiFixture.h"

namespace ink::testing {
namespace {

class UiDraw : public UiTest {
 protected:
  // Adds an Image to a new centred element. Without a parent it goes directly under the fixture's
  // canvas.
  Image* image(const std::string& name, Vec2 size, Vec2 position, Color color, Object* parent = nullptr) {
    auto* img = element(name, size, position, parent)->object().addComponent<Image>();
    img->color = color;
    return img;
  }

  FakeRenderer renderer;
};

TEST_F(UiDraw, ParentsDrawBeforeChildrenWithFadeGroupsAndDimmingApplied) {
  Image* panel = image("panel", {200, 100}, {}, {1, 0, 0, 0.8f});
  panel->object().addComponent<FadeGroup>()->alpha = 0.5f;
  image("child", {50, 50}, {50, 0}, {0, 1, 0, 1}, &panel->object());
  Image* hidden = image("hidden", {50, 50}, {}, {}, &panel->object());
  hidden->object().setActive(false);

  drawCanvases(world, renderer);
  ASSERT_EQ(renderer.draws.size(), 2u);
  const auto& first = renderer.draws[0];
  EXPECT_FALSE(first.texture.valid());
  EXPECT_FLOAT_EQ(first.vertices[0].color.r, 1);
  // The panel's own alpha of 0.8 times the group's 0.5 gives 0.4. The child starts at 1 and so
  // ends at 0.5, which shows that the group reaches down to children.
  EXPECT_FLOAT_EQ(first.vertices[0].color.a, 0.4f);
  // Screen pixels: the panel's lower-left corner is 100 left of and 50 below the centre.
  EXPECT_EQ(first.vertices[0].position, (Vec2{275, 717}));
  const auto& second = renderer.draws[1];
  EXPECT_FLOAT_EQ(second.vertices[0].color.g, 1);
  EXPECT_FLOAT_EQ(second.vertices[0].color.a, 0.5f);
  // The child's centre is 50 right of the panel's and its half size is 25, so its upper-right
  // corner lies 75 right of and 25 above the screen centre.
  EXPECT_EQ(second.vertices[2].position, (Vec2{375 + 75, 667 - 25}));

  // A button that cannot be pressed dims itself and its children.
  panel->object().addComponent<Button>()->interactable = false;
  renderer.draws.clear();
  drawCanvases(world, renderer);
  ASSERT_EQ(renderer.draws.size(), 2u);
  EXPECT_FLOAT_EQ(renderer.draws[1].vertices[0].color.g, Button::kDisabledTint.g);
  EXPECT_FLOAT_EQ(renderer.draws[1].vertices[0].color.a, 0.5f * Button::kDisabledTint.a);

  // At alpha 0 the panel and its child are skipped altogether, not sent as invisible triangles.
  panel->object().getComponent<FadeGroup>()->alpha = 0;
  renderer.draws.clear();
  drawCanvases(world, renderer);
  EXPECT_TRUE(renderer.draws.empty());
}

TEST_F(UiDraw, CanvasesDrawInSortingOrderAndTakeTheScreenSizeFromTheRenderer) {
  canvas->sortingOrder = 1;
  image("top", {10, 10}, {}, {1, 0, 0, 1});
  Object* other = world.createObject("Back");
  other->addComponent<CanvasScaler>();
  // This canvas is created second but has the lower order, -1 against 1, so its blue image must
  // come first.
  other->addComponent<Canvas>()->sortingOrder = -1;
  image("bottom", {10, 10}, {}, {0, 0, 1, 1}, other);

  // The fixture told the UI 750 x 1334. Drawing must replace that with the renderer's current
  // size.
  renderer.size = {375, 667};
  drawCanvases(world, renderer);
  EXPECT_EQ(ui.screenSize(), (Vec2{375, 667}));
  ASSERT_EQ(renderer.draws.size(), 2u);
  EXPECT_FLOAT_EQ(renderer.draws[0].vertices[0].color.b, 1);
  EXPECT_FLOAT_EQ(renderer.draws[1].vertices[0].color.r, 1);
  // Half-size screen, half scale: 10 units are 5 pixels.
  EXPECT_FLOAT_EQ(renderer.draws[1].vertices[2].position.x - renderer.draws[1].vertices[0].position.x, 5);
}

TEST_F(UiDraw, ScrollViewClipsItsContentAndRestoresTheClipAfterIt) {
  RectTransform* view = element("view", {400, 400});
  view->object().addComponent<ScrollView>();
  image("row", {400, 100}, {}, {}, &view->object());
  image("after", {10, 10}, {}, {});

  drawCanvases(world, renderer);
  ASSERT_EQ(renderer.draws.size(), 2u);
  ASSERT_TRUE(renderer.draws[0].clip.has_value());
  // The view is 400 wide and high around the centre, so its clip starts at 375 - 200 = 175 and 667
  // - 200 = 467.
  EXPECT_FLOAT_EQ(renderer.draws[0].clip->x, 175);
  EXPECT_FLOAT_EQ(renderer.draws[0].clip->y, 467);
  EXPECT_FLOAT_EQ(renderer.draws[0].clip->w, 400);
  EXPECT_FLOAT_EQ(renderer.draws[0].clip->h, 400);
  EXPECT_FALSE(renderer.draws[1].clip.has_value());
}

TEST_F(UiDraw, PressedButtonDrawsAtItsPressedScale) {
  Image* face = image("face", {100, 100}, {}, {});
  face->object().addComponent<Button>()->pressedScale = 0.9f;
  press({0, 0});
  drawCanvases(world, renderer);
  ASSERT_EQ(renderer.draws.size(), 1u);
  // 100 units at a scale of 0.9 are 90 pixels. The tolerance absorbs float rounding.
  EXPECT_NEAR(renderer.draws[0].vertices[2].position.x - renderer.draws[0].vertices[0].position.x, 90, 1e-3);
  release();
  renderer.draws.clear();
  drawCanvases(world, renderer);
  EXPECT_NEAR(renderer.draws[0].vertices[2].position.x - renderer.draws[0].vertices[0].position.x, 100, 1e-3);
}

TEST_F(UiDraw, MissingSpriteIsLoggedOnceAndNotDrawn) {
  Image* img = image("ghost", {10, 10}, {}, {});
  img->sprite = "ghost";
  LogCapture log;
  drawCanvases(world, renderer);
  // The second pass meets the same missing sprite and must not add a second log record.
  drawCanvases(world, renderer);
  EXPECT_TRUE(renderer.draws.empty());
  ASSERT_EQ(log.records().size(), 1u);
  EXPECT_EQ(log.records()[0].tag, "UI");
  EXPECT_TRUE(log.contains("\"ghost\""));

  // The sprite turns up after it was reported missing, and the next pass must find it: the failed
  // lookup is not final.
  renderer.sprites["ghost"] = SpriteFrame{{7, 32, 32}, {0, 0, 32, 32}, {32, 32}};
  drawCanvases(world, renderer);
  ASSERT_EQ(renderer.draws.size(), 1u);
  EXPECT_EQ(renderer.draws[0].texture.id, 7);
}

TEST_F(UiDraw, FallbackSpriteStandsInQuietlyUntilTheSpriteExists) {
  Image* img = image("cover", {10, 10}, {}, {});
  img->sprite = "cover_0_12";
  img->fallbackSprite = "cover_blank";
  renderer.sprites["cover_blank"] = SpriteFrame{{3, 32, 32}, {0, 0, 32, 32}, {32, 32}};
  LogCapture log;
  drawCanvases(world, renderer);
  ASSERT_EQ(renderer.draws.size(), 1u);
  EXPECT_EQ(renderer.draws[0].texture.id, 3);
  // A missing sprite is no cause for a message while its fallback can be drawn.
  EXPECT_TRUE(log.records().empty());

  renderer.sprites["cover_0_12"] = SpriteFrame{{8, 32, 32}, {0, 0, 32, 32}, {32, 32}};
  renderer.draws.clear();
  drawCanvases(world, renderer);
  ASSERT_EQ(renderer.draws.size(), 1u);
  // Once both sprites exist, the image's own one, texture 8, wins over the fallback's texture 3.
  EXPECT_EQ(renderer.draws[0].texture.id, 8);
}

}  // namespace
}  // namespace ink::testing
