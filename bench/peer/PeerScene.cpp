/*
 * Builds one fixed physics scene twice, in raw Box2D and through the engine's objects, and steps
 * both by the same recipe so that their times can be compared. Both constructors read their shapes
 * and start positions from one shared spec and fill the line, bee and dynamic lists that a step
 * then uses. A step aims the bees at the line's centre of mass, adds and expires rain, advances
 * the physics, then copies the poses out. Build order, step order and the random sequence match on
 * both sides, so a change to one board needs its twin in the other.
 */
#include "bench/peer/PeerScene.h"

#include <cmath>
#include <numbers>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"

namespace peer {

using ink::Vec2;

namespace {

constexpr float kBeeSpeed = 2.5f;
// Counted in steps: 5 drops every 10 steps, each kept for 150, levels off at 15 batches or 75
// drops.
constexpr int kRainEvery = 10, kRainDrops = 5, kRainLife = 150;
// Half the line's thickness: the half height of the raw segment boxes and the radius of the balls
// at their joints.
constexpr float kLineRadius = 0.05f;

// Takes half extents, as SetAsBox does; the engine's BoxCollider is given twice these values.
ShapeSpec box(float hx, float hy, Vec2 c, float density, float friction, float restitution) {
  return {false, hx, hy, 0, c, density, friction, restitution};
}
ShapeSpec ball(float r, float density, float friction, float restitution) {
  return {true, 0, 0, r, {}, density, friction, restitution};
}

void addShape(b2Body* b, const ShapeSpec& s) {
  b2FixtureDef fd;
  // Both shapes live at function scope because fd keeps only a pointer until CreateFixture clones
  // the shape; declared inside a branch, they would be gone by then.
  b2CircleShape c;
  b2PolygonShape p;
  if (s.circle) {
    c.m_radius = s.radius;
    c.m_p.Set(s.centre.x, s.centre.y);
    fd.shape = &c;
  } else {
    p.SetAsBox(s.hx, s.hy, b2Vec2(s.centre.x, s.centre.y), 0);
    fd.shape = &p;
  }
  fd.density = s.density;
  fd.friction = s.friction;
  fd.restitution = s.restitution;
  b->CreateFixture(&fd);
}

}  // namespace

// Sums density times area, where 4 * hx * hy is the full box. Overlaps count twice, as they do for
// Box2D fixtures, and a body without shapes gives 0, which EngineBoard::body takes as "set no
// mass".
float BodySpec::mass() const {
  float m = 0;
  for (const ShapeSpec& s : shapes) {
    m += s.density * (s.circle ? std::numbers::pi_v<float> * s.radius * s.radius : 4 * s.hx * s.hy);
  }
  return m;
}

// Built once, on the first call, and shared by reference afterwards. The board constructors make
// that call, so building the spec stays out of the step times.
const SceneSpec& SceneSpec::get() {
  static const SceneSpec spec = [] {
    SceneSpec s;
    s.ground = {box(4.5f, 0.25f, {0, -5.25f}, 0, 0.4f, 0), box(4.5f, 0.25f, {0, 5.25f}, 0, 0.4f, 0),
                box(0.25f, 5.5f, {-4.25f, 0}, 0, 0.4f, 0), box(0.25f, 5.5f, {4.25f, 0}, 0, 0.4f, 0)};
    for (Vec2 p : {Vec2{-2.5f, -2}, Vec2{2.5f, -2}, Vec2{0, -3.5f}, Vec2{-2, 1.5f}, Vec2{2, 1.5f}, Vec2{0, 3}}) {
      s.ground.push_back(box(0.8f, 0.1f, p, 0, 0.4f, 0));
    }
    // 41 points make 40 segments, x running from -3 to 3 in steps of 0.15; i = 20 gives (0, -1).
    for (int i = 0; i <= 40; ++i) {
      float x = -3 + 6.0f * static_cast<float>(i) / 40;
      s.linePoints.push_back({x, -1 + 0.4f * std::sin(x * 1.5f)});
    }
    // Ten columns by ten rows: bee 57 is column 7, row 5, at about (1.94, 4.16). The integer
    // division i / 10 picks the row before the cast.
    for (int i = 0; i < kBees; ++i) {
      s.bees.push_back({{-3.5f + 7.0f * static_cast<float>(i % 10) / 9, 3.6f + static_cast<float>(i / 10) / 9},
                        0, 0, {ball(0.1f, 1, 0, 0.5f)}});
    }
    for (int i = 0; i < 10; ++i) {
      float x = -3.4f + 0.75f * static_cast<float>(i);
      s.props.push_back({{x, 0.3f}, 1, 0, {box(0.25f, 0.25f, {}, 1, 0.4f, 0)}});
      s.props.push_back({{x, 0.9f}, 1, 0, {ball(0.25f, 1, 0.4f, 0.3f)}});
      s.props.push_back({{x, 2.3f}, -0.2f, 1, {ball(0.2f, 0.5f, 0.4f, 0)}});
    }
    for (Vec2 p : {Vec2{-2.5f, -4}, Vec2{2.5f, -4}, Vec2{-1, -4.5f}, Vec2{1, -4.5f}}) {
      s.props.push_back({p, 1, 0, {box(1, 0.1f, {}, 1, 0.4f, 0)}});
    }
    s.balloonX = {-3.2f, -1.2f, 1.2f, 3.2f};
    return s;
  }();
  return spec;
}

// Balloons on 2 Hz springs of rest length 1.5 from the floor.
constexpr float kBalloonY = -2.8f, kAnchorY = -4.9f, kSpringHz = 2, kSpringDamping = 0.3f, kSpringLength = 1.5f;
const BodySpec kBalloon{{0, kBalloonY}, -0.5f, 0, {ball(0.3f, 0.2f, 0.4f, 0)}};

RawBoard::RawBoard() {
  // The ground body stays at the origin, so the spec's world positions serve directly as fixture
  // offsets.
  const SceneSpec& s = SceneSpec::get();
  b2BodyDef gbd;
  ground_ = world_.CreateBody(&gbd);
  for (const ShapeSpec& g : s.ground) addShape(ground_, g);
  line_ = body({{0, 0}, 1, 0, {}});
  for (size_t i = 0; i + 1 < s.linePoints.size(); ++i) {
    Vec2 a = s.linePoints[i], b = s.linePoints[i + 1];
    b2PolygonShape p;
    p.SetAsBox(0.5f * ink::distance(a, b), kLineRadius, b2Vec2(0.5f * (a.x + b.x), 0.5f * (a.y + b.y)),
               std::atan2(b.y - a.y, b.x - a.x));
    b2FixtureDef fd;
    fd.shape = &p;
    fd.density = 1;
    fd.friction = 0.6f;
    line_->CreateFixture(&fd);
  }
  // A ball on each point rounds the ends and fills the wedge left where two tilted boxes meet.
  for (Vec2 p : s.linePoints) addShape(line_, {true, 0, 0, kLineRadius, p, 1, 0.6f, 0});
  for (const BodySpec& b : s.bees) bees_.push_back(body(b));
  for (const BodySpec& b : s.props) body(b);
  for (float x : s.balloonX) {
    BodySpec spec = kBalloon;
    spec.position.x = x;
    b2Body* b = body(spec);
    b2DistanceJointDef jd;
    jd.Initialize(ground_, b, b2Vec2(x, kAnchorY), b2Vec2(x, kBalloonY));
    // Box2D wants stiffness and damping, not hertz and a ratio, so they are derived from the mass,
    // which is known only once body() has added the fixtures. At 2 Hz, w is about 12.57; a balloon
    // of mass 0.0565 gets a stiffness near 8.9.
    const float w = 2 * b2_pi * kSpringHz, m = b->GetMass();
    jd.stiffness = m * w * w;
    jd.damping = 2 * m * kSpringDamping * w;
    // Initialize set the length and both limits to the anchors' distance, 2.1, so these must come
    // after it. The spring therefore starts stretched by 0.6.
    jd.length = kSpringLength;
    jd.minLength = 0;
    jd.maxLength = 2 * kSpringLength;
    world_.CreateJoint(&jd);
  }
}

b2Body* RawBoard::body(const BodySpec& spec) {
  b2BodyDef bd;
  bd.type = b2_dynamicBody;
  bd.position.Set(spec.position.x, spec.position.y);
  bd.gravityScale = spec.gravityScale;
  bd.linearDamping = spec.damping;
  b2Body* b = world_.CreateBody(&bd);
  for (const ShapeSpec& s : spec.shapes) addShape(b, s);
  // Bodies listed here are read back after every step and must live as long as the board. Rain is
  // created apart from this method because its bodies are destroyed.
  dynamic_.push_back(b);
  return b;
}

void RawBoard::step(int index) {
  const b2Vec2 target = line_->GetWorldCenter();
  for (b2Body* b : bees_) {
    b2Vec2 d = target - b->GetPosition();
    float l = d.Length();
    // Scales the offset to a fixed speed: (3, 4) has length 5 and becomes (1.5, 2). A bee
    // practically on the target keeps its velocity, which avoids dividing by zero.
    if (l > 1e-4f) b->SetLinearVelocity((kBeeSpeed / l) * d);
  }
  if (index % kRainEvery == 0) {
    for (int k = 0; k < kRainDrops; ++k) {
      b2BodyDef bd;
      bd.type = b2_dynamicBody;
      bd.position.Set(-3.8f + 7.6f * static_cast<float>(random_.next()), 4.85f);
      b2Body* b = world_.CreateBody(&bd);
      addShape(b, ball(0.05f, 1, 0.1f, 0));
      rain_.emplace_back(b, index);
    }
  }
  // Drops are queued in order of birth, so the loop can stop at the first one still young enough.
  while (!rain_.empty() && index - rain_.front().second >= kRainLife) {
    world_.DestroyBody(rain_.front().first);
    rain_.pop_front();
  }
  world_.Step(kStep, 8, 3);
  poses_.clear();
  auto read = [this](const b2Body* b) {
    poses_.push_back(b->GetPosition().x);
    poses_.push_back(b->GetPosition().y);
    poses_.push_back(b->GetAngle());
  };
  for (b2Body* b : dynamic_) read(b);
  for (auto& r : rain_) read(r.first);
}

EngineBoard::EngineBoard(BeeKind bees)
    : world_(std::make_unique<ink::World>()), physics_(std::make_unique<ink::PhysicsWorld>(*world_)), beeKind_(bees) {
  const SceneSpec& s = SceneSpec::get();
  int beeLayer = 0;
  if (bees == BeeKind::GameCapsules) {
    beeLayer = physics_->layers().define("Bee");
    physics_->layers().setCollides(beeLayer, beeLayer, false);
  }
  for (const ShapeSpec& g : s.ground) {
    ink::Object* o = world_->createObject("ground");
    o->setPosition({g.centre, 0});
    o->addComponent<ink::BoxCollider>(Vec2{2 * g.hx, 2 * g.hy})->setFriction(g.friction);
  }
  ink::Object* line = world_->createObject("line");
  line_ = line->addComponent<ink::Rigidbody>(ink::BodyType::Dynamic);
  // The edge collider stands in for the raw line's boxes and balls, so the mass is summed from
  // those same shapes. Their centres stay zero because mass does not depend on them.
  line_->setMass(BodySpec{{}, 1, 0, [&] {
                   std::vector<ShapeSpec> shapes;
                   for (size_t i = 0; i + 1 < s.linePoints.size(); ++i) {
                     float len = ink::distance(s.linePoints[i], s.linePoints[i + 1]);
                     shapes.push_back(box(0.5f * len, kLineRadius, {}, 1, 0, 0));
                   }
                   for (size_t i = 0; i < s.linePoints.size(); ++i) shapes.push_back(ball(kLineRadius, 1, 0, 0));
                   return shapes;
                 }()}
                     .mass());
  auto* edge = line->addComponent<ink::EdgeCollider>(s.linePoints, kLineRadius);
  edge->setFriction(0.6f);
  // Added by hand since the line does not go through body(); it comes first, as in RawBoard, so
  // poses line up.
  dynamic_.push_back(line);
  for (const BodySpec& b : s.bees) {
    // Game bees pass no shapes, so body() adds no collider and sets no mass; both follow below.
    ink::Object* o = body(bees == BeeKind::GameCapsules ? BodySpec{b.position, 0, 0.5f, {}} : b, "bee");
    auto* rb = o->getComponent<ink::Rigidbody>();
    if (bees == BeeKind::GameCapsules) {
      o->setLayer(beeLayer);
      rb->setMass(1);
      rb->setFixedRotation(true);
      o->addComponent<ink::CapsuleCollider>(Vec2{0.4f, 0.5f});
      // Must stay the bee's first child: step turns child(0).
      world_->createObject("picture", o);
    }
    bees_.push_back(rb);
  }
  for (const BodySpec& b : s.props) body(b, "prop");
  for (float x : s.balloonX) {
    BodySpec spec = kBalloon;
    spec.position.x = x;
    ink::Object* o = body(spec, "balloon");
    auto* spring = o->addComponent<ink::SpringJoint>();
    spring->setConnectedAnchor({x, kAnchorY});
    spring->setAutoConfigureDistance(false);
    spring->setDistance(kSpringLength);
    spring->setFrequency(kSpringHz);
    spring->setDampingRatio(kSpringDamping);
  }
  physics_->syncTransforms();
}

EngineBoard::~EngineBoard() {
  // The physics world was built on the object world and goes before it.
  physics_.reset();
  world_.reset();
}

ink::Object* EngineBoard::body(const BodySpec& spec, const char* name) {
  ink::Object* o = world_->createObject(name);
  o->setPosition({spec.position, 0});
  auto* rb = o->addComponent<ink::Rigidbody>(ink::BodyType::Dynamic);
  if (spec.mass() > 0) rb->setMass(spec.mass());
  rb->setGravityScale(spec.gravityScale);
  rb->setLinearDamping(spec.damping);
  for (const ShapeSpec& s : spec.shapes) {
    ink::Collider* c = s.circle ? static_cast<ink::Collider*>(o->addComponent<ink::CircleCollider>(s.radius))
                                : o->addComponent<ink::BoxCollider>(Vec2{2 * s.hx, 2 * s.hy});
    c->setOffset(s.centre);
    c->setFriction(s.friction);
    c->setRestitution(s.restitution);
  }
  dynamic_.push_back(o);
  return o;
}

void EngineBoard::step(int index) {
  const Vec2 target = line_->worldCenterOfMass();
  for (ink::Rigidbody* b : bees_) {
    Vec2 d = target - b->object().position().xy();
    float l = d.length();
    if (l <= 1e-4f) continue;
    // As the game does: the picture turns toward where the bee flies, the body keeps its pose.
    if (beeKind_ == BeeKind::GameCapsules) b->object().child(0)->setUp(d * (1 / l));
    b->setVelocity(d * (kBeeSpeed / l));
  }
  if (index % kRainEvery == 0) {
    for (int k = 0; k < kRainDrops; ++k) {
      ink::Object* o = world_->createObject("rain");
      o->setPosition({-3.8f + 7.6f * static_cast<float>(random_.next()), 4.85f, 0});
      o->addComponent<ink::Rigidbody>(ink::BodyType::Dynamic)->setMass(ball(0.05f, 1, 0, 0).density *
                                                                         std::numbers::pi_v<float> * 0.05f * 0.05f);
      o->addComponent<ink::CircleCollider>(0.05f)->setFriction(0.1f);
      rain_.emplace_back(o, index);
    }
  }
  while (!rain_.empty() && index - rain_.front().second >= kRainLife) {
    world_->destroy(rain_.front().first);
    rain_.pop_front();
  }
  physics_->step();
  // Expired drops have already left rain_, so the read-back below does not touch an object
  // destroyed here.
  world_->runDestruction();
  poses_.clear();
  auto read = [this](const ink::Object* o) {
    ink::Vec3 p = o->position();
    poses_.push_back(p.x);
    poses_.push_back(p.y);
    poses_.push_back(o->rotation());
  };
  for (ink::Object* o : dynamic_) read(o);
  for (auto& r : rain_) read(r.first);
}

int EngineBoard::beeCount() const {
  int n = 0;
  for (ink::Rigidbody* b : bees_) {
    Vec2 p = b->object().position().xy();
    // The limits are the walls' outer faces (4.25 + 0.25 and 5.25 + 0.25): a bee pressed into a
    // wall still counts, one that got through does not, nor does one whose position is NaN.
    if (std::fabs(p.x) < 4.5f && std::fabs(p.y) < 5.5f) ++n;
  }
  return n;
}

int EngineBoard::bodyCount() const { return physics_->bodyCount(); }
int EngineBoard::fixtureCount() const { return physics_->fixtureCount(); }

}  // namespace peer
