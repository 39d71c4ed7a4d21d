/*
 * Checks the generated game clips by measurement: peak level, steps between neighbouring samples,
 * RMS loudness and the rate of sign changes. The tests share one clip map, built on first use and
 * only read afterwards, so they can run in any order or alone. Level and edge checks look at
 * single clips, while the last two tests compare clips pairwise to keep them distinguishable.
 */
#include "scene/Sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Clips = std::map<std::string, std::shared_ptr<ink::AudioClip>>;

// These two lists plus "line" must name the whole map: 2 + 9 + 1 = 12 entries. The first test
// compares that total with the map's size, so a clip added to the game fails there until it is
// listed here.
const char* const kMusic[] = {"mainBgm", "battleBgm"};
const char* const kEffects[] = {"btn",     "win",     "lose",      "beeOut",  "beeHit",
                                "popoOut", "popoBom", "ballonBom", "stonBom"};

// The static local is built once and lives until exit, which keeps the references handed out by
// samples() valid across tests.
const Clips& clips() {
  static const Clips c = scene::makeGameClips();
  return c;
}

const std::vector<float>& samples(const std::string& name) { return clips().at(name)->samples; }

float maxStep(const std::vector<float>& s) {
  float m = 0;
  for (size_t i = 1; i < s.size(); ++i) m = std::max(m, std::fabs(s[i] - s[i - 1]));
  return m;
}

// Covers the half-open range [from, to). The range must not be empty, since its length is the
// divisor.
float rms(const std::vector<float>& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
  return float(std::sqrt(sum / double(to - from)));
}

// Zero counts as positive here. A pure tone crosses twice per cycle, so 440 Hz gives about 880.
// The fixed 44100 matches the sample rate the first test requires.
float crossingsPerSecond(const std::vector<float>& s) {
  int n = 0;
  for (size_t i = 1; i < s.size(); ++i) {
    if ((s[i] >= 0) != (s[i - 1] >= 0)) ++n;
  }
  return float(n) * 44100.0f / float(s.size());
}

TEST(GameClips, EveryNameTheSceneAssignsIsAnAudibleMonoClip) {
  std::vector<std::string> names(std::begin(kMusic), std::end(kMusic));
  names.insert(names.end(), std::begin(kEffects), std::end(kEffects));
  names.push_back("line");
  EXPECT_EQ(clips().size(), names.size());
  for (const std::string& name : names) {
    ASSERT_TRUE(clips().contains(name)) << name;
    const auto& clip = *clips().at(name);
    EXPECT_EQ(clip.name, name);
    EXPECT_EQ(clip.sampleRate, 44100) << name;
    ASSERT_FALSE(clip.samples.empty()) << name;
    float p = 0;
    for (float v : clip.samples) p = std::max(p, std::fabs(v));
    EXPECT_LE(p, 0.8f) << name;
    EXPECT_GT(p, 0.2f) << name << " is too quiet to hear";
  }
}

TEST(GameClips, EffectsStartAndEndInSilence) {
  // A sound that starts or stops away from zero clicks.
  for (const char* name : kEffects) {
    const auto& s = samples(name);
    EXPECT_NEAR(s.front(), 0, 1e-4f) << name;
    EXPECT_NEAR(s.back(), 0, 1e-4f) << name;
    EXPECT_LT(std::max(std::fabs(s[1]), std::fabs(s[s.size() - 2])), 0.01f) << name;
    EXPECT_LT(clips().at(name)->seconds(), 2.0f) << name;
  }
}

TEST(GameClips, MusicLoopsAreSeamless) {
  for (const char* name : kMusic) {
    const auto& s = samples(name);
    const float seconds = clips().at(name)->seconds();
    EXPECT_GE(seconds, 8) << name;
    EXPECT_LE(seconds, 12.5f) << name;
    const size_t n = s.size();
    // Played in a loop, the sample after the last is the first: it must continue the wave's course.
    const float predicted = 2 * s[n - 1] - s[n - 2];
    // The prediction extends the last step in a straight line: ending on 0.010, 0.012 predicts
    // 0.014, so a first sample of 0.020 passes and 0.030 fails.
    EXPECT_LT(std::fabs(s[0] - predicted), 0.01f) << name;
    EXPECT_LT(std::fabs(s[0] - s[n - 1]), 0.01f) << name;
    // And the first start does not click either.
    EXPECT_LT(std::fabs(s[0]), 0.01f) << name;
  }
  EXPECT_NE(clips().at("mainBgm")->samples.size(), clips().at("battleBgm")->samples.size());
}

TEST(GameClips, DrawingLoopIsSeamless) {
  const auto& s = samples("line");
  const size_t n = s.size();
  EXPECT_NEAR(clips().at("line")->seconds(), 0.5f, 0.1f);
  // The hiss is noise: its seam must look like any other step of it, and carry no fade dip.
  EXPECT_LE(std::fabs(s[0] - s[n - 1]), maxStep(s));
  // 441 samples are 10 ms at 44100 Hz.
  const size_t edge = 441;
  const float whole = rms(s, 0, n);
  EXPECT_GT(rms(s, 0, edge), 0.4f * whole);
  EXPECT_GT(rms(s, n - edge, n), 0.4f * whole);
}

TEST(GameClips, NoTwoClipsSoundAlike) {
  // Compared on their common length at equal loudness: the same sound under two names differs by ~0.
  for (auto a = clips().begin(); a != clips().end(); ++a) {
    for (auto b = std::next(a); b != clips().end(); ++b) {
      const auto& x = a->second->samples;
      const auto& y = b->second->samples;
      const size_t n = std::min(x.size(), y.size());
      const float rx = rms(x, 0, n), ry = rms(y, 0, n);
      double diff = 0;
      // Dividing by RMS gives both clips unit power, so the mean squared difference equals 2 - 2 *
      // correlation: 0 for identical shapes, about 2 for unrelated ones. The 0.5 limit therefore
      // demands a correlation below 0.75.
      for (size_t i = 0; i < n; ++i) diff += std::pow(double(x[i]) / rx - double(y[i]) / ry, 2);
      EXPECT_GT(diff / double(n), 0.5) << a->first << " vs " << b->first;
    }
  }
}

TEST(GameClips, EffectsDifferInLengthOrBrightness) {
  std::vector<std::string> names(std::begin(kEffects), std::end(kEffects));
  names.push_back("line");
  for (size_t i = 0; i < names.size(); ++i) {
    for (size_t j = i + 1; j < names.size(); ++j) {
      const auto& a = *clips().at(names[i]);
      const auto& b = *clips().at(names[j]);
      // Relative to the longer clip: 0.5 s against 0.4 s gives 0.2, which is enough without any
      // difference in brightness.
      const float lengths = std::fabs(a.seconds() - b.seconds()) / std::max(a.seconds(), b.seconds());
      const float za = crossingsPerSecond(a.samples), zb = crossingsPerSecond(b.samples);
      const float brightness = std::fabs(za - zb) / std::max(za, zb);
      EXPECT_TRUE(lengths > 0.15f || brightness > 0.25f) << names[i] << " vs " << names[j];
    }
  }
}

}  // namespace
