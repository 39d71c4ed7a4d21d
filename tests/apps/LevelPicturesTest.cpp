/*
 * Runs the pictures command inside the test process on two tiny levels, then inspects the PNG
 * files, the JSON summary and the filter that decides which pictures the game accepts. The fixture
 * writes the level tables and one solution into a temporary folder, and make() runs the command on
 * it. Some tests change the tables and call make() again to see what is redrawn or removed. The
 * filter tests also depend on the process-wide GameCentre::instance and GameContext::levelsDir, so
 * what one test leaves there would reach the next.
 */
#include "apps/LevelPictures.h"

#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/core/GameCentre.h"
#include "game/core/GameContext.h"
#include "scene/GameSession.h"
#include "support/LevelTables.h"

namespace {

namespace fs = std::filesystem;

// Two small boards: a dog on the ground; level 2 also has a crate beside it.
const std::vector<testsupport::Level> kLevels = {{1, {{1, 1, "23/8,1"}, {4, 2, "1"}}},
                                                 {2, {{1, 1, "23/8,1"}, {4, 2, "1"}, {6, 2, "3"}}}};

// Pixels lie row after row without padding, three bytes each, red first.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  // The sum of the three channels, 0 to 765, so a limit of 3 * 90 means an average of 90. The
  // point is not checked and must lie inside the picture.
  [[nodiscard]] int brightness(int x, int y) const {
    size_t i = (size_t(y) * size_t(width) + size_t(x)) * 3;
    return rgb[i] + rgb[i + 1] + rgb[i + 2];
  }
};

Picture readPng(const fs::path& file) {
  Picture p;
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  // An unreadable file gives a picture of size 0 x 0, which the size checks in the test then
  // report.
  if (!loaded) return p;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  p.width = rgb->w;
  p.height = rgb->h;
  // Copied row by row because a surface row may be longer than its pixels; the padding would shift
  // the index used by brightness().
  for (int y = 0; y < rgb->h; ++y) {
    auto* row = static_cast<uint8_t*>(rgb->pixels) + y * rgb->pitch;
    p.rgb.insert(p.rgb.end(), row, row + rgb->w * 3);
  }
  SDL_FreeSurface(rgb);
  return p;
}

class LevelPictures : public ::testing::Test {
 protected:
  LevelPictures() {
    fs::remove_all(root);
    fs::create_directories(levels);
    fs::create_directories(solutions / "battleData_dog");
    testsupport::writeLevelTables(levels, 0, kLevels);
    // Only level 1 has a recorded solution: a flat line across the sky at y = 3.
    std::ofstream(solutions / "battleData_dog" / "1.json") << R"({"stroke": [[-3, 3], [3, 3]]})";
  }
  ~LevelPictures() override { fs::remove_all(root); }

  // Returns the command's JSON summary. After a failure it records the error text and returns an
  // empty object, so the caller's comparison fails too instead of the parser throwing on other
  // output.
  nlohmann::json make() {
    std::ostringstream out, err;
    int rc = runPicturesCommand({"pictures", "--levels", levels.string(), "--solutions", solutions.string(), "--out",
                                 pictures.string()},
                                out, err);
    EXPECT_EQ(rc, 0) << err.str() << out.str();
    return rc == 0 ? nlohmann::json::parse(out.str()) : nlohmann::json::object();
  }

  // The order of these members matters: each is initialised from the ones before it, and all are
  // ready when the constructor body starts to use them.
  fs::path root = fs::temp_directory_path() / ("inkwall-pictures-" + std::to_string(::getpid()));
  fs::path levels = root / "levels", solutions = root / "solutions", pictures = root / "pictures";
};

TEST_F(LevelPictures, EveryLevelGetsACoverAndASolvedLevelAHintWithItsStroke) {
  // Two covers and one hint, as only level 1 has a solution.
  EXPECT_EQ(make()["drawn"], 3);
  Picture cover = readPng(pictures / "cover_0_1.png");
  Picture hint = readPng(pictures / "hint_0_1.png");
  EXPECT_EQ(cover.width, kCoverWidth);
  EXPECT_EQ(cover.height, kCoverHeight);
  ASSERT_EQ(hint.width, kHintWidth);
  EXPECT_TRUE(fs::exists(pictures / "cover_0_2.png"));
  EXPECT_FALSE(fs::exists(pictures / "hint_0_2.png")) << "no recorded solution, no hint";

  // World y = 3 lies a fifth of the way down the board; the stroke is ink there, the cover is sky.
  const int hintRow = kHintHeight / 5, coverRow = kCoverHeight / 5;
  EXPECT_LT(hint.brightness(kHintWidth / 2, hintRow), 3 * 90);
  EXPECT_GT(cover.brightness(kCoverWidth / 2, coverRow), 3 * 150);
  // The dog's middle (world -0.5, -3.5) in the cover, which spans the board's 10 rows and is centred
  // on it: orange fur, not the blue sky around it.
  const float unitsWide = 10.0f * kCoverWidth / kCoverHeight;
  const int dogX = int((-0.5f + unitsWide / 2) / unitsWide * kCoverWidth), dogY = int(8.5f / 10 * kCoverHeight);
  const size_t at = (size_t(dogY) * size_t(cover.width) + size_t(dogX)) * 3;
  EXPECT_GT(cover.rgb[at], cover.rgb[at + 2]) << "red above blue at the dog";
}

