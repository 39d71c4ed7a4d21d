/*
 * Builds props and spawned bodies from their scene templates and checks that the result has the
 * shape the game code relies on. Each test gets a fresh engine with configured physics and a board
 * object, and make() instantiates templates under that board. Most tests walk a table of expected
 * rows, find a part by its path and compare its components, flags or world-space rectangle. The
 * later ones run the simulation for some frames and check where bodies end up, or turn a prop by
 * its direction letter and compare transforms.
 */
#include <gtest/gtest.h>

#include "game/actors/bee.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/Sprite.h"
#include "game/actors/ballon_15.h"
#include "game/actors/beeHive.h"
#include "game/actors/bubbleGun_27.h"
#include "game/actors/cloudControl.h"
#include "game/actors/fistKuai.h"
#include "game/actors/fist_26.h"
#include "game/actors/head.h"
#include "game/actors/master.h"
#include "game/actors/popo.h"
#include "game/actors/rainDropControl.h"
#include "game/actors/saw_25.h"
#include "game/actors/stone_16.h"
#include "game/core/Names.h"
#include "scene/Props.h"
#include "scene/Scenes.h"

namespace {

using ink::Object;
using ink::Vec2;
using ink::Vec3;

// Slack for float rounding when two world-space rectangles are compared, in world units.
constexpr float kTol = 1e-4f;

// A path of child names or child indices ("0/0", "qiqiu/tail"); "" is the object itself.
Object* at(Object* o, std::string_view path) {
  // A step that finds nothing sets o to null and ends the loop, so a wrong path gives nullptr and
  // the caller asserts on it.
  while (o && !path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    // A part made only of digits counts as an index, so a child with such a name cannot be reached
    // by name. The cast is needed because isdigit is undefined for negative char values.
    bool index = std::all_of(part.begin(), part.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    o = index ? (std::stoul(std::string(part)) < o->childCount() ? o->child(std::stoul(std::string(part))) : nullptr)
              : o->findChild(part);
    // For "qiqiu/tail" the first pass leaves "tail"; the second finds no slash and leaves an empty
    // path, which ends the loop.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return o;
}

// Depth first with the parent before its children, so the root is the first entry.
void collect(Object* o, std::vector<Object*>& out) {
  out.push_back(o);
  for (Object* c : o->children()) collect(c, out);
}

std::vector<Object*> tree(Object* root) {
  std::vector<Object*> out;
  collect(root, out);
  return out;
}

// World-space bounds of a local rectangle of `o`.
struct Rect {
  Vec2 lo, hi;
};
Rect bounds(const Object& o, Vec2 lo, Vec2 hi) {
  // Starts inside out, so the first corner sets both ends whatever its sign.
  Rect r{{1e9f, 1e9f}, {-1e9f, -1e9f}};
  // All four corners are transformed because a turned or mirrored object changes which of them is
  // lowest: a scale of -1 in x takes the local span 0..1 to -1..0.
  for (Vec2 p : {lo, hi, Vec2{lo.x, hi.y}, Vec2{hi.x, lo.y}}) {
    Vec2 w = o.transformPoint(p);
    r.lo = {std::min(r.lo.x, w.x), std::min(r.lo.y, w.y)};
    r.hi = {std::max(r.hi.x, w.x), std::max(r.hi.y, w.y)};
  }
  return r;
}
Rect spriteBounds(const Object& o) {
  const auto* s = o.getComponent<ink::SpriteRenderer>();
  // The pivot is a fraction of the size: pivot 0.5 with size 1 spans -0.5..0.5, and pivot 0 spans
  // 0..1.
  Vec2 lo{-s->pivot.x * s->size.x, -s->pivot.y * s->size.y};
  return bounds(o, lo, lo + s->size);
}
Rect colliderBounds(const ink::Collider& c) {
  if (const auto* box = dynamic_cast<const ink::BoxCollider*>(&c)) {
    return bounds(c.object(), c.offset() - box->size() * 0.5f, c.offset() + box->size() * 0.5f);
  }
  // What is not a box is taken to be a circle, so callers must pass one of these two kinds. The
  // rows of the picture test name only such props.
  const auto* circle = dynamic_cast<const ink::CircleCollider*>(&c);
  Vec2 r{circle->radius(), circle->radius()};
  // Measures the square around the circle, which is the area a round picture has to fill.
  return bounds(c.object(), c.offset() - r, c.offset() + r);
}
void expectSameRect(const Rect& a, const Rect& b) {
  EXPECT_NEAR(a.lo.x, b.lo.x, kTol);
  EXPECT_NEAR(a.lo.y, b.lo.y, kTol);
  EXPECT_NEAR(a.hi.x, b.hi.x, kTol);
  EXPECT_NEAR(a.hi.y, b.hi.y, kTol);
}

// GoogleTest constructs a new fixture for each test, so bodies left by one test cannot touch those
// of the next.
class PropsTest : public ::testing::Test {
 protected:
  PropsTest() {
    scene::configurePhysics(engine.physics());
    // The board is never moved. Checks that expect a part at exactly {0, 0}..{1, 1} in world space
    // depend on it adding no offset.
    board = engine.world().createObject("checkFrame");
  }
  // Types count from 1 and the template list from 0, so type 28 is entry 27. The index is not
  // checked, so type must lie within the list.
  Object* make(int type) { return engine.world().instantiate(scene::propTemplates()[static_cast<size_t>(type - 1)], board); }
  Object* make(const ink::Template& t) { return engine.world().instantiate(t, board); }
  int layer(const char* name) { return engine.physics().layers().index(name); }

  ink::Engine engine;
  Object* board = nullptr;
};

TEST_F(PropsTest, EveryTypeIsNamedByItsNumberAndCarriesItsLayerAndTagThroughout) {
  struct Row {
    int type;
    const char* name;
    const char* layer;
    const char* tag;
  };
  const Row rows[] = {
      {1, "1_dog", "Default", "Untagged"},        {2, "2_bigBubble", "Default", "Untagged"},
      {3, "3_master", "Default", "Untagged"},     {4, "4_ground", "Di", "Untagged"},
      {5, "5_pin", "Default", "Untagged"},        {6, "6_hive", "Default", "Untagged"},
      {7, "7_water", "Water", "Untagged"},        {8, "8_slope", "Obstacle", "Untagged"},
      {9, "9_wall", "Default", "wall"},           {10, "10_block", "Obstacle", "Untagged"},
      {11, "11_iceSlope", "Obstacle", "Untagged"}, {12, "12_spikes", "trap", "Untagged"},
      {13, "13_wallSlope", "Default", "wall"},    {14, "14_bar", "Obstacle", "Untagged"},
      {15, "15_balloon", "Default", "Untagged"},  {16, "16_stone", "Default", "Untagged"},
      {17, "17_bone", "Default", "Untagged"},     {18, "18_ball", "Default", "Untagged"},
      {19, "19_plank", "Default", "Untagged"},    {20, "20_cloud", "Default", "Untagged"},
      {21, "21_corner", "Obstacle", "Untagged"},  {22, "22_wedge", "Default", "Untagged"},
      {23, "23_platform", "Obstacle", "Untagged"}, {24, "24_crate", "Default", "Untagged"},
      {25, "25_saw", "trap", "Untagged"},         {26, "26_fist", "Default", "Untagged"},
      {27, "27_bubbleGun", "Default", "Untagged"}, {28, "28_wheel", "Default", "Untagged"},
  };
  // Stops the test on a mismatch, before the loop indexes the template list by type.
  ASSERT_EQ(scene::propTemplates().size(), std::size(rows));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(scene::propTemplates()[static_cast<size_t>(row.type - 1)].name, row.name);
    Object* prop = make(row.type);
    EXPECT_EQ(prop->name(), row.name);
    // The underscore is part of the prefix so that type 2 matches "2_bigBubble" but not
    // "20_cloud".
    EXPECT_TRUE(prop->name().starts_with(std::to_string(row.type) + "_"));
    EXPECT_EQ(game::propType(*prop), row.type);
    // Contacts report the collider's own object when it has no body, so children must match the root.
    for (Object* o : tree(prop)) {
      SCOPED_TRACE(o->name());
      EXPECT_EQ(o->layer(), layer(row.layer));
      EXPECT_EQ(o->tag(), row.tag);
    }
  }
}

// A prop may take several rows, one for each collider: type 15 has one for the balloon and one for
// its tail. Type 20 has no row because it must have no collider, which the last line checks.
TEST_F(PropsTest, CollidersSitWhereTheMapBuilderLooksAndOnTheExpectedBody) {
  struct Row {
    int type;
    const char* colliderAt;
    const char* kind;
    bool trigger;
    const char* bodyAt;  // nullptr: the collider has its own static body
    // Not read when bodyAt is null, so those rows leave it as {}.
    ink::BodyType body;
  };
  using ink::BodyType;
  const Row rows[] = {
      {1, "", "box", false, "", BodyType::Dynamic},          {2, "", "circle", false, "", BodyType::Dynamic},
      {3, "", "box", false, "", BodyType::Dynamic},          {4, "", "box", false, nullptr, {}},
      {5, "", "box", false, nullptr, {}},                    {6, "", "capsule", true, nullptr, {}},
      {7, "", "box", true, nullptr, {}},                     {8, "0", "polygon", false, nullptr, {}},
      {9, "", "box", false, nullptr, {}},                    {10, "", "box", false, nullptr, {}},
      {11, "0", "polygon", false, nullptr, {}},              {12, "0", "box", false, nullptr, {}},
      {13, "0", "polygon", false, nullptr, {}},              {14, "0", "box", false, nullptr, {}},
      {15, "qiqiu", "circle", false, "qiqiu", BodyType::Dynamic},
      {15, "qiqiu/tail", "circle", false, "qiqiu/tail", BodyType::Dynamic},
      {16, "", "box", false, nullptr, {}},                   {17, "", "box", false, "", BodyType::Dynamic},
      {18, "", "circle", false, "", BodyType::Dynamic},      {19, "", "box", false, "", BodyType::Dynamic},
      {21, "", "box", false, nullptr, {}},                   {22, "0", "polygon", false, "", BodyType::Dynamic},
      {23, "", "box", false, nullptr, {}},                   {24, "", "box", false, "", BodyType::Dynamic},
      {25, "0", "circle", true, nullptr, {}},                {26, "0/0", "box", false, "0/0", BodyType::Kinematic},
      {27, "", "box", true, nullptr, {}},                    {28, "", "circle", false, "", BodyType::Dynamic},
  };
  for (const Row& row : rows) {
    Object* prop = make(row.type);
    SCOPED_TRACE(prop->name() + " at \"" + row.colliderAt + "\"");
    Object* holder = at(prop, row.colliderAt);
    ASSERT_NE(holder, nullptr);
    auto* collider = holder->getComponent<ink::Collider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_STREQ(collider->kindName(), row.kind);
    EXPECT_EQ(collider->isTrigger(), row.trigger);
    ink::Rigidbody* body = collider->attachedRigidbody();
    // A null bodyAt and an empty one differ: null expects no attached body, while "" expects the
    // body on the prop's root.
    if (!row.bodyAt) {
      EXPECT_EQ(body, nullptr);
      continue;
    }
    ASSERT_NE(body, nullptr);
    // The body may sit above its collider: in the row for type 22 the polygon is on child "0" and
    // the body on the root.
    EXPECT_EQ(&body->object(), at(prop, row.bodyAt));
    EXPECT_EQ(body->type(), row.body);
  }
  EXPECT_EQ(make(20)->getComponentInChildren<ink::Collider>(true), nullptr);
}

TEST_F(PropsTest, ComponentsTheBuilderAndTheActorsNeedAreOnTheRightObjects) {
  struct Row {
    int type;
    const char* path;
    const char* what;
    // Tests the object found at path; what is only the label printed when the test fails.
    std::function<bool(const Object&)> has;
  };
  auto sprite = [](const Object& o) { return o.getComponent<ink::SpriteRenderer>() != nullptr; };
  // Demands exactly two boxes, since a single getComponent would not notice that the second one is
  // missing.
  auto two = [](const Object& o) { return o.getComponents<ink::BoxCollider>().size() == 2; };
  auto joint = [](const Object& o) { return o.getComponent<ink::SpringJoint>() != nullptr; };
  auto mask = [](const Object& o) { return o.getComponent<ink::SpriteMask>() != nullptr; };
  auto rigidbody = [](const Object& o) { return o.getComponent<ink::Rigidbody>() != nullptr; };
  const Row rows[] = {
      {1, "", "head", [](const Object& o) { return o.getComponent<game::head>() != nullptr; }},
      {2, "", "popo", [](const Object& o) { return o.getComponent<game::popo>() != nullptr; }},
      {2, "", "sprite", sprite},
      {3, "", "master", [](const Object& o) { return o.getComponent<game::master>() != nullptr; }},
      {6, "", "beeHive", [](const Object& o) { return o.getComponent<game::beeHive>() != nullptr; }},
      {6, "0", "sprite", sprite},
      {6, "0/0", "sprite", sprite},
      {8, "0", "sprite", sprite},
      {8, "pic/mask", "sprite mask", mask},
      {8, "pic/mask/xie", "sprite", sprite},
      {11, "0", "sprite", sprite},
      {12, "0", "sprite", sprite},
      {13, "0", "sprite", sprite},
      {14, "0", "sprite", sprite},
      {15, "", "no body", [](const Object& o) { return o.getComponent<ink::Rigidbody>() == nullptr; }},
      {15, "qiqiu", "ballon_15", [](const Object& o) { return o.getComponent<game::ballon_15>() != nullptr; }},
      {15, "qiqiu", "sprite", sprite},
      {15, "qiqiu/tail", "spring joint", joint},
      {16, "", "stone_16", [](const Object& o) { return o.getComponent<game::stone_16>() != nullptr; }},
      {16, "0", "sprite", sprite},
      {18, "", "sprite", sprite},
      {19, "", "sprite", sprite},
      {20, "", "cloudControl dropping rain",
       [](const Object& o) {
         auto* c = o.getComponent<game::cloudControl>();
         // The cloud must hold a usable template as well as the component, since a default
         // template would leave it nothing to drop.
         return c && c->RanDrop.name == "rainDrop" && !c->RanDrop.empty();
       }},
      {21, "", "two boxes", two},
      {21, "0", "sprite", sprite},
      {21, "1", "sprite", sprite},
      {22, "0", "sprite", sprite},
      {23, "", "sprite", sprite},
      {24, "", "sprite", sprite},
      {25, "", "saw_25", [](const Object& o) { return o.getComponent<game::saw_25>() != nullptr; }},
      {25, "0", "sprite", sprite},
      {26, "", "fist_26 holding its block",
       [](const Object& o) {
         auto* f = o.getComponent<game::fist_26>();
         // Compares pointers, so the fist must refer to the block of this very instance and not to
         // one in another copy. The const_cast is there only because at() takes a mutable object.
         return f && f->kuai == at(const_cast<Object*>(&o), "0/0");
       }},
      {26, "0/0", "fistKuai", [](const Object& o) { return o.getComponent<game::fistKuai>() != nullptr; }},
      {27, "", "bubbleGun_27 firing small bubbles",
       [](const Object& o) {
         auto* g = o.getComponent<game::bubbleGun_27>();
         // The prefix rules out the prop "2_bigBubble" as the bullet.
         return g && !g->PoPoPre.empty() && !g->PoPoPre.name.starts_with("2");
       }},
      {27, "0", "sprite", sprite},
      {28, "", "sprite", sprite},
      {28, "0", "sprite", sprite},
      {28, "0", "no body of its own", [&](const Object& o) { return !rigidbody(o); }},
  };
  for (const Row& row : rows) {
    Object* prop = make(row.type);
    SCOPED_TRACE(prop->name() + " at \"" + row.path + "\": " + row.what);
    Object* o = at(prop, row.path);
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(row.has(*o));
  }
}

// Reads each part's own flag, not whether its parents are shown. So {6, "1/0"} has to be off by
// itself, although its parent "1" is off too.
TEST_F(PropsTest, HiddenPartsStartHidden) {
  struct Row {
    int type;
    const char* path;
    bool active;
  };
  const Row rows[] = {
      {1, "skinFrame/skin1", true}, {1, "skinFrame/skin2", false}, {1, "skinFrame/skin10", false},
      {1, "diedAnim", false},       {2, "0", false},               {3, "0", false},
      {3, "1", false},              {6, "0", true},                {6, "0/0", false},
      {6, "1", false},              {6, "1/0", false},
  };
  for (const Row& row : rows) {
    Object* prop = make(row.type);
    SCOPED_TRACE(prop->name() + " at " + row.path);
    Object* o = at(prop, row.path);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->activeSelf(), row.active);
  }
  Object* dog = make(1);
  auto* h = dog->getComponent<game::head>();
  // The links must point to this dog's own children, so they are compared by address with what a
  // search by name finds.
  EXPECT_EQ(h->skinFrame, dog->findChild("skinFrame"));
  EXPECT_EQ(h->skinFrame->childCount(), 10u);
  EXPECT_EQ(h->diedAnim, dog->findChild("diedAnim"));
  EXPECT_FALSE(h->byBite);
}

TEST_F(PropsTest, TrianglesHaveTheirRightAngleAtTheOriginAndTheSlopeMaskRevealsItsStrip) {
  for (int type : {8, 11, 13, 22}) {
    Object* prop = make(type);
    SCOPED_TRACE(prop->name());
    Object* pic = prop->child(0);
    EXPECT_EQ(pic->name(), "pic");
    auto* poly = pic->getComponent<ink::PolygonCollider>();
    ASSERT_NE(poly, nullptr);
    // The comparison covers the order of the points too, so the same triangle listed from another
    // corner would fail.
    EXPECT_EQ(poly->path(0), (std::vector<Vec2>{{0, 0}, {1, 0}, {0, 1}}));
    // The picture spans the whole unit cell, although the triangle fills only half of it.
    expectSameRect(spriteBounds(*pic), {{0, 0}, {1, 1}});
  }
  Object* slope = make(8);
  auto* mask = slope->find("pic/mask")->getComponent<ink::SpriteMask>();
  int strip = slope->find("pic/mask/xie")->getComponent<ink::SpriteRenderer>()->sortingOrder;
  // The range is open at the back and closed at the front: a strip whose order equals the back
  // order fails, one equal to the front order passes.
  EXPECT_GT(strip, mask->backSortingOrder);
  EXPECT_LE(strip, mask->frontSortingOrder);
}

TEST_F(PropsTest, PicturesCoverTheirColliders) {
  struct Row {
    int type;
    const char* spriteAt;
    const char* colliderAt;
    // Picks among several colliders on one object: the corner's child "0" is compared with its
    // first box and child "1" with its second, so the order of the boxes in the template matters.
    size_t colliderIndex;
  };
  const Row rows[] = {
      {4, "", "", 0},   {5, "", "", 0},   {7, "", "", 0},   {9, "", "", 0},    {10, "", "", 0},
      {12, "0", "0", 0}, {14, "0", "0", 0}, {16, "0", "", 0}, {17, "0", "", 0}, {18, "", "", 0},
      {19, "", "", 0},  {21, "0", "", 0}, {21, "1", "", 1}, {23, "", "", 0},   {24, "", "", 0},
      {27, "0", "", 0}, {28, "", "", 0},  {28, "0", "", 0},
  };
  for (const Row& row : rows) {
    Object* prop = make(row.type);
    SCOPED_TRACE(prop->name() + " picture at \"" + row.spriteAt + "\"");
    auto colliders = at(prop, row.colliderAt)->getComponents<ink::Collider>();
    ASSERT_LT(row.colliderIndex, colliders.size());
    expectSameRect(spriteBounds(*at(prop, row.spriteAt)), colliderBounds(*colliders[row.colliderIndex]));
  }
}

TEST_F(PropsTest, PicturesStayOutOfTheSlopeMaskBandsAndStackCharactersOverTheBoard) {
  std::vector<Object*> roots;
  // Puts type n at index n - 1; the bee, bubble and rain drop follow at 28, 29 and 30. The order
  // checks at the end use these indices.
  for (int type = 1; type <= 28; ++type) roots.push_back(make(type));
  for (const ink::Template& t : {scene::beeTemplate(), scene::bubbleTemplate(), scene::rainDropTemplate()}) {
    roots.push_back(make(t));
  }
  for (Object* root : roots) {
    for (Object* o : tree(root)) {
      auto* s = o->getComponent<ink::SpriteRenderer>();
      // The parts named "xie" are the strips that the slope masks reveal, so they belong inside
      // the reserved band and are left out.
      if (!s || o->name() == "xie") continue;
      SCOPED_TRACE(root->name() + "/" + o->name());
      // Orders 0..79 belong to the slope masks, one per cell.
      EXPECT_TRUE(s->sortingOrder < 0 || s->sortingOrder > 79) << s->sortingOrder;
    }
  }
  // Lets the first sprite renderer found on or under a root stand for the whole prop.
  auto order = [&](Object* o) { return o->getComponentInChildren<ink::SpriteRenderer>(true)->sortingOrder; };
  EXPECT_LT(order(roots[22]), order(roots[23]));  // platform under crate
  EXPECT_LT(order(roots[23]), order(roots[0]));   // crate under dog
  EXPECT_LT(order(roots[0]), order(roots[28]));   // dog under bee
}

TEST_F(PropsTest, SpawnedBodiesCarryTheirLayerTagAndGravity) {
  struct Row {
    ink::Template tmpl;
    const char* name;
    const char* layer;
    const char* tag;
    float gravityScale;
  };
  const Row rows[] = {
      {scene::beeTemplate(), "bee", "Bee", "Bee", 0},
      // Both are made during the battle, after gravity was turned on: they keep the template's.
      {scene::bubbleTemplate(), "bubble", "Default", "Untagged", 0.1f},
      {scene::rainDropTemplate(), "rainDrop", "rain", "Untagged", 1},
  };
  for (const Row& row : rows) {
    Object* o = make(row.tmpl);
    SCOPED_TRACE(row.name);
    EXPECT_EQ(o->name(), row.name);
    // Checks the children too, since a part with a different layer or tag would make contacts with
    // it look like another kind of object.
    for (Object* part : tree(o)) {
      EXPECT_EQ(part->layer(), layer(row.layer));
      EXPECT_EQ(part->tag(), row.tag);
    }
    auto* rb = o->getComponent<ink::Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->type(), ink::BodyType::Dynamic);
    EXPECT_FLOAT_EQ(rb->gravityScale(), row.gravityScale);
    EXPECT_NE(o->getComponent<ink::Collider>(), nullptr);
  }
  Object* bee = make(scene::beeTemplate());
  EXPECT_STREQ(bee->getComponent<ink::Collider>()->kindName(), "capsule");
  EXPECT_NE(bee->find("big/nu"), nullptr);
  for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(bee->child(i)->activeSelf());
  EXPECT_EQ(bee->child(2)->name(), "diedAnim");
  Object* bubble = make(scene::bubbleTemplate());
  EXPECT_NE(bubble->getComponent<game::popo>(), nullptr);
  EXPECT_FALSE(bubble->child(0)->activeSelf());
  EXPECT_NE(make(scene::rainDropTemplate())->getComponent<game::rainDropControl>(), nullptr);
}

