#include "apps/SolveCommand.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "apps/ArgParse.h"
#include "apps/ProcessPool.h"
#include "apps/SimulateCommand.h"
#include "apps/ToolSession.h"
#include "game/core/BattleManager.h"
#include "game/core/GameCentre.h"

namespace {

using Stroke = std::vector<ink::Vec2>;

constexpr int kDefaultSeeds = 5;
constexpr double kDefaultBudget = 60;
// A battle is decided by its 6 s countdown; a little more covers the last frames.
constexpr double kBattleSeconds = 8;
// Props stand with their lower-left corner on their cell's corner; their middle is half a cell in.
constexpr ink::Vec2 kCellMiddle{0.5f, 0.5f};
constexpr float kBoardLeft = -4, kBoardRight = 4, kBoardTop = 5;

/// What the strokes are derived from: the dogs (and masters) to protect, the hives the bees come from.
struct Board {
  std::vector<ink::Vec2> guarded;
  std::vector<ink::Vec2> hives;
};

std::optional<Board> readBoard(const game::checkStandard& table, int mode, int level, std::ostream& err) {
  auto session = startToolSession(table, mode, level, 1, err);
  if (!session) return std::nullopt;
  const game::BattleManager& battle = *game::GameCentre::instance->battle_M;
  Board b;
  for (const auto& m : battle.masters) {
    if (ink::Object* o = m.get()) b.guarded.push_back(o->position().xy() + kCellMiddle);
  }
  for (const auto& h : battle.hivDatas) {
    if (ink::Object* hive = h.hiv.get()) b.hives.push_back(hive->position().xy() + kCellMiddle);
  }
  return b;
}

float lengthOf(const Stroke& s) {
  float total = 0;
  for (size_t i = 1; i < s.size(); ++i) total += ink::distance(s[i - 1], s[i]);
  return total;
}

Stroke clampToBoard(Stroke s) {
  for (ink::Vec2& p : s) {
    p.x = std::clamp(p.x, kBoardLeft + 0.05f, kBoardRight - 0.05f);
    p.y = std::min(p.y, kBoardTop - 0.05f);
  }
  return s;
}

/// Strokes a player would try, from the board: covers, roofs and caps over each guarded prop, walls
/// beside it, caps over each hive, slopes that push, and short dashes dropped anywhere. Shortest first.
std::vector<Stroke> candidateStrokes(const Board& board) {
  std::vector<Stroke> out;
  for (ink::Vec2 d : board.guarded) {
    for (float up : {0.7f, 1.0f, 1.4f, 2.0f, 3.0f}) {
      for (float half : {0.3f, 0.5f, 0.7f, 1.0f, 1.4f, 2.0f}) {
        for (float shift : {-0.5f, 0.0f, 0.5f}) {
          const float x = d.x + shift, y = d.y + up;
          out.push_back({{x - half, y}, {x + half, y}});
          out.push_back({{x - half, y}, {x, y + 0.4f}, {x + half, y}});
        }
        // A cap: a cover whose ends reach down beside the guarded prop.
        out.push_back({{d.x - half - 0.4f, d.y - 0.4f}, {d.x - half - 0.4f, d.y + up}, {d.x + half + 0.4f, d.y + up},
                       {d.x + half + 0.4f, d.y - 0.4f}});
      }
    }
    for (float side : {-1.0f, 1.0f}) {
      for (float gap : {0.6f, 0.9f, 1.3f}) {
        for (float tall : {1.0f, 1.5f, 2.0f, 3.0f}) {
          const float x = d.x + side * gap;
          out.push_back({{x, d.y - 0.4f + tall}, {x, d.y - 0.4f}});
          // A wall leaning over the guarded prop.
          out.push_back({{x, d.y - 0.4f}, {x, d.y - 0.4f + tall}, {d.x, d.y - 0.4f + tall + 0.3f}});
        }
      }
    }
  }
  for (ink::Vec2 h : board.hives) {
    for (float half : {0.6f, 0.9f, 1.3f}) {
      for (float up : {0.6f, 1.0f}) {
        // A cup upside down over the hive keeps its bees in.
        out.push_back({{h.x - half, h.y - 0.6f}, {h.x - half, h.y + up}, {h.x + half, h.y + up}, {h.x + half, h.y - 0.6f}});
        out.push_back({{h.x - half, h.y + up}, {h.x - half, h.y - 0.7f}, {h.x + half, h.y - 0.7f}, {h.x + half, h.y + up}});
      }
    }
  }
  // Slopes and dashes dropped from above: pushes, plugs and drops onto whatever lies below.
  for (float x = -3.5f; x <= 3.5f; x += 0.5f) {
    for (float y = -4.0f; y <= 4.5f; y += 1.0f) {
      for (float len : {0.4f, 0.8f, 1.5f}) out.push_back({{x - len / 2, y}, {x + len / 2, y}});
      for (float dir : {-1.0f, 1.0f}) out.push_back({{x - 0.6f, y + dir * 0.6f}, {x + 0.6f, y - dir * 0.6f}});
    }
  }
  for (Stroke& s : out) s = clampToBoard(std::move(s));
  std::stable_sort(out.begin(), out.end(), [](const Stroke& a, const Stroke& b) { return lengthOf(a) < lengthOf(b); });
  return out;
}

/// One stroke's outcome over the seeds, as a worker answers it: "wins seedsPlayed lineLength".
struct Trial {
  int wins = 0, played = 0, lineLength = 0;
};

}  // namespace

int runSolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::optional<LevelArgs> cmd = readLevelArgs(args, kSolveSynopsis, err);
  if (!cmd) return 2;
  auto& [file, level, mode, usage] = *cmd;
  int seeds = kDefaultSeeds;
  double budget = kDefaultBudget;
  for (size_t i = 3; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (takeModeOption(args, i, mode)) continue;
    if (a == "--seeds" && hasValue && parseNumber(args[i + 1], seeds) && seeds >= 1) {
      ++i;
    } else if (a == "--budget" && hasValue && parseNumber(args[i + 1], budget) && budget > 0) {
      ++i;
    } else {
      return err << "inkwall-level: bad option \"" << a << "\"\n" << usage, 2;
    }
  }
  std::optional<game::checkStandard> table = loadToolLevel(file, level, out);
  if (!table) return 1;
  const auto began = std::chrono::steady_clock::now();
  std::optional<Board> board = readBoard(*table, mode, level, err);
  if (!board) return 1;
  const std::vector<Stroke> strokes = candidateStrokes(*board);

  ProcessPool pool;
  pool.workers = machineWorkers();
  pool.deadline = began + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(budget));
  auto answers = pool.run(strokes.size(), [&](size_t i) {
    Trial t;
    std::ostringstream quiet;
    for (int seed = 1; seed <= seeds; ++seed) {
      PlayResult r = playLevel(*table, cmd->mode, cmd->level, strokes[i], static_cast<uint64_t>(seed), kBattleSeconds, quiet);
      ++t.played;
      t.wins += r.won ? 1 : 0;
      t.lineLength = r.lineLength;
      // Once it has both won and lost, it is neither reliable nor a loser: the other seeds tell nothing.
      if (t.wins > 0 && t.wins < t.played) break;
    }
    return std::to_string(t.wins) + " " + std::to_string(t.played) + " " + std::to_string(t.lineLength);
  });

  int tried = 0, won = 0;
  std::optional<size_t> best;
  int bestLength = 0;
  for (size_t i = 0; i < answers.size(); ++i) {
    if (!answers[i]) continue;
    Trial t;
    std::istringstream in(*answers[i]);
    if (!(in >> t.wins >> t.played >> t.lineLength)) continue;
    ++tried;
    if (t.wins > 0) ++won;
    if (t.wins == seeds && (!best || t.lineLength < bestLength)) {
      best = i;
      bestLength = t.lineLength;
    }
  }
  if (!best) {
    err << "inkwall-level: no stroke won on all " << seeds << " seeds within " << budget << " s (tried " << tried
        << ", won at least once " << won << ")\n";
    return 1;
  }
  nlohmann::ordered_json result;
  nlohmann::json points = nlohmann::json::array();
  for (ink::Vec2 p : strokes[*best]) {
    points.push_back({std::round(p.x * 100.0) / 100.0, std::round(p.y * 100.0) / 100.0});
  }
  result["stroke"] = points;
  result["lineLength"] = bestLength;
  result["seeds"] = seeds;
  result["tried"] = tried;
  result["won"] = won;
  out << result.dump() << "\n";
  return 0;
}
