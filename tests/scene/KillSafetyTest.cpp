// The headless game saving continuously is killed with SIGKILL at random moments; after every kill
// the database must open, pass its integrity check and still hold everything committed before it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <poll.h>
#include <random>
#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "engine/store/PrefsStore.h"
#include "game/progress/DataManager.h"
#include "scene/GameSession.h"

namespace fs = std::filesystem;

namespace {

// What the game process tells the harness, one record at a time, through a pipe.
struct Report {
  int32_t kind;  // kLoaded: the coins it read at start; kCommitted: a save that returned
  int64_t value;
};
constexpr int32_t kLoaded = 0;
constexpr int32_t kCommitted = 1;
// Sent just before the game gives up, so the harness can tell a database that did not open from a
// game killed before its first report.
constexpr int32_t kNotPersistent = 2;

// The game: started as the program starts it, playing level 1 with the timers' one-second saves,
// and saving coins and hint keys together (one commit) every tenth of a second of game time.
[[noreturn]] void runGame(const fs::path& dir, int out) {
  ink::Log::setConsole(false);
  scene::BootOptions opts;
  opts.dataDir = dir;
  opts.startLevel = std::pair{0, 1};
  scene::GameSession session(std::move(opts));
  if (!session.start() || !session.prefs().isPersistent()) {
    Report r{kNotPersistent, 0};
    (void)!write(out, &r, sizeof r);
    // _exit() skips the exit handlers and buffered output that the child inherited from the test
    // process through fork().
    _exit(3);
  }
  using game::DataManager;
  Report loaded{kLoaded, DataManager::money};
  (void)!write(out, &loaded, sizeof loaded);
  // Counting goes on from the loaded coins, so the values rise across rounds as well, and a
  // smaller number in the file always means an older save.
  for (int64_t i = int64_t(DataManager::money) + 1;; ++i) {
    session.engine().runFrames(6);
    DataManager::money = static_cast<int32_t>(i);
    // Both keys get the same number, so a save written only in part shows up as two different
    // values.
    DataManager::keyNum = static_cast<int32_t>(i);
    DataManager::saveData();
    // Reported only after saveData() has returned. A kill between the two leaves the file one save
    // ahead of the reports, which the harness accepts; the file being behind is a loss.
    Report committed{kCommitted, i};
    (void)!write(out, &committed, sizeof committed);
  }
}

struct Stored {
  bool opened = false;
  std::string integrity;
  std::optional<int64_t> coin, keyNum;
};

Stored readBack(const fs::path& file) {
  Stored s;
  sqlite3* db = nullptr;
  // Without the create flag a missing file is an error instead of a new empty database. Write
  // access lets SQLite recover what the killed process left unfinished.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    // SQLite can hand back a handle even when opening fails, so it is closed here too; closing
    // null does nothing.
    sqlite3_close(db);
    return s;
  }
  s.opened = true;
  sqlite3_stmt* st = nullptr;
  // A sound database answers with the single row "ok". If the check cannot run, the string stays
  // empty and the round counts as unreadable.
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
    s.integrity = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  }
  sqlite3_finalize(st);
  auto intOf = [&](const char* key) -> std::optional<int64_t> {
    std::optional<int64_t> v;
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT int_value FROM prefs WHERE key = ?", -1, &q, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(q, 1, key, -1, SQLITE_TRANSIENT);
      // A missing row or a value that is not an integer gives an empty optional, which stays
      // distinct from a stored 0.
      if (sqlite3_step(q) == SQLITE_ROW && sqlite3_column_type(q, 0) == SQLITE_INTEGER) v = sqlite3_column_int64(q, 0);
    }
    sqlite3_finalize(q);
    return v;
  };
  s.coin = intOf("coin");
  s.keyNum = intOf("keyNum");
  sqlite3_close(db);
  return s;
}

