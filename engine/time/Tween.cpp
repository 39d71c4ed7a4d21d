#include "engine/time/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Log.h"
#include "engine/core/Object.h"

namespace ink {
namespace {

// Float frame steps summed in double land within this of the item times they aim at.
constexpr double kEpsilon = 1e-6;

// Four parabolas that meet at 1, chosen by where t falls. At t = 0.5 the second one applies: t
// becomes about -0.045, giving 0.0156 + 0.75 = 0.766.
float outBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// The end value itself at e == 1, so finished tweeners hold exactly what was asked.
template <class T>
T lerp(T from, T to, float e) {
  return e == 1.0f ? to : from + (to - from) * e;
}

// Sets a flag for a scope, and clears it even when a callback throws.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

template <class V>
using Getter = V (Object::*)() const;
template <class V>
using Setter = void (Object::*)(V);

// Eases one of the object's properties from its value when the step begins to end(that value).
template <class V, class End>
Tweener propertyTween(std::string_view what, Object* object, float duration, Getter<V> get, Setter<V> set,
                      End end) {
  if (!object) return Tweener::missing(what);
  return Tweener(object, duration, [object, get, set, end] {
    V from = (object->*get)();
    V to = end(from);
    return Tweener::Apply([object, set, from, to](float e) { (object->*set)(lerp(from, to, e)); });
  });
}

// Turns the short way round, and lands on the angle asked for rather than its wrapped equivalent.
Tweener turnTo(std::string_view what, Object* object, float degrees, float duration, Getter<float> get,
               Setter<float> set) {
  if (!object) return Tweener::missing(what);
  return Tweener(object, duration, [object, degrees, get, set] {
    float from = (object->*get)();
    float turn = wrapDegrees(degrees - from);
    return Tweener::Apply([object, set, from, turn, degrees](float e) {
      (object->*set)(e == 1.0f ? degrees : from + turn * e);
    });
  });
}

}  // namespace

float evaluate(Ease ease, float t) {
  // The negated test also sends NaN to 0.
  if (!(t > 0.0f)) return 0.0f;
  // Returning early makes the end exact, which lerp and the rotation tweeners test for with e ==
  // 1. The OutElastic formula alone would give about 1.0005 here.
  if (t >= 1.0f) return 1.0f;
  constexpr float kBack = 1.70158f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
      float u = 1.0f - t;
      return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
    }
    case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine: return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine: return 0.5f * (1.0f - std::cos(kPi * t));
    case Ease::OutBack: {
      float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBounce: return outBounce(t);
    case Ease::OutElastic:
      return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
  }
  return t;
}

Tweener::Tweener(Lifetime* target, float duration, Begin begin)
    : target_(target), tracked_(target != nullptr), duration_(duration > 0.0f ? duration : 0.0f),
      begin_(std::move(begin)) {}

Tweener Tweener::missing(std::string_view what) {
  Log::error("TWEEN", std::string(what) + ": nothing to animate; the sequence ends silently when it reaches this step");
  Tweener t(nullptr, 0.0f, {});
  // A null target normally switches the lifetime check off. Tracking it makes targetAlive() false,
  // so beginTweener ends the sequence.
  t.tracked_ = true;
  return t;
}

namespace tween {

Tweener moveTo(Object* object, Vec3 worldEnd, float duration) {
  return propertyTween<Vec3>("moveTo", object, duration, &Object::position, &Object::setPosition,
                             [worldEnd](Vec3) { return worldEnd; });
}

Tweener localMoveTo(Object* object, Vec3 localEnd, float duration) {
  return propertyTween<Vec3>("localMoveTo", object, duration, &Object::localPosition, &Object::setLocalPosition,
                             [localEnd](Vec3) { return localEnd; });
}

Tweener moveBy(Object* object, Vec3 worldDelta, float duration) {
  return propertyTween<Vec3>("moveBy", object, duration, &Object::position, &Object::setPosition,
                             [worldDelta](Vec3 from) { return from + worldDelta; });
}

Tweener rotateTo(Object* object, float worldDegrees, float duration) {
  return turnTo("rotateTo", object, worldDegrees, duration, &Object::rotation, &Object::setRotation);
}

Tweener localRotateTo(Object* object, float localDegrees, float duration) {
  return turnTo("localRotateTo", object, localDegrees, duration, &Object::localRotation, &Object::setLocalRotation);
}

Tweener rotateBy(Object* object, float deltaDegrees, float duration) {
  return propertyTween<float>("rotateBy", object, duration, &Object::localRotation, &Object::setLocalRotation,
                              [deltaDegrees](float from) { return from + deltaDegrees; });
}

Tweener scaleTo(Object* object, Vec3 end, float duration) {
  return propertyTween<Vec3>("scaleTo", object, duration, &Object::localScale, &Object::setLocalScale,
                             [end](Vec3) { return end; });
}

Tweener floatTo(Lifetime* target, std::function<float()> get, std::function<void(float)> set, float end,
                float duration) {
  if (!get || !set) return Tweener::missing("floatTo");
  // Each begin copies the setter into its own writer, so copies of one tweener can run in several
  // sequences with separate start values.
  return Tweener(target, duration, [get = std::move(get), set = std::move(set), end] {
    float from = get();
    return Tweener::Apply([set, from, end](float e) { set(lerp(from, end, e)); });
  });
}

Tweener vec2To(Lifetime* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
               float duration) {
  if (!get || !set) return Tweener::missing("vec2To");
  return Tweener(target, duration, [get = std::move(get), set = std::move(set), end] {
    Vec2 from = get();
    return Tweener::Apply([set, from, end](float e) { set(lerp(from, end, e)); });
  });
}

}  // namespace tween

