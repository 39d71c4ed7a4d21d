/*
 * Checks how saved progress moves between the static fields of DataManager and a prefs store,
 * together with the list parsing in ToolLogic that both directions rest on. Loading turns integers
 * and comma-separated texts into fields, replacing what is absent or malformed with defaults;
 * saving writes progress and level records through separate calls. Level records are "level_stars"
 * texts, one list per mode, which the lookup and add functions decode on demand. Because the
 * fields are static, the fixture resets them around each test, and reload tests reset them again
 * so that the values can only have come from the store.
 */
#include "game/progress/DataManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/store/PrefsStore.h"
#include "game/core/GameContext.h"
#include "game/progress/ToolLogic.h"

namespace fs = std::filesystem;

namespace {

using game::checkContent;
using game::DataManager;
using game::GameContext;
using game::ToolLogic;
using Ints = std::vector<int32_t>;
using Texts = std::vector<std::string>;

struct IntListCase {
  const char* text;
  // nullopt means the whole text is refused, which is different from an empty list.
  std::optional<Ints> want;
};

// One bad piece rejects the entire list instead of being skipped. Spaces around a number and a
// single sign are accepted; an empty piece, a fraction, hex or a value past the int32_t range is
// not.
TEST(ToolLogicTest, StringToArryReadsDecimalListsAndRejectsAnyBadPiece) {
  const IntListCase cases[] = {
      {"1,2,3", Ints{1, 2, 3}},
      {"-4,0,+7", Ints{-4, 0, 7}},
      {" 5 ,6", Ints{5, 6}},
      {"2147483647,-2147483648", Ints{2147483647, -2147483648}},
      {"", std::nullopt},
      {"1,,2", std::nullopt},
      {"1,", std::nullopt},
      {"1,x,1", std::nullopt},
      {"1.5", std::nullopt},
      {"2147483648", std::nullopt},
      {"0x10", std::nullopt},
      {"+", std::nullopt},
      {"+-3", std::nullopt},
  };
  for (const IntListCase& c : cases) {
    EXPECT_EQ(ToolLogic::StringToArry(c.text), c.want) << '"' << c.text << '"';
    EXPECT_EQ(ToolLogic::StringToList(c.text), c.want) << '"' << c.text << '"';
  }
}

// A text with n commas always gives n + 1 pieces, so the empty text gives one empty piece, not an
// empty list.
TEST(ToolLogicTest, StringToListStrKeepsEveryEmptyPiece) {
  EXPECT_EQ(ToolLogic::StringToList_Str(""), Texts{""});
  EXPECT_EQ(ToolLogic::StringToList_Str(","), (Texts{"", ""}));
  EXPECT_EQ(ToolLogic::StringToList_Str("a,,b,"), (Texts{"a", "", "b", ""}));
  EXPECT_EQ(ToolLogic::StringToList_Str("1_3"), Texts{"1_3"});
}

TEST(ToolLogicTest, JoinIsTheInverseOfTheSplit) {
  EXPECT_EQ(ToolLogic::Join(Ints{}), "");
  EXPECT_EQ(ToolLogic::Join(Ints{-1, 0, 12}), "-1,0,12");
  EXPECT_EQ(ToolLogic::Join(Texts{}), "");
  EXPECT_EQ(ToolLogic::Join(Texts{"a", "", "b"}), "a,,b");
  // The empty list is left out because it does not survive the trip: it joins to "", which splits
  // back into one empty piece.
  for (const Texts& list : {Texts{""}, Texts{"1_0", "3_2"}, Texts{"", ""}}) {
    EXPECT_EQ(ToolLogic::StringToList_Str(ToolLogic::Join(list)), list);
  }
}

// Gives each test a store on its own temporary file and puts the GameContext globals back
// afterwards.
class DataManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The random suffix keeps repeated or parallel runs of the same test out of each other's
    // files.
    dir_ = fs::temp_directory_path() /
           ("inkwall-data-" + std::string(info->name()) + "-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir_);
    store = std::make_unique<ink::PrefsStore>(dir_ / ink::kPrefsFileName);
    savedEngine_ = GameContext::engine;
    savedPrefs_ = GameContext::prefs;
    savedLanguage_ = GameContext::systemLanguage;
    // Loading installs the platform facade, which lives in the engine's world.
    GameContext::engine = &engine_;
    GameContext::prefs = store.get();
    GameContext::systemLanguage = "en";
    // The fields are static and would otherwise carry over from the previous test.
    DataManager::resetForTests();
    ink::Log::setConsole(false);
  }
  void TearDown() override {
    DataManager::resetForTests();
    GameContext::engine = savedEngine_;
    // The globals are restored before the store is destroyed, so prefs never points at a dead
    // store. The directory goes last, after the store has let go of its file.
    GameContext::prefs = savedPrefs_;
    GameContext::systemLanguage = savedLanguage_;
    store.reset();
    fs::remove_all(dir_);
  }

