/*
 * Turns source starts into SDL_mixer channel playback. A start is recorded, its clip is converted
 * to the device format or taken from the cache, older voices of that clip are trimmed, and a
 * channel is claimed and started. The mixer's callback only raises a per-channel flag when a sound
 * ends; the main thread later reaps those flags, which frees the channel or restarts it looped. A
 * voice shares ownership of its converted samples, so they outlive a cache entry that is dropped
 * while they sound.
 */
#include "engine/app/SdlLibrary.h"
#include "engine/audio/MixerOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/app/Log.h"
#include "engine/app/SharedLibrary.h"
#include "engine/core/Object.h"

namespace ink {
namespace {

// A restart this soon after a start is unheard: the device has not played the sound yet.
constexpr uint32_t kFreshMs = 25;

// Set on the audio thread when a channel stops; read and cleared on the main thread.
std::array<std::atomic<bool>, MixerOutput::kMaxChannels> gFinished{};
// Claimed by the constructor before it touches the audio subsystem and handed back on each later
// failure or in the destructor, because the channel flags and mixer callbacks are global.
std::atomic<bool> gDeviceTaken{false};

// Does no more than set a flag, since SDL_mixer functions must not be called from this callback.
// Halting a channel triggers it too, which is why the code that halts one for reuse clears the
// flag afterwards.
void SDLCALL onChannelFinished(int channel) {
  if (channel >= 0 && channel < MixerOutput::kMaxChannels) gFinished[size_t(channel)].store(true);
}

// Maps 0..1 to SDL_mixer's 0..128, rounding to the nearest step: 0.5 gives 64, and 1.7 is clamped
// to 128.
int mixerVolume(float volume) { return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// SDL_mixer, opened with the first sounding output: silent runs and tools never load it.
struct MixApi {
  decltype(&::Mix_OpenAudio) openAudio = nullptr;
  decltype(&::Mix_CloseAudio) closeAudio = nullptr;
  decltype(&::Mix_QuerySpec) querySpec = nullptr;
  decltype(&::Mix_AllocateChannels) allocateChannels = nullptr;
  decltype(&::Mix_ChannelFinished) channelFinished = nullptr;
  decltype(&::Mix_SetPostMix) setPostMix = nullptr;
  decltype(&::Mix_HaltChannel) haltChannel = nullptr;
  decltype(&::Mix_Volume) volume = nullptr;
  decltype(&::Mix_PlayChannel) playChannel = nullptr;
  decltype(&::Mix_Playing) playing = nullptr;
  decltype(&::Mix_ExpireChannel) expireChannel = nullptr;
  decltype(&::Mix_QuickLoad_RAW) quickLoadRaw = nullptr;
  decltype(&::Mix_FreeChunk) freeChunk = nullptr;
  bool ok = false;
};

// The static is filled once, on the first call, and a failure is remembered, so a missing library
// is not tried again. The function pointers stay valid after `lib` goes out of scope because
// SharedLibrary does not close its handle.
const MixApi& mix() {
  static const MixApi api = [] {
    MixApi a;
    SharedLibrary lib("libSDL2_mixer-2.0.so.0", "the game runs silent");
    // The chain stops at the first missing function, so `ok` means that every pointer is set;
    // callers check it before using any of them.
    a.ok = lib.loaded() && lib.bind(a.openAudio, "Mix_OpenAudio") && lib.bind(a.closeAudio, "Mix_CloseAudio") &&
           lib.bind(a.querySpec, "Mix_QuerySpec") && lib.bind(a.allocateChannels, "Mix_AllocateChannels") &&
           lib.bind(a.channelFinished, "Mix_ChannelFinished") && lib.bind(a.setPostMix, "Mix_SetPostMix") &&
           lib.bind(a.haltChannel, "Mix_HaltChannel") && lib.bind(a.volume, "Mix_Volume") &&
           lib.bind(a.playChannel, "Mix_PlayChannel") && lib.bind(a.playing, "Mix_Playing") &&
           lib.bind(a.expireChannel, "Mix_ExpireChannel") && lib.bind(a.quickLoadRaw, "Mix_QuickLoad_RAW") &&
           lib.bind(a.freeChunk, "Mix_FreeChunk");
    return a;
  }();
  return api;
}

}  // namespace

struct MixerOutput::Chunk {
  std::weak_ptr<AudioClip> clip;
  size_t sampleCount = 0;
  uint32_t millis = 1;
  // The Mix_Chunk points into this buffer without copying it, so the buffer must not be resized or
  // freed while the chunk exists. The destructor body frees the chunk before the members are
  // destroyed.
  std::vector<Uint8> pcm;
  Mix_Chunk* chunk = nullptr;

