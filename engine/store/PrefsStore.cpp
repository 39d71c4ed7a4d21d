/*
 * Keeps integer and text preferences in one SQLite table, held in a file when that can be opened
 * and in memory otherwise. Opening takes a lock beside the file, checks the database and then
 * prepares four cached statements that the reads and writes share; a damaged file is renamed and a
 * new one takes its place. Writes end in runWrite, alone or inside a Transaction, whose depth and
 * failure flag are kept by begin and finish. Reads reset their statement before returning. Closing
 * must finalize the statements before the connection.
 */
#include "engine/store/PrefsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/app/Log.h"

namespace ink {
namespace {

constexpr std::string_view kTag = "STORE";
// There is no IF NOT EXISTS, so this may run only on a new database or after sqlite_master showed
// no object named prefs.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT)";
// Long enough to ride out a tool briefly writing the same file, short enough not to stall a frame for long.
constexpr int kBusyTimeoutMs = 1000;

// One row of selectStmt_. The column types are kept beside the values so that callers can tell
// NULL from 0 or "", and an int from text. found stays false when the key is absent.
struct Row {
  bool found = false;
  int intType = SQLITE_NULL;
  sqlite3_int64 intValue = 0;
  int textType = SQLITE_NULL;
  std::string text;
};

// Resets a cached statement on every exit path so it never holds a read lock or stale bindings.
class StmtUse {
 public:
  explicit StmtUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~StmtUse() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  StmtUse(const StmtUse&) = delete;
  StmtUse& operator=(const StmtUse&) = delete;

 private:
  sqlite3_stmt* stmt_;
};

std::string quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

// SQLite takes file names as UTF-8. The cast is needed because u8string() returns char8_t
// characters from C++20 on.
std::string utf8(const std::filesystem::path& path) {
  auto u8 = path.u8string();
  return {reinterpret_cast<const char*>(u8.data()), u8.size()};
}

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
  auto copy = file;
  // += appends to the file name itself, so "prefs.sqlite3" with ".lock" gives
  // "prefs.sqlite3.lock"; /= would name a child of it instead.
  copy += suffix;
  return copy;
}

// An empty view may have a null data pointer, which SQLite would store as NULL instead of "".
int bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  const char* data = text.data() != nullptr ? text.data() : "";
  // SQLITE_STATIC makes SQLite keep the pointer without copying, so the caller's text must stay
  // alive until the statement has been stepped and its bindings replaced or cleared.
  return sqlite3_bind_text64(stmt, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and
// 267 & 0xff is 11, SQLITE_CORRUPT. Codes such as busy or I/O errors give false, so a file that is
// only unavailable for now is not moved aside.
bool isBrokenCode(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// Runs a statement without parameters and returns its result code; the first row's first column goes to firstValue.
int runQuery(sqlite3* db, const char* sql, std::string* firstValue) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return rc;
  }
  bool first = true;
  // Steps to the end even after the first row is taken, because an error can still turn up on a
  // later row.
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (first && firstValue != nullptr) {
      const auto* text = sqlite3_column_text(stmt, 0);
      *firstValue = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    }
    first = false;
  }
  sqlite3_finalize(stmt);
  // A finished statement reports SQLITE_DONE; it is mapped to SQLITE_OK so callers have one
  // success value to test.
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Checks the existing prefs table; extra nullable columns are tolerated so a newer build's file still opens.
bool schemaMatches(sqlite3* db, std::string& problem) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &stmt, nullptr) != SQLITE_OK) {
    problem = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return false;
  }
  struct Expected {
    std::string_view name;
    std::string_view type;
    bool primaryKey;
    bool seen;
  };
  std::array<Expected, 3> expected{{{"key", "TEXT", true, false},
                                     {"int_value", "INTEGER", false, false},
                                     {"text_value", "TEXT", false, false}}};
  int primaryKeys = 0;
  // openFile passes in a text prepared for the case that prefs is no table. It has to go, since an
  // empty problem means a match below.
  problem.clear();
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    // Columns of table_info by index: 1 name, 2 declared type, 3 NOT NULL flag, 4 default value, 5
    // position in the primary key, where 0 means not part of it.
    auto column = [&](int i) {
      const auto* text = sqlite3_column_text(stmt, i);
      return std::string(text != nullptr ? reinterpret_cast<const char*>(text) : "");
    };
    std::string name = column(1);
    std::string type = column(2);
    bool notNull = sqlite3_column_int(stmt, 3) != 0;
    bool hasDefault = sqlite3_column_type(stmt, 4) != SQLITE_NULL;
    bool primaryKey = sqlite3_column_int(stmt, 5) != 0;
    if (primaryKey) ++primaryKeys;
    bool known = false;
    for (auto& e : expected) {
      // sqlite3_stricmp returns 0 for equal strings and ignores ASCII case, so a column declared
      // "Key text" still matches.
      if (!sqlite3_stricmp(name.c_str(), std::string(e.name).c_str())) {
        known = true;
        e.seen = true;
        if (sqlite3_stricmp(type.c_str(), std::string(e.type).c_str()) || primaryKey != e.primaryKey) {
          problem = "column " + name + " is " + type + (primaryKey ? " PRIMARY KEY" : "");
        }
      }
    }
    if (!known && primaryKey) problem = "column " + name + " is the primary key";
    // The upsert fills just the three known columns, so an extra column that demands a value and
    // has no default would make each insert fail.
    if (!known && notNull && !hasDefault) problem = "column " + name + " is NOT NULL without a default";
  }
  sqlite3_finalize(stmt);
  for (const auto& e : expected) {
    if (!e.seen) problem = "column " + std::string(e.name) + " is missing";
  }
  if (problem.empty() && primaryKeys != 1) problem = "the primary key is not the key column alone";
  return problem.empty();
}

