/*
 * Runs the sound manager in a real engine whose audio output is silent but keeps a record of the
 * clip, volume and loop flag of each start. The operations are static and find their manager
 * through Instance(), so the tests use the pointer from makeManager to inspect the music source
 * and the UI source. Creating a manager already starts the main music, which is why most tests
 * clear the record before the step they measure. The sound switch is a static in DataManager, so
 * the fixture turns it on before a test and puts the old value back afterwards.
 */
#include "game/services/soundManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "game/progress/DataManager.h"

namespace {

using game::DataManager;
using game::soundManager;

std::shared_ptr<ink::AudioClip> clip(const char* name) {
  auto c = std::make_shared<ink::AudioClip>();
  c->name = name;
  return c;
}

// Builds a manager the way the main scene does: clips are set before awake runs.
soundManager* makeManager(ink::World& world) {
  // Filled in by the setup callback, which captures it by reference, so the callback has to run
  // before instantiate returns.
  soundManager* made = nullptr;
  world.instantiate(ink::Template{"soundManager", [&made](ink::Object& root) {
                                    made = root.addComponent<soundManager>();
                                    made->setClips(clip);
                                  }});
  return made;
}

// Every operation once, with `source` wherever one is passed explicitly.
std::vector<std::function<void()>> everyOperation(ink::AudioSource* source) {
  // The lambdas copy the shared pointer and so keep the clip alive, but `source` is copied as a
  // raw pointer and must outlive the returned list.
  auto c = clip("any");
  return {
      [=] { soundManager::playSound(c, source, 0.3f, true); },
      [=] { soundManager::playSound(c, source, 0.3f); },
      [=] { soundManager::playSound(c, source); },
      [=] { soundManager::playSound(c); },
      [] { soundManager::btnSound(); },
      [] { soundManager::playMainBgm(true); },
      [] { soundManager::playMainBgm(false); },
      [] { soundManager::closeMainBgm(); },
  };
}

class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedVoice_ = DataManager::isVoice;
    DataManager::isVoice = true;
  }
  void TearDown() override { DataManager::isVoice = savedVoice_; }

  ink::Engine engine;
  // Must stay below `engine`, because members are initialised in declaration order and this one
  // reads the engine. The cast is unchecked and relies on a default-built engine having the silent
  // output.
  ink::SilentAudioOutput& audio = static_cast<ink::SilentAudioOutput&>(engine.audio());

 private:
  bool savedVoice_ = true;
};

TEST_F(SoundManagerTest, CreationLoopsTheMainMusicAtHalfVolume) {
  soundManager* manager = makeManager(engine.world());

  EXPECT_EQ(soundManager::Instance(), manager);
  ASSERT_EQ(audio.plays().size(), 1U);
  const ink::PlayRecord& play = audio.plays()[0];
  EXPECT_EQ(play.clip, "mainBgm");
  EXPECT_FLOAT_EQ(play.volume, 0.5f);
  EXPECT_TRUE(play.loop);
  EXPECT_TRUE(manager->musicSource->isPlaying());
  EXPECT_NE(manager->UISource, manager->musicSource);
}

TEST_F(SoundManagerTest, SoundOffStartsNothingAndStopsTheMusic) {
  // Has to be off before the manager exists, since creation itself would start the music.
  DataManager::isVoice = false;
  soundManager* manager = makeManager(engine.world());
  EXPECT_TRUE(audio.plays().empty());

  // Music is started with sound on so that the later call has something to stop; the clear then
  // removes that start from the record.
  DataManager::isVoice = true;
  soundManager::playMainBgm(false);
  ASSERT_TRUE(manager->musicSource->isPlaying());
  audio.clear();

  DataManager::isVoice = false;
  // With sound off, the call stops the running music instead of switching it to the main track.
  soundManager::playMainBgm(true);
  EXPECT_FALSE(manager->musicSource->isPlaying());
  for (const auto& operation : everyOperation(manager->UISource)) operation();
  EXPECT_TRUE(audio.plays().empty());
  EXPECT_FALSE(manager->UISource->isPlaying());
}

