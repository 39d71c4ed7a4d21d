/*
 * Runs the built game as a separate process and judges it from outside: by exit status, console
 * text, log file, screenshot and stored progress. Most commands go through a shell, with runGame
 * discarding the output and runGameOutput capturing it. The tests work in temporary folders named
 * after the process id, cleared before use, so that parallel test processes don't share data. Exit
 * codes follow one scheme throughout: 0 for success, 1 for a run that failed, 2 for arguments or
 * scripts that are refused. The last test keeps one game alive while a second starts on the same
 * data folder.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "engine/store/PrefsStore.h"

namespace {

namespace fs = std::filesystem;

// The arguments are pasted into a shell command, so callers must quote paths themselves. The
// result is the exit code, or -1 when the shell did not end normally.
int runGame(const std::string& args) {
  std::string cmd = std::string("\"") + INKWALL_GAME_BIN + "\" " + args + " >/dev/null 2>&1";
  int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(InkwallProgram, HeadlessRunWritesAScreenshotOfTheWindowSize) {
  fs::path dir = fs::temp_directory_path() / ("inkwall-main-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::path png = dir / "shot.png";
  // An assertion and not an expectation: without a clean exit there is no picture worth loading.
  ASSERT_EQ(runGame("--headless --frames 5 --window 300x500 --host none --level 0:1 --data-dir \"" +
                    (dir / "data").string() + "\" --screenshot \"" + png.string() + "\""),
            0);
  SDL_Surface* loaded = IMG_Load(png.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // Converted to three bytes a pixel, whatever the PNG held, so that the sampling below can step
  // by 3.
  SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->w, 300);
  EXPECT_EQ(image->h, 500);
  // A drawn board, not an empty frame: many different colours down the middle column.
  std::set<uint32_t> colours;
  // Every fifth of 500 rows gives 100 samples at x = 150, the middle of 300. Rows are stepped by
  // pitch, which may be larger than width * 3. More than 10 distinct colours must turn up among
  // them.
  for (int y = 0; y < image->h; y += 5) {
    auto* p = static_cast<const uint8_t*>(image->pixels) + y * image->pitch + 150 * 3;
    colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
  }
  EXPECT_GT(colours.size(), 10u);
  SDL_FreeSurface(image);
  fs::remove_all(dir);
}

// A code of -1 means that the pipe could not be opened or the command did not exit normally.
struct GameRun {
  int code;
  std::string output;
};

// The program's exit status and everything it wrote to the console; `env` prefixes `env`'s arguments.
GameRun runGameOutput(const std::string& args, const std::string& env = "") {
  // popen reads standard output only, so standard error is merged into it. With env "A=b" the
  // command becomes: env A=b "game" args 2>&1.
  std::string cmd = (env.empty() ? "" : "env " + env + " ") + "\"" + INKWALL_GAME_BIN + "\" " + args + " 2>&1";
  GameRun run{-1, {}};
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
  // Called after the loop has read to the end of the output; closing earlier could cut off a game
  // that is still writing. pclose waits for the command and yields its status.
  int status = pclose(pipe);
  run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Counts overlapping matches too, since the search resumes one character after the last hit: "aa"
// occurs twice in "aaa".
int occurrences(const std::string& text, const std::string& needle) {
  int n = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

// Gives each test an empty folder and removes it afterwards. The data folder inside it is only
// named, not created.
class InkwallRefusal : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("inkwall-refuse-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // Ends in a space, so a test can append its own options directly.
  [[nodiscard]] std::string common() const {
    return "--headless --frames 1 --host none --data-dir \"" + (dir / "data").string() + "\" ";
  }
  fs::path dir;
};

TEST_F(InkwallRefusal, LevelsAndScreenshotsThatCannotBeRefuseToStart) {
  // A file where the folder of a screenshot should be.
  std::system(("touch \"" + (dir / "blocker").string() + "\"").c_str());
  struct Case {
    std::string args;
    int code;
    std::string message;
  };
  // All are bad usage, hence code 2: levels beyond the tables, in two modes, and screenshot paths
  // with a wrong ending, a name that is nothing but the ending, or a parent that is missing or is
  // a file.
  const Case cases[] = {
      {"--level 0:999", 2, "no level 999 in mode 0"},
      {"--level 3:999", 2, "no level 999 in mode 3"},
      {"--screenshot \"" + (dir / "shot.jpg").string() + "\"", 2, "must end in .png"},
      {"--screenshot \"" + (dir / ".png").string() + "\"", 2, "must end in .png"},
      {"--screenshot \"" + (dir / "missing" / "shot.png").string() + "\"", 2, "does not exist"},
      {"--screenshot \"" + (dir / "blocker" / "shot.png").string() + "\"", 2, "does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    GameRun run = runGameOutput(common() + c.args);
    EXPECT_EQ(run.code, c.code);
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  }
  // A refused start must leave nothing behind: neither the missing folder nor the wrongly named
  // picture is created.
  EXPECT_FALSE(fs::exists(dir / "missing"));
  EXPECT_FALSE(fs::exists(dir / "shot.jpg"));
}

TEST_F(InkwallRefusal, AMissingLevelsFolderNamesEachTableOnceAndFails) {
  GameRun run = runGameOutput(common() + "--levels \"" + (dir / "nowhere").string() + "\"");
  EXPECT_EQ(run.code, 1);
  // Exactly one mention each, so a table is neither passed over nor reported twice. The names keep
  // their ".json", otherwise "battleData_dog" would also be counted inside the longer names. The
  // search minds case, so the spellings must stay as they are.
  for (const char* table : {"battleData_dog.json", "battleData_dog_bee.json", "battleData_dog_had.json",
                            "battledata_dog_block.json", "battledata_dog_fist.json"}) {
    EXPECT_EQ(occurrences(run.output, table), 1) << table << " in:\n" << run.output;
  }
}

TEST_F(InkwallRefusal, TheConsoleShowsWarningsUnlessVerboseAndTheLogFileKeepsEverything) {
  const fs::path logFile = dir / "data" / "inkwall.log";
  // The atlas line is information; a missing table is an error.
  const std::string info = "[ATLAS]";
  // Four of the five tables are copied. The missing fist table then supplies the one error line,
  // while the atlas supplies the information line.
  fs::create_directories(dir / "levels");
  for (const char* table : {"battleData_dog", "battleData_dog_bee", "battleData_dog_had", "battledata_dog_block"}) {
    fs::copy_file(fs::path(INKWALL_ASSET_DIR) / "levels" / (std::string(table) + ".json"),
                  dir / "levels" / (std::string(table) + ".json"));
  }
  // Straight to the main scene, whose root reads the tables (a plain start waits for consent first).
  const std::string args = common() + "--level 0:1 --levels \"" + (dir / "levels").string() + "\" ";

  // A single missing table doesn't fail the start: the code is 0, the error reaches the console
  // and the information line doesn't. The log file must hold both.
  GameRun quiet = runGameOutput(args);
  EXPECT_EQ(quiet.code, 0);
  EXPECT_EQ(occurrences(quiet.output, info), 0) << quiet.output;
  EXPECT_EQ(occurrences(quiet.output, "battledata_dog_fist.json"), 1) << quiet.output;
  std::ifstream first(logFile);
  const std::string firstLog{std::istreambuf_iterator<char>(first), std::istreambuf_iterator<char>()};
  EXPECT_EQ(occurrences(firstLog, info), 1) << firstLog;
  EXPECT_EQ(occurrences(firstLog, "battledata_dog_fist.json"), 1) << firstLog;

  GameRun verbose = runGameOutput(args + "--verbose");
  EXPECT_EQ(verbose.code, 0);
  EXPECT_EQ(occurrences(verbose.output, info), 1) << verbose.output;
  // The file grows run after run.
  std::ifstream second(logFile);
  const std::string secondLog{std::istreambuf_iterator<char>(second), std::istreambuf_iterator<char>()};
  // One line from the quiet run and one from the verbose run; a log rewritten at each start would
  // hold just 1.
  EXPECT_EQ(occurrences(secondLog, info), 2);
}

TEST_F(InkwallRefusal, UploadSettingsComeFromTheEnvironmentAndTheKeyIsNeverLogged) {
  // A made-up key, distinctive enough that finding it in the output or the log can only mean it
  // was written there.
  const std::string key = "k3y-S3cr3t_IOS";
  const fs::path logFile = dir / "data" / "inkwall.log";
  struct Case {
    std::string env;
    std::string args;
    std::string message;
  };
  // Each case sets the environment and options and names the one line expected. The last puts the
  // key inside the address itself, where the message has to show a placeholder instead.
  const Case cases[] = {
      {"", "", "event upload off: no endpoint or game key is set"},
      {"INKWALL_UPLOAD_ENDPOINT=https://collect.example.invalid INKWALL_GAME_KEY=" + key, "",
       "event upload to https://collect.example.invalid (game key set)"},
      {"INKWALL_UPLOAD_ENDPOINT=https://collect.example.invalid", "", "event upload off: no game key is set"},
      // The option wins over the environment.
      {"INKWALL_UPLOAD_ENDPOINT=https://collect.example.invalid INKWALL_GAME_KEY=" + key,
       "--upload-endpoint http://plain.example.invalid",
       "event upload off: \"http://plain.example.invalid\" is not an HTTPS address"},
      {"INKWALL_UPLOAD_ENDPOINT=https://collect.example.invalid/" + key + " INKWALL_GAME_KEY=" + key, "",
       "event upload to https://collect.example.invalid/<game key> (game key set)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.env + " " + c.args);
    // The log grows from run to run, so it is removed first; the count of 1 below then speaks for
    // this case alone.
    fs::remove(logFile);
    // The two -u options drop whatever the developer's own shell exports, before the case sets its
    // values. Without them the "nothing is set" cases would depend on the machine.
    GameRun run = runGameOutput(common() + "--level 0:1 --verbose " + c.args,
                                "-u INKWALL_UPLOAD_ENDPOINT -u INKWALL_GAME_KEY " + c.env);
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(occurrences(run.output, c.message), 1) << run.output;
    EXPECT_EQ(run.output.find(key), std::string::npos) << run.output;
    std::ifstream in(logFile);
    const std::string logged{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(occurrences(logged, c.message), 1);
    EXPECT_EQ(logged.find(key), std::string::npos);
  }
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
    // The script is the format string of a shell printf in single quotes, so a new case must not
    // contain a single quote, and a percent sign or backslash would be interpreted.
    std::system(("printf '" + std::string(c.script) + "' > \"" + (dir / "flow.script").string() + "\"").c_str());
    const std::string out = (dir / "out.txt").string();
    // Run from inside the folder with a relative script name, so that messages begin with plain
    // "flow.script:" and not with a temporary path.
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

// True while another process holds the store's lock.
bool lockHeld(const fs::path& lock) {
  // Opened without O_CREAT: before the first game has made the lock file the answer is simply
  // false, and the probe doesn't create it.
  int fd = ::open(lock.c_str(), O_RDWR);
  if (fd < 0) return false;
  // LOCK_NB makes the attempt return at once instead of waiting. If it succeeds nobody held the
  // lock, and closing the descriptor gives it back.
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);
  return held;
}

TEST(InkwallProgram, ASecondGameOnOneDataFolderSaysSoAndLeavesTheFirstsProgress) {
  const fs::path dir = fs::temp_directory_path() / ("inkwall-main-two-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  { ink::PrefsStore(dir / "prefs.sqlite3").setInt("coin", 33); }
  // The store written above was a temporary in its own block, so it is closed before either game
  // opens the file.
  const pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    // The long running time keeps this game holding the folder until it is killed below. The
    // argument list is variadic, so its end must be a typed null pointer.
    execl(INKWALL_GAME_BIN, INKWALL_GAME_BIN, "--headless", "--host", "none", "--seconds", "100000", "--data-dir",
          dir.c_str(), static_cast<char*>(nullptr));
    // Reached only if the program could not be started. _exit leaves at once, so the forked copy
    // doesn't go on running tests.
    _exit(127);
  }
  // Waits until the first game really holds the lock, at most 200 * 50 ms = 10 seconds. Starting
  // the second sooner could let it take the lock first.
  for (int i = 0; i < 200 && !lockHeld(dir / "prefs.sqlite3.lock"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  const std::string cmd = std::string("\"") + INKWALL_GAME_BIN + "\" --headless --frames 5 --host none --data-dir \"" +
                          dir.string() + "\" 2>&1";
  std::string output;
  FILE* second = popen(cmd.c_str(), "r");
  ASSERT_NE(second, nullptr);
  char buf[512];
  while (std::fgets(buf, sizeof buf, second)) output += buf;
  const int status = pclose(second);
  // Killed and reaped before any check, so a failing expectation leaves no game running and the
  // store is read when the first process is gone.
  kill(first, SIGKILL);
  waitpid(first, nullptr, 0);

  // Sharing the folder is reported but is no failure: the second game still exits with 0, and the
  // stored 33 coins are unchanged.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  EXPECT_NE(output.find("is in use by another running game"), std::string::npos) << output;
  EXPECT_EQ(ink::PrefsStore(dir / "prefs.sqlite3").getInt("coin"), 33);
  fs::remove_all(dir);
}

}  // namespace
