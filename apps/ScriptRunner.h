#pragma once
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "apps/Script.h"
#include "engine/app/Log.h"
#include "scene/GameSession.h"

namespace ink {
class Object;
class RunningLocalClock;
}  // namespace ink

/// Plays a parsed script against a started game session, one command after the other, on the
/// virtual clock. The first expectation that does not hold ends the run with one line on `err`:
/// "FILE:LINE: expected ..., got ...".
class ScriptRunner {
 public:
  /// `file` names the script in messages. Log lines are collected from construction on.
  ScriptRunner(scene::GameSession& session, std::string file, std::ostream& err);

  /// 0 when every command ran and every expectation held, 1 at the first that did not.
  int run(const std::vector<script::Command>& commands);

  /// The object a NAME ("a", "a/b/c": each a descendant of the one before) names: the first match
  /// in the scene, active objects first; nullptr when there is none.
  [[nodiscard]] static ink::Object* find(ink::World& world, const std::string& name);
  /// The topmost screen or dialog taking touches (an object with a fade group), or nullptr.
  [[nodiscard]] static ink::Object* topScreen(ink::World& world);

 private:
  // Each returns the failure text after "expected ", or an empty string when the command held.
  std::string runOne(const script::Command& c);
  std::string waitUntil(const script::Command& c);
  std::string tap(const script::Command& c);
  std::string drag(const script::Command& c);
  std::string draw(const script::Command& c);
  std::string expectState(const script::Command& c);
  std::string expectText(const script::Command& c);
  std::string expectPref(const script::Command& c);
  std::string expectLog(const script::Command& c);
  std::string hostSimulator(const script::Command& c);
  std::string screenshot(const script::Command& c);

  /// One frame on the virtual clock; false when the game has quit.
  bool frame();
  ink::RunningLocalClock& clock();

  scene::GameSession& session_;
  std::string file_;
  std::ostream& err_;
  ink::LogCapture log_;
  // Lines before this one were seen by an earlier expect-log.
  size_t logSeen_ = 0;
};

/// Reads, parses and plays the script `file` in a new headless session made from `options`:
/// the script's first line, when it sets the clock, is the time the game starts at; the session
/// ends as a quit does. Returns the exit code: 0 all held, 1 an expectation failed (or the game could
/// not start), 2 the script cannot be read or parsed.
int runScriptFile(const std::filesystem::path& file, scene::BootOptions options, std::ostream& err);