  std::unique_ptr<ink::PrefsStore> store;
  ink::LogCapture log;

 private:
  fs::path dir_;
  ink::Engine engine_;
  ink::Engine* savedEngine_ = nullptr;
  ink::PrefsStore* savedPrefs_ = nullptr;
  std::string savedLanguage_;
};

TEST_F(DataManagerTest, FirstStartReadsEveryDefaultAndWritesNothing) {
  // Values a previous session could have left in memory must not survive a load.
  DataManager::isDog = false;
  DataManager::power = 3;
  DataManager::levelUnlock = {0, 0, 0, 0, 0};
  DataManager::levelList[2] = {"4_1"};

  DataManager::loadData();

  EXPECT_EQ(DataManager::power, 10);
  EXPECT_EQ(DataManager::money, 0);
  EXPECT_EQ(DataManager::levels, (std::array<int32_t, 5>{1, 1, 1, 1, 1}));
  EXPECT_EQ(DataManager::levelUnlock, (std::array<int32_t, 5>{1, 1, 1, 1, 1}));
  EXPECT_EQ(DataManager::keyNum, 1);
  EXPECT_EQ(DataManager::powerLV, 0);
  EXPECT_EQ(DataManager::skinUse, 1);
  EXPECT_EQ(DataManager::skinHas, Ints{1});
  EXPECT_EQ(DataManager::timers, (std::array<int32_t, 4>{0, 0, 0, 0}));
  EXPECT_EQ(DataManager::powerTime, 0);
  // The default is tied to the constant, and the next line pins its value.
  EXPECT_EQ(DataManager::boxTime, DataManager::boxReowrdTime1);
  EXPECT_EQ(DataManager::boxTime, 300);
  EXPECT_EQ(DataManager::boxReword, 2);
  EXPECT_FALSE(DataManager::hadAddDesk);
  EXPECT_TRUE(DataManager::isVoice);
  EXPECT_TRUE(DataManager::isDog);
  EXPECT_TRUE(DataManager::isEnglish);
  for (const Texts& records : DataManager::levelList) EXPECT_EQ(records, Texts{"1_0"});
  EXPECT_TRUE(DataManager::ReportHad.empty());
  // Not the same field as levelUnlock above: here just the first entry starts at 1.
  EXPECT_EQ(DataManager::unlock, (std::array<int32_t, 5>{1, 0, 0, 0, 0}));
  EXPECT_EQ(DataManager::val, 0);
  // Loading fills in defaults in memory without saving them back.
  EXPECT_TRUE(store->keys().empty());
  // An absent key is normal and stays silent; a SAVE line is reserved for values that are present
  // but unusable.
  for (const ink::LogRecord& r : log.records()) EXPECT_NE(r.tag, "SAVE") << r.text;
}