// Returns true when the lookup itself worked, even if the key is absent; row.found tells the two
// apart. False means there is no statement or the step failed, and callers then treat the key as
// having no value.
bool readRow(sqlite3* db, sqlite3_stmt* stmt, std::string_view key, Row& row) {
  if (stmt == nullptr) return false;
  StmtUse use(stmt);
  bindText(stmt, 1, key);
  int rc = sqlite3_step(stmt);
  if (rc == SQLITE_DONE) return true;
  if (rc != SQLITE_ROW) {
    Log::error(kTag, "prefs: cannot read key " + quoted(key) + ": " + sqlite3_errmsg(db));
    return false;
  }
  row.found = true;
  // The type is asked before the value is fetched, because SQLite leaves the reported type
  // undefined once a column has been converted.
  row.intType = sqlite3_column_type(stmt, 0);
  row.intValue = sqlite3_column_int64(stmt, 0);
  row.textType = sqlite3_column_type(stmt, 1);
  if (row.textType != SQLITE_NULL) {
    const auto* text = sqlite3_column_text(stmt, 1);
    // The byte count is read after sqlite3_column_text so that it measures the UTF-8 form. Using
    // it instead of a terminator keeps text with embedded zero bytes whole.
    int bytes = sqlite3_column_bytes(stmt, 1);
    if (text != nullptr) row.text.assign(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes));
  }
  return true;
}

std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
  return buffer;
}

}  // namespace

PrefsStore::Transaction::Transaction(PrefsStore& store) : store_(store) { store_.begin(); }

// Without a commit() the group is given up. After commit(), done_ keeps finish from running a
// second time, which would lower the depth of an enclosing group.
PrefsStore::Transaction::~Transaction() {
  if (!done_) store_.finish(false);
}

bool PrefsStore::Transaction::commit() {
  if (done_) {
    Log::warning(kTag, "prefs: a transaction was committed twice");
    return false;
  }
  done_ = true;
  return store_.finish(true);
}

// Starting with a usable in-memory table lets reads and writes work before open(). A later open()
// closes this database, and what was written to it is lost.
PrefsStore::PrefsStore() { openMemory(); }

