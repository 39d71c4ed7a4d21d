/*
 * Parses a simulate command line, refuses a stroke that lies too far out or takes too long to
 * draw, plays the rest once and prints the outcome as one line of JSON. Bad words exit with 2, a
 * level that cannot be loaded or a game that cannot start with 1, and a finished play with 0 even
 * when it is lost or undecided. The play itself needs no command line, so the solve command runs
 * it for its own strokes. Whether the session outlives the play hangs on a process-wide flag that
 * must be set beforehand.
 */
#include "apps/SimulateCommand.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "apps/ArgParse.h"
#include "apps/StrokePlayer.h"
#include "apps/ToolSession.h"
#include "engine/render/Camera.h"
#include "game/actors/head.h"
#include "game/core/BattleManager.h"
#include "game/core/GameCentre.h"
#include "game/drawing/line.h"

namespace {

constexpr double kDefaultMaxSeconds = 20;
// World units from the board's centre a stroke point may lie; the board itself spans 4 by 5.
constexpr float kStrokeReach = 100;

/// The length the drawn line reports, in tenths of a world unit.
int drawnLength(const game::BattleManager& battle) {
  int total = 0;
  for (ink::Object* child : battle.lineFrame->children()) {
    // A child on its way out is still listed here, so it is skipped to keep it out of the total.
    if (auto* l = child->getComponent<game::line>(); l && !child->destroyPending()) total += l->reportedLength;
  }
  return total;
}

int dogHits(const game::BattleManager& battle) {
  int hits = 0;
  for (const auto& m : battle.masters) {
    if (ink::Object* dog = m.get()) {
      if (auto* h = dog->getComponent<game::head>()) hits += h->bitNum;
    }
  }
  return hits;
}

}  // namespace

int runSimulateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::optional<LevelArgs> cmd = readLevelArgs(args, kSimulateSynopsis, err);
  if (!cmd) return 2;
  // These names are references into cmd, so a --mode option overwrites the mode guessed from the
  // file's name.
  auto& [file, level, mode, usage] = *cmd;
  uint64_t seed = 1;
  double maxSeconds = kDefaultMaxSeconds;
  std::optional<std::vector<ink::Vec2>> stroke;
  for (size_t i = 3; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (takeModeOption(args, i, mode)) continue;
    if (a == "--seed" && hasValue && parseNumber(args[i + 1], seed)) {
      ++i;
    } else if (a == "--max-seconds" && hasValue && parseNumber(args[i + 1], maxSeconds) && maxSeconds > 0) {
      ++i;
    } else if (a == "--stroke" && hasValue) {
      stroke = parseStroke(args[++i]);
      if (!stroke) return err << "inkwall-level: --stroke takes points \"x,y x,y ...\" in world units\n" << usage, 2;
    } else {
      return err << "inkwall-level: bad option \"" << a << "\"\n" << usage, 2;
    }
  }
  if (!stroke) return err << "inkwall-level: simulate needs --stroke\n" << usage, 2;
  for (ink::Vec2 p : *stroke) {
    if (std::fabs(p.x) > kStrokeReach || std::fabs(p.y) > kStrokeReach) {
      return err << "inkwall-level: stroke point " << p.x << "," << p.y << " is more than " << kStrokeReach
                 << " world units from the board\n",
             2;
    }
  }
  // The finger moves at a fixed speed, so the stroke's length fixes how long drawing takes.
  const double total = strokeLength(*stroke);
  const long long drawFrames = strokeFrames(*stroke);
  // A frame counts as 1/60 s: a stroke of 30 units takes 200 frames, about 3.3 s. The limit covers
  // the drawing here and is granted afresh to the battle after it.
  if (static_cast<double>(drawFrames) / 60.0 > maxSeconds) {
    return err << "inkwall-level: the stroke is " << total << " world units long and takes "
               << static_cast<double>(drawFrames) / 60.0 << " s to draw, more than --max-seconds " << maxSeconds
               << "\n",
           2;
  }

  std::optional<game::checkStandard> table = loadToolLevel(file, level, out);
  if (!table) return 1;
  PlayResult r = playLevel(*table, mode, level, *stroke, seed, maxSeconds, err);
  if (!r.started) return 1;
  nlohmann::ordered_json result;
  result["result"] = r.decided ? (r.won ? "won" : "lost") : "undecided";
  result["reason"] = r.reason;
  result["stars"] = r.stars;
  result["lineLength"] = r.lineLength;
  result["dogHits"] = r.dogHits;
  result["seconds"] = std::round(r.seconds * 100.0) / 100.0;
  out << result.dump() << "\n";
  return 0;
}

namespace {
bool leaveToExit = false;
// Still reachable, so leak checkers see no leak.
scene::GameSession* leftToExit = nullptr;
}  // namespace

void leaveSessionToTheExit() { leaveToExit = true; }

PlayResult playLevel(const game::checkStandard& table, int mode, int level, const std::vector<ink::Vec2>& stroke,
                     uint64_t seed, double maxSeconds, std::ostream& err) {
  PlayResult r;
  auto session = startToolSession(table, mode, level, seed, err);
  // An empty stroke is reported like a failed start: started stays false.
  if (!session || stroke.empty()) return r;
  r.started = true;
  ink::Engine& engine = session->engine();
  game::GameCentre& root = *game::GameCentre::instance;
  game::BattleManager& battle = *root.battle_M;
  auto* camera = root.mainCamera->getComponent<ink::Camera>();
  const ink::Vec2 screenSize = engine.screenSize();
  auto toScreen = [&](ink::Vec2 w) { return camera->worldToScreen(w, screenSize); };

  // Let the scene run its first frame (screens and controllers register themselves).
  engine.runFrames(1);
  playStroke(engine.input(), stroke, toScreen, [&] { engine.runFrames(1); });
  // Read as soon as the finger is up, before the battle runs on; the stars below are worked out
  // from this same value.
  r.lineLength = drawnLength(battle);

  // Counts from after the release, so a long stroke takes nothing from the battle's share of the
  // time.
  const double started = engine.clock().time();
  while (!battle.lastDecision().decided && engine.clock().time() - started < maxSeconds) engine.runFrames(1);

  // A reference into the battle, which lives in the session, so what the caller needs is copied to
  // the result before the session goes.
  const game::BattleManager::Decision& d = battle.lastDecision();
  r.decided = d.decided;
  r.won = d.decided && d.won;
  if (d.decided) r.reason = d.reason;
  r.stars = r.won ? game::BattleManager::starsForLength(r.lineLength, battle.starLineNum) : 0;
  r.dogHits = dogHits(battle);
  r.seconds = d.battleSeconds;
  // Only the first session is handed over; a later one would still be torn down at the return.
  if (leaveToExit && !leftToExit) leftToExit = session.release();
  return r;
}
