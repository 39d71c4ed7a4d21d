#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ink::synth {

inline constexpr int kRate = 44100;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

/// Attack-decay-sustain-release gain shape; times in seconds, sustain a level in 0..1.
struct Adsr {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.05f;
  /// Gain at `t` seconds of a note released at `held` seconds: 0 before the start and once released.
  [[nodiscard]] float gain(float t, float held) const;
};

/// One synthesised voice: an oscillator with pitch glide, vibrato, tremolo, envelope and filters.
struct Tone {
  Wave wave = Wave::Sine;
  /// Hz at the start; for Noise, the rate of new random values (0 or >= the sample rate: white noise).
  float freq = 440;
  /// Hz reached after `glide` seconds, exponentially; 0 keeps `freq`.
  float freqEnd = 0;
  /// Seconds the glide takes; 0 glides over the whole tone.
  float glide = 0;
  /// Seconds before the release starts; the tone lasts held + env.release.
  float held = 0.1f;
  Adsr env;
  float gain = 0.5f;
  /// Pulse width of the square wave.
  float duty = 0.5f;
  float vibratoHz = 0;
  float vibratoCents = 0;
  float tremoloHz = 0;
  /// 0..1: how far the tremolo dips the gain.
  float tremoloDepth = 0;
  /// Low-pass cutoff in Hz swept to `cutoffEnd` over the tone; 0 leaves the tone unfiltered.
  float cutoff = 0;
  float cutoffEnd = 0;
  /// Q of the low-pass: 0.707 is flat, higher rings at the cutoff ("wah").
  float resonance = 0.707f;
  /// One-pole high-pass in Hz; 0 is off.
  float highPass = 0;
  uint32_t seed = 1;

  [[nodiscard]] float seconds() const { return held + env.release; }
};

/// Renders `tone` as mono samples at `rate`.
[[nodiscard]] std::vector<float> render(const Tone& tone, int rate = kRate);

/// Adds `src` times `gain` into `dst` from sample `at`. With `wrap` what passes the end continues at
/// the start (so loops stay seamless); without it `dst` grows to fit.
void mix(std::vector<float>& dst, const std::vector<float>& src, size_t at, float gain = 1, bool wrap = false);

/// MIDI note number (69 = A4 = 440 Hz) to Hz; fractional notes bend.
[[nodiscard]] float midiToHz(float note);

/// Samples in `beats` at `bpm`.
[[nodiscard]] size_t beatsToSamples(float beats, float bpm, int rate = kRate);

/// One note of a sequence: start and length in beats, pitch as a MIDI note number.
struct Note {
  float beat = 0;
  float beats = 1;
  float pitch = 60;
  float velocity = 1;
};

/// Plays `notes` on `instrument` (its freq and held set per note, its glide ratio kept) into `dst` at
/// `bpm`. With `wrap`, tails past the end of `dst` continue at its start. Equal notes sound the same,
/// noise included, as a drum machine's hits do.
void sequence(std::vector<float>& dst, const Tone& instrument, const std::vector<Note>& notes, float bpm, bool wrap,
              int rate = kRate);

/// One-pole filters over a whole buffer. `circular` treats the buffer as a loop (state carried
/// from its end into its start), so a seamless loop stays seamless.
void lowPass(std::vector<float>& buf, float cutoff, bool circular, int rate = kRate);
void highPass(std::vector<float>& buf, float cutoff, bool circular, int rate = kRate);

/// Ramps the first and last `seconds` from and to silence (no click at start or end).
void fadeEdges(std::vector<float>& buf, float seconds, int rate = kRate);
[[nodiscard]] float peak(const std::vector<float>& buf);
/// Scales so that the loudest sample is `target` (a silent buffer stays silent).
void normalize(std::vector<float>& buf, float target);

}  // namespace ink::synth
