/*
 * Turns elapsed time into poses: a clip is a function of time that writes straight to the animated
 * object, and the playback code only decides which time to pass it. The static builders bake
 * pictures or keys into such a function; shake makes its keys and hands them to the key builder.
 * Playback remembers the current clip by name and looks it up again on each update, so a clip must
 * be added before it is played.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/app/Log.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace ink {
namespace {

// Frame steps summed in double land within this of the clip length they aim at.
constexpr double kEpsilon = 1e-6;

Vec3 lerp(Vec3 a, Vec3 b, float u) { return a + (b - a) * u; }
float lerp(float a, float b, float u) { return a + (b - a) * u; }

// The keyed values of one channel, by time.
template <class T>
struct Track {
  std::vector<std::pair<float, T>> keys;

  // Needs at least one key, in ascending time order; callers check for the empty track and the key
  // builder sorts.
  [[nodiscard]] T sample(float t) const {
    if (t <= keys.front().first) return keys.front().second;
    if (t >= keys.back().first) return keys.back().second;
    // The two guards above leave t strictly inside the track, so this first key later than t has a
    // predecessor. With keys at 0 and 2, t = 0.5 blends a quarter of the way.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const auto& k) { return v < k.first; });
    auto prev = next - 1;
    const float span = next->first - prev->first;
    return span > 0 ? lerp(prev->second, next->second, (t - prev->first) / span) : next->second;
  }
};

}  // namespace

void Animator::addClip(AnimClip clip) {
  auto same = std::find_if(clips_.begin(), clips_.end(), [&](const AnimClip& c) { return c.name == clip.name; });
  // Replacing in place keeps names unique; if the clip is playing, the next update applies the new
  // one at the time already reached.
  if (same != clips_.end()) {
    *same = std::move(clip);
  } else {
    clips_.push_back(std::move(clip));
  }
}

bool Animator::hasClip(std::string_view name) const {
  return std::any_of(clips_.begin(), clips_.end(), [&](const AnimClip& c) { return c.name == name; });
}

void Animator::play(std::string_view name, bool loop) {
  auto clip = std::find_if(clips_.begin(), clips_.end(), [&](const AnimClip& c) { return c.name == name; });
  if (clip == clips_.end()) {
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
      warned_.emplace_back(name);
      Log::warning("ANIM", "\"" + object().name() + "\" has no animation \"" + std::string(name) +
                               "\"; add the clip to the Animator in its template");
    }
    // An unknown name leaves the clip that is playing untouched.
    return;
  }
  current_ = clip->name;
  time_ = 0;
  loop_ = loop;
  playing_ = true;
  // The first pose shows in this frame already, not one update later.
  if (clip->apply) clip->apply(object(), 0);
}

void Animator::stop() {
  playing_ = false;
  current_.clear();
}

void Animator::update(float dt) {
  if (!playing_) return;
  auto clip = std::find_if(clips_.begin(), clips_.end(), [&](const AnimClip& c) { return c.name == current_; });
  if (clip == clips_.end()) {
    playing_ = false;
    return;
  }
  time_ += dt;
  if (loop_) {
    // Carries the overshoot into the next pass: 0.52 s in a 0.5 s clip becomes 0.02. A clip
    // without length stays at 0, as fmod by zero gives NaN.
    time_ = clip->length > 0 ? std::fmod(time_, double(clip->length)) : 0;
    // A sum just short of the end counts as the new pass's start, so it shows the first pose, not
    // the last.
    if (double(clip->length) - time_ <= kEpsilon) time_ = 0;
    if (clip->apply) clip->apply(object(), float(time_));
    return;
  }
  if (time_ < double(clip->length) - kEpsilon) {
    if (clip->apply) clip->apply(object(), float(time_));
    return;
  }
  if (clip->apply) clip->apply(object(), clip->length);
  // Cleared before the handler runs, so that a play() made there is not undone. current_ keeps the
  // finished name.
  playing_ = false;
  // The handler may start another clip; it gets its own copy of the finished name.
  const std::string finished = current_;
  if (onComplete) onComplete(finished);
}

AnimClip Animator::frames(std::string name, std::vector<std::string> sprites, float fps, bool loop) {
  const float length = fps > 0 ? float(sprites.size()) / fps : 0;
  auto pictures = std::make_shared<const std::vector<std::string>>(std::move(sprites));
  return {std::move(name), length, loop, [pictures, fps](Object& target, float t) {
            if (pictures->empty()) return;
            auto* renderer = target.getComponent<SpriteRenderer>();
            if (!renderer) return;
            // The small bias keeps t = k / fps on frame k despite float rounding.
            const auto index = size_t(std::max(0.0f, std::floor(t * fps + 1e-4f)));
            // At t = length the index is one past the end (4 pictures at 8 fps: 0.5 * 8 = 4), so
            // it is held on the last picture.
            renderer->sprite = (*pictures)[std::min(index, pictures->size() - 1)];
          }};
}

AnimClip Animator::keys(std::string name, float length, bool loop, std::vector<TransformKey> keys) {
  // Stable, so keys sharing a time keep their given order and make a jump between their values.
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  struct Tracks {
    Track<Vec3> position, scale;
    Track<float> rotation;
  };
  auto tracks = std::make_shared<Tracks>();
  for (const TransformKey& k : keys) {
    // Each channel gets its own track, so a key that lacks a channel does not interrupt that
    // channel's interpolation.
    if (k.position) tracks->position.keys.emplace_back(k.time, *k.position);
    if (k.rotation) tracks->rotation.keys.emplace_back(k.time, *k.rotation);
    if (k.scale) tracks->scale.keys.emplace_back(k.time, *k.scale);
  }
  return {std::move(name), length, loop, [tracks](Object& target, float t) {
            if (!tracks->position.keys.empty()) target.setLocalPosition(tracks->position.sample(t));
            if (!tracks->rotation.keys.empty()) target.setLocalRotation(tracks->rotation.sample(t));
            if (!tracks->scale.keys.empty()) target.setLocalScale(tracks->scale.sample(t));
          }};
}

AnimClip Animator::shake(std::string name, float length, bool loop, Vec3 rest, float amplitude, float degrees,
                         float frequency) {
  // Whole swings only, so the motion ends where it began: 0.4 s at 9 a second is 3.6, rounded to 4
  // swings with quarters of 0.025 s.
  const int swings = std::max(1, int(std::lround(length * frequency)));
  const float quarter = length / float(swings) / 4;
  std::vector<TransformKey> k;
  for (int i = 0; i < swings; ++i) {
    const float t0 = float(i) * 4 * quarter;
    k.push_back({t0, rest, 0.0f, {}});
    k.push_back({t0 + quarter, rest + Vec3{amplitude, 0, 0}, degrees, {}});
    k.push_back({t0 + 2 * quarter, rest, 0.0f, {}});
    k.push_back({t0 + 3 * quarter, rest - Vec3{amplitude, 0, 0}, -degrees, {}});
  }
  // Without this key the last swing would hold its left extreme until the end.
  k.push_back({length, rest, 0.0f, {}});
  // With no tilt the rotation is left unkeyed, so the clip does not force the object's own
  // rotation to 0.
  if (degrees == 0) {
    for (auto& key : k) key.rotation.reset();
  }
  return keys(std::move(name), length, loop, std::move(k));
}

}  // namespace ink
