// Physics and game logic without drawing: one frame of the busiest board, and how much faster
// than real time a whole level plays in simulate.
#include <benchmark/benchmark.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "apps/SimulateCommand.h"
#include "apps/StrokePlayer.h"
#include "apps/ToolSession.h"
#include "engine/app/Log.h"
#include "engine/render/Camera.h"
#include "game/core/BattleManager.h"
#include "game/core/GameCentre.h"

namespace {

const std::string kBusy = INKWALL_ASSET_DIR "/../tests/fixtures/levels/busy.json";
const std::string kRoof = "-3.5,-2.2 -2,-1.6 -0.5,-2.2";

const std::vector<ink::Vec2> kRoofPoints = {{-3.5f, -2.2f}, {-2, -1.6f}, {-0.5f, -2.2f}};

// Three hives of twenty bees, two bubble guns and two rain clouds under a drawn roof: each iteration
// restarts the level with nothing pending from the last one, draws the roof with the finger, lets the
// battle run 1.5 s untimed, checks the swarm is out, then times 30 frames.
void BM_BusiestBoardFrame(benchmark::State& state) {
  ink::Log::setConsole(false);
  std::ostringstream sink;
  auto table = loadToolLevel(kBusy, 1, sink);
  auto session = table ? startToolSession(*table, 0, 1, 1, sink) : nullptr;
  if (!session) {
    state.SkipWithError("busy level did not start");
    return;
  }
  ink::Engine& engine = session->engine();
  game::GameCentre& root = *game::GameCentre::instance;
  game::BattleManager& battle = *root.battle_M;
  constexpr int kTimedFrames = 30;
  constexpr size_t kMinBees = 30;
  size_t bees = 0;
  auto* camera = root.mainCamera->getComponent<ink::Camera>();
  auto toScreen = [&](ink::Vec2 w) { return camera->worldToScreen(w, engine.screenSize()); };
  engine.runFrames(1);
  for (auto _ : state) {
    state.PauseTiming();
    // A lost battle leaves its restart pending; it must not clear the next iteration's board.
    engine.world().tweens().killAll();
    root.startGame(1, game::rewardCallback_Delegate::Target::fn([] {}));
    engine.runFrames(1);
    playStroke(engine.input(), kRoofPoints, toScreen, [&] { engine.runFrames(1); });
    engine.runSeconds(1.5);
    bees = battle.beeFrame->childCount();
    if (bees < kMinBees || !battle.drawOver) {
      state.SkipWithError(("the board is not the busy one: " + std::to_string(bees) + " bees").c_str());
      break;
    }
    state.ResumeTiming();
    for (int i = 0; i < kTimedFrames; ++i) engine.frame(ink::Engine::kVirtualFrame);
  }
  state.SetItemsProcessed(state.iterations() * kTimedFrames);
  state.counters["bees"] = static_cast<double>(bees);
  state.counters["frame_us"] = benchmark::Counter(static_cast<double>(state.iterations() * kTimedFrames),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                  benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_BusiestBoardFrame)->Unit(benchmark::kMicrosecond);

// A whole level played with a stroke; "realtime" is game seconds per wall second.
void BM_SimulateLevel(benchmark::State& state) {
  ink::Log::setConsole(false);
  double gameSeconds = 0, wallSeconds = 0;
  for (auto _ : state) {
    std::ostringstream out, err;
    auto began = std::chrono::steady_clock::now();
    runSimulateCommand({"simulate", kBusy, "1", "--mode", "0", "--stroke", kRoof, "--max-seconds", "8"}, out, err);
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // The battle's game time plus the frames the finger spent drawing (3.23 units at 0.15 a frame).
    gameSeconds += nlohmann::json::parse(out.str())["seconds"].get<double>() + (3.23 / 0.15 + 4) / 60.0;
  }
  state.counters["realtime"] = gameSeconds / wallSeconds;
}
BENCHMARK(BM_SimulateLevel)->Unit(benchmark::kMillisecond);

}  // namespace