PrefsStore::PrefsStore(const std::filesystem::path& file) { open(file); }

// The lock is released last, so no other store can take the file while this connection is still
// closing.
PrefsStore::~PrefsStore() {
  close();
  unlock();
}

bool PrefsStore::lock(const std::filesystem::path& file) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  const std::string name = utf8(withSuffix(file, ".lock"));
  // The lock lives in its own file, which stays in place when moveAside renames the database.
  // O_CLOEXEC keeps a started program from inheriting the descriptor and holding the lock after
  // this store has let go.
  lockFd_ = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // Without a lock file (a read-only folder) there is nothing to guard: opening decides the rest.
  if (lockFd_ < 0) return true;
  // LOCK_NB returns at once instead of waiting for the other holder. flock belongs to the open
  // file description, so a second store in the same process is refused as well.
  if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return true;
  // errno is read before unlock(), whose close() may overwrite it. A failure for another reason,
  // such as a file system without flock, counts as not held and opening goes on without a lock.
  const bool held = errno == EWOULDBLOCK;
  unlock();
  return !held;
}

void PrefsStore::unlock() {
  if (lockFd_ >= 0) ::close(lockFd_);
  lockFd_ = -1;
}

// Fills db_ through SQLite's backup API, first with a plain read-only connection and then with an
// immutable one. When neither yields a usable prefs table, the store becomes an empty in-memory
// one.
bool PrefsStore::openCopyInMemory(const std::filesystem::path& file) {
  auto copyFrom = [this](const std::string& name, int flags) {
    sqlite3* source = nullptr;
    bool done = false;
    if (sqlite3_open_v2(name.c_str(), &source, flags, nullptr) == SQLITE_OK &&
        (db_ != nullptr || sqlite3_open(":memory:", &db_) == SQLITE_OK)) {
      sqlite3_busy_timeout(source, kBusyTimeoutMs);
      // A step of -1 copies all pages in one call, so the copy is a single consistent state.
      // sqlite3_backup_finish accepts the null that a failed init returns.
      sqlite3_backup* backup = sqlite3_backup_init(db_, "main", source, "main");
      done = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
      sqlite3_backup_finish(backup);
    }
    // A failed open can still hand back a connection, so it is closed on this path too; closing
    // null does nothing.
    sqlite3_close(source);
    return done;
  };
  // A folder where SQLite cannot create its companion files still lets an immutable reader in.
  bool copied = copyFrom(utf8(file), SQLITE_OPEN_READONLY) ||
                copyFrom("file:" + utf8(file) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
  std::string kind;
  // A source without a prefs table gets one in the copy only. Statements are prepared last because
  // they need the table to exist.
  copied = copied && runQuery(db_, "SELECT type FROM sqlite_master WHERE name = 'prefs'", &kind) == SQLITE_OK &&
           (kind == "table" || (kind.empty() && exec(kCreateTable))) && prepareStatements();
  if (!copied) {
    close();
    return openMemory();
  }
  persistent_ = false;
  return true;
}

bool PrefsStore::open(const std::filesystem::path& file) {
  // The old database and its lock go first, so reopening the same file does not collide with this
  // store's own lock.
  close();
  unlock();
  path_ = file;
  brokenCopy_.clear();
  if (!lock(file)) {
    Log::error(kTag, "prefs: " + utf8(file) +
                         " is in use by another running game; this one shows that progress but saves nothing. "
                         "Close the other game to keep progress.");
    openCopyInMemory(file);
    return false;
  }
  // Broken means the contents are unusable and the file may be replaced. Failed means the file
  // could not be used for another reason and has to stay where it is.
  OpenResult result = openFile(file);
  if (result == OpenResult::Broken) {
    // Closing would otherwise fold a -wal into the broken file; keep both as they were.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // close() leaves the lock held, so no other store can step in between the rename and the
    // creation of the new file.
    close();
    // A fresh file that still looks broken means something else is wrong, so stop there.
    result = moveAside(file) && openFile(file) == OpenResult::Ok ? OpenResult::Ok : OpenResult::Failed;
  }
  if (result == OpenResult::Ok) {
    persistent_ = true;
    return true;
  }
  close();
  std::error_code ec;
  // A save that can be read but not written (read-only folder, full disk) is still the player's progress.
  if (std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) > 0 && !ec &&
      openCopyInMemory(file)) {
    Log::error(kTag, "prefs: cannot write " + utf8(file) + "; its progress is read but changes will not be saved");
    return false;
  }
  Log::error(kTag, "prefs: cannot use " + utf8(file) + "; preferences are kept in memory and will not be saved");
  openMemory();
  return false;
}

