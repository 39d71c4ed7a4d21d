#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace ink {

class PhysicsWorld;
class Tweens;
class GameClock;
class Random;
class LocalClock;
class Input;
class AudioOutput;
class UiSystem;

/// Scene data as code: builds the children and components of `root`, which is already named.
struct Template {
  std::string name;
  std::function<void(Object& root)> build;
  [[nodiscard]] bool empty() const { return !build; }
};

/// Progress of an asynchronous scene load. With activation held, the load waits at 0.9.
struct SceneLoad {
  std::string scene;
  float progress = 0;
  bool allowSceneActivation = true;
  bool isDone = false;
};

/// The engine's other facilities, reachable from every component through its world.
struct Services {
  PhysicsWorld* physics = nullptr;
  Tweens* tweens = nullptr;
  GameClock* clock = nullptr;
  Random* random = nullptr;
  LocalClock* localClock = nullptr;
  Input* input = nullptr;
  AudioOutput* audio = nullptr;
  UiSystem* ui = nullptr;
};

enum class ContactKind { Begin, Stay, TriggerEnter };

/// Owns the objects of the active scene and the objects kept across scene changes, and runs
/// their lifecycle. The frame loop (Engine) is the only caller of the run* steps.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Services& services() { return services_; }
  [[nodiscard]] PhysicsWorld& physics() const;
  [[nodiscard]] Tweens& tweens() const;
  [[nodiscard]] GameClock& clock() const;
  [[nodiscard]] Random& random() const;
  [[nodiscard]] LocalClock& localClock() const;
  [[nodiscard]] Input& input() const;
  [[nodiscard]] AudioOutput& audio() const;

  /// A new empty object under `parent` (nullptr: top level of the active scene).
  Object* createObject(std::string name, Object* parent = nullptr);
  /// A new instance of `tmpl` under `parent`; awake() runs for the whole tree once it is built.
  Object* instantiate(const Template& tmpl, Object* parent = nullptr);
  /// Keeps a top-level object (and its subtree) when the scene changes.
  void dontDestroyOnLoad(Object* object);
  [[nodiscard]] bool isPersistent(const Object* object) const;
  /// The first active object with this name, depth first through the scene, then the kept objects.
  [[nodiscard]] Object* findObject(std::string_view name) const;
  /// Top-level objects of the scene followed by the kept ones.
  [[nodiscard]] std::vector<Object*> rootObjects() const;

  /// Marks for destruction at the end of the frame (idempotent).
  void destroy(Object* object);
  void destroy(Component* component);

  // Scenes are registered by name with a builder that creates their top-level objects.
  void registerScene(std::string name, std::function<void(World&)> builder);
  /// Replaces the scene at the end of this frame.
  void loadScene(std::string name);
  /// Work an asynchronous load of `name` does before the scene is built, one step at the end of each
  /// frame; the load's progress is the share of steps done (of 0.9).
  void registerScenePreload(std::string name, std::vector<std::function<void()>> steps);
  /// Starts loading; the scene switches at the end of the first frame that finds activation allowed.
  std::shared_ptr<SceneLoad> loadSceneAsync(std::string name);
  [[nodiscard]] const std::string& activeScene() const { return activeScene_; }
  /// Builds `name` at once, replacing the current scene (start-up and tests).
  void loadSceneNow(std::string name);

  /// Decides at delivery whether a queued message may run; a refused one is the filter's to log.
  using MessageFilter =
      std::function<bool(const std::string& target, const std::string& method, const std::optional<std::string>& arg)>;

  /// Queues a message for the object `target`; delivered at the start of the next frame.
  /// Safe to call from any thread (host callbacks arrive on their own threads).
  void postMessage(std::string target, std::string method, std::optional<std::string> arg = std::nullopt);
  /// Applies `filter` to every queued message before delivery (none: everything is delivered).
  void setMessageFilter(MessageFilter filter) { messageFilter_ = std::move(filter); }
  /// Delivers at once; false (and a log line) when no active object of that name handles it.
  bool sendMessage(std::string_view target, std::string_view method, const std::string* arg = nullptr);

  /// Calls the contact hook of every component of `object`.
  void dispatchContact(Object& object, ContactKind kind, const Contact& contact);

  // Frame steps, in frame order.
  void runMessages();
  void runStartAndUpdate(float dt);
  void runDestruction();

  [[nodiscard]] size_t objectCount() const { return objectCount_; }
  /// Live components that asked for contact stays (Component::listenForContactStay).
  [[nodiscard]] size_t stayListenerCount() const { return stayListeners_; }

 private:
  friend class Object;
  friend class Component;
  void registerComponent(Component* component);
  void awakeComponent(Component* component);
  void destroyNow(Object* object);
  void removeComponentNow(Component* component);
  void switchScene(const std::string& name);
  void collectFind(Object* node, std::string_view name, Object*& found) const;

  Services services_;
  std::unique_ptr<Object> sceneRoot_;
  std::unique_ptr<Object> keptRoot_;
  // Bumped whenever an object is (de)activated or changes parent; objects cache activeInHierarchy() by it.
  uint64_t hierarchyVersion_ = 1;
  // Bumped whenever an unstarted component may have become startable (awoken, enabled, an object
  // (de)activated or moved); the start pass is skipped while it equals startPassVersion_, since
  // thousands of components of hidden screens wait there unstarted.
  uint64_t startVersion_ = 1;
  uint64_t startPassVersion_ = 0;
  // Every live component in creation order; destroyed ones become nullptr until compaction.
  std::vector<Component*> components_;
  size_t nulledComponents_ = 0;
  // Slots of components_ that were started and had a non-empty update when last listed, in order:
  // listed again from every component when the slots are compacted; otherwise the slots started
  // since are merged in and those whose update turned out empty are dropped.
  std::vector<size_t> updateSlots_;
  std::vector<size_t> startedSlots_;
  bool updateSlotsDirty_ = true;
  bool updateEmptied_ = false;
  std::vector<Component*> pendingAwake_;
  int buildDepth_ = 0;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::map<std::string, std::function<void(World&)>, std::less<>> scenes_;
  std::string activeScene_;
  std::optional<std::string> pendingScene_;
  std::shared_ptr<SceneLoad> pendingLoad_;
  size_t pendingLoadSteps_ = 0;
  std::map<std::string, std::vector<std::function<void()>>, std::less<>> preloads_;
  struct Message {
    std::string target, method;
    std::optional<std::string> arg;
  };
  std::deque<Message> messages_;
  std::mutex messagesMutex_;
  MessageFilter messageFilter_;
  size_t objectCount_ = 0;
  size_t stayListeners_ = 0;
  uint64_t createdComponents_ = 0;
};

}  // namespace ink
