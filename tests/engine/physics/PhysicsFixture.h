/*
 * Gives physics tests a live world to build in and a component that logs contact hooks. A test
 * places objects through the builder helpers, advances the simulation with steps(), then queries
 * it by point or reads what a ContactRecorder gathered. Recorders stamp each entry with the
 * world's step counter, so order and timing can be checked as well as counts.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"

namespace ink::testing_physics {

/// A real scene with a real Box2D world; the ground's top face is at y = 0.5.
class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() { Log::setConsole(false); }
  ~PhysicsTest() override { Log::setConsole(true); }

  Object* object(const std::string& name, Vec2 worldPos, Object* parent = nullptr) {
    Object* o = world.createObject(name, parent);
    o->setPosition({worldPos, 0});
    return o;
  }
  // A collider without a Rigidbody: it gets its own static body.
  Object* ground(Vec2 centre = {4, 0}, Vec2 size = {8, 1}) {
    Object* o = object("ground", centre);
    o->setTag("Ground");
    o->addComponent<BoxCollider>(size);
    return o;
  }
  // On the default ground a box of height 1 rests with its centre near y = 1: the top face at 0.5
  // plus half its height.
  Object* dynamicBox(const std::string& name, Vec2 centre, Vec2 size = {1, 1}) {
    Object* o = object(name, centre);
    o->addComponent<Rigidbody>();
    o->addComponent<BoxCollider>(size);
    return o;
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) physics.step();
  }
  bool inside(Vec2 p) { return !physics.overlapPoint(p).empty(); }

  LogCapture log;
  World world;
  // Built from world, so it must stay declared after it: members are destroyed in reverse order,
  // and physics has to go first.
  PhysicsWorld physics{world};
};

/// Records every contact hook call it receives, with the step it came in.
class ContactRecorder : public Component {
 public:
  struct Entry {
    ContactKind kind;
    Contact contact;
    uint64_t step;
  };
  std::vector<Entry> entries;
  std::function<void(ContactRecorder&, ContactKind, const Contact&)> then;
  /// Recorders hear stays unless told otherwise.
  void hearStays(bool on) { listenForContactStay(on); }

  [[nodiscard]] int count(ContactKind kind) const {
    int n = 0;
    for (const auto& e : entries) n += e.kind == kind ? 1 : 0;
    return n;
  }
  // The pointer leads into entries, so it is good only until the next hook call grows the vector.
  [[nodiscard]] const Entry* first(ContactKind kind) const {
    for (const auto& e : entries) {
      if (e.kind == kind) return &e;
    }
    return nullptr;
  }

 protected:
  void awake() override { listenForContactStay(); }
  void onContactBegin(const Contact& c) override { record(ContactKind::Begin, c); }
  void onContactStay(const Contact& c) override { record(ContactKind::Stay, c); }
  void onTriggerEnter(const Contact& c) override { record(ContactKind::TriggerEnter, c); }

 private:
  void record(ContactKind kind, const Contact& c) {
    entries.push_back({kind, c, world().physics().stepCount()});
    // Runs after the push, so the callback already finds this contact as the last entry.
    if (then) then(*this, kind, c);
  }
};

}  // namespace ink::testing_physics
