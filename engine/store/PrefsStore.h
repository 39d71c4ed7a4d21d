#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace ink {

/// File name of the preferences database inside the game's data folder.
inline constexpr std::string_view kPrefsFileName = "prefs.sqlite3";

/// Key-value preferences kept in a SQLite file, table prefs(key, int_value, text_value).
/// Every write is committed before it returns. Not thread-safe: use from one thread.
class PrefsStore {
 public:
  /// Groups writes into one commit. Call commit(); leaving scope without it rolls the writes back.
  /// A Transaction started while another is open joins it; only the outermost one commits.
  class Transaction {
   public:
    explicit Transaction(PrefsStore& store);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    /// Commits the grouped writes; false (and nothing kept) when any of them or the commit failed.
    bool commit();

   private:
    PrefsStore& store_;
    bool done_ = false;
  };

  /// Starts as an empty in-memory store until open() succeeds.
  PrefsStore();
  /// Same as PrefsStore() followed by open(file).
  explicit PrefsStore(const std::filesystem::path& file);
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  /// Opens or creates the file (and its folder), moving an unreadable one aside.
  /// Returns false when the store had to fall back to memory (nothing will be saved). While another
  /// store (another game) has the file open, this one reads a copy of it and saves nothing.
  bool open(const std::filesystem::path& file);

  /// True when the store is backed by its file rather than by memory.
  [[nodiscard]] bool isPersistent() const { return persistent_; }
  /// The file given to open(), even when the store fell back to memory.
  [[nodiscard]] std::filesystem::path path() const { return path_; }
  /// Where the last open() moved an unreadable file; empty when it moved nothing.
  [[nodiscard]] const std::filesystem::path& brokenCopy() const { return brokenCopy_; }

  /// True when the key holds a value of either kind.
  [[nodiscard]] bool hasKey(std::string_view key) const;
  /// The key's int; nullopt when absent, text, or outside int32 (the last two log a warning).
  [[nodiscard]] std::optional<int32_t> getInt(std::string_view key) const;
  /// The key's text; nullopt when absent or an int (the latter logs a warning).
  [[nodiscard]] std::optional<std::string> getText(std::string_view key) const;
  /// The value as stored, whichever its kind: an int in decimal, or the text; nullopt when absent.
  [[nodiscard]] std::optional<std::string> storedText(std::string_view key) const;
  /// The key's int, or fallback when getInt(key) has none.
  [[nodiscard]] int32_t getInt(std::string_view key, int32_t fallback) const;
  /// The key's text, or fallback when getText(key) has none.
  [[nodiscard]] std::string getText(std::string_view key, std::string fallback) const;

  /// Stores an int, clearing any text the key held.
  void setInt(std::string_view key, int32_t value);
  /// Stores a text, clearing any int the key held.
  void setText(std::string_view key, std::string_view value);
  /// Deletes the key; nothing happens when it is absent.
  void removeKey(std::string_view key);
  /// All keys in ascending byte order.
  [[nodiscard]] std::vector<std::string> keys() const;

 private:
  enum class OpenResult { Ok, Broken, Failed };

  OpenResult openFile(const std::filesystem::path& file);
  bool openMemory();
  bool prepareStatements();
  void close();
  bool moveAside(const std::filesystem::path& file);
  /// Takes the file's lock (FILE.lock); false only when another store, in any process, holds it.
  bool lock(const std::filesystem::path& file);
  void unlock();
  /// Copies the committed contents of `file` into a new in-memory store, touching nothing on disk.
  bool openCopyInMemory(const std::filesystem::path& file);
  bool exec(const char* sql);
  /// Logs a failed save once; while saves keep failing (a full disk) later failures stay quiet.
  void saveFailed(const std::string& what);
  void saveWorked();
  bool runWrite(sqlite3_stmt* stmt, std::string_view what, std::string_view key);
  void begin();
  bool finish(bool commit);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* selectStmt_ = nullptr;
  sqlite3_stmt* upsertStmt_ = nullptr;
  sqlite3_stmt* deleteStmt_ = nullptr;
  sqlite3_stmt* keysStmt_ = nullptr;
  std::filesystem::path path_;
  std::filesystem::path brokenCopy_;
  bool persistent_ = false;
  int txDepth_ = 0;
  bool txFailed_ = false;
  int lockFd_ = -1;
  bool savesFailing_ = false;
  int quietFailures_ = 0;
};

}  // namespace ink
