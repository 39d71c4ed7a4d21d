/*
 * Starts the built game through the shell and judges it by its exit status and the screenshot it
 * leaves. Each test works in its own temporary folder, which also holds the game's data directory.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// Returns the program's exit code, or -1 if it did not exit normally, for instance when a signal
// ended it.
int runGame(const std::string& args) {
  std::string cmd = std::string("\"") + INKWALL_GAME_BIN + "\" " + args + " >/dev/null 2>&1";
  int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(InkwallProgram, HeadlessRunWritesAScreenshotOfTheWindowSize) {
  fs::path dir = fs::temp_directory_path() / ("inkwall-main-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::path png = dir / "shot.png";
  ASSERT_EQ(runGame("--headless --frames 5 --window 300x500 --host none --level 0:1 --data-dir \"" +
                    (dir / "data").string() + "\" --screenshot \"" + png.string() + "\""),
            0);
  SDL_Surface* loaded = IMG_Load(png.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->w, 300);
  EXPECT_EQ(image->h, 500);
  // A drawn board, not an empty frame: many different colours down the middle column.
  std::set<uint32_t> colours;
  for (int y = 0; y < image->h; y += 5) {
    // Rows are stepped by pitch because SDL may pad them; 150 * 3 is the middle of 300 pixels at
    // three bytes each.
    auto* p = static_cast<const uint8_t*>(image->pixels) + y * image->pitch + 150 * 3;
    colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
  }
  EXPECT_GT(colours.size(), 10u);
  SDL_FreeSurface(image);
  fs::remove_all(dir);
}

TEST(InkwallProgram, AScreenshotThatCannotBeWrittenFailsTheRun) {
  fs::path dir = fs::temp_directory_path() / ("inkwall-main-bad-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // A file where the folder of the screenshot should be.
  std::system(("touch \"" + (dir / "blocker").string() + "\"").c_str());
  // A path below a regular file cannot be created, whatever the user's permissions.
  EXPECT_EQ(runGame("--headless --frames 1 --host none --data-dir \"" + (dir / "data").string() +
                    "\" --screenshot \"" + (dir / "blocker" / "shot.png").string() + "\""),
            1);
  fs::remove_all(dir);
}

}  // namespace
