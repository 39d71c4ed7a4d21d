/*
 * Checks ink::Delegate, an ordered list of call targets that can be free functions, bound methods,
 * keyed callables or plain callables. Targets append words to a Trace passed by reference, so
 * comparing vectors shows which ran, how often and in what order. The tests move from calling and
 * passing arguments to removal and equality, which both rest on a target's identity, and end with
 * targets that change or destroy the list while it is running.
 */
#include "engine/core/Delegate.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Trace = std::vector<std::string>;
using Traced = ink::Delegate<Trace&>;

void pushA(Trace& trace) { trace.push_back("a"); }
void pushB(Trace& trace) { trace.push_back("b"); }

// Two methods of one signature and a name per instance let the tests vary the object and the
// method separately.
struct Recorder {
  std::string name;
  void push(Trace& trace) { trace.push_back(name); }
  void pushTwice(Trace& trace) {
    trace.push_back(name);
    trace.push_back(name);
  }
};

// Takes the delegate as const, so running it must not need a mutable list.
Trace run(const Traced& delegate) {
  Trace trace;
  delegate(trace);
  return trace;
}

TEST(DelegateTest, RunsEveryKindOfTargetInOrderAdded) {
  Recorder recorder{"member"};
  Traced delegate;
  // Starts with b and ends with a, so an order sorted by name or grouped by kind of target would
  // show.
  delegate += &pushB;
  delegate += Traced::Target::bind(&recorder, &Recorder::push);
  delegate += Traced::Target::keyed(&recorder, "k", [](Trace& t) { t.push_back("keyed"); });
  delegate += Traced::Target::fn([](Trace& t) { t.push_back("plain"); });
  delegate += &pushA;

  EXPECT_EQ(run(delegate), (Trace{"b", "member", "keyed", "plain", "a"}));
}

TEST(DelegateTest, EveryTargetReceivesTheSameArguments) {
  // A by-value string moved into the first target would reach the second one empty.
  std::vector<std::string> seen;
  ink::Delegate<int, std::string> delegate;
  for (int i = 0; i < 2; ++i) {
    delegate += ink::Delegate<int, std::string>::Target::fn(
        [&seen](int n, std::string text) { seen.push_back(std::to_string(n) + std::move(text)); });
  }
  delegate(7, std::string("seven"));
  EXPECT_EQ(seen, (std::vector<std::string>{"7seven", "7seven"}));
}

TEST(DelegateTest, EmptyAndSetAreDistinguishable) {
  Traced delegate;
  EXPECT_TRUE(delegate.empty());
  EXPECT_FALSE(delegate);
  EXPECT_EQ(delegate.size(), 0U);
  // Running an empty delegate does nothing and does not throw.
  EXPECT_TRUE(run(delegate).empty());

  delegate += &pushA;
  EXPECT_FALSE(delegate.empty());
  EXPECT_TRUE(delegate);

  delegate -= &pushA;
  EXPECT_TRUE(delegate.empty());

  delegate += &pushA;
  delegate += &pushB;
  delegate.clear();
  EXPECT_TRUE(delegate.empty());
  EXPECT_EQ(delegate, Traced{});
}

TEST(DelegateTest, RemovalTakesOutTheLastEqualTarget) {
  Traced delegate;
  delegate += &pushA;
  delegate += &pushB;
  delegate += &pushA;

  EXPECT_EQ(run(delegate), (Trace{"a", "b", "a"}));
  // Takes out the a at index 2. Removing the first match instead would leave b, a.
  EXPECT_TRUE(delegate.remove(&pushA));
  EXPECT_EQ(run(delegate), (Trace{"a", "b"}));

  Traced expected;
  expected += &pushA;
  expected += &pushB;
  EXPECT_EQ(delegate, expected);
}

TEST(DelegateTest, RemovingAnAbsentTargetChangesNothing) {
  Recorder one{"one"};
  Recorder two{"two"};
  Traced delegate;
  delegate += &pushA;
  delegate += Traced::Target::bind(&one, &Recorder::push);
  // A copy to compare with after the failed removals.
  const Traced before = delegate;

  EXPECT_FALSE(delegate.remove(&pushB));
  // Same method as the stored target but another object, so it does not match.
  EXPECT_FALSE(delegate.remove(Traced::Target::bind(&two, &Recorder::push)));
  EXPECT_FALSE(delegate.remove(Traced::Target::fn([](Trace&) {})));
  EXPECT_EQ(delegate, before);
  EXPECT_EQ(run(delegate), (Trace{"a", "one"}));
}

TEST(DelegateTest, DelegatesCompareTargetsInOrder) {
  Traced ab;
  ab += &pushA;
  ab += &pushB;
  Traced ba;
  ba += &pushB;
  ba += &pushA;
  Traced abCopy = ab;

  EXPECT_EQ(ab, abCopy);
  EXPECT_NE(ab, ba);
  // Also shows that copies are independent: if the two shared a list, this would change `ab` as
  // well and they would still be equal.
  abCopy += &pushB;
  EXPECT_NE(ab, abCopy);
}

