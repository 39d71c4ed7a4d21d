/*
 * Exercises PrefsStore against real SQLite files in a new folder for each test, checking both what
 * the store returns and what ends up on disk. RawDb looks at the same file through its own
 * connection, so a value seen there was committed and not just held by the store. LogCapture
 * collects the messages that several tests compare. Most scopes in braces are there for their
 * closing brace: it closes a store or connection before the next step reads, damages or reopens
 * the file. That order matters, because a store opened while another one holds the file is not
 * persistent.
 */
#include "engine/store/PrefsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <set>

#include "engine/app/Log.h"

namespace fs = std::filesystem;

namespace ink {
namespace {

// Gives an empty string when the file cannot be opened, since the iterator over an unopened stream
// is at its end straight away.
std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content but creates no folders, so the parent must exist. The size is passed
// explicitly, which lets zero bytes through, as the all-zero log in
// DamagedWalKeepsTheCommittedValues needs.
void writeBytes(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A second, independent connection: what any SQLite client would see.
class RawDb {
 public:
  // Opening an absent file gives a new database, and makeWrongColumns and makePrefsView depend on
  // that to build their files from nothing.
  explicit RawDb(const fs::path& file) { sqlite3_open(file.string().c_str(), &db_); }
  // sqlite3_close refuses to close a connection that still has open statements, so query() must
  // finalize its statement before it returns.
  ~RawDb() { sqlite3_close(db_); }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  void exec(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << (message != nullptr ? message : "");
    }
    // SQLite allocates the message and the caller must free it. With no error the pointer is still
    // null, and freeing null does nothing.
    sqlite3_free(message);
  }

  /// First column of the first row; nullopt for SQL NULL or no row.
  std::optional<std::string> query(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    std::optional<std::string> result;
    // The order of the conditions matters: a statement is stepped only if it compiled, and a
    // column is read only if there is a row. SQL that does not compile therefore also ends as
    // nullopt.
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW &&
        sqlite3_column_type(stmt, 0) != SQLITE_NULL) {
      // The text belongs to the statement, so it is copied into result before finalize releases
      // it. Integers are converted to text as well, which is why the tests compare with "12" and
      // not 12.
      result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
    return result;
  }

 private:
  sqlite3* db_ = nullptr;
};

// Gives each test its own folder and the path of a prefs file in it that does not exist yet.
// Console logging is off while a test runs and on again afterwards.
class PrefsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name) {
      // Parameterised tests have slashes in their names, as in "Cases/PrefsStoreBadFileTest". Left
      // in, they would be taken as folder separators.
      if (c == '/') c = '_';
    }
    // The random number keeps runs going on at the same time out of each other's folders, as the
    // test name alone would be the same in both.
    dir_ = fs::temp_directory_path() / ("inkwall-prefs-" + std::to_string(std::random_device{}()) + "-" + name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = dir_ / kPrefsFileName;
    Log::setConsole(false);
  }
  void TearDown() override {
    Log::setConsole(true);
    std::error_code ec;
    // Deleting entries needs write permission on the folder, so the owner's rights are added
    // first. The error_code overloads report problems through ec instead of throwing out of the
    // teardown.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }

  // Returns a sorted set, so comparisons do not depend on the order in which the file system lists
  // its entries.
  std::set<std::string> filesInDir() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.insert(entry.path().filename().string());
    return names;
  }

  fs::path dir_;
  fs::path file_;
};

