#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace ink {
class Engine;
class PrefsStore;
}  // namespace ink

namespace game {

class HostActivity;

/// What the game's static classes reach outside the scene: the running engine, the preferences
/// store, where the level tables live, and the device facts the game reads (the screen size is the
/// engine's: `ink::uiSystemOf(world).screenSize()`).
/// The program (or a test fixture) fills it before the boot scene is built.
struct GameContext {
  static ink::Engine* engine;
  static ink::PrefsStore* prefs;
  /// Folder holding the five level tables by their mode names.
  static std::filesystem::path levelsDir;
  /// The application's read-only data folder (spreadsheets live below Data/Excel, Data/Json).
  static std::filesystem::path dataPath;
  /// The device's system language as a tag: "en", "zh-CN", ...
  static std::string systemLanguage;
  /// Which platform implementation loadData installs: "none" (no host) or "sim" (desktop host simulator).
  static std::string host;
  /// The host application's activity for host "android" (set by the Android entry before boot).
  static std::shared_ptr<HostActivity> hostActivity;
  /// The player event collection endpoint (HTTPS) and the key naming the game to it; both empty
  /// by default, which sends nothing.
  static std::string uploadEndpoint;
  static std::string gameKey;
};

}  // namespace game
