/*
 * Plays short synthesised clips through AudioSource components in a World and checks how the
 * SDL-backed output hands out, reuses and frees its channels. A test starts a source, lets real
 * time pass with sleep() or waitFor() where it has to, then looks at isPlaying(), busyChannels()
 * and count(). The World reaches the output through a raw pointer in its services, so the output
 * is created first and destroyed last. The later tests cover a device that can't be opened: the
 * output then records starts without sounding, and makeAudioOutput() hands back a silent one.
 */
#include "engine/audio/MixerOutput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/app/Log.h"
#include "engine/audio/Synth.h"
#include "engine/core/World.h"

namespace ink {
namespace {

// Makes a fresh 440 Hz clip. Two calls with the same name share what count() looks up, but are
// separate clips to the per-clip voice limit.
std::shared_ptr<AudioClip> tone(const char* name, float seconds) {
  synth::Tone t;
  t.freq = 440;
  t.held = seconds;
  t.env = {0.005f, 0, 1, 0};
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->samples = synth::render(t);
  synth::fadeEdges(clip->samples, 0.005f);
  return clip;
}

// The dummy driver consumes audio in real time on its own thread, as a device would.
class MixerOutputTest : public ::testing::Test {
 protected:
  // SDL reads this variable when its audio starts, so it must be set before the first output is
  // built. The last argument overwrites a value already in the environment.
  static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
  void SetUp() override {
    Log::setConsole(false);
    output = std::make_unique<MixerOutput>();
    ASSERT_TRUE(output->isOpen()) << "the dummy audio driver should always open";
    world = std::make_unique<World>();
    world->services().audio = output.get();
  }
  void TearDown() override {
    // The world goes first, because its services still hold a raw pointer to the output.
    world.reset();
    output.reset();
    Log::setConsole(true);
  }

  AudioSource* source(const char* name, std::shared_ptr<AudioClip> clip) {
    auto* s = world->createObject(name)->addComponent<AudioSource>();
    s->setClip(std::move(clip));
    return s;
  }
  // Frames of about 16 ms of wall time until `done` holds or `seconds` pass.
  template <class Pred>
  bool waitFor(Pred done, float seconds) {
    const Uint32 until = SDL_GetTicks() + Uint32(seconds * 1000);
    // `done` is tested before the first delay, so a condition that already holds returns at once
    // without a poll().
    while (!done()) {
      if (SDL_GetTicks() > until) return false;
      SDL_Delay(16);
      output->poll();
    }
    return true;
  }
  void sleep(float seconds) { SDL_Delay(Uint32(seconds * 1000)); }

