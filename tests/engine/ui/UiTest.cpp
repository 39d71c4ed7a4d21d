/*
 * Checks where interface elements land and what geometry images produce, against numbers worked
 * out by hand. Tests build elements through the shared fixture under a canvas with a 750 x 1334
 * design size, change anchors, sizes or fill settings, and read back rectangles, screen points or
 * meshes. Canvas coordinates are centred with y up, while screen pixels start at the top left with
 * y down. No frame is run between a change and the read, so the getters have to reflect new
 * settings at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiFixture.h"

namespace ink::testing {
namespace {

class RectTransformTest : public UiTest {};
class CanvasTest : public UiTest {};
class ImageTest : public UiTest {};

// The element's rectangle in canvas units (no rotation involved).
Rect canvasRect(const RectTransform& rt) {
  // Two opposite corners are enough because, without rotation, the lower-left corner stays
  // lower-left after the transform. Under a rotation or a negative scale the width or height could
  // come out negative.
  Affine2 m = rt.canvasMatrix();
  Rect r = rt.rect();
  Vec2 lo = m.apply(r.min()), hi = m.apply(r.max());
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void expectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3);
  EXPECT_NEAR(actual.y, expected.y, 1e-3);
  EXPECT_NEAR(actual.width, expected.width, 1e-3);
  EXPECT_NEAR(actual.height, expected.height, 1e-3);
}

// The parent stays the same and just the child's layout fields vary, so a failing row points at
// one rule. In "stretch with margins, moved" the anchors span the whole parent, so the size is 400
// - 20 by 200 - 40 = 380 x 160. The centre pivot sits at x 5, which puts the left edge at 5 - 190
// = -185.
TEST_F(RectTransformTest, AnchorsAndPivotPlaceTheRectInsideTheParent) {
  // The parent covers x -200..200, y -100..100 of the canvas.
  RectTransform* parent = element("parent", {400, 200});
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect expected;
  };
  // In the top-left row the anchor is the parent's corner (-200, 100). The pivot lands at (-190,
  // 90) after the offset, and a height of 30 puts the bottom edge at y 60.
  const Case cases[] = {
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {50, 40}, {-15, 0, 50, 40}},
      {"centre, pivot lower-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {50, 40}, {0, 0, 50, 40}},
      {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200}},
      {"stretch with margins, moved", {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, 0}, {-20, -40}, {-185, -80, 380, 160}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 30}, {-190, 60, 50, 30}},
      {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {50, 30}, {140, -90, 50, 30}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 50}, {-200, 50, 400, 50}},
      {"right half, pivot centre", {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, -100, 200, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Object* o = world.createObject(c.name, &parent->object());
    auto* rt = o->addComponent<RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->sizeDelta = c.sizeDelta;
    rt->setAnchoredPosition(c.position);
    expectRect(canvasRect(*rt), c.expected);
    EXPECT_EQ(rt->anchoredPosition(), c.position);
  }
}

TEST_F(RectTransformTest, ResizedParentKeepsEdgeAnchoredChildrenOnTheirEdge) {
  // A bar that shrinks from the right, as a progress bar does: its left-anchored child stays put.
  RectTransform* bar = element("bar", {518, 37});
  // A pivot on the left edge makes the bar shrink from the right: it covers x 0..518 before the
  // resize and 0..100 after it.
  bar->pivot = {0, 0.5f};
  RectTransform* cap = element("cap", {20, 37}, {4, 0}, &bar->object());
  cap->anchorMin = cap->anchorMax = {0, 0.5f};
  cap->pivot = {0, 0.5f};
  RectTransform* end = element("end", {20, 37}, {0, 0}, &bar->object());
  end->anchorMin = end->anchorMax = {1, 0.5f};
  end->pivot = {1, 0.5f};
  Rect capBefore = canvasRect(*cap);

  bar->setSize({100, 37});
  expectRect(canvasRect(*cap), capBefore);
  EXPECT_EQ(cap->anchoredPosition(), (Vec2{4, 0}));
  // The right-anchored piece follows the edge: the bar now ends at x 100 and the piece's pivot is
  // on its own right side, so it covers 80..100.
  expectRect(canvasRect(*end), {80, -18.5f, 20, 37});
  EXPECT_FLOAT_EQ(bar->size().x, 100);
}

TEST_F(RectTransformTest, LocalPositionSetDirectlyBecomesTheAnchoredPosition) {
  RectTransform* frame = element("frame", {720, 1000});
  // With a top-centre pivot, the frame's local origin is the very point the item is anchored to,
  // so local and anchored positions have equal numbers here.
  frame->pivot = {0.5f, 1};
  RectTransform* item = element("item", {300, 300}, {}, &frame->object());
  item->anchorMin = item->anchorMax = {0.5f, 1};
  // Moved as a plain object (a builder placing grid items, a local move tween).
  item->object().setLocalPosition({180, -360});
  EXPECT_EQ(item->anchoredPosition(), (Vec2{180, -360}));
  // Growing the frame downwards leaves a top-anchored item where it was.
  Rect before = canvasRect(*item);
  // The frame's pivot is at its top, so the added 3060 units all go below it and the anchor point
  // does not move.
  frame->sizeDelta = {720, 4060};
  expectRect(canvasRect(*item), before);
  // An object placed before its first layout keeps that place.
  Object* placed = world.createObject("placed", &frame->object());
  placed->setLocalPosition({-180, -720});
  auto* rt = placed->addComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = {0.5f, 1};
  EXPECT_EQ(rt->anchoredPosition(), (Vec2{-180, -720}));
  EXPECT_EQ(placed->localPosition().xy(), (Vec2{-180, -720}));
}

TEST_F(RectTransformTest, SetSizeAccountsForStretchedAnchors) {
  RectTransform* parent = element("parent", {400, 200});
  RectTransform* row = element("row", {}, {}, &parent->object());
  row->anchorMin = {0, 0.5f};
  row->anchorMax = {1, 0.5f};
  row->setSize({300, 50});
  // The anchors already span the parent's 400 units across, so a width of 300 is stored as 300 -
  // 400 = -100. Vertically both anchors are at 0.5 and span nothing, so the height is stored
  // unchanged.
  EXPECT_EQ(row->sizeDelta, (Vec2{-100, 50}));
  EXPECT_EQ(row->size(), (Vec2{300, 50}));
}

TEST_F(RectTransformTest, ScreenCornersFollowCanvasScaleAndObjectRotationAndScale) {
  ui.setScreenSize({375, 667});  // half the design size: scale 0.5
  RectTransform* holder = element("holder", {0, 0}, {100, 0});
  holder->object().setLocalScale({2, 2, 1});
  RectTransform* e = element("e", {100, 50}, {}, &holder->object());
  e->object().setLocalRotation(90);
  // 100 x 50 turned a quarter, doubled: 100 wide and 200 high in canvas units around (100, 0).
  auto corners = e->screenCorners();
  Vec2 centre{187.5f + 50, 333.5f};
  // Bottom-left of the element lands at the lower right on screen after a counter-clockwise turn.
  EXPECT_NEAR(corners[0].x, centre.x + 25, 1e-3);
  // The local corner (-50, -25) turns to (25, -50), doubles to (50, -100) and is halved by the
  // canvas to (25, 50) pixels, with the y sign flipped because screen y grows downward.
  EXPECT_NEAR(corners[0].y, centre.y + 50, 1e-3);
  PixelRect box = e->screenRect();
  EXPECT_NEAR(box.x, centre.x - 25, 1e-3);
  EXPECT_NEAR(box.y, centre.y - 50, 1e-3);
  EXPECT_NEAR(box.w, 50, 1e-3);
  EXPECT_NEAR(box.h, 100, 1e-3);
}

// The match blends the two ratios as powers, width ratio^(1 - match) times height ratio^match. For
// 1440 x 1334 the ratios are 1.92 and 1, so a match of 0.5 gives sqrt(1.92) = 1.385641, where a
// plain average would give 1.46.
TEST_F(CanvasTest, ScalerBlendsWidthAndHeightMatches) {
  auto* scaler = canvasObject->getComponent<CanvasScaler>();
  struct Case {
    Vec2 screen;
    float match, factor;
  };
  const Case cases[] = {
      {{750, 1334}, 0, 1},
      {{750, 1334}, 1, 1},
      {{375, 667}, 0.5f, 0.5f},
      {{1080, 1920}, 0, 1.44f},
      {{1080, 1920}, 1, 1.43928f},
      {{750, 1000}, 0, 1},
      {{750, 1000}, 1, 0.749625f},
      {{750, 1000}, 0.5f, 0.865809f},
      {{1440, 1334}, 0.5f, 1.385641f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y) + " match " + std::to_string(c.match));
    ui.setScreenSize(c.screen);
    scaler->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-4);
    EXPECT_NEAR(canvas->rect().width, c.screen.x / c.factor, 1e-2);
    EXPECT_NEAR(canvas->rect().height, c.screen.y / c.factor, 1e-2);
  }
}

TEST_F(CanvasTest, ScreenAndCanvasPointsConvertBothWays) {
  ui.setScreenSize({1080, 1920});
  canvasObject->getComponent<CanvasScaler>()->matchWidthOrHeight = 0;
  // Scale 1.44: the canvas is 750 units wide, centred, with y up.
  EXPECT_NEAR(canvas->screenToCanvas({0, 0}).x, -375, 1e-3);
  // The top of the screen is half the canvas height above the middle: 1920 / 1.44 / 2 is about
  // 666.67.
  EXPECT_NEAR(canvas->screenToCanvas({0, 0}).y, 1920 / 1.44f / 2, 1e-3);
  EXPECT_NEAR(canvas->screenToCanvas({540, 960}).x, 0, 1e-3);
  EXPECT_NEAR(canvas->screenToCanvas({540, 960}).y, 0, 1e-3);
  for (Vec2 p : {Vec2{0, 0}, Vec2{1080, 1920}, Vec2{12.5f, 1800}}) {
    Vec2 back = canvas->canvasToScreen(canvas->screenToCanvas(p));
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
  }
  EXPECT_NEAR(canvas->canvasToScreen({100, 100}).x, 540 + 144, 1e-3);
  EXPECT_NEAR(canvas->canvasToScreen({100, 100}).y, 960 - 144, 1e-3);
}

// Degrees turned from `from` to `to` in the sweep direction, in [0, 360).
float sweptDegrees(Vec2 centre, Vec2 from, Vec2 to, bool clockwise) {
  float a = std::atan2(from.y - centre.y, from.x - centre.x);
  float b = std::atan2(to.y - centre.y, to.x - centre.x);
  // With y up, a clockwise turn lowers the angle, so the difference is taken the other way round.
  float d = (clockwise ? a - b : b - a) * kRadToDeg;
  // The difference of two atan2 results lies within -360..360. Adding 720 keeps it positive, as
  // fmod would otherwise return a negative remainder. Clockwise from straight down to straight
  // left is -90 - 180 = -270, which becomes 450 and then 90. A full turn can come out as 0.
  return std::fmod(d + 720.0f, 360.0f);
}

// A fan holds the centre, the start point, the corners passed and the end point, hence 3 +
// corners. A quarter turn from the bottom of the square passes one corner, at 45 degrees; a tenth
// is 36 degrees and stops before the first.
TEST_F(ImageTest, RadialFanSweepsTheFilledAngleThroughTheCornersItPasses) {
  struct Case {
    float fill;
    FillOrigin origin;
    bool clockwise;
    Rect rect;
    Vec2 start;
    size_t corners;
  };
  const Rect square{-50, -50, 100, 100};
  // Off a square, corners do not sit at odd multiples of 45 degrees: from the left middle of this
  // rectangle the first one comes after about 26.6 degrees.
  const Rect wide{0, 0, 200, 100};
  const Case cases[] = {
      {0.25f, FillOrigin::Bottom, true, square, {0, -50}, 1}, {0.5f, FillOrigin::Bottom, true, square, {0, -50}, 2},
      {1, FillOrigin::Bottom, true, square, {0, -50}, 4},     {0.25f, FillOrigin::Top, false, square, {0, 50}, 1},
      {0.1f, FillOrigin::Right, true, square, {50, 0}, 0},    {0.5f, FillOrigin::Left, true, wide, {0, 50}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("fill " + std::to_string(c.fill) + " origin " + std::to_string(int(c.origin)));
    std::vector<Vec2> fan = radialFillFan(c.rect, c.fill, c.origin, c.clockwise);
    ASSERT_EQ(fan.size(), 3 + c.corners);
    const Vec2 centre = c.rect.center();
    EXPECT_EQ(fan[0], centre);
    EXPECT_NEAR(fan[1].x, c.start.x, 1e-3);
    EXPECT_NEAR(fan[1].y, c.start.y, 1e-3);
    // Every point turns further along the sweep than the one before, ending at the filled angle.
    const float total = c.fill * 360;
    float previous = 0;
    for (size_t i = 2; i < fan.size(); ++i) {
      float swept = sweptDegrees(centre, fan[1], fan[i], c.clockwise);
      // The last point of a full fan falls back on the start, where the measured sweep could read
      // 0 and break the increasing order.
      if (i + 1 == fan.size() && c.fill == 1) swept = 360;
      EXPECT_GT(swept, previous);
      EXPECT_LE(swept, total + 1e-3f);
      previous = swept;
      // On the rectangle's edge.
      bool onEdge = std::fabs(fan[i].x - c.rect.x) < 1e-3f || std::fabs(fan[i].x - c.rect.max().x) < 1e-3f ||
                    std::fabs(fan[i].y - c.rect.y) < 1e-3f || std::fabs(fan[i].y - c.rect.max().y) < 1e-3f;
      EXPECT_TRUE(onEdge);
    }
    EXPECT_NEAR(previous, total, 1e-2);
  }
  EXPECT_TRUE(radialFillFan(square, 0, FillOrigin::Bottom, true).empty());
}

TEST_F(ImageTest, FilledImageCutsTheQuadAndItsTextureCoordinates) {
  SpriteFrame frame;
  frame.texture = {1, 200, 100};
  // The sprite is the right half of its texture, so u runs from 0.5 to 1, and v is 0 at the top
  // and 1 at the bottom.
  frame.source = {100, 0, 100, 100};
  auto* image = element("bar", {100, 100})->object().addComponent<Image>();
  image->type = ImageType::Filled;
  struct Case {
    FillMethod method;
    FillOrigin origin;
    Vec2 lo, hi;      // canvas corners of the filled quad
    Vec2 uvLo, uvHi;  // texture coordinates at those corners
  };
  // A fill of 0.3 keeps 30 of the 100 units, counted from the origin side, and cuts the texture by
  // the same share: from the left, u ends at 0.5 + 0.3 * 0.5 = 0.65. The picture is cropped, not
  // squeezed.
  const Case cases[] = {
      {FillMethod::Horizontal, FillOrigin::Left, {-50, -50}, {-20, 50}, {0.5f, 1}, {0.65f, 0}},
      {FillMethod::Horizontal, FillOrigin::Right, {20, -50}, {50, 50}, {0.85f, 1}, {1, 0}},
      {FillMethod::Vertical, FillOrigin::Bottom, {-50, -50}, {50, -20}, {0.5f, 1}, {1, 0.7f}},
      {FillMethod::Vertical, FillOrigin::Top, {-50, 20}, {50, 50}, {0.5f, 0.3f}, {1, 0}},
  };
  image->fillAmount = 0.3f;
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.method) * 10 + int(c.origin));
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    UiMesh mesh = image->buildMesh(&frame);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.indices.size(), 6u);
    const Vertex& lo = mesh.vertices[0];  // lower-left
    const Vertex& hi = mesh.vertices[2];  // upper-right
    EXPECT_NEAR(lo.position.x, c.lo.x, 1e-3);
    EXPECT_NEAR(lo.position.y, c.lo.y, 1e-3);
    EXPECT_NEAR(hi.position.x, c.hi.x, 1e-3);
    EXPECT_NEAR(hi.position.y, c.hi.y, 1e-3);
    EXPECT_NEAR(lo.uv.x, c.uvLo.x, 1e-4);
    EXPECT_NEAR(lo.uv.y, c.uvLo.y, 1e-4);
    EXPECT_NEAR(hi.uv.x, c.uvHi.x, 1e-4);
    EXPECT_NEAR(hi.uv.y, c.uvHi.y, 1e-4);
  }
  image->fillAmount = 0;
  EXPECT_TRUE(image->buildMesh(&frame).indices.empty());
  // A radial fill is a fan: one triangle per pair of neighbouring edge points.
  image->fillMethod = FillMethod::Radial360;
  image->fillAmount = 0.5f;
  UiMesh fan = image->buildMesh(&frame);
  // Half a turn on a square passes two corners, so there are four edge points around the centre,
  // joined by three triangles.
  EXPECT_EQ(fan.vertices.size(), 5u);
  EXPECT_EQ(fan.indices.size(), 9u);
}

TEST_F(ImageTest, SlicedImageKeepsBordersUnscaledAndShrinksThemWhenTooWide) {
  // A 100 x 100 design picture rasterised at half scale: texel borders count double in design units.
  SpriteFrame frame;
  frame.texture = {1, 50, 50};
  frame.source = {0, 0, 50, 50};
  frame.pixelSize = {50, 50};
  frame.unitSize = {100, 100};
  // Borders are in texels. The frame has 50 texels for 100 units, so 5 and 15 texels become 10 and
  // 30 units.
  frame.borderLeft = 5;
  frame.borderRight = 15;
  frame.borderTop = 10;
  frame.borderBottom = 10;
  RectTransform* rt = element("panel", {200, 100});
  auto* image = rt->object().addComponent<Image>();
  image->type = ImageType::Sliced;
  UiMesh mesh = image->buildMesh(&frame);
  ASSERT_EQ(mesh.vertices.size(), 16u);
  EXPECT_EQ(mesh.indices.size(), 54u);
  // The bottom row of the 4 x 4 grid: borders stay 10 and 30 units wide; the middle stretches.
  const float xs[4] = {-100, -90, 70, 100};
  // Texture coordinates follow texels, not units: 5 / 50 = 0.1 and (50 - 15) / 50 = 0.7.
  const float us[4] = {0, 0.1f, 0.7f, 1};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(mesh.vertices[size_t(i)].position.x, xs[i], 1e-3);
    EXPECT_NEAR(mesh.vertices[size_t(i)].uv.x, us[i], 1e-4);
  }
  // Narrower than its borders: they shrink in proportion and meet.
  rt->sizeDelta = {20, 100};
  mesh = image->buildMesh(&frame);
  // The borders need 10 + 30 = 40 units but have 20, so both are halved, to 5 and 15, and meet at
  // x -5. The middle column is left without width.
  EXPECT_NEAR(mesh.vertices[1].position.x, -10 + 5, 1e-3);
  EXPECT_NEAR(mesh.vertices[2].position.x, -10 + 5, 1e-3);
}

TEST_F(ImageTest, PreserveAspectFitsTheSpriteAboutThePivot) {
  SpriteFrame frame;
  frame.texture = {1, 50, 100};
  frame.source = {0, 0, 50, 100};
  frame.pixelSize = {50, 100};
  RectTransform* rt = element("portrait", {200, 100});
  rt->pivot = {0, 0.5f};
  auto* image = rt->object().addComponent<Image>();
  image->preserveAspect = true;
  UiMesh mesh = image->buildMesh(&frame);
  ASSERT_EQ(mesh.vertices.size(), 4u);
  // 1:2 inside 200 x 100 is 50 x 100, kept at the left where the pivot is.
  EXPECT_NEAR(mesh.vertices[0].position.x, 0, 1e-3);
  // Fitting about the rectangle's centre would have given x 75..125 instead.
  EXPECT_NEAR(mesh.vertices[2].position.x, 50, 1e-3);
  EXPECT_NEAR(mesh.vertices[2].position.y, 50, 1e-3);
}

TEST_F(ImageTest, SetNativeSizeTakesTheSpriteDesignSizeAndLogsAnUnknownSprite) {
  FakeRenderer renderer;
  // Rasterised at half scale: the design size, not the texels, decides.
  renderer.sprites["coin"].pixelSize = {32, 24};
  renderer.sprites["coin"].unitSize = {64, 48};
  ui.setSpriteSource(&renderer);
  RectTransform* rt = element("coin", {10, 10});
  auto* image = rt->object().addComponent<Image>();
  image->sprite = "coin";
  image->setNativeSize();
  EXPECT_EQ(rt->size(), (Vec2{64, 48}));

  // Capture starts after the successful call, so the single record expected below belongs to the
  // failed lookup.
  LogCapture log;
  image->sprite = "nothing";
  image->setNativeSize();
  EXPECT_EQ(rt->size(), (Vec2{64, 48}));
  ASSERT_EQ(log.records().size(), 1u);
  EXPECT_EQ(log.records()[0].tag, "UI");
  EXPECT_TRUE(log.contains("\"nothing\""));
}

}  // namespace
}  // namespace ink::testing
