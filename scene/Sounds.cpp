// The game's sounds, synthesised: two music loops, the drawing hiss loop and the one-shot effects.
#include "scene/Sounds.h"

#include <cmath>
#include <future>
#include <vector>

#include "engine/audio/Synth.h"

namespace scene {
namespace {

using ink::synth::Adsr;
using ink::synth::Note;
using ink::synth::Tone;
using ink::synth::Wave;
using Samples = std::vector<float>;

// Peak level that the music and the one-shots are scaled to. Tone gains therefore set only the
// balance between voices inside one clip, not how loud that clip is against the others.
constexpr float kPeak = 0.7f;
// In seconds. It is longer than the attacks of many effects, some as short as 0.0005 s, so raising
// it softens their onsets as well.
constexpr float kEdgeFade = 0.005f;
// Drum notes start their sine here (C3) and glide down, so the kick thumps without booming.
constexpr float kKickPitch = 48;

// The clip must carry the same rate that the samples were rendered at, or it would play at the
// wrong speed and pitch. The samples come by value so that callers can move them in without a
// copy.
std::shared_ptr<ink::AudioClip> makeClip(const char* name, Samples samples) {
  auto c = std::make_shared<ink::AudioClip>();
  c->name = name;
  c->sampleRate = ink::synth::kRate;
  c->samples = std::move(samples);
  return c;
}

// One-shots end on silence at both edges so that starting or cutting them never clicks.
Samples finishOneShot(Samples s) {
  ink::synth::normalize(s, kPeak);
  ink::synth::fadeEdges(s, kEdgeFade);
  return s;
}

// Renders one tone and mixes it in at a start time, which must not be negative because it is cast
// to an unsigned sample index. The effects start from an empty buffer, so its length comes from
// the tones added.
void add(Samples& dst, const Tone& tone, float atSeconds) {
  ink::synth::mix(dst, ink::synth::render(tone), size_t(atSeconds * ink::synth::kRate));
}

// A sine gliding from `from` to `to` Hz over `glide` seconds, held `held` seconds.
Tone sweep(float from, float to, float glide, float held, Adsr env, float gain) {
  Tone t;
  t.freq = from;
  t.freqEnd = to;
  t.glide = glide;
  t.held = held;
  t.env = env;
  t.gain = gain;
  return t;
}

// The pitch stops falling at 80% of the length, leaving the tail on the low note. kick(170, 48,
// 0.2f, ...) drops to 48 Hz within 0.16 s while its level decays over 0.2 s.
Tone kick(float from, float to, float seconds, float gain) {
  return sweep(from, to, seconds * 0.8f, seconds, {0.001f, seconds, 0, 0.01f}, gain);
}

// With sustain at 0 the whole sound is the decay. Callers that replace env afterwards keep the
// held time given here, so the two should stay in step.
Tone noiseBurst(float seconds, float gain, float lowPass, float highPass) {
  Tone t;
  t.wave = Wave::Noise;
  t.freq = 0;
  t.held = seconds;
  t.env = {0.0008f, seconds, 0, 0.01f};
  t.gain = gain;
  t.cutoff = lowPass;
  t.highPass = highPass;
  return t;
}

// Notes whose release ends before the next bar line, so the loop's last sample falls back to silence.
std::vector<Note> chordPad(const std::vector<std::vector<float>>& bars, float beatsPerBar, float releaseBeats) {
  std::vector<Note> notes;
  for (size_t bar = 0; bar < bars.size(); ++bar) {
    // For 4 beats and a release of 0.65, each note is held 3.35 beats. At 100 bpm the spare 0.65
    // beat is 0.39 s, just longer than the menu pad's 0.35 s release.
    for (float pitch : bars[bar]) notes.push_back({float(bar) * beatsPerBar, beatsPerBar - releaseBeats, pitch, 1});
  }
  return notes;
}

// Light and bouncy: C G Am F at 100 bpm, four bars (9.6 s).
Samples menuMusic() {
  constexpr float kBpm = 100;
  constexpr float kBeats = 16;
  // The buffer gets the exact loop length before any voice is mixed in. The same tempo must go to
  // every sequence() call, or the parts would drift apart and miss the loop's end.
  Samples out(ink::synth::beatsToSamples(kBeats, kBpm));

  // Each note is start beat, length in beats and MIDI pitch: {1, 0.5f, 79} starts on beat 1 and
  // lasts half a beat.
  const std::vector<Note> melody = {
      {0, 1, 76},    {1, 0.5f, 79},  {1.5f, 0.5f, 76}, {2, 1, 72},       {3, 0.5f, 74},  {3.5f, 0.5f, 76},
      {4, 1, 74},    {5, 0.5f, 71},  {5.5f, 0.5f, 74}, {6, 1.5f, 79},    {8, 1, 72},     {9, 0.5f, 76},
      {9.5f, 0.5f, 81}, {10, 1, 79}, {11, 1, 76},      {12, 1, 77},      {13, 0.5f, 76}, {13.5f, 0.5f, 74},
      {14, 1.5f, 72},
  };
  Tone lead;
  lead.wave = Wave::Triangle;
  lead.env = {0.01f, 0.25f, 0.5f, 0.12f};
  lead.gain = 0.34f;
  lead.vibratoHz = 5;
  lead.vibratoCents = 6;
  std::vector<Note> leadNotes = melody;
  // Shortened so that neighbouring notes stay separate: half a beat, 0.3 s at this tempo, is held
  // for 0.255 s.
  for (Note& n : leadNotes) n.beats *= 0.85f;
  ink::synth::sequence(out, lead, leadNotes, kBpm, true);
  // Copied after the lead is complete, so it has the same envelope and vibrato. Only wave and gain
  // differ, and its notes lie an octave (12 semitones) higher.
  Tone sparkle = lead;
  sparkle.wave = Wave::Sine;
  sparkle.gain = 0.07f;
  std::vector<Note> sparkleNotes = leadNotes;
  for (Note& n : sparkleNotes) n.pitch += 12;
  ink::synth::sequence(out, sparkle, sparkleNotes, kBpm, true);

  const std::vector<std::vector<float>> arpChords = {
      {60, 64, 67, 72}, {59, 62, 67, 71}, {60, 64, 69, 72}, {60, 65, 69, 72}};
  // Indices into a chord's four notes, one per half beat, so each chord needs at least four
  // entries. The C bar plays 60 64 67 64 72 67 64 67, with every second note softer.
  const int arpOrder[8] = {0, 1, 2, 1, 3, 2, 1, 2};
  std::vector<Note> arp;
  for (size_t bar = 0; bar < arpChords.size(); ++bar) {
    for (int i = 0; i < 8; ++i) {
      arp.push_back({float(bar) * 4 + 0.5f * float(i), 0.4f, arpChords[bar][size_t(arpOrder[i])], i % 2 ? 0.7f : 1.0f});
    }
  }
  Tone pluck;
  pluck.wave = Wave::Square;
  pluck.duty = 0.25f;
  pluck.env = {0.003f, 0.22f, 0, 0.06f};
  pluck.gain = 0.09f;
  pluck.cutoff = 2600;
  ink::synth::sequence(out, pluck, arp, kBpm, true);

  // One root per bar, in the order of arpChords. The bar of C plays 48, then 55 (the fifth) on
  // beat 1.5, 48 on beat 2 and 60 (the octave) on beat 3.
  const float roots[4] = {48, 43, 45, 41};
  std::vector<Note> bass;
  for (int bar = 0; bar < 4; ++bar) {
    const float b = float(bar) * 4;
    bass.push_back({b, 0.9f, roots[bar], 1});
    bass.push_back({b + 1.5f, 0.45f, roots[bar] + 7, 0.8f});
    bass.push_back({b + 2, 0.9f, roots[bar], 1});
    bass.push_back({b + 3, 0.45f, roots[bar] + 12, 0.8f});
  }
  Tone bassTone;
  bassTone.wave = Wave::Triangle;
  bassTone.env = {0.006f, 0.2f, 0.6f, 0.06f};
  bassTone.gain = 0.32f;
  bassTone.cutoff = 1200;
  ink::synth::sequence(out, bassTone, bass, kBpm, true);

  // The pad is the longest voice of the tune: two unfiltered sines a chord (the bass has the root)
  // keep synthesis fast.
  Tone pad;
  pad.env = {0.3f, 0.3f, 0.8f, 0.35f};
  pad.gain = 0.06f;
  ink::synth::sequence(out, pad, chordPad({{64, 67}, {59, 62}, {60, 64}, {57, 60}}, 4, 0.65f), kBpm, true);

  std::vector<Note> kicks, hats;
  for (int beat = 0; beat < int(kBeats); ++beat) {
    if (beat % 2 == 0) kicks.push_back({float(beat), 0.25f, kKickPitch, 1});
    hats.push_back({float(beat) + 0.5f, 0.05f, 100, beat % 2 ? 1.0f : 0.7f});
  }
  // The tone starts at the pitch the kick notes carry, about 131 Hz, and falls to 45 Hz in 0.112
  // s.
  Tone kickTone = kick(ink::synth::midiToHz(kKickPitch), 45, 0.14f, 0.4f);
  ink::synth::sequence(out, kickTone, kicks, kBpm, true);
  Tone hat = noiseBurst(0.03f, 0.05f, 12000, 6000);
  hat.env = {0.001f, 0.03f, 0, 0.01f};
  ink::synth::sequence(out, hat, hats, kBpm, true);

  // Only the level is adjusted, after all voices are in. Fading the edges as for a one-shot would
  // put a dip in the music at every repeat.
  ink::synth::normalize(out, kPeak);
  return out;
}

// Tenser and faster: A minor, Am F G E Am E at 144 bpm, six bars (10 s), a driving bass.
Samples battleMusic() {
  constexpr float kBpm = 144;
  constexpr float kBeats = 24;
  Samples out(ink::synth::beatsToSamples(kBeats, kBpm));

  const std::vector<Note> melody = {
      {0, 0.5f, 69},    {0.5f, 0.5f, 72},  {1, 0.5f, 76},    {1.5f, 0.5f, 72},  {2, 0.75f, 81},  {3, 0.5f, 79},
      {3.5f, 0.5f, 76}, {4, 0.5f, 77},     {4.5f, 0.5f, 76}, {5, 0.5f, 72},     {5.5f, 0.5f, 69}, {6, 1, 72},
      {7, 0.5f, 74},    {7.5f, 0.5f, 76},  {8, 0.5f, 74},    {8.5f, 0.5f, 71},  {9, 0.5f, 67},   {9.5f, 0.5f, 71},
      {10, 1, 74},      {11, 0.5f, 79},    {11.5f, 0.5f, 77}, {12, 1, 76},      {13, 0.5f, 80},  {13.5f, 0.5f, 83},
      {14, 1, 80},      {15, 1, 76},       {16, 0.5f, 81},   {16.5f, 0.5f, 76}, {17, 0.5f, 72},  {17.5f, 0.5f, 76},
      {18, 0.5f, 81},   {18.5f, 0.5f, 83}, {19, 1, 84},      {20, 0.5f, 83},    {20.5f, 0.5f, 80}, {21, 0.5f, 76},
      {21.5f, 0.5f, 74}, {22, 1, 71},      {23, 0.5f, 68},
  };
  std::vector<Note> leadNotes = melody;
  for (Note& n : leadNotes) n.beats *= 0.8f;
  Tone lead;
  lead.wave = Wave::Square;
  lead.duty = 0.25f;
  lead.env = {0.004f, 0.15f, 0.4f, 0.05f};
  lead.gain = 0.2f;
  lead.cutoff = 3200;
  ink::synth::sequence(out, lead, leadNotes, kBpm, true);

  const float roots[6] = {45, 41, 43, 40, 45, 40};
  // Semitones above the bar's root, one per half beat: root 45 gives 45 45 57 45 45 45 57 52. Held
  // 0.38 beat of each 0.5, a note leaves 0.05 s for its 0.03 s release.
  const float steps[8] = {0, 0, 12, 0, 0, 0, 12, 7};
  std::vector<Note> bass;
  for (int bar = 0; bar < 6; ++bar) {
    for (int i = 0; i < 8; ++i) bass.push_back({float(bar) * 4 + 0.5f * float(i), 0.38f, roots[bar] + steps[i], 1});
  }
  Tone bassTone;
  bassTone.wave = Wave::Saw;
  bassTone.env = {0.003f, 0.1f, 0.6f, 0.03f};
  bassTone.gain = 0.3f;
  bassTone.cutoff = 900;
  bassTone.cutoffEnd = 500;
  bassTone.resonance = 1.1f;
  ink::synth::sequence(out, bassTone, bass, kBpm, true);

  // One chord per bar, in step with roots. The voicings lie close together so that few notes move:
  // from the first bar to the second only 64 rises to 65.
  const std::vector<std::vector<float>> chords = {{57, 60, 64}, {57, 60, 65}, {55, 59, 62},
                                                  {56, 59, 64}, {57, 60, 64}, {56, 59, 64}};
  std::vector<Note> stabs;
  for (size_t bar = 0; bar < chords.size(); ++bar) {
    for (int beat = 0; beat < 4; ++beat) {
      // The extra half beat puts the stabs between the kicks, which fall on every beat.
      for (float p : chords[bar]) stabs.push_back({float(bar) * 4 + float(beat) + 0.5f, 0.2f, p, 1});
    }
  }
  Tone stab;
  stab.wave = Wave::Square;
  stab.env = {0.002f, 0.08f, 0, 0.03f};
  stab.gain = 0.06f;
  stab.cutoff = 2000;
  ink::synth::sequence(out, stab, stabs, kBpm, true);

  std::vector<Note> kicks, snares, hats;
  for (int beat = 0; beat < int(kBeats); ++beat) {
    kicks.push_back({float(beat), 0.25f, kKickPitch, 1});
    if (beat % 2 == 1) snares.push_back({float(beat), 0.2f, 60, 1});
    hats.push_back({float(beat), 0.05f, 100, 0.6f});
    hats.push_back({float(beat) + 0.5f, 0.05f, 100, 1});
  }
  Tone kickTone = kick(ink::synth::midiToHz(kKickPitch), 42, 0.12f, 0.45f);
  ink::synth::sequence(out, kickTone, kicks, kBpm, true);
  Tone snare = noiseBurst(0.12f, 0.16f, 5000, 700);
  snare.env = {0.001f, 0.12f, 0, 0.02f};
  ink::synth::sequence(out, snare, snares, kBpm, true);
  Tone hat = noiseBurst(0.03f, 0.06f, 12000, 6000);
  hat.env = {0.001f, 0.03f, 0, 0.01f};
  ink::synth::sequence(out, hat, hats, kBpm, true);

  ink::synth::normalize(out, kPeak);
  return out;
}

// A pencil on paper: band-passed noise, swelling twice per loop, with a fine grain. Everything in it
// repeats with the loop's period and the filters run circularly, so the loop has no seam.
Samples drawingHiss() {
  constexpr float kSeconds = 0.5f;
  Tone noise;
  noise.wave = Wave::Noise;
  noise.freq = 0;
  noise.held = kSeconds;
  // No attack, full sustain and no release keep the noise level flat from first to last sample;
  // the swell and grain below do the shaping.
  noise.env = {0, 0, 1, 0};
  noise.gain = 1;
  noise.seed = 77;
  Samples out = ink::synth::render(noise);
  // Cuts or pads to exactly one period, since the circular filters and the swell both take the
  // buffer length as the loop length.
  out.resize(size_t(kSeconds * ink::synth::kRate));
  ink::synth::highPass(out, 1400, true);
  // Two low-passes in a row give a steeper fall at the top than one would.
  ink::synth::lowPass(out, 5000, true);
  ink::synth::lowPass(out, 7000, true);

  // Forty points over 0.5 s make one grain every 12.5 ms.
  constexpr int kGrainPoints = 40;
  std::vector<float> grain(kGrainPoints);
  uint32_t state = 12345;
  for (float& g : grain) {
    // A linear congruential generator that relies on unsigned wrap-around. Dropping the low 8 bits
    // leaves 24, which a float holds exactly, so g lies in 0 up to but not including 1. The fixed
    // start value gives the same grain on every run.
    state = state * 1664525u + 1013904223u;
    g = float(state >> 8) / float(1u << 24);
  }
  const size_t n = out.size();
  for (size_t i = 0; i < n; ++i) {
    const float u = float(i) / float(n);
    // Runs two full cosine cycles per loop: 0.6 at u = 0, 1.0 at 0.25 and 0.6 again at 0.5, so the
    // end meets the start at the same level.
    const float swell = 0.6f + 0.4f * (0.5f - 0.5f * std::cos(2 * 3.14159265f * 2 * u));
    const float pos = u * kGrainPoints;
    const int k = int(pos);
    const float f = pos - float(k);
    // Blends linearly between neighbouring points. The modulo makes the last stretch run from
    // point 39 back to point 0, which closes the loop.
    const float g = grain[size_t(k) % kGrainPoints] * (1 - f) + grain[size_t(k + 1) % kGrainPoints] * f;
    out[i] *= swell * (0.7f + 0.3f * g);
  }
  ink::synth::normalize(out, 0.5f);
  return out;
}

Samples buttonClick() {
  Samples out;
  add(out, sweep(1050, 780, 0.03f, 0.045f, {0.001f, 0.045f, 0, 0.015f}, 0.5f), 0);
  Tone tick;
  tick.wave = Wave::Triangle;
  tick.freq = 2100;
  tick.held = 0.012f;
  tick.env = {0.0005f, 0.012f, 0, 0.005f};
  tick.gain = 0.15f;
  add(out, tick, 0);
  return finishOneShot(std::move(out));
}

// C E G C rising, the top note held with a sparkle above it.
Samples winFanfare() {
  Samples out;
  const float pitches[4] = {72, 76, 79, 84};
  // The notes start 0.09 s apart, and the first three sound for 0.08 s plus a 0.05 s release, so
  // each overlaps the next slightly. The last starts at 0.27 s, where the harmony below joins it.
  for (int i = 0; i < 4; ++i) {
    const bool last = i == 3;
    Tone lead;
    lead.wave = Wave::Square;
    lead.duty = 0.25f;
    lead.freq = ink::synth::midiToHz(pitches[i]);
    lead.held = last ? 0.55f : 0.08f;
    lead.env = {0.004f, 0.12f, 0.55f, last ? 0.2f : 0.05f};
    lead.gain = 0.28f;
    lead.cutoff = 4000;
    if (last) {
      lead.vibratoHz = 6;
      lead.vibratoCents = 15;
    }
    add(out, lead, 0.09f * float(i));
    // Copied after the vibrato is set, so on the last note both voices waver together, an octave
    // apart.
    Tone low = lead;
    low.wave = Wave::Triangle;
    low.freq *= 0.5f;
    low.gain = 0.25f;
    add(out, low, 0.09f * float(i));
  }
  for (float p : {76.0f, 79.0f}) {
    Tone harmony;
    harmony.wave = Wave::Triangle;
    harmony.freq = ink::synth::midiToHz(p);
    harmony.held = 0.5f;
    harmony.env = {0.02f, 0.2f, 0.6f, 0.2f};
    harmony.gain = 0.14f;
    add(out, harmony, 0.27f);
  }
  const float sparkles[3] = {100, 103, 108};
  for (int i = 0; i < 3; ++i) {
    Tone ping;
    ping.freq = ink::synth::midiToHz(sparkles[i]);
    ping.held = 0.12f;
    ping.env = {0.002f, 0.12f, 0, 0.05f};
    ping.gain = 0.07f;
    add(out, ping, 0.45f + 0.1f * float(i));
  }
  return finishOneShot(std::move(out));
}

// "Wah wah waaah": two short falling notes through an opening filter, then a long one that sags
// and closes.
Samples loseWah() {
  Samples out;
  // One tone is reused for all three notes and its settings carry over, so the order of
  // assignments matters. The second note changes only the pitch, while the third also reverses the
  // filter's path.
  Tone wah;
  wah.wave = Wave::Saw;
  wah.held = 0.22f;
  wah.env = {0.03f, 0.1f, 0.8f, 0.1f};
  wah.gain = 0.35f;
  wah.cutoff = 350;
  wah.cutoffEnd = 1600;
  wah.resonance = 2.5f;
  wah.freq = ink::synth::midiToHz(67);
  add(out, wah, 0);
  wah.freq = ink::synth::midiToHz(66);
  add(out, wah, 0.3f);
  wah.freq = ink::synth::midiToHz(65);
  wah.freqEnd = ink::synth::midiToHz(62.5f);
  // Longer than the 0.75 s hold, so the pitch is still sinking as the note fades out.
  wah.glide = 0.8f;
  wah.held = 0.75f;
  wah.env.release = 0.15f;
  wah.cutoff = 1600;
  wah.cutoffEnd = 300;
  wah.vibratoHz = 5;
  wah.vibratoCents = 25;
  add(out, wah, 0.6f);
  return finishOneShot(std::move(out));
}

// Wings: a detuned pair of buzzing saws rising in pitch as the bee takes off.
Samples beeExit() {
  Samples out;
  Tone buzz;
  buzz.wave = Wave::Saw;
  buzz.freq = 170;
  buzz.freqEnd = 330;
  buzz.held = 0.42f;
  buzz.env = {0.04f, 0.05f, 0.9f, 0.1f};
  buzz.gain = 0.4f;
  buzz.vibratoHz = 22;
  buzz.vibratoCents = 35;
  buzz.tremoloHz = 35;
  buzz.tremoloDepth = 0.35f;
  buzz.cutoff = 2200;
  buzz.resonance = 1.2f;
  add(out, buzz, 0);
  // The second saw lies 1.2% higher, 172 Hz against 170 at the start, and the small difference
  // makes the pair beat against each other.
  buzz.freq *= 1.012f;
  buzz.freqEnd *= 1.012f;
  buzz.gain = 0.25f;
  buzz.seed = 9;
  add(out, buzz, 0);
  return finishOneShot(std::move(out));
}

Samples beeSting() {
  Samples out;
  Tone zap = sweep(1700, 260, 0.13f, 0.14f, {0.001f, 0.14f, 0, 0.02f}, 0.5f);
  zap.wave = Wave::Square;
  zap.duty = 0.3f;
  zap.cutoff = 6000;
  zap.cutoffEnd = 1500;
  add(out, zap, 0);
  add(out, noiseBurst(0.025f, 0.3f, 10000, 2500), 0);
  return finishOneShot(std::move(out));
}

Samples bubbleBloop() {
  Samples out;
  Tone bloop = sweep(300, 780, 0.08f, 0.1f, {0.004f, 0.09f, 0, 0.03f}, 0.6f);
  add(out, bloop, 0);
  // Adds the same glide an octave up, 600 to 1560 Hz, at a fifth of the first layer's gain.
  bloop.freq *= 2;
  bloop.freqEnd *= 2;
  bloop.gain = 0.12f;
  add(out, bloop, 0);
  return finishOneShot(std::move(out));
}

Samples bubblePop() {
  Samples out;
  add(out, sweep(1400, 350, 0.025f, 0.03f, {0.0005f, 0.03f, 0, 0.01f}, 0.5f), 0);
  add(out, noiseBurst(0.08f, 0.4f, 7000, 1000), 0);
  return finishOneShot(std::move(out));
}

Samples balloonPop() {
  Samples out;
  // The main burst darkens as its cutoff falls from 6000 to 700 Hz; a low thump and a very short
  // bright crack start with it.
  Tone blast = noiseBurst(0.32f, 0.7f, 6000, 0);
  blast.cutoffEnd = 700;
  blast.env = {0.0008f, 0.3f, 0, 0.05f};
  add(out, blast, 0);
  add(out, kick(170, 48, 0.2f, 0.6f), 0);
  add(out, noiseBurst(0.012f, 0.4f, 14000, 3000), 0);
  return finishOneShot(std::move(out));
}

// A low noise rumble that decays, a thump, and crackles thinning out as the pieces settle.
Samples stoneCrumble() {
  Samples out;
  Tone rumble;
  rumble.wave = Wave::Noise;
  rumble.freq = 600;
  rumble.held = 1.0f;
  rumble.env = {0.015f, 0.95f, 0, 0.05f};
  rumble.gain = 0.8f;
  rumble.cutoff = 450;
  rumble.cutoffEnd = 140;
  rumble.seed = 31;
  add(out, rumble, 0);
  add(out, kick(95, 38, 0.35f, 0.5f), 0);
  uint32_t state = 2024;
  for (int i = 0; i < 14; ++i) {
    state = state * 1664525u + 1013904223u;
    // Spreads the starts over the first 0.7 s, while the rumble still sounds.
    const float at = 0.7f * float(state >> 8) / float(1u << 24);
    // The gain falls from 0.28 to 0.098 over the 14 crackles; it would reach zero at i = 20, which
    // limits how far the count can grow.
    Tone crack = noiseBurst(0.03f, 0.28f - 0.014f * float(i), 1600, 300);
    // Gives each crackle its own noise pattern, and the set low bit keeps the seed from being
    // zero.
    crack.seed = state | 1u;
    add(out, crack, at);
  }
  return finishOneShot(std::move(out));
}

}  // namespace

// Each clip is stored under the same string it carries as its name. The tune builders share only
// constants and work on their own buffers, so they can run beside the effects.
std::map<std::string, std::shared_ptr<ink::AudioClip>> synthesiseGameClips() {
  std::map<std::string, std::shared_ptr<ink::AudioClip>> clips;
  auto put = [&](const char* name, Samples s) { clips[name] = makeClip(name, std::move(s)); };
  // The two tunes take most of the time: they render on their own threads while the effects render here.
  auto menu = std::async(std::launch::async, menuMusic);
  auto battle = std::async(std::launch::async, battleMusic);
  put("btn", buttonClick());
  put("win", winFanfare());
  put("lose", loseWah());
  put("line", drawingHiss());
  put("beeOut", beeExit());
  put("beeHit", beeSting());
  put("popoOut", bubbleBloop());
  put("popoBom", bubblePop());
  put("ballonBom", balloonPop());
  put("stonBom", stoneCrumble());
  // get() waits for the thread to finish and rethrows any exception raised there, so the map is
  // complete when it is returned.
  put("mainBgm", menu.get());
  put("battleBgm", battle.get());
  return clips;
}

// The map is returned as a copy, but its shared pointers lead to the same clips, so a change to a
// clip's samples reaches every holder.
std::map<std::string, std::shared_ptr<ink::AudioClip>> makeGameClips() {
  // Every scene build asks for the clips; synthesise them once per process.
  static const auto clips = synthesiseGameClips();
  return clips;
}

}  // namespace scene
