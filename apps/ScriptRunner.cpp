/*
 * Plays parsed commands against a game session by pressing, moving and releasing on the engine's
 * input and running frames in between. `runScriptFile` reads and parses the script, sets the
 * clock, starts the session and passes the commands to `run`, which gives them one by one to
 * `runOne` and stops at the first failure text. Commands that let game time pass go through
 * `frame`, which also tells when the game has quit. Objects are looked up by name for each command
 * rather than kept, since frames can create and destroy them. Only the place reached in the log
 * carries over from one command to the next.
 */
#include "apps/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "apps/StrokePlayer.h"
#include "engine/app/Backend.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/store/PrefsStore.h"
#include "engine/time/RunningLocalClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameCentre.h"
#include "game/core/GameContext.h"
#include "game/platform/HostSim_SDK.h"
#include "game/platform/Platform_SDK.h"

namespace {

using ink::Object;
using script::Command;
using script::Op;
using script::State;

// What a command that runs frames reports once the game has quit.
constexpr const char* kQuit = "the game running, got it quit";
// A UI drag moves this many screen pixels a frame at most.
constexpr float kDragStep = 12;

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// The names from the top level down to `o`, joined by '/'.
std::string pathOf(const Object* o) {
  // Each parent goes in front of what is there: `ok`, then `panel/ok`, then `root/panel/ok`.
  std::string path;
  for (; o; o = o->parent()) path = path.empty() ? o->name() : o->name() + "/" + path;
  return path;
}

// An empty name gives no parts, which `matches` refuses. `a/` gives the same single part as `a`.
std::vector<std::string> split(const std::string& name) {
  std::vector<std::string> parts;
  std::stringstream ss(name);
  for (std::string part; std::getline(ss, part, '/');) parts.push_back(part);
  return parts;
}

// The last name is the object's own; each earlier one names an ancestor above the one after it.
bool matches(const Object& o, const std::vector<std::string>& parts) {
  if (parts.empty() || o.name() != parts.back()) return false;
  const Object* at = &o;
  for (size_t i = parts.size() - 1; i-- > 0;) {
    // The climb starts at the parent, so `a/a` needs two objects. Levels may be skipped: `a/c`
    // matches a `c` under `b` under `a`. Taking the nearest ancestor with the name is enough, as
    // it leaves the most objects above for the earlier names.
    do at = at->parent();
    while (at && at->name() != parts[i]);
    if (!at) return false;
  }
  return true;
}

// Parents come before their children and siblings in order. This is the order that "first match"
// means in `find` and `tapTarget`.
void collect(Object& o, const std::function<void(Object&)>& visit) {
  visit(o);
  for (Object* child : o.children()) collect(*child, visit);
}

void everyObject(ink::World& world, const std::function<void(Object&)>& visit) {
  for (Object* root : world.rootObjects()) collect(*root, visit);
}

// Active with all its parents, and no fade group on the way up faded out.
bool visible(const Object& o) {
  // Position plays no part here: an element slid off the screen still counts as visible, and
  // `blocked` is what refuses a press on it.
  if (!o.activeInHierarchy()) return false;
  for (const Object* at = &o; at; at = at->parent()) {
    auto* group = at->getComponent<ink::FadeGroup>();
    if (group && group->enabled() && group->alpha <= 0) return false;
  }
  return true;
}

bool takesTouches(const Object& o) {
  for (const Object* at = &o; at; at = at->parent()) {
    auto* group = at->getComponent<ink::FadeGroup>();
    if (group && group->enabled() && !group->takesTouches) return false;
  }
  return true;
}

// An object that does not exist (a closed overlay, a destroyed prop) is inactive and hidden.
bool holds(const Object* o, State s) {
  switch (s) {
    case State::Active: return o && o->activeInHierarchy();
    case State::Inactive: return !o || !o->activeInHierarchy();
    case State::Visible: return o && visible(*o);
    case State::Hidden: return !o || !visible(*o);
  }
  return false;
}

// What an object is, in the words of the states.
std::string describe(const Object* o, const std::string& name, State asked) {
  if (!o) return "no object named " + name;
  // The answer stays within the pair that was asked about, so a failed `active` is never reported
  // as "visible".
  if (asked == State::Active || asked == State::Inactive) return o->activeInHierarchy() ? "active" : "inactive";
  return visible(*o) ? "visible" : o->activeInHierarchy() ? "hidden" : "hidden (inactive)";
}

bool isWithin(const Object* o, const Object* ancestor) {
  for (; o; o = o->parent()) {
    if (o == ancestor) return true;
  }
  return false;
}

// Later-drawn first: children from the last, each before its parent.
Object* topScreenBelow(Object& o) {
  // `activeSelf` is enough, because `topScreen` starts from canvases that are active in the
  // hierarchy and the descent stops at an inactive object.
  if (!o.activeSelf()) return nullptr;
  for (size_t i = o.childCount(); i-- > 0;) {
    if (Object* hit = topScreenBelow(*o.child(i))) return hit;
  }
  auto* group = o.getComponent<ink::FadeGroup>();
  return group && group->enabled() && visible(o) && takesTouches(o) ? &o : nullptr;
}

ink::Text* textOn(Object& o) {
  // The object's own text wins; otherwise the first one below it is used, so a button can be named
  // to check its label.
  if (auto* t = o.getComponent<ink::Text>()) return t;
  auto below = o.getComponentsInChildren<ink::Text>();
  return below.empty() ? nullptr : below.front();
}

game::HostSim_SDK* hostSim() {
  return dynamic_cast<game::HostSim_SDK*>(game::Platform_SDK::Instance().implementation());
}

// The first active, visible UI element of that name, else the button whose click runs that operation.
Object* tapTarget(ink::World& world, const std::string& name) {
  Object* found = nullptr;
  const std::vector<std::string> parts = split(name);
  everyObject(world, [&](Object& o) {
    if (!found && matches(o, parts) && o.getComponent<ink::RectTransform>() && visible(o)) found = &o;
  });
  // An element's name wins over an operation, even when the button with that operation comes
  // earlier in the scene. Hence two full walks. The operation is compared with the whole name, not
  // with its parts.
  if (found) return found;
  everyObject(world, [&](Object& o) {
    auto* b = o.getComponent<ink::Button>();
    if (!found && b && b->operation == name && o.getComponent<ink::RectTransform>() && visible(o)) found = &o;
  });
  return found;
}

// Where a press at the element's centre would land; empty when it would reach the element.
std::string blocked(ink::World& world, Object& target, ink::Vec2& centre) {
  // The target must have a `RectTransform`, which `tapTarget` has checked. `centre` is filled in
  // even when the press turns out to be blocked.
  ink::PixelRect r = target.getComponent<ink::RectTransform>()->screenRect();
  centre = {r.x + r.w / 2, r.y + r.h / 2};
  std::ostringstream at;
  at << "(" << std::lround(centre.x) << ", " << std::lround(centre.y) << ")";
  const std::string expected = pathOf(&target) + " to take the press at " + at.str() + ", got ";
  // A finger presses only on the screen; the hit test alone would reach elements slid out of view.
  const ink::Vec2 screen = ink::uiSystemOf(world).screenSize();
  if (centre.x < 0 || centre.y < 0 || centre.x >= screen.x || centre.y >= screen.y) {
    return expected + "a point off the screen";
  }
  Object* hit = ink::raycastUi(world, centre);
  // A hit on a child, such as the label of a button, counts as reaching the target. A null `hit`
  // is within nothing and falls through to the failure text.
  if (isWithin(hit, &target)) return {};
  return expected + (hit ? pathOf(hit) : "nothing");
}

}  // namespace

