/*
 * Draws small scenes of sprites, masks and moving bodies into a headless 200 by 200 image and
 * compares single pixels with expected colours. A test builds its objects with the fixture's
 * sprite(), adjusts the renderer or transform, takes one shot() and then samples points that tell
 * the right result from a likely wrong one. Sample points are given in world units and turned into
 * pixels by px(), which assumes the fixture's camera at the origin with 20 pixels per unit. The
 * test that moves the camera therefore asks the camera itself for the pixel. The round trip
 * between screen and world is checked without drawing anything.
 */
#include "engine/render/WorldRenderer.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace ink {
namespace {

using testing_render::kBlue;
using testing_render::kRed;
using testing_render::kWhite;
using testing_render::pixelIs;
using testing_render::RenderTest;
using testing_render::Rgb;

// Compared through pixelIs, which accepts a difference of 10 per channel, so a red of 245 still
// counts as 255.
constexpr Rgb kRedPx{255, 0, 0}, kBluePx{0, 0, 255}, kWhitePx{255, 255, 255}, kBlackPx{0, 0, 0};

class WorldPass : public RenderTest {};

struct OrderCase {
  const char* name;
  int firstOrder, secondOrder;
  // Colour expected where the two squares overlap.
  Rgb onTop;
};

class SortingOrder : public RenderTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(SortingOrder, HigherOrderDrawsOnTopAndTiesGoToTheLaterCreated) {
  const OrderCase& c = GetParam();
  // The squares cover x from 0 to 1 and from 0.5 to 1.5. The sample at 0.75 lies in the overlap,
  // while 0.25 and 1.25 lie where one square is alone and prove that both were drawn.
  sprite("white", {0, 0}, c.firstOrder, kRed);
  sprite("white", {0.5f, 0}, c.secondOrder, kBlue);
  RgbImage image = shot();
  EXPECT_TRUE(pixelIs(image, px({0.75f, 0.5f}), c.onTop));
  EXPECT_TRUE(pixelIs(image, px({0.25f, 0.5f}), kRedPx));
  EXPECT_TRUE(pixelIs(image, px({1.25f, 0.5f}), kBluePx));
}

INSTANTIATE_TEST_SUITE_P(WorldPass, SortingOrder,
                         ::testing::Values(OrderCase{"FirstHigher", 1, 0, kRedPx},
                                           OrderCase{"SecondHigher", -3, 2, kBluePx},
                                           OrderCase{"EqualLaterWins", 4, 4, kBluePx}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(WorldPass, TiesFollowCreationOrderNotTreeOrder) {
  Object* early = sprite("white", {0, 0}, 0, kRed);
  sprite("white", {0, 0}, 0, kBlue);
  // Created last, so on top, although it comes first in a walk of the tree.
  sprite("white", {0, 0}, 0, kWhite, {1, 1}, early)->setLocalPosition({0.5f, 0, 0});
  // All three squares cover x = 0.75, so the pixel shows which was drawn last. A walk of the tree
  // would end with blue.
  EXPECT_TRUE(pixelIs(shot(), px({0.75f, 0.5f}), kWhitePx));
}

TEST_F(WorldPass, ColourTintsAndAlphaBlendsAndInactiveObjectsVanish) {
  sprite("white", {0, 0}, 0, kRed);
  sprite("white", {0, 0}, 1, Color{0, 0, 1, 0.5f});
  sprite("white", {2, 0}, 0, kWhite)->setActive(false);
  Object* disabled = sprite("white", {3, 0}, 0, kWhite);
  spriteOf(disabled).setEnabled(false);
  RgbImage image = shot();
  // Half of blue over full red gives 255 * 0.5 = 128 in both channels. The mix is made on the
  // stored colour values; mixing in linear light would give about 188 and miss the tolerance.
  EXPECT_TRUE(pixelIs(image, px({0.5f, 0.5f}), {128, 0, 128}));
  EXPECT_TRUE(pixelIs(image, px({2.5f, 0.5f}), kBlackPx));
  EXPECT_TRUE(pixelIs(image, px({3.5f, 0.5f}), kBlackPx));
}

struct PoseCase {
  const char* name;
  Vec2 scale;
  float rotation;
  bool flipX;
  bool underTurnedParent;
  // A world point in the picture's left (red) half and one in its right (blue) half.
  Vec2 red, blue;
};

class Poses : public RenderTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(Poses, SpritesUseTheirFullWorldMatrix) {
  const PoseCase& c = GetParam();
  Object* parent = nullptr;
  if (c.underTurnedParent) {
    // The parent scales, then turns, then moves. The local point (0.25, 0.5) becomes (0.5, 1),
    // then (-1, 0.5), then (0, 1.5), which is the red sample of the last case.
    parent = world().createObject("parent");
    parent->setLocalPosition({1, 1, 0});
    parent->setLocalRotation(90);
    parent->setLocalScale({2, 2, 1});
  }
  Object* o = sprite("halves", {0, 0}, 0, kWhite, {1, 1}, parent);
  // The object stays at its parent's origin and the sprite's lower-left corner sits there, so
  // scale and rotation act about that corner. With a quarter turn (0.25, 0.5) lands on (-0.5,
  // 0.25).
  o->setLocalScale({c.scale, 1});
  o->setLocalRotation(c.rotation);
  // The flip mirrors about the object's origin and not about the middle of the picture: x from 0
  // to 1 becomes -1 to 0, the same as a scale of -1.
  spriteOf(o).flipX = c.flipX;
  RgbImage image = shot();
  EXPECT_TRUE(pixelIs(image, px(c.red), kRedPx)) << "red half";
  EXPECT_TRUE(pixelIs(image, px(c.blue), kBluePx)) << "blue half";
}

INSTANTIATE_TEST_SUITE_P(
    WorldPass, Poses,
    ::testing::Values(PoseCase{"Plain", {1, 1}, 0, false, false, {0.25f, 0.5f}, {0.75f, 0.5f}},
                      PoseCase{"MirroredByScale", {-1, 1}, 0, false, false, {-0.25f, 0.5f}, {-0.75f, 0.5f}},
                      PoseCase{"FlippedAboutTheOrigin", {1, 1}, 0, true, false, {-0.25f, 0.5f}, {-0.75f, 0.5f}},
                      PoseCase{"Stretched", {3, 0.5f}, 0, false, false, {1.25f, 0.25f}, {1.75f, 0.25f}},
                      PoseCase{"TurnedQuarter", {1, 1}, 90, false, false, {-0.5f, 0.25f}, {-0.5f, 0.75f}},
                      // Parent at (1,1) turned 90 and doubled: local x runs up the screen, two units long.
                      PoseCase{"UnderTurnedScaledParent", {1, 1}, 0, false, true, {0, 1.5f}, {0, 2.5f}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(WorldPass, SlicedKeepsBordersAtTheirUnitSize) {
  // "framed": a quarter-unit red border around blue, drawn four by two units.
  Object* o = sprite("framed", {-2, -1}, 0, kWhite, {4, 2});
  // The borders stay 0.25 units wide, so the left one ends at -1.75 and -1.6 is already blue.
  // Plain stretching to four units would make it one unit wide and leave -1.6 red.
  spriteOf(o).drawMode = DrawMode::Sliced;
  RgbImage image = shot();
  EXPECT_TRUE(pixelIs(image, px({-1.9f, 0}), kRedPx));
  EXPECT_TRUE(pixelIs(image, px({-1.6f, 0}), kBluePx));
  EXPECT_TRUE(pixelIs(image, px({1.9f, 0}), kRedPx));
  EXPECT_TRUE(pixelIs(image, px({0, 0.9f}), kRedPx));
  EXPECT_TRUE(pixelIs(image, px({0, 0.6f}), kBluePx));
}

TEST_F(WorldPass, TiledRepeatsThePictureAndCutsTheLastTile) {
  Object* o = sprite("halves", {-2, 0}, 0, kWhite, {2.5f, 1});
  // Tiles start at x = -2, -1 and 0, each with a red and then a blue half unit. The width of 2.5
  // ends the last tile at 0.5, after its red half, so 0.75 shows the background instead of blue.
  spriteOf(o).drawMode = DrawMode::Tiled;
  RgbImage image = shot();
  for (float x : {-1.75f, -0.75f, 0.25f}) EXPECT_TRUE(pixelIs(image, px({x, 0.5f}), kRedPx)) << x;
  for (float x : {-1.25f, -0.25f}) EXPECT_TRUE(pixelIs(image, px({x, 0.5f}), kBluePx)) << x;
  EXPECT_TRUE(pixelIs(image, px({0.75f, 0.5f}), kBlackPx));
}

TEST_F(WorldPass, SimpleDrawsThePicturesOwnSizeTimesScale) {
  Object* o = sprite("white", {0, 0}, 0, kWhite, {3, 3});
  // Simple mode ignores the size of 3 by 3. The picture's own 1 by 1 unit, scaled by 2 and centred
  // by the pivot, covers x from -1 to 1 and y from -0.5 to 0.5.
  spriteOf(o).drawMode = DrawMode::Simple;
  spriteOf(o).pivot = {0.5f, 0.5f};
  o->setLocalScale({2, 1, 1});
  RgbImage image = shot();
  EXPECT_TRUE(pixelIs(image, px({0.9f, 0.4f}), kWhitePx));
  EXPECT_TRUE(pixelIs(image, px({1.1f, 0}), kBlackPx));
  EXPECT_TRUE(pixelIs(image, px({0, 0.6f}), kBlackPx));
}

// The slope prop's arrangement: a picture with a triangle collider, a mask below it, a strip below the mask.
class Masks : public RenderTest {
 protected:
  // The picture's order of -10 keeps it out of the mask's range, while the strip's 0 is within it.
  // A mirror of -1 in x flips the picture, its collider and everything below it together.
  Object* slope(Vec2 mirror = {1, 1}) {
    Object* pic = sprite("white", {0, 0}, -10, kBlue, {2, 2});
    pic->setLocalScale({mirror, 1});
    pic->addComponent<PolygonCollider>(std::vector<Vec2>{{0, 0}, {2, 0}, {0, 2}});
    Object* maskObject = world().createObject("mask", pic);
    mask = maskObject->addComponent<SpriteMask>();
    mask->frontSortingOrder = 0;
    mask->backSortingOrder = -1;
    // The strip spans -2 to 4 both ways, far past the triangle, so where red is missing the mask
    // has cut it.
    strip = sprite("white", {-2, -2}, 0, kRed, {6, 6}, maskObject);
    return pic;
  }
  // Null until slope() has run, as is the strip.
  SpriteMask* mask = nullptr;
  Object* strip = nullptr;
};

TEST_F(Masks, ADescendantInTheMasksRangeShowsOnlyInsideTheParentsTriangle) {
  slope();
  RgbImage image = shot();
  // The triangle holds points with x + y below 2. (0.5, 0.5) is inside; (1.6, 1.6) is outside but
  // still on the picture; the last two are on the strip alone.
  EXPECT_TRUE(pixelIs(image, px({0.5f, 0.5f}), kRedPx));
  EXPECT_TRUE(pixelIs(image, px({1.6f, 1.6f}), kBluePx)) << "the picture itself is not masked";
  EXPECT_TRUE(pixelIs(image, px({-0.5f, 0.5f}), kBlackPx));
  EXPECT_TRUE(pixelIs(image, px({2.5f, 0.2f}), kBlackPx));
}

TEST_F(Masks, TheMaskFollowsAMirroredPicture) {
  slope({-1, 1});
  RgbImage image = shot();
  EXPECT_TRUE(pixelIs(image, px({-0.5f, 0.5f}), kRedPx));
  EXPECT_TRUE(pixelIs(image, px({0.5f, 0.5f}), kBlackPx));
  EXPECT_TRUE(pixelIs(image, px({-1.6f, 1.6f}), kBluePx));
}

TEST_F(Masks, SpritesOutsideTheRangeOrTheSubtreeAreNotCut) {
  slope();
  // Order 5 is above the mask's front order of 0, so the strip shows in full. The white square has
  // an order within the range but is no descendant of the mask.
  spriteOf(strip).sortingOrder = 5;
  sprite("white", {-3, -3}, 0, kWhite, {1, 1});
  RgbImage image = shot();
  EXPECT_TRUE(pixelIs(image, px({-1.5f, 2.5f}), kRedPx));
  EXPECT_TRUE(pixelIs(image, px({-2.5f, -2.5f}), kWhitePx));
}

TEST_F(Masks, WithoutAParentPolygonTheMaskIsItsOwnQuad) {
  Object* holder = world().createObject("holder");
  Object* maskObject = world().createObject("mask", holder);
  auto* m = maskObject->addComponent<SpriteMask>();
  // With the pivot at the middle of the lower edge, the quad covers x from -0.5 to 0.5 and y from
  // 0 to 2. The three samples lie just inside, to the right and below.
  m->size = {1, 2};
  m->pivot = {0.5f, 0};
  m->frontSortingOrder = 3;
  m->backSortingOrder = 0;
  sprite("white", {-2, -2}, 3, kRed, {4, 4}, maskObject);
  RgbImage image = shot();
  EXPECT_TRUE(pixelIs(image, px({0.4f, 1.9f}), kRedPx));
  EXPECT_TRUE(pixelIs(image, px({0.6f, 1}), kBlackPx));
  EXPECT_TRUE(pixelIs(image, px({0, -0.1f}), kBlackPx));
}

TEST_F(WorldPass, BodiesDrawAtTheInterpolatedPose) {
  Object* body = sprite("white", {-2, 0}, 0, kWhite);
  auto* rb = body->addComponent<Rigidbody>();
  rb->setGravityScale(0);
  rb->setVelocity({30, 0});
  Object* passenger = sprite("white", {0, 1}, 0, kRed, {1, 1}, body);
  (void)passenger;
  // Two frames hold one step (0.6 units) and two thirds of another: drawn 0.4 units on, not 0.6.
  engine.runFrames(2);
  // The object keeps its simulated position; just the drawing lags behind. The square is drawn
  // from -1.6 to -0.6, so the samples at -1.55 and -0.55 would swap colours if it were drawn at
  // -1.4.
  ASSERT_NEAR(body->position().x, -1.4f, 1e-4);
  RgbImage image = shot();
  EXPECT_TRUE(pixelIs(image, px({-1.55f, 0.5f}), kWhitePx));
  EXPECT_TRUE(pixelIs(image, px({-0.55f, 0.5f}), kBlackPx));
  EXPECT_TRUE(pixelIs(image, px({-1.55f, 1.5f}), kRedPx)) << "children ride along";
  EXPECT_TRUE(pixelIs(image, px({-0.55f, 1.5f}), kBlackPx));
}

struct CameraCase {
  Vec2 screen;
  float size;
  Vec2 position;
};

TEST(CameraConversion, ScreenAndWorldRoundTrip) {
  const CameraCase cases[] = {{{450, 800}, 7.6f, {0, 0}}, {{1080, 1920}, 13.5f, {2, -3}}, {{300, 300}, 1, {-5, 5}}};
  for (const CameraCase& c : cases) {
    World world;
    Object* o = world.createObject("camera");
    o->setLocalPosition({c.position, -10});
    auto* cam = o->addComponent<Camera>();
    // This is half the visible height. In the second case the top edge is at -3 + 13.5 = 10.5.
    cam->orthographicSize = c.size;
    EXPECT_NEAR(cam->worldToScreen(c.position, c.screen).x, c.screen.x / 2, 1e-3);
    for (Vec2 w : {Vec2{1.5f, -2}, Vec2{-4, 4}, c.position}) {
      Vec2 back = cam->screenToWorld(cam->worldToScreen(w, c.screen), c.screen);
      EXPECT_NEAR(back.x, w.x, 1e-4);
      EXPECT_NEAR(back.y, w.y, 1e-4);
    }
    // The top edge of the screen is orthographicSize above the camera.
    EXPECT_NEAR(cam->screenToWorld({0, 0}, c.screen).y, c.position.y + c.size, 1e-4);
  }
}

TEST_F(WorldPass, DrawsWhereTheCameraSaysAndWarnsOnceWithoutOne) {
  cameraObject->setLocalPosition({3, -2, -10});
  sprite("white", {3, -2}, 0, kWhite);
  RgbImage image = shot();
  Camera* cam = cameraObject->getComponent<Camera>();
  Vec2 at = cam->worldToScreen({3.5f, -1.5f}, {kSize, kSize});
  EXPECT_TRUE(pixelIs(image, at, kWhitePx));
  // The same pixel worked out by hand: half a unit right and up from the camera is 10 pixels each
  // way. This keeps an error shared by worldToScreen and the drawing from passing unnoticed.
  EXPECT_TRUE(pixelIs(image, {kSize / 2 + 10, kSize / 2 - 10}, kWhitePx));

  // Two shots follow with no enabled camera, yet one warning is expected.
  LogCapture log;
  cam->setEnabled(false);
  EXPECT_TRUE(pixelIs(shot(), at, kBlackPx));
  (void)shot();
  EXPECT_EQ(log.count("no active Camera"), 1);
}

TEST_F(WorldPass, MissingPicturesShowMagentaAndAreLoggedOnce) {
  LogCapture log;
  // The square runs from -0.5 to 1.5, so its quarters meet at (0.5, 0.5).
  sprite("no_such_picture", {-0.5f, -0.5f}, 0, kWhite, {2, 2});
  RgbImage first = shot();
  (void)shot();
  // The placeholder's quarters: magenta at the upper left, black at the lower left.
  EXPECT_TRUE(pixelIs(first, px({-0.2f, 1.2f}), {255, 0, 255}));
  EXPECT_TRUE(pixelIs(first, px({-0.2f, -0.2f}), kBlackPx));
  EXPECT_EQ(log.count("no_such_picture"), 1);
}

}  // namespace
}  // namespace ink
