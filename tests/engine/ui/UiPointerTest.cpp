#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace ink::testing {
namespace {

class UiPointer : public UiTest {
 protected:
  /// A button with a picture that counts its clicks in `clicks[name]`.
  Button* button(const std::string& name, Vec2 position, Vec2 size = {100, 100}, Object* parent = nullptr) {
    RectTransform* rt = element(name, size, position, parent);
    rt->object().addComponent<Image>();
    auto* b = rt->object().addComponent<Button>();
    b->onClick += Delegate<>::Target::fn([this, name] { ++clicks[name]; });
    return b;
  }

  std::map<std::string, int> clicks;
};

TEST_F(UiPointer, HitTestFindsTheTopMostElementThatTakesTouches) {
  RectTransform* screen = element("screen", {});
  screen->stretch();
  RectTransform* back = element("back", {300, 300}, {}, &screen->object());
  back->object().addComponent<Image>();
  RectTransform* badge = element("badge", {20, 20}, {120, 0}, &back->object());
  badge->object().addComponent<Image>();
  RectTransform* front = element("front", {100, 100}, {}, &screen->object());
  auto* frontImage = front->object().addComponent<Image>();
  RectTransform* label = element("label", {200, 50}, {0, 250}, &screen->object());
  label->object().addComponent<Text>();

  // Later siblings lie over earlier ones, children over their parent.
  EXPECT_EQ(raycastUi(world, screenOf({0, 0})), &front->object());
  EXPECT_EQ(raycastUi(world, screenOf({120, 0})), &badge->object());
  EXPECT_EQ(raycastUi(world, screenOf({100, 100})), &back->object());
  EXPECT_FALSE(isPointerOverUi(world, screenOf({200, 0})));
  // Labels do not take touches by default.
  EXPECT_FALSE(isPointerOverUi(world, screenOf({0, 250})));

  struct Case {
    const char* name;
    std::function<void(bool)> hide;
  };
  const Case cases[] = {
      {"inactive", [&](bool on) { front->object().setActive(!on); }},
      {"raycast target off", [&](bool on) { frontImage->raycastTarget = !on; }},
      {"image disabled", [&](bool on) { frontImage->setEnabled(!on); }},
      {"scaled to nothing",
       [&](bool on) {
         front->object().setLocalScale(on ? Vec3{0, 0, 1} : Vec3{1, 1, 1});
       }},
      {"group not taking touches",
       [&](bool on) {
         auto* g = front->object().getComponent<FadeGroup>();
         if (!g) g = front->object().addComponent<FadeGroup>();
         g->takesTouches = !on;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.hide(true);
    EXPECT_EQ(raycastUi(world, screenOf({0, 0})), &back->object());
    c.hide(false);
    EXPECT_EQ(raycastUi(world, screenOf({0, 0})), &front->object());
  }
  // A group that does not take touches hides its whole subtree, however visible.
  screen->object().addComponent<FadeGroup>()->takesTouches = false;
  EXPECT_FALSE(isPointerOverUi(world, screenOf({0, 0})));
  EXPECT_FALSE(isPointerOverUi(world, screenOf({120, 0})));
}

TEST_F(UiPointer, ClickNeedsPressAndReleaseOverTheSameButton) {
  Button* a = button("a", {0, 0});
  button("b", {200, 0});
  // A picture inside the button takes the touch for it.
  element("icon", {40, 40}, {30, 30}, &a->object())->object().addComponent<Image>();

  press({0, 0});
  EXPECT_TRUE(a->pressed());
  moveTo({200, 0});
  release();
  EXPECT_FALSE(a->pressed());
  EXPECT_EQ(clicks["a"] + clicks["b"], 0);

  tap({200, 0});
  EXPECT_EQ(clicks["b"], 1);
  tap({30, 30});
  EXPECT_EQ(clicks["a"], 1);

  // Released over nothing: no click; wandering off and coming back: a click.
  press({0, 0});
  moveTo({300, 300});
  release();
  EXPECT_EQ(clicks["a"], 1);
  press({0, 0});
  moveTo({300, 300});
  moveTo({10, 10});
  release();
  EXPECT_EQ(clicks["a"], 2);
}

TEST_F(UiPointer, NonInteractableButtonIgnoresClicksAndStillCoversWhatIsBehind) {
  button("behind", {0, 0}, {400, 400});
  Button* front = button("front", {0, 0});
  front->interactable = false;
  tap({0, 0});
  EXPECT_FALSE(front->pressed());
  EXPECT_EQ(clicks["front"], 0);
  EXPECT_EQ(clicks["behind"], 0);

  front->interactable = true;
  tap({0, 0});
  EXPECT_EQ(clicks["front"], 1);
  // A disabled button component is no button at all; its picture still covers.
  front->setEnabled(false);
  tap({0, 0});
  EXPECT_EQ(clicks["front"], 1);
  EXPECT_EQ(clicks["behind"], 0);
}

TEST_F(UiPointer, CanvasWithTheHigherSortingOrderTakesTheTouch) {
  canvas->sortingOrder = 10;
  button("first", {0, 0});
  Object* other = world.createObject("Overlay");
  other->addComponent<CanvasScaler>();
  auto* overlay = other->addComponent<Canvas>();
  button("second", {0, 0}, {100, 100}, other);

  tap({0, 0});
  EXPECT_EQ(clicks["first"], 1);
  overlay->sortingOrder = 20;
  tap({0, 0});
  EXPECT_EQ(clicks["second"], 1);
  other->setActive(false);
  tap({0, 0});
  EXPECT_EQ(clicks["first"], 2);
}

class FadeGroupTest : public UiPointer {};

class ScrollViewTest : public UiPointer {
 protected:
  void SetUp() override {
    UiPointer::SetUp();
    // A 400 x 400 view over a 1200-high list whose top starts at the view's top (canvas y 200).
    RectTransform* view = element("view", {400, 400});
    scroll = view->object().addComponent<ScrollView>();
    content = element("content", {400, 1200}, {}, &view->object());
    content->anchorMin = content->anchorMax = content->pivot = {0.5f, 1};
    content->setAnchoredPosition({});
    scroll->content = content;
    // Items at canvas y 100 and -500 (below the view) while the list is at rest.
    item = button("item", {0, 500}, {300, 100}, &content->object());
    button("low", {0, -100}, {300, 100}, &content->object());
  }

  ScrollView* scroll = nullptr;
  RectTransform* content = nullptr;
  Button* item = nullptr;
};

TEST_F(ScrollViewTest, DragPastTheThresholdScrollsAndCancelsTheClickUnderIt) {
  tap({0, 100});
  EXPECT_EQ(clicks["item"], 1);
  // A jitter below the threshold is still a tap.
  press({0, 100});
  moveTo({0, 104});
  release();
  EXPECT_EQ(clicks["item"], 2);
  EXPECT_EQ(content->anchoredPosition(), (Vec2{}));

  press({0, 100});
  moveTo({0, 130});
  EXPECT_TRUE(scroll->dragging());
  EXPECT_FALSE(item->pressed());
  moveTo({0, 160});
  release();
  EXPECT_EQ(clicks["item"], 2);
  EXPECT_FALSE(scroll->dragging());
  // The list follows the finger from where it went down.
  EXPECT_NEAR(content->anchoredPosition().y, 60, 1e-3);
  EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-3);
}

TEST_F(ScrollViewTest, ViewportClipsTouchesOfTheContent) {
  EXPECT_FALSE(isPointerOverUi(world, screenOf({0, -500})));
  tap({0, -500});
  EXPECT_EQ(clicks["low"], 0);
  content->setAnchoredPosition({0, 600});
  tap({0, 100});
  EXPECT_EQ(clicks["low"], 1);
}

TEST_F(ScrollViewTest, ReleasedListGlidesToAStopAndSpringsBackInsideItsBounds) {
  press({0, 0});
  for (int i = 1; i <= 5; ++i) {
    moveTo({0, 20.0f * float(i)});
    frame();
  }
  release();
  float released = content->anchoredPosition().y;
  EXPECT_NEAR(released, 100, 1e-3);
  frame();
  float glided = content->anchoredPosition().y;
  EXPECT_GT(glided, released);
  EXPECT_GT(scroll->velocity().y, 0);
  for (int i = 0; i < 600; ++i) frame();
  EXPECT_EQ(scroll->velocity(), (Vec2{}));
  float rest = content->anchoredPosition().y;
  EXPECT_GT(rest, glided);
  EXPECT_LT(rest, 800);
  frame();
  EXPECT_EQ(content->anchoredPosition().y, rest);

  // Pulled down past the top, it gives way less than the finger and comes back on release.
  content->setAnchoredPosition({});
  press({0, 0});
  moveTo({0, -100});
  float stretched = content->anchoredPosition().y;
  EXPECT_LT(stretched, 0);
  EXPECT_GT(stretched, -100);
  release();
  for (int i = 0; i < 120; ++i) frame();
  EXPECT_NEAR(content->anchoredPosition().y, 0, 0.01);

  // Clamped: never past the top.
  scroll->movement = ScrollMovement::Clamped;
  press({0, 0});
  moveTo({0, -100});
  EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3);
  release();
}

TEST_F(FadeGroupTest, TakesTouchesOnlyOnceFullyShownAndStopsAtOnceWhenHiding) {
  RectTransform* screen = element("screen", {});
  screen->stretch();
  auto* group = screen->object().addComponent<FadeGroup>();
  button("ok", {0, 0}, {100, 100}, &screen->object());

  group->fadeOut(0.1f);
  EXPECT_FALSE(group->takesTouches);
  EXPECT_FALSE(isPointerOverUi(world, screenOf({0, 0})));
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(group->alpha, 0);

  bool shown = false;
  group->fadeIn(0.3f).appendCallback([&] { shown = true; });
  for (int i = 0; i < 12; ++i) frame();
  EXPECT_GT(group->alpha, 0);
  EXPECT_LT(group->alpha, 1);
  EXPECT_FALSE(group->takesTouches);
  tap({0, 0});
  EXPECT_EQ(clicks["ok"], 0);
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_EQ(group->alpha, 1);
  EXPECT_TRUE(group->takesTouches);
  EXPECT_TRUE(shown);
  tap({0, 0});
  EXPECT_EQ(clicks["ok"], 1);

  // Hiding during a fade-in wins: the fade-in never turns touches back on.
  group->fadeIn(0.3f);
  frame();
  group->fadeOut(0.1f);
  for (int i = 0; i < 30; ++i) frame();
  EXPECT_EQ(group->alpha, 0);
  EXPECT_FALSE(group->takesTouches);
}

}  // namespace
}  // namespace ink::testing
