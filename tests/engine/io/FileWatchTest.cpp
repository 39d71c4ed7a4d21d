/*
 * Checks that a file watcher reports a file appearing, changing size or disappearing, but looks at
 * the file just once per interval of accumulated time.
 */
#include "engine/io/FileWatch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace ink {
namespace {

namespace fs = std::filesystem;

TEST(FileWatch, SeesAChangeOnlyAtItsNextLook) {
  const fs::path file = fs::temp_directory_path() / ("inkwall-watch-" + std::to_string(::getpid()) + ".json");
  fs::remove(file);
  FileWatch watch(file, 1.0);
  EXPECT_FALSE(watch.changed(1.0)) << "a missing file that stays missing is no change";

  std::ofstream(file) << "one";
  EXPECT_FALSE(watch.changed(0.5)) << "looked at before the interval passed";
  // The two halves add up to the interval of 1.0, which makes this the next look.
  EXPECT_TRUE(watch.changed(0.5)) << "appearing is a change";
  EXPECT_FALSE(watch.changed(1.0));

  // The same second, another size: the size alone tells the edit apart.
  std::ofstream(file) << "three";
  EXPECT_TRUE(watch.changed(1.0));

  fs::remove(file);
  EXPECT_TRUE(watch.changed(1.0)) << "disappearing is a change";
}

}  // namespace
}  // namespace ink
