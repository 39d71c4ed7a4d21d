/*
 * Sends generated sine waves through the limiter, which changes the samples in place, and checks
 * their peaks and the gain left afterwards. Buffers are interleaved stereo, so the frame count
 * passed is half the number of samples.
 */
#include "engine/audio/Limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ink {
namespace {

constexpr int kRate = 44100;

// Stereo frames of a 440 Hz sine of `amplitude`, both channels alike.
std::vector<float> sine(float amplitude, float seconds) {
  std::vector<float> out;
  for (int i = 0; i < int(seconds * kRate); ++i) {
    float v = amplitude * std::sin(2.0f * 3.14159265f * 440.0f * float(i) / kRate);
    out.push_back(v);
    out.push_back(v);
  }
  return out;
}

float peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

TEST(Limiter, QuietMaterialPassesUntouched) {
  Limiter limiter(kRate);
  std::vector<float> quiet = sine(0.5f, 0.2f);
  const std::vector<float> original = quiet;
  limiter.process(quiet.data(), int(quiet.size() / 2), 2);
  EXPECT_EQ(quiet, original);
  EXPECT_FLOAT_EQ(limiter.gain(), 1);
}

TEST(Limiter, ASumPastFullScaleNeverPassesTheThresholdAndTheGainRecoversAfter) {
  Limiter limiter(kRate);
  std::vector<float> loud = sine(3.0f, 0.3f);
  limiter.process(loud.data(), int(loud.size() / 2), 2);
  EXPECT_LE(peak(loud), limiter.threshold() + 1e-6f);
  EXPECT_GT(peak(loud), limiter.threshold() * 0.99f) << "limited to the threshold, not far below it";
  // A peak of 3 held to a threshold of 1 needs a gain of about 0.33.
  EXPECT_LT(limiter.gain(), 0.4f);

  // A second of quiet afterwards comes back to full level.
  std::vector<float> after = sine(0.3f, 1.0f);
  limiter.process(after.data(), int(after.size() / 2), 2);
  EXPECT_GT(limiter.gain(), 0.99f);
  // Looks only at the last tenth of a second, 4410 frames or 8820 samples, because the earlier
  // ones may still be quieter while the gain recovers.
  EXPECT_NEAR(peak(std::vector<float>(after.end() - kRate / 10 * 2, after.end())), 0.3f, 0.01f);
}

}  // namespace
}  // namespace ink
