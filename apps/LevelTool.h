#pragma once
#include <iosfwd>
#include <string>
#include <vector>

/// The level designer's tool: `args` are the words after the program name.
/// Returns the exit code: 0 success, 1 bad input (one "FILE:ROW:FIELD: message" line per problem), 2 bad usage.
int runLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