TEST_F(SoundManagerTest, OperationsStartTheRightClipOnTheRightSource) {
  struct Case {
    std::string name;
    std::function<void(soundManager&)> run;
    bool onMusic;
    std::string clip;
    float volume;
    bool loop;
  };
  const std::vector<Case> cases = {
      {"btnSound", [](soundManager&) { soundManager::btnSound(); }, false, "btn", 0.7f, false},
      {"playSound(clip) keeps the UI volume", [](soundManager& m) { soundManager::playSound(m.beeHit_Sound); },
       false, "beeHit", 0.7f, false},
      {"playSound(clip, source, v)", [](soundManager& m) { soundManager::playSound(m.win_Sound, m.UISource, 0.3f); },
       false, "win", 0.3f, false},
      {"playSound(clip, source) plays at full volume",
       [](soundManager& m) { soundManager::playSound(m.win_Sound, m.UISource); }, false, "win", 1.0f, false},
      {"playMainBgm(false)", [](soundManager&) { soundManager::playMainBgm(false); }, true, "battleBgm", 0.5f, true},
      {"playMainBgm(true)", [](soundManager&) { soundManager::playMainBgm(true); }, true, "mainBgm", 0.5f, true},
  };
  soundManager* manager = makeManager(engine.world());

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 0.7 is a volume that no operation in the table passes or sets. A row expecting 0.7 therefore
    // proves the volume was left alone, while 0.3, 0.5 and 1.0 prove it was set. Turning the music
    // loop off likewise means a looping music row got its loop from the call itself.
    manager->UISource->setVolume(0.7f);
    manager->musicSource->setVolume(0.7f);
    manager->musicSource->setLoop(false);
    // Clearing for each row makes the start at index 0 the one this row caused.
    audio.clear();
    c.run(*manager);

    ASSERT_EQ(audio.plays().size(), 1U);
    EXPECT_EQ(audio.plays()[0].clip, c.clip);
    EXPECT_FLOAT_EQ(audio.plays()[0].volume, c.volume);
    EXPECT_EQ(audio.plays()[0].loop, c.loop);
    ink::AudioSource* source = c.onMusic ? manager->musicSource : manager->UISource;
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_EQ(source->clip()->name, c.clip);
    EXPECT_TRUE(source->isPlaying());
  }
}

TEST_F(SoundManagerTest, PlaySoundWithLoopSetsTheLoopAfterStarting) {
  soundManager* manager = makeManager(engine.world());
  ink::AudioSource* ui = manager->UISource;
  audio.clear();

  // The loop flag is applied after the clip starts. The first start records false although true
  // was passed, the second records the true left by the first, and the source ends with the false
  // of the second.
  soundManager::playSound(manager->popoOut_Sound, ui, 0.4f, true);
  soundManager::playSound(manager->popoOut_Sound, ui, 0.6f, false);

  ASSERT_EQ(audio.plays().size(), 2U);
  // Each start still carries the looping of the call before it.
  EXPECT_FALSE(audio.plays()[0].loop);
  EXPECT_FLOAT_EQ(audio.plays()[0].volume, 0.4f);
  EXPECT_TRUE(audio.plays()[1].loop);
  EXPECT_FLOAT_EQ(audio.plays()[1].volume, 0.6f);
  EXPECT_FALSE(ui->loop());
}

TEST_F(SoundManagerTest, SecondManagerDestroysItselfAndLeavesTheFirst) {
  soundManager* first = makeManager(engine.world());
  makeManager(engine.world());
  // A second manager added to the first one's own object goes too, but alone.
  first->object().addComponent<soundManager>();
  // The surplus managers are counted only after a frame has run, which gives their destruction
  // time to take effect.
  engine.runFrames(1);

  EXPECT_EQ(soundManager::Instance(), first);
  int managers = 0;
  for (ink::Object* o : engine.world().rootObjects()) managers += o->name() == "soundManager" ? 1 : 0;
  EXPECT_EQ(managers, 1);
  EXPECT_EQ(first->object().getComponents<soundManager>().size(), 1U);
  // The extra component on this object must leave no audio sources of its own behind, only the
  // first manager's two.
  EXPECT_EQ(first->object().getComponents<ink::AudioSource>().size(), 2U);
  // Three managers were created but the music started once, so a surplus manager must give up
  // before it plays anything.
  EXPECT_EQ(audio.count("mainBgm"), 1);
  EXPECT_TRUE(first->musicSource->isPlaying());
}

TEST_F(SoundManagerTest, WithoutAManagerOperationsDoNothingAndLogNothing) {
  soundManager* manager = makeManager(engine.world());
  manager->object().destroy();
  engine.runFrames(1);
  ASSERT_EQ(soundManager::Instance(), nullptr);

  // A working source is passed in, so the silence can only come from the missing manager and not
  // from a null source.
  ink::AudioSource* stray = engine.world().createObject("stray")->addComponent<ink::AudioSource>();
  audio.clear();
  // Created after the setup, so that messages from building and destroying the manager stay out of
  // the check.
  ink::LogCapture log;
  for (const auto& operation : everyOperation(stray)) operation();

  EXPECT_TRUE(audio.plays().empty());
  EXPECT_TRUE(log.records().empty());
}

}  // namespace
