/*
 * Holds the start values of the shared context, which stand until the program or a test fixture
 * overwrites them.
 */
#include "game/core/GameContext.h"

#include "game/platform/HostActivity.h"

namespace game {

ink::Engine* GameContext::engine = nullptr;
ink::PrefsStore* GameContext::prefs = nullptr;
// INKWALL_ASSET_DIR must expand to a string literal, since only adjacent literals join into one
// path.
std::filesystem::path GameContext::levelsDir = INKWALL_ASSET_DIR "/levels";
std::filesystem::path GameContext::dataPath = INKWALL_ASSET_DIR;
std::string GameContext::systemLanguage = "en";
std::string GameContext::host = "none";
std::shared_ptr<HostActivity> GameContext::hostActivity;
std::string GameContext::uploadEndpoint;
std::string GameContext::gameKey;

}  // namespace game
