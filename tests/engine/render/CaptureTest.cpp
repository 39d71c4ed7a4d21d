/*
 * Checks that saving a PNG works in an existing folder, and that a missing folder makes it fail
 * with a log message instead of being created.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/app/Log.h"
#include "engine/render/Capture.h"

namespace ink {
namespace {

namespace fs = std::filesystem;

TEST(SavePng, WritesIntoAnExistingFolderAndNeverCreatesOne) {
  // The process id keeps parallel runs from sharing a folder.
  const fs::path dir = fs::temp_directory_path() / ("inkwall-capture-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  RgbImage image;
  image.width = 2;
  image.height = 2;
  // Four pixels of three bytes each.
  image.bytes.assign(12, 200);

  EXPECT_TRUE(savePng(image, dir / "shot.png"));
  EXPECT_TRUE(fs::exists(dir / "shot.png"));

  LogCapture log;
  Log::setConsole(false);
  EXPECT_FALSE(savePng(image, dir / "typo" / "shot.png"));
  Log::setConsole(true);
  EXPECT_FALSE(fs::exists(dir / "typo"));
  EXPECT_TRUE(log.contains("does not exist"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace ink
