#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The libraries a simulate never calls are opened on first use; linking one again would load it,
// and all it brings, at every start of the tool. glibc's loader lists what it initialises.
TEST(LevelToolLibraries, SimulateLoadsNoDrawingTextSoundOrNetworkLibrary) {
  const fs::path log = fs::temp_directory_path() / ("inkwall-libs-" + std::to_string(getpid()) + ".txt");
  const std::string command = std::string("LD_DEBUG=libs '") + INKWALL_LEVEL_TOOL + "' simulate '" +
                              INKWALL_ASSET_DIR + "/levels/battleData_dog.json' 1" +
                              " --stroke '-0.1,-4 -0.1,-3 1.1,-3 1.1,-4' >/dev/null 2>'" + log.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(log);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  fs::remove(log);
  if (text.find("calling init:") == std::string::npos) GTEST_SKIP() << "the loader lists no libraries here";
  EXPECT_NE(text.find("libbox2d"), std::string::npos);
  for (const char* lib : {"libcairo", "libfontconfig", "librsvg", "libSDL2", "libSDL2_ttf", "libSDL2_mixer",
                          "libSDL2_image", "libcurl", "libzip", "libX11"}) {
    EXPECT_EQ(text.find(std::string("/") + lib + "."), std::string::npos) << lib << " is loaded";
  }
}

}  // namespace
