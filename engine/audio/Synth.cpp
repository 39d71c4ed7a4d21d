/*
 * render builds a tone sample by sample: oscillator, low-pass, high-pass, then envelope and
 * tremolo as gain. sequence renders each distinct note with it and adds the copies to a buffer
 * through mix; lowPass, highPass, fadeEdges and normalize work on a whole buffer in place. Phase,
 * pitch, cutoff and filter state carry over between samples, so the order of steps inside the loop
 * matters. No state outlives a call and the noise seed is part of the tone, so equal input gives
 * equal sound.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace ink::synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Band-limits a wave's jump at phase 0 (PolyBLEP), so square and saw do not alias into hiss.
double polyBlep(double t, double dt) {
  // Just after the jump the correction runs from -1 up to 0, and just before it from 0 up to 1. A
  // corrected saw or square thus passes through zero at the jump.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

struct XorShift {
  uint32_t state;
  // Xorshift never leaves state 0, so a zero seed is replaced.
  explicit XorShift(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
  // Uniform in [-1, 1].
  float next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return float(state) / 2147483647.5f - 1.0f;
  }
};

// Zavalishin's topology-preserving state-variable low-pass: stable under fast cutoff sweeps.
struct Svf {
  double ic1 = 0, ic2 = 0, a1 = 0, a2 = 0, a3 = 0;
  void tune(double cutoff, double q, int rate) {
    // The upper limit keeps the tangent's argument below a quarter turn, where it would shoot to
    // infinity.
    double fc = std::clamp(cutoff, 20.0, 0.45 * rate);
    double g = std::tan(kTwoPi * 0.5 * fc / rate);
    double k = 1.0 / std::max(q, 0.05);
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }
  double process(double x) {
    double v3 = x - ic2;
    double v1 = a1 * ic1 + a2 * v3;
    double v2 = ic2 + a2 * ic1 + a3 * v3;
    // Trapezoidal update: each integrator's next state is twice its output minus its old state.
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    return v2;
  }
};

float shapeOut(float x) { return (1 - x) * (1 - x); }

// sin(2 pi phase) for phase in [0, 1) by a 9th-order odd polynomial (error below 4e-6), several times
// cheaper than std::sin on the synthesis path.
double sinCycle(double phase) {
  // Uses sin(pi - a) = sin(a), then folds x into -0.25..0.25, where the polynomial is accurate.
  // Phase 0.1 gives 0.4, which folds back to 0.1; phase 0.9 gives -0.4, which folds to -0.1.
  double x = 0.5 - phase;
  if (x > 0.25) x = 0.5 - x;
  if (x < -0.25) x = -0.5 - x;
  const double y = kTwoPi * x;
  const double y2 = y * y;
  return y * (1 + y2 * (-1.0 / 6 + y2 * (1.0 / 120 + y2 * (-1.0 / 5040 + y2 * (1.0 / 362880)))));
}

}  // namespace

float Adsr::gain(float t, float held) const {
  auto level = [this](float u) {
    // A zero attack or decay fails its comparison, so neither divides by zero. With the defaults,
    // u = 0.03 is halfway through the decay: 0.7 + 0.3 * 0.25 = 0.775.
    if (u < attack) return u / attack;
    u -= attack;
    // The decay falls fast first and then eases into the sustain, as struck strings do.
    if (u < decay) return sustain + (1 - sustain) * shapeOut(u / decay);
    return sustain;
  };
  if (t < 0) return 0;
  if (t < held) return level(t);
  if (t >= held + release) return 0;
  // The release falls from the level reached at held, so a note let go during its attack does not
  // jump. A zero release has already returned 0 above.
  return level(held) * shapeOut((t - held) / release);
}

std::vector<float> render(const Tone& tone, int rate) {
  const double seconds = tone.seconds();
  const size_t n = size_t(std::ceil(std::max(0.0, seconds) * rate));
  std::vector<float> out(n);
  const double dtSec = 1.0 / rate;

  double freq = tone.freq;
  const double glideSec = tone.glide > 0 ? tone.glide : seconds;
  const bool glides = tone.freqEnd > 0 && tone.freq > 0 && glideSec > 0;
  // A constant ratio per sample makes equal musical steps in equal times: 440 to 880 Hz over one
  // second passes about 622 Hz halfway.
  const double glideStep = glides ? std::pow(double(tone.freqEnd) / tone.freq, dtSec / glideSec) : 1.0;
  // Once these samples are done the pitch stays where the glide left it.
  const size_t glideSamples = glides ? size_t(glideSec * rate) : 0;

  const bool filtered = tone.cutoff > 0;
  const double cutoffEnd = tone.cutoffEnd > 0 ? tone.cutoffEnd : tone.cutoff;
  const double cutoffStep = filtered && seconds > 0 ? std::pow(cutoffEnd / tone.cutoff, dtSec / seconds) : 1.0;
  double cutoff = tone.cutoff;
  Svf svf;

  const double hpA = tone.highPass > 0 ? 1.0 / (1.0 + kTwoPi * tone.highPass * dtSec) : 0.0;
  double hpY = 0, hpX = 0;

  XorShift rng(tone.seed);
  const bool whiteNoise = tone.freq <= 0 || tone.freq >= rate;
  float noiseFrom = rng.next(), noiseTo = rng.next();

  double phase = 0;
  double vibrato = 1;
  double envFrom = 0, envStep = 0;
  for (size_t i = 0; i < n; ++i) {
    const double t = double(i) * dtSec;
    // Vibrato is far below audio rate: refreshing it every 16 samples is inaudible.
    if (tone.vibratoCents != 0 && (i & 15) == 0) {
      vibrato = std::exp2(tone.vibratoCents / 1200.0 * std::sin(kTwoPi * tone.vibratoHz * t));
    }
    const double f = freq * vibrato;
    // At most half a cycle per sample, so one subtraction is enough to wrap the phase and the two
    // polyBlep zones cannot overlap.
    const double dt = std::min(f * dtSec, 0.5);

    double v = 0;
    switch (tone.wave) {
      case Wave::Sine: v = sinCycle(phase); break;
      case Wave::Square: {
        v = phase < tone.duty ? 1.0 : -1.0;
        v += polyBlep(phase, dt);
        // Shifts the phase so that the falling edge sits at 0, as polyBlep expects. With duty
        // 0.25, phase 0.3 becomes 0.05. This jump goes down, so its correction is subtracted.
        double fall = phase + 1.0 - tone.duty;
        if (fall >= 1.0) fall -= 1.0;
        v -= polyBlep(fall, dt);
        break;
      }
      case Wave::Triangle:
        // Starts at zero like the sine, so an instant attack does not click.
        v = phase < 0.25 ? 4 * phase : phase < 0.75 ? 2 - 4 * phase : 4 * phase - 4;
        break;
      case Wave::Saw: v = 2 * phase - 1 - polyBlep(phase, dt); break;
      case Wave::Noise:
        if (whiteNoise) {
          v = rng.next();
        } else {
          v = noiseFrom + (noiseTo - noiseFrom) * phase;
        }
        break;
    }
    phase += dt;
    if (phase >= 1.0) {
      // Keeps the overshoot, as resetting to 0 would detune the tone.
      phase -= 1.0;
      if (tone.wave == Wave::Noise) {
        // The next segment starts at the value the last one was heading for, so slow noise has no
        // steps.
        noiseFrom = noiseTo;
        noiseTo = rng.next();
      }
    }
    if (i < glideSamples) freq *= glideStep;

    if (filtered) {
      // Retuning every 16 samples is inaudible and keeps tan() off the hot path.
      if ((i & 15) == 0) svf.tune(cutoff, tone.resonance, rate);
      v = svf.process(v);
      cutoff *= cutoffStep;
    }
    if (hpA > 0) {
      // Only changes of the input feed the output, so a constant offset dies away.
      hpY = hpA * (hpY + v - hpX);
      hpX = v;
      v = hpY;
    }

    // The envelope is exact every 16 samples and linear in between: smooth, and off the hot path.
    if ((i & 15) == 0) {
      envFrom = tone.env.gain(float(t), tone.held);
      envStep = (tone.env.gain(float(t + 16 * dtSec), tone.held) - envFrom) / 16;
    }
    double g = tone.gain * (envFrom + envStep * double(i & 15));
    if (tone.tremoloDepth > 0) {
      // Swings the gain between 1 and 1 - tremoloDepth: a depth of 0.4 dips to 0.6. fmod keeps the
      // phase in the range sinCycle needs.
      g *= 1.0 - tone.tremoloDepth * (0.5 + 0.5 * sinCycle(std::fmod(tone.tremoloHz * t, 1.0)));
    }
    out[i] = float(v * g);
  }
  return out;
}

void mix(std::vector<float>& dst, const std::vector<float>& src, size_t at, float gain, bool wrap) {
  if (src.empty()) return;
  if (wrap) {
    if (dst.empty()) return;
    // With 100 samples in dst and at = 95, ten source samples land on 95..99 and then 0..4. A
    // source longer than dst goes round again and adds to itself.
    size_t j = at % dst.size();
    for (float s : src) {
      dst[j] += s * gain;
      if (++j == dst.size()) j = 0;
    }
    return;
  }
  if (dst.size() < at + src.size()) dst.resize(at + src.size());
  for (size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i] * gain;
}

// Twelve notes double the frequency: 81 gives 880 Hz and 57 gives 220 Hz.
float midiToHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

size_t beatsToSamples(float beats, float bpm, int rate) {
  // 1.5 beats at 120 bpm last 0.75 s, or 33075 samples at 44100 Hz.
  return size_t(std::lround(double(beats) * 60.0 / bpm * rate));
}

void sequence(std::vector<float>& dst, const Tone& instrument, const std::vector<Note>& notes, float bpm, bool wrap,
              int rate) {
  // Keeps the glide's interval for each pitch: an instrument going from 440 to 220 Hz drops an
  // octave on every note. 0 stands for no glide.
  const float glideRatio = instrument.freqEnd > 0 && instrument.freq > 0 ? instrument.freqEnd / instrument.freq : 0;
  // Tunes repeat notes: each distinct (pitch, length) renders once, and velocity scales the copy.
  std::map<std::pair<float, float>, std::vector<float>> rendered;
  for (const Note& note : notes) {
    // Pitch and length suffice as the key, because instrument, tempo and rate are fixed for the
    // whole call.
    auto [it, fresh] = rendered.try_emplace({note.pitch, note.beats});
    if (fresh) {
      Tone t = instrument;
      t.freq = midiToHz(note.pitch);
      t.freqEnd = glideRatio > 0 ? t.freq * glideRatio : 0;
      t.held = note.beats * 60.0f / bpm;
      it->second = render(t, rate);
    }
    mix(dst, it->second, beatsToSamples(note.beat, bpm, rate), note.velocity, wrap);
  }
}

void lowPass(std::vector<float>& buf, float cutoff, bool circular, int rate) {
  if (buf.empty() || cutoff <= 0) return;
  const double a = 1.0 - std::exp(-kTwoPi * cutoff / rate);
  double y = 0;
  // A first pass over the loop leaves the state its end would carry into its start.
  if (circular) {
    for (float x : buf) y += a * (x - y);
  }
  for (float& x : buf) {
    y += a * (x - y);
    x = float(y);
  }
}

void highPass(std::vector<float>& buf, float cutoff, bool circular, int rate) {
  if (buf.empty() || cutoff <= 0) return;
  const double a = 1.0 / (1.0 + kTwoPi * cutoff / rate);
  double y = 0, prev = 0;
  if (circular) {
    // Starting from the first sample makes the first difference zero. After this pass, prev holds
    // the loop's last sample, which the real pass needs at its start.
    prev = buf.front();
    for (float x : buf) {
      y = a * (y + x - prev);
      prev = x;
    }
  } else {
    prev = buf.front();
  }
  for (float& x : buf) {
    // The raw input is saved because x is overwritten and the next step needs the unfiltered
    // value.
    const float in = x;
    y = a * (y + in - prev);
    prev = in;
    x = float(y);
  }
}

void fadeEdges(std::vector<float>& buf, float seconds, int rate) {
  // Capped at half the buffer so the two ramps never overlap. Four samples give gains of 0, 0.25,
  // 0.5 and 0.75, mirrored at the end.
  const size_t m = std::min(size_t(seconds * rate), buf.size() / 2);
  for (size_t i = 0; i < m; ++i) {
    const float g = float(i) / float(m);
    buf[i] *= g;
    buf[buf.size() - 1 - i] *= g;
  }
}

float peak(const std::vector<float>& buf) {
  float p = 0;
  for (float s : buf) p = std::max(p, std::fabs(s));
  return p;
}

void normalize(std::vector<float>& buf, float target) {
  const float p = peak(buf);
  if (p <= 0) return;
  // Works both ways: a peak of 0.5 with target 0.8 scales by 1.6, and a louder buffer is turned
  // down.
  const float k = target / p;
  for (float& s : buf) s *= k;
}

}  // namespace ink::synth