// Leaves db_ as it is on failure; open() has to close it. The order matters: integrity, then
// schema, then the first statements that may write.
PrefsStore::OpenResult PrefsStore::openFile(const std::filesystem::path& file) {
  const std::string name = utf8(file);
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    Log::error(kTag, "prefs: cannot create folder " + utf8(file.parent_path()) + ": " + ec.message());
    return OpenResult::Failed;
  }
  int rc = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    Log::error(kTag, "prefs: cannot open " + name + ": " + sqlite3_errstr(rc));
    return OpenResult::Failed;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);

  // Checks only read, so a file that turns out broken is moved aside exactly as it was found.
  std::string check;
  rc = runQuery(db_, "PRAGMA quick_check", &check);
  // A non-OK code means the check could not run. Damage that the check itself finds arrives as a
  // row of text other than "ok", handled just below.
  if (rc != SQLITE_OK) {
    Log::error(kTag, "prefs: cannot read " + name + ": " + sqlite3_errmsg(db_));
    return isBrokenCode(rc) ? OpenResult::Broken : OpenResult::Failed;
  }
  if (check != "ok") {
    Log::error(kTag, "prefs: " + name + " is damaged: " + check);
    return OpenResult::Broken;
  }
  std::string kind;
  rc = runQuery(db_, "SELECT type FROM sqlite_master WHERE name = 'prefs'", &kind);
  if (rc != SQLITE_OK) {
    Log::error(kTag, "prefs: cannot read the schema of " + name + ": " + sqlite3_errmsg(db_));
    return isBrokenCode(rc) ? OpenResult::Broken : OpenResult::Failed;
  }
  // An empty kind means nothing is named prefs, as in a newly created file, and the table is made
  // further down.
  if (!kind.empty()) {
    std::string problem = "prefs is a " + kind + ", not a table";
    if (kind != "table" || !schemaMatches(db_, problem)) {
      Log::error(kTag, "prefs: " + name + " has an unusable prefs table: " + problem);
      return OpenResult::Broken;
    }
  }

  std::string mode;
  rc = runQuery(db_, "PRAGMA journal_mode=WAL", &mode);
  if (rc == SQLITE_OK) rc = runQuery(db_, "PRAGMA synchronous=FULL", nullptr);
  if (rc != SQLITE_OK) {
    Log::error(kTag, "prefs: cannot set up " + name + ": " + sqlite3_errmsg(db_));
    return OpenResult::Failed;
  }
  if (mode != "wal") Log::warning(kTag, "prefs: " + name + " uses journal mode " + mode + " instead of wal");
  if (kind.empty() && !exec(kCreateTable)) return OpenResult::Failed;
  if (!prepareStatements()) return OpenResult::Failed;
  if (sqlite3_db_readonly(db_, "main") == 1) {
    Log::warning(kTag, "prefs: " + name + " is read-only; changes will not be saved");
  }
  return OpenResult::Ok;
}

// Expects db_ to be null, so callers close any earlier database first.
bool PrefsStore::openMemory() {
  persistent_ = false;
  if (sqlite3_open(":memory:", &db_) != SQLITE_OK || !exec(kCreateTable) || !prepareStatements()) {
    Log::error(kTag, "prefs: cannot create an in-memory store; every read returns the default");
    close();
    return false;
  }
  return true;
}

