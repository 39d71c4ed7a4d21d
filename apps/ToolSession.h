#pragma once
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/checkT.h"
#include "scene/GameSession.h"

/// Reads a level table for a tool command and checks the one level asked for.
/// Prints the level's problems as "FILE:ROW:FIELD: message" and returns nullopt when it cannot be used.
std::optional<game::checkStandard> loadToolLevel(const std::string& file, int level, std::ostream& out);

/// The mode whose table name the file carries (0 when none).
int modeFromFileName(const std::string& file);

/// FILE LEVEL, the words every level command starts with.
struct LevelArgs {
  std::string file;
  int level = 0;
  /// From the file's name until --mode says otherwise.
  int mode = 0;
  /// "usage: inkwall-level SYNOPSIS", a line, for the command's own errors.
  std::string usage;
};

/// Reads FILE LEVEL from args[1] and args[2]; nullopt after writing why and the usage to `err`.
std::optional<LevelArgs> readLevelArgs(const std::vector<std::string>& args, const char* synopsis, std::ostream& err);

/// Takes "--mode M" (0..4) at args[i], stepping i over the value; false when args[i] is something else.
bool takeModeOption(const std::vector<std::string>& args, size_t& i, int& mode);

/// A headless game with progress in memory, playing `table` as mode `mode`, with `level` built.
std::unique_ptr<scene::GameSession> startToolSession(const game::checkStandard& table, int mode, int level,
                                                     uint64_t seed, std::ostream& err,
                                                     scene::Output output = scene::Output::None, int screenWidth = 450,
                                                     int screenHeight = 800);