  Chunk() = default;
  Chunk(const Chunk&) = delete;
  Chunk& operator=(const Chunk&) = delete;
  ~Chunk() {
    if (chunk) mix().freeChunk(chunk);
  }
};

namespace {

void startVoice(int channel, Mix_Chunk* chunk, bool loop, float volume, uint32_t& startTicks) {
  // Halting first makes SDL_mixer report the old pass as finished now, so the flag can be cleared
  // before the new pass starts and any later flag belongs to the new pass.
  mix().haltChannel(channel);
  gFinished[size_t(channel)].store(false);
  mix().volume(channel, mixerVolume(volume));
  mix().playChannel(channel, chunk, loop ? -1 : 0);
  startTicks = sdl().SDL_GetTicks();
}

}  // namespace

// Each failure undoes the steps already taken and leaves `open_` false, which turns the other
// methods into recording or no-ops and makes the destructor return at once.
MixerOutput::MixerOutput(MixerOptions options) : options_(options) {
  auto fail = [](const std::string& why) {
    Log::warning("AUDIO", "cannot open the audio device (" + why +
                              "); the game runs silent. Set SDL_AUDIODRIVER to a working driver, or to 'dummy'");
  };
  if (options_.simulateOpenFailure) {
    fail("simulated failure");
    return;
  }
  if (!sdl().ok || !mix().ok) {
    fail(sdl().ok ? "SDL_mixer is missing" : "SDL is missing");
    return;
  }
  if (gDeviceTaken.exchange(true)) {
    fail("another MixerOutput holds it");
    return;
  }
  if (sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    gDeviceTaken = false;
    fail(sdl().SDL_GetError());
    return;
  }
  // Float channels add up past 1 without clipping; the limiter brings the sum back under it.
  if (mix().openAudio(options_.frequency, AUDIO_F32SYS, 2, options_.chunkSize) != 0) {
    // Copied before the subsystem shuts down, as that may replace SDL's error text.
    std::string why = sdl().SDL_GetError();
    sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gDeviceTaken = false;
    fail(why);
    return;
  }
  // The device may run at other values than those requested; clips are converted to, and the
  // limiter is set up for, what is read back here.
  mix().querySpec(&frequency_, &format_, &deviceChannels_);
  allocated_ = mix().allocateChannels(std::clamp(options_.channels, 1, kMaxChannels));
  // Pushed in descending order because channels are taken from the back, so channel 0 is handed
  // out first.
  for (int ch = allocated_ - 1; ch >= 0; --ch) freeChannels_.push_back(ch);
  for (auto& flag : gFinished) flag.store(false);
  mix().channelFinished(onChannelFinished);
  if (format_ == AUDIO_F32SYS) {
    // The limiter must exist before the post-mix hook is set, since the audio thread may call
    // `limit` right away. It reads the stream as floats, so it is installed for that format alone.
    limiter_ = std::make_unique<Limiter>(frequency_);
    mix().setPostMix(&MixerOutput::limit, this);
  } else {
    Log::warning("AUDIO", "the mixer did not take float samples; loud moments may clip");
  }
  open_ = true;
}

// Converts the byte count to frames: 8192 bytes of stereo float are 2048 samples, or 1024 frames.
void SDLCALL MixerOutput::limit(void* self, Uint8* stream, int bytes) {
  auto* out = static_cast<MixerOutput*>(self);
  const int channels = std::max(1, out->deviceChannels_);
  out->limiter_->process(reinterpret_cast<float*>(stream), bytes / int(sizeof(float)) / channels, channels);
  out->limiterGain_.store(out->limiter_->gain());
}

MixerOutput::~MixerOutput() {
  if (!open_) return;
  // The hooks go first, so the audio thread no longer reaches this object or its limiter while the
  // rest is torn down.
  mix().setPostMix(nullptr, nullptr);
  mix().channelFinished(nullptr);
  mix().haltChannel(-1);
  voices_.clear();
  // Chunks go before the device closes.
  chunks_.clear();
  mix().closeAudio();
  sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
  gDeviceTaken = false;
}

// Returns the cached conversion when it still fits the clip, otherwise builds a new one. Null
// means that the clip cannot sound; failures are not cached, so the next start tries again.
std::shared_ptr<MixerOutput::Chunk> MixerOutput::chunkFor(const std::shared_ptr<AudioClip>& clip) {
  if (auto it = chunks_.find(clip.get()); it != chunks_.end()) {
    // The address may belong to a new clip once the old one died; the sample count catches edits.
    if (it->second->clip.lock() == clip && it->second->sampleCount == clip->samples.size()) return it->second;
  }
  std::erase_if(chunks_, [](const auto& entry) { return entry.second->clip.expired(); });

  SDL_AudioCVT cvt;
  if (sdl().SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip->sampleRate, format_, Uint8(deviceChannels_), frequency_) < 0) {
    Log::warning("AUDIO", "clip \"" + clip->name + "\": cannot convert " + std::to_string(clip->sampleRate) +
                              " Hz mono to the device format (" + sdl().SDL_GetError() + "); it stays silent");
    return nullptr;
  }
  auto chunk = std::make_shared<Chunk>();
  chunk->clip = clip;
  chunk->sampleCount = clip->samples.size();
  // At least 1, because `update` takes a remainder by it. 22050 samples at 44100 Hz give 500 ms.
  chunk->millis = std::max<uint32_t>(1, uint32_t(1000.0 * double(clip->samples.size()) / clip->sampleRate));
  cvt.len = int(clip->samples.size() * sizeof(float));
  // SDL converts in place, so the buffer needs room for the largest intermediate size. 1000 mono
  // samples take 4000 bytes, and turning them into stereo floats at the same rate needs 8000.
  chunk->pcm.resize(size_t(cvt.len) * size_t(cvt.len_mult));
  std::memcpy(chunk->pcm.data(), clip->samples.data(), size_t(cvt.len));
  cvt.buf = chunk->pcm.data();
  if (cvt.needed && sdl().SDL_ConvertAudio(&cvt) != 0) {
    Log::warning("AUDIO", "clip \"" + clip->name + "\": conversion failed (" + sdl().SDL_GetError() + "); it stays silent");
    return nullptr;
  }
  // Trimmed to the real result before the chunk takes the pointer; otherwise the unused tail would
  // be played.
  chunk->pcm.resize(cvt.needed ? size_t(cvt.len_cvt) : size_t(cvt.len));
  chunk->chunk = mix().quickLoadRaw(chunk->pcm.data(), Uint32(chunk->pcm.size()));
  if (!chunk->chunk) return nullptr;
  chunks_[clip.get()] = chunk;
  return chunk;
}

// Doubles the channel count when none is free, up to the maximum: from 32 it grows to 64 and hands
// out channel 32 next. Returns -1 when all are in use.
int MixerOutput::takeChannel() {
  if (freeChannels_.empty() && allocated_ < kMaxChannels) {
    const int grown = mix().allocateChannels(std::min(allocated_ * 2, kMaxChannels));
    for (int ch = grown - 1; ch >= allocated_; --ch) freeChannels_.push_back(ch);
    allocated_ = grown;
  }
  if (freeChannels_.empty()) return -1;
  const int ch = freeChannels_.back();
  freeChannels_.pop_back();
  return ch;
}

void MixerOutput::release(const AudioSource* source) {
  auto it = voices_.find(source);
  if (it == voices_.end()) return;
  mix().haltChannel(it->second.channel);
  // Halting has just raised the flag; left set, it would make the channel's next owner look
  // finished.
  gFinished[size_t(it->second.channel)].store(false);
  freeChannels_.push_back(it->second.channel);
  voices_.erase(it);
}

void MixerOutput::reap() const {
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    // The flag is consumed as it is read. Asking the mixer as well catches a channel that never
    // started, for which no flag arrives. A flag raised between the two checks is cleared by the
    // next `startVoice`.
    const bool finished = gFinished[size_t(v.channel)].exchange(false) || mix().playing(v.channel) == 0;
    if (!finished) {
      ++it;
      continue;
    }
    if (v.relaunch) {
      v.relaunch = false;
      v.loop = true;
      startVoice(v.channel, v.chunk->chunk, true, v.volume, v.startTicks);
      ++it;
      continue;
    }
    freeChannels_.push_back(v.channel);
    it = voices_.erase(it);
  }
}

