// What the busiest level sends to the sound device, read back from SDL's disk audio driver.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/app/Backend.h"
#include "engine/app/Log.h"
#include "game/core/BattleManager.h"
#include "game/core/GameCentre.h"
#include "game/core/checkT.h"
#include "scene/GameSession.h"

namespace {

namespace fs = std::filesystem;

// Samples of the device stream as -1..1, whatever format the mixer opened with.
std::vector<float> decode(const std::vector<char>& bytes, Uint16 format) {
  // Stays empty for a format handled by neither branch, which the caller turns into a failed
  // assertion.
  std::vector<float> out;
  if (format == AUDIO_F32SYS) {
    // Integer division drops a trailing partial sample, so the copy never reads past the end of
    // the bytes.
    out.resize(bytes.size() / sizeof(float));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
  } else if (format == AUDIO_S16SYS) {
    std::vector<Sint16> s(bytes.size() / sizeof(Sint16));
    std::memcpy(s.data(), bytes.data(), s.size() * sizeof(Sint16));
    // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just below 1, hence the limit of
    // 32767/32768 in the peak check.
    for (Sint16 v : s) out.push_back(float(v) / 32768.0f);
  }
  return out;
}

TEST(MixHeadroom, TheBusiestLevelsBeeReleaseNeverReachesFullScale) {
  const fs::path dir = fs::temp_directory_path() / ("inkwall-mix-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const char* table : game::kLevelTableNames) {
    fs::copy_file(fs::path(INKWALL_ASSET_DIR) / "levels" / (std::string(table) + ".json"),
                  dir / (std::string(table) + ".json"));
  }
  // The loop has already put a file under this name, and without overwrite_existing copy_file
  // would throw.
  fs::copy_file(fs::path(INKWALL_ASSET_DIR) / ".." / "tests" / "fixtures" / "levels" / "busy.json",
                dir / (std::string(game::kLevelTableNames[0]) + ".json"), fs::copy_options::overwrite_existing);
  const fs::path raw = dir / "mix.raw";
  // The drivers must be chosen before the session starts, because SDL reads these variables when
  // it initialises.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  ink::Log::setConsole(false);

  int frequency = 0, channels = 0;
  Uint16 format = 0;
  {
    // The inner scope destroys the session before its stream file is read back; the device spec
    // lives outside because decoding needs it afterwards.
    scene::BootOptions o;
    o.memoryPrefs = true;
    o.output = scene::Output::Window;
    o.levelsDir = dir;
    o.startLevel = std::make_pair(0, 1);
    scene::GameSession session(std::move(o));
    ASSERT_TRUE(session.start());
    ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1) << "the disk driver opens like a device";
    auto* window = dynamic_cast<ink::WindowBackend*>(session.backend());
    ASSERT_NE(window, nullptr);
    // The disk driver takes the stream in real time: frames run at about their own pace.
    auto play = [&](double seconds) {
      // 0.3 s and 1.2 s make 18 + 72 = 90 frames, and at 16 ms or more each they last at least
      // 1.44 s, enough for the one-second check below.
      for (int f = 0; f < int(seconds * 60); ++f) {
        window->pollEvents();
        session.engine().frame(ink::Engine::kVirtualFrame);
        SDL_Delay(16);
      }
    };
    play(0.3);
    game::GameCentre::instance->battle_M->startBattle();
    play(1.2);
  }
  ink::Log::setConsole(true);
  unsetenv("SDL_DISKAUDIOFILE");
  setenv("SDL_AUDIODRIVER", "dummy", 1);

  std::ifstream in(raw, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::vector<float> samples = decode(bytes, format);
  ASSERT_FALSE(samples.empty()) << "unknown device format " << format;
  // Samples are interleaved, so one second holds frequency times channels of them: 44100 Hz in
  // stereo would be 88200.
  ASSERT_GT(samples.size(), size_t(frequency * channels)) << "at least a second was played";
  float peak = 0;
  int atFullScale = 0;
  for (float v : samples) {
    peak = std::max(peak, std::fabs(v));
    if (std::fabs(v) >= 32767.0f / 32768.0f) ++atFullScale;
  }
  EXPECT_EQ(atFullScale, 0) << "of " << samples.size() << " samples; peak " << peak;
  // Silence would also pass the full-scale check, so a lower bound proves that something was
  // mixed.
  EXPECT_GT(peak, 0.1f) << "the bees are heard";
  fs::remove_all(dir);
}

}  // namespace