bool PrefsStore::prepareStatements() {
  struct Entry {
    sqlite3_stmt** stmt;
    const char* sql;
  };
  const std::array<Entry, 4> entries{{
      {&selectStmt_, "SELECT int_value, text_value FROM prefs WHERE key = ?1"},
      {&upsertStmt_,
       "INSERT INTO prefs(key, int_value, text_value) VALUES(?1, ?2, ?3) "
       "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, text_value = excluded.text_value"},
      {&deleteStmt_, "DELETE FROM prefs WHERE key = ?1"},
      {&keysStmt_, "SELECT key FROM prefs ORDER BY key"},
  }};
  // Each statement goes straight into its member, so when a later one fails, close() still
  // finalizes those already prepared.
  for (const auto& e : entries) {
    if (sqlite3_prepare_v3(db_, e.sql, -1, SQLITE_PREPARE_PERSISTENT, e.stmt, nullptr) != SQLITE_OK) {
      Log::error(kTag, std::string("prefs: cannot prepare a statement: ") + sqlite3_errmsg(db_));
      return false;
    }
  }
  return true;
}

void PrefsStore::close() {
  // sqlite3_close refuses with SQLITE_BUSY while statements are unfinalized. Finalizing null is
  // harmless, so a half-opened or already closed store can pass through here.
  for (sqlite3_stmt** stmt : {&selectStmt_, &upsertStmt_, &deleteStmt_, &keysStmt_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  if (db_ != nullptr) sqlite3_close(db_);
  db_ = nullptr;
  persistent_ = false;
  txDepth_ = 0;
  txFailed_ = false;
}

bool PrefsStore::moveAside(const std::filesystem::path& file) {
  std::error_code ec;
  const auto base = withSuffix(file, ".broken-" + timestamp());
  auto target = base;
  auto taken = [&](const std::filesystem::path& p) {
    return std::filesystem::exists(p, ec) || std::filesystem::exists(withSuffix(p, "-wal"), ec) ||
           std::filesystem::exists(withSuffix(p, "-shm"), ec);
  };
  // The whole set of names must be free, companions included, so the moved files keep matching
  // names. If the plain target is taken, the next tries end in "-2", "-3" and so on.
  for (int counter = 2; taken(target); ++counter) target = withSuffix(base, "-" + std::to_string(counter));

  std::filesystem::rename(file, target, ec);
  if (ec) {
    Log::error(kTag, "prefs: cannot move unreadable " + utf8(file) + " aside: " + ec.message());
    return false;
  }
  // A leftover -wal would be replayed into the fresh database, so the companions must go with it.
  for (std::string_view suffix : {"-wal", "-shm"}) {
    const auto companion = withSuffix(file, suffix);
    if (!std::filesystem::exists(companion, ec)) continue;
    std::filesystem::rename(companion, withSuffix(target, suffix), ec);
    if (ec) {
      Log::error(kTag, "prefs: cannot move " + utf8(companion) + " aside: " + ec.message());
      return false;
    }
  }
  brokenCopy_ = target;
  Log::warning(kTag, "prefs: " + utf8(file) + " could not be read; moved it to " + utf8(target) +
                         " and started with default preferences");
  return true;
}

bool PrefsStore::exec(const char* sql) {
  char* message = nullptr;
  // SQLite allocates the message, so it has to be released with sqlite3_free.
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    Log::error(kTag, std::string("prefs: \"") + sql + "\" failed: " + (message != nullptr ? message : "unknown"));
    sqlite3_free(message);
    return false;
  }
  return true;
}

// Callers bind the parameters first; this steps the statement, and StmtUse resets it and drops the
// bound pointers. A null statement is reported as a failed save.
bool PrefsStore::runWrite(sqlite3_stmt* stmt, std::string_view what, std::string_view key) {
  // Once a grouped write failed the group is rolled back anyway, so later writes are skipped.
  if (txFailed_) return false;
  bool ok = false;
  if (stmt != nullptr) {
    StmtUse use(stmt);
    ok = sqlite3_step(stmt) == SQLITE_DONE;
  }
  if (!ok) {
    std::string reason = db_ != nullptr ? sqlite3_errmsg(db_) : "the store is closed";
    saveFailed("cannot " + std::string(what) + " key " + quoted(key) + ": " + reason);
    // The flag stays set until the outermost finish, which then rolls back. A success inside a
    // group reports nothing yet, since only the COMMIT decides whether it is kept.
    if (txDepth_ > 0) txFailed_ = true;
  } else if (txDepth_ == 0) {
    saveWorked();
  }
  return ok;
}

void PrefsStore::saveFailed(const std::string& what) {
  if (savesFailing_) {
    ++quietFailures_;
    return;
  }
  savesFailing_ = true;
  Log::error(kTag, "prefs: " + what + "; later failures are not logged until a save works again");
}

void PrefsStore::saveWorked() {
  if (!savesFailing_) return;
  // The first failure was logged and not counted, hence the + 1: one logged and four quiet
  // failures are reported as 5.
  Log::info(kTag, "prefs: saving works again after " + std::to_string(quietFailures_ + 1) + " failed saves");
  savesFailing_ = false;
  quietFailures_ = 0;
}

void PrefsStore::begin() {
  // The depth rises even without a database, so the matching finish stays balanced. Only the
  // outermost group reaches BEGIN.
  if (txDepth_++ > 0 || db_ == nullptr) return;
  char* message = nullptr;
  // IMMEDIATE takes the write lock now, so a busy file is noticed here, after at most the busy
  // timeout, and not halfway through the group.
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, &message) != SQLITE_OK) {
    saveFailed(std::string("cannot start a save: ") + (message != nullptr ? message : "unknown"));
    txFailed_ = true;
  }
  sqlite3_free(message);
}