TEST_F(PropsTest, CollisionMatrixKeepsBeesApartAndLetsRainThroughThem) {
  const char* names[] = {"Default", "Line", "Obstacle", "trap", "Bee", "rain", "Di", "Water"};
  const auto& layers = engine.physics().layers();
  ASSERT_EQ(layers.count(), 8);
  // Fixes the index of each layer as well as its name, because the loop below uses the same number
  // for both.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(layers.name(i), names[i]);
  auto apart = [](std::string_view a, std::string_view b) {
    // Matches a pair in either order, so "rain" with "Bee" also covers "Bee" with "rain".
    auto is = [&](std::string_view x, std::string_view y) { return (a == x && b == y) || (a == y && b == x); };
    return is("Bee", "Bee") || is("rain", "rain") || is("rain", "Bee");
  };
  // Goes through all 64 ordered pairs rather than half of them, so an entry set in only one
  // direction fails. Four must not collide: Bee-Bee, rain-rain, and rain-Bee both ways.
  for (int a = 0; a < 8; ++a) {
    for (int b = 0; b < 8; ++b) {
      EXPECT_EQ(layers.collides(a, b), !apart(names[a], names[b])) << names[a] << " - " << names[b];
    }
  }
}

TEST_F(PropsTest, MovablePropsStayPutUntilTheBattleTurnsGravityOn) {
  std::vector<std::pair<Object*, Vec3>> bodies;
  for (int type = 1; type <= 28; ++type) {
    Object* prop = make(type);
    // Spreads the props 10 units apart. Stacked at the origin, overlapping bodies would push each
    // other away, and that would look like gravity.
    prop->setPosition({static_cast<float>(type) * 10, 0, 0});
    for (Object* o : tree(prop)) {
      // The start is taken after the move and per body, as a body may sit on a child, such as the
      // balloon's tail.
      if (o->getComponent<ink::Rigidbody>()) bodies.emplace_back(o, o->position());
    }
  }
  engine.runSeconds(1);
  for (auto& [o, start] : bodies) {
    SCOPED_TRACE(o->name());
    EXPECT_NEAR(o->position().x, start.x, 1e-3f);
    EXPECT_NEAR(o->position().y, start.y, 1e-3f);
  }
}