TEST(DelegateTest, TargetIdentityDecidesEquality) {
  using Target = Traced::Target;
  Recorder one{"one"};
  Recorder two{"two"};
  const auto lambda = [](Trace&) {};
  // Each call to fn makes a new identity, which copies of the target carry along. That is why
  // `plain` equals itself while two targets made from one lambda differ.
  const Target plain = Target::fn(lambda);
  int ownerA = 0;
  int ownerB = 0;

  struct Case {
    const char* what;
    Target lhs;
    Target rhs;
    bool equal;
  };
  // Keyed targets compare by owner and key alone; the callable takes no part, so a key without one
  // equals the full target. A number and a name are different keys even when they read alike, as
  // with 1 and "1".
  const Case cases[] = {
      {"same free function", &pushA, &pushA, true},
      {"other free function", &pushA, &pushB, false},
      {"same object and method", Target::bind(&one, &Recorder::push), Target::bind(&one, &Recorder::push), true},
      {"other object", Target::bind(&one, &Recorder::push), Target::bind(&two, &Recorder::push), false},
      {"other method", Target::bind(&one, &Recorder::push), Target::bind(&one, &Recorder::pushTwice), false},
      {"same owner and name", Target::keyed(&ownerA, "x", lambda), Target::keyed(&ownerA, "x"), true},
      {"same owner and slot", Target::keyed(&ownerA, 1, lambda), Target::keyed(&ownerA, 1), true},
      {"other name", Target::keyed(&ownerA, "x", lambda), Target::keyed(&ownerA, "y", lambda), false},
      {"slot versus name", Target::keyed(&ownerA, 1, lambda), Target::keyed(&ownerA, "1", lambda), false},
      {"other owner", Target::keyed(&ownerA, "x", lambda), Target::keyed(&ownerB, "x", lambda), false},
      {"copy of a plain target", plain, plain, true},
      {"plain targets from one lambda", Target::fn(lambda), Target::fn(lambda), false},
      {"free versus keyed", &pushA, Target::keyed(nullptr, 0, &pushA), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.lhs == c.rhs, c.equal) << c.what;
  }
}

TEST(DelegateTest, KeyOnlyTargetRemovesTheKeyedLambda) {
  int owner = 0;
  Traced delegate;
  delegate += Traced::Target::keyed(&owner, "hit", [](Trace& t) { t.push_back("hit"); });
  delegate += &pushA;

  // Lambdas can't be compared, so the owner and key stand in for the one that was added.
  delegate -= Traced::Target::keyed(&owner, "hit");
  EXPECT_EQ(run(delegate), (Trace{"a"}));
}

TEST(DelegateTest, AddRefusesTargetsWithNothingToCall) {
  using Target = Traced::Target;
  Recorder* nobody = nullptr;
  int owner = 0;
  // A null function, an empty callable, a key without a callable, and a method bound to a null
  // object. The key-only form still serves for comparing and removing.
  const Target empties[] = {Target(nullptr), Target::fn({}), Target::keyed(&owner, "k"),
                            Target::bind(nobody, &Recorder::push)};
  Traced delegate;
  for (const Target& target : empties) {
    // Refused when added, so the mistake surfaces there and not at a later call.
    EXPECT_THROW(delegate.add(target), std::invalid_argument);
  }
  EXPECT_TRUE(delegate.empty());
}

TEST(DelegateTest, InvokeRunsASnapshotOfTheList) {
  Traced delegate;
  const Traced::Target addsB = Traced::Target::fn([&delegate](Trace& t) {
    t.push_back("adds b");
    // Changes the list while it is being run, which would disturb a loop that walked the live
    // list.
    delegate += &pushB;
  });
  const Traced::Target removesA = Traced::Target::fn([&delegate](Trace& t) {
    t.push_back("removes a");
    delegate -= &pushA;
  });
  delegate += addsB;
  delegate += removesA;
  delegate += &pushA;

  // Added b waits for the next run; removed a still runs this time.
  EXPECT_EQ(run(delegate), (Trace{"adds b", "removes a", "a"}));
  // This run queues another b for the one after it, and its removal of a finds nothing left to
  // remove.
  EXPECT_EQ(run(delegate), (Trace{"adds b", "removes a", "b"}));
}

TEST(DelegateTest, TargetMayDestroyTheDelegateItRunsFrom) {
  auto owned = std::make_unique<Traced>();
  *owned += Traced::Target::fn([&owned](Trace& t) {
    t.push_back("reset");
    // Destroys the delegate while one of its own lambdas is executing. The run has to keep the
    // targets alive by itself, both to finish this lambda and to reach pushA.
    owned.reset();
  });
  *owned += &pushA;

  Trace trace;
  // The call goes through a raw pointer because `owned` becomes null partway through. The pointer
  // dangles afterwards and must not be used again.
  const Traced* raw = owned.get();
  raw->invoke(trace);
  EXPECT_EQ(trace, (Trace{"reset", "a"}));
  EXPECT_EQ(owned, nullptr);
}

TEST(DelegateTest, TypeNameSpellsArguments) {
  EXPECT_EQ(ink::Delegate<>::typeName(), "Delegate<>");
  // Names drop the std:: prefix but keep const and the reference, with no space after the comma.
  EXPECT_EQ((ink::Delegate<int, std::string>::typeName()), "Delegate<int,string>");
  EXPECT_EQ((ink::Delegate<const std::string&, float, bool>::typeName()), "Delegate<const string&,float,bool>");
}

}  // namespace