TEST_F(LevelPictures, OnlyChangedLevelsAreDrawnAgainAndRemovedOnesLoseTheirPictures) {
  make();
  EXPECT_EQ(make()["drawn"], 0) << "nothing changed";

  std::vector<testsupport::Level> edited = kLevels;
  // Another crate for level 2. It has no solution and so no hint, which leaves one picture to
  // redraw.
  edited[1].cells.push_back({7, 2, "3"});
  testsupport::writeLevelTables(levels, 0, edited);
  EXPECT_EQ(make()["drawn"], 1) << "only level 2's cover";

  testsupport::writeLevelTables(levels, 0, {kLevels[0]});
  // The summary's total counts what remains: the cover and the hint of level 1.
  EXPECT_EQ(make()["pictures"], 2);
  EXPECT_FALSE(fs::exists(pictures / "cover_0_2.png"));
}

TEST_F(LevelPictures, TheGameTakesOnlyPicturesOfTheLevelsItLoaded) {
  make();
  scene::BootOptions o;
  o.memoryPrefs = true;
  o.levelsDir = levels;
  scene::GameSession session(std::move(o));
  ASSERT_TRUE(session.start());
  // Made once and asked again after the edit below, so the answers must follow the level data as
  // it is at the time of the call.
  ink::PictureFilter accept = scene::levelPictureFilter(pictures);
  EXPECT_TRUE(accept("cover_0_1"));
  EXPECT_TRUE(accept("hint_0_1"));
  EXPECT_TRUE(accept("btn_back")) << "other pictures pass";
  EXPECT_FALSE(accept("cover_0_3")) << "no such picture";
  EXPECT_FALSE(accept("cover_1_1")) << "a picture of another mode's level 1";

  // The level as the game has it now differs from the one drawn: its old cover would mislead.
  game::GameCentre::instance->allCheckData[0][1].x6 = "3";
  EXPECT_FALSE(accept("cover_0_1"));
  EXPECT_TRUE(accept("cover_0_2"));
}

TEST_F(LevelPictures, BeforeTheMainSceneTheFilterReadsTheTablesItWillLoad) {
  // A start through the boot screen builds the atlas before the root exists.
  make();
  // With a live instance the filter would have loaded levels to go by, and this test would prove
  // nothing about the tables on disk.
  ASSERT_EQ(game::GameCentre::instance, nullptr);
  const std::filesystem::path before = game::GameContext::levelsDir;
  game::GameContext::levelsDir = levels;
  ink::PictureFilter accept = scene::levelPictureFilter(pictures);
  EXPECT_TRUE(accept("cover_0_1"));
  EXPECT_TRUE(accept("hint_0_1"));
  EXPECT_FALSE(accept("cover_0_3"));
  // Put back by hand for later tests. The checks above are expectations, which don't leave the
  // test early, so this line is reached even when one fails.
  game::GameContext::levelsDir = before;
}

TEST_F(LevelPictures, ABrokenSolutionIsReportedAndTheCoverStillMade) {
  // A stroke of a single point. The command is called directly here because make() expects a
  // result of 0, whereas a bad solution has to give 1, be named in the output and cost only the
  // hint.
  std::ofstream(solutions / "battleData_dog" / "2.json") << R"({"stroke": [[1, 2]]})";
  std::ostringstream out, err;
  EXPECT_EQ(runPicturesCommand({"pictures", "--levels", levels.string(), "--solutions", solutions.string(), "--out",
                                pictures.string()},
                               out, err),
            1);
  EXPECT_NE(out.str().find("2.json:0:stroke: a stroke needs two points"), std::string::npos) << out.str();
  EXPECT_TRUE(fs::exists(pictures / "cover_0_2.png"));
  EXPECT_FALSE(fs::exists(pictures / "hint_0_2.png"));
}

}  // namespace
