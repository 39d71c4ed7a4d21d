/*
 * Scales each frame by one gain shared by its channels, which keeps the balance between them; the
 * gain carries over between calls.
 */
#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace ink {

Limiter::Limiter(int sampleRate, float threshold, float releaseSeconds)
    : threshold_(threshold),
      recovery_(1.0f - std::exp(-1.0f / (std::max(1e-3f, releaseSeconds) * float(std::max(1, sampleRate))))) {}

void Limiter::process(float* samples, int frames, int channels) {
  for (int f = 0; f < frames; ++f) {
    float* frame = samples + static_cast<long>(f) * channels;
    float peak = 0;
    for (int c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(frame[c]));
    gain_ += (1.0f - gain_) * recovery_;
    // Tested after the recovery step, so recovery cannot overshoot. With threshold 0.89, a peak of
    // 1.78 sets gain 0.5.
    if (peak * gain_ > threshold_) gain_ = threshold_ / peak;
    if (gain_ < 1.0f) {
      for (int c = 0; c < channels; ++c) frame[c] *= gain_;
    }
  }
}

}  // namespace ink