TEST_F(PropsTest, CrateDropsOntoAPlatformAndRestsThere) {
  Object* platform = make(23);
  platform->setPosition({0, -3, 0});
  Object* crate = make(24);
  crate->setPosition({0, -1, 0});
  auto* body = crate->getComponent<ink::Rigidbody>();
  // Turned on by hand, because a movable prop hangs still until the battle begins.
  body->setGravityScale(1);
  engine.runSeconds(2);
  EXPECT_NEAR(crate->position().x, 0, 0.01f);
  // The platform at -3 is one unit high, so its top is at -2. The crate's origin is at its bottom
  // edge and comes to rest there after falling one unit.
  EXPECT_NEAR(crate->position().y, -2, 0.02f);
  EXPECT_NEAR(body->velocity().length(), 0, 0.01f);
}

TEST_F(PropsTest, UntiedBalloonIsHeldAtItsCellWhenItRises) {
  Object* prop = make(15);
  prop->setPosition({1, 1, 0});
  Object* balloon = prop->findChild("qiqiu");
  const Vec3 start = balloon->position();
  // What the balloon does when the battle starts.
  balloon->getComponent<ink::Rigidbody>()->setGravityScale(-1);
  // Without weight or lift of its own the tail adds no pull, so the balloon's rise is what loads
  // the spring.
  balloon->find("tail")->getComponent<ink::Rigidbody>()->setGravityScale(0);
  engine.runSeconds(3);
  EXPECT_NEAR(balloon->position().x, start.x, 0.05f);
  // Together the two limits show that the lift acts and that the spring stops it: a free balloon
  // would be far above 0.2 units after three seconds.
  EXPECT_GT(balloon->position().y, start.y);
  EXPECT_LT(balloon->position().y, start.y + 0.2f);
}

