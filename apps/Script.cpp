/*
 * Turns the text of a script into a list of commands, or into the error for the first line that is
 * refused. `parse` walks the lines and hands each trimmed one to `parseLine`, which takes words
 * off its front and checks them against the form of the command. Times, dates and fixed words are
 * checked here, before a game exists, and the runner builds on that. Each command keeps its line
 * number so that a failure during play can point back into the script.
 */
#include "apps/Script.h"

#include <cmath>
#include <sstream>

#include "apps/ArgParse.h"

namespace script {
namespace {

constexpr double kDefaultWaitUntil = 10;
// A day of game time: a longer wait is a typing slip that would run for hours of frames.
constexpr double kMaxWait = 86400;
// A century either way keeps every date the clock can reach inside the calendar's arithmetic.
constexpr double kMaxClockJump = 100.0 * 366 * 86400;

std::string trim(std::string_view s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t\r");
  return std::string(s.substr(b, e - b + 1));
}

// The first word of `rest` (removed from it).
std::string word(std::string& rest) {
  // An empty or blank `rest` gives an empty word, which callers treat as a missing argument. The
  // remainder is trimmed as well, so `rest.empty()` later tells whether anything is left on the
  // line.
  rest = trim(rest);
  size_t end = rest.find_first_of(" \t");
  std::string w = rest.substr(0, end);
  rest = end == std::string::npos ? std::string() : trim(rest.substr(end));
  return w;
}

// The rest of the line as a text, without its quotes when it is quoted.
std::string textOf(const std::string& rest) {
  // The size test keeps a lone `"` from counting as both the opening and the closing quote. Quotes
  // further in are kept as they are.
  if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') return rest.substr(1, rest.size() - 2);
  return rest;
}

std::optional<State> stateOf(const std::string& w) {
  if (w == "active") return State::Active;
  if (w == "inactive") return State::Inactive;
  if (w == "visible") return State::Visible;
  if (w == "hidden") return State::Hidden;
  return std::nullopt;
}

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysIn(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

// "YYYY-MM-DD" and "HH:MM:SS", each field in range.
std::optional<ink::LocalDateTime> dateTimeOf(const std::string& date, const std::string& time) {
  ink::LocalDateTime t;
  auto field = [](const std::string& s, size_t at, size_t len, int& out) {
    return at + len <= s.size() && parseNumber(s.substr(at, len), out);
  };
  // With the lengths and separators fixed first, the offsets below are sure to fall on the fields.
  // A missing word arrives here as an empty string and fails on its length.
  if (date.size() != 10 || date[4] != '-' || date[7] != '-' || time.size() != 8 || time[2] != ':' || time[5] != ':') {
    return std::nullopt;
  }
  if (!field(date, 0, 4, t.year) || !field(date, 5, 2, t.month) || !field(date, 8, 2, t.day) ||
      !field(time, 0, 2, t.hour) || !field(time, 3, 2, t.minute) || !field(time, 6, 2, t.second)) {
    return std::nullopt;
  }
  // The month must be tested before `daysIn`, which uses it as an index into its table. 2023-02-29
  // is refused, as 2023 is no leap year and `daysIn` gives 28.
  if (t.year < 1970 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > daysIn(t.year, t.month) || t.hour > 23 ||
      t.minute > 59 || t.second > 59) {
    return std::nullopt;
  }
  return t;
}

// Zero is accepted: `wait 0` runs no frame, and `wait-until NAME active 0` looks at the object
// just once.
bool secondsOf(const std::string& w, double& out) {
  return parseNumber(w, out) && std::isfinite(out) && out >= 0 && out <= kMaxWait;
}

// Parses one non-empty line into `c`; the error text otherwise.
std::optional<std::string> parseLine(const std::string& line, Command& c) {
  std::string rest = line;
  const std::string cmd = word(rest);
  // These helpers return a text on failure and nothing on success, so `if (auto e = ...)` is the
  // error branch. The texts have no subject because they are printed after the quoted line, as in
  // `cannot parse "tap": needs ...`. They all consume the same `rest`, so the order of calls is
  // the order of the arguments.
  auto nameArg = [&](const char* usage) -> std::optional<std::string> {
    c.name = word(rest);
    if (c.name.empty()) return std::string("needs ") + usage;
    return std::nullopt;
  };
  // NAME and a state, as expect and wait-until take them.
  auto nameAndState = [&](const char* usage) -> std::optional<std::string> {
    if (auto e = nameArg(usage)) return e;
    std::optional<State> s = stateOf(word(rest));
    if (!s) return std::string("needs a state; usage: ") + usage;
    c.state = *s;
    return std::nullopt;
  };
  auto noMore = [&](const char* usage) -> std::optional<std::string> {
    if (!rest.empty()) return "unexpected \"" + rest + "\"; usage: " + usage;
    return std::nullopt;
  };

  if (cmd == "wait") {
    c.op = Op::Wait;
    if (!secondsOf(word(rest), c.seconds)) return std::string("needs seconds up to a day, e.g. wait 1.5");
    return noMore("wait S");
  }
  if (cmd == "wait-until") {
    c.op = Op::WaitUntil;
    constexpr const char* kUsage = "wait-until NAME active|inactive|visible|hidden [T]";
    if (auto e = nameAndState(kUsage)) return e;
    // The default is set first and stays when T is left out. A T that is written but wrong is an
    // error and does not fall back to it.
    c.seconds = kDefaultWaitUntil;
    if (!rest.empty() && !secondsOf(word(rest), c.seconds)) return std::string("needs seconds after the state; usage: ") + kUsage;
    return noMore(kUsage);
  }
  if (cmd == "tap") {
    c.op = Op::Tap;
    if (auto e = nameArg("a NAME or a button's OPERATION")) return e;
    return noMore("tap NAME");
  }
  if (cmd == "draw") {
    c.op = Op::Draw;
    std::optional<std::vector<ink::Vec2>> pts = parseStroke(rest);
    if (!pts) return std::string("needs points in world units, e.g. draw -1,2 1,2");
    c.points = std::move(*pts);
    return std::nullopt;
  }
  if (cmd == "drag") {
    c.op = Op::Drag;
    if (auto e = nameArg("NAME dx,dy")) return e;
    std::optional<std::vector<ink::Vec2>> d = parseStroke(rest);
    // The stroke reader accepts a list of points, so the count is checked here: `drag list 0,300
    // 0,10` is refused.
    if (!d || d->size() != 1) return std::string("needs one move dx,dy in design pixels, e.g. drag list 0,300");
    c.delta = d->front();
    return std::nullopt;
  }
  if (cmd == "host") {
    c.op = Op::Host;
    if (auto e = nameArg("OBJECT OPERATION [ARG]")) return e;
    c.text = word(rest);
    if (c.text.empty()) return std::string("needs OPERATION; usage: host OBJECT OPERATION [ARG]");
    // Without an ARG, `arg` stays unset, while `""` sets it to an empty text, so the two reach the
    // game as different messages.
    if (!rest.empty()) c.arg = textOf(rest);
    return std::nullopt;
  }
  if (cmd == "video") {
    c.op = Op::Video;
    c.text = word(rest);
    if (c.text != "watch" && c.text != "skip" && c.text != "fail") return std::string("is video watch|skip|fail");
    return noMore("video watch|skip|fail");
  }
  if (cmd == "network") {
    c.op = Op::Network;
    const std::string w = word(rest);
    if (w != "on" && w != "off") return std::string("is network on|off");
    c.on = w == "on";
    return noMore("network on|off");
  }
  if (cmd == "clock") {
    const std::string first = word(rest);
    // The sign alone separates a jump from a date, which starts with a digit.
    if (!first.empty() && (first[0] == '+' || first[0] == '-')) {
      c.op = Op::ClockJump;
      double s = 0;
      // The sign is cut off before the number is read, so `s < 0` catches a second one, as in
      // `+-5`. The comparison with `floor` refuses fractions such as `+1.5`.
      if (!parseNumber(first.substr(1), s) || !std::isfinite(s) || s < 0 || s != std::floor(s) || s > kMaxClockJump) {
        return std::string("needs whole seconds up to a century, e.g. clock +300");
      }
      c.seconds = first[0] == '-' ? -s : s;
      return noMore("clock +SECONDS");
    }
    c.op = Op::ClockSet;
    std::optional<ink::LocalDateTime> t = dateTimeOf(first, word(rest));
    if (!t) return std::string("needs YYYY-MM-DD HH:MM:SS or +SECONDS");
    c.when = *t;
    return noMore("clock YYYY-MM-DD HH:MM:SS");
  }
  if (cmd == "expect") {
    c.op = Op::Expect;
    constexpr const char* kUsage = "expect NAME active|inactive|visible|hidden";
    if (auto e = nameAndState(kUsage)) return e;
    return noMore(kUsage);
  }
  if (cmd == "expect-text") {
    c.op = Op::ExpectText;
    if (auto e = nameArg("NAME TEXT")) return e;
    // TEXT may be left out here: `expect-text NAME` expects an empty text.
    c.text = textOf(rest);
    return std::nullopt;
  }
  if (cmd == "expect-pref") {
    c.op = Op::ExpectPref;
    if (auto e = nameArg("KEY VALUE")) return e;
    // The test runs before the quotes come off, so `""` passes as an empty value while a missing
    // one is refused.
    if (rest.empty()) return std::string("needs a VALUE (- for absent); usage: expect-pref KEY VALUE");
    c.text = textOf(rest);
    return std::nullopt;
  }
  if (cmd == "expect-screen") {
    c.op = Op::ExpectScreen;
    if (auto e = nameArg("NAME (- for none)")) return e;
    return noMore("expect-screen NAME");
  }
  if (cmd == "expect-log") {
    c.op = Op::ExpectLog;
    c.text = textOf(rest);
    // Tested after the quotes come off, because an empty text is found in every log line and `""`
    // would expect nothing.
    if (c.text.empty()) return std::string("needs the TEXT a log line contains");
    return std::nullopt;
  }
  if (cmd == "screenshot") {
    c.op = Op::Screenshot;
    if (auto e = nameArg("FILE.png")) return e;
    if (!c.name.ends_with(".png")) return std::string("writes PNG files; name one FILE.png");
    return noMore("screenshot FILE.png");
  }
  if (cmd == "quit") {
    c.op = Op::Quit;
    return noMore("quit");
  }
  return "unknown command \"" + cmd + "\"";
}

}  // namespace

const char* stateName(State state) {
  switch (state) {
    case State::Active: return "active";
    case State::Inactive: return "inactive";
    case State::Visible: return "visible";
    case State::Hidden: return "hidden";
  }
  return "?";
}

Parsed parse(std::string_view text) {
  Parsed out;
  std::istringstream lines{std::string(text)};
  std::string raw;
  int number = 0;
  bool quit = false;
  while (std::getline(lines, raw)) {
    // Counted before blank lines and comments are skipped, so the number matches the line in the
    // file.
    ++number;
    const std::string line = trim(raw);
    // A `#` counts only at the start of a line: `tap ok # note` fails with `unexpected "# note"`.
    if (line.empty() || line[0] == '#') continue;
    Command c;
    c.line = number;
    if (std::optional<std::string> error = parseLine(line, c)) {
      // Commands from earlier lines stay in `out`, so a caller has to look at `error` before using
      // them.
      out.error = ParseError{number, line, *error};
      return out;
    }
    // What was stored and logged can still be read once the game has gone.
    if (quit && c.op != Op::ExpectPref && c.op != Op::ExpectLog) {
      out.error = ParseError{number, line, "only expect-pref and expect-log run after quit"};
      return out;
    }
    quit = quit || c.op == Op::Quit;
    out.commands.push_back(std::move(c));
  }
  return out;
}

}  // namespace script
