/*
 * Exercises the static event table: storing, removing and broadcasting listeners under one key,
 * and the errors raised when a call's parameter types disagree with those already stored. The
 * table outlives a single test, so the fixture empties it before and after each one and zeroes the
 * run counter shared by the free-function listeners. Tests issue calls in a fixed order, then read
 * the key, the listener count or a recorded effect to see what stayed stored and what ran. Error
 * cases compare the full message, so a change of wording or of a type name there must be mirrored
 * here.
 */
#include "game/services/EventCenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using game::CallBack;
using game::CallBack1;
using game::EventCenter;
using game::EventType;

// The tests share this key, and its name DrawOver is spelled out inside the expected error texts,
// so choosing another key means editing those strings too.
constexpr EventType kKey = EventType::DrawOver;

// Plain function listeners cannot capture, so they count through a global. Both functions raise
// the same number: it tells how many runs happened, not which listener ran.
int gDrawRuns = 0;
void onDraw() { ++gDrawRuns; }
void onDrawToo() { ++gDrawRuns; }

// Receiver for member-function listeners; a bound target is matched by the object together with
// the method.
struct Counter {
  int runs = 0;
  void hit() { ++runs; }
  void add(int amount) { runs += amount; }
};

// Message of the EventCenterError thrown by `action`, so a test can compare the full text.
std::string errorOf(const std::function<void()>& action) {
  // Only EventCenterError is turned into text. Another exception type leaves this function and
  // fails the calling test.
  try {
    action();
  } catch (const game::EventCenterError& error) {
    return error.what();
  }
  // Differs from all the expected messages, so a call that fails to throw shows up as a readable
  // mismatch.
  return "(no EventCenterError)";
}

class EventCenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EventCenter::resetForTests();
    gDrawRuns = 0;
  }
  void TearDown() override { EventCenter::resetForTests(); }
};

TEST_F(EventCenterTest, BroadcastWithoutListenersDoesNothing) {
  EXPECT_NO_THROW(EventCenter::Broadcast(kKey));
  // With nothing stored there is no kind to disagree with, so different argument lists all pass
  // for the same key.
  EXPECT_NO_THROW(EventCenter::Broadcast<int>(kKey, 1));
  // The extra parentheses keep the commas of the template arguments from splitting the macro's
  // argument.
  EXPECT_NO_THROW((EventCenter::Broadcast<int, std::string, bool>(kKey, 1, "x", true)));
  // Broadcasting must not create an entry for the key as a side effect.
  EXPECT_FALSE(EventCenter::hasKey(kKey));
}

TEST_F(EventCenterTest, RemovingTheOnlyListenerDropsTheKey) {
  EventCenter::AddListener(kKey, &onDraw);
  EXPECT_TRUE(EventCenter::hasKey(kKey));
  EXPECT_EQ(EventCenter::listenerCount(kKey), 1U);

  EventCenter::RemoveListener(kKey, &onDraw);
  EXPECT_FALSE(EventCenter::hasKey(kKey));
  // The key went away with its last listener, so a second removal is an error. While the key still
  // exists, removing an unknown target of the right kind is silently accepted.
  EXPECT_EQ(errorOf([] { EventCenter::RemoveListener(kKey, &onDraw); }), "移除监听错误：没有事件码DrawOver");
}

TEST_F(EventCenterTest, AddingAnotherKindThrowsAndKeepsTheStoredListeners) {
  EventCenter::AddListener(kKey, &onDraw);
  EventCenter::AddListener(kKey, &onDrawToo);
  Counter counter;

  // One key holds one kind of listener. The stored kind takes no arguments, so a listener taking
  // an int is refused, and the message names the stored kind first.
  EXPECT_EQ(errorOf([&] { EventCenter::AddListener<int>(kKey, CallBack1<int>::Target::bind(&counter, &Counter::add)); }),
            "尝试为事件DrawOver添加不同类型的委托，当前事件所对应的委托是CallBack,要添加的委托类型为CallBack<int>");
  EXPECT_EQ(EventCenter::listenerCount(kKey), 2U);
  EventCenter::Broadcast(kKey);
  // Both earlier listeners survived the refused add: one run from each gives 2.
  EXPECT_EQ(gDrawRuns, 2);
}

