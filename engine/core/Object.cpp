/*
 * Implements the scene graph node: cached active state, transforms resolved by walking up the
 * parents, and moves of children between owners. Only local values are stored; world getters
 * compute from the chain, and world setters convert back through the parent. Changes raise
 * counters that others compare: poseStamp_ for poses, the world's hierarchyVersion_ for active
 * state and startVersion_ for the start pass. A new way to change parent or activity has to raise
 * the same counters, or cached answers go stale.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/app/Log.h"
#include "engine/core/World.h"

namespace ink {

World& Component::world() const { return object_->world(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyPending_ && object_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
  // Enabling may make an unstarted component startable; the world's start pass looks again.
  if (on && !enabled_ && !started_ && object_) ++object_->world().startVersion_;
  enabled_ = on;
}

void Component::listenForContactStay(bool on) {
  // Without this check a repeated call with the same value would be counted twice in
  // stayListeners_.
  if (on == listensForStay_) return;
  listensForStay_ = on;
  // Counted while attached and not removed, so physics skips its stay search when nobody listens.
  if (object_ && !destroyed_) object_->world().stayListeners_ += on ? 1 : -1;
}

void Component::destroySelf() { object_->world().destroy(this); }

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

Object::~Object() = default;

bool Object::activeInHierarchy() const {
  // The cached answer holds until some object is switched or moved, since both raise
  // hierarchyVersion_. On a miss the recursion refreshes the parents it asks too, so siblings then
  // find them cached.
  if (activeVersion_ == world_->hierarchyVersion_) return activeCached_;
  activeCached_ = active_ && (!parent_ || parent_->activeInHierarchy());
  activeVersion_ = world_->hierarchyVersion_;
  return activeCached_;
}

void Object::setActive(bool active) {
  if (active == active_) return;
  active_ = active;
  ++world_->hierarchyVersion_;
  // Only an activation can make a component startable, and only one below this object: a bee's wings,
  // turned on and off every frame, hold none.
  if (active && waitsToStart()) ++world_->startVersion_;
}

bool Object::waitsToStart() const {
  if (!active_) return false;
  for (auto& c : components_) {
    // Disabled components count too; that costs at most a needless start pass, which checks each
    // one again.
    if (!c->started_) return true;
  }
  for (auto& ch : children_) {
    if (ch->waitsToStart()) return true;
  }
  return false;
}

bool Object::destroyPendingInHierarchy() const {
  for (const Object* o = this; o; o = o->parent()) {
    if (o->destroyPending_) return true;
  }
  return false;
}

// Hides the world's holder roots, so walks with parent() end at the top-level object while parent_
// still names the owner.
Object* Object::parent() const { return parent_ && !parent_->holder_ ? parent_ : nullptr; }

Affine2 Object::localMatrix() const {
  return Affine2::trs(localPosition_.xy(), localRotation_, {localScale_.x, localScale_.y});
}

Affine2 Object::localToWorld() const {
  Affine2 m = localMatrix();
  for (const Object* o = parent(); o; o = o->parent()) m = o->localMatrix() * m;
  return m;
}

uint64_t Object::chainPoseStamp() const {
  uint64_t latest = poseStamp_;
  for (const Object* o = parent(); o; o = o->parent()) latest = std::max(latest, o->poseStamp_);
  return latest;
}

Vec3 Object::position() const {
  Object* p = parent();
  if (!p) return localPosition_;
  Vec2 w = p->localToWorld().apply(localPosition_.xy());
  return {w, localPosition_.z};
}

void Object::setPosition(Vec3 p) {
  Object* par = parent();
  if (!par) {
    localPosition_ = p;
    touchPose();
    return;
  }
  Vec2 l = par->localToWorld().inverse().apply(p.xy());
  localPosition_ = {l, p.z};
  touchPose();
}

float Object::rotation() const {
  float r = localRotation_;
  for (const Object* o = parent(); o; o = o->parent()) r += o->localRotation_;
  return wrapDegrees(r);
}

void Object::setRotation(float degrees) {
  float parentRot = parent() ? parent()->rotation() : 0.0f;
  // Subtracting the parent's rotation lets rotation() add it back: target -170 under a parent at
  // 170 stores wrapDegrees(-340) = 20, and 20 + 170 wraps to -170.
  localRotation_ = wrapDegrees(degrees - parentRot);
  touchPose();
}

Vec2 Object::up() const {
  float r = rotation() * kDegToRad;
  return {-std::sin(r), std::cos(r)};
}

void Object::setUp(Vec2 dir) {
  Vec2 n = dir.normalized();
  if (n.lengthSquared() == 0) return;
  // Inverse of up(): dir (1, 0) gives atan2(-1, 0) = -90 degrees, for which up() is (1, 0) again.
  setRotation(std::atan2(-n.x, n.y) * kRadToDeg);
}

Vec2 Object::lossyScale() const {
  Vec2 s{localScale_.x, localScale_.y};
  for (const Object* o = parent(); o; o = o->parent()) {
    s.x *= o->localScale_.x;
    s.y *= o->localScale_.y;
  }
  return s;
}

void Object::setParent(Object* newParent, bool keepWorldPose) {
  if (newParent == this || (newParent && newParent->isDescendantOf(this))) {
    Log::error("SCENE", "setParent: \"" + name_ + "\" cannot become a child of itself or its descendant");
    return;
  }
  // Moving a persistent object to the top level puts it under keptRoot_, so it still survives a
  // scene switch.
  Object* target = newParent ? newParent : (world_->isPersistent(this) ? world_->keptRoot_.get() : world_->sceneRoot_.get());
  if (target == parent_) return;
  // The world pose is read before the move, because all three getters follow the current parent.
  Vec3 wp = position();
  float wr = rotation();
  Vec2 ws = lossyScale();
  std::unique_ptr<Object> self = parent_->detachChild(this);
  parent_ = target;
  touchPose();
  ++world_->hierarchyVersion_;
  if (waitsToStart()) ++world_->startVersion_;
  target->children_.push_back(std::move(self));
  if (keepWorldPose) {
    setPosition(wp);
    setRotation(wr);
    Vec2 ps = parent() ? parent()->lossyScale() : Vec2{1, 1};
    // World scale 2 under a parent scaled 4 becomes local 0.5. A parent axis at 0 cannot be
    // divided out, so the world value is stored.
    localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, localScale_.z};
    touchPose();
  }
}

Object* Object::child(size_t index) const {
  if (index >= children_.size()) {
    Log::error("SCENE", "\"" + name_ + "\" has no child " + std::to_string(index) + " (it has " +
                            std::to_string(children_.size()) + "); check the template");
    return nullptr;
  }
  return children_[index].get();
}

int Object::siblingIndex() const {
  if (!parent_) return 0;
  const auto& sibs = parent_->children_;
  for (size_t i = 0; i < sibs.size(); ++i) {
    if (sibs[i].get() == this) return static_cast<int>(i);
  }
  return 0;
}

Object* Object::findChild(std::string_view name) const {
  for (auto& c : children_) {
    if (c->name_ == name) return c.get();
  }
  return nullptr;
}

Object* Object::find(std::string_view path) const {
  const Object* node = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    // Empty parts are skipped, so "a//b" equals "a/b" and an empty path returns this object.
    if (!part.empty()) {
      node = node->findChild(part);
      if (!node) return nullptr;
    }
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Object*>(node);
}

std::vector<Object*> Object::children() const {
  std::vector<Object*> out;
  out.reserve(children_.size());
  for (auto& c : children_) out.push_back(c.get());
  return out;
}

bool Object::isDescendantOf(const Object* ancestor) const {
  // Follows parent_ rather than parent(), so the holder roots count as ancestors;
  // World::isPersistent relies on it.
  for (const Object* o = parent_; o; o = o->parent_) {
    if (o == ancestor) return true;
  }
  return false;
}

void Object::attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // Owner and list entry are set before registration, because registerComponent may call awake()
  // at once.
  raw->object_ = this;
  if (raw->listensForStay_) ++world_->stayListeners_;
  components_.push_back(std::move(component));
  world_->registerComponent(raw);
}

void Object::destroy() { world_->destroy(this); }

std::unique_ptr<Object> Object::detachChild(Object* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  // The child keeps its old parent_; the caller must set the new one and hold the returned
  // pointer, or the subtree is destroyed.
  std::unique_ptr<Object> owned = std::move(*it);
  children_.erase(it);
  return owned;
}

}  // namespace ink