bool Sequence::acceptsItems(const char* what) const {
  // Items are sorted once, on the first step, and cursor_ and running_ then hold indexes into
  // them, so a later insertion would upset the order.
  if (state_ == State::Pending) return true;
  Log::error("TWEEN", std::string(what) + ": sequence \"" + id_ +
                          "\" has already started; add every step before the next advance");
  return false;
}

void Sequence::addItem(Item item) {
  lastStart_ = item.start;
  // A joined item lengthens the timeline only if it outlasts it: joining 0.5 s to a 1 s tweener
  // leaves the duration at 1.
  duration_ = std::max(duration_, item.start + item.length);
  items_.push_back(std::move(item));
}

Sequence& Sequence::append(const Tweener& tweener) {
  if (!acceptsItems("append")) return *this;
  addItem({duration_, tweener.duration(), tweener, {}, {}});
  return *this;
}

Sequence& Sequence::join(const Tweener& tweener) {
  if (!acceptsItems("join")) return *this;
  // Joining keeps the previous item's start, so a chain of joins all start together.
  double start = lastStart_;
  addItem({start, tweener.duration(), tweener, {}, {}});
  return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
  if (!acceptsItems("appendInterval")) return *this;
  // A pause counts as the previous item for join: after a 1 s tweener and a 2 s pause, a joined
  // tweener starts at 1, not 3.
  lastStart_ = duration_;
  duration_ += seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) {
  // An empty function must not become an item, because runPass treats an item without a callback
  // as a tweener.
  if (!acceptsItems("appendCallback") || !fn) return *this;
  addItem({duration_, 0.0, std::nullopt, std::move(fn), {}});
  return *this;
}

Sequence& Sequence::insertCallback(float at, std::function<void()> fn) {
  if (!acceptsItems("insertCallback") || !fn) return *this;
  addItem({at > 0.0f ? at : 0.0, 0.0, std::nullopt, std::move(fn), {}});
  return *this;
}

Sequence& Sequence::setLoops(int loops) {
  // Any negative count means forever, and 0 becomes a single pass.
  loops_ = loops < 0 ? -1 : std::max(loops, 1);
  return *this;
}

Sequence& Sequence::setId(std::string id) {
  id_ = std::move(id);
  return *this;
}

Sequence& Sequence::setOwner(Lifetime* owner) {
  owner_ = Ref<Lifetime>(owner);
  // Remembers that an owner was given, so alive() can tell a destroyed owner from none at all.
  ownerTracked_ = owner != nullptr;
  return *this;
}

Sequence& Sequence::onComplete(std::function<void()> fn) {
  onComplete_ = std::move(fn);
  return *this;
}

void Sequence::kill(bool complete) {
  if (!isActive()) return;
  if (!complete) {
    endSilently();
    return;
  }
  // Makes runPass aim for duration_ whatever the clock says, so a zero step is enough to play the
  // rest of the pass.
  completeRequested_ = true;
  // From inside its own step the running pass picks the request up after the current item.
  if (!stepping_) step(0.0);
}

// Returns false so that callers inside a pass can end the sequence and stop the pass in one
// statement.
bool Sequence::endSilently() {
  state_ = State::Killed;
  running_.clear();
  return false;
}

void Sequence::finish() {
  clock_ = duration_;
  state_ = State::Completed;
  if (onComplete_) {
    // Moved out first so it can run only once. The state is already Completed, so a kill() from
    // inside it does nothing.
    auto fn = std::move(onComplete_);
    onComplete_ = nullptr;
    fn();
  }
}

void Sequence::step(double dt) {
  if (!isActive() || stepping_) return;
  if (state_ == State::Pending) {
    // Timeline order: by start time, ties in the order added.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.start < b.start; });
    state_ = State::Running;
  }
  FlagScope scope(stepping_);
  clock_ += dt;
  // One large step can cover several passes: with a duration of 1, endless loops and a step of
  // 2.5, two passes finish and the third stops at 0.5.
  while (runPass()) {
    if (!completeRequested_ && clock_ < duration_ - kEpsilon) return;
    ++completedLoops_;
    if (completeRequested_ || (loops_ >= 0 && completedLoops_ >= loops_)) {
      finish();
      return;
    }
    // The next pass starts with what this advance has left over.
    clock_ = std::max(0.0, clock_ - duration_);
    cursor_ = 0;
    running_.clear();
    // Without this reset, updateRunning would hold the new pass at the time the last one reached.
    applied_ = 0.0;
    // A pass without length uses up no time, so looping on would never end.
    if (duration_ <= kEpsilon) return;
  }
}

