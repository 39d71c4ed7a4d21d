/*
 * Checks that a RawImage draws nothing without a picture, makes one texture per picture and
 * replaces it when the picture changes. FakeRenderer records the calls that drawCanvases causes.
 */
#include <gtest/gtest.h>

#include "engine/ui/RawImage.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiFixture.h"

namespace ink::testing {
namespace {

// Builds a uniform picture with three bytes per pixel, so 40 x 20 takes 2400 bytes.
RgbImage picture(int w, int h) {
  RgbImage p;
  p.width = w;
  p.height = h;
  p.bytes.assign(static_cast<size_t>(w * h * 3), 200);
  return p;
}

class RawImageDraw : public UiTest {
 protected:
  FakeRenderer renderer;
};

TEST_F(RawImageDraw, APictureIsMadeOnceAndDrawnOverTheRectangleTopRowFirst) {
  RectTransform* rt = element("shot", {200, 100});
  auto* image = rt->object().addComponent<RawImage>();
  drawCanvases(world, renderer);
  EXPECT_TRUE(renderer.draws.empty()) << "nothing before a picture is set";

  image->setPicture(picture(40, 20));
  drawCanvases(world, renderer);
  drawCanvases(world, renderer);
  EXPECT_EQ(renderer.created, 1) << "the texture is made once";
  ASSERT_EQ(renderer.draws.size(), 2u);
  const auto& d = renderer.draws[0];
  EXPECT_EQ(d.texture.width, 40);
  ASSERT_EQ(d.vertices.size(), 4u);
  // The top-left corner on screen carries the picture's first row.
  EXPECT_EQ(d.vertices[0].position, screenOf({-100, 50}));
  EXPECT_EQ(d.vertices[0].uv, (Vec2{0, 0}));
  // Canvas y points up and screen y down: (100, -50) becomes pixel (475, 717).
  EXPECT_EQ(d.vertices[2].position, screenOf({100, -50}));
  EXPECT_EQ(d.vertices[2].uv, (Vec2{1, 1}));

  image->setPicture(picture(10, 10));
  drawCanvases(world, renderer);
  // The fake numbers textures from 0, so 0 is the first picture's texture.
  EXPECT_EQ(renderer.destroyed, (std::vector<int>{0})) << "a new picture replaces the texture";
}

}  // namespace
}  // namespace ink::testing