TEST_F(PropsTest, RainFallsThroughBeesAndStopsOnTheBoard) {
  Object* platform = make(23);
  platform->setPosition({0, -3, 0});
  Object* bee = make(scene::beeTemplate());
  // Only the bee's body matters here; its own flight would move it away.
  bee->getComponent<game::bee>()->setEnabled(false);
  // Directly below the drop and above the platform's top at -2, so the drop cannot reach the board
  // without crossing the bee.
  bee->setPosition({0.5f, -1, 0});
  Object* made = make(scene::rainDropTemplate());
  made->setPosition({0.5f, 0, 0});
  // The drop removes itself shortly after it lands; follow it until then.
  ink::Ref<Object> drop = made;
  float lastY = made->position().y;
  // The reference turns false once the drop is gone. The cap of 120 frames keeps a drop that never
  // lands from looping forever, and the check after the loop then fails.
  for (int i = 0; i < 120 && drop; ++i) {
    // Read before the frame runs, since the drop may be removed during it; lastY therefore holds
    // the last height seen while it existed.
    lastY = drop->position().y;
    engine.runFrames(1);
  }
  EXPECT_FALSE(drop.valid());
  // The platform's top is at -2 and the drop's origin rests 0.08 above it, at -1.92.
  EXPECT_NEAR(lastY, -2 + 0.08f, 0.02f);
  // The bee has no gravity, so movement here would mean that the drop had pushed it.
  EXPECT_NEAR(bee->position().y, -1, 1e-3f);
}