bool PrefsStore::finish(bool commit) {
  if (txDepth_ == 0) return false;
  // An inner group given up on means the outer group can no longer be kept whole.
  if (!commit) txFailed_ = true;
  // Say an inner group is dropped at depth 2: txFailed_ is set and the depth falls to 1. The outer
  // finish(true) then reaches 0 with ok false, rolls back and returns false.
  if (--txDepth_ > 0) return !txFailed_;
  bool ok = !txFailed_;
  txFailed_ = false;
  // Autocommit being on means no transaction is open, because BEGIN failed or SQLite already
  // rolled back by itself, so there is nothing to commit.
  if (db_ == nullptr || sqlite3_get_autocommit(db_) != 0) return false;
  if (ok) {
    char* message = nullptr;
    ok = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, &message) == SQLITE_OK;
    if (!ok) saveFailed(std::string("cannot commit a save: ") + (message != nullptr ? message : "unknown"));
    sqlite3_free(message);
  }
  if (ok) saveWorked();
  if (!ok) {
    // Failed writes, BEGIN and COMMIT have been through saveFailed already. This line covers the
    // remaining case, an inner group given up without an error.
    if (commit && !savesFailing_) Log::error(kTag, "prefs: grouped changes were not saved");
    // A failed COMMIT (for example when busy) leaves the transaction open.
    if (sqlite3_get_autocommit(db_) == 0) exec("ROLLBACK");
  }
  return ok;
}

// A row whose two columns are both NULL counts as holding no value.
bool PrefsStore::hasKey(std::string_view key) const {
  Row row;
  return readRow(db_, selectStmt_, key, row) && row.found &&
         (row.intType != SQLITE_NULL || row.textType != SQLITE_NULL);
}