TEST_F(DataManagerTest, LoadReadsSavedValuesButNotTheWriteOnlyKeys) {
  // Several keys differ from their field names: "coin" fills money, "skinChoice" skinUse,
  // "skinHad" skinHas and "checks" levels.
  store->setInt("power", 4);
  store->setInt("coin", 250);
  store->setInt("skinChoice", 3);
  store->setText("skinHad", "1,3,5");
  store->setInt("powerTime", 77);
  store->setInt("boxTime", 12);
  store->setInt("boxReword", 1);
  store->setText("timers", "14,23,59,30");
  store->setText("checks", "9,1,4,1,2");
  store->setInt("keyNum", 6);
  // Stored as 0 on purpose: the key being present is what counts, so hadAddDesk must still load as
  // true.
  store->setInt("hadAddDesk", 0);
  store->setText("ReportHad", "a,b");
  store->setText("unlock", "1,1,0,1,0");
  // The key suffix counts from 1 and the array from 0, so "checkS_3" fills levelList[2].
  store->setText("checkS_3", "1_3,2_1");
  // Read elsewhere (powerLV by countPower) or never: loading must leave them alone.
  store->setInt("powerLV", 2);
  store->setInt("val", 9);
  store->setText("checkUnlock", "0,0,0,0,0");

  DataManager::loadData();

  EXPECT_EQ(DataManager::power, 4);
  EXPECT_EQ(DataManager::money, 250);
  EXPECT_EQ(DataManager::skinUse, 3);
  EXPECT_EQ(DataManager::skinHas, (Ints{1, 3, 5}));
  EXPECT_EQ(DataManager::powerTime, 77);
  EXPECT_EQ(DataManager::boxTime, 12);
  EXPECT_EQ(DataManager::boxReword, 1);
  EXPECT_EQ(DataManager::timers, (std::array<int32_t, 4>{14, 23, 59, 30}));
  EXPECT_EQ(DataManager::levels, (std::array<int32_t, 5>{9, 1, 4, 1, 2}));
  EXPECT_EQ(DataManager::keyNum, 6);
  EXPECT_TRUE(DataManager::hadAddDesk);
  EXPECT_EQ(DataManager::ReportHad, (Texts{"a", "b"}));
  EXPECT_EQ(DataManager::unlock, (std::array<int32_t, 5>{1, 1, 0, 1, 0}));
  EXPECT_EQ(DataManager::levelList[2], (Texts{"1_3", "2_1"}));
  EXPECT_EQ(DataManager::levelList[0], Texts{"1_0"});
  // Still the default although the store holds 2, because loadData skips this key.
  EXPECT_EQ(DataManager::powerLV, 0);
  EXPECT_EQ(DataManager::val, 0);
  // The stored zeros under "checkUnlock" are ignored as well.
  EXPECT_EQ(DataManager::levelUnlock, (std::array<int32_t, 5>{1, 1, 1, 1, 1}));
}

