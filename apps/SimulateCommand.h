#pragma once
#include <iosfwd>
#include <string>
#include <vector>

inline constexpr const char* kSimulateSynopsis =
    "simulate FILE LEVEL --mode M --stroke \"x,y x,y ...\" [--seed N] [--max-seconds T]";

/// `simulate FILE LEVEL --mode M --stroke "x,y x,y ..." [--seed N] [--max-seconds T]`: plays a level
/// headless with a simulated pointer and prints the outcome as JSON.
int runSimulateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
