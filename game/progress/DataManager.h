#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/progress/checkContent.h"

namespace game {

/// The player's progress: stamina, coins, skins, unlocked levels, the per-mode level records and
/// settings, kept in GameContext::prefs. Stored values of the wrong kind read as their defaults.
class DataManager {
 public:
  static int32_t power;                           ///< "power"
  static int32_t money;                           ///< "coin"
  static int32_t levelType;                       ///< current level mode, not saved
  static std::array<int32_t, 5> levels;           ///< "checks"
  static std::vector<int32_t> maxLevel;           ///< highest level of each mode, from the tables
  static std::array<int32_t, 5> levelUnlock;      ///< "checkUnlock", written but never read
  static int32_t keyNum;                          ///< "keyNum"
  static int32_t powerLV;                         ///< "powerLV", read by GameCentre::countPower
  static int32_t skinUse;                         ///< "skinChoice"
  static std::vector<int32_t> skinHas;            ///< "skinHad"
  static std::array<int32_t, 4> timers;           ///< "timers": day, hour, minute, second of the last stamp
  static int32_t powerTime;                       ///< "powerTime": seconds to the next stamina point
  static int32_t boxTime;                         ///< "boxTime": seconds to the next chest
  static int32_t boxReword;                       ///< "boxReword": chests left today
  static bool hadAddDesk;                         ///< "hadAddDesk" exists
  static bool isVoice;                            ///< "voice"
  static bool isDog;                              ///< not saved
  static bool isEnglish;                          ///< from GameContext::systemLanguage, not saved
  static std::array<std::vector<std::string>, 5> levelList;  ///< "checkS_1".."checkS_5": "level_stars" records
  static std::vector<std::string> ReportHad;      ///< "ReportHad"
  static constexpr int32_t boxReowrdTime1 = 300;
  static constexpr int32_t boxReowrdTime2 = 600;
  static std::array<int32_t, 5> unlock;           ///< "unlock"
  static int32_t val;                             ///< "val", not read at load

  /// Reads everything from the store (installing the platform implementation first).
  static void loadData();
  /// Reads the five level record lists.
  static void loadCheckData();
  /// Writes the progress in one commit (not the timers, the level records, unlock or val).
  static void saveData();
  /// Writes the five level record lists in one commit.
  static void saveLevelData();

  /// Records `star` stars for level `id` of the current mode unless it already has as many. Memory only.
  static void checkAdd(int32_t id, int32_t star);
  /// The record at `index` of the current mode's list, or of mode `type`; {0, 0} for an index outside it.
  static checkContent getCheckStart(int32_t index);
  static checkContent getCheckStart(int32_t index, int32_t type);
  /// True when the current mode, or mode `type`, has a record for level `id`.
  static bool checkContains(int32_t id);
  static bool checkContains(int32_t id, int32_t type);
  /// The first record for level `id` of mode `type`, or {id, 0} when it has none.
  static checkContent checkGetContent(int32_t id, int32_t type);

  /// The stored int under `key`; `fallback` when absent, or (with a log line) when not an int.
  static int32_t savedInt(std::string_view key, int32_t fallback);

  /// Puts every field back to its value at program start.
  static void resetForTests();
};

}  // namespace game