TEST_F(DataManagerTest, VoiceIsOnOnlyWhenAbsentOrOne) {
  struct Case {
    std::optional<int32_t> stored;
    bool want;
  };
  // Any stored number other than 1 means off, including 2 and -1, so this is not a plain non-zero
  // test.
  for (const Case& c : {Case{std::nullopt, true}, Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
    if (c.stored) {
      store->setInt("voice", *c.stored);
    } else {
      store->removeKey("voice");
    }
    DataManager::loadData();
    EXPECT_EQ(DataManager::isVoice, c.want) << (c.stored ? std::to_string(*c.stored) : "absent");
  }
}

TEST_F(DataManagerTest, OnlySimplifiedChineseTurnsEnglishOff) {
  struct Case {
    const char* language;
    bool english;
  };
  // Simplified Chinese is recognised by language together with region or script, with "-" or "_"
  // between them. Traditional variants count as English, and so does "fr-CN", which shows that the
  // region alone does not decide.
  const Case cases[] = {{"en", true},       {"zh-CN", false},  {"zh_CN", false},   {"zh-Hans", false},
                        {"zh-Hans-CN", false}, {"zh-SG", false}, {"zh-TW", true},   {"zh-Hant", true},
                        {"zh-HK", true},    {"fr-CN", true},   {"", true}};
  for (const Case& c : cases) {
    GameContext::systemLanguage = c.language;
    DataManager::loadData();
    EXPECT_EQ(DataManager::isEnglish, c.english) << '"' << c.language << '"';
  }
}

TEST_F(DataManagerTest, SaveWritesExactlyTheProgressKeysAndReloadsThem) {
  DataManager::loadData();
  DataManager::power = 6;
  DataManager::money = 40;
  DataManager::skinUse = 2;
  DataManager::powerLV = 1;
  DataManager::boxReword = 0;
  DataManager::levels = {3, 1, 1, 2, 1};
  DataManager::skinHas = {1, 2};
  DataManager::keyNum = 0;
  DataManager::isVoice = false;
  DataManager::ReportHad = {"shop", "win"};
  // Kept by the timers or not persisted: saveData must not write them.
  DataManager::timers = {5, 1, 2, 3};
  DataManager::powerTime = 99;
  DataManager::boxTime = 7;
  DataManager::unlock = {1, 1, 1, 1, 1};
  DataManager::val = 4;
  DataManager::levelList[0] = {"2_3"};

  DataManager::saveData();

  // keys() comes back sorted, and the comparison is exact: a timer key, "unlock", "val" or a level
  // record key slipping into saveData would fail here. "hadAddDesk" is missing because the flag is
  // false.
  EXPECT_EQ(store->keys(), (Texts{"ReportHad", "boxReword", "checkUnlock", "checks", "coin", "keyNum", "power",
                                  "powerLV", "skinChoice", "skinHad", "voice"}));
  EXPECT_EQ(store->getText("checks"), "3,1,1,2,1");
  EXPECT_EQ(store->getText("skinHad"), "1,2");
  EXPECT_EQ(store->getText("checkUnlock"), "1,1,1,1,1");
  EXPECT_EQ(store->getText("ReportHad"), "shop,win");
  EXPECT_EQ(store->getInt("voice"), 0);
  EXPECT_EQ(store->getInt("powerLV"), 1);
  EXPECT_TRUE(log.contains("power6"));

  // Clears the fields first, so the checks below prove a real round trip through the store.
  DataManager::resetForTests();
  DataManager::loadData();
  EXPECT_EQ(DataManager::power, 6);
  EXPECT_EQ(DataManager::money, 40);
  EXPECT_EQ(DataManager::skinUse, 2);
  EXPECT_EQ(DataManager::boxReword, 0);
  EXPECT_EQ(DataManager::levels, (std::array<int32_t, 5>{3, 1, 1, 2, 1}));
  EXPECT_EQ(DataManager::skinHas, (Ints{1, 2}));
  EXPECT_EQ(DataManager::keyNum, 0);
  EXPECT_FALSE(DataManager::isVoice);
  EXPECT_EQ(DataManager::ReportHad, (Texts{"shop", "win"}));
  EXPECT_FALSE(DataManager::hadAddDesk);
}

TEST_F(DataManagerTest, AddedToDesktopIsWrittenOnceSetAndNeverRemoved) {
  DataManager::hadAddDesk = true;
  DataManager::saveData();
  EXPECT_EQ(store->getInt("hadAddDesk"), 1);

  DataManager::hadAddDesk = false;
  // Saving with the flag false neither removes the key nor writes 0, so the next load finds it and
  // sets the flag again.
  DataManager::saveData();
  DataManager::loadData();
  EXPECT_TRUE(DataManager::hadAddDesk);
}

// Follows from the split rule: {} is saved as "", which reads back as {""}. An absent key, by
// contrast, loads as a truly empty list.
TEST_F(DataManagerTest, EmptyReportListSavesEmptyTextAndReadsBackOneEmptyEntry) {
  DataManager::ReportHad.clear();
  DataManager::saveData();
  EXPECT_EQ(store->getText("ReportHad"), "");

  DataManager::loadData();
  EXPECT_EQ(DataManager::ReportHad, Texts{""});
}

// A value a person edited into the wrong shape reads as that key's default, with a line saying so.
struct BadValueCase {
  const char* key;
  // The alternative held decides whether the value is stored with setInt or setText.
  std::variant<int32_t, const char*> stored;
  // Called after the load, when it reads the static field the key belongs to.
  std::function<bool()> isDefault;
  // Compared in full. Stored texts appear in quotes and numbers without, so the line also shows
  // which kind was found.
  const char* logLine;
};

TEST_F(DataManagerTest, WrongKindOrUnparsableValuesReadAsTheirDefaults) {
  // Covers three ways to be wrong: text under an integer key, even when it is all digits like
  // "12"; a number under a text key; and a list with a bad piece or the wrong length. A fixed-size
  // list is neither padded nor cut: five timers where four are expected give all four defaults.
  const BadValueCase cases[] = {
      {"power", "abc", [] { return DataManager::power == 10; },
       R"(saved "power" is not an integer ("abc"); using the default)"},
      {"coin", "12", [] { return DataManager::money == 0; },
       R"(saved "coin" is not an integer ("12"); using the default)"},
      {"boxTime", "", [] { return DataManager::boxTime == 300; },
       R"(saved "boxTime" is not an integer (""); using the default)"},
      {"voice", "0", [] { return DataManager::isVoice; },
       R"(saved "voice" is not an integer ("0"); using the default)"},
      {"checks", "1,x,1", [] { return DataManager::levels == std::array<int32_t, 5>{1, 1, 1, 1, 1}; },
       R"(saved "checks" is not a list of 5 integers ("1,x,1"); using the default)"},
      {"checks", "2,2,2", [] { return DataManager::levels == std::array<int32_t, 5>{1, 1, 1, 1, 1}; },
       R"(saved "checks" is not a list of 5 integers ("2,2,2"); using the default)"},
      {"checks", 7, [] { return DataManager::levels == std::array<int32_t, 5>{1, 1, 1, 1, 1}; },
       R"(saved "checks" is not a list of 5 integers (7); using the default)"},
      {"timers", "15,1,2,3,4", [] { return DataManager::timers == std::array<int32_t, 4>{0, 0, 0, 0}; },
       R"(saved "timers" is not a list of 4 integers ("15,1,2,3,4"); using the default)"},
      {"timers", "", [] { return DataManager::timers == std::array<int32_t, 4>{0, 0, 0, 0}; },
       R"(saved "timers" is not a list of 4 integers (""); using the default)"},
      {"unlock", "1,1,1,1", [] { return DataManager::unlock == std::array<int32_t, 5>{1, 0, 0, 0, 0}; },
       R"(saved "unlock" is not a list of 5 integers ("1,1,1,1"); using the default)"},
      {"skinHad", "1,,2", [] { return DataManager::skinHas == Ints{1}; },
       R"(saved "skinHad" is not a list of integers ("1,,2"); using the default)"},
      {"skinHad", 3, [] { return DataManager::skinHas == Ints{1}; },
       R"(saved "skinHad" is not a list of integers (3); using the default)"},
      {"ReportHad", 5, [] { return DataManager::ReportHad.empty(); },
       R"(saved "ReportHad" is not a text list (5); using the default)"},
  };
  for (const BadValueCase& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " / " + c.logLine);
    // Several cases share a key, so each one starts and ends without it.
    store->removeKey(c.key);
    if (const auto* number = std::get_if<int32_t>(&c.stored)) {
      store->setInt(c.key, *number);
    } else {
      store->setText(c.key, std::get<const char*>(c.stored));
    }
    // Puts the fields back to a known state, so a value left by the previous case cannot influence
    // this one.
    DataManager::resetForTests();
    // Keeps a line logged by an earlier case from passing for this one.
    log.clear();

    DataManager::loadData();

    EXPECT_TRUE(c.isDefault());
    bool logged = false;
    for (const ink::LogRecord& r : log.records()) logged |= r.tag == "SAVE" && r.text == c.logLine;
    EXPECT_TRUE(logged);
    store->removeKey(c.key);
  }
}