std::optional<int32_t> PrefsStore::getInt(std::string_view key) const {
  Row row;
  if (!readRow(db_, selectStmt_, key, row) || !row.found) return std::nullopt;
  if (row.intType == SQLITE_NULL) {
    if (row.textType != SQLITE_NULL) Log::warning(kTag, "prefs: key " + quoted(key) + " holds text, expected an int");
    return std::nullopt;
  }
  // SQLite column types are only a preference, so an INTEGER column can still hold a real number
  // or text.
  if (row.intType != SQLITE_INTEGER) {
    Log::warning(kTag, "prefs: key " + quoted(key) + " holds a non-integer int_value, expected an int");
    return std::nullopt;
  }
  // The stored value is 64 bits wide. 3000000000 is above 2147483647, so it gives a warning and
  // nullopt instead of a wrapped number.
  if (row.intValue < std::numeric_limits<int32_t>::min() || row.intValue > std::numeric_limits<int32_t>::max()) {
    Log::warning(kTag, "prefs: key " + quoted(key) + " holds " + std::to_string(row.intValue) +
                           ", outside the int32 range");
    return std::nullopt;
  }
  return static_cast<int32_t>(row.intValue);
}

std::optional<std::string> PrefsStore::getText(std::string_view key) const {
  Row row;
  if (!readRow(db_, selectStmt_, key, row) || !row.found) return std::nullopt;
  if (row.textType == SQLITE_NULL) {
    if (row.intType != SQLITE_NULL) Log::warning(kTag, "prefs: key " + quoted(key) + " holds an int, expected text");
    return std::nullopt;
  }
  return std::move(row.text);
}

std::optional<std::string> PrefsStore::storedText(std::string_view key) const {
  Row row;
  if (!readRow(db_, selectStmt_, key, row) || !row.found) return std::nullopt;
  // No int32 check here: 3000000000 comes back as "3000000000", although getInt refuses it.
  if (row.intType == SQLITE_INTEGER) return std::to_string(row.intValue);
  if (row.textType != SQLITE_NULL) return std::move(row.text);
  return std::nullopt;
}

int32_t PrefsStore::getInt(std::string_view key, int32_t fallback) const { return getInt(key).value_or(fallback); }

std::string PrefsStore::getText(std::string_view key, std::string fallback) const {
  auto value = getText(key);
  return value ? std::move(*value) : std::move(fallback);
}

void PrefsStore::setInt(std::string_view key, int32_t value) {
  if (upsertStmt_ != nullptr) {
    bindText(upsertStmt_, 1, key);
    sqlite3_bind_int(upsertStmt_, 2, value);
    // Binding NULL to the other column makes the upsert wipe any text stored earlier, so a key
    // written here holds one kind of value.
    sqlite3_bind_null(upsertStmt_, 3);
  }
  runWrite(upsertStmt_, "save", key);
}

void PrefsStore::setText(std::string_view key, std::string_view value) {
  if (upsertStmt_ != nullptr) {
    bindText(upsertStmt_, 1, key);
    sqlite3_bind_null(upsertStmt_, 2);
    bindText(upsertStmt_, 3, value);
  }
  runWrite(upsertStmt_, "save", key);
}

void PrefsStore::removeKey(std::string_view key) {
  if (deleteStmt_ != nullptr) bindText(deleteStmt_, 1, key);
  // Deleting an absent key also ends in SQLITE_DONE and so counts as a successful write.
  runWrite(deleteStmt_, "remove", key);
}

std::vector<std::string> PrefsStore::keys() const {
  std::vector<std::string> result;
  if (keysStmt_ == nullptr) return result;
  StmtUse use(keysStmt_);
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(keysStmt_)) == SQLITE_ROW) {
    const auto* text = sqlite3_column_text(keysStmt_, 0);
    int bytes = sqlite3_column_bytes(keysStmt_, 0);
    result.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "", static_cast<size_t>(bytes));
  }
  // After a failed step the keys read so far are still returned, so the list may be partial.
  if (rc != SQLITE_DONE) Log::error(kTag, std::string("prefs: cannot list keys: ") + sqlite3_errmsg(db_));
  return result;
}

}  // namespace ink
