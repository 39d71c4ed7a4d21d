#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ink {

/// One named animation: a length and what it does to the animated object at a time t in [0, length].
/// Scene data builds clips from picture frames or transform keys (the static helpers of Animator).
struct AnimClip {
  std::string name;
  float length = 1;
  bool loop = false;
  std::function<void(Object& target, float t)> apply;
};

/// The pose of a transform clip at `time` seconds; a channel left empty is not keyed by this key.
struct TransformKey {
  float time = 0;
  std::optional<Vec3> position;
  /// Degrees.
  std::optional<float> rotation;
  std::optional<Vec3> scale;
};

/// Plays named clips on its object, one at a time ("idle", "hit1", "doudong", ...).
class Animator : public Component {
 public:
  void addClip(AnimClip clip);
  [[nodiscard]] bool hasClip(std::string_view name) const;
  /// Starts `name` from its beginning; `loop` overrides the clip's own setting.
  void play(std::string_view name, bool loop);
  /// Stops without completing; the object keeps its last pose.
  void stop();
  /// Changes the looping of the clip that plays: one that stops looping completes at the end of its pass.
  void setLoop(bool loop) { loop_ = loop; }
  [[nodiscard]] const std::string& current() const { return current_; }
  [[nodiscard]] bool isPlaying() const { return playing_; }
  /// Runs when a clip that does not loop reaches its end.
  std::function<void(const std::string& clip)> onComplete;

  /// A clip that shows picture frames (sprite names of the object's SpriteRenderer) at `fps`.
  static AnimClip frames(std::string name, std::vector<std::string> sprites, float fps, bool loop);
  /// A clip that moves the object's local position, rotation and scale linearly between `keys`
  /// (held before the first and after the last key of each channel). Keys need not be sorted.
  static AnimClip keys(std::string name, float length, bool loop, std::vector<TransformKey> keys);
  /// A trembling about the local position `rest`: `frequency` side-to-side swings a second of
  /// `amplitude` units and `degrees` of tilt, back at rest at both ends so that it loops seamlessly.
  static AnimClip shake(std::string name, float length, bool loop, Vec3 rest, float amplitude, float degrees,
                        float frequency);

 protected:
  void update(float dt) override;

 private:
  std::vector<AnimClip> clips_;
  std::string current_;
  // Double, so that many float frame steps land on the clip's end on the frame that reaches it.
  double time_ = 0;
  bool loop_ = false;
  bool playing_ = false;
  // Unknown clip names already warned about, so a hit that repeats logs once.
  std::vector<std::string> warned_;
};

}  // namespace ink