// The session and the error stream are held by reference and must outlive the runner.
ScriptRunner::ScriptRunner(scene::GameSession& session, std::string file, std::ostream& err)
    : session_(session), file_(std::move(file)), err_(err) {}

Object* ScriptRunner::find(ink::World& world, const std::string& name) {
  const std::vector<std::string> parts = split(name);
  Object* firstActive = nullptr;
  Object* first = nullptr;
  everyObject(world, [&](Object& o) {
    // The walk cannot be ended early, so the remaining objects are passed over once an active
    // match is found. An inactive result therefore means that no match is active, and `holds`
    // relies on this for `inactive`.
    if (firstActive || !matches(o, parts)) return;
    if (!first) first = &o;
    if (o.activeInHierarchy()) firstActive = &o;
  });
  return firstActive ? firstActive : first;
}

Object* ScriptRunner::topScreen(ink::World& world) {
  std::vector<ink::Canvas*> canvases;
  everyObject(world, [&](Object& o) {
    // A canvas inside another is drawn, and searched, as part of the outer one.
    const bool nested = o.parent() && ink::canvasOf(*o.parent());
    if (auto* c = o.getComponent<ink::Canvas>(); c && c->enabled() && !nested && o.activeInHierarchy()) {
      canvases.push_back(c);
    }
  });
  // The stable sort keeps scene order among equal orders, and the search then runs from the back.
  // Canvases A, B and C with orders 0, 5 and 0 sort to A, C, B and are searched as B, C, A.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](ink::Canvas* a, ink::Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    if (Object* hit = topScreenBelow((*it)->object())) return hit;
  }
  return nullptr;
}

