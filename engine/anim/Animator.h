#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ink {

/// One named animation: a length and what it does to the animated object at a time t in [0, length].
/// Scene data builds clips from picture frames or transform keys (see the helpers in Animator.cpp).
struct AnimClip {
  std::string name;
  float length = 1;
  bool loop = false;
  std::function<void(Object& target, float t)> apply;
};

/// Plays named clips on its object, one at a time ("idle", "hit1", "doudong", ...).
class Animator : public Component {
 public:
  void addClip(AnimClip clip);
  [[nodiscard]] bool hasClip(std::string_view name) const;
  /// Starts `name` from its beginning; `loop` overrides the clip's own setting.
  void play(std::string_view name, bool loop);
  void stop();
  [[nodiscard]] const std::string& current() const { return current_; }
  [[nodiscard]] bool isPlaying() const { return playing_; }
  /// Runs when a clip that does not loop reaches its end.
  std::function<void(const std::string& clip)> onComplete;

  /// A clip that shows picture frames (sprite names of the object's SpriteRenderer) at `fps`.
  static AnimClip frames(std::string name, std::vector<std::string> sprites, float fps, bool loop);

 protected:
  void update(float dt) override;

 private:
  std::vector<AnimClip> clips_;
  std::string current_;
  float time_ = 0;
  bool loop_ = false;
  bool playing_ = false;
};

}  // namespace ink