// Unlike the integer lists, a level list is judged record by record: bad ones are dropped with a
// line each and good ones stay in order. When none is left, the list falls back to {"1_0"}.
TEST_F(DataManagerTest, LevelRecordsThatDoNotDecodeAreDroppedKeepingTheRest) {
  struct Case {
    std::variant<int32_t, const char*> stored;
    Texts want;
    Texts logLines;
  };
  // A trailing comma leaves an empty last piece, so "8_3," loses that piece and keeps 8_3. The
  // number 4 is not a text at all, so the whole key is rejected with a single line instead of
  // being split.
  const Case cases[] = {
      {"3_2,abc,4_1", {"3_2", "4_1"}, {R"(saved "checkS_2" record "abc" is not level_stars; dropped)"}},
      {"1_x,5_2_1,_3,7_", {"1_0"},
       {R"(saved "checkS_2" record "1_x" is not level_stars; dropped)",
        R"(saved "checkS_2" record "5_2_1" is not level_stars; dropped)",
        R"(saved "checkS_2" record "_3" is not level_stars; dropped)",
        R"(saved "checkS_2" record "7_" is not level_stars; dropped)"}},
      {"", {"1_0"}, {R"(saved "checkS_2" record "" is not level_stars; dropped)"}},
      {"8_3,", {"8_3"}, {R"(saved "checkS_2" record "" is not level_stars; dropped)"}},
      {4, {"1_0"}, {R"(saved "checkS_2" is not a list of level records (4); using the default)"}},
  };
  for (const Case& c : cases) {
    store->removeKey("checkS_2");
    if (const auto* number = std::get_if<int32_t>(&c.stored)) {
      store->setInt("checkS_2", *number);
    } else {
      store->setText("checkS_2", std::get<const char*>(c.stored));
    }
    SCOPED_TRACE(c.logLines.front());
    log.clear();

    // Reads just the level records, so no other key can add SAVE lines to the comparison.
    DataManager::loadCheckData();

    EXPECT_EQ(DataManager::levelList[1], c.want);
    Texts lines;
    for (const ink::LogRecord& r : log.records()) {
      if (r.tag == "SAVE") lines.push_back(r.text);
    }
    // Compares every SAVE line in order, so an extra or repeated message fails too.
    EXPECT_EQ(lines, c.logLines);
  }
}

