#pragma once

namespace ink {

/// A peak limiter for an interleaved float stream: a frame whose loudest channel would pass
/// `threshold` is scaled down to it at once (no overshoot, ever); the gain then recovers toward 1
/// over about `releaseSeconds`. Quiet material passes untouched.
class Limiter {
 public:
  Limiter(int sampleRate, float threshold = 0.89f, float releaseSeconds = 0.15f);

  /// Limits `frames` frames of `channels` samples each, in place.
  void process(float* samples, int frames, int channels);
  /// The gain applied to the last frame (1 when nothing was limited).
  [[nodiscard]] float gain() const { return gain_; }
  [[nodiscard]] float threshold() const { return threshold_; }

 private:
  float threshold_;
  // Share of the distance to unity gain recovered per frame.
  float recovery_;
  float gain_ = 1;
};

}  // namespace ink
