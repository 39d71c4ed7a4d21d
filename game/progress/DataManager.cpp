/*
 * Holds the player's progress in static fields and moves it between them and the preferences
 * store. Loading goes through typed readers that put a default in place of an absent or malformed
 * value, so the fields stay usable even with no store. Level records stay as "level_stars" text,
 * one list per mode, and lookups decode them on every call. checkAdd changes memory alone, so a
 * new record is lost unless saveLevelData runs afterwards. Load before saving: the save methods
 * write whatever the fields hold, and before loadData that is the defaults.
 */
#include "game/progress/DataManager.h"

#include <algorithm>
#include <cassert>
#include <optional>

#include "engine/app/Log.h"
#include "engine/store/PrefsStore.h"
#include "game/core/GameContext.h"
#include "game/platform/PlatformInstall.h"
#include "game/progress/ToolLogic.h"

namespace game {
namespace {

constexpr std::string_view kTag = "SAVE";
// These defaults serve three places that must agree: the fields' initial values, the fallbacks in
// loadData and the values resetForTests puts back.
constexpr int32_t kPower = 10;
constexpr int32_t kKeyNum = 1;
constexpr int32_t kSkinUse = 1;
constexpr int32_t kBoxReword = 2;
constexpr std::array<int32_t, 5> kLevels{1, 1, 1, 1, 1};
constexpr std::array<int32_t, 5> kLevelUnlock{1, 1, 1, 1, 1};
constexpr std::array<int32_t, 4> kTimers{0, 0, 0, 0};
constexpr std::array<int32_t, 5> kUnlock{1, 0, 0, 0, 0};
// The two vectors are built at program start and copied into the static fields below. They must
// stay above those definitions, since statics within one source file are initialized in order of
// definition.
const std::vector<int32_t> kSkinHas{1};
const std::vector<std::string> kLevelRecords{"1_0"};

ink::PrefsStore* store() { return GameContext::prefs; }

std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

void logDefault(std::string_view key, std::string_view what, std::string_view shown) {
  ink::Log::warning(kTag, "saved " + inQuotes(key) + " is not " + std::string(what) + " (" + std::string(shown) +
                              "); using the default");
}

// An absent key is normal, as on a first run, and falls back silently; a key that is present but
// gives no int is logged. The text is fetched just for that log line, and when there is none
// either the value is reported as out of range.
int32_t readInt(std::string_view key, int32_t fallback) {
  ink::PrefsStore* s = store();
  if (!s || !s->hasKey(key)) return fallback;
  if (std::optional<int32_t> value = s->getInt(key)) return *value;
  std::optional<std::string> text = s->getText(key);
  logDefault(key, "an integer", text ? inQuotes(*text) : "out of range");
  return fallback;
}

// The text under a list key; nullopt when absent, or (with a log line) when it holds a number.
std::optional<std::string> readListText(std::string_view key, std::string_view what) {
  ink::PrefsStore* s = store();
  if (!s || !s->hasKey(key)) return std::nullopt;
  if (std::optional<std::string> text = s->getText(key)) return text;
  std::optional<int32_t> value = s->getInt(key);
  logDefault(key, what, value ? std::to_string(*value) : "out of range");
  return std::nullopt;
}

// All or nothing: with N = 5, a saved "3,1,1,1" has four values, so the whole fallback is used and
// no part of the saved list is merged in.
template <size_t N>
std::array<int32_t, N> readIntArray(std::string_view key, const std::array<int32_t, N>& fallback) {
  const std::string what = "a list of " + std::to_string(N) + " integers";
  std::optional<std::string> text = readListText(key, what);
  if (!text) return fallback;
  std::optional<std::vector<int32_t>> values = ToolLogic::StringToArry(*text);
  if (!values || values->size() != N) {
    logDefault(key, what, inQuotes(*text));
    return fallback;
  }
  std::array<int32_t, N> out{};
  std::copy(values->begin(), values->end(), out.begin());
  return out;
}

// Unlike readIntArray this takes a list of any length, but one bad piece still rejects the whole
// list: "1,x,3" gives the fallback, not 1 and 3.
std::vector<int32_t> readIntVector(std::string_view key, const std::vector<int32_t>& fallback) {
  constexpr std::string_view what = "a list of integers";
  std::optional<std::string> text = readListText(key, what);
  if (!text) return fallback;
  std::optional<std::vector<int32_t>> values = ToolLogic::StringToList(*text);
  if (!values) {
    logDefault(key, what, inQuotes(*text));
    return fallback;
  }
  return *values;
}

std::vector<std::string> readTextList(std::string_view key, const std::vector<std::string>& fallback) {
  std::optional<std::string> text = readListText(key, "a text list");
  return text ? ToolLogic::StringToList_Str(*text) : fallback;
}

// Needs exactly one '_' with an integer on both sides. "12_3" has its mark at 2, so "12" and "3"
// become {12, 3}; "12", "1_2_3" and "_3" give nullopt. The numbers' ranges are not checked, so
// negative ones pass.
std::optional<checkContent> decodeRecord(std::string_view record) {
  size_t mark = record.find('_');
  if (mark == std::string_view::npos || record.find('_', mark + 1) != std::string_view::npos) return std::nullopt;
  std::optional<int32_t> check = ToolLogic::parseInt(record.substr(0, mark));
  std::optional<int32_t> star = ToolLogic::parseInt(record.substr(mark + 1));
  if (!check || !star) return std::nullopt;
  return checkContent{*check, *star};
}

std::string encodeRecord(int32_t id, int32_t star) { return std::to_string(id) + "_" + std::to_string(star); }

// Modes count from 0 in memory and from 1 in the store: mode 0 is saved under "checkS_1".
std::string levelKey(size_t mode) { return "checkS_" + std::to_string(mode + 1); }

// Returns a pointer into levelList itself, so checkAdd's edits through it change the live records.
// Valid modes are 0 to 4; any other is logged under the caller's name and gives nullptr, which
// callers must check.
std::vector<std::string>* modeList(int32_t type, std::string_view operation) {
  if (type >= 0 && static_cast<size_t>(type) < DataManager::levelList.size()) {
    return &DataManager::levelList[static_cast<size_t>(type)];
  }
  ink::Log::error(kTag, std::string(operation) + ": no level mode " + std::to_string(type));
  return nullptr;
}

// Simplified Chinese systems get the Chinese texts; everything else is English.
bool isSimplifiedChinese(const std::string& language) {
  // The prefix test also accepts longer tags such as "zh-Hans-CN", while "zh-TW" and "zh-Hant" do
  // not match and get English.
  return language == "zh-CN" || language == "zh_CN" || language == "zh-SG" || language.starts_with("zh-Hans");
}

}  // namespace

int32_t DataManager::power = kPower;
int32_t DataManager::money = 0;
int32_t DataManager::levelType = 0;
std::array<int32_t, 5> DataManager::levels = kLevels;
std::vector<int32_t> DataManager::maxLevel;
std::array<int32_t, 5> DataManager::levelUnlock = kLevelUnlock;
int32_t DataManager::keyNum = kKeyNum;
int32_t DataManager::powerLV = 0;
int32_t DataManager::skinUse = kSkinUse;
std::vector<int32_t> DataManager::skinHas = kSkinHas;
std::array<int32_t, 4> DataManager::timers = kTimers;
int32_t DataManager::powerTime = 0;
int32_t DataManager::boxTime = boxReowrdTime1;
int32_t DataManager::boxReword = kBoxReword;
bool DataManager::hadAddDesk = false;
bool DataManager::isVoice = true;
bool DataManager::isDog = true;
bool DataManager::isEnglish = true;
std::array<std::vector<std::string>, 5> DataManager::levelList{kLevelRecords, kLevelRecords, kLevelRecords,
                                                                kLevelRecords, kLevelRecords};
std::vector<std::string> DataManager::ReportHad;
std::array<int32_t, 5> DataManager::unlock = kUnlock;
int32_t DataManager::val = 0;

void DataManager::loadData() {
  isDog = true;
  installPlatformImplementation();
  if (!store()) ink::Log::error(kTag, "loadData: no preferences store; using the defaults");
  power = readInt("power", kPower);
  money = readInt("coin", 0);
  skinUse = readInt("skinChoice", kSkinUse);
  skinHas = readIntVector("skinHad", kSkinHas);
  powerTime = readInt("powerTime", 0);
  boxTime = readInt("boxTime", boxReowrdTime1);
  boxReword = readInt("boxReword", kBoxReword);
  timers = readIntArray("timers", kTimers);
  levels = readIntArray("checks", kLevels);
  levelUnlock = kLevelUnlock;
  keyNum = readInt("keyNum", kKeyNum);
  // Sound is on when the key is absent; a saved integer other than 1 turns it off.
  isVoice = readInt("voice", 1) == 1;
  // The key's presence is the flag and its value is ignored. saveData therefore writes the key
  // just when the flag is true; writing a 0 for false would read back as true.
  hadAddDesk = store() && store()->hasKey("hadAddDesk");
  // GameContext::systemLanguage has to be set before loadData, because the language is chosen here
  // once per load.
  isEnglish = !isSimplifiedChinese(GameContext::systemLanguage);
  ReportHad = readTextList("ReportHad", {});
  unlock = readIntArray("unlock", kUnlock);
  loadCheckData();
}

void DataManager::loadCheckData() {
  for (size_t mode = 0; mode < levelList.size(); ++mode) {
    const std::string key = levelKey(mode);
    std::vector<std::string> records;
    if (std::optional<std::string> text = readListText(key, "a list of level records")) {
      for (std::string& record : ToolLogic::StringToList_Str(*text)) {
        // Bad records are dropped one by one, unlike the integer lists: "1_3,2_x,4_1" keeps "1_3"
        // and "4_1".
        if (decodeRecord(record)) {
          records.push_back(std::move(record));
        } else {
          ink::Log::warning(kTag, "saved " + inQuotes(key) + " record " + inQuotes(record) + " is not level_stars; dropped");
        }
      }
    }
    // A loaded mode is never left empty: with no usable record it gets "1_0", level 1 with no
    // stars, so index 0 has a record.
    levelList[mode] = records.empty() ? kLevelRecords : std::move(records);
  }
}

void DataManager::saveData() {
  ink::PrefsStore* s = store();
  if (!s) {
    ink::Log::error(kTag, "saveData: no preferences store; the progress is not saved");
    return;
  }
  ink::PrefsStore::Transaction tx(*s);
  s->setInt("power", power);
  ink::Log::info(kTag, "power" + std::to_string(power));
  s->setInt("coin", money);
  s->setInt("skinChoice", skinUse);
  s->setInt("powerLV", powerLV);
  s->setInt("boxReword", boxReword);
  s->setText("checks", ToolLogic::Join(levels));
  s->setText("skinHad", ToolLogic::Join(skinHas));
  s->setText("checkUnlock", ToolLogic::Join(levelUnlock));
  s->setInt("keyNum", keyNum);
  s->setInt("voice", isVoice ? 1 : 0);
  s->setText("ReportHad", ToolLogic::Join(ReportHad));
  if (hadAddDesk) s->setInt("hadAddDesk", 1);
  // A failed commit is just logged. The fields keep their values, so a later saveData can write
  // them again.
  if (!tx.commit()) ink::Log::error(kTag, "saveData: the store did not keep the progress");
}

void DataManager::saveLevelData() {
  ink::PrefsStore* s = store();
  if (!s) {
    ink::Log::error(kTag, "saveLevelData: no preferences store; the level records are not saved");
    return;
  }
  ink::PrefsStore::Transaction tx(*s);
  for (size_t mode = 0; mode < levelList.size(); ++mode) s->setText(levelKey(mode), ToolLogic::Join(levelList[mode]));
  if (!tx.commit()) ink::Log::error(kTag, "saveLevelData: the store did not keep the level records");
}

// Keeps the best result per level. From "1_0", checkAdd(1, 3) rewrites the record to "1_3", and a
// later checkAdd(1, 2) leaves it alone. The search stops at the first record of the level, whether
// or not it was improved.
void DataManager::checkAdd(int32_t id, int32_t star) {
  ink::Log::info(kTag, "添加关卡 " + std::to_string(id));
  std::vector<std::string>* list = modeList(levelType, "checkAdd");
  if (!list) return;
  for (std::string& record : *list) {
    std::optional<checkContent> content = decodeRecord(record);
    if (content && content->check == id) {
      if (content->star < star) record = encodeRecord(id, star);
      return;
    }
  }
  // New levels go at the end, so the list is in the order levels were first recorded, not sorted
  // by number.
  list->push_back(encodeRecord(id, star));
}

checkContent DataManager::getCheckStart(int32_t index) { return getCheckStart(index, levelType); }

// The index is a position in the list, not a level number: with "1_3" and "4_1", index 1 gives
// level 4. To look up by level number, use checkGetContent.
checkContent DataManager::getCheckStart(int32_t index, int32_t type) {
  const std::vector<std::string>* list = modeList(type, "getCheckStart");
  const bool inRange = list && index >= 0 && static_cast<size_t>(index) < list->size();
  // Stops a build that has asserts enabled; with NDEBUG defined, the branch below logs the bad
  // index and returns {0, 0}.
  assert(inRange && "getCheckStart: index outside the level list");
  if (!inRange) {
    ink::Log::error(kTag, "getCheckStart: no record at index " + std::to_string(index) + " of mode " +
                              std::to_string(type) + " (" + std::to_string(list ? list->size() : 0) + " records)");
    return {};
  }
  const std::string& record = (*list)[static_cast<size_t>(index)];
  std::optional<checkContent> content = decodeRecord(record);
  if (!content) {
    ink::Log::error(kTag, "getCheckStart: record " + inQuotes(record) + " is not level_stars");
    return {};
  }
  return *content;
}

bool DataManager::checkContains(int32_t id) { return checkContains(id, levelType); }

// A record with zero stars counts too, so level 1 is contained in a mode that holds just the
// default "1_0".
bool DataManager::checkContains(int32_t id, int32_t type) {
  const std::vector<std::string>* list = modeList(type, "checkContains");
  if (!list) return false;
  for (const std::string& record : *list) {
    std::optional<checkContent> content = decodeRecord(record);
    if (content && content->check == id) return true;
  }
  return false;
}

checkContent DataManager::checkGetContent(int32_t id, int32_t type) {
  if (const std::vector<std::string>* list = modeList(type, "checkGetContent")) {
    for (const std::string& record : *list) {
      std::optional<checkContent> content = decodeRecord(record);
      if (content && content->check == id) return *content;
    }
  }
  // An unknown level, or an invalid mode, looks the same as a level recorded with zero stars;
  // checkContains tells a missing record from a zero one.
  return {id, 0};
}

int32_t DataManager::savedInt(std::string_view key, int32_t fallback) { return readInt(key, fallback); }

// Resets memory alone. The store keeps its contents, so a later loadData brings saved values back.
// A new static field needs a line here too, or its value leaks from one test to the next.
void DataManager::resetForTests() {
  power = kPower;
  money = 0;
  levelType = 0;
  levels = kLevels;
  maxLevel.clear();
  levelUnlock = kLevelUnlock;
  keyNum = kKeyNum;
  powerLV = 0;
  skinUse = kSkinUse;
  skinHas = kSkinHas;
  timers = kTimers;
  powerTime = 0;
  boxTime = boxReowrdTime1;
  boxReword = kBoxReword;
  hadAddDesk = false;
  isVoice = true;
  isDog = true;
  isEnglish = true;
  levelList.fill(kLevelRecords);
  ReportHad.clear();
  unlock = kUnlock;
  val = 0;
}

}  // namespace game
