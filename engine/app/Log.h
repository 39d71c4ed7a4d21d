#pragma once
#include <cstdint>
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

/// The developer log. Lines go to every sink; the default sink writes "[TAG] text" to stderr.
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
