/*
 * Builds the boot options for the game and runs it, either under a script or as a plain session.
 * Defaults from the environment and the platform go in first and the command line is applied over
 * them, so an option wins over its variable and a repeated option keeps its last value. Rules that
 * involve several options are checked once all are read. Exit code 2 stands for a refused command
 * line and 1 for a session that fails to start or run; a script's code comes from its runner.
 */
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "apps/ArgParse.h"
#include "apps/ScriptRunner.h"
#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/store/PrefsStore.h"
#include "scene/GameSession.h"

#ifdef __ANDROID__
#include <SDL_main.h>

#include "game/platform/jni/AndroidHost.h"
#endif

namespace {

constexpr const char* kUsage =
    "usage: inkwall [--data-dir DIR] [--levels DIR] [--headless] [--seconds S | --frames N]\n"
    "               [--screenshot FILE.png] [--window WxH] [--lang en|zh-CN] [--seed N]\n"
    "               [--host sim|none] [--level MODE:LEVEL] [--verbose] [--fps] [--upload-endpoint URL]\n"
    "       inkwall --headless --script FILE [--data-dir DIR] [--levels DIR] [--host sim|none] [--seed N]\n"
    "               [--lang en|zh-CN] [--window WxH] [--level MODE:LEVEL] [--verbose]\n"
    "The console shows warnings and errors (everything with --verbose); DIR/inkwall.log keeps every line.\n"
    "Event upload: INKWALL_UPLOAD_ENDPOINT (or --upload-endpoint) and INKWALL_GAME_KEY; unset, nothing is sent.\n";

std::filesystem::path defaultDataDir() {
  // A variable that is set but empty counts as unset. With HOME=/home/u and no XDG_DATA_HOME the
  // result is /home/u/.local/share/inkwall.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "inkwall";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "inkwall";
  }
  return std::filesystem::current_path() / "inkwall-data";
}

/// The system language as a tag, from the usual locale variables.
std::string systemLanguage() {
  // The first variable with a value decides, so LC_ALL beats LANG.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    std::string s(v);
    if (s.starts_with("zh_CN") || s.starts_with("zh-CN") || s.starts_with("zh_SG") || s.starts_with("zh-Hans")) {
      return "zh-CN";
    }
    // Cuts off territory, encoding and modifier: "de_DE.UTF-8" gives "de", and a value with none
    // of these marks is kept whole. A zh_TW locale gets here too and gives "zh".
    return s.substr(0, s.find_first_of("_.@"));
  }
  return "en";
}

std::string environment(const char* name) {
  // A null pointer cannot become a std::string, so an unset variable is turned into an empty one.
  const char* v = std::getenv(name);
  return v ? v : "";
}

