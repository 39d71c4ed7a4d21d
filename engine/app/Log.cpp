/*
 * Hands each log line, as one record, first to stderr if the console settings let it through and
 * then to the registered sinks in order of their ids. The sinks and console settings live in one
 * process-wide state. The file writer and the in-memory collector are themselves sinks, registered
 * in their constructors and removed in their destructors, so their lambdas can hold a bare this.
 */
#include "engine/app/Log.h"

#include <cstdio>
#include <ctime>
#include <map>

namespace ink {
namespace {

struct LogState {
  std::map<int, Log::Sink> sinks;
  int nextId = 1;
  bool console = true;
  LogLevel consoleLevel = LogLevel::Warning;
};

// Built on first use, so logging also works from other static initialisers.
LogState& state() {
  static LogState s;
  return s;
}

const char* levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
  }
  return "";
}

}  // namespace

void Log::info(std::string_view tag, std::string_view text) { write(LogLevel::Info, tag, text); }
void Log::warning(std::string_view tag, std::string_view text) { write(LogLevel::Warning, tag, text); }
void Log::error(std::string_view tag, std::string_view text) { write(LogLevel::Error, tag, text); }

void Log::write(LogLevel level, std::string_view tag, std::string_view text) {
  LogRecord record{level, std::string(tag), std::string(text)};
  auto& s = state();
  if (s.console && level >= s.consoleLevel) {
    std::fprintf(stderr, "[%s] %s%s\n", record.tag.c_str(), levelName(level), record.text.c_str());
  }
  // Copy so that a sink may add or remove sinks while it runs.
  auto sinks = s.sinks;
  // Walks the copy: a sink removed during this loop still gets this record, and one added first
  // sees the next.
  for (auto& [id, sink] : sinks) sink(record);
}

int Log::addSink(Sink sink) {
  auto& s = state();
  // Ids start at 1 and are not reused, which leaves 0 free to mean "no sink" in LogFile.
  int id = s.nextId++;
  s.sinks.emplace(id, std::move(sink));
  return id;
}

void Log::removeSink(int id) { state().sinks.erase(id); }

void Log::setConsole(bool on) { state().console = on; }

void Log::setConsoleLevel(LogLevel lowest) { state().consoleLevel = lowest; }

LogFile::LogFile(const std::filesystem::path& file) : path_(file) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // For a missing file file_size returns the largest uintmax_t, which passes the size test; only
  // ec, set by that call and read after it, prevents a rename. Exactly 1048576 bytes does not
  // rotate yet.
  if (std::filesystem::file_size(file, ec) > kRotateBytes && !ec) {
    std::filesystem::path old = file;
    old += ".1";
    std::filesystem::rename(file, old, ec);
  }
  out_.open(file, std::ios::app);
  if (!out_) {
    Log::warning("LOG", file.string() + ": cannot open the log file; logging to the console only");
    return;
  }
  sinkId_ = Log::addSink([this](const LogRecord& r) {
    std::time_t now = std::time(nullptr);
    char stamp[32] = "";
    std::tm local{};
    if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S ", &local);
    out_ << stamp << '[' << r.tag << "] " << levelName(r.level) << r.text << '\n';
    // Flushed per line: the file is read after crashes.
    out_.flush();
  });
}

LogFile::~LogFile() {
  // Still 0 when the file could not be opened.
  if (sinkId_) Log::removeSink(sinkId_);
}

LogCapture::LogCapture() {
  sinkId_ = Log::addSink([this](const LogRecord& r) { records_.push_back(r); });
}

LogCapture::~LogCapture() { Log::removeSink(sinkId_); }

bool LogCapture::contains(std::string_view needle) const { return count(needle) > 0; }

// Counts records, not occurrences: "aa" in "aaaa" adds 1. Tags are not searched.
int LogCapture::count(std::string_view needle) const {
  int n = 0;
  for (const auto& r : records_) {
    if (r.text.find(needle) != std::string::npos) ++n;
  }
  return n;
}

}  // namespace ink
