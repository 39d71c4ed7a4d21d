// The peer board scene stepped in raw Box2D and through the engine in one run, alternating rounds.
// Last line: "engine/raw R", the ratio of the two medians of ms per step (logic, step, pose read-back).
//   inkwall_peer_bench [--rounds N] [--steps N] [--game-bees]
// --game-bees steps the engine side with bees as the game makes them: capsules on a layer that does
// not collide with itself, turned toward where they fly every step.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include "bench/peer/PeerScene.h"

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Mean ms per step over the steps after the warm-up.
template <class Scene>
double run(Scene& scene, int steps, int warmup) {
  double total = 0;
  for (int s = 0; s < steps; ++s) {
    auto t0 = Clock::now();
    scene.step(s);
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    if (s >= warmup) total += ms;
  }
  return total / (steps - warmup);
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 5, steps = 3000;
  peer::BeeKind bees = peer::BeeKind::Circles;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--steps") && i + 1 < argc) {
      steps = std::max(600, std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--game-bees")) {
      bees = peer::BeeKind::GameCapsules;
    } else {
      std::fprintf(stderr, "usage: inkwall_peer_bench [--rounds N] [--steps N (600 or more)] [--game-bees]\n");
      return 2;
    }
  }
  const int warmup = 500;
  std::vector<double> raw, engine;
  for (int r = 0; r < rounds; ++r) {
    {
      peer::RawBoard board;
      raw.push_back(run(board, steps, warmup));
    }
    {
      peer::EngineBoard board(bees);
      engine.push_back(run(board, steps, warmup));
      if (board.beeCount() != peer::kBees) {
        std::fprintf(stderr, "engine board lost bees: %d of %d\n", board.beeCount(), peer::kBees);
        return 1;
      }
      std::printf("round %d: raw %.4f ms/step, engine %.4f ms/step (%d bodies, %d fixtures)\n", r + 1, raw.back(),
                  engine.back(), board.bodyCount(), board.fixtureCount());
    }
  }
  double rawMs = median(raw), engineMs = median(engine);
  std::printf("median: raw %.4f ms/step, engine %.4f ms/step%s\n", rawMs, engineMs,
              bees == peer::BeeKind::GameCapsules ? " (game bees)" : "");
  std::printf("engine/raw %.3f\n", engineMs / rawMs);
  return 0;
}