// The local transform expected of the turning part for one direction letter, with the rotation in
// degrees.
struct Orientation {
  const char* letter;
  Vec3 position;
  float rotation;
  Vec3 scale;
};

void expectOrientation(const Object& o, const Orientation& want) {
  EXPECT_EQ(o.localPosition(), want.position);
  EXPECT_FLOAT_EQ(o.localRotation(), want.rotation);
  EXPECT_EQ(o.localScale(), want.scale);
}

TEST_F(PropsTest, BubbleGunTurnsItsBarrelWithinItsCell) {
  // Each turn needs a matching shift to stay in the cell. Mirroring for "R" takes x to -1..0, and
  // moving by 1 brings it back to 0..1; "U" turns by -90, which takes y to -1..0, and is raised by
  // 1. "X" and the empty string keep the upright pose.
  const Orientation rows[] = {
      {"L", {0, 0, 0}, 0, {1, 1, 1}},   {"R", {1, 0, 0}, 0, {-1, 1, 1}}, {"U", {0, 1, 0}, -90, {1, 1, 1}},
      {"D", {1, 0, 0}, 90, {1, 1, 1}},  {"X", {0, 0, 0}, 0, {1, 1, 1}},  {"", {0, 0, 0}, 0, {1, 1, 1}},
  };
  for (const Orientation& row : rows) {
    SCOPED_TRACE(std::string("letter \"") + row.letter + "\"");
    // A new gun for each letter, so that a pose left by the previous row cannot hide a letter that
    // does nothing.
    Object* gun = make(27);
    auto* g = gun->getComponent<game::bubbleGun_27>();
    g->initDiretion(row.letter);
    // The letter is stored even when it names no direction, as the rows "X" and "" show.
    EXPECT_EQ(g->DirStr, row.letter);
    expectOrientation(*gun->child(0), row);
    expectSameRect(spriteBounds(*gun->child(0)), {{0, 0}, {1, 1}});
  }
}

