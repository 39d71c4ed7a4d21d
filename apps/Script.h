#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/time/Clock.h"

namespace script {

enum class Op {
  Wait,
  WaitUntil,
  Tap,
  Draw,
  Drag,
  Host,
  Video,
  Network,
  ClockSet,
  ClockJump,
  Expect,
  ExpectText,
  ExpectPref,
  ExpectScreen,
  ExpectLog,
  Screenshot,
  Quit,
};

/// What `expect` and `wait-until` look for on an object.
enum class State { Active, Inactive, Visible, Hidden };

[[nodiscard]] const char* stateName(State state);

/// One line of a script. Which fields are used depends on `op`.
struct Command {
  Op op = Op::Wait;
  /// Line number in the file, from 1.
  int line = 0;
  /// NAME (tap, drag, expect*, wait-until), OBJECT (host), KEY (expect-pref), FILE (screenshot).
  std::string name;
  /// OPERATION (host), TEXT (expect-text, expect-log), VALUE (expect-pref), watch|skip|fail (video).
  std::string text;
  /// The host message's argument.
  std::optional<std::string> arg;
  State state = State::Active;
  /// wait: the time to run; wait-until: the time allowed; clock +/-: the jump.
  double seconds = 0;
  /// draw: the stroke in world units.
  std::vector<ink::Vec2> points;
  /// drag: the move in design pixels (x right, y up).
  ink::Vec2 delta{};
  /// clock: the date and time to set.
  ink::LocalDateTime when;
  /// network: on.
  bool on = true;
};

struct ParseError {
  int line = 0;
  /// The line as written.
  std::string text;
  std::string message;
};

/// A parsed script, or the first line that does not parse.
struct Parsed {
  std::vector<Command> commands;
  std::optional<ParseError> error;
};

/// Parses a script: one command a line, blank lines and lines starting with '#' skipped.
/// A TEXT or VALUE may be written in double quotes (to keep spaces at its ends, or "" for empty).
/// After quit only expect-pref and expect-log may follow.
[[nodiscard]] Parsed parse(std::string_view text);

}  // namespace script
