#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace ink {

class Object;
class World;
struct Contact;

/// Behaviour attached to an object. The lifecycle runs in this order, and only the world calls it:
///   awake()          once, when the component is created (after its template finished building);
///   start()          once, on the first frame the component is active, before its first update;
///   update(dt)       every frame while the component is enabled and its object active;
///   onContactBegin / onContactStay / onTriggerEnter   after each physics step that produced them
///                    (onContactStay only for components that call listenForContactStay());
///   onDestroy()      once, at the end of the frame in which it or its object was destroyed.
/// Changes to the world made inside any hook take effect safely: new objects start next frame,
/// destruction happens at the end of the frame.
class Component : public Lifetime {
 public:
  Component() = default;
  ~Component() override = default;

  [[nodiscard]] Object& object() const { return *object_; }
  [[nodiscard]] World& world() const;
  [[nodiscard]] bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  /// Enabled and on an object that is active with all its parents.
  [[nodiscard]] bool isActiveAndEnabled() const;
  /// Removes this component (not its object) at the end of the frame.
  void destroySelf();
  [[nodiscard]] bool destroyPending() const { return destroyPending_; }
  /// Rank in its world's creation order (later is larger): drawing breaks ties of sorting order on it.
  [[nodiscard]] uint64_t creationIndex() const { return creationIndex_; }
  /// Whether onContactStay is called for this component.
  [[nodiscard]] bool listensForContactStay() const { return listensForStay_; }

 protected:
  virtual void awake() {}
  virtual void start() {}
  /// The base does nothing and marks the component, so the world skips it in later frames.
  virtual void update(float dt) {
    (void)dt;
    updateIsEmpty_ = true;
  }
  virtual void onContactBegin(const Contact& contact) { (void)contact; }
  virtual void onContactStay(const Contact& contact) { (void)contact; }
  virtual void onTriggerEnter(const Contact& contact) { (void)contact; }
  virtual void onDestroy() {}
  /// Asks for onContactStay every step a contact lasts; without it no stay contact is even built.
  void listenForContactStay(bool on = true);
  /// A message delivered by object name (host messages); return true when this component handles it.
  virtual bool onMessage(std::string_view method, const std::string* arg) {
    (void)method;
    (void)arg;
    return false;
  }

 private:
  friend class Object;
  friend class World;
  Object* object_ = nullptr;
  uint64_t creationIndex_ = 0;
  // Where the world lists it, so removing one of many components costs no search.
  size_t worldSlot_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool destroyPending_ = false;
  bool destroyed_ = false;
  bool listensForStay_ = false;
  bool updateIsEmpty_ = false;
};

}  // namespace ink