  std::unique_ptr<MixerOutput> output;
  std::unique_ptr<World> world;
};

TEST_F(MixerOutputTest, OneShotPlaysThenFreesItsChannel) {
  AudioSource* s = source("hit", tone("hit", 0.05f));
  s->play();
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(output->busyChannels(), 1);
  EXPECT_TRUE(waitFor([&] { return output->busyChannels() == 0; }, 2)) << "a finished sound gives its channel back";
  EXPECT_FALSE(s->isPlaying());
  // count() tallies starts, so it stays at 1 after the channel is free again.
  EXPECT_EQ(output->count("hit"), 1);
}

TEST_F(MixerOutputTest, StopSilencesAndFreesAtOnce) {
  AudioSource* s = source("music", tone("music", 0.2f));
  s->setLoop(true);
  s->play();
  // At 0.35 s a 0.2 s clip is in its second pass.
  sleep(0.35f);
  EXPECT_TRUE(s->isPlaying()) << "a looping sound outlives its clip";
  s->stop();
  EXPECT_FALSE(s->isPlaying());
  // There is no poll() in between, so stop() itself has to free the channel.
  EXPECT_EQ(output->busyChannels(), 0);
}

TEST_F(MixerOutputTest, PlayAgainRestartsOnTheSameChannel) {
  AudioSource* s = source("ui", tone("long", 1.0f));
  s->play();
  sleep(0.7f);
  s->play();
  EXPECT_EQ(output->busyChannels(), 1);
  // Without the restart the clip would have ended 0.3 s after the second play.
  sleep(0.6f);
  // The restarted clip is now 0.6 s into its 1 s.
  EXPECT_TRUE(s->isPlaying());

  // Another clip on the same source replaces the first rather than taking a second channel.
  s->setClip(tone("short", 0.05f));
  s->play();
  EXPECT_EQ(output->busyChannels(), 1);
  EXPECT_TRUE(waitFor([&] { return !s->isPlaying(); }, 2));
}

TEST_F(MixerOutputTest, LoopingSetRightAfterPlayLoops) {
  // The sound manager starts a source and then sets its looping, in that order.
  AudioSource* s = source("line", tone("line", 0.1f));
  s->play();
  s->setLoop(true);
  sleep(0.4f);
  output->poll();
  EXPECT_TRUE(s->isPlaying());

  // Looping switched off later lets the current pass finish.
  s->setLoop(false);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_TRUE(waitFor([&] { return !s->isPlaying(); }, 2));
}

TEST_F(MixerOutputTest, SourcesOverlapAndChannelsGrowOnDemand) {
  std::vector<AudioSource*> sources;
  // Forty different clips: one clip alone is held to a few voices.
  for (int i = 0; i < 40; ++i) {
    // tone() runs anew for each source, so the shared name doesn't bring the voice limit into
    // play.
    sources.push_back(source("bee", tone("buzz", 0.5f)));
    sources.back()->setLoop(true);
    sources.back()->play();
  }
  EXPECT_EQ(output->busyChannels(), 40);
  EXPECT_GE(output->allocatedChannels(), 40);
  for (auto* s : sources) EXPECT_TRUE(s->isPlaying());
}

TEST_F(MixerOutputTest, OneClipSoundsWithAFewVoicesAndANewStartSilencesTheOldest) {
  const int cap = MixerOptions{}.voicesPerClip;
  auto buzz = tone("buzz", 0.5f);
  std::vector<AudioSource*> bees;
  for (int i = 0; i < cap + 2; ++i) {
    bees.push_back(source("bee", buzz));
    bees.back()->play();
  }
  AudioSource* music = source("music", tone("music", 0.5f));
  music->play();
  EXPECT_EQ(output->busyChannels(), cap + 1);
  // With a cap of 4, six bees start: the fifth takes the voice of bee 0 and the sixth that of bee
  // 1, leaving bees 2 to 5. The music is another clip and costs them nothing.
  for (int i = 0; i < cap + 2; ++i) EXPECT_EQ(bees[size_t(i)]->isPlaying(), i >= 2) << "bee " << i;
  EXPECT_TRUE(music->isPlaying());
  // A restart of a sounding voice takes no other voice.
  bees.back()->play();
  // Bee 2 is now the oldest one sounding, so it would be the one lost if the restart took a voice.
  EXPECT_TRUE(bees[2]->isPlaying());
  EXPECT_EQ(output->count("buzz"), cap + 3) << "every start is still recorded";
}

TEST_F(MixerOutputTest, DestroyedSourceGivesItsChannelBack) {
  AudioSource* s = source("bee", tone("buzz", 0.5f));
  // Looping rules out the clip ending by itself and freeing the channel.
  s->setLoop(true);
  s->play();
  world->destroy(&s->object());
  world->runDestruction();
  EXPECT_EQ(output->busyChannels(), 0);
}

TEST_F(MixerOutputTest, ClipWithoutSamplesIsRecordedButSilent) {
  auto named = std::make_shared<AudioClip>();
  named->name = "placeholder";
  AudioSource* s = source("ui", named);
  s->play();
  EXPECT_EQ(output->count("placeholder"), 1);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(output->busyChannels(), 0);
}

struct FallbackCase {
  // Becomes the suffix of the test's name, so it must hold just letters, digits or underscores.
  const char* why;
  bool simulateFailure;
  bool secondOutput;
};

class MixerFallbackTest : public ::testing::TestWithParam<FallbackCase> {
 protected:
  static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_P(MixerFallbackTest, FailedOpenLogsOnceAndBehavesSilently) {
  Log::setConsole(false);
  LogCapture log;
  std::unique_ptr<MixerOutput> first;
  // Holds the device until the test ends, so the output under test can't open it. The log capture
  // is already running, so this successful open must not write an AUDIO line either.
  if (GetParam().secondOutput) first = std::make_unique<MixerOutput>();
  MixerOptions options;
  options.simulateOpenFailure = GetParam().simulateFailure;
  {
    // Declared before the world, so it outlives the world that points to it.
    MixerOutput output(options);
    World world;
    world.services().audio = &output;
    EXPECT_FALSE(output.isOpen());
    auto* s = world.createObject("ui")->addComponent<AudioSource>();
    s->setClip(tone("btn", 0.05f));
    s->play();
    s->play();
    EXPECT_TRUE(s->isPlaying()) << "like the silent output, a started source counts as playing until stopped";
    EXPECT_EQ(output.count("btn"), 2);
    s->stop();
    EXPECT_FALSE(s->isPlaying());
  }
  int audioLines = 0;
  for (const auto& r : log.records()) audioLines += r.tag == "AUDIO";
  EXPECT_EQ(audioLines, 1);
  EXPECT_TRUE(log.contains("SDL_AUDIODRIVER"));
  Log::setConsole(true);
}

INSTANTIATE_TEST_SUITE_P(Mixer, MixerFallbackTest,
                         ::testing::Values(FallbackCase{"DeviceRefused", true, false},
                                           FallbackCase{"DeviceAlreadyHeld", false, true}),
                         [](const auto& param) { return std::string(param.param.why); });

TEST(MakeAudioOutput, HeadlessIsSilentElseTheMixer) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto headless = makeAudioOutput(true);
  EXPECT_NE(dynamic_cast<SilentAudioOutput*>(headless.get()), nullptr);
  auto windowed = makeAudioOutput(false);
  auto* mixer = dynamic_cast<MixerOutput*>(windowed.get());
  ASSERT_NE(mixer, nullptr);
  EXPECT_TRUE(mixer->isOpen());

  // With the device taken, a program still gets an output that records what played.
  Log::setConsole(false);
  auto fallback = makeAudioOutput(false);
  Log::setConsole(true);
  EXPECT_NE(dynamic_cast<SilentAudioOutput*>(fallback.get()), nullptr);
}

}  // namespace
}  // namespace ink
