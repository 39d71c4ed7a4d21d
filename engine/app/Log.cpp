/*
 * The level calls all end in write, which builds one record, prints it to stderr while the console
 * switch is on and then passes it to the registered sinks. Sinks, ids and the switch share one
 * process-wide state. A capture is a sink that lives as long as its object.
 */
#include "engine/app/Log.h"

#include <cstdio>
#include <map>

namespace ink {
namespace {

struct LogState {
  std::map<int, Log::Sink> sinks;
  int nextId = 1;
  bool console = true;
};

// Built on first use, so logging works even from another file's static initialisers.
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
  if (s.console) {
    std::fprintf(stderr, "[%s] %s%s\n", record.tag.c_str(), levelName(level), record.text.c_str());
  }
  // Copy so that a sink may add or remove sinks while it runs.
  auto sinks = s.sinks;
  // The map sorts by rising id, so sinks run in the order they were added. One removed during the
  // loop still gets this record.
  for (auto& [id, sink] : sinks) sink(record);
}

int Log::addSink(Sink sink) {
  auto& s = state();
  int id = s.nextId++;
  s.sinks.emplace(id, std::move(sink));
  return id;
}

void Log::removeSink(int id) { state().sinks.erase(id); }

void Log::setConsole(bool on) { state().console = on; }

LogCapture::LogCapture() {
  // The lambda holds this, so the object must stay put until the destructor removes the sink.
  sinkId_ = Log::addSink([this](const LogRecord& r) { records_.push_back(r); });
}

LogCapture::~LogCapture() { Log::removeSink(sinkId_); }

bool LogCapture::contains(std::string_view needle) const { return count(needle) > 0; }

int LogCapture::count(std::string_view needle) const {
  int n = 0;
  for (const auto& r : records_) {
    if (r.text.find(needle) != std::string::npos) ++n;
  }
  return n;
}

}  // namespace ink