/// Why a screenshot cannot be written to `file` (empty when it can): the picture is a PNG, and a
/// mistyped folder is reported rather than created.
std::string screenshotProblem(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  // std::tolower is undefined for most negative values, hence the unsigned char. With the
  // lowering, A.PNG passes too.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  // A bare ".png" is refused as well, since the filesystem library takes it for a name without an
  // extension.
  if (ext != ".png" || file.stem().empty()) return "the name must end in .png";
  std::error_code ec;
  // With an error code, a path that cannot be examined counts as no folder instead of throwing. A
  // bare file name has no parent and skips the test.
  if (file.has_parent_path() && !std::filesystem::is_directory(file.parent_path(), ec)) {
    return "the folder " + file.parent_path().string() + " does not exist";
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  scene::BootOptions opts;
  opts.dataDir = defaultDataDir();
  opts.language = systemLanguage();
  // The desktop game plays against the host simulator unless told otherwise.
  opts.host = "sim";
#ifdef __ANDROID__
  // Inside the Android host its activity plays the host's part.
  if (game::attachSdlHostActivity()) opts.host = "android";
#endif
  // The key names the game to the collection endpoint: only the environment carries it, since a
  // command line is visible to every user of the machine.
  opts.uploadEndpoint = environment("INKWALL_UPLOAD_ENDPOINT");
  opts.gameKey = environment("INKWALL_GAME_KEY");
  std::optional<std::filesystem::path> script;
  std::optional<double> seconds;
  std::optional<int> frames;
  bool headless = false;
  // Started after the tables are loaded, so a level they lack is refused as a usage error.
  std::optional<std::pair<int, int>> startLevel;
  std::vector<std::string> args(argv + 1, argv + argc);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Steps i onto the option's value. The && in the chain below calls it only after the name has
    // matched; with no word left it returns false, and the option falls through to the last branch
    // as incomplete.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      headless = true;
    } else if (a == "--data-dir" && value(v)) {
      opts.dataDir = v;
    } else if (a == "--levels" && value(v)) {
      opts.levelsDir = v;
    } else if (a == "--seconds" && value(v)) {
      double s = 0;
      if (!parseNumber(v, s) || s < 0) return std::cerr << "inkwall: --seconds needs a number\n" << kUsage, 2;
      seconds = s;
    } else if (a == "--frames" && value(v)) {
      int n = 0;
      if (!parseNumber(v, n) || n < 0) return std::cerr << "inkwall: --frames needs a whole number\n" << kUsage, 2;
      frames = n;
    } else if (a == "--script" && value(v)) {
      script = v;
    } else if (a == "--screenshot" && value(v)) {
      if (std::string why = screenshotProblem(v); !why.empty()) {
        return std::cerr << "inkwall: --screenshot " << v << ": " << why << "\n" << kUsage, 2;
      }
      opts.screenshot = v;
    } else if (a == "--verbose") {
      ink::Log::setConsoleLevel(ink::LogLevel::Info);
    } else if (a == "--window" && value(v)) {
      size_t x = v.find('x');
      int w = 0, h = 0;
      // The missing x is tested first; "450x800" splits into 450 and 800.
      if (x == std::string::npos || !parseNumber(v.substr(0, x), w) || !parseNumber(v.substr(x + 1), h) || w <= 0 ||
          h <= 0) {
        return std::cerr << "inkwall: --window needs WxH, e.g. 450x800\n" << kUsage, 2;
      }
      opts.screenWidth = w;
      opts.screenHeight = h;
    } else if (a == "--lang" && value(v)) {
      if (v != "en" && v != "zh-CN") return std::cerr << "inkwall: --lang is en or zh-CN\n" << kUsage, 2;
      opts.language = v;
    } else if (a == "--seed" && value(v)) {
      if (!parseNumber(v, opts.seed)) return std::cerr << "inkwall: --seed needs a whole number\n" << kUsage, 2;
    } else if (a == "--host" && value(v)) {
      // "android" is not accepted here: only the attach above sets it.
      if (v != "sim" && v != "none") return std::cerr << "inkwall: --host is sim or none\n" << kUsage, 2;
      opts.host = v;
    } else if (a == "--level" && value(v)) {
      size_t colon = v.find(':');
      int m = 0, l = 0;
      // Only the lower bound of the level is tested here; whether the level can be played is asked
      // of the session once it has started.
      if (colon == std::string::npos || !parseNumber(v.substr(0, colon), m) || !parseNumber(v.substr(colon + 1), l) ||
          m < 0 || m > 4 || l < 1) {
        return std::cerr << "inkwall: --level needs MODE:LEVEL with MODE 0..4, e.g. 0:1\n" << kUsage, 2;
      }
      startLevel = std::make_pair(m, l);
    } else if (a == "--upload-endpoint" && value(v)) {
      opts.uploadEndpoint = v;
    } else if (a == "--fps") {
      opts.showFps = true;
    } else if (a == "--help" || a == "-h") {
      // Takes effect where it stands: a bad option before it has already ended the run with 2, and
      // one after it is never looked at.
      std::cout << kUsage;
      return 0;
    } else {
      std::cerr << "inkwall: unknown or incomplete option \"" << a << "\"\n" << kUsage;
      return 2;
    }
  }
  // Tested after the loop, since the two can come in either order.
  if (seconds && frames) return std::cerr << "inkwall: give --seconds or --frames, not both\n" << kUsage, 2;
  opts.output = headless ? scene::Output::Headless : scene::Output::Window;
  // The player's start goes through the boot screen; --level is a development aid that skips it.
  opts.boot = !startLevel;
  if (script) {
    if (!headless) return std::cerr << "inkwall: --script plays headless; add --headless\n" << kUsage, 2;
    if (seconds || frames || !opts.screenshot.empty()) {
      return std::cerr << "inkwall: a script ends after its last command and takes its own screenshots;"
                          " leave out --seconds, --frames and --screenshot\n"
                       << kUsage,
             2;
    }
    // The script runner gets the level through the options, while the plain run below starts it by
    // itself.
    opts.startLevel = startLevel;
    return runScriptFile(*script, std::move(opts), std::cerr);
  }

  // The options are moved away here and must not be read afterwards.
  scene::GameSession session(std::move(opts));
  if (!session.start()) return 1;
  if (startLevel) {
    if (std::string why = session.levelRefusal(startLevel->first, startLevel->second); !why.empty()) {
      return std::cerr << "inkwall: --level " << startLevel->first << ':' << startLevel->second << ": " << why << "\n",
             2;
    }
    session.startLevel(startLevel->first, startLevel->second);
  }
  // At most one of the two limits is set by now.
  return session.run({frames, seconds}) ? 0 : 1;
}
