#pragma once
#include <string>
#include <string_view>

namespace game {

/// Texts shown to the player, by key, from assets/i18n/en.json or zh-CN.json (chosen by
/// DataManager::isEnglish; the files live below GameContext::dataPath). Each file is read once.
class Texts {
 public:
  /// The text under `key` in the current language; the key itself (logged once) when it is missing.
  [[nodiscard]] static std::string get(std::string_view key);
  /// Forgets the files read so far (tests that rewrite or move them).
  static void reload();
};

}  // namespace game
