// The prop templates of the board (PROPS.md), the bee, the bubble and the rain drop, and the physics layers.
#include "scene/Props.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/app/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/Sprite.h"
#include "game/actors/ballon_15.h"
#include "game/actors/bee.h"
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
#include "scene/Scenes.h"

namespace scene {
namespace {

using ink::Object;
using ink::Vec2;
using ink::Vec3;

// Layer indices in the order configurePhysics defines them (game::layer::kAll).
enum Layer : int { kDefault, kLine, kObstacle, kTrap, kBee, kRain, kDi, kWater };
constexpr auto& kLayerNames = game::layer::kAll;

// Slope strips take the sorting orders 0..79 (x + 8y) and their masks the band above -1: every other
// prop picture stays outside -1..79 so that no slope mask cuts it.
constexpr int kOrderWater = -12;
constexpr int kOrderTerrain = -10;
constexpr int kOrderFixture = -8;
constexpr int kOrderMovable = 80;
constexpr int kOrderCharacter = 90;
constexpr int kOrderFloating = 95;
constexpr int kOrderBee = 100;

Object* addChild(Object& parent, std::string name, Vec3 localPosition = {}) {
  Object* o = parent.world().createObject(std::move(name), &parent);
  o->setLocalPosition(localPosition);
  return o;
}

ink::SpriteRenderer* addSprite(Object& o, std::string sprite, Vec2 size, int order, Vec2 pivot = {0, 0}) {
  auto* s = o.addComponent<ink::SpriteRenderer>();
  s->sprite = std::move(sprite);
  s->size = size;
  s->pivot = pivot;
  s->sortingOrder = order;
  return s;
}

// Movable props float until the battle controller sets gravity scale 1 at the battle's start.
ink::Rigidbody* addMovableBody(Object& o, float mass) {
  auto* rb = o.addComponent<ink::Rigidbody>(ink::BodyType::Dynamic);
  rb->setMass(mass);
  rb->setGravityScale(0);
  return rb;
}

template <class C>
C* withSurface(C* collider, float friction, float restitution = 0) {
  collider->setFriction(friction);
  collider->setRestitution(restitution);
  return collider;
}

ink::BoxCollider* addCellBox(Object& o) {
  auto* box = o.addComponent<ink::BoxCollider>(Vec2{1, 1});
  box->setOffset({0.5f, 0.5f});
  return box;
}

// Contacts report the collider's object (or its body's), so every object of a prop carries its layer and tag.
void setLayerTree(Object& o, int layer) {
  o.setLayer(layer);
  for (Object* c : o.children()) setLayerTree(*c, layer);
}

void setTagTree(Object& o, std::string_view tag) {
  o.setTag(std::string(tag));
  for (Object* c : o.children()) setTagTree(*c, tag);
}

Object* addHidden(Object& parent, std::string name, std::string sprite, Vec2 size, int order, Vec3 localPosition = {},
                  Vec2 pivot = {0, 0}) {
  Object* o = addChild(parent, std::move(name), localPosition);
  addSprite(*o, std::move(sprite), size, order, pivot);
  o->setActive(false);
  return o;
}

// The map builder resizes path 0 to (0,0),(w,0),(0,h) and mirrors "pic" with negative scales.
Object* addTriangle(Object& root, std::string sprite, int order, float friction) {
  Object* pic = addChild(root, "pic");
  addSprite(*pic, std::move(sprite), {1, 1}, order);
  withSurface(pic->addComponent<ink::PolygonCollider>(std::vector<Vec2>{{0, 0}, {1, 0}, {0, 1}}), friction);
  return pic;
}

void buildDog(Object& root) {
  addMovableBody(root, 1);
  auto* box = withSurface(root.addComponent<ink::BoxCollider>(Vec2{0.8f, 0.8f}), 0.6f);
  box->setOffset({0.5f, 0.4f});
  auto* dog = root.addComponent<game::head>();
  dog->skinFrame = addChild(root, "skinFrame");
  // Every clip sets the whole pose, so a clip cut short leaves nothing behind; the pivot is the dog's feet.
  auto pose = [](Object& o, float dx, float scaleY, float degrees) {
    o.setLocalPosition({dx, 0, 0});
    o.setLocalScale({1, scaleY, 1});
    o.setLocalRotation(degrees);
  };
  for (int i = 1; i <= 10; ++i) {
    Object* skin = addChild(*dog->skinFrame, "skin" + std::to_string(i));
    addSprite(*skin, "dog_skin" + std::to_string(i), {1, 1}, kOrderCharacter);
    auto* anim = skin->addComponent<ink::Animator>();
    anim->addClip({"idle", 1.2f, true, [pose](Object& o, float t) {
                     pose(o, 0, 1 + 0.03f * std::sin(2 * ink::kPi * t / 1.2f), 0);
                   }});
    anim->addClip({"hit1", 0.4f, false, [pose](Object& o, float t) {
                     pose(o, 0.06f * std::sin(50 * t) * (1 - t / 0.4f), 1, 0);
                   }});
    anim->addClip({"hit2", 0.5f, true, [pose](Object& o, float t) {
                     pose(o, 0.03f * std::sin(4 * ink::kPi * t / 0.5f), 0.9f + 0.04f * std::sin(2 * ink::kPi * t / 0.5f), 0);
                   }});
    anim->addClip({"eat", 0.8f, false, [pose](Object& o, float t) {
                     pose(o, 0, 1, -6 * std::sin(4 * ink::kPi * t / 0.8f));
                   }});
    // The dog's first frame shows the saved skin instead.
    skin->setActive(i == 1);
  }
  dog->diedAnim = addHidden(root, "diedAnim", "dog_died", {1, 1}, kOrderCharacter + 1);
}

void buildBigBubble(Object& root) {
  auto* rb = addMovableBody(root, 0.5f);
  rb->setLinearDamping(1.5f);
  auto* circle = withSurface(root.addComponent<ink::CircleCollider>(0.45f), 0.1f, 0.5f);
  circle->setOffset({0.5f, 0.5f});
  addSprite(root, "bubble_big", {1, 1}, kOrderFloating);
  root.addComponent<game::popo>();
  addHidden(root, "boom", "bubble_burst", {1.2f, 1.2f}, kOrderFloating + 1, {0.5f, 0.5f, 0}, {0.5f, 0.5f});
}

void buildMaster(Object& root) {
  addMovableBody(root, 1);
  auto* box = withSurface(root.addComponent<ink::BoxCollider>(Vec2{0.7f, 0.95f}), 0.6f);
  box->setOffset({0.5f, 0.475f});
  addSprite(root, "master", {1, 1}, kOrderCharacter);
  root.addComponent<game::master>();
  addHidden(root, "cry", "master_cry", {1, 1}, kOrderCharacter + 1);
  addHidden(root, "died", "master_died", {1, 1}, kOrderCharacter + 1);
}

void buildGround(Object& root) {
  addCellBox(root);
  addSprite(root, "ground_lava", {1, 1}, kOrderTerrain);
  setLayerTree(root, kDi);
}

void buildPin(Object& root) {
  auto* box = root.addComponent<ink::BoxCollider>(Vec2{1, 0.25f});
  box->setOffset({0.5f, 0.125f});
  addSprite(root, "pin", {1, 0.25f}, kOrderFixture);
}

void buildHive(Object& root) {
  auto* capsule = root.addComponent<ink::CapsuleCollider>(Vec2{0.7f, 0.9f});
  capsule->setOffset({0.5f, 0.5f});
  capsule->setTrigger(true);
  root.addComponent<game::beeHive>();
  // Centred on its own origin so the map builder's mirroring keeps it in the cell.
  Object* pic = addChild(root, "pic", {0.5f, 0.5f, 0});
  addSprite(*pic, "hive", {1, 1}, kOrderFixture, {0.5f, 0.5f});
  addHidden(*pic, "knock", "hive_knock", {0.4f, 0.4f}, kOrderFixture + 1, {0, 0.5f, 0}, {0.5f, 0});
  Object* marks = addChild(root, "marks", {0.7f, 0.9f, 0});
  for (int i = 0; i < 3; ++i) {
    addHidden(*marks, "mark" + std::to_string(i + 1), "hive_mark", {0.15f, 0.3f}, kOrderFixture + 1,
              {0.17f * static_cast<float>(i), 0, 0});
  }
  marks->setActive(false);
}

void buildWater(Object& root) {
  addCellBox(root)->setTrigger(true);
  addSprite(root, "water", {1, 1}, kOrderWater);
  setLayerTree(root, kWater);
}

void buildSlope(Object& root) {
  Object* pic = addTriangle(root, "slope_earth", kOrderTerrain, 0.4f);
  auto* mask = addChild(*pic, "mask")->addComponent<ink::SpriteMask>();
  mask->sprite = "slope_mask";
  // The map builder gives each cell its own band; these hold for the first cell until then.
  mask->frontSortingOrder = 0;
  mask->backSortingOrder = -1;
  // Longer than any diagonal of the board; the mask trims it to the triangle, just inside the hypotenuse.
  Object* strip = addChild(*pic->findChild("mask"), "xie");
  addSprite(*strip, "slope_grass", {12, 0.25f}, 0, {0.5f, 1})->drawMode = ink::DrawMode::Tiled;
  setLayerTree(root, kObstacle);
}

void buildWall(Object& root) {
  addCellBox(root);
  addSprite(root, "wall", {1, 1}, kOrderTerrain);
  setTagTree(root, game::tag::kWall);
}

void buildBlock(Object& root) {
  addCellBox(root);
  addSprite(root, "block_earth", {1, 1}, kOrderTerrain);
  setLayerTree(root, kObstacle);
}

void buildIceSlope(Object& root) {
  addTriangle(root, "slope_ice", kOrderTerrain, 0.02f);
  setLayerTree(root, kObstacle);
}

void buildSpikes(Object& root) {
  // Origin at the bottom centre of the row of spikes: the map builder turns it onto a side of the cell.
  Object* spikes = addChild(root, "spikes", {0.5f, 0, 0});
  addSprite(*spikes, "spikes", {1, 0.3f}, kOrderFixture, {0.5f, 0});
  spikes->addComponent<ink::BoxCollider>(Vec2{1, 0.3f})->setOffset({0, 0.15f});
  setLayerTree(root, kTrap);
}

void buildWallSlope(Object& root) {
  addTriangle(root, "slope_wall", kOrderTerrain, 0.4f);
  setTagTree(root, game::tag::kWall);
}

void buildBar(Object& root) {
  // A bar across the middle of its cell; the map builder only resizes it, so picture and box are
  // centred on child 0 and a wider bar grows evenly to both sides.
  Object* bar = addChild(root, "pic", {0.5f, 0.5f, 0});
  addSprite(*bar, "bar_steel", {1, 0.3f}, kOrderTerrain, {0.5f, 0.5f});
  bar->addComponent<ink::BoxCollider>(Vec2{1, 0.3f});
  setLayerTree(root, kObstacle);
}

void buildBalloon(Object& root) {
  Object* balloon = addChild(root, "qiqiu", {0.5f, 0.6f, 0});
  // Before the tail's body: bodies write back in creation order, so the tail follows its moved parent.
  // Rising at gravity scale -1 it lifts its own weight: as heavy as a dog or a plank, it holds either up.
  auto* balloonBody = addMovableBody(*balloon, 1);
  balloonBody->setLinearDamping(1);
  balloonBody->setFixedRotation(true);
  balloon->addComponent<ink::CircleCollider>(0.4f);
  addSprite(*balloon, "balloon", {0.8f, 0.9f}, kOrderFloating, {0.5f, 0.45f});
  balloon->addComponent<game::ballon_15>();

  Object* tail = addChild(*balloon, "tail", {0, -0.5f, 0});
  auto* tailBody = addMovableBody(*tail, 0.1f);
  tail->addComponent<ink::CircleCollider>(0.05f);
  addSprite(*tail, "balloon_string", {0.06f, 0.4f}, kOrderFloating, {0.5f, 1});
  // The string from the balloon to its tail: a rod, so the balloon cannot drift off the tail.
  auto* rod = balloon->addComponent<ink::SpringJoint>();
  rod->setAnchor({0, -0.4f});
  rod->setConnectedBody(tailBody);
  rod->setFrequency(0);

  // Holds the tail at the bottom of the cell when the map builder finds nothing to tie it to.
  Object* anchor = addChild(root, "anchor", {0.5f, 0, 0});
  auto* anchorBody = anchor->addComponent<ink::Rigidbody>(ink::BodyType::Static);
  auto* tie = tail->addComponent<ink::SpringJoint>();
  tie->setConnectedBody(anchorBody);
  // Stiff enough that the balloon's lift stretches it by less than a fifth of a cell.
  tie->setFrequency(4);
  tie->setDampingRatio(0.7f);
}

void buildStone(Object& root) {
  addCellBox(root);
  root.addComponent<game::stone_16>();
  Object* pic = addChild(root, "anim");
  addSprite(*pic, "stone", {1, 1}, kOrderTerrain);
  // Both clips set the whole pose about the cell's centre, so the crumble starts clean from any shake.
  auto pose = [](Object& o, float dx, float dy, float scale, float alpha) {
    o.setLocalPosition({dx + 0.5f * (1 - scale), dy + 0.5f * (1 - scale), 0});
    o.setLocalScale({scale, scale, 1});
    if (auto* s = o.getComponent<ink::SpriteRenderer>()) s->color.a = alpha;
  };
  auto* anim = pic->addComponent<ink::Animator>();
  anim->addClip({"doudong", 0.2f, true, [pose](Object& o, float t) {
                   pose(o, 0.04f * std::sin(2 * ink::kPi * t / 0.1f), 0, 1, 1);
                 }});
  // Sinks, shrinks and fades: the box is a trigger by now, so nothing rests on the picture.
  anim->addClip({"animation", 0.5f, false, [pose](Object& o, float t) {
                   float k = t / 0.5f;
                   pose(o, 0, -0.3f * k * k, 1 - 0.4f * k, 1 - k);
                 }});
}

void buildBone(Object& root) {
  addMovableBody(root, 0.3f);
  auto* box = withSurface(root.addComponent<ink::BoxCollider>(Vec2{0.6f, 0.3f}), 0.5f);
  box->setOffset({0.5f, 0.15f});
  addSprite(*addChild(root, "pic", {0.5f, 0, 0}), "bone", {0.6f, 0.3f}, kOrderMovable, {0.5f, 0});
}

void buildBall(Object& root) {
  auto* rb = addMovableBody(root, 1);
  rb->setAngularDamping(0.1f);
  auto* circle = withSurface(root.addComponent<ink::CircleCollider>(0.5f), 0.4f, 0.3f);
  circle->setOffset({0.5f, 0.5f});
  addSprite(root, "ball", {1, 1}, kOrderMovable);
}

void buildPlank(Object& root) {
  addMovableBody(root, 1);
  auto* box = withSurface(root.addComponent<ink::BoxCollider>(Vec2{1, 0.4f}), 0.5f);
  box->setOffset({0.5f, -0.2f});
  // The map builder hangs the plank's box below the origin; the picture hangs with it.
  addSprite(root, "plank", {1, 0.4f}, kOrderMovable, {0, 1});
}

void buildCloud(Object& root) {
  root.addComponent<game::cloudControl>()->RanDrop = rainDropTemplate();
  // Two cells wide: the drops fall from 0.2 to 1.8 right of the cloud's origin.
  addSprite(root, "cloud", {2, 1}, kOrderFixture);
}

void buildCorner(Object& root) {
  auto* horizontal = root.addComponent<ink::BoxCollider>(Vec2{1, 0.4f});
  horizontal->setOffset({0.5f, 0.2f});
  auto* vertical = root.addComponent<ink::BoxCollider>(Vec2{0.4f, 1});
  vertical->setOffset({0.2f, 0.5f});
  addSprite(*addChild(root, "armH"), "corner_arm", {1, 0.4f}, kOrderTerrain);
  // Lying along its local x like the other arm, turned upright; the map builder sets its length h.
  Object* armV = addChild(root, "armV", {0.4f, 0, 0});
  armV->setLocalRotation(90);
  addSprite(*armV, "corner_arm", {1, 0.4f}, kOrderTerrain);
  setLayerTree(root, kObstacle);
}

void buildWedge(Object& root) {
  addMovableBody(root, 1);
  addTriangle(root, "wedge", kOrderMovable, 0.5f);
}

void buildPlatform(Object& root) {
  withSurface(addCellBox(root), 0.6f);
  addSprite(root, "platform", {1, 1}, kOrderTerrain);
  setLayerTree(root, kObstacle);
}

void buildCrate(Object& root) {
  addMovableBody(root, 2);
  withSurface(addCellBox(root), 0.6f);
  addSprite(root, "crate", {1, 1}, kOrderMovable);
}

void buildSaw(Object& root) {
  root.addComponent<game::saw_25>();
  // Centred so that turning the blade spins it in place.
  Object* blade = addChild(root, "blade", {0.5f, 0.5f, 0});
  addSprite(*blade, "saw", {1, 1}, kOrderFixture, {0.5f, 0.5f});
  blade->addComponent<ink::CircleCollider>(0.45f)->setTrigger(true);
  setLayerTree(root, kTrap);
}

void buildFist(Object& root) {
  auto* fist = root.addComponent<game::fist_26>();
  // Faces right; "L" mirrors it at this scale. Carries the animation "animation".
  Object* arm = addChild(root, "arm");
  arm->setLocalScale({0.6f, 0.6f, 0.6f});
  addSprite(*arm, "fist_arm", {1, 1}, kOrderFixture, {0, 0.5f});
  // The punch flushes the arm red and back; it leaves the transform to initDiretion and the block's tween.
  arm->addComponent<ink::Animator>()->addClip({"animation", 0.38f, false, [](Object& o, float t) {
                                                  if (auto* s = o.getComponent<ink::SpriteRenderer>()) {
                                                    float flush = 0.35f * std::sin(ink::kPi * t / 0.38f);
                                                    s->color = {1, 1 - flush, 1 - flush, 1};
                                                  }
                                                }});
  // Rests at local x 0.6, where the punch returns it.
  Object* block = addChild(*arm, "kuai", {0.6f, 0, 0});
  block->addComponent<ink::Rigidbody>(ink::BodyType::Kinematic);
  block->addComponent<ink::BoxCollider>(Vec2{0.5f, 0.5f});
  addSprite(*block, "fist_glove", {0.5f, 0.5f}, kOrderFixture + 1, {0.5f, 0.5f});
  block->addComponent<game::fistKuai>();
  fist->kuai = block;
}

void buildBubbleGun(Object& root) {
  // A trigger: "R" and "U" bubbles are born at the cell's centre, inside the gun, and a solid box
  // would burst every small bubble at once.
  addCellBox(root)->setTrigger(true);
  root.addComponent<game::bubbleGun_27>()->PoPoPre = bubbleTemplate();
  // Faces left and fills the cell; initDiretion turns it within the cell.
  addSprite(*addChild(root, "barrel"), "bubble_gun", {1, 1}, kOrderFixture);
}

void buildWheel(Object& root) {
  auto* rb = addMovableBody(root, 1);
  rb->setAngularDamping(0.1f);
  auto* circle = withSurface(root.addComponent<ink::CircleCollider>(0.5f), 0.8f, 0.1f);
  circle->setOffset({0.5f, 0.5f});
  addSprite(root, "wheel", {1, 1}, kOrderMovable);
  // The map builder scales the hub by 0.6w at (0.48w, 0): a 5/3-wide picture with this pivot then
  // covers the wheel exactly, spokes over the rim.
  Object* hub = addChild(root, "hub", {0.48f, 0, 0});
  hub->setLocalScale({0.6f, 0.6f, 0.6f});
  addSprite(*hub, "wheel_hub", {5.0f / 3.0f, 5.0f / 3.0f}, kOrderMovable + 1, {0.48f, 0});
}

void buildBee(Object& root) {
  auto* rb = root.addComponent<ink::Rigidbody>(ink::BodyType::Dynamic);
  // At mass 1 the one-step pushes carry a bee about half a cell out of its hive and 0.8 back off a line;
  // the light drag keeps its flight close to the steering speed of 6.
  rb->setMass(1);
  rb->setGravityScale(0);
  rb->setLinearDamping(0.5f);
  // The bee turns itself toward where it flies; contacts must not spin it.
  rb->setFixedRotation(true);
  root.addComponent<ink::CapsuleCollider>(Vec2{0.4f, 0.5f});
  // Both groups stay hidden until the bee's first frame shows the one of its size.
  Object* small = addChild(root, "small");
  addSprite(*addChild(*small, "f1"), "bee_small_1", {0.5f, 0.5f}, kOrderBee, {0.5f, 0.5f});
  addHidden(*small, "f2", "bee_small_2", {0.5f, 0.5f}, kOrderBee, {}, {0.5f, 0.5f});
  small->setActive(false);
  Object* big = addChild(root, "big");
  addSprite(*addChild(*big, "f1"), "bee_big_1", {0.7f, 0.7f}, kOrderBee, {0.5f, 0.5f});
  addHidden(*big, "f2", "bee_big_2", {0.7f, 0.7f}, kOrderBee, {}, {0.5f, 0.5f});
  Object* anger = addChild(*big, "nu");
  addSprite(*anger, "bee_anger", {0.25f, 0.25f}, kOrderBee + 1, {0.5f, 0.5f});
  // The anger mark pops up from nothing on every beat of its loop.
  anger->setLocalScale({0, 0, 0});
  big->setActive(false);
  auto* theBee = root.addComponent<game::bee>();
  // The board's centre: until its first aim, a bee bursts out of its hive toward the middle.
  theBee->aimObjPos = {0, 0, 0};
  theBee->diedAnim = addHidden(root, "diedAnim", "bee_died", {0.6f, 0.6f}, kOrderBee, {}, {0.5f, 0.5f});
  setLayerTree(root, kBee);
  setTagTree(root, game::tag::kBee);
}

void buildBubble(Object& root) {
  auto* rb = root.addComponent<ink::Rigidbody>(ink::BodyType::Dynamic);
  // The gun's shot then starts it at 5 to 10 units a second: even the slowest is a diameter away
  // when the next one is born, so the stream does not pop itself at the muzzle.
  rb->setMass(0.4f);
  // Made during the battle, so it keeps this gravity: a slow sink, slowed further by the drag.
  rb->setGravityScale(0.1f);
  rb->setLinearDamping(1.5f);
  withSurface(root.addComponent<ink::CircleCollider>(0.2f), 0.1f, 0.5f);
  addSprite(root, "bubble", {0.4f, 0.4f}, kOrderFloating, {0.5f, 0.5f});
  root.addComponent<game::popo>();
  addHidden(root, "boom", "bubble_burst", {0.6f, 0.6f}, kOrderFloating + 1, {}, {0.5f, 0.5f});
}

void buildRainDrop(Object& root) {
  auto* rb = root.addComponent<ink::Rigidbody>(ink::BodyType::Dynamic);
  rb->setMass(0.05f);
  // Made during the battle, so it falls at once; fast and small, it would tunnel through the thin line.
  rb->setGravityScale(1);
  rb->setContinuous(true);
  root.addComponent<ink::CircleCollider>(0.08f);
  addSprite(root, "rain_drop", {0.16f, 0.24f}, kOrderFloating, {0.5f, 0.35f});
  root.addComponent<game::rainDropControl>();
  setLayerTree(root, kRain);
}

}  // namespace

void configurePhysics(ink::PhysicsWorld& physics) {
  ink::CollisionLayers& layers = physics.layers();
  for (int i = 1; i < static_cast<int>(std::size(kLayerNames)); ++i) {
    if (layers.define(std::string(kLayerNames[i])) != i) {
      ink::Log::error("PROPS", "layer \"" + std::string(kLayerNames[i]) + "\" is not at index " + std::to_string(i) +
                                   "; configure the physics before defining other layers");
    }
  }
  // Bees in a swarm would jam each other, drops would pile up, and rain falls through bees.
  layers.setCollides(kBee, kBee, false);
  layers.setCollides(kRain, kRain, false);
  layers.setCollides(kRain, kBee, false);
}

const std::vector<ink::Template>& propTemplates() {
  static const std::vector<ink::Template> templates{
      {"1_dog", buildDog},           {"2_bigBubble", buildBigBubble}, {"3_master", buildMaster},
      {"4_ground", buildGround},     {"5_pin", buildPin},             {"6_hive", buildHive},
      {"7_water", buildWater},       {"8_slope", buildSlope},         {"9_wall", buildWall},
      {"10_block", buildBlock},      {"11_iceSlope", buildIceSlope},  {"12_spikes", buildSpikes},
      {"13_wallSlope", buildWallSlope}, {"14_bar", buildBar},         {"15_balloon", buildBalloon},
      {"16_stone", buildStone},      {"17_bone", buildBone},          {"18_ball", buildBall},
      {"19_plank", buildPlank},      {"20_cloud", buildCloud},        {"21_corner", buildCorner},
      {"22_wedge", buildWedge},      {"23_platform", buildPlatform},  {"24_crate", buildCrate},
      {"25_saw", buildSaw},          {"26_fist", buildFist},          {"27_bubbleGun", buildBubbleGun},
      {"28_wheel", buildWheel},
  };
  return templates;
}

ink::Template beeTemplate() { return {"bee", buildBee}; }

ink::Template bubbleTemplate() { return {"bubble", buildBubble}; }

ink::Template rainDropTemplate() { return {"rainDrop", buildRainDrop}; }

}  // namespace scene
