#pragma once
#include <iosfwd>
#include <string>
#include <vector>

inline constexpr const char* kSolveSynopsis = "solve FILE LEVEL [--mode M] [--seeds N] [--budget SECONDS]";

/// `solve FILE LEVEL [--mode M] [--seeds N] [--budget SECONDS]`: searches strokes derived from the
/// board, plays each as `simulate` does on worker processes, and prints the shortest that wins on
/// every seed as JSON; exit 1 when none wins within the budget.
int runSolveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
