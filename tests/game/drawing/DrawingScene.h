#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "game/core/BattleManager.h"
#include "game/core/GameCentre.h"
#include "game/core/GameContext.h"
#include "game/drawing/line.h"
#include "game/drawing/lineControl.h"
#include "scene/GameSession.h"

namespace drawing_test {

using ink::Vec2;

// Boards of the fixture table: level number = board.
enum Board : int {
  kOpen = 1,  // a floor platform along the bottom row (top at y = -4)
  kWall = 2,  // the floor and one "wall" block over x 0..1, y 0..1
  kRoof = 3,  // a 3-cell platform (x -2..1, top y -3), the dog on it, a hive of 10 small bees up right
};

inline std::string levelRows(int check, const std::map<std::pair<int, int>, std::string>& cells) {
  std::string out;
  for (int y = 1; y <= 10; ++y) {
    out += "{\"check\":\"" + std::to_string(check) + "\",\"y\":\"" + std::to_string(y) + "\"";
    for (int x = 1; x <= 8; ++x) {
      auto it = cells.find({x, y});
      out += ",\"x" + std::to_string(x) + "\":\"" + (it == cells.end() ? "" : it->second) + "\"";
    }
    out += y == 1 ? ",\"s1\":\"30\",\"s2\":\"60\"},\n" : ",\"s1\":\"\",\"s2\":\"\"},\n";
  }
  return out;
}

/// A folder holding the five level tables, each with the three boards above.
inline const std::filesystem::path& levelsDir() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("inkwall-drawing-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    std::string rows = levelRows(kOpen, {{{1, 1}, "23/8,1"}}) + levelRows(kWall, {{{1, 1}, "23/8,1"}, {{5, 6}, "9"}}) +
                       levelRows(kRoof, {{{3, 2}, "23/3,1"}, {{4, 3}, "1"}, {{7, 9}, "6"}});
    rows.resize(rows.size() - 2);  // the last row's ",\n"
    std::string table = "{\"dataTable\":[\n" + rows + "]}";
    for (const char* name : game::kLevelTableNames) std::ofstream(d / (std::string(name) + ".json")) << table;
    return d;
  }();
  return dir;
}

/// The main scene, headless, with a level of the fixture table started and a simulated finger.
class DrawingScene : public ::testing::Test {
 protected:
  static constexpr Vec2 kScreen{450, 800};

  void start(Board board, uint64_t seed = 1) {
    scene::BootOptions options;
    options.memoryPrefs = true;
    options.levelsDir = levelsDir();
    options.screenWidth = int(kScreen.x);
    options.screenHeight = int(kScreen.y);
    options.startLevel = std::pair{0, int(board)};
    options.seed = seed;
    session_ = std::make_unique<scene::GameSession>(std::move(options));
    ASSERT_TRUE(session_->start());
    // First frame: the controllers register themselves on the root.
    engine().runFrames(1);
    ASSERT_NE(game::GameCentre::instance->LineControl, nullptr);
  }

  ink::Engine& engine() { return session_->engine(); }
  game::BattleManager& battle() { return *game::GameCentre::instance->battle_M; }
  game::lineControl& control() { return *game::GameCentre::instance->LineControl; }
  ink::Object& xuLine() { return *battle().lineFrame->findChild("xuLine"); }

  /// The lines under the line frame (everything but the preview).
  std::vector<game::line*> lines() {
    std::vector<game::line*> out;
    for (ink::Object* child : battle().lineFrame->children()) {
      if (auto* l = child->getComponent<game::line>(); l && !child->destroyPending()) out.push_back(l);
    }
    return out;
  }

  Vec2 screenOf(Vec2 world) {
    return game::GameCentre::instance->mainCamera->getComponent<ink::Camera>()->worldToScreen(world, kScreen);
  }
  void press(Vec2 world) {
    engine().input().pressAt(screenOf(world));
    engine().runFrames(1);
  }
  void moveTo(Vec2 world) {
    engine().input().moveTo(screenOf(world));
    engine().runFrames(1);
  }
  void release() {
    engine().input().release();
    engine().runFrames(1);
  }

  /// Finger positions along a polyline, `step` world units apart, the corners' remainder carried on.
  static std::vector<Vec2> samples(const std::vector<Vec2>& polyline, float step = 0.15f) {
    std::vector<Vec2> out{polyline.front()};
    float carried = 0;
    for (size_t i = 1; i < polyline.size(); ++i) {
      Vec2 a = polyline[i - 1], b = polyline[i];
      float len = ink::distance(a, b);
      float t = step - carried;
      for (; t <= len + 1e-5f; t += step) out.push_back(a + (b - a) * (t / len));
      carried = len - (t - step);
    }
    if (ink::distance(out.back(), polyline.back()) > 1e-4f) out.push_back(polyline.back());
    return out;
  }

  /// Presses at the first point, moves along the polyline a sample a frame, releases at the last.
  void drawStroke(const std::vector<Vec2>& polyline) {
    std::vector<Vec2> path = samples(polyline);
    press(path.front());
    for (size_t i = 1; i < path.size(); ++i) moveTo(path[i]);
    release();
  }

 private:
  std::unique_ptr<scene::GameSession> session_;
};

}  // namespace drawing_test
