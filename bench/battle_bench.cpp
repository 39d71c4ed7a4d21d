// Physics and game logic without drawing: one frame of the busiest board, and how much faster
// than real time a whole level plays in simulate.
#include <benchmark/benchmark.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <sstream>

#include "apps/SimulateCommand.h"
#include "apps/ToolSession.h"
#include "engine/app/Log.h"
#include "game/core/BattleManager.h"
#include "game/core/GameCentre.h"

namespace {

const std::string kBusy = INKWALL_ASSET_DIR "/../tests/fixtures/levels/busy.json";
const std::string kRoof = "-3.5,-2.2 -2,-1.6 -0.5,-2.2";

// Three hives of twenty bees, two bubble guns and two rain clouds: each iteration rebuilds the level,
// lets the battle run 1.5 s untimed, then times 30 frames (an unshielded dog is bitten at about 2 s).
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
  size_t bees = 0;
  for (auto _ : state) {
    state.PauseTiming();
    root.startGame(1, game::rewardCallback_Delegate::Target::fn([] {}));
    engine.runFrames(1);
    battle.startBattle();
    battle.canDrow = false;
    engine.runSeconds(1.5);
    bees = battle.beeFrame->childCount();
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
