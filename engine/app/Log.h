#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ink {

enum class LogLevel { Info, Warning, Error };

/// One developer log line: the module tag ("STORE", "LEVEL", ...) and the text as written.
struct LogRecord {
  LogLevel level;
  std::string tag;
  std::string text;
};

/// The developer log. Lines go to every sink; the console sink writes "[TAG] text" to stderr for
/// lines at or above its level (warnings by default).
class Log {
 public:
  using Sink = std::function<void(const LogRecord&)>;

  static void info(std::string_view tag, std::string_view text);
  static void warning(std::string_view tag, std::string_view text);
  static void error(std::string_view tag, std::string_view text);
  static void write(LogLevel level, std::string_view tag, std::string_view text);

  /// Adds a sink; returns an id for removeSink.
  static int addSink(Sink sink);
  static void removeSink(int id);
  /// Turns the stderr sink on or off (tests and tools keep their output clean).
  static void setConsole(bool on);
  /// The least level the console shows: Info shows everything (--verbose).
  static void setConsoleLevel(LogLevel lowest);
};

/// Appends every log line, whatever its level, to a file while it lives. A file grown past
/// kRotateBytes is moved to FILE.1 (replacing the one before) when opened.
class LogFile {
 public:
  static constexpr std::uintmax_t kRotateBytes = 1 << 20;

  /// Opens (and if need be creates, with its folder) `file`; check isOpen().
  explicit LogFile(const std::filesystem::path& file);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  [[nodiscard]] bool isOpen() const { return out_.is_open(); }
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::ofstream out_;
  int sinkId_ = 0;
};

/// Collects every log line written while it lives; tests read it.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  [[nodiscard]] const std::vector<LogRecord>& records() const { return records_; }
  /// True when some line's text contains `needle`.
  [[nodiscard]] bool contains(std::string_view needle) const;
  /// Number of lines whose text contains `needle`.
  [[nodiscard]] int count(std::string_view needle) const;
  void clear() { records_.clear(); }

 private:
  std::vector<LogRecord> records_;
  int sinkId_ = 0;
};

}  // namespace ink
