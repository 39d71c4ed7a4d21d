#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"

namespace scene {

/// The game's sounds by the names the main scene assigns them under: "mainBgm", "battleBgm",
/// "btn", "win", "lose", "line", "beeOut", "beeHit", "popoOut", "popoBom", "ballonBom", "stonBom".
/// Synthesised on the first call and shared afterwards; treat the clips as read-only.
[[nodiscard]] std::map<std::string, std::shared_ptr<ink::AudioClip>> makeGameClips();
/// Synthesises the same clips afresh, uncached (benchmarks).
[[nodiscard]] std::map<std::string, std::shared_ptr<ink::AudioClip>> synthesiseGameClips();

}  // namespace scene