bool Sequence::runPass() {
  for (;;) {
    if (state_ != State::Running) return false;
    if (!alive()) return endSilently();
    double to = completeRequested_ ? duration_ : std::min(clock_, duration_);
    if (cursor_ >= items_.size() || items_[cursor_].start > to + kEpsilon) return updateRunning(to);
    // Advanced before the item runs, so a callback that throws is not called again in this pass.
    size_t index = cursor_++;
    double at = items_[index].start;
    // Earlier tweeners reach this item's time first, so it sees (or starts from) their values then.
    if (!updateRunning(at)) return false;
    if (items_[index].callback) {
      items_[index].callback();
      continue;
    }
    if (!beginTweener(index, at)) return false;
  }
}

bool Sequence::beginTweener(size_t index, double at) {
  // The reference stays valid while begin_ runs, since a started sequence refuses new items.
  Item& item = items_[index];
  if (!item.tweener->targetAlive()) return endSilently();
  // Later passes reuse the writer and so return to the first pass's start value instead of reading
  // the current one.
  if (!item.apply) {
    if (item.tweener->begin_) item.apply = item.tweener->begin_();
    if (!item.apply) return endSilently();
  }
  running_.push_back(index);
  // Writes at once: the start value normally, or the end value for a tweener of zero length,
  // before the next item is looked at.
  return updateRunning(at);
}

bool Sequence::updateRunning(double t) {
  // Never backwards: an item inside the epsilon may have been reached slightly ahead of the clock.
  t = std::max(t, applied_);
  applied_ = t;
  for (size_t k = 0; k < running_.size();) {
    Item& item = items_[running_[k]];
    if (!item.tweener->targetAlive()) return endSilently();
    // The length test also keeps the division below away from zero. With start 1, length 2 and t =
    // 2, progress is 0.5, which OutQuad eases to 0.75.
    bool done = item.length <= kEpsilon || t >= item.start + item.length - kEpsilon;
    double progress = done ? 1.0 : std::clamp((t - item.start) / item.length, 0.0, 1.0);
    item.apply(evaluate(item.tweener->ease(), static_cast<float>(progress)));
    // A setter may have killed the sequence.
    if (state_ != State::Running) return false;
    if (done) {
      running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(k));
    } else {
      ++k;
    }
  }
  return true;
}

Sequence& Tweens::sequence() {
  // Held by pointer so that a Sequence& survives the vector growing when a callback creates
  // another sequence.
  sequences_.push_back(std::unique_ptr<Sequence>(new Sequence()));
  return *sequences_.back();
}

Sequence& Tweens::delay(float seconds, std::function<void()> fn, Lifetime* owner) {
  return sequence().appendInterval(seconds).appendCallback(std::move(fn)).setOwner(owner);
}

void Tweens::advance(float dt) {
  // A nested call would reach the erase below and could destroy a sequence whose callback is still
  // running.
  if (advancing_) {
    Log::error("TWEEN", "advance called from inside a tween callback; ignored");
    return;
  }
  {
    FlagScope scope(advancing_);
    // Negative and NaN steps count as 0, which still starts pending sequences and runs their items
    // at time 0.
    double step = dt > 0.0f ? dt : 0.0;
    // Sequences created from callbacks sit past `count` and wait for the next advance.
    const size_t count = sequences_.size();
    for (size_t i = 0; i < count; ++i) {
      Sequence* s = sequences_[i].get();
      if (s->isActive()) s->step(step);
    }
  }
  // The safe point: nothing is iterating or inside a callback now.
  std::erase_if(sequences_, [](const std::unique_ptr<Sequence>& s) { return !s->isActive(); });
}

int Tweens::kill(std::string_view id, bool complete) {
  // An empty id would match every unnamed sequence.
  if (id.empty()) return 0;
  int killed = 0;
  // Completing a sequence can run callbacks that create others. Those lie past this count and are
  // spared, even with the same id.
  const size_t count = sequences_.size();
  for (size_t i = 0; i < count; ++i) {
    Sequence* s = sequences_[i].get();
    if (s->isActive() && s->id() == id) {
      s->kill(complete);
      ++killed;
    }
  }
  return killed;
}

bool Tweens::isRunning(std::string_view id) const {
  if (id.empty()) return false;
  return std::any_of(sequences_.begin(), sequences_.end(),
                     [id](const std::unique_ptr<Sequence>& s) { return s->isActive() && s->id() == id; });
}

void Tweens::killAll() {
  // A silent kill only changes state; the objects stay in the list until the next advance erases
  // them.
  for (size_t i = 0; i < sequences_.size(); ++i) sequences_[i]->kill();
}

size_t Tweens::activeCount() const {
  // Counted by state, since ended sequences can still be in the list.
  return static_cast<size_t>(std::count_if(sequences_.begin(), sequences_.end(),
                                           [](const std::unique_ptr<Sequence>& s) { return s->isActive(); }));
}

}  // namespace ink