TEST_F(DataManagerTest, CheckAddKeepsTheBestStarsPerLevelOfTheCurrentMode) {
  // checkAdd takes no mode argument; it works on the list that levelType selects, here
  // levelList[2].
  DataManager::levelType = 2;
  DataManager::levelList[2] = {"1_3", "2_1"};
  struct Step {
    int32_t id, star;
    Texts want;
  };
  // The steps build on one another, so their order matters: each expected list is the starting
  // point of the next step.
  const Step steps[] = {
      {5, 2, {"1_3", "2_1", "5_2"}},  // new level: appended
      {5, 1, {"1_3", "2_1", "5_2"}},  // fewer stars: kept
      {5, 2, {"1_3", "2_1", "5_2"}},  // as many: kept
      {5, 3, {"1_3", "2_1", "5_3"}},  // more: replaced in place
      {2, 3, {"1_3", "2_3", "5_3"}},
  };
  for (const Step& s : steps) {
    log.clear();
    DataManager::checkAdd(s.id, s.star);
    EXPECT_EQ(DataManager::levelList[2], s.want) << s.id << "_" << s.star;
    EXPECT_TRUE(log.contains("添加关卡 " + std::to_string(s.id)));
  }
  // The other modes keep their default record.
  for (size_t mode : {0U, 1U, 3U, 4U}) EXPECT_EQ(DataManager::levelList[mode], Texts{"1_0"});
  // checkAdd changes memory only; storing the records is left to saveLevelData.
  EXPECT_TRUE(store->keys().empty());
}

// The search ends at the first record of level 4, so 4_1 becomes 4_3 and the later 4_2 stays as it
// was.
TEST_F(DataManagerTest, CheckAddRaisesOnlyTheFirstRecordOfADuplicatedLevel) {
  DataManager::levelList[0] = {"4_1", "4_2"};
  DataManager::checkAdd(4, 3);
  EXPECT_EQ(DataManager::levelList[0], (Texts{"4_3", "4_2"}));
}