bool ScriptRunner::frame() {
  ink::Engine& engine = session_.engine();
  // Quitting is tested before the frame, so the frame in which the game asks to quit still returns
  // true and the next call returns false.
  if (engine.quitRequested()) return false;
  if (auto* headless = dynamic_cast<ink::HeadlessBackend*>(session_.backend())) {
    headless->frame();
  } else {
    engine.frame(ink::Engine::kVirtualFrame);
  }
  return true;
}

ink::RunningLocalClock& ScriptRunner::clock() {
  ink::Engine& engine = session_.engine();
  if (auto* running = dynamic_cast<ink::RunningLocalClock*>(&engine.localClock())) return *running;
  // The new clock takes over the time the old one shows, so the replacement itself causes no jump.
  auto running = std::make_unique<ink::RunningLocalClock>(engine.clock(), engine.localClock().now());
  // The reference is taken before the move, which leaves `running` empty; the clock itself stays
  // where it is on the heap.
  ink::RunningLocalClock& out = *running;
  engine.setLocalClock(std::move(running));
  return out;
}

int ScriptRunner::run(const std::vector<Command>& commands) {
  for (const Command& c : commands) {
    const std::string failure = runOne(c);
    if (!failure.empty()) {
      err_ << file_ << ":" << c.line << ": expected " << failure << "\n";
      return 1;
    }
  }
  return 0;
}

std::string ScriptRunner::runOne(const Command& c) {
  ink::Engine& engine = session_.engine();
  switch (c.op) {
    case Op::Wait: {
      // Rounding keeps a quotient just under a whole number from losing a frame. A wait shorter
      // than half a frame runs none.
      const long frames = std::lround(c.seconds / ink::Engine::kVirtualFrame);
      for (long i = 0; i < frames; ++i) {
        // The parser allows no wait after `quit`, but the game can also quit by itself, for
        // instance through a tapped button.
        if (!frame()) return kQuit;
      }
      return {};
    }
    case Op::WaitUntil: return waitUntil(c);
    case Op::Tap: return tap(c);
    case Op::Drag: return drag(c);
    case Op::Draw: return draw(c);
    case Op::Host:
      engine.world().postMessage(c.name, c.text, c.arg);
      return frame() ? std::string() : kQuit;
    case Op::Video:
    case Op::Network: return hostSimulator(c);
    // No frame runs after a clock change, so whatever the game does frame by frame sees the new
    // time only once a later command runs one.
    case Op::ClockSet: clock().set(c.when); return {};
    // The largest jump the parser allows is 3,162,240,000 seconds, more than 32 bits can hold with
    // a sign. The value is already whole, so the cast drops nothing.
    case Op::ClockJump: clock().advanceSeconds(static_cast<int64_t>(c.seconds)); return {};
    case Op::Expect: return expectState(c);
    case Op::ExpectText: return expectText(c);
    case Op::ExpectPref: return expectPref(c);
    case Op::ExpectScreen: {
      const Object* top = topScreen(engine.world());
      // `-` is also what a script writes to expect no screen, so one comparison covers both cases.
      const std::string got = top ? top->name() : "-";
      return got == c.name ? std::string() : "screen " + c.name + ", got " + got;
    }
    case Op::ExpectLog: return expectLog(c);
    case Op::Screenshot: return screenshot(c);
    case Op::Quit: session_.quit(); return {};
  }
  return {};
}

