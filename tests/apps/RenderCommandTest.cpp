/*
 * Runs the render command in process and checks the PNG it writes, what stays on disk when writing
 * fails, and its exit codes: 0 for a picture, 1 for a failed run, 2 for wrong arguments.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "apps/RenderCommand.h"

namespace {

namespace fs = std::filesystem;

const std::string kRules = INKWALL_FIXTURE_DIR "/levels/rules.json";

TEST(RenderCommand, WritesAPictureOfTheBoardWithTheStrokeInInk) {
  fs::path png = fs::temp_directory_path() / ("inkwall-render-" + std::to_string(::getpid()) + ".png");
  std::ostringstream out, err;
  // A thick diagonal over the empty sky of level 1.
  ASSERT_EQ(runRenderCommand({"render", kRules, "1", "--stroke", "-3,3 3,3", "--out", png.string()}, out, err), 0)
      << err.str() << out.str();
  SDL_Surface* loaded = IMG_Load(png.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // RGBA32 fixes the byte order as red, green, blue, alpha on any machine, whatever format the PNG
  // was loaded in, so the bytes can be read directly below.
  SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  EXPECT_EQ(picture->w, 450);
  EXPECT_EQ(picture->h, 800);
  // The middle of the stroke (world 0,3: a third of the way down the default view) is dark ink.
  int x = picture->w / 2, y = static_cast<int>(picture->h * (0.5f - 3.0f / 15.2f));
  // Rows are pitch bytes apart, which may be more than width times 4. For 450 by 800 the pixel is
  // x 225, y 242, since 800 * (0.5 - 3 / 15.2) is about 242.1.
  auto* px = static_cast<uint8_t*>(picture->pixels) + y * picture->pitch + x * 4;
  EXPECT_LT(px[0] + px[1] + px[2], 3 * 90) << "ink at the stroke";
  SDL_FreeSurface(picture);
  fs::remove(png);
}

TEST(RenderCommand, AFullDiskIsAnErrorAndKeepsTheOldPicture) {
  const fs::path dir = fs::temp_directory_path() / ("inkwall-render-full-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path png = dir / "board.png";
  std::ofstream(png) << "the picture of an earlier run";
  // A file size limit stands in for a full disk: every write past 1 KB fails with an error.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  // By default this signal kills the process when a write passes the limit. Ignored, it lets the
  // write fail with an error that the command can report.
  auto* oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered; the hard limit stays, so the old value can be set again
  // without privileges.
  small.rlim_cur = 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::ostringstream out, err;
  const int rc = runRenderCommand({"render", kRules, "1", "--out", png.string()}, out, err);
  // The limit holds for the whole process, so it is lifted before the checks, which may themselves
  // write output.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(rc, 1);
  EXPECT_NE(err.str().find("cannot write"), std::string::npos) << err.str();
  std::ifstream in(png);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the picture of an earlier run");
  // The old picture must be the sole entry in the directory.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "a temporary file was left";
  fs::remove_all(dir);
}

TEST(RenderCommand, BadArgumentsAreUsageErrors) {
  std::ostringstream out, err;
  EXPECT_EQ(runRenderCommand({"render", kRules, "1"}, out, err), 2) << "needs --out";
  EXPECT_EQ(runRenderCommand({"render", kRules, "1", "--stroke", "0,x", "--out", "/tmp/x.png"}, out, err), 2);
  // The arguments are well formed but the table has no level 99, so this is a failed run and not a
  // usage error.
  EXPECT_EQ(runRenderCommand({"render", kRules, "99", "--out", "/tmp/x.png"}, out, err), 1);
}

}  // namespace
