#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL_stdinc.h>

#include "engine/audio/Audio.h"
#include "engine/audio/Limiter.h"

namespace ink {

struct MixerOptions {
  int frequency = 44100;
  /// Channels allocated at open; more are added (up to kMaxChannels) when every one is busy.
  int channels = 32;
  /// Samples per device buffer: the output latency.
  int chunkSize = 1024;
  /// Voices one clip may sound with at once; a further start silences that clip's oldest voice,
  /// so a swarm of identical sounds stays a few voices loud.
  int voicesPerClip = 4;
  /// Behaves as if the device refused to open (tests of the silent fallback).
  bool simulateOpenFailure = false;
};

/// Plays sources on SDL_mixer channels: each source owns at most one channel at a time, each clip
/// is converted once into the device's format. Channels mix in float, with headroom: at most
/// `voicesPerClip` voices of one clip, and a limiter on the mixed output (SDL_mixer's post-mix),
/// so no sample reaches full scale. Every start is also recorded, as the silent output records it.
/// When the device cannot open, it logs once (tag "AUDIO") and stays silent.
/// @warning One open MixerOutput per process: SDL_mixer's channels are global.
class MixerOutput final : public AudioOutput {
 public:
  static constexpr int kMaxChannels = 256;

  explicit MixerOutput(MixerOptions options = {});
  ~MixerOutput() override;
  MixerOutput(const MixerOutput&) = delete;
  MixerOutput& operator=(const MixerOutput&) = delete;

  void play(AudioSource& source) override;
  void stop(AudioSource& source) override;
  void update(AudioSource& source) override;
  [[nodiscard]] bool isPlaying(const AudioSource& source) const override;

  /// True when the device opened and sound is heard.
  [[nodiscard]] bool isOpen() const { return open_; }
  /// Returns the channels of finished sounds and restarts sources that turned looping late.
  /// Every other call does it too; call it once a frame so late loops restart without a gap.
  void poll();
  /// Channels owned by sources right now.
  [[nodiscard]] int busyChannels() const;
  [[nodiscard]] int allocatedChannels() const { return allocated_; }
  [[nodiscard]] const std::vector<PlayRecord>& plays() const { return record_.plays(); }
  [[nodiscard]] int count(const std::string& clip) const { return record_.count(clip); }
  /// The output limiter's gain on the last mixed frame (1: nothing limited); 1 when closed.
  [[nodiscard]] float limiterGain() const { return limiterGain_.load(); }

 private:
  struct Chunk;
  struct Voice {
    int channel = -1;
    std::shared_ptr<Chunk> chunk;
    uint32_t startTicks = 0;
    // Start order, for taking the oldest voice of a clip.
    uint64_t started = 0;
    float volume = 1;
    bool loop = false;
    // Asked to loop after it started: restarts looped when this pass ends.
    bool relaunch = false;
  };

  std::shared_ptr<Chunk> chunkFor(const std::shared_ptr<AudioClip>& clip);
  int takeChannel();
  void release(const AudioSource* source);
  void reap() const;
  void capVoices(const AudioSource& source, const std::shared_ptr<Chunk>& chunk);
  static void SDLCALL limit(void* self, Uint8* stream, int bytes);

  MixerOptions options_;
  bool open_ = false;
  bool warnedFull_ = false;
  int frequency_ = 0;
  uint16_t format_ = 0;
  int deviceChannels_ = 0;
  int allocated_ = 0;
  uint64_t starts_ = 0;
  // Runs on the audio thread; the main thread only reads the gain it leaves.
  std::unique_ptr<Limiter> limiter_;
  std::atomic<float> limiterGain_{1};
  SilentAudioOutput record_;
  std::unordered_map<const AudioClip*, std::shared_ptr<Chunk>> chunks_;
  // Reaping runs inside const queries as well: a finished sound is not playing.
  mutable std::unordered_map<const AudioSource*, Voice> voices_;
  mutable std::vector<int> freeChannels_;
};

/// The output a program uses: the silent recorder when headless, else SDL_mixer, falling back to
/// the silent recorder when the device cannot open.
[[nodiscard]] std::unique_ptr<AudioOutput> makeAudioOutput(bool headless);

}  // namespace ink
