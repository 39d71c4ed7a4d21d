#pragma once
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "game/core/checkT.h"
#include "scene/GameSession.h"

/// Reads a level table for a tool command and checks the one level asked for.
/// Prints the level's problems as "FILE:ROW:FIELD: message" and returns nullopt when it cannot be used.
std::optional<game::checkStandard> loadToolLevel(const std::string& file, int level, std::ostream& out);

/// The mode whose table name the file carries (0 when none).
int modeFromFileName(const std::string& file);

/// A headless game with progress in memory, playing `table` as mode `mode`, with `level` built.
std::unique_ptr<scene::GameSession> startToolSession(const game::checkStandard& table, int mode, int level,
                                                     uint64_t seed, std::ostream& err,
                                                     scene::Output output = scene::Output::None, int screenWidth = 450,
                                                     int screenHeight = 800);
