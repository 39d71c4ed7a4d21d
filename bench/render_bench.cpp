// Headless drawing: from a cold start to the first drawn frame, and one drawn frame of a level.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/app/Backend.h"
#include "engine/app/Log.h"
#include "game/core/GameCentre.h"
#include "game/progress/DataManager.h"
#include "scene/GameSession.h"

namespace {

scene::BootOptions headless() {
  scene::BootOptions o;
  o.memoryPrefs = true;
  o.output = scene::Output::Headless;
  return o;
}

// Session start (engine, scene, SDL software renderer, every SVG rasterised and packed) and one draw.
void BM_StartToFirstDrawnFrame(benchmark::State& state) {
  ink::Log::setConsole(false);
  for (auto _ : state) {
    scene::GameSession session(headless());
    if (!session.start()) {
      state.SkipWithError("the session did not start");
      break;
    }
    session.backend()->draw();
    benchmark::DoNotOptimize(session.backend()->renderer().stats().triangles);
  }
  ink::Log::setConsole(true);
}
BENCHMARK(BM_StartToFirstDrawnFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// The covers of mode 0 looked up for the first time, as a level grid does when it is built: each is
// read from its PNG and given a texture then. A fresh session each round, so none is cached.
void BM_FirstLookupOfACover(benchmark::State& state) {
  ink::Log::setConsole(false);
  int covers = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<scene::GameSession>(headless());
    if (!session->start()) {
      state.SkipWithError("the session did not start");
      break;
    }
    const ink::Atlas& atlas = session->backend()->atlas();
    state.ResumeTiming();
    covers = 0;
    for (int level = 1; level <= game::DataManager::maxLevel[0]; ++level) {
      covers += atlas.find("cover_0_" + std::to_string(level)) ? 1 : 0;
    }
    state.PauseTiming();
    session.reset();
    state.ResumeTiming();
  }
  state.counters["covers"] = covers;
  ink::Log::setConsole(true);
}
BENCHMARK(BM_FirstLookupOfACover)->Unit(benchmark::kMillisecond)->Iterations(10);

// Level 1 of mode 0 started through the game root, then frame + draw on the virtual clock.
void BM_DrawnFrameOfALevel(benchmark::State& state) {
  ink::Log::setConsole(false);
  scene::GameSession session(headless());
  if (!session.start()) {
    state.SkipWithError("the session did not start");
    return;
  }
  game::DataManager::levelType = 0;
  game::GameCentre::instance->startGame(1, game::rewardCallback_Delegate::Target::fn([] {}));
  auto& backend = static_cast<ink::HeadlessBackend&>(*session.backend());
  for (auto _ : state) backend.frame();
  state.counters["triangles"] = backend.renderer().stats().triangles;
  state.counters["drawCalls"] = backend.renderer().stats().drawCalls;
  ink::Log::setConsole(true);
}
BENCHMARK(BM_DrawnFrameOfALevel)->Unit(benchmark::kMicrosecond);

// The draw alone, on a still frame, to separate drawing from simulation.
void BM_DrawOnly(benchmark::State& state) {
  ink::Log::setConsole(false);
  scene::BootOptions o = headless();
  o.startLevel = std::make_pair(0, 1);
  scene::GameSession session(std::move(o));
  if (!session.start()) {
    state.SkipWithError("the session did not start");
    return;
  }
  for (auto _ : state) session.backend()->draw();
  ink::Log::setConsole(true);
}
BENCHMARK(BM_DrawOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
