#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace ink {

class World;

/// A named node of the scene graph: transform, active flag, tag, layer, components and children.
/// The world owns top-level objects, an object owns its children and its components.
/// Create objects through World::createObject or World::instantiate; destroy them with destroy().
class Object : public Lifetime {
 public:
  Object(World& world, std::string name);
  ~Object() override;

  [[nodiscard]] World& world() const { return *world_; }
  [[nodiscard]] const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  [[nodiscard]] const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  [[nodiscard]] int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  [[nodiscard]] bool activeSelf() const { return active_; }
  /// Active itself and every parent.
  [[nodiscard]] bool activeInHierarchy() const;
  void setActive(bool active);

  // Transform: local values are relative to the parent; rotation is in degrees about z.
  [[nodiscard]] Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) {
    localPosition_ = p;
    touchPose();
  }
  [[nodiscard]] float localRotation() const { return localRotation_; }
  void setLocalRotation(float degrees) {
    localRotation_ = degrees;
    touchPose();
  }
  [[nodiscard]] Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    touchPose();
  }

  /// A reading of the process's pose clock, which ticks at every change of any object's local
  /// transform or parent. Poses worked out from this object after reading it stay valid while
  /// `chainPoseStamp()` is not above it.
  [[nodiscard]] static uint64_t poseClock() { return poseClock_; }
  /// When this object's or a parent's transform or parent last changed, on the pose clock.
  [[nodiscard]] uint64_t chainPoseStamp() const;

  /// World position (z is carried through unchanged by parents).
  [[nodiscard]] Vec3 position() const;
  void setPosition(Vec3 p);
  /// World rotation in degrees: the sum of the local rotations up the chain.
  [[nodiscard]] float rotation() const;
  void setRotation(float degrees);
  /// The object's local y axis in world space (unit length).
  [[nodiscard]] Vec2 up() const;
  /// Turns the object so that its local y axis points along `dir` in world space.
  void setUp(Vec2 dir);
  /// Product of the scales up the chain (exact while no parent is rotated against a non-uniform scale).
  [[nodiscard]] Vec2 lossyScale() const;
  [[nodiscard]] Affine2 localMatrix() const;
  [[nodiscard]] Affine2 localToWorld() const;
  [[nodiscard]] Vec2 transformPoint(Vec2 local) const { return localToWorld().apply(local); }
  [[nodiscard]] Vec2 inverseTransformPoint(Vec2 world) const { return localToWorld().inverse().apply(world); }

  // Hierarchy. parent() is nullptr for a top-level object.
  [[nodiscard]] Object* parent() const;
  /// Moves this object under `parent` (nullptr: top level); keeps the world pose when asked.
  void setParent(Object* parent, bool keepWorldPose = true);
  [[nodiscard]] size_t childCount() const { return children_.size(); }
  /// Child by index, or nullptr (with a log line) when out of range.
  [[nodiscard]] Object* child(size_t index) const;
  [[nodiscard]] int siblingIndex() const;
  /// First direct child with this name, or nullptr.
  [[nodiscard]] Object* findChild(std::string_view name) const;
  /// Descendant by a path of child names, "a/b/c", or nullptr.
  [[nodiscard]] Object* find(std::string_view path) const;
  /// Snapshot of the direct children, safe to walk while the tree changes.
  [[nodiscard]] std::vector<Object*> children() const;
  [[nodiscard]] bool isDescendantOf(const Object* ancestor) const;

  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "addComponent needs a Component type");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    attach(std::move(owned));
    return raw;
  }
  template <class T>
  [[nodiscard]] T* getComponent() const {
    for (auto& c : components_) {
      if (auto* t = componentAs<T>(c.get()); t && !c->destroyPending()) return t;
    }
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_) {
      if (auto* t = componentAs<T>(c.get()); t && !c->destroyPending()) out.push_back(t);
    }
    return out;
  }
  /// On this object or the nearest descendant (depth first, in child order).
  template <class T>
  [[nodiscard]] T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !active_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (auto& ch : children_) {
      if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  [[nodiscard]] std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive);
    return out;
  }
  /// On this object or the nearest ancestor.
  template <class T>
  [[nodiscard]] T* getComponentInParent() const {
    for (const Object* o = this; o; o = o->parent()) {
      if (auto* t = o->getComponent<T>()) return t;
    }
    return nullptr;
  }
  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Marks this object and its subtree for destruction at the end of the frame.
  void destroy();
  [[nodiscard]] bool destroyPending() const { return destroyPending_; }
  /// Whether this object or one of its parents is marked for destruction at the end of the frame.
  [[nodiscard]] bool destroyPendingInHierarchy() const;

 private:
  friend class World;
  // A final type is matched on the exact dynamic type, a type_info comparison instead of dynamic_cast's
  // walk of the class hierarchy: layout asks for RectTransform and Canvas up the whole chain, every frame.
  template <class T>
  static T* componentAs(Component* c) {
    if constexpr (std::is_final_v<T>) {
      return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    } else {
      return dynamic_cast<T*>(c);
    }
  }
  void attach(std::unique_ptr<Component> component);
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !active_) return;
    for (auto* t : getComponents<T>()) out.push_back(t);
    for (auto& ch : children_) ch->collectInChildren(out, includeInactive);
  }
  std::unique_ptr<Object> detachChild(Object* child);
  void touchPose() { poseStamp_ = ++poseClock_; }
  // Whether an unstarted component sits in the active part of this subtree.
  [[nodiscard]] bool waitsToStart() const;

  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_ = true;
  // activeInHierarchy() as of the world's hierarchy version activeVersion_: the update loop asks it
  // of every component every frame, and the answer only changes when an object is (de)activated or moved.
  mutable bool activeCached_ = false;
  mutable uint64_t activeVersion_ = 0;
  bool destroyPending_ = false;
  // Holders are the world's hidden roots of the scene and of the persistent objects.
  bool holder_ = false;
  // One clock for every world: only its order matters, and objects live on the main thread.
  inline static uint64_t poseClock_ = 0;
  uint64_t poseStamp_ = ++poseClock_;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace ink