void MixerOutput::poll() {
  if (open_) reap();
}

void MixerOutput::play(AudioSource& source) {
  // Recorded before the open check, so starts are counted even without a device.
  record_.play(source);
  if (!open_) return;
  reap();
  const auto& clip = source.clip();
  std::shared_ptr<Chunk> chunk = clip && !clip->samples.empty() ? chunkFor(clip) : nullptr;
  if (!chunk) {
    // A source started with no playable clip also loses the sound it was still making.
    release(&source);
    return;
  }
  // Runs before a channel is sought, as trimming may free one. A source that already has a voice
  // keeps its channel and restarts on it.
  capVoices(source, chunk);
  auto it = voices_.find(&source);
  if (it == voices_.end()) {
    const int ch = takeChannel();
    if (ch < 0) {
      if (!warnedFull_) {
        Log::warning("AUDIO", "all " + std::to_string(kMaxChannels) + " channels are busy; \"" + clip->name + "\" on \"" +
                                  source.object().name() + "\" is not played (stop sources that are done)");
        warnedFull_ = true;
      }
      return;
    }
    it = voices_.emplace(&source, Voice{}).first;
    it->second.channel = ch;
  }
  Voice& v = it->second;
  v.chunk = std::move(chunk);
  v.loop = source.loop();
  v.relaunch = false;
  v.volume = source.volume();
  v.started = ++starts_;
  startVoice(v.channel, v.chunk->chunk, v.loop, v.volume, v.startTicks);
}

