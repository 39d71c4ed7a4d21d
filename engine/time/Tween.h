#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace ink {

class Object;

/// Easing curves: progress 0..1 in, eased progress out (Back and Elastic overshoot).
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  OutBack,
  InBack,
  OutBounce,
  OutElastic,
};

/// Eased progress for `t`, clamped to [0, 1]; exactly 0 at 0 and exactly 1 at 1.
[[nodiscard]] float evaluate(Ease ease, float t);

/// One animated value over a duration, bound to a target that may die meanwhile.
/// Copyable: the start value is read by each sequence that runs it, when it begins.
class Tweener {
 public:
  /// Writes the value for eased progress `e` (exactly the end value at e == 1).
  using Apply = std::function<void(float e)>;
  /// Reads the start value now and returns the writer that animates from it.
  using Begin = std::function<Apply()>;

  /// `target` nullptr: nothing to outlive (the values live elsewhere).
  Tweener(Lifetime* target, float duration, Begin begin);

  /// Overrides the default Ease::OutQuad.
  Tweener& setEase(Ease ease) {
    ease_ = ease;
    return *this;
  }
  /// The curve its progress follows.
  [[nodiscard]] Ease ease() const { return ease_; }
  /// Seconds, never negative.
  [[nodiscard]] float duration() const { return duration_; }
  /// False once the target is destroyed (or when it was never given an object to animate).
  [[nodiscard]] bool targetAlive() const { return !tracked_ || target_.valid(); }

  /// A tweener with a dead target, so the sequence that reaches it ends; used for missing objects.
  static Tweener missing(std::string_view what);

 private:
  friend class Sequence;
  Ref<Lifetime> target_;
  bool tracked_ = false;
  float duration_ = 0;
  Ease ease_ = Ease::OutQuad;
  Begin begin_;
};

namespace tween {

/// World position to `worldEnd`.
[[nodiscard]] Tweener moveTo(Object* object, Vec3 worldEnd, float duration);
/// Local position to `localEnd`.
[[nodiscard]] Tweener localMoveTo(Object* object, Vec3 localEnd, float duration);
/// World position by `worldDelta` from wherever it is when the tweener begins.
[[nodiscard]] Tweener moveBy(Object* object, Vec3 worldDelta, float duration);
/// World rotation to `worldDegrees` the short way round (170 to -170 turns +20).
[[nodiscard]] Tweener rotateTo(Object* object, float worldDegrees, float duration);
/// Local rotation to `localDegrees` the short way round.
[[nodiscard]] Tweener localRotateTo(Object* object, float localDegrees, float duration);
/// Local rotation by `deltaDegrees` exactly, whole turns included (spins).
[[nodiscard]] Tweener rotateBy(Object* object, float deltaDegrees, float duration);
/// Local scale to `end`.
[[nodiscard]] Tweener scaleTo(Object* object, Vec3 end, float duration);
/// Any float property of `target` (opacity, fill amount, ...); `target` nullptr: no lifetime check.
[[nodiscard]] Tweener floatTo(Lifetime* target, std::function<float()> get, std::function<void(float)> set, float end,
                              float duration);
/// Any 2D property of `target` (anchored position, size, ...); `target` nullptr: no lifetime check.
[[nodiscard]] Tweener vec2To(Lifetime* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                             float duration);

}  // namespace tween

/// A timeline of tweeners, intervals and callbacks, run by Tweens on game time.
/// Build it right after creating it: it starts on the next Tweens::advance and refuses new items then.
/// It ends silently (no callbacks, no onComplete) when its owner or the target of a tweener it
/// reaches is destroyed. A Sequence& stays valid until the end of the advance after it ends;
/// a Ref<Sequence> tells when it is gone.
class Sequence : public Lifetime {
 public:
  /// Pending until its first advance; Completed and Killed are final.
  enum class State { Pending, Running, Completed, Killed };

