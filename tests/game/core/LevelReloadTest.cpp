/*
 * Checks that a running session picks up edits to level tables in a directory of its own. Each
 * test writes a table, starts the session, rewrites the file and runs the engine a little over a
 * second, then compares the log, the loaded rows and the props on the board. A broken edit must
 * leave rows and board as they were.
 */
#include "game/core/LevelReload.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/app/Log.h"
#include "game/core/BattleManager.h"
#include "game/core/GameCentre.h"
#include "scene/GameSession.h"
#include "support/LevelTables.h"

namespace {

namespace fs = std::filesystem;

const std::vector<testsupport::Level> kBoard = {{1, {{1, 1, "23/8,1"}, {4, 2, "1"}}}};

class LevelReloadTest : public ::testing::Test {
 protected:
  // The table must be on disk before the session is built on that directory. Starting is left to
  // each test.
  LevelReloadTest() {
    fs::remove_all(dir);
    fs::create_directories(dir);
    testsupport::writeLevelTables(dir, 0, kBoard);
    scene::BootOptions o;
    o.memoryPrefs = true;
    o.levelsDir = dir;
    o.startLevel = std::make_pair(0, 1);
    session = std::make_unique<scene::GameSession>(std::move(o));
  }
  // The session goes first, so nothing is still using the directory when it is deleted.
  ~LevelReloadTest() override {
    session.reset();
    fs::remove_all(dir);
  }
  // Children already marked for destruction are skipped, so props of a board just replaced don't
  // inflate the count.
  size_t props() const {
    size_t n = 0;
    for (ink::Object* c : game::GameCentre::instance->battle_M->checkFrame->children()) n += c->destroyPending() ? 0 : 1;
    return n;
  }

  // The process id keeps test processes running at the same time out of each other's tables.
  fs::path dir = fs::temp_directory_path() / ("inkwall-reload-" + std::to_string(::getpid()));
  std::unique_ptr<scene::GameSession> session;
};

TEST_F(LevelReloadTest, AnEditedTableIsPlayedWithinASecond) {
  ASSERT_TRUE(session->start());
  session->engine().runFrames(2);
  const size_t before = props();
  std::vector<testsupport::Level> edited = kBoard;
  edited[0].cells.push_back({6, 2, "3"});
  testsupport::writeLevelTables(dir, 0, edited);
  ink::LogCapture log;
  session->engine().runSeconds(1.2);
  EXPECT_TRUE(log.contains("reloaded; restarting level 0:1"));
  EXPECT_EQ(props(), before + 1) << "the crate of the edit stands on the board";
}

TEST_F(LevelReloadTest, ABrokenEditIsReportedAndTheLastGoodTableKeptInPlay) {
  ASSERT_TRUE(session->start());
  session->engine().runFrames(2);
  // A copy, so it still holds the old rows after the edit.
  const auto good = game::GameCentre::instance->allCheckData[0];
  const size_t before = props();
  testsupport::writeLevelTables(dir, 0, {{1, {{1, 1, "23/8,1"}, {4, 2, "99"}}}});
  ink::LogCapture log;
  session->engine().runSeconds(1.2);
  EXPECT_TRUE(log.contains("battleData_dog.json:2:x4:")) << "FILE:ROW:FIELD of the bad cell";
  EXPECT_TRUE(log.contains("edit not loaded"));
  EXPECT_EQ(game::GameCentre::instance->allCheckData[0].size(), good.size());
  // Index 1 is the second row, the one the edit changed from "1" to "99".
  EXPECT_EQ(game::GameCentre::instance->allCheckData[0][1].x4, "1");
  EXPECT_EQ(props(), before) << "the level goes on";

  // A half-written file is no better.
  std::ofstream(dir / "battleData_dog.json") << R"({"dataTable": [)";
  session->engine().runSeconds(1.2);
  // The capture spans both edits, so 2 means one report for each.
  EXPECT_EQ(log.count("edit not loaded"), 2);
}

TEST_F(LevelReloadTest, ShippedTablesAreNotWatched) {
  scene::BootOptions o;
  o.memoryPrefs = true;
  o.startLevel = std::make_pair(0, 1);
  // Replaces the fixture's session, which was never started, with one given no levelsDir.
  session = std::make_unique<scene::GameSession>(std::move(o));
  ASSERT_TRUE(session->start());
  EXPECT_EQ(session->engine().world().findObject("levelReload"), nullptr);
}

}  // namespace
