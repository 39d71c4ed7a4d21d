#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace ink {

/// A sound: mono float samples at `sampleRate` (empty for clips that exist only by name).
struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;
  [[nodiscard]] float seconds() const { return samples.empty() ? 0.0f : float(samples.size()) / float(sampleRate); }
};

class AudioSource;

/// Where sources play. Headless runs and tests use SilentAudioOutput, which records what played.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  /// Starts `source`'s clip from the beginning (restarting it when it plays already).
  virtual void play(AudioSource& source) = 0;
  virtual void stop(AudioSource& source) = 0;
  /// The source's volume or looping changed while it may be playing.
  virtual void update(AudioSource& source) { (void)source; }
  [[nodiscard]] virtual bool isPlaying(const AudioSource& source) const = 0;
  /// Whether anyone can hear it: clips for an output that is not need no samples.
  [[nodiscard]] virtual bool audible() const { return true; }
};

/// One recorded start of a source.
struct PlayRecord {
  std::string clip;
  std::string sourceObject;
  float volume = 1;
  bool loop = false;
};

class SilentAudioOutput final : public AudioOutput {
 public:
  void play(AudioSource& source) override;
  void stop(AudioSource& source) override;
  [[nodiscard]] bool isPlaying(const AudioSource& source) const override;
  /// Records only.
  [[nodiscard]] bool audible() const override { return false; }
  [[nodiscard]] const std::vector<PlayRecord>& plays() const { return plays_; }
  /// Number of recorded starts of the clip called `clip`.
  [[nodiscard]] int count(const std::string& clip) const;
  void clear() { plays_.clear(); }

 private:
  std::vector<PlayRecord> plays_;
  std::vector<const AudioSource*> playing_;
};

/// Plays one clip at a time with a volume and an optional loop.
class AudioSource : public Component {
 public:
  [[nodiscard]] const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  void setClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
  [[nodiscard]] float volume() const { return volume_; }
  void setVolume(float v);
  [[nodiscard]] bool loop() const { return loop_; }
  void setLoop(bool loop);
  /// Starts the clip from the beginning, also when it is already playing.
  void play();
  void stop();
  [[nodiscard]] bool isPlaying() const;

 protected:
  void onDestroy() override;

 private:
  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1;
  bool loop_ = false;
};

}  // namespace ink