  /// Adds `tweener` at the end of the timeline.
  Sequence& append(const Tweener& tweener);
  /// Adds `tweener` at the start time of the previous item, in parallel with it.
  Sequence& join(const Tweener& tweener);
  /// Adds a pause at the end of the timeline.
  Sequence& appendInterval(float seconds);
  /// Adds a call at the end of the timeline.
  Sequence& appendCallback(std::function<void()> fn);
  /// Adds a call at time `at` of the timeline (extending it when `at` is past its end).
  Sequence& insertCallback(float at, std::function<void()> fn);
  /// Number of passes; -1 repeats forever. Every pass restarts from the beginning, replaying the
  /// start values read in the first pass. A zero-length pass runs at most once per advance.
  Sequence& setLoops(int loops);
  /// Text id for Tweens::kill and Tweens::isRunning.
  Sequence& setId(std::string id);
  /// Ends the sequence silently once `owner` is destroyed.
  Sequence& setOwner(Lifetime* owner);
  /// Same as setOwner.
  Sequence& setTarget(Lifetime* target) { return setOwner(target); }
  /// Runs once, after the last pass.
  Sequence& onComplete(std::function<void()> fn);

  /// Ends now. `complete`: first finish the current pass (tweeners to their end, callbacks in order)
  /// and run onComplete; further loops are skipped.
  void kill(bool complete = false);

  /// Where it is in its life.
  [[nodiscard]] State state() const { return state_; }
  /// Pending or Running.
  [[nodiscard]] bool isActive() const { return state_ == State::Pending || state_ == State::Running; }
  /// Empty unless set.
  [[nodiscard]] const std::string& id() const { return id_; }
  /// Seconds into the current pass.
  [[nodiscard]] float elapsed() const { return static_cast<float>(clock_); }
  /// Seconds of one pass.
  [[nodiscard]] float duration() const { return static_cast<float>(duration_); }
  /// Passes finished so far.
  [[nodiscard]] int completedLoops() const { return completedLoops_; }

 private:
  friend class Tweens;
  struct Item {
    double start = 0;
    double length = 0;
    std::optional<Tweener> tweener;
    std::function<void()> callback;
    // Built when the tweener first begins, then replayed by later passes.
    Tweener::Apply apply;
  };

  Sequence() = default;
  bool acceptsItems(const char* what) const;
  void addItem(Item item);
  void step(double dt);
  bool runPass();
  bool updateRunning(double t);
  bool beginTweener(size_t index, double at);
  bool alive() const { return !ownerTracked_ || owner_.valid(); }
  bool endSilently();
  void finish();

  std::vector<Item> items_;
  std::string id_;
  Ref<Lifetime> owner_;
  bool ownerTracked_ = false;
  std::function<void()> onComplete_;
  State state_ = State::Pending;
  int loops_ = 1;
  int completedLoops_ = 0;
  // Times in double: many float frame steps must land exactly on item times.
  double duration_ = 0;
  double lastStart_ = 0;
  double clock_ = 0;
  // Next item of this pass, the tweeners in progress, and the pass time they were last written at.
  size_t cursor_ = 0;
  std::vector<size_t> running_;
  double applied_ = 0;
  bool stepping_ = false;
  bool completeRequested_ = false;
};

/// Every running sequence of an engine, advanced once a frame on game time.
class Tweens {
 public:
  Tweens() = default;
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  /// A new empty sequence; it starts on the next advance.
  Sequence& sequence();
  /// Calls `fn` after `seconds`, unless `owner` is destroyed first.
  Sequence& delay(float seconds, std::function<void()> fn, Lifetime* owner = nullptr);
  /// Moves every sequence that existed before this call by `dt`, in creation order.
  void advance(float dt);
  /// Kills every active sequence with this id; returns how many.
  int kill(std::string_view id, bool complete = false);
  /// True while some active sequence has this id.
  [[nodiscard]] bool isRunning(std::string_view id) const;
  /// Kills every sequence silently.
  void killAll();
  /// Sequences not yet ended.
  [[nodiscard]] size_t activeCount() const;

 private:
  std::vector<std::unique_ptr<Sequence>> sequences_;
  bool advancing_ = false;
};

}  // namespace ink