TEST_F(PropsTest, FistTurnsItsArmAndAimsItsBlock) {
  struct Row {
    Orientation arm;
    Vec3 push;
  };
  // The push follows the letter while the arm turns: "L" mirrors the arm with a negative x scale
  // and pushes towards -x, "U" turns it by 90 and pushes towards +y. "X" leaves the push of a
  // fresh block at zero.
  const Row rows[] = {
      {{"L", {1, 0, 0}, 0, {-0.6f, 0.6f, 0.6f}}, {-1, 0, 0}},
      {{"R", {0, 0, 0}, 0, {0.6f, 0.6f, 0.6f}}, {1, 0, 0}},
      {{"U", {0.5f, 0, 0}, 90, {0.6f, 0.6f, 0.6f}}, {0, 1, 0}},
      {{"D", {0.5f, 1, 0}, -90, {0.6f, 0.6f, 0.6f}}, {0, -1, 0}},
      {{"X", {0, 0, 0}, 0, {0.6f, 0.6f, 0.6f}}, {0, 0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string("letter ") + row.arm.letter);
    Object* prop = make(26);
    auto* fist = prop->getComponent<game::fist_26>();
    auto* block = fist->kuai->getComponent<game::fistKuai>();
    // Set beforehand so that the last check proves that aiming clears the flag, not merely that it
    // started false.
    block->canForce = true;
    fist->initDiretion(row.arm.letter);
    EXPECT_EQ(fist->DirStr, row.arm.letter);
    expectOrientation(*prop->child(0), row.arm);
    EXPECT_EQ(block->dirForce, row.push);
    EXPECT_FALSE(block->canForce);
  }
  // Works on a bare component with no object. A letter it does not know keeps the previous
  // direction instead of resetting it, so after "D" and then "?" the push is still downwards.
  game::fistKuai block;
  block.setDirForce("D");
  block.setDirForce("?");
  EXPECT_EQ(block.dirForce, (Vec3{0, -1, 0}));
}

}  // namespace