TEST_F(EventCenterTest, KindMismatchMessagesNameBothKinds) {
  // A generic variadic lambda accepts whatever arguments it gets, so one callable serves for each
  // signature below.
  const auto noop = [](auto&&...) {};
  struct Case {
    std::function<void()> addFirst;
    std::function<void()> addOther;
    std::string message;
  };
  const std::vector<Case> cases = {
      {[&] { EventCenter::AddListener<int>(kKey, CallBack1<int>::Target::fn(noop)); },
       [&] { EventCenter::AddListener<int, std::string>(kKey, game::CallBack2<int, std::string>::Target::fn(noop)); },
       "尝试为事件DrawOver添加不同类型的委托，当前事件所对应的委托是CallBack<int>,要添加的委托类型为CallBack<int,string>"},
      {[&] {
         EventCenter::AddListener<std::string, float, bool>(
             kKey, game::CallBack3<std::string, float, bool>::Target::fn(noop));
       },
       [&] { EventCenter::AddListener(kKey, CallBack::Target::fn(noop)); },
       "尝试为事件DrawOver添加不同类型的委托，当前事件所对应的委托是CallBack<string,float,bool>,要添加的委托类型为CallBack"},
      {[&] { EventCenter::AddListener<int>(kKey, CallBack1<int>::Target::fn(noop)); },
       [&] { EventCenter::AddListener<float>(kKey, CallBack1<float>::Target::fn(noop)); },
       "尝试为事件DrawOver添加不同类型的委托，当前事件所对应的委托是CallBack<int>,要添加的委托类型为CallBack<float>"},
  };
  for (const Case& c : cases) {
    // The cases share one key. Without this reset the int listener left by the first case would
    // make the second case's addFirst throw.
    EventCenter::resetForTests();
    c.addFirst();
    EXPECT_EQ(errorOf(c.addOther), c.message);
    EXPECT_EQ(EventCenter::listenerCount(kKey), 1U) << c.message;
  }
}

TEST_F(EventCenterTest, RemoveOfAnotherKindThrowsAndAbsentTargetChangesNothing) {
  EventCenter::AddListener(kKey, &onDraw);

  // This target was never added, yet the call throws instead of doing nothing: a wrong kind is
  // reported whether or not the target is present.
  EXPECT_EQ(errorOf([] { EventCenter::RemoveListener<bool>(kKey, CallBack1<bool>::Target::fn([](bool) {})); }),
            "溢出监听错误：尝试为事件DrawOver移除不同类型的委托，当前委托类型为CallBack，要移除的委托类型为CallBack<bool>");
  EXPECT_EQ(EventCenter::listenerCount(kKey), 1U);

  // Same kind but not in the list, so nothing is removed and nothing is thrown.
  EXPECT_NO_THROW(EventCenter::RemoveListener(kKey, &onDrawToo));
  EXPECT_EQ(EventCenter::listenerCount(kKey), 1U);
  EventCenter::Broadcast(kKey);
  EXPECT_EQ(gDrawRuns, 1);
}

TEST_F(EventCenterTest, FailedAddLeavesTheTableAsItWas) {
  // A null target is rejected before the key is created, so no empty entry is left behind.
  EXPECT_THROW(EventCenter::AddListener(kKey, CallBack::Target(nullptr)), std::invalid_argument);
  EXPECT_FALSE(EventCenter::hasKey(kKey));

  EventCenter::AddListener(kKey, &onDraw);
  // An empty callable is rejected as well, here with one listener already stored, which must stay
  // the only one.
  EXPECT_THROW(EventCenter::AddListener(kKey, CallBack::Target::fn({})), std::invalid_argument);
  EXPECT_EQ(EventCenter::listenerCount(kKey), 1U);
}

// Listeners are not deduplicated: each add stores another entry, and each removal takes out one.
TEST_F(EventCenterTest, ListenerAddedTwiceRunsTwiceAndRemovesOneAtATime) {
  EventCenter::AddListener(kKey, &onDraw);
  EventCenter::AddListener(kKey, &onDraw);
  EventCenter::Broadcast(kKey);
  EXPECT_EQ(gDrawRuns, 2);

  EventCenter::RemoveListener(kKey, &onDraw);
  EXPECT_TRUE(EventCenter::hasKey(kKey));
  // Zeroed so that the next broadcast counts alone: two entries minus one removed leaves a single
  // run.
  gDrawRuns = 0;
  EventCenter::Broadcast(kKey);
  EXPECT_EQ(gDrawRuns, 1);
}

TEST_F(EventCenterTest, MemberListenersOnDifferentObjectsAreRemovedIndependently) {
  Counter first;
  Counter second;
  EventCenter::AddListener(kKey, CallBack::Target::bind(&first, &Counter::hit));
  EventCenter::AddListener(kKey, CallBack::Target::bind(&second, &Counter::hit));

  // The target is built anew rather than kept from the add. It still matches, because it names the
  // same object and method; the same method on `second` is left alone.
  EventCenter::RemoveListener(kKey, CallBack::Target::bind(&first, &Counter::hit));
  EventCenter::Broadcast(kKey);
  EXPECT_EQ(first.runs, 0);
  EXPECT_EQ(second.runs, 1);
}