// Reads every whole report that arrives before `deadline` (and, after the kill, what is left).
void readReports(int fd, std::chrono::steady_clock::time_point deadline, std::string& pending,
                 std::vector<Report>& into) {
  while (true) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{fd, POLLIN, 0};
    // Once the deadline has passed the wait is clamped to 0, so poll() only reports what is
    // already there. The call after the kill uses this to drain the pipe without waiting.
    if (poll(&p, 1, static_cast<int>(std::max<int64_t>(0, left.count()))) <= 0) break;
    char buf[4096];
    ssize_t got = read(fd, buf, sizeof buf);
    if (got <= 0) break;
    pending.append(buf, static_cast<size_t>(got));
    // A read may end inside a record. With 16-byte records, 20 bytes give one report and leave 4
    // in pending, which the caller passes in again on the second call.
    while (pending.size() >= sizeof(Report)) {
      Report r;
      // Copied out because the bytes in the string need not be aligned for a Report.
      std::memcpy(&r, pending.data(), sizeof r);
      pending.erase(0, sizeof r);
      into.push_back(r);
    }
  }
}

int roundsToRun() {
  const char* env = std::getenv("INKWALL_KILL_ROUNDS");
  int n = env ? std::atoi(env) : 0;
  // An unset variable, text that is not a number, zero and negative numbers all fall back to 20
  // rounds.
  return n > 0 ? n : 20;
}

TEST(KillSafety, KilledGameLosesNothingCommittedAndNeverTearsAMultiKeySave) {
  const fs::path dir = fs::temp_directory_path() / ("inkwall-kill-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path db = dir / std::string(ink::kPrefsFileName);
  // The fixed seed repeats the same delays on every run, though what the game is doing when the
  // kill arrives still varies.
  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> killAfterMs(5, 400);

  const int rounds = roundsToRun();
  int64_t committedBefore = 0;
  int lost = 0, torn = 0, unreadable = 0, notReadAtStart = 0;
  for (int round = 0; round < rounds; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      // Never returns, so the child cannot fall through into the harness code below.
      runGame(dir, fds[1]);
    }
    // The parent must drop its copy of the write end, or the pipe would not report its end when
    // the child dies.
    close(fds[1]);
    std::vector<Report> reports;
    std::string pending;
    readReports(fds[0], std::chrono::steady_clock::now() + std::chrono::milliseconds(killAfterMs(random)), pending,
                reports);
    kill(child, SIGKILL);
    int status = 0;
    // Waiting makes sure the child is gone before the pipe is drained and the file is opened, so
    // neither can change any more.
    waitpid(child, &status, 0);
    readReports(fds[0], std::chrono::steady_clock::now(), pending, reports);
    close(fds[0]);

    // Starts from the earlier rounds, so a game killed before its first report is still checked
    // against the older saves.
    int64_t committed = committedBefore;
    for (const Report& r : reports) {
      ASSERT_NE(r.kind, kNotPersistent) << "round " << round << ": the game could not open its database";
      if (r.kind == kLoaded && r.value < committedBefore) ++notReadAtStart;
      if (r.kind == kCommitted) committed = std::max(committed, r.value);
    }
    const Stored s = readBack(db);
    if (!s.opened || s.integrity != "ok") {
      ++unreadable;
      ADD_FAILURE() << "round " << round << ": database " << (s.opened ? "integrity: " + s.integrity : "does not open");
      break;
    }
    const int64_t coin = s.coin.value_or(0);
    if (coin < committed) {
      ++lost;
      ADD_FAILURE() << "round " << round << ": " << committed << " was committed, the file holds " << coin;
    }
    // Before the first save both values are empty and count as equal; one present without the
    // other counts as torn.
    if (s.coin != s.keyNum) {
      ++torn;
      ADD_FAILURE() << "round " << round << ": coins " << coin << " but hint keys " << s.keyNum.value_or(-1);
    }
    // The file may hold a save whose report was never sent. Taking the larger value makes the next
    // round keep that save too.
    committedBefore = std::max(committed, coin);
  }
  EXPECT_EQ(notReadAtStart, 0) << "a restarted game read less than was committed";
  std::cout << "kill -9 rounds: " << rounds << ", last save " << committedBefore << ", lost " << lost << ", torn "
            << torn << ", unreadable " << unreadable << "\n";
  EXPECT_GT(committedBefore, 0) << "no save was ever committed; the kills came too early to test anything";
  fs::remove_all(dir);
}

}  // namespace
