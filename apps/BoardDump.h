#pragma once
#include <iosfwd>
#include <string>
#include <vector>

inline constexpr const char* kBoardSynopsis = "board FILE LEVEL [--mode M]";

/// `board FILE LEVEL [--mode M]`: prints the board the map builder places, as JSON.
int runBoardCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