TEST_F(EventCenterTest, ListenerChangesDuringBroadcastWaitForTheNextOne) {
  std::vector<std::string> trace;
  int owner = 0;
  // A keyed target is identified by its owner and name, not by its callable. That is why the
  // removal of "b" below can pass a target with no callable at all.
  const auto keyed = [&](const char* name) {
    return CallBack::Target::keyed(&owner, name, [&trace, name] { trace.push_back(name); });
  };
  // "edit" removes "b" and adds "c" each time it runs.
  EventCenter::AddListener(kKey, CallBack::Target::keyed(&owner, "edit", [&] {
                             trace.push_back("edit");
                             EventCenter::RemoveListener(kKey, CallBack::Target::keyed(&owner, "b"));
                             EventCenter::AddListener(kKey, keyed("c"));
                           }));
  EventCenter::AddListener(kKey, keyed("b"));

  // The broadcast works from the list as it stood at the start: "b" still runs although "edit" has
  // just removed it, and "c" is stored but waits.
  EventCenter::Broadcast(kKey);
  EXPECT_EQ(trace, (std::vector<std::string>{"edit", "b"}));
  trace.clear();
  // Now the list starts as "edit", "c". During this run "edit" finds no "b" to remove and adds a
  // second "c", which again does not run until a later broadcast, so "c" appears once.
  EventCenter::Broadcast(kKey);
  EXPECT_EQ(trace, (std::vector<std::string>{"edit", "c"}));
}

TEST_F(EventCenterTest, ListenerRemovingItselfDropsTheKeyMidBroadcast) {
  int runs = 0;
  // The counter is raised after the removal, so the running callable and its capture have to stay
  // alive even though the table no longer holds them.
  EventCenter::AddListener(kKey, CallBack::Target::keyed(&runs, 0, [&runs] {
                             EventCenter::RemoveListener(kKey, CallBack::Target::keyed(&runs, 0));
                             ++runs;
                           }));
  EventCenter::Broadcast(kKey);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(EventCenter::hasKey(kKey));
}

TEST_F(EventCenterTest, BroadcastOfAnotherKindThrowsWithoutRunningListeners) {
  EventCenter::AddListener(kKey, &onDraw);
  const std::string message = "广播事件错误：事件DrawOver对应委托具有不同的类型";
  EXPECT_EQ(errorOf([] { EventCenter::Broadcast<int>(kKey, 1); }), message);
  // The broadcast error does not name the kinds, so one and two int arguments give the same text.
  EXPECT_EQ(errorOf([] { EventCenter::Broadcast<int, int>(kKey, 1, 2); }), message);
  EXPECT_EQ(gDrawRuns, 0);
}

TEST_F(EventCenterTest, ArgumentsReachListenersOfEachArity) {
  Counter counter;
  EventCenter::AddListener<int>(kKey, CallBack1<int>::Target::bind(&counter, &Counter::add));
  // The argument type is deduced as int here, which matches the stored kind.
  EventCenter::Broadcast(kKey, 5);
  EXPECT_EQ(counter.runs, 5);
  EventCenter::RemoveListener<int>(kKey, CallBack1<int>::Target::bind(&counter, &Counter::add));
  // The key must be empty before the next signature is tried, since a leftover int listener would
  // make the following add throw.
  EXPECT_FALSE(EventCenter::hasKey(kKey));

  std::string seen;
  using Pair = game::CallBack2<std::string, float>;
  // Kept in a variable so that the very same target can be passed to both the add and the removal.
  const Pair::Target pair = Pair::Target::fn([&](std::string s, float f) { seen = s + std::to_string(static_cast<int>(f)); });
  EventCenter::AddListener<std::string, float>(kKey, pair);
  // The types are written out because a string literal would not be deduced as std::string and the
  // kinds would then differ.
  EventCenter::Broadcast<std::string, float>(kKey, "ink", 2.0F);
  EXPECT_EQ(seen, "ink2");
  EventCenter::RemoveListener<std::string, float>(kKey, pair);

  using Triple = game::CallBack3<int, std::string, bool>;
  const Triple::Target triple = Triple::Target::fn([&](int n, std::string s, bool b) {
    seen = std::to_string(n) + s + (b ? "yes" : "no");
  });
  EventCenter::AddListener<int, std::string, bool>(kKey, triple);
  EventCenter::Broadcast<int, std::string, bool>(kKey, 3, "x", true);
  // Arguments arrive in order: 3, then "x", then true shown as "yes".
  EXPECT_EQ(seen, "3xyes");
  EventCenter::RemoveListener<int, std::string, bool>(kKey, triple);
  EXPECT_FALSE(EventCenter::hasKey(kKey));
}

}  // namespace
