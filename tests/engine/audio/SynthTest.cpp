/*
 * Checks the synthesizer by measuring the sample buffers it produces. Zero crossings give the
 * pitch of a buffer, and a single-frequency transform gives the strength of one component, so
 * filters can be judged by the ratio of output to input. Most tones come from a helper with a flat
 * envelope, which makes length and level predictable. The tests climb from the envelope alone
 * through rendering and filtering to mixing, sequencing and finishing a buffer.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace ink::synth {
namespace {

// Sign changes a second: twice the frequency of a clean periodic wave.
float crossingsPerSecond(const std::vector<float>& s, size_t from, size_t to) {
  int n = 0;
  for (size_t i = from + 1; i < to; ++i) {
    if ((s[i] >= 0) != (s[i - 1] >= 0)) ++n;
  }
  return float(n) * float(kRate) / float(to - from);
}

// Amplitude of the `freq` component (Goertzel), past the first 50 ms where filters settle.
float amplitudeAt(const std::vector<float>& s, float freq) {
  // 50 ms of samples, so the buffer must be longer than that.
  const size_t from = kRate / 20;
  const double w = 2 * 3.14159265358979 * freq / kRate;
  double s1 = 0, s2 = 0;
  for (size_t i = from; i < s.size(); ++i) {
    const double s0 = s[i] + 2 * std::cos(w) * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  const double power = s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2;
  // A sine of amplitude A over N samples gives a magnitude near A * N / 2, hence the factor 2 / N.
  return float(2 * std::sqrt(power) / double(s.size() - from));
}

Tone steady(Wave wave, float freq, float seconds) {
  Tone t;
  t.wave = wave;
  t.freq = freq;
  t.held = seconds;
  // No attack, decay or release: the tone is at full level throughout and exactly `seconds` long.
  t.env = {0, 0, 1, 0};
  return t;
}

TEST(Adsr, GainFollowsItsFourStages) {
  const Adsr env{0.1f, 0.2f, 0.5f, 0.4f};
  struct Case {
    float t, held, gain;
  };
  // The release falls along a square: 0.2 s into the 0.4 s release, half is left, so the gain is
  // 0.5 * 0.5 * 0.5 = 0.125 where a straight line would give 0.25.
  const Case cases[] = {
      {-0.01f, 1, 0},  {0, 1, 0},        {0.05f, 1, 0.5f}, {0.1f, 1, 1},     {0.3f, 1, 0.5f}, {0.9f, 1, 0.5f},
      {1.2f, 1, 0.125f},                 {1.4f, 1, 0},     {2.0f, 1, 0},
      // Released during the attack: the release starts from the level reached, not from the sustain.
      {0.05f, 0.05f, 0.5f},              {0.25f, 0.05f, 0.125f},
  };
  for (const Case& c : cases) EXPECT_NEAR(env.gain(c.t, c.held), c.gain, 1e-4f) << "t=" << c.t << " held=" << c.held;
}

TEST(Adsr, NeverJumps) {
  // A jump in the gain is a click; sampled at the audio rate no step may be large.
  const Adsr env{0.01f, 0.1f, 0.6f, 0.05f};
  // Releases during the attack, during the decay and during the sustain, in that order.
  for (float held : {0.005f, 0.05f, 0.3f}) {
    float prev = 0;
    // Half a second outlasts the longest hold plus release, 0.35 s, so the end of the release is
    // checked too.
    for (int i = 0; i < kRate / 2; ++i) {
      const float g = env.gain(float(i) / kRate, held);
      ASSERT_LT(std::fabs(g - prev), 0.01f) << "held=" << held << " sample " << i;
      prev = g;
    }
  }
}

TEST(SynthRender, WavesSoundAtTheirPitchForTheirLength) {
  for (Wave wave : {Wave::Sine, Wave::Square, Wave::Triangle, Wave::Saw}) {
    const auto s = render(steady(wave, 440, 0.5f));
    ASSERT_EQ(s.size(), size_t(kRate / 2)) << int(wave);
    EXPECT_NEAR(crossingsPerSecond(s, 0, s.size()), 880, 15) << int(wave);
    EXPECT_LE(peak(s), 0.5f * 1.1f) << int(wave);
  }
}

TEST(SynthRender, GlideMovesThePitch) {
  Tone t = steady(Wave::Sine, 220, 1);
  t.freqEnd = 880;
  const auto s = render(t);
  const size_t tenth = s.size() / 10;
  const float early = crossingsPerSecond(s, 0, tenth);
  const float late = crossingsPerSecond(s, s.size() - tenth, s.size());
  // The glide is exponential, 220 * 4^x for x from 0 to 1. The first tenth averages near x = 0.05,
  // about 236 Hz or 472 crossings; the last near 0.95, about 821 Hz or 1642 crossings.
  EXPECT_NEAR(early, 2 * 220 * std::pow(4.0f, 0.05f), 30);
  EXPECT_NEAR(late, 2 * 880 * std::pow(4.0f, -0.05f), 40);

  // A glide shorter than the tone holds its end pitch afterwards.
  t.glide = 0.2f;
  const auto held = render(t);
  EXPECT_NEAR(crossingsPerSecond(held, held.size() / 2, held.size()), 1760, 20);
}

TEST(SynthRender, NoiseIsRepeatableBySeed) {
  Tone t = steady(Wave::Noise, 0, 0.05f);
  const auto a = render(t);
  EXPECT_EQ(a, render(t));
  t.seed = 2;
  EXPECT_NE(a, render(t));
}

TEST(SynthFilter, FiltersKeepTheirBandAndCutTheOther) {
  auto twoSines = [](float low, float high) {
    std::vector<float> s = render(steady(Wave::Sine, low, 0.5f));
    mix(s, render(steady(Wave::Sine, high, 0.5f)), 0);
    return s;
  };
  Tone saw = steady(Wave::Saw, 220, 0.5f);
  struct Case {
    const char* name;
    std::vector<float> input;
    // Takes its buffer by value, so the case's input stays unfiltered as the reference.
    std::function<std::vector<float>(std::vector<float>)> filter;
    float kept, cut;
  };
  const Case cases[] = {
      {"lowPass", twoSines(100, 5000), [](std::vector<float> s) { lowPass(s, 300, false); return s; }, 100, 5000},
      {"highPass", twoSines(100, 10000), [](std::vector<float> s) { highPass(s, 3000, false); return s; }, 10000, 100},
      // The tone's own resonant low-pass: the fundamental stays, the fifth harmonic goes.
      {"Tone::cutoff", render(saw), [saw](std::vector<float>) mutable { saw.cutoff = 300; return render(saw); }, 220,
       1100},
  };
  for (const Case& c : cases) {
    const auto out = c.filter(c.input);
    // Ratios to the input cancel the source's own spectrum, in which a saw's fifth harmonic is
    // already weaker than its fundamental.
    EXPECT_GT(amplitudeAt(out, c.kept) / amplitudeAt(c.input, c.kept), 0.7f) << c.name;
    EXPECT_LT(amplitudeAt(out, c.cut) / amplitudeAt(c.input, c.cut), 0.2f) << c.name;
  }
}

TEST(SynthFilter, CircularFilteringMatchesALoopPlayedTwice) {
  // A loop filtered circularly must equal the second pass of the loop filtered as it would play.
  const auto loop = render(steady(Wave::Noise, 0, 0.1f));
  // The second copy starts with the filter state the first one left behind, which is the state
  // circular filtering has to reach.
  std::vector<float> twice = loop;
  twice.insert(twice.end(), loop.begin(), loop.end());
  for (auto filter : {&lowPass, &highPass}) {
    auto circular = loop;
    filter(circular, 800, true, kRate);
    auto played = twice;
    // Default arguments don't apply through a function pointer, so the rate is passed explicitly.
    filter(played, 800, false, kRate);
    for (size_t i = 0; i < loop.size(); i += 97) ASSERT_NEAR(circular[i], played[loop.size() + i], 1e-3f) << i;
  }
}

TEST(SynthMix, AddsGrowsOrWraps) {
  std::vector<float> grown = {1, 1, 1, 1};
  // Offset 3, gain 2: index 3 becomes 1 + 2, and 4 and 6 extend the buffer.
  mix(grown, {1, 2, 3}, 3, 2);
  EXPECT_EQ(grown, (std::vector<float>{1, 1, 1, 3, 4, 6}));

  std::vector<float> wrapped = {0, 0, 0, 0};
  // Samples land on indices 3, 0 and 1, and the length stays 4.
  mix(wrapped, {1, 2, 3}, 3, 1, true);
  EXPECT_EQ(wrapped, (std::vector<float>{2, 3, 0, 1}));
}

TEST(SynthSequence, NotesStartOnTheirBeatsAndTailsWrapInLoops) {
  Tone pluck = steady(Wave::Sine, 440, 0.1f);
  // With zero sustain the note dies out about 0.2 s after its start, even while held.
  pluck.env = {0.001f, 0.2f, 0, 0.1f};
  std::vector<float> bar(beatsToSamples(4, 120));
  ASSERT_EQ(bar.size(), size_t(2 * kRate));
  // At 120 beats a minute, beat 3.9 falls at 1.95 s of a 2 s bar, so roughly 0.15 s of decay wraps
  // to the front.
  sequence(bar, pluck, {{1, 0.5f, 69, 1}, {3.9f, 0.5f, 69, 1}}, 120, true);

  const size_t beat = size_t(kRate / 2);
  for (size_t i = 8000; i < beat; ++i) {
    ASSERT_EQ(bar[i], 0.0f) << "nothing sounds between the wrapped tail and beat 1: " << i;
  }
  float afterOnset = 0;
  for (size_t i = beat; i < beat + 2000; ++i) afterOnset = std::max(afterOnset, std::fabs(bar[i]));
  EXPECT_GT(afterOnset, 0.2f);
  float wrappedTail = 0;
  for (size_t i = 0; i < 2000; ++i) wrappedTail = std::max(wrappedTail, std::fabs(bar[i]));
  EXPECT_GT(wrappedTail, 0.05f) << "the note on beat 3.9 rings on into the loop's start";
}

TEST(SynthEdges, FadeSilencesBothEndsAndKeepsTheMiddle) {
  std::vector<float> s(1000, 0.5f);
  fadeEdges(s, 100.0f / kRate);
  EXPECT_EQ(s.front(), 0.0f);
  EXPECT_EQ(s.back(), 0.0f);
  // Halfway up the 100-sample fade, so half of 0.5.
  EXPECT_NEAR(s[50], 0.25f, 1e-6f);
  EXPECT_EQ(s[500], 0.5f);

  normalize(s, 0.8f);
  EXPECT_FLOAT_EQ(peak(s), 0.8f);
  std::vector<float> silent(10, 0.0f);
  // A peak of 0 gives no scale factor; the buffer must stay silent rather than fill with NaN.
  normalize(silent, 0.8f);
  EXPECT_EQ(peak(silent), 0.0f);
}

}  // namespace
}  // namespace ink::synth
