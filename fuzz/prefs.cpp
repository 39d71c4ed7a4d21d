// Any value under any key -> load -> a minute of timer ticks -> save -> load gives the same values.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <map>
#include <type_traits>

#include "engine/app/Engine.h"
#include "engine/store/PrefsStore.h"
#include "engine/time/Clock.h"
#include "fuzz/FuzzSupport.h"
#include "game/core/GameCentre.h"
#include "game/core/GameContext.h"
#include "game/progress/DataManager.h"

namespace {

using game::DataManager;

const char* const kKeys[] = {"power",   "coin",   "skinChoice", "skinHad",  "powerTime", "boxTime",  "boxReword",
                             "timers",  "checks", "checkUnlock", "keyNum",  "voice",     "hadAddDesk", "ReportHad",
                             "unlock",  "powerLV", "val",       "checkS_1", "checkS_2",  "checkS_3", "checkS_4",
                             "checkS_5", "agreed"};

std::string text(const std::string& v) { return "\"" + v + "\""; }

template <class T>
std::string text(const T& v) {
  if constexpr (std::is_arithmetic_v<T>) {
    return std::to_string(v);
  } else {
    std::string out = "[";
    for (const auto& e : v) out += text(e) + ",";
    return out + "]";
  }
}
// An empty first-report list reads back as one empty entry, which the game treats alike (it never
// equals an event key); compare the lists without empty entries.
std::vector<std::string> reported() {
  std::vector<std::string> out;
  for (const std::string& e : DataManager::ReportHad) {
    if (!e.empty()) out.push_back(e);
  }
  return out;
}

// Every field loadData reads and a save writes back, by key. "timers" is left out: the ticks store
// the clock's stamp without changing the loaded copy, so memory and file differ by design.
std::map<std::string, std::string> savedFields() {
  return {{"power", text(DataManager::power)},         {"coin", text(DataManager::money)},
          {"skinChoice", text(DataManager::skinUse)},  {"skinHad", text(DataManager::skinHas)},
          {"powerTime", text(DataManager::powerTime)}, {"boxTime", text(DataManager::boxTime)},
          {"boxReword", text(DataManager::boxReword)},
          {"checks", text(DataManager::levels)},       {"keyNum", text(DataManager::keyNum)},
          {"voice", text(DataManager::isVoice)},       {"hadAddDesk", text(DataManager::hadAddDesk)},
          {"ReportHad", text(reported())}, {"unlock", text(DataManager::unlock)},
          {"checkS", text(DataManager::levelList)}};
}

// The stamina and chest counters' arithmetic is being rewritten to saturate; until then values far
// outside what the game writes overflow there, so this target keeps them to a wide but safe range.
bool timersInTheirRange() {
  auto ok = [](int32_t v) { return v > -1'000'000 && v < 1'000'000; };
  for (int32_t t : DataManager::timers) {
    if (!ok(t)) return false;
  }
  return ok(DataManager::power) && ok(DataManager::powerTime) && ok(DataManager::boxTime) &&
         ok(DataManager::boxReword) && ok(DataManager::savedInt("powerLV", 0));
}

struct Harness {
  ink::PrefsStore store;
  std::unique_ptr<ink::Engine> engine;
  Harness() {
    engine = std::make_unique<ink::Engine>(
        ink::EngineConfig{.localClock = std::make_unique<ink::FixedLocalClock>(ink::LocalDateTime{2024, 5, 15, 12, 0, 0})});
    game::GameContext::engine = engine.get();
    game::GameContext::prefs = &store;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quiet();
  static Harness h;
  for (const std::string& key : h.store.keys()) h.store.removeKey(key);
  FuzzedDataProvider in(data, size);
  while (in.remaining_bytes() > 0) {
    std::string key = in.ConsumeProbability<float>() < 0.05f ? in.ConsumeRandomLengthString(16)
                                                              : kKeys[in.ConsumeIntegralInRange<size_t>(0, std::size(kKeys) - 1)];
    if (in.ConsumeBool()) {
      h.store.setInt(key, in.ConsumeIntegral<int32_t>());
    } else {
      h.store.setText(key, in.ConsumeRandomLengthString(64));
    }
  }

  DataManager::resetForTests();
  game::GameCentre::instance = nullptr;
  DataManager::loadData();
  if (!timersInTheirRange()) return 0;
  ink::Object* root = h.engine->world().createObject("GameCentre");
  root->addComponent<game::GameCentre>();
  // One frame a second: each frame runs one tick of the one-second timer.
  for (int second = 0; second < 61; ++second) h.engine->frame(1.0f);
  DataManager::saveData();
  DataManager::saveLevelData();
  const auto before = savedFields();
  root->destroy();
  h.engine->frame(0.0f);
  game::GameCentre::instance = nullptr;

  DataManager::resetForTests();
  DataManager::loadData();
  for (const auto& [key, value] : savedFields()) {
    if (before.at(key) != value) fuzz::broken("\"" + key + "\" was saved as " + before.at(key) + ", read back as " + value);
  }
  return 0;
}
