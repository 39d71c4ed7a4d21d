/*
 * The silent output keeps a history of starts and, apart from it, a list of sources that count as
 * playing. It tracks no time, so a source stays on that list until stop. AudioSource holds the
 * settings and hands each action to its world's output.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace ink {

void SilentAudioOutput::play(AudioSource& source) {
  plays_.push_back({source.clip() ? source.clip()->name : std::string(), source.object().name(), source.volume(),
                    source.loop()});
  if (std::find(playing_.begin(), playing_.end(), &source) == playing_.end()) playing_.push_back(&source);
}

void SilentAudioOutput::stop(AudioSource& source) { std::erase(playing_, &source); }

bool SilentAudioOutput::isPlaying(const AudioSource& source) const {
  return std::find(playing_.begin(), playing_.end(), &source) != playing_.end();
}

int SilentAudioOutput::count(const std::string& clip) const {
  return static_cast<int>(std::count_if(plays_.begin(), plays_.end(), [&](auto& p) { return p.clip == clip; }));
}

void AudioSource::setVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  world().audio().update(*this);
}

void AudioSource::setLoop(bool loop) {
  loop_ = loop;
  world().audio().update(*this);
}

void AudioSource::play() { world().audio().play(*this); }

void AudioSource::stop() { world().audio().stop(*this); }

bool AudioSource::isPlaying() const { return world().audio().isPlaying(*this); }

// The silent output keeps plain pointers to sources, so a source leaves that list before it goes.
void AudioSource::onDestroy() { stop(); }

}  // namespace ink
