#include <box2d/b2_distance.h>

#include <algorithm>
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Box2DBridge.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RoundedSegmentContact.h"

namespace ink {

bool PhysicsWorld::Listener::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  const b2Filter& a = fa->GetFilterData();
  const b2Filter& b = fb->GetFilterData();
  if ((a.categoryBits & b.maskBits) == 0 || (b.categoryBits & a.maskBits) == 0) return false;
  Collider* ca = colliderOf(fa);
  Collider* cb = colliderOf(fb);
  // Layers past the own bits share one: the matrix decides.
  if ((a.categoryBits == kSharedBit || b.categoryBits == kSharedBit) &&
      !(ca && cb && pw_.layers_.collides(usableLayer(ca->builtLayer_), usableLayer(cb->builtLayer_)))) {
    return false;
  }
  if (cb && isRoundedSegment(*fa->GetShape()) && isRoundedSegment(*fb->GetShape())) {
    // Box2D has no contact between two rounded segments: the next sync rebuilds one in its exact form (a
    // capsule's box and circles), whose new proxies meet the other again.
    cb->exactFormOnly_ = true;
    cb->markDirty();
  }
  return true;
}

void PhysicsWorld::Listener::BeginContact(b2Contact* contact) {
  Collider* a = colliderOf(contact->GetFixtureA());
  Collider* b = colliderOf(contact->GetFixtureB());
  if (!a || !b) return;
  ColliderPair key = ordered(a, b);
  if (pw_.touching_[key]++ > 0) return;
  pw_.begunThisStep_.push_back(key);
  bool sensor = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  pw_.events_.push_back(PhysicsWorld::makeEvent(contact, sensor ? ContactKind::TriggerEnter : ContactKind::Begin));
}

void PhysicsWorld::Listener::EndContact(b2Contact* contact) {
  Collider* a = colliderOf(contact->GetFixtureA());
  Collider* b = colliderOf(contact->GetFixtureB());
  if (!a || !b) return;
  auto it = pw_.touching_.find(ordered(a, b));
  if (it != pw_.touching_.end() && --it->second <= 0) pw_.touching_.erase(it);
}

void PhysicsWorld::Listener::PostSolve(b2Contact* contact, const b2ContactImpulse*) {
  // A moving capsule that the solver holds against standing ground sits out the continuous pass that
  // follows: its search for a time of impact with that ground was most of a swarm's continuous cost, and
  // the contact already keeps the capsule out. Box2D's pass skips a disabled contact; the step enables it
  // again when it ends. Box2D reports only enabled contacts here.
  if (skipsImpactSearch(*contact)) {
    contact->SetEnabled(false);
    pw_.heldThisStep_.push_back(contact);
  }
}

namespace {
bool listens(const Object& o) {
  for (const auto& c : o.components()) {
    if (c->listensForContactStay()) return true;
  }
  return false;
}

// A stay is built when the collider's object, or the object of the body it is on, listens.
bool wantsStay(const Collider& c, const Rigidbody* host) {
  return listens(c.object()) || (host && &host->object() != &c.object() && listens(host->object()));
}
}  // namespace

void PhysicsWorld::collectStays() {
  // Stay: pairs still touching after the step that did not begin in it, once per collider pair.
  stayed_.clear();
  // Nobody listens (the dog is off the board, a benchmark): no pair would build a stay.
  if (world_ && world_->stayListenerCount() == 0) return;
  std::sort(begunThisStep_.begin(), begunThisStep_.end());
  for (b2Contact* c = b2_->GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
    Collider* a = colliderOf(c->GetFixtureA());
    Collider* b = colliderOf(c->GetFixtureB());
    if (!a || !b || !(wantsStay(*a, a->host_) || wantsStay(*b, b->host_))) continue;
    ColliderPair key = Listener::ordered(a, b);
    if (std::binary_search(begunThisStep_.begin(), begunThisStep_.end(), key)) continue;
    if (std::find(stayed_.begin(), stayed_.end(), key) != stayed_.end()) continue;
    stayed_.push_back(key);
    events_.push_back(makeEvent(c, ContactKind::Stay));
  }
}

PhysicsWorld::PairEvent PhysicsWorld::makeEvent(b2Contact* contact, ContactKind kind) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  PairEvent e{kind, colliderOf(fa), colliderOf(fb), {}, {0, 1}, {}, {}};
  int count = contact->GetManifold()->pointCount;
  if (kind != ContactKind::TriggerEnter && count > 0) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    b2Vec2 sum(0, 0);
    for (int i = 0; i < count; ++i) sum += wm.points[i];
    e.point = toInk((1.0f / static_cast<float>(count)) * sum);
    e.normal = toInk(wm.normal);
  } else {
    // Sensors have no manifold: use the closest points of the two shapes and their centres.
    b2DistanceInput in;
    in.proxyA.Set(fa->GetShape(), contact->GetChildIndexA());
    in.proxyB.Set(fb->GetShape(), contact->GetChildIndexB());
    in.transformA = fa->GetBody()->GetTransform();
    in.transformB = fb->GetBody()->GetTransform();
    in.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    e.point = toInk(0.5f * (out.pointA + out.pointB));
    Vec2 n =
        toInk(fb->GetAABB(contact->GetChildIndexB()).GetCenter() - fa->GetAABB(contact->GetChildIndexA()).GetCenter());
    if (n.lengthSquared() > 1e-12f) e.normal = n.normalized();
  }
  e.velocityA = toInk(fa->GetBody()->GetLinearVelocityFromWorldPoint(toB2(e.point)));
  e.velocityB = toInk(fb->GetBody()->GetLinearVelocityFromWorldPoint(toB2(e.point)));
  return e;
}

void PhysicsWorld::dispatchContacts() {
  // Swapped into a kept buffer: hooks run with the step's events while new ones would go to events_.
  std::vector<PairEvent>& events = dispatching_;
  events.swap(events_);
  events_.clear();
  auto deliver = [this](const PairEvent& e, const Ref<Collider>& self, const Ref<Collider>& other, Vec2 normal,
                        Vec2 relativeVelocity) {
    if (!self || !other) return;
    Ref<Rigidbody> selfBody = self->host_;
    Ref<Rigidbody> otherBody = other->host_;
    Ref<Object> otherObject = otherBody ? &otherBody->object() : &other->object();
    Contact contact{otherObject, otherObject->tag(), otherObject->layer(), otherBody, other, self, e.point,
                    normal,      relativeVelocity};
    Ref<Object> selfObject = &self->object();
    if (!selfObject->destroyPendingInHierarchy()) world_->dispatchContact(*selfObject, e.kind, contact);
    if (selfBody && selfObject && &selfBody->object() != selfObject.get() &&
        !selfBody->object().destroyPendingInHierarchy()) {
      world_->dispatchContact(selfBody->object(), e.kind, contact);
    }
  };
  for (const PairEvent& e : events) {
    deliver(e, e.a, e.b, -e.normal, e.velocityB - e.velocityA);
    deliver(e, e.b, e.a, e.normal, e.velocityA - e.velocityB);
  }
}

}  // namespace ink
