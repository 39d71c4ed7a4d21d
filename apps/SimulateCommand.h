#pragma once
#include <iosfwd>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/checkT.h"

/// How one played stroke ended.
struct PlayResult {
  bool started = false;  ///< false when the game could not start
  bool decided = false, won = false;
  std::string reason = "none";
  int stars = 0;
  int lineLength = 0;  ///< tenths of a world unit, as the drawn line reports it
  int dogHits = 0;
  double seconds = 0;  ///< game time from the battle's start to the decision
};

/// Plays level `level` of `table` as mode `mode` headless: a finger moving 0.15 units a frame along
/// `stroke` (world points), then up to `maxSeconds` of battle.
PlayResult playLevel(const game::checkStandard& table, int mode, int level, const std::vector<ink::Vec2>& stroke,
                     uint64_t seed, double maxSeconds, std::ostream& err);

/// For a process that ends right after its one playLevel (the tool's `simulate`): the session is then
/// left for the exit to reclaim instead of being torn down object by object. A tool session keeps
/// progress in memory and no log file, so its teardown saves and shows nothing. Not for a process
/// that plays again: the game allows one session per process.
void leaveSessionToTheExit();

inline constexpr const char* kSimulateSynopsis =
    "simulate FILE LEVEL --mode M --stroke \"x,y x,y ...\" [--seed N] [--max-seconds T]";

/// `simulate FILE LEVEL --mode M --stroke "x,y x,y ..." [--seed N] [--max-seconds T]`: plays a level
/// headless with a simulated pointer and prints the outcome as JSON.
int runSimulateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