std::string ScriptRunner::waitUntil(const Command& c) {
  ink::World& world = session_.engine().world();
  const long frames = std::lround(c.seconds / ink::Engine::kVirtualFrame);
  // The state is checked before the first frame and again after the last: with two frames allowed
  // there are three checks. The object is searched for each time, as it may appear or vanish while
  // waiting.
  for (long i = 0;; ++i) {
    if (holds(find(world, c.name), c.state)) return {};
    // When the game quits the wait ends early, and the message reports the state found then, not
    // the quit.
    if (i >= frames || !frame()) break;
  }
  std::ostringstream within;
  within << c.seconds;
  return c.name + " " + script::stateName(c.state) + " within " + within.str() + " s, got " +
         describe(find(world, c.name), c.name, c.state);
}

std::string ScriptRunner::tap(const Command& c) {
  ink::Engine& engine = session_.engine();
  Object* target = tapTarget(engine.world(), c.name);
  if (!target) return "a visible UI element named " + c.name + " or a button running " + inQuotes(c.name) + ", got none";
  ink::Vec2 centre;
  if (std::string b = blocked(engine.world(), *target, centre); !b.empty()) return b;
  // Press and release fall in separate frames, so the game runs once with the finger down.
  // `target` is not used after the first of them, as that frame may destroy it.
  engine.input().pressAt(centre);
  if (!frame()) return kQuit;
  engine.input().release();
  // A click that quits the game (the host's exit) still counts as a tap that landed.
  frame();
  return {};
}

std::string ScriptRunner::drag(const Command& c) {
  ink::Engine& engine = session_.engine();
  Object* target = tapTarget(engine.world(), c.name);
  if (!target) return "a visible UI element named " + c.name + ", got none";
  ink::Vec2 from;
  if (std::string b = blocked(engine.world(), *target, from); !b.empty()) return b;
  const ink::Canvas* canvas = ink::canvasOf(*target);
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  // Design pixels have y up; the screen's y runs down.
  const ink::Vec2 to = from + ink::Vec2{c.delta.x * scale, -c.delta.y * scale};
  // With a scale of 2, `drag list 0,300` moves 600 screen pixels up, which makes 600 / 12 = 50
  // steps. A move of 0,0 still gets one step, which keeps the division below from being by zero.
  const int steps = std::max(1, static_cast<int>(std::ceil(ink::distance(from, to) / kDragStep)));
  engine.input().pressAt(from);
  if (!frame()) return kQuit;
  for (int i = 1; i <= steps; ++i) {
    // Each position is worked out from the start point, so rounding does not add up from step to
    // step.
    engine.input().moveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    if (!frame()) return kQuit;
  }
  engine.input().release();
  frame();
  return {};
}

std::string ScriptRunner::draw(const Command& c) {
  game::GameCentre* root = game::GameCentre::instance;
  auto* camera = root && root->mainCamera ? root->mainCamera->getComponent<ink::Camera>() : nullptr;
  if (!camera) return "a board camera to draw on, got none";
  const ink::Vec2 screen = session_.engine().screenSize();
  bool running = true;
  // The frame callback returns nothing and so cannot stop the stroke. `running` remembers the
  // first refusal instead: later calls run no frame, and the quit is reported once `playStroke`
  // returns.
  playStroke(
      session_.engine().input(), c.points, [&](ink::Vec2 w) { return camera->worldToScreen(w, screen); },
      [&] { running = running && frame(); });
  return running ? std::string() : kQuit;
}

std::string ScriptRunner::expectState(const Command& c) {
  const Object* o = find(session_.engine().world(), c.name);
  if (holds(o, c.state)) return {};
  return c.name + " " + script::stateName(c.state) + ", got " + describe(o, c.name, c.state);
}

