/*
 * Finds display texts by key in one JSON table per language. Texts::get picks the file from
 * DataManager::isEnglish on each call, loads it on first use and falls back to the key itself when
 * no text exists. The cached tables and the set of reported keys last until reload clears both.
 */
#include "game/ui/Texts.h"

#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/app/Log.h"
#include "game/core/GameContext.h"
#include "game/progress/DataManager.h"

namespace game {
namespace {

constexpr std::string_view kTag = "I18N";

using Table = std::map<std::string, std::string, std::less<>>;

// One table per language file, filled on first use.
std::map<std::string, Table, std::less<>>& tables() {
  static std::map<std::string, Table, std::less<>> t;
  return t;
}

std::set<std::string, std::less<>>& reported() {
  static std::set<std::string, std::less<>> r;
  return r;
}

Table load(const std::string& fileName) {
  Table table;
  const auto file = GameContext::dataPath / "i18n" / fileName;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    ink::Log::error(kTag, file.string() + ": cannot read the texts; keys are shown instead");
    return table;
  }
  // With exceptions turned off, malformed JSON yields a discarded value, which fails the is_object
  // check below like any other non-object.
  nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  if (!json.is_object()) {
    ink::Log::error(kTag, file.string() + ": not a JSON object of key -> text; keys are shown instead");
    return table;
  }
  for (const auto& [key, value] : json.items()) {
    if (value.is_string()) {
      table.emplace(key, value.get<std::string>());
    } else {
      ink::Log::warning(kTag, file.string() + ": \"" + key + "\" is not a text; skipped");
    }
  }
  return table;
}

}  // namespace

std::string Texts::get(std::string_view key) {
  const std::string fileName = DataManager::isEnglish ? "en.json" : "zh-CN.json";
  auto it = tables().find(fileName);
  // A failed load is cached too, as an empty table, so the file is not opened again until reload.
  if (it == tables().end()) it = tables().emplace(fileName, load(fileName)).first;
  if (auto found = it->second.find(key); found != it->second.end()) return found->second;
  const std::string where = fileName + ":" + std::string(key);
  // insert reports true only the first time, so a missing key is logged once per language file,
  // however often it is asked for.
  if (reported().insert(where).second) {
    ink::Log::warning(kTag, fileName + ": no text for \"" + std::string(key) + "\"; add it to assets/i18n");
  }
  return std::string(key);
}

void Texts::reload() {
  tables().clear();
  // Forgetting the reported keys lets those still missing after the reload be logged again.
  reported().clear();
}

}  // namespace game