TEST_F(DataManagerTest, LookupsDecodeRecordsAndStopAtTheFirstMatch) {
  // Holds level 4 twice to show which record wins, and a two-digit level to catch matching by text
  // prefix.
  DataManager::levelList[1] = {"1_3", "12_0", "4_1", "4_2"};
  // Used by the lookups below that leave out their last argument.
  DataManager::levelType = 1;

  // The first argument is a position in the list, not a level number: position 0 holds "1_3", so
  // the result is level 1 with 3 stars.
  EXPECT_EQ(DataManager::getCheckStart(0), (checkContent{1, 3}));
  EXPECT_EQ(DataManager::getCheckStart(1, 1), (checkContent{12, 0}));
  // An explicit mode overrides levelType; list 0 still has its default "1_0".
  EXPECT_EQ(DataManager::getCheckStart(0, 0), (checkContent{1, 0}));
  EXPECT_TRUE(DataManager::checkContains(12));
  EXPECT_TRUE(DataManager::checkContains(4, 1));
  EXPECT_FALSE(DataManager::checkContains(2, 1));
  EXPECT_FALSE(DataManager::checkContains(12, 0));
  // "12_0" must not match level 1 or 2 by its digits.
  EXPECT_FALSE(DataManager::checkContains(2));
  // The first of the two records for level 4 is returned, with 1 star rather than the better 2.
  EXPECT_EQ(DataManager::checkGetContent(4, 1), (checkContent{4, 1}));
  // A level without a record comes back under its own number with 0 stars.
  EXPECT_EQ(DataManager::checkGetContent(9, 1), (checkContent{9, 0}));
  // List 0 has no level 12, yet the result equals what the stored "12_0" in list 1 would give.
  // checkContains is the way to tell the two apart.
  EXPECT_EQ(DataManager::checkGetContent(12, 0), (checkContent{12, 0}));
}

TEST_F(DataManagerTest, RecordIndexOutsideTheListIsCaught) {
  DataManager::levelList[0] = {"1_3", "2_1"};
  struct Case {
    int32_t index, type;
  };
  // With two records and five modes, 2 and 5 are the first values past the end; -1 covers the
  // other side of each range.
  for (const Case& c : {Case{2, 0}, Case{-1, 0}, Case{0, 5}, Case{0, -1}}) {
#ifdef NDEBUG
    // With assertions compiled out, the call logs a line and returns {0, 0} instead of reading
    // outside the list.
    log.clear();
    EXPECT_EQ(DataManager::getCheckStart(c.index, c.type), (checkContent{0, 0})) << c.index << "/" << c.type;
    EXPECT_TRUE(log.contains("getCheckStart: "));
#else
    // In a build with assertions the call ends the process. EXPECT_DEATH runs it in a child
    // process, so the loop can go on to the next case.
    EXPECT_DEATH(DataManager::getCheckStart(c.index, c.type), "outside the level list");
#endif
  }
}

TEST_F(DataManagerTest, LevelRecordsSaveInTheirOwnKeysAndReload) {
  DataManager::levelList = {Texts{"1_3", "2_2"}, Texts{"1_0"}, Texts{"6_1"}, Texts{"1_0"}, Texts{"3_3"}};
  DataManager::saveLevelData();

  // All five lists are written, including those still at their default, and none of the progress
  // keys.
  EXPECT_EQ(store->keys(), (Texts{"checkS_1", "checkS_2", "checkS_3", "checkS_4", "checkS_5"}));
  EXPECT_EQ(store->getText("checkS_1"), "1_3,2_2");
  EXPECT_EQ(store->getText("checkS_5"), "3_3");

  // A copy, taken before the reset wipes the static lists it is compared with.
  const auto saved = DataManager::levelList;
  DataManager::resetForTests();
  DataManager::loadCheckData();
  EXPECT_EQ(DataManager::levelList, saved);
}

}  // namespace
