/*
 * Checks the World's frame loop and object tree, mostly through a Probe component that writes its
 * lifecycle calls into a journal for comparison with an expected list. frame() runs the three
 * phases of one frame: messages, then starts and updates, then destruction. Much of what is tested
 * is deferral: posted messages, starts, destruction and scene changes wait for a later phase, so
 * tests often look both before and after a frame. A journal is declared ahead of its World, so
 * it's still there while the World is torn down.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/Log.h"
#include "engine/core/World.h"

namespace {

using ink::Object;
using ink::Vec2;
using ink::Vec3;
using ink::World;

/// Records its lifecycle calls into a shared journal.
class Probe : public ink::Component {
 public:
  // The journal is borrowed, so several probes can write to one list; the label tells them apart.
  explicit Probe(std::vector<std::string>* journal, std::string label = "p") : journal_(journal), label_(std::move(label)) {}
  int value = 0;
  // Copy of `value` as awake() found it; stays -1 until awake() has run.
  int valueAtAwake = -1;
  // Optional hook, run after the update has been written down, so what it causes appears later in
  // the journal.
  std::function<void()> onUpdate;

 protected:
  void awake() override {
    valueAtAwake = value;
    journal_->push_back(label_ + ".awake");
  }
  void start() override { journal_->push_back(label_ + ".start"); }
  void update(float) override {
    journal_->push_back(label_ + ".update");
    if (onUpdate) onUpdate();
  }
  void onDestroy() override { journal_->push_back(label_ + ".destroy"); }
  // Returning false makes the World report the message as having no receiver. A null argument is
  // written as "-", the text "0" as "p.Ping(0)".
  bool onMessage(std::string_view method, const std::string* arg) override {
    if (method != "Ping") return false;
    journal_->push_back(label_ + ".Ping(" + (arg ? *arg : "-") + ")");
    return true;
  }

 private:
  std::vector<std::string>* journal_;
  std::string label_;
};

// Runs one 60 Hz frame in the order the tests rely on. Destruction comes last, so an object marked
// for it before the frame still updates once more.
void frame(World& w) {
  w.runMessages();
  w.runStartAndUpdate(1.0f / 60);
  w.runDestruction();
}

TEST(Object, WorldTransformComposesParentsAndInverts) {
  World w;
  Object* parent = w.createObject("parent");
  parent->setLocalPosition({2, 1});
  parent->setLocalRotation(90);
  parent->setLocalScale({2, 2, 1});
  Object* child = w.createObject("child", parent);
  child->setLocalPosition({1, 0});
  // Scale, then rotation, then offset: (1, 0) doubles to (2, 0), a quarter turn makes it (0, 2),
  // and adding (2, 1) gives (2, 3).
  Vec3 p = child->position();
  EXPECT_NEAR(p.x, 2, 1e-5);
  EXPECT_NEAR(p.y, 3, 1e-5);
  EXPECT_NEAR(child->rotation(), 90, 1e-4);
  // Setting a world position has to undo the parent's transform, so that reading it back gives the
  // same point.
  child->setPosition({0, 0, 7});
  Vec3 back = child->position();
  EXPECT_NEAR(back.x, 0, 1e-5);
  EXPECT_NEAR(back.y, 0, 1e-5);
  EXPECT_EQ(back.z, 7);
  child->setUp({1, 0});
  // Up is +y at rotation 0, so pointing it along +x is a clockwise quarter turn, given as -90 and
  // not 270.
  EXPECT_NEAR(child->rotation(), -90, 1e-4);
  EXPECT_NEAR(child->up().x, 1, 1e-5);
}

TEST(Object, ReparentKeepsWorldPoseWhenAsked) {
  World w;
  Object* a = w.createObject("a");
  a->setLocalPosition({5, 0});
  a->setLocalRotation(30);
  Object* b = w.createObject("b");
  b->setLocalPosition({1, 1});
  // By default the world pose is kept: the local values are recomputed against a parent at (5, 0)
  // turned by 30 degrees, and b still stands at (1, 1) unrotated.
  b->setParent(a);
  EXPECT_EQ(b->parent(), a);
  EXPECT_NEAR(b->position().x, 1, 1e-5);
  EXPECT_NEAR(b->position().y, 1, 1e-5);
  EXPECT_NEAR(b->rotation(), 0, 1e-4);
  b->setParent(nullptr, false);
  EXPECT_EQ(b->parent(), nullptr);
  // Without keeping the pose the local values stay, now relative to the top level.
  EXPECT_NEAR(b->position().x, b->localPosition().x, 1e-6);
}

TEST(Object, FindsChildrenByNamePathAndIndex) {
  World w;
  Object* root = w.createObject("root");
  Object* pic = w.createObject("pic", root);
  Object* mask = w.createObject("mask", pic);
  Object* xie = w.createObject("xie", mask);
  w.createObject("second", root);
  EXPECT_EQ(root->findChild("pic"), pic);
  EXPECT_EQ(root->find("pic/mask/xie"), xie);
  EXPECT_EQ(root->find("pic/nope"), nullptr);
  EXPECT_EQ(root->child(1)->name(), "second");
  ink::LogCapture log;
  // An index past the end gives null and a log line, which the capture has to be running to see.
  EXPECT_EQ(root->child(5), nullptr);
  EXPECT_TRUE(log.contains("has no child 5"));
}

TEST(World, LifecycleRunsInOrderAndAwakeSeesTemplateValues) {
  std::vector<std::string> j;
  World w;
  ink::Template t{"thing", [&](Object& root) {
                    auto* p = root.addComponent<Probe>(&j);
                    // Set after addComponent() has returned, yet awake() must see it:
                    // instantiate() holds awake() back until this function has finished.
                    p->value = 42;
                  }};
  Object* o = w.instantiate(t);
  EXPECT_EQ(o->name(), "thing");
  EXPECT_EQ(o->getComponent<Probe>()->valueAtAwake, 42);
  frame(w);
  frame(w);
  o->destroy();
  EXPECT_NE(w.findObject("thing"), nullptr) << "destruction waits for the end of the frame";
  frame(w);
  // Three updates for three frames, the last one after destroy() was called, but a single start.
  EXPECT_EQ(j, (std::vector<std::string>{"p.awake", "p.start", "p.update", "p.update", "p.update", "p.destroy"}));
  EXPECT_EQ(w.findObject("thing"), nullptr);
}

TEST(World, ObjectsCreatedDuringUpdateStartNextFrame) {
  std::vector<std::string> j;
  World w;
  Object* spawner = w.createObject("spawner");
  auto* p = spawner->addComponent<Probe>(&j, "a");
  p->onUpdate = [&] {
    if (!w.findObject("late")) w.createObject("late")->addComponent<Probe>(&j, "b");
  };
  frame(w);
  // awake() runs while the object is being built, inside a's update; start() has to wait for the
  // next frame.
  EXPECT_EQ(j, (std::vector<std::string>{"a.awake", "a.start", "a.update", "b.awake"}));
  frame(w);
  EXPECT_EQ(j.back(), "b.update");
}

TEST(World, InactiveObjectsNeitherStartNorUpdate) {
  std::vector<std::string> j;
  World w;
  Object* parent = w.createObject("parent");
  Object* child = w.createObject("child", parent);
  child->addComponent<Probe>(&j);
  parent->setActive(false);
  frame(w);
  // awake() ran when the probe was added, while its parent was still active.
  EXPECT_EQ(j, std::vector<std::string>{"p.awake"});
  EXPECT_EQ(w.findObject("child"), nullptr) << "find skips inactive objects";
  parent->setActive(true);
  frame(w);
  EXPECT_EQ(j.back(), "p.update");
}

// The start pass is skipped while nothing could have made a waiting component startable; each way
// one becomes startable, after idle frames and beside a wing-like object toggled every frame, must
// still start it on the next frame, and the components already running keep updating in order.
TEST(World, WaitingComponentsStartTheFrameAfterTheyBecomeStartable) {
  // `prepare` puts the probe in a state where it can't start, and `release` ends that state. In
  // the third way `hidden` stays inactive and the probe's object is moved out from under it.
  struct Way {
    const char* name;
    std::function<void(Object& hidden, Object& parked, Object& shown, ink::Component& probe)> prepare, release;
  };
  const std::vector<Way> ways = {
      {"ancestor activated", [](Object& h, Object&, Object&, ink::Component&) { h.setActive(false); },
       [](Object& h, Object&, Object&, ink::Component&) { h.setActive(true); }},
      {"component enabled", [](Object&, Object&, Object&, ink::Component& p) { p.setEnabled(false); },
       [](Object&, Object&, Object&, ink::Component& p) { p.setEnabled(true); }},
      {"moved under an active parent", [](Object& h, Object&, Object&, ink::Component&) { h.setActive(false); },
       [](Object&, Object& parked, Object& shown, ink::Component&) { parked.setParent(&shown); }},
  };
  for (const Way& way : ways) {
    std::vector<std::string> j;
    World w;
    Object* shown = w.createObject("shown");
    shown->addComponent<Probe>(&j, "a");
    Object* wing = w.createObject("wing", shown);
    wing->addComponent<Probe>(&j, "wing");
    Object* hidden = w.createObject("hidden");
    Object* parked = w.createObject("parked", hidden);
    auto* waiting = parked->addComponent<Probe>(&j, "b");
    way.prepare(*hidden, *parked, *shown, *waiting);
    for (int i = 0; i < 3; ++i) {
      frame(w);
      // Turns the wing off, on and off again after the three frames, so it's inactive at the end
      // and adds nothing to the expected journal.
      wing->setActive(i % 2 == 1);
    }
    j.clear();
    way.release(*hidden, *parked, *shown, *waiting);
    frame(w);
    // Starts come before updates within a frame, so b.start precedes a.update.
    EXPECT_EQ(j, (std::vector<std::string>{"b.start", "a.update", "b.update"})) << way.name;
  }
}

// Components that start late, beside ones whose update turns out empty and ones destroyed, still
// update in creation order: the world's update list is merged, not walked again, between compactions.
TEST(World, LateStartersUpdateInCreationOrderAmongRunningOnes) {
  struct Still : ink::Component {};
  std::vector<std::string> j;
  World w;
  Object* early = w.createObject("early");
  early->addComponent<Probe>(&j, "e");
  early->setActive(false);
  w.createObject("still")->addComponent<Still>();
  Object* mid = w.createObject("mid");
  mid->addComponent<Probe>(&j, "m");
  Object* later = w.createObject("later");
  later->addComponent<Probe>(&j, "l");
  later->setActive(false);
  w.createObject("last")->addComponent<Probe>(&j, "z");
  // The steps build on each other. e starts after m and z but was created first, so it updates
  // ahead of them; l was created between m and z and slots in there.
  const std::vector<std::pair<std::function<void()>, std::vector<std::string>>> steps = {
      {[] {}, {"m.start", "z.start", "m.update", "z.update"}},
      {[&] { early->setActive(true); }, {"e.start", "e.update", "m.update", "z.update"}},
      {[&] {
         w.createObject("still too")->addComponent<Still>();
         later->setActive(true);
       },
       {"l.start", "e.update", "m.update", "l.update", "z.update"}},
      // Destroyed at the end of the frame, so it updates once more.
      {[&] { w.destroy(mid); }, {"e.update", "m.update", "l.update", "z.update"}},
      {[] {}, {"e.update", "l.update", "z.update"}},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    steps[i].first();
    frame(w);
    // Adding probes and destroying m write entries too; dropping those leaves just the starts and
    // updates to compare.
    std::erase_if(j, [](const std::string& e) { return e.ends_with(".awake") || e.ends_with(".destroy"); });
    EXPECT_EQ(j, steps[i].second) << "step " << i;
    j.clear();
  }
}

// Each answer is asked for before the next change, so a stale remembered answer would show.
TEST(World, ActiveInHierarchyFollowsEveryChange) {
  World w;
  Object* top = w.createObject("top");
  Object* middle = w.createObject("middle", top);
  Object* leaf = w.createObject("leaf", middle);
  Object* elsewhere = w.createObject("elsewhere");
  struct Step {
    const char* what;
    std::function<void()> change;
    bool leafActive;
  };
  // The steps are cumulative: when leaf returns under middle, top is still inactive from the
  // second step.
  const Step steps[] = {
      {"all active", [] {}, true},
      {"top deactivated", [&] { top->setActive(false); }, false},
      {"leaf moved out from under top", [&] { leaf->setParent(elsewhere); }, true},
      {"its new parent deactivated", [&] { elsewhere->setActive(false); }, false},
      {"moved to the top level", [&] { leaf->setParent(nullptr); }, true},
      {"kept across scenes", [&] { w.dontDestroyOnLoad(leaf); }, true},
      {"moved back under inactive top", [&] { leaf->setParent(middle); }, false},
      {"top active again", [&] { top->setActive(true); }, true},
      {"itself deactivated", [&] { leaf->setActive(false); }, false},
  };
  for (const Step& step : steps) {
    step.change();
    EXPECT_EQ(leaf->activeInHierarchy(), step.leafActive) << step.what;
    // middle isn't moved or switched itself, so its answer depends on top alone.
    EXPECT_EQ(middle->activeInHierarchy(), top->activeSelf()) << step.what;
  }
}

TEST(World, DestroyingAComponentKeepsItsObject) {
  std::vector<std::string> j;
  World w;
  Object* o = w.createObject("o");
  auto* p = o->addComponent<Probe>(&j);
  ink::Ref<Probe> ref(p);
  p->destroySelf();
  // The lookup stops finding the component at once, before a frame has run.
  EXPECT_EQ(o->getComponent<Probe>(), nullptr);
  frame(w);
  EXPECT_FALSE(ref.valid());
  EXPECT_EQ(w.findObject("o"), o);
  EXPECT_EQ(j.back(), "p.destroy");
}

TEST(World, HandlesToDestroyedObjectsGoDead) {
  World w;
  Object* parent = w.createObject("parent");
  Object* child = w.createObject("child", parent);
  Object* sibling = w.createObject("sibling");
  ink::Ref<Object> refParent(parent), refChild(child);
  parent->destroy();
  parent->destroy();
  // Until the frame ends only the parent is marked; its subtree reads as going with it.
  EXPECT_FALSE(child->destroyPending());
  EXPECT_TRUE(child->destroyPendingInHierarchy());
  EXPECT_FALSE(sibling->destroyPendingInHierarchy());
  frame(w);
  EXPECT_FALSE(refParent.valid());
  EXPECT_FALSE(refChild.valid());
  EXPECT_EQ(refChild.get(), nullptr);
  EXPECT_EQ(w.objectCount(), 1u);
}

TEST(World, KeptObjectsSurviveSceneChanges) {
  World w;
  w.registerScene("A", [](World& world) { world.createObject("fromA"); });
  w.registerScene("B", [](World& world) { world.createObject("fromB"); });
  w.loadSceneNow("A");
  Object* kept = w.createObject("Platform");
  w.dontDestroyOnLoad(kept);
  auto load = w.loadSceneAsync("B");
  // Holds the load at 0.9, so scene A stays in place through the next two frames, until this is
  // set to true.
  load->allowSceneActivation = false;
  frame(w);
  frame(w);
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  EXPECT_FALSE(load->isDone);
  EXPECT_NE(w.findObject("fromA"), nullptr);
  load->allowSceneActivation = true;
  frame(w);
  EXPECT_TRUE(load->isDone);
  EXPECT_EQ(w.activeScene(), "B");
  EXPECT_EQ(w.findObject("fromA"), nullptr);
  EXPECT_NE(w.findObject("fromB"), nullptr);
  EXPECT_EQ(w.findObject("Platform"), kept);
}

TEST(World, MessagesAreDeliveredByNameNextFrameAndUnknownOnesDropped) {
  std::vector<std::string> j;
  World w;
  w.createObject("Platform")->addComponent<Probe>(&j);
  w.postMessage("Platform", "Ping", std::string("0"));
  w.postMessage("Platform", "Pong");
  w.postMessage("Nobody", "Ping");
  // The one entry is the probe's awake(); posting alone delivers nothing.
  EXPECT_EQ(j.size(), 1u);
  ink::LogCapture log;
  frame(w);
  EXPECT_NE(std::find(j.begin(), j.end(), "p.Ping(0)"), j.end());
  // Here the object exists but its probe returns false for Pong; below there's no object of that
  // name. Both end in the same kind of log line.
  EXPECT_TRUE(log.contains("no receiver for Pong on \"Platform\""));
  EXPECT_TRUE(log.contains("no receiver for Ping on \"Nobody\""));
}

}  // namespace

namespace {

// Picks the delivered pings out of a journal, in order, leaving out lifecycle entries.
std::vector<std::string> pings(const std::vector<std::string>& journal) {
  std::vector<std::string> out;
  for (const auto& entry : journal) {
    if (entry.find(".Ping(") != std::string::npos) out.push_back(entry);
  }
  return out;
}

TEST(World, MessagesPostedFromOtherThreadsArriveOnTheNextFrameInPostOrderPerThread) {
  std::vector<std::string> j;
  World w;
  w.createObject("Platform")->addComponent<Probe>(&j);
  std::vector<std::thread> posters;
  for (int t = 0; t < 4; ++t) {
    posters.emplace_back([&w, t] {
      // The text encodes both sender and sequence: 2017 is message 17 of thread 2. An index below
      // 1000 keeps the two apart.
      for (int i = 0; i < 250; ++i) w.postMessage("Platform", "Ping", std::to_string(t * 1000 + i));
    });
  }
  for (auto& p : posters) p.join();
  EXPECT_TRUE(pings(j).empty());
  frame(w);
  j = pings(j);
  // 4 threads times 250 messages. Together with the strict order check below, none may be lost or
  // doubled.
  ASSERT_EQ(j.size(), 1000u);
  // Each thread's own messages keep their order.
  std::vector<int> last(4, -1);
  for (const auto& entry : j) {
    // std::stoi stops at the closing bracket, so just the front of the entry has to be cut off.
    int n = std::stoi(entry.substr(std::string("p.Ping(").size()));
    EXPECT_GT(n % 1000, last[n / 1000]);
    last[n / 1000] = n % 1000;
  }
}

TEST(World, AnAsynchronousLoadRunsItsPreloadOneStepAFrameAndReportsTheShareDone) {
  World w;
  std::vector<int> ran;
  w.registerScene("B", [&](World& world) {
    // 0 marks the scene's own builder, which must run after the four preload steps.
    ran.push_back(0);
    world.createObject("fromB");
  });
  w.registerScenePreload("B", {[&] { ran.push_back(1); }, [&] { ran.push_back(2); }, [&] { ran.push_back(3); },
                               [&] { ran.push_back(4); }});
  auto load = w.loadSceneAsync("B");
  load->allowSceneActivation = false;
  std::vector<float> seen;
  for (int i = 0; i < 5; ++i) {
    frame(w);
    seen.push_back(load->progress);
  }
  // Preloading accounts for the first 0.9 of the progress: one of four steps done gives 0.9 * 1/4
  // = 0.225. The fifth frame has no step left and waits at 0.9.
  const float want[] = {0.225f, 0.45f, 0.675f, 0.9f, 0.9f};
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_FLOAT_EQ(seen[i], want[i]) << "frame " << i + 1;
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
  load->allowSceneActivation = true;
  frame(w);
  EXPECT_TRUE(load->isDone);
  EXPECT_EQ(ran.back(), 0);
}

TEST(World, MessageFilterDropsWhatItRefusesBeforeDelivery) {
  std::vector<std::string> j;
  World w;
  w.createObject("Platform")->addComponent<Probe>(&j);
  std::vector<std::string> refused;
  w.setMessageFilter([&](const std::string& target, const std::string& method, const std::optional<std::string>&) {
    // true lets a message through, false drops it.
    if (method == "Ping") return true;
    refused.push_back(target + "." + method);
    return false;
  });
  w.postMessage("Platform", "Ping", std::string("0"));
  w.postMessage("Platform", "Pong");
  frame(w);
  EXPECT_EQ(pings(j), std::vector<std::string>{"p.Ping(0)"});
  EXPECT_EQ(refused, std::vector<std::string>{"Platform.Pong"});
}

}  // namespace