TEST_F(PrefsStoreTest, RoundTripsIntsAndTexts) {
  PrefsStore store(file_);
  ASSERT_TRUE(store.isPersistent());
  const int32_t ints[] = {0, -1, 42, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
  for (int32_t value : ints) {
    store.setInt("coins", value);
    EXPECT_EQ(store.getInt("coins"), value);
  }
  // The length 3 is given because a plain literal would end at the zero byte and store just "a".
  // The last text would end a quoted SQL string early if it were pasted into the statement.
  const std::string texts[] = {"", "hello", "Grüße, 蜂 🐝", std::string("a\0b", 3), "'; DROP TABLE prefs; --"};
  for (const auto& value : texts) {
    store.setText("name", value);
    EXPECT_EQ(store.getText("name"), value);
  }
  store.setText("ключ 🐝", "v");
  EXPECT_EQ(store.getText("ключ 🐝"), "v");

  EXPECT_FALSE(store.hasKey("missing"));
  EXPECT_EQ(store.getInt("missing"), std::nullopt);
  EXPECT_EQ(store.getInt("missing", 7), 7);
  EXPECT_EQ(store.getText("missing", "dflt"), "dflt");
  EXPECT_TRUE(store.hasKey("name"));
  // "missing" is not listed, so reading with a default does not store the default. The Cyrillic
  // key comes last because its first UTF-8 byte is above the ASCII letters.
  EXPECT_EQ(store.keys(), (std::vector<std::string>{"coins", "name", "ключ 🐝"}));

  store.removeKey("coins");
  EXPECT_FALSE(store.hasKey("coins"));
  // Removing a key that was never stored must pass quietly.
  store.removeKey("never-there");
}

TEST_F(PrefsStoreTest, WritesAreCommittedAndPersistAcrossReopen) {
  // Neither "data" nor "user" exists yet, so the store has to create both folders before it can
  // create the file.
  const fs::path nested = dir_ / "data" / "user" / kPrefsFileName;
  {
    PrefsStore store(nested);
    EXPECT_TRUE(store.isPersistent());
    EXPECT_EQ(store.path(), nested);
    store.setInt("level", 12);
    store.setText("", "empty key");
    // Another connection sees the write while the store is still open: it was committed, not buffered.
    RawDb raw(nested);
    EXPECT_EQ(raw.query("SELECT int_value FROM prefs WHERE key = 'level'"), "12");
  }
  PrefsStore reopened(nested);
  EXPECT_TRUE(reopened.brokenCopy().empty());
  EXPECT_EQ(reopened.getInt("level"), 12);
  EXPECT_EQ(reopened.getText(""), "empty key");
}

TEST_F(PrefsStoreTest, OverwriteSwitchesKindAndNullsTheOtherColumn) {
  PrefsStore store(file_);
  RawDb raw(file_);
  const std::string intSql = "SELECT int_value FROM prefs WHERE key = 'k'";
  const std::string textSql = "SELECT text_value FROM prefs WHERE key = 'k'";

  store.setInt("k", 5);
  store.setText("k", "five");
  // Had the old 5 stayed beside the new text, the row would hold two kinds at once and a reader
  // could not tell which is current.
  EXPECT_EQ(raw.query(intSql), std::nullopt);
  EXPECT_EQ(raw.query(textSql), "five");
  EXPECT_EQ(store.getText("k"), "five");

  store.setInt("k", 6);
  EXPECT_EQ(raw.query(intSql), "6");
  EXPECT_EQ(raw.query(textSql), std::nullopt);
  // Three writes to the same key leave one row: an overwrite replaces and does not add.
  EXPECT_EQ(raw.query("SELECT count(*) FROM prefs"), "1");
}

TEST_F(PrefsStoreTest, WrongKindReadsAsAbsentWithWarning) {
  PrefsStore store(file_);
  store.setText("coin", "lots");
  store.setInt("volume", 80);
  // Capturing starts after the writes, so the messages checked below come from the reads.
  LogCapture cap;

  EXPECT_EQ(store.getInt("coin"), std::nullopt);
  EXPECT_TRUE(cap.contains("prefs: key \"coin\" holds text, expected an int"));
  EXPECT_EQ(store.getInt("coin", 3), 3);

  EXPECT_EQ(store.getText("volume"), std::nullopt);
  EXPECT_TRUE(cap.contains("key \"volume\" holds an int, expected text"));
  EXPECT_EQ(store.getText("volume", "loud"), "loud");

  // Absent keys are normal and must not spam the log.
  cap.clear();
  EXPECT_EQ(store.getInt("nothing"), std::nullopt);
  EXPECT_TRUE(cap.records().empty());
}

TEST_F(PrefsStoreTest, HandEditedIntValuesOutsideInt32ReadAsAbsent) {
  { PrefsStore create(file_); }
  {
    RawDb raw(file_);
    // The store created above has left the table behind. The first two numbers are each one step
    // outside int32, whose range is -2147483648 to 2147483647. SQLite keeps 1.5 as a real even in
    // an INTEGER column, because converting it would lose the fraction.
    raw.exec(
        "INSERT INTO prefs VALUES ('big', 2147483648, NULL), ('small', -2147483649, NULL), ('real', 1.5, NULL)");
  }
  PrefsStore store(file_);
  LogCapture cap;
  const std::pair<std::string, std::string> cases[] = {{"big", "key \"big\" holds 2147483648, outside the int32 range"},
                                                       {"small", "key \"small\" holds -2147483649, outside"},
                                                       {"real", "key \"real\" holds a non-integer"}};
  for (const auto& [key, message] : cases) {
    SCOPED_TRACE(key);
    // Clearing here makes each case prove its own message instead of matching one left by the case
    // before.
    cap.clear();
    EXPECT_EQ(store.getInt(key), std::nullopt);
    EXPECT_EQ(store.getInt(key, -5), -5);
    EXPECT_TRUE(cap.contains(message));
  }
}

TEST_F(PrefsStoreTest, FileHasExactSchemaAndWalJournal) {
  { PrefsStore store(file_); }
  RawDb raw(file_);
  // sqlite_master keeps the text of the CREATE statement, so even different spacing between the
  // columns would fail this comparison.
  EXPECT_EQ(raw.query("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'prefs'"),
            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT)");
  EXPECT_EQ(raw.query("SELECT count(*) FROM sqlite_master WHERE type = 'table'"), "1");
  // WAL mode is recorded in the database file itself, so a new connection reports it after the
  // store has closed.
  EXPECT_EQ(raw.query("PRAGMA journal_mode"), "wal");
}

TEST_F(PrefsStoreTest, TransactionCommitsWritesTogether) {
  PrefsStore store(file_);
  RawDb raw(file_);
  {
    PrefsStore::Transaction tx(store);
    store.setInt("a", 1);
    {
      PrefsStore::Transaction inner(store);
      store.setText("b", "two");
      // The inner commit succeeds but publishes nothing yet. The store reads its own pending value
      // of "a", while the other connection still counts 0 rows until the outer commit makes it 2.
      EXPECT_TRUE(inner.commit());
    }
    EXPECT_EQ(store.getInt("a"), 1);
    EXPECT_EQ(raw.query("SELECT count(*) FROM prefs"), "0");
    EXPECT_TRUE(tx.commit());
  }
  EXPECT_EQ(raw.query("SELECT count(*) FROM prefs"), "2");

  {
    // Leaving the scope without commit() rolls back. Both the overwrite with 100 and the removal
    // of "b" are undone, so the values read 1 and "two" again.
    PrefsStore::Transaction abandoned(store);
    store.setInt("a", 100);
    store.removeKey("b");
  }
  EXPECT_EQ(store.getInt("a"), 1);
  EXPECT_EQ(store.getText("b"), "two");

  // Writes after a transaction are committed on their own again.
  store.setInt("c", 3);
  EXPECT_EQ(raw.query("SELECT int_value FROM prefs WHERE key = 'c'"), "3");
}

TEST_F(PrefsStoreTest, FailingWriteLogsErrorAndKeepsNothingOfItsGroup) {
  PrefsStore store(file_);
  store.setInt("kept", 1);
  {
    RawDb raw(file_);
    // The trigger rejects one key and lets others through, so a test can choose which write of a
    // group fails.
    raw.exec("CREATE TRIGGER reject BEFORE INSERT ON prefs WHEN NEW.key = 'bad' BEGIN SELECT RAISE(ABORT, 'rejected'); END");
  }
  LogCapture cap;
  store.setInt("bad", 1);
  EXPECT_TRUE(cap.contains("cannot save key \"bad\""));
  EXPECT_EQ(cap.records().at(0).tag, "STORE");
  EXPECT_EQ(cap.records().at(0).level, LogLevel::Error);
  EXPECT_FALSE(store.hasKey("bad"));

  {
    PrefsStore::Transaction tx(store);
    store.setInt("kept", 2);
    store.setInt("good", 3);
    store.setText("bad", "x");
    // The first two writes were accepted, yet the third makes the whole group fail. "kept" goes
    // back from 2 to 1 and "good" is not there at all.
    EXPECT_FALSE(tx.commit());
  }
  EXPECT_EQ(store.getInt("kept"), 1);
  EXPECT_FALSE(store.hasKey("good"));
  // The store still takes writes after a failed group.
  store.setInt("after", 4);
  // A second store reads the file while the first is still open, which shows that the value was
  // committed.
  EXPECT_EQ(PrefsStore(file_).getInt("after"), 4);
}

// One way to produce a file the store cannot use. The name becomes the end of the test's name, so
// it may hold only characters that GoogleTest accepts there.
struct BadFileCase {
  const char* name;
  // Builds the unreadable file at the given path.
  void (*make)(const fs::path&);
};

void makeGarbage(const fs::path& file) { writeBytes(file, "this is not a database, just some bytes\n"); }

void makeClobberedHeader(const fs::path& file) {
  {
    PrefsStore store(file);
    store.setInt("x", 1);
  }
  std::string bytes = readBytes(file);
  // A SQLite file begins with a 16-byte signature. The replacement is also 16 bytes long, so the
  // rest of the file stays where it was and just the signature is wrong.
  bytes.replace(0, 16, "garbage-header!!");
  writeBytes(file, bytes);
}

// This is a valid database whose prefs table lacks the store's columns, so a check that the file
// opens as SQLite would not be enough to detect it.
void makeWrongColumns(const fs::path& file) {
  RawDb raw(file);
  raw.exec("CREATE TABLE prefs(name TEXT, value BLOB); INSERT INTO prefs VALUES ('x', 'y')");
}

// Here the name prefs is taken by a view, which cannot be written like a table.
void makePrefsView(const fs::path& file) {
  RawDb raw(file);
  raw.exec("CREATE VIEW prefs AS SELECT 1 AS key");
}

class PrefsStoreBadFileTest : public PrefsStoreTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(PrefsStoreBadFileTest, IsMovedAsideAndReplacedByFreshStore) {
  GetParam().make(file_);
  // The bytes are read before the store opens, as afterwards a fresh database stands at this path.
  const std::string original = readBytes(file_);
  LogCapture cap;
  {
    PrefsStore store(file_);
    EXPECT_TRUE(store.isPersistent());
    ASSERT_FALSE(store.brokenCopy().empty());
    EXPECT_EQ(store.brokenCopy().parent_path(), dir_);
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(store.brokenCopy().filename().string().rfind("prefs.sqlite3.broken-", 0), 0u);
    // Comparing inside EXPECT_TRUE keeps a failure from printing two binary files.
    EXPECT_TRUE(readBytes(store.brokenCopy()) == original) << "moved copy differs from the original";
    EXPECT_TRUE(cap.contains(store.brokenCopy().string()));
    EXPECT_TRUE(store.keys().empty());
    store.setInt("fresh", 1);
  }
  PrefsStore reopened(file_);
  // The replacement must count as a good file on the next start, or each start would move it aside
  // again.
  EXPECT_TRUE(reopened.brokenCopy().empty());
  EXPECT_EQ(reopened.getInt("fresh"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefsStoreBadFileTest,
                         ::testing::Values(BadFileCase{"Garbage", makeGarbage},
                                           BadFileCase{"ClobberedHeader", makeClobberedHeader},
                                           BadFileCase{"WrongColumns", makeWrongColumns},
                                           BadFileCase{"PrefsIsView", makePrefsView}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(PrefsStoreTest, MovesCompanionFilesAndNeverOverwritesEarlierCopies) {
  writeBytes(file_, "first broken file");
  writeBytes(dir_ / "prefs.sqlite3-wal", "first wal");
  writeBytes(dir_ / "prefs.sqlite3-shm", "first shm");
  fs::path first;
  {
    PrefsStore store(file_);
    first = store.brokenCopy();
  }
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(readBytes(first.string() + "-wal"), "first wal");
  // SQLite rebuilds the -shm index while probing, so only its move is checked.
  EXPECT_TRUE(fs::exists(first.string() + "-shm"));

  // Usually within the same second, so the second copy needs a different name.
  writeBytes(file_, "second broken file");
  fs::path second = PrefsStore(file_).brokenCopy();
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);
  EXPECT_EQ(readBytes(first), "first broken file");
  EXPECT_EQ(readBytes(second), "second broken file");
  // The third start finds the fresh database that the second one left and reads an absent key from
  // it as usual.
  EXPECT_EQ(PrefsStore(file_).getInt("anything"), std::nullopt);
}

struct ReadableFileCase {
  const char* name;
  const char* sql;
};

class PrefsStoreReadableFileTest : public PrefsStoreTest, public ::testing::WithParamInterface<ReadableFileCase> {};

// Files that are odd but usable must be kept, not thrown away with the player's progress.
TEST_P(PrefsStoreReadableFileTest, IsKeptInPlace) {
  // A null sql asks for a file of zero bytes, which SQLite takes as a new, empty database.
  if (GetParam().sql == nullptr) {
    writeBytes(file_, "");
  } else {
    RawDb raw(file_);
    raw.exec(GetParam().sql);
  }
  PrefsStore store(file_);
  EXPECT_TRUE(store.brokenCopy().empty());
  store.setInt("n", 9);
  EXPECT_EQ(store.getInt("n"), 9);
  EXPECT_EQ(filesInDir().count(std::string(kPrefsFileName)), 1u);
  for (const auto& name : filesInDir()) EXPECT_EQ(name.find("broken"), std::string::npos) << name;
}

// The extra column in the last case accepts NULL, so an insert that names just the three known
// columns still works.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsStoreReadableFileTest,
    ::testing::Values(
        ReadableFileCase{"EmptyFile", nullptr},
        ReadableFileCase{"OtherTablesOnly", "CREATE TABLE notes(t TEXT); INSERT INTO notes VALUES ('keep me')"},
        ReadableFileCase{"ExtraNullableColumn",
                         "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT, "
                         "updated_at INTEGER); INSERT INTO prefs VALUES ('old', 1, NULL, 5)"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(PrefsStoreTest, DamagedWalKeepsTheCommittedValues) {
  {
    PrefsStore store(file_);
    store.setInt("coin", 41);
    store.setText("checkS_1", "1_3,2_2");
  }
  // Garbage where the write-ahead log should be: a torn or overwritten -wal after a crash.
  for (const std::string& wal : {std::string(4096, '\xff'), std::string("not a wal"), std::string(32, '\0')}) {
    writeBytes(dir_ / "prefs.sqlite3-wal", wal);
    PrefsStore store(file_);
    EXPECT_TRUE(store.isPersistent());
    EXPECT_TRUE(store.brokenCopy().empty()) << "a readable file was moved aside";
    EXPECT_EQ(store.getInt("coin"), 41);
    EXPECT_EQ(store.getText("checkS_1"), "1_3,2_2");
    store.setInt("coin", 42);
    EXPECT_EQ(PrefsStore(file_).getInt("coin"), 42);
    // Puts 41 back, because the next round expects it again after damaging the log.
    store.setInt("coin", 41);
  }
}

TEST_F(PrefsStoreTest, ASecondGameOnTheSameFileReadsItButNeverOverwritesIt) {
  // Held by pointer so that the first store can be closed in the middle of the test.
  auto first = std::make_unique<PrefsStore>(file_);
  first->setInt("coin", 7);
  first->setText("checkS_1", "1_3");
  {
    LogCapture log;
    PrefsStore second(file_);
    EXPECT_FALSE(second.isPersistent());
    EXPECT_TRUE(log.contains("is in use by another running game"));
    EXPECT_EQ(second.getInt("coin"), 7);
    EXPECT_EQ(second.getText("checkS_1"), "1_3");
    // The second store sees its own change, but the file does not take it: further down the first
    // store still reads 7, not 1.
    second.setInt("coin", 1);
    EXPECT_EQ(second.getInt("coin"), 1);
    first->setInt("keyNum", 3);
  }
  EXPECT_EQ(first->getInt("coin"), 7);
  // The file must be released before the next store opens, or that one would not be persistent
  // either.
  first.reset();
  // With the first game gone, the next one keeps its progress again.
  PrefsStore next(file_);
  EXPECT_TRUE(next.isPersistent());
  EXPECT_EQ(next.getInt("coin"), 7);
  EXPECT_EQ(next.getInt("keyNum"), 3);
}

// A file size limit of zero stands in for a full disk: every write that would grow a file fails.
class FullDisk {
 public:
  FullDisk() {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // By default SIGXFSZ ends the process. When it is ignored, the write that exceeds the limit
    // returns an error instead, and the store can handle that.
    handler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit none = saved_;
    // Lowering the soft limit alone lets the destructor raise it again without special rights. The
    // limit covers the whole process, not just the store's files.
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
  }
  ~FullDisk() {
    // The limit is lifted before the signal handler returns. The other way round, a write in
    // between could end the process.
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, handler_);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit saved_{};
  void (*handler_)(int) = nullptr;
};

size_t errorsIn(const LogCapture& log) {
  size_t n = 0;
  for (const auto& r : log.records()) n += r.level == LogLevel::Error ? 1 : 0;
  return n;
}

TEST_F(PrefsStoreTest, ASaveIsStillReadWhenTheDiskIsFullAtStart) {
  {
    PrefsStore store(file_);
    store.setInt("coin", 5);
    store.setText("checkS_1", "1_3,2_1");
  }
  LogCapture log;
  FullDisk full;
  PrefsStore store(file_);
  EXPECT_EQ(store.getInt("coin"), 5);
  EXPECT_EQ(store.getText("checkS_1"), "1_3,2_1");
  EXPECT_TRUE(log.contains("its progress is read but changes will not be saved"));
  // Opening may log errors of its own, so their number is taken as the baseline and the five saves
  // below must add none.
  const size_t atStart = errorsIn(log);
  for (int second = 0; second < 5; ++second) store.setInt("powerTime", second);
  EXPECT_EQ(errorsIn(log), atStart) << "the timers' saves each logged a failure";
  EXPECT_TRUE(store.brokenCopy().empty());
}

TEST_F(PrefsStoreTest, SavesThatKeepFailingSaySoOnceUntilOneWorks) {
  PrefsStore store(file_);
  ASSERT_TRUE(store.isPersistent());
  store.setInt("coin", 1);
  LogCapture log;
  {
    FullDisk full;
    // Padding makes each save too big to fit in pages the file already has.
    const std::string padding(64 * 1024, 'p');
    for (int second = 0; second < 10; ++second) {
      // Each round is one group of two writes. Ten rounds make 20 writes, but the message expected
      // below says 10, so failures are counted by group.
      PrefsStore::Transaction tx(store);
      store.setInt("coin", 100 + second);
      store.setText("pad", padding + std::to_string(second));
      EXPECT_FALSE(tx.commit());
    }
  }
  EXPECT_EQ(errorsIn(log), 1u);
  store.setInt("coin", 2);
  EXPECT_TRUE(log.contains("saving works again after 10 failed saves"));
  EXPECT_EQ(PrefsStore(file_).getInt("coin"), 2);
}

TEST_F(PrefsStoreTest, FallsBackToMemoryWhenFileCannotBeCreated) {
  // A regular file where the folder should be: no folder can be created, even by root.
  writeBytes(dir_ / "blocker", "x");
  const fs::path file = dir_ / "blocker" / kPrefsFileName;
  LogCapture cap;
  // Built without a path and opened separately, so that the result of open() can be checked.
  PrefsStore store;
  EXPECT_FALSE(store.open(file));
  EXPECT_FALSE(store.isPersistent());
  EXPECT_EQ(store.path(), file);
  EXPECT_TRUE(cap.contains("kept in memory"));
  EXPECT_EQ(cap.records().back().level, LogLevel::Error);

  store.setText("name", "still works");
  EXPECT_EQ(store.getText("name"), "still works");
  EXPECT_EQ(filesInDir(), (std::set<std::string>{"blocker"}));
}

TEST_F(PrefsStoreTest, ReadOnlyFileIsReadButNotMovedAside) {
  {
    PrefsStore store(file_);
    store.setInt("level", 3);
  }
  fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Some users, such as root, may write despite the permission bits. Opening for append tests this
  // without changing the content.
  if (std::ofstream(file_, std::ios::app).good()) GTEST_SKIP() << "file permissions are not enforced for this user";

  const std::string original = readBytes(file_);
  LogCapture cap;
  PrefsStore store(file_);
  EXPECT_TRUE(store.brokenCopy().empty());
  EXPECT_EQ(store.getInt("level", 0), 3);
  store.setInt("level", 4);
  EXPECT_TRUE(cap.contains("read-only"));
  EXPECT_TRUE(readBytes(file_) == original) << "file was changed";
}

}  // namespace
}  // namespace ink
