/*
 * Checks text at two levels: the bitmap that Text::rasterize returns, and the quads a Text
 * component sends to a fake renderer. The raster tests use whatever real font Text finds, so they
 * assert minimum sizes and pixel counts instead of exact images. The drawing tests read the
 * renderer's counters and recorded vertices to see when a texture is replaced and where the quad
 * lands.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace ink::testing {
namespace {

// Pixels with a low byte of 128 or less do not count, which keeps zero and faint ones out of the
// total.
int visiblePixels(const TextBitmap& bitmap) {
  int n = 0;
  for (uint32_t p : bitmap.pixels) n += (p & 0xff) > 128;
  return n;
}

class TextRaster : public ::testing::Test {
 protected:
  void SetUp() override { Log::setConsole(false); }
  void TearDown() override { Log::setConsole(true); }
};

TEST_F(TextRaster, RendersEnglishAndSimplifiedChinese) {
  ASSERT_FALSE(Text::fontPath().empty());
  // A font without these glyphs would draw boxes, which also have visible pixels.
  for (char32_t c : {U'关', U'卡', U'L', U'1'}) EXPECT_TRUE(Text::fontHasGlyph(c)) << uint32_t(c);
  for (const char* text : {"关卡 12", "Level 12"}) {
    SCOPED_TRACE(text);
    TextBitmap bitmap = Text::rasterize({text, 32});
    EXPECT_GT(bitmap.width, 32);
    EXPECT_GE(bitmap.height, 32);
    EXPECT_EQ(bitmap.pixels.size(), size_t(bitmap.width) * size_t(bitmap.height));
    EXPECT_GT(visiblePixels(bitmap), 50);
  }
  EXPECT_TRUE(Text::rasterize({"", 32}).empty());
}

TEST_F(TextRaster, OutlineSurroundsTheTextInItsColour) {
  TextRequest plain{"Level", 32, {1, 1, 1, 1}};
  TextRequest outlined = plain;
  outlined.outlinePixels = 3;
  outlined.outlineColor = {1, 0, 0, 1};
  TextBitmap a = Text::rasterize(plain), b = Text::rasterize(outlined);
  // The outline adds 3 pixels on the left and 3 on the right, hence at least 6 more in width.
  EXPECT_GE(b.width, a.width + 6);
  int red = 0, white = 0;
  for (uint32_t p : b.pixels) {
    // Drops soft edge pixels; only exact red or white is counted below.
    if ((p & 0xff) < 250) continue;
    red += p == 0xff0000ffu;
    white += p == 0xffffffffu;
  }
  EXPECT_GT(red, 20);
  EXPECT_GT(white, 20);
}

TEST_F(TextRaster, UnopenableFontSettingsAreLoggedAndTheSystemFontIsUsed) {
  LogCapture log;
  // Both settings name missing files, so fontPath has to get past each of them and log both.
  setenv("INKWALL_FONT", "/nonexistent/env.ttf", 1);
  Text::setFontPath("/nonexistent/set.ttf");
  std::string path = Text::fontPath();
  EXPECT_FALSE(path.empty());
  EXPECT_EQ(path.find("nonexistent"), std::string::npos);
  EXPECT_TRUE(log.contains("/nonexistent/set.ttf"));
  EXPECT_TRUE(log.contains("/nonexistent/env.ttf"));
  for (const auto& r : log.records()) EXPECT_EQ(r.tag, "UI");
  EXPECT_GT(visiblePixels(Text::rasterize({"关卡", 32})), 50);
  // The environment and the font path outlive this test, so both are reset. The checks above are
  // EXPECTs, which do not return early and so cannot skip this.
  unsetenv("INKWALL_FONT");
  Text::setFontPath("");
}

class TextDraw : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    rt = element("label", {300, 100});
    label = rt->object().addComponent<Text>();
    label->text = "Level 12";
  }

  RectTransform* rt = nullptr;
  Text* label = nullptr;
  FakeRenderer renderer;
};

TEST_F(TextDraw, TextureIsKeptUntilTheTextChangesAndFreedOnceTheTextIsGone) {
  drawCanvases(world, renderer);
  drawCanvases(world, renderer);
  EXPECT_EQ(renderer.created, 1);
  ASSERT_EQ(renderer.draws.size(), 2u);
  // The fake numbers textures from 0, so id 0 in the second draw means the first texture was
  // reused.
  EXPECT_EQ(renderer.draws[1].texture.id, 0);

  // Fading reuses the texture and shows in the vertex colour.
  label->setOpacity(0.5f);
  drawCanvases(world, renderer);
  EXPECT_EQ(renderer.created, 1);
  EXPECT_FLOAT_EQ(renderer.draws.back().vertices[0].color.a, 0.5f);

  label->text = "关卡 12";
  drawCanvases(world, renderer);
  EXPECT_EQ(renderer.created, 2);
  EXPECT_EQ(renderer.destroyed, (std::vector<int>{0}));
  // Unlike setOpacity, a change of color makes a new texture, the third.
  label->color = {1, 0, 0, 0.5f};
  drawCanvases(world, renderer);
  EXPECT_EQ(renderer.created, 3);

  world.destroy(&rt->object());
  world.runDestruction();
  drawCanvases(world, renderer);
  EXPECT_EQ(renderer.destroyed, (std::vector<int>{0, 1, 2}));
}

TEST_F(TextDraw, AlignmentPlacesTheTextAgainstTheEdgesOfItsRect) {
  // The rect spans screen x 225..525 and y 617..717; quads run lower-left, upper-left, upper-right, lower-right.
  auto quad = [&] {
    // Old draws are cleared so that index 0 is the new quad; the vertices are returned by value
    // and survive the next clear.
    renderer.draws.clear();
    drawCanvases(world, renderer);
    EXPECT_EQ(renderer.draws.size(), 1u);
    return renderer.draws.at(0).vertices;
  };
  label->hAlign = HAlign::Left;
  label->vAlign = VAlign::Top;
  auto v = quad();
  EXPECT_NEAR(v[0].position.x, 225, 1e-3);
  EXPECT_NEAR(v[1].position.y, 617, 1e-3);

  label->hAlign = HAlign::Right;
  label->vAlign = VAlign::Bottom;
  v = quad();
  EXPECT_NEAR(v[2].position.x, 525, 1e-3);
  EXPECT_NEAR(v[0].position.y, 717, 1e-3);

  label->hAlign = HAlign::Center;
  label->vAlign = VAlign::Middle;
  v = quad();
  // Equal gaps on both sides mean centred, whatever width the font gives the text.
  EXPECT_NEAR(v[0].position.x - 225, 525 - v[2].position.x, 1e-3);
  EXPECT_NEAR(v[1].position.y - 617, 717 - v[0].position.y, 1e-3);
}

}  // namespace
}  // namespace ink::testing
