#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

/// Runs jobs in forked worker processes, because the game's singletons allow one game session per
/// process. Jobs are handed out in index order as workers become free, so early indices finish first.
/// `job(i)` runs in a worker and returns a one-line answer; `onAnswer(i, answer)` runs in the caller
/// as answers arrive and returns false to stop handing out jobs. Jobs not answered by `deadline`
/// are abandoned (their workers are killed).
/// @warning Call it with no game session alive: the workers are copies of the caller.
struct ProcessPool {
  int workers = 1;
  std::optional<std::chrono::steady_clock::time_point> deadline;

  /// The answers by index; nullopt for a job not run, abandoned, or whose worker died.
  std::vector<std::optional<std::string>> run(size_t count, const std::function<std::string(size_t)>& job,
                                              const std::function<bool(size_t, const std::string&)>& onAnswer = {});
};

/// Worker processes to use on this machine: every core, at least one.
int machineWorkers();
