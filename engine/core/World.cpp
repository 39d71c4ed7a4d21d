/*
 * Owns the object tree and drives component life: awake, start, update, messages, contacts and
 * destruction. Components sit in components_ in creation order; removal only empties a slot, and
 * runDestruction closes the gaps, so indices held by the update lists stay usable in between.
 * destroy() and loadScene() merely record a request, which runDestruction carries out. Inside a
 * template or scene build, awake() waits until the outermost build is finished.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>

#include "engine/app/Log.h"

namespace ink {

World::World()
    : sceneRoot_(std::make_unique<Object>(*this, "<scene>")), keptRoot_(std::make_unique<Object>(*this, "<kept>")) {
  // The mark makes parent() treat their children as top level and makes destroy() refuse the roots
  // themselves.
  sceneRoot_->holder_ = true;
  keptRoot_->holder_ = true;
}

World::~World() {
  // Tear down with the lifecycle so components can release what they hold elsewhere.
  for (Object* o : sceneRoot_->children()) destroyNow(o);
  // Kept objects go last, so scene components can still reach them in onDestroy.
  for (Object* o : keptRoot_->children()) destroyNow(o);
}

namespace {
template <class T>
T& require(T* service, const char* name) {
  assert(service && "World: service not installed; create the Engine before using it");
  (void)name;
  return *service;
}
}  // namespace

PhysicsWorld& World::physics() const { return require(services_.physics, "physics"); }
Tweens& World::tweens() const { return require(services_.tweens, "tweens"); }
GameClock& World::clock() const { return require(services_.clock, "clock"); }
Random& World::random() const { return require(services_.random, "random"); }
LocalClock& World::localClock() const { return require(services_.localClock, "localClock"); }
Input& World::input() const { return require(services_.input, "input"); }
AudioOutput& World::audio() const { return require(services_.audio, "audio"); }

Object* World::createObject(std::string name, Object* parent) {
  Object* holder = parent ? parent : sceneRoot_.get();
  auto owned = std::make_unique<Object>(*this, std::move(name));
  Object* raw = owned.get();
  raw->parent_ = holder;
  holder->children_.push_back(std::move(owned));
  ++objectCount_;
  return raw;
}

Object* World::instantiate(const Template& tmpl, Object* parent) {
  Object* root = createObject(tmpl.name, parent);
  // Nested instantiate calls raise the depth further, so awake() runs only after the outermost
  // template is complete and can look up the siblings and children it builds.
  ++buildDepth_;
  if (tmpl.build) tmpl.build(*root);
  --buildDepth_;
  if (buildDepth_ == 0) {
    // Taken into a local list first, since an awake() may instantiate more and refill
    // pendingAwake_ during the loop.
    auto pending = std::move(pendingAwake_);
    pendingAwake_.clear();
    for (Component* c : pending) awakeComponent(c);
  }
  return root;
}

void World::registerComponent(Component* component) {
  component->creationIndex_ = ++createdComponents_;
  component->worldSlot_ = components_.size();
  components_.push_back(component);
  if (buildDepth_ > 0) {
    pendingAwake_.push_back(component);
  } else {
    awakeComponent(component);
  }
}

void World::awakeComponent(Component* component) {
  if (component->awoken_ || component->destroyed_) return;
  component->awoken_ = true;
  // An awoken component may now be startable, so the start pass has to look again.
  ++startVersion_;
  component->awake();
}

void World::dontDestroyOnLoad(Object* object) {
  if (!object) return;
  if (object->parent()) {
    Log::warning("SCENE", "dontDestroyOnLoad: \"" + object->name() + "\" is not a top-level object; ignored");
    return;
  }
  if (object->parent_ == keptRoot_.get()) return;
  std::unique_ptr<Object> owned = object->parent_->detachChild(object);
  object->parent_ = keptRoot_.get();
  object->touchPose();
  ++hierarchyVersion_;
  if (object->waitsToStart()) ++startVersion_;
  keptRoot_->children_.push_back(std::move(owned));
}

bool World::isPersistent(const Object* object) const {
  return object && (object->parent_ == keptRoot_.get() || object->isDescendantOf(keptRoot_.get()));
}

void World::collectFind(Object* node, std::string_view name, Object*& found) const {
  for (auto& c : node->children_) {
    if (found) return;
    // An inactive object hides its whole subtree from the search; among the rest, the first match
    // in depth-first order wins.
    if (!c->active_) continue;
    if (c->name_ == name) {
      found = c.get();
      return;
    }
    collectFind(c.get(), name, found);
  }
}

Object* World::findObject(std::string_view name) const {
  Object* found = nullptr;
  collectFind(sceneRoot_.get(), name, found);
  if (!found) collectFind(keptRoot_.get(), name, found);
  return found;
}

std::vector<Object*> World::rootObjects() const {
  std::vector<Object*> out = sceneRoot_->children();
  for (Object* o : keptRoot_->children()) out.push_back(o);
  return out;
}

void World::destroy(Object* object) {
  if (!object || object->holder_ || object->destroyPending_) return;
  object->destroyPending_ = true;
  destroyQueue_.emplace_back(object);
}

void World::destroy(Component* component) {
  if (!component || component->destroyPending_) return;
  // Part of this takes effect at once: isActiveAndEnabled() turns false, so updates and contacts
  // stop before the component is freed.
  component->destroyPending_ = true;
  componentDestroyQueue_.push_back(component);
}

void World::registerScene(std::string name, std::function<void(World&)> builder) {
  scenes_[std::move(name)] = std::move(builder);
}

// A second call before the switch replaces the first name.
void World::loadScene(std::string name) { pendingScene_ = std::move(name); }

void World::registerScenePreload(std::string name, std::vector<std::function<void()>> steps) {
  preloads_[std::move(name)] = std::move(steps);
}

std::shared_ptr<SceneLoad> World::loadSceneAsync(std::string name) {
  pendingLoadSteps_ = 0;
  pendingLoad_ = std::make_shared<SceneLoad>();
  pendingLoad_->scene = std::move(name);
  return pendingLoad_;
}

void World::loadSceneNow(std::string name) { switchScene(name); }

void World::switchScene(const std::string& name) {
  auto it = scenes_.find(name);
  // Checked before anything is torn down, so an unknown name leaves the current scene intact.
  if (it == scenes_.end()) {
    Log::error("SCENE", "no scene named \"" + name + "\" is registered; staying on \"" + activeScene_ + "\"");
    return;
  }
  for (Object* o : sceneRoot_->children()) destroyNow(o);
  activeScene_ = name;
  ++buildDepth_;
  it->second(*this);
  --buildDepth_;
  if (buildDepth_ == 0) {
    auto pending = std::move(pendingAwake_);
    pendingAwake_.clear();
    for (Component* c : pending) awakeComponent(c);
  }
}

void World::postMessage(std::string target, std::string method, std::optional<std::string> arg) {
  std::lock_guard<std::mutex> lock(messagesMutex_);
  messages_.push_back({std::move(target), std::move(method), std::move(arg)});
}

bool World::sendMessage(std::string_view target, std::string_view method, const std::string* arg) {
  Object* o = findObject(target);
  if (o) {
    for (auto& c : o->components_) {
      if (!c->destroyPending_ && c->onMessage(method, arg)) return true;
    }
  }
  Log::warning("MESSAGE", "no receiver for " + std::string(method) + " on \"" + std::string(target) +
                              "\"; message dropped");
  return false;
}

void World::runMessages() {
  std::deque<Message> batch;
  {
    std::lock_guard<std::mutex> lock(messagesMutex_);
    // Swapping keeps the lock short and lets handlers call postMessage without blocking on it;
    // what they post waits for the next run.
    batch.swap(messages_);
  }
  for (auto& m : batch) {
    if (messageFilter_ && !messageFilter_(m.target, m.method, m.arg)) continue;
    sendMessage(m.target, m.method, m.arg ? &*m.arg : nullptr);
  }
}

void World::dispatchContact(Object& object, ContactKind kind, const Contact& contact) {
  // Index loop: a hook may add components to this object.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component* c = object.components_[i].get();
    // Asked anew for each component, as an earlier hook may have disabled this one or marked it
    // for destruction.
    if (!c->isActiveAndEnabled()) continue;
    switch (kind) {
      case ContactKind::Begin: c->onContactBegin(contact); break;
      case ContactKind::Stay:
        if (c->listensForStay_) c->onContactStay(contact);
        break;
      case ContactKind::TriggerEnter: c->onTriggerEnter(contact); break;
    }
  }
}

void World::runStartAndUpdate(float dt) {
  // Components created during this call lie past count and wait for the next one.
  const size_t count = components_.size();
  if (startPassVersion_ != startVersion_) {
    // Taken before the pass: what a start() changes is looked at again next frame, as before.
    startPassVersion_ = startVersion_;
    for (size_t i = 0; i < count; ++i) {
      Component* c = components_[i];
      if (c && c->awoken_ && !c->started_ && c->isActiveAndEnabled()) {
        c->started_ = true;
        startedSlots_.push_back(i);
        c->start();
      }
    }
  }
  if (updateSlotsDirty_) {
    updateSlotsDirty_ = false;
    updateEmptied_ = false;
    // The rebuild below already finds the newly started slots; left in this list, they would be
    // merged in a second time later.
    startedSlots_.clear();
    updateSlots_.clear();
    for (size_t i = 0; i < count; ++i) {
      Component* c = components_[i];
      if (c && c->started_ && !c->updateIsEmpty_) updateSlots_.push_back(i);
    }
  } else {
    // The same list a walk of every component would give, from the few that changed since the last.
    auto unlisted = [this](size_t i) { return !components_[i] || components_[i]->updateIsEmpty_; };
    if (updateEmptied_) {
      updateEmptied_ = false;
      std::erase_if(updateSlots_, unlisted);
    }
    if (!startedSlots_.empty()) {
      std::erase_if(startedSlots_, unlisted);
      const auto middle = static_cast<std::ptrdiff_t>(updateSlots_.size());
      updateSlots_.insert(updateSlots_.end(), startedSlots_.begin(), startedSlots_.end());
      // Both halves ascend, so merging keeps creation order: {0, 3, 5} and {1, 4} give {0, 1, 3,
      // 4, 5}.
      std::inplace_merge(updateSlots_.begin(), updateSlots_.begin() + middle, updateSlots_.end());
      startedSlots_.clear();
    }
  }
  // The list holds every slot the full loop would update; each is checked again as it comes.
  for (size_t k = 0; k < updateSlots_.size(); ++k) {
    const size_t i = updateSlots_[k];
    if (i >= count) break;
    Component* c = components_[i];
    if (c && c->started_ && !c->updateIsEmpty_ && c->isActiveAndEnabled()) {
      c->update(dt);
      if (c->updateIsEmpty_) updateEmptied_ = true;
    }
  }
}

void World::removeComponentNow(Component* component) {
  if (component->destroyed_) return;
  // Set before onDestroy() so that a nested removal returns at once and listenForContactStay() no
  // longer touches the listener count.
  component->destroyed_ = true;
  if (component->listensForStay_) --stayListeners_;
  component->onDestroy();
  if (component->worldSlot_ < components_.size() && components_[component->worldSlot_] == component) {
    // Nulled, not erased: erasing would shift later slots under running loops and stored indices.
    components_[component->worldSlot_] = nullptr;
  } else {
    std::replace(components_.begin(), components_.end(), component, static_cast<Component*>(nullptr));
  }
  ++nulledComponents_;
  // Otherwise a component removed while a build is still open would be awoken after it is freed.
  std::erase(pendingAwake_, component);
}

void World::destroyNow(Object* object) {
  // Children first, so a parent's onDestroy still sees a consistent (if emptied) subtree.
  for (Object* child : object->children()) destroyNow(child);
  for (auto& c : object->components_) removeComponentNow(c.get());
  if (object->parent_) {
    std::unique_ptr<Object> owned = object->parent_->detachChild(object);
    --objectCount_;
    owned.reset();
  }
}

void World::runDestruction() {
  // onDestroy() may queue more, so the loop goes on until both queues are empty.
  while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (Component* c : comps) {
      if (c->destroyed_) continue;
      Object* owner = c->object_;
      removeComponentNow(c);
      auto& list = owner->components_;
      list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
    }
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : objs) {
      // A child queued along with its parent is already gone when the parent came first; its entry
      // then yields null.
      if (Object* o = ref.get()) destroyNow(o);
    }
  }
  if (nulledComponents_ > 0) {
    nulledComponents_ = 0;
    std::erase(components_, static_cast<Component*>(nullptr));
    // Closing the gaps moves later components: in {A, null, C}, C goes from slot 2 to 1. Each
    // worldSlot_ is therefore rewritten, and the update list, which stores old indices, is rebuilt
    // on the next update.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->worldSlot_ = i;
    updateSlotsDirty_ = true;
  }

  if (pendingLoad_) {
    auto steps = preloads_.find(pendingLoad_->scene);
    const size_t total = steps == preloads_.end() ? 0 : steps->second.size();
    if (pendingLoadSteps_ < total) {
      // One step per call: with three steps, progress goes 0.3, 0.6, 0.9. The switch comes on a
      // later call, once allowSceneActivation permits it.
      steps->second[pendingLoadSteps_++]();
      pendingLoad_->progress = 0.9f * float(pendingLoadSteps_) / float(total);
    } else if (pendingLoad_->progress < 0.9f) {
      pendingLoad_->progress = 0.9f;
    } else if (pendingLoad_->allowSceneActivation) {
      // Moved out first, so a loadSceneAsync() made while the new scene is built is kept as the
      // next request.
      auto load = std::move(pendingLoad_);
      switchScene(load->scene);
      load->progress = 1.0f;
      load->isDone = true;
    }
  }
  if (pendingScene_) {
    // Runs after the asynchronous load, so when both are due in one call the scene named here ends
    // up active. Clearing the request first keeps a loadScene() made during the switch for the
    // next call.
    std::string name = std::move(*pendingScene_);
    pendingScene_.reset();
    switchScene(name);
  }
}

}  // namespace ink