// Leaves room for one more voice of this chunk, not counting the source's own, which is about to
// be replaced. With a cap of 4 and four others sounding, the oldest goes and the new start makes
// four again. The cap is at least 1, so `oldest` is set whenever `release` is reached.
void MixerOutput::capVoices(const AudioSource& source, const std::shared_ptr<Chunk>& chunk) {
  const size_t cap = size_t(std::max(1, options_.voicesPerClip));
  for (;;) {
    const AudioSource* oldest = nullptr;
    uint64_t oldestStart = 0;
    size_t sounding = 0;
    for (const auto& [owner, voice] : voices_) {
      if (owner == &source || voice.chunk != chunk) continue;
      ++sounding;
      if (!oldest || voice.started < oldestStart) {
        oldest = owner;
        oldestStart = voice.started;
      }
    }
    if (sounding < cap) return;
    release(oldest);
  }
}

void MixerOutput::stop(AudioSource& source) {
  record_.stop(source);
  if (open_) release(&source);
}

void MixerOutput::update(AudioSource& source) {
  if (!open_) return;
  reap();
  auto it = voices_.find(&source);
  if (it == voices_.end()) return;
  Voice& v = it->second;
  v.volume = source.volume();
  mix().volume(v.channel, mixerVolume(v.volume));

  const bool wantLoop = source.loop();
  // A pending relaunch counts as looping, so repeating the same request changes nothing.
  if (wantLoop == (v.loop || v.relaunch)) return;
  // SDL_mixer cannot change a playing channel's loop count: restart while unheard, else act at the pass end.
  if (sdl().SDL_GetTicks() - v.startTicks <= kFreshMs) {
    v.loop = wantLoop;
    v.relaunch = false;
    startVoice(v.channel, v.chunk->chunk, v.loop, v.volume, v.startTicks);
  } else if (wantLoop) {
    v.relaunch = true;
  } else if (v.relaunch) {
    // The current pass was started without a loop and ends by itself, so dropping the relaunch is
    // enough.
    v.relaunch = false;
  } else {
    v.loop = false;
    // Position within the current pass. With a 500 ms clip, 1234 ms after the start is 234 ms in,
    // so the channel expires 266 ms later, at the end of the pass.
    const uint32_t into = (sdl().SDL_GetTicks() - v.startTicks) % v.chunk->millis;
    mix().expireChannel(v.channel, int(v.chunk->millis - into));
  }
}

bool MixerOutput::isPlaying(const AudioSource& source) const {
  // Without a device the recorder, which was told of the same starts and stops, gives the answer.
  if (!open_) return record_.isPlaying(source);
  reap();
  return voices_.contains(&source);
}

int MixerOutput::busyChannels() const {
  if (!open_) return 0;
  reap();
  return int(voices_.size());
}

std::unique_ptr<AudioOutput> makeAudioOutput(bool headless) {
  if (headless) return std::make_unique<SilentAudioOutput>();
  auto mixer = std::make_unique<MixerOutput>();
  if (mixer->isOpen()) return mixer;
  return std::make_unique<SilentAudioOutput>();
}

}  // namespace ink
