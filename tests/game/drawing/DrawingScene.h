#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Object.h"
#include "game/core/BattleManager.h"
#include "game/core/GameCentre.h"
#include "game/drawing/line.h"
#include "game/drawing/lineControl.h"
#include "support/TestBoard.h"

namespace drawing_test {

using ink::Vec2;

// Boards of the fixture table: level number = board.
enum Board : int {
  kOpen = 1,  // a floor platform along the bottom row (top at y = -4)
  kWall = 2,  // the floor and one "wall" block over x 0..1, y 0..1
  kRoof = 3,  // a 3-cell platform (x -2..1, top y -3), the dog on it, a hive of 10 small bees up right
  kBlock = 4,  // the floor, the dog at its right end and one earth block (not a wall) over x 0..1, y 0..1
};

/// The boards above, in every mode's table; the thresholds are 30 and 60 tenths.
inline std::vector<testsupport::Level> boards() {
  return {{kOpen, {{1, 1, "23/8,1"}}, 30, 60},
          {kWall, {{1, 1, "23/8,1"}, {5, 6, "9"}}, 30, 60},
          {kRoof, {{3, 2, "23/3,1"}, {4, 3, "1"}, {7, 9, "6"}}, 30, 60},
          {kBlock, {{1, 1, "23/8,1"}, {8, 2, "1"}, {5, 6, "10"}}, 30, 60}};
}

/// The main scene, headless, with a level of the fixture table started and a simulated finger.
class DrawingScene : public ::testing::Test {
 protected:
  void start(Board board, uint64_t seed = 1) {
    // One game at a time: the root is a singleton.
    board_.reset();
    board_ = std::make_unique<testsupport::TestBoard>(
        testsupport::BoardSpec{.levels = boards(), .level = int(board), .everyMode = true, .seed = seed});
    ASSERT_TRUE(board_->started());
    ASSERT_NE(game::GameCentre::instance->LineControl, nullptr);
  }

  ink::Engine& engine() { return board_->engine(); }
  game::BattleManager& battle() { return board_->battle(); }
  game::lineControl& control() { return board_->drawing(); }
  ink::Object& xuLine() { return *battle().lineFrame->findChild("xuLine"); }

  /// The lines under the line frame (everything but the preview).
  std::vector<game::line*> lines() {
    std::vector<game::line*> out;
    for (ink::Object* child : battle().lineFrame->children()) {
      if (auto* l = child->getComponent<game::line>(); l && !child->destroyPending()) out.push_back(l);
    }
    return out;
  }

  Vec2 screenOf(Vec2 world) { return board_->screenOf(world); }
  void press(Vec2 world) { board_->press(world); }
  void moveTo(Vec2 world) { board_->moveTo(world); }
  void release() { board_->release(); }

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
  std::unique_ptr<testsupport::TestBoard> board_;
};

}  // namespace drawing_test
