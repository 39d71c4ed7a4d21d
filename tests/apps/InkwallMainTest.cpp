#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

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
  EXPECT_EQ(runGame("--headless --frames 1 --host none --data-dir \"" + (dir / "data").string() +
                    "\" --screenshot \"" + (dir / "blocker" / "shot.png").string() + "\""),
            1);
  fs::remove_all(dir);
}

TEST(InkwallProgram, ScriptExitCodesTellHeldFromFailedFromUnparsable) {
  struct Case {
    const char* script;
    const char* args;
    int code;
    const char* output;
  };
  const Case cases[] = {
      {"# fine\nwait 0.5\nexpect GameUI active\n", "--headless --level 0:1", 0, ""},
      {"wait 0.5\nexpect GameUI inactive\n", "--headless --level 0:1", 1, "flow.script:2: expected GameUI inactive, got active"},
      {"wait 0.5\nwiat 1\n", "--headless", 2, "flow.script:2: cannot parse \"wiat 1\": unknown command \"wiat\""},
      {"wait 0.5\n", "", 2, "--script plays headless; add --headless"},
      {"wait 0.5\n", "--headless --seconds 2", 2, "leave out --seconds, --frames and --screenshot"},
  };
  fs::path dir = fs::temp_directory_path() / ("inkwall-main-script-" + std::to_string(::getpid()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::system(("printf '" + std::string(c.script) + "' > \"" + (dir / "flow.script").string() + "\"").c_str());
    const std::string out = (dir / "out.txt").string();
    std::string cmd = "cd \"" + dir.string() + "\" && \"" + INKWALL_GAME_BIN + "\" " + c.args +
                      " --host none --script flow.script --data-dir data >\"" + out + "\" 2>&1";
    int status = std::system(cmd.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, c.code);
    std::ifstream in(out);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(c.output), std::string::npos) << text;
  }
  // A script that is not there is bad usage too.
  EXPECT_EQ(runGame("--headless --script \"" + (dir / "missing.script").string() + "\""), 2);
  fs::remove_all(dir);
}

}  // namespace