std::string ScriptRunner::expectText(const Command& c) {
  Object* o = find(session_.engine().world(), c.name);
  if (!o) return c.name + " text " + inQuotes(c.text) + ", got no object named " + c.name;
  ink::Text* t = textOn(*o);
  if (!t) return c.name + " text " + inQuotes(c.text) + ", got no text on " + pathOf(o);
  return t->text == c.text ? std::string() : c.name + " text " + inQuotes(c.text) + ", got " + inQuotes(t->text);
}

std::string ScriptRunner::expectPref(const Command& c) {
  const ink::PrefsStore& prefs = session_.prefs();
  // An absent key reads as `-`, the sign a script uses to expect that nothing is stored.
  const std::string got = prefs.storedText(c.name).value_or("-");
  if (got == c.text) return {};
  auto shown = [](const std::string& v) { return v == "-" ? v : inQuotes(v); };
  return "pref " + c.name + " " + shown(c.text) + ", got " + shown(got);
}

std::string ScriptRunner::expectLog(const Command& c) {
  const auto& records = log_.records();
  // With `logSeen_` at 3 and a match in record 5, the next search starts at 6. Records 3 and 4 are
  // passed over for good, so a script has to name the lines in the order they were logged.
  const size_t from = logSeen_;
  for (size_t i = from; i < records.size(); ++i) {
    if (records[i].text.find(c.text) != std::string::npos) {
      // The next expect-log looks after this line, so lines can be expected in their order.
      logSeen_ = i + 1;
      return {};
    }
  }
  return "a log line containing " + inQuotes(c.text) + ", got none among " + std::to_string(records.size() - from) +
         " new lines";
}

std::string ScriptRunner::hostSimulator(const Command& c) {
  game::HostSim_SDK* sim = hostSim();
  if (!sim) return "the desktop host simulator (--host sim), got " + inQuotes(game::GameContext::host);
  if (c.op == Op::Network) {
    sim->network = c.on;
  } else {
    // `parseLine` lets only three words through, so the last branch is `fail`.
    sim->videoAnswer = c.text == "watch"  ? game::VideoAnswer::Watch
                       : c.text == "skip" ? game::VideoAnswer::Skip
                                          : game::VideoAnswer::Fail;
  }
  return {};
}

std::string ScriptRunner::screenshot(const Command& c) {
  ink::Backend* backend = session_.backend();
  if (!backend) return "a picture in " + c.name + ", got a session that draws nothing";
  return backend->savePng(c.name) ? std::string() : c.name + " written, got an error (see the log)";
}

int runScriptFile(const std::filesystem::path& file, scene::BootOptions options, std::ostream& err) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    err << "inkwall: cannot read the script " << file.string() << "\n";
    return 2;
  }
  std::ostringstream text;
  text << in.rdbuf();
  const script::Parsed parsed = script::parse(text.str());
  if (parsed.error) {
    err << file.string() << ":" << parsed.error->line << ": cannot parse " << inQuotes(parsed.error->text) << ": "
        << parsed.error->message << "\n";
    return 2;
  }
  // Every frame draws only when asked: screenshots draw afresh.
  options.drawOnlyLastFrame = true;
  scene::GameSession session(std::move(options));
  // Built before `start`, so that lines logged while the game starts can be matched by
  // `expect-log`.
  ScriptRunner runner(session, file.string(), err);
  // The clock runs on with game time from the script's first setting, or from now.
  const auto& cmds = parsed.commands;
  // The clock is in place before `start`, so the game already starts on the script's date. Only
  // the first command counts, though blank lines and comments may come before it. A leading `clock
  // +300` starts from the current time and jumps once `run` reaches it.
  const ink::LocalDateTime start =
      !cmds.empty() && cmds.front().op == Op::ClockSet ? cmds.front().when : ink::SystemLocalClock().now();
  session.engine().setLocalClock(std::make_unique<ink::RunningLocalClock>(session.engine().clock(), start));
  if (!session.start()) return 1;
  const int code = runner.run(cmds);
  // This is reached after a failed expectation too, and after a script that has its own `quit`.
  session.quit();
  return code;
}
