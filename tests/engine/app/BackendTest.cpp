/*
 * Checks how back ends drive the engine: drawing, captures, clock, input and the end of a run. The
 * headless tests use the virtual clock, so their frame counts are exact. The window tests queue
 * synthetic SDL events, let pollEvents deliver them and sample the input before reading the
 * pointer; that order matters. The remaining tests cover an engine without a back end and a window
 * without a display.
 */
#include "engine/app/Backend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>

#include "../render/RenderFixture.h"

namespace ink {
namespace {

using testing_render::kWhite;
using testing_render::pixelIs;
using testing_render::RenderTest;

// Gives these tests their suite name; the engine, the back end and the drawing helpers come from
// RenderTest.
class Headless : public RenderTest {};

TEST_F(Headless, CaptureRequestsAreAnsweredWithTheDrawnFrame) {
  sprite("white", {0, 0}, 0, kWhite);
  std::optional<RgbImage> got;
  // The request only registers the callback; the image arrives during the next frame() and is
  // copied into `got` for the checks.
  engine.requestCapture({px({0, 1}).x, px({0, 1}).y, 20, 20}, [&](const RgbImage& image) { got = image; });
  backend->frame();
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->width, 20);
  EXPECT_EQ(got->height, 20);
  EXPECT_TRUE(pixelIs(*got, {10, 10}, {255, 255, 255}));
}

TEST_F(Headless, ALoweredRenderScaleStillFillsTheWholeOutputInThePlaceItDrew) {
  sprite("white", {0, 0}, 0, kWhite);
  const RgbImage full = backend->capture();
  // Only the drawing resolution should drop. The capture must keep its size, or the pixel
  // positions below would no longer compare.
  engine.setRenderScale(0.85f);
  const RgbImage reduced = backend->capture();
  ASSERT_EQ(reduced.width, full.width);
  ASSERT_EQ(reduced.height, full.height);
  // The sprite stays where it was: its centre is white, and the picture's corners match.
  const Vec2 centre = px({0.5f, 0.5f});
  EXPECT_TRUE(pixelIs(reduced, centre, {255, 255, 255}));
  EXPECT_EQ(reduced.at(1, 1), full.at(1, 1));
  EXPECT_EQ(reduced.at(full.width - 2, full.height - 2), full.at(full.width - 2, full.height - 2));
}

TEST_F(Headless, RunsOnTheVirtualClockAndDrawsEveryFrameUnlessAskedNotTo) {
  // One second is 60 virtual frames. drawnFrames counts across runs, so five more make 65.
  EXPECT_EQ(backend->run({.seconds = 1.0}), 60);
  EXPECT_EQ(backend->drawnFrames(), 60);
  EXPECT_NEAR(engine.clock().time(), 1.0, 1e-6);
  EXPECT_EQ(backend->run({.frames = 5}), 5);
  EXPECT_EQ(backend->drawnFrames(), 65);
}

TEST_F(Headless, AQuitRequestEndsTheRunAfterTheFrameThatAskedForIt) {
  // Asked during the fourth frame, as a host's exit would be.
  engine.tweens().delay(3.5f * Engine::kVirtualFrame, [this] { engine.requestQuit(); });
  // A delay of 3.5 frames is still pending after three and due in the fourth, which completes and
  // is counted. The half keeps rounding from moving it to a neighbouring frame.
  EXPECT_EQ(backend->run({.seconds = 5.0}), 4);
  // Every later run ends at once.
  EXPECT_EQ(backend->run({.frames = 100}), 0);
  // The quit binds the engine as well: running it directly must not advance the frame count
  // either.
  const uint64_t frames = engine.clock().frameCount();
  engine.runFrames(3);
  engine.runSeconds(1);
  EXPECT_EQ(engine.clock().frameCount(), frames);
}

TEST_F(Headless, DrawingOnlyTheLastFrameStillDrawsFramesThatAnswerACapture) {
  reopen({.width = kSize, .height = kSize, .drawOnlyLastFrame = true});
  backend->run({.frames = 30});
  // Of the 30 frames only the last is drawn. The later frame() is drawn because a capture is
  // waiting, which makes two.
  EXPECT_EQ(backend->drawnFrames(), 1);
  bool answered = false;
  engine.requestCapture({0, 0, 4, 4}, [&](const RgbImage&) { answered = true; });
  backend->frame();
  EXPECT_TRUE(answered);
  EXPECT_EQ(backend->drawnFrames(), 2);
  EXPECT_EQ(backend->engine().screenSize(), (Vec2{kSize, kSize}));
}

TEST(EngineCapture, WithoutABackEndTheNextFrameAnswersBlack) {
  Engine engine;
  std::optional<RgbImage> got;
  engine.requestCapture({0, 0, 7.9f, 3}, [&](const RgbImage& image) { got = image; });
  // Asked between frames: the next frame is the one that was not drawn.
  engine.frame(Engine::kVirtualFrame);
  EXPECT_FALSE(got.has_value());
  engine.frame(Engine::kVirtualFrame);
  ASSERT_TRUE(got.has_value());
  // The requested width of 7.9 is cut down to whole pixels, not rounded to 8.
  EXPECT_EQ(got->width, 7);
  EXPECT_EQ(got->height, 3);
  EXPECT_TRUE(pixelIs(*got, {6, 2}, {0, 0, 0}, 0));
}

// SDL's dummy video driver gives a real window object without a display.
class Window : public ::testing::Test {
 protected:
  Window() {
    Log::setConsole(false);
    // The final 0 keeps a driver already set in the environment. This has to precede create(), as
    // SDL reads the variable when its video starts.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    backend = WindowBackend::create(engine, {120, 200});
  }
  ~Window() override {
    // Closes the window while console logging is still off, and before the engine it was created
    // with is destroyed.
    backend.reset();
    Log::setConsole(true);
  }
  // SDL copies the event into its queue, so the address of a parameter is enough.
  void push(SDL_Event e) { SDL_PushEvent(&e); }
  // Motion and button events use different members of the SDL_Event union, so the one matching
  // `type` must be filled. `which` names the device.
  SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
      e.button.which = which;
    }
    return e;
  }
  // SDL gives finger positions as fractions of the window, 0 to 1, not as pixels.
  SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  // Takes a new sample on every call. Call it once after polling, then read engine.input() for
  // further checks on the same sample.
  Input& input() {
    engine.input().sample();
    return engine.input();
  }

  Engine engine;
  std::unique_ptr<WindowBackend> backend;
};

TEST_F(Window, MouseDrivesThePointerInDrawablePixels) {
  ASSERT_TRUE(backend);
  EXPECT_EQ(engine.screenSize(), backend->outputSize());
  push(mouse(SDL_MOUSEBUTTONDOWN, 30, 40));
  ASSERT_TRUE(backend->pollEvents());
  EXPECT_TRUE(input().pointerDown());
  const Vec2 out = backend->outputSize();
  // Mouse positions are in window units, 120 wide here, and must be scaled: 30 is a quarter of the
  // width, so 60 on an output 240 wide.
  EXPECT_FLOAT_EQ(engine.input().pointerPosition().x, 30 * out.x / 120);
  push(mouse(SDL_MOUSEMOTION, 60, 80));
  push(mouse(SDL_MOUSEBUTTONUP, 61, 81));
  backend->pollEvents();
  EXPECT_TRUE(input().pointerUp());
  // Both events came in one poll; the position is the release's 81, not the motion's 80.
  EXPECT_FLOAT_EQ(engine.input().pointerPosition().y, 81 * out.y / 200);
}

TEST_F(Window, TheFirstFingerIsThePointerAndItsMouseEchoIsIgnored) {
  ASSERT_TRUE(backend);
  Vec2 out = backend->outputSize();
  push(finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
  // SDL marks mouse events made from touches with this id. If it were obeyed, the pointer would
  // jump to (1, 1).
  push(mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID));
  push(finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
  push(finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f));
  backend->pollEvents();
  EXPECT_TRUE(input().pointerDown());
  EXPECT_FLOAT_EQ(engine.input().pointerPosition().x, 0.5f * out.x);
  EXPECT_FLOAT_EQ(engine.input().pointerPosition().y, 0.25f * out.y);
  // Lifting the second finger must not release the pointer, which belongs to finger 7.
  push(finger(SDL_FINGERUP, 8, 0.1f, 0.1f));
  backend->pollEvents();
  EXPECT_TRUE(input().pointerHeld());
  push(finger(SDL_FINGERUP, 7, 0.75f, 0.5f));
  backend->pollEvents();
  EXPECT_TRUE(input().pointerUp());
  EXPECT_FLOAT_EQ(engine.input().pointerPosition().x, 0.75f * out.x);
}

TEST_F(Window, AResizeReachesTheEngineAndTheOwnerBeforeTheNextFrame) {
  ASSERT_TRUE(backend);
  std::optional<Vec2> told;
  backend->onResize = [&](Vec2 size) { told = size; };
  SDL_SetWindowSize(backend->window(), 150, 260);
  backend->pollEvents();
  ASSERT_TRUE(told.has_value());
  EXPECT_EQ(*told, backend->outputSize());
  EXPECT_EQ(engine.screenSize(), backend->outputSize());
  // Shows that the size really changed; the comparisons above would also hold if nothing had been
  // resized.
  EXPECT_NE(engine.screenSize(), (Vec2{120, 200}));
}

TEST_F(Window, ClosingTheWindowEndsTheRun) {
  ASSERT_TRUE(backend);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  // No frame or time limit is given, so the queued quit has to end the run, before its first
  // frame.
  EXPECT_EQ(backend->run({}), 0);
}

TEST_F(Window, EscapeAndTheBackKeyLeaveAsTheHostsBackDoesOtherKeysDoNot) {
  ASSERT_TRUE(backend);
  auto key = [](SDL_Keycode sym) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    return e;
  };
  push(key(SDLK_SPACE));
  EXPECT_TRUE(backend->pollEvents());
  for (SDL_Keycode back : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    // Each key gets a back end of its own, so the first key's exit cannot account for the
    // second's.
    auto fresh = WindowBackend::create(engine, {120, 200});
    ASSERT_TRUE(fresh);
    push(key(back));
    EXPECT_FALSE(fresh->pollEvents()) << SDL_GetKeyName(back);
  }
}

TEST_F(Window, RunsForTheGivenFramesWithRealTime) {
  ASSERT_TRUE(backend);
  EXPECT_EQ(backend->run({.frames = 3}), 3);
  EXPECT_GT(engine.clock().time(), 0);
  // Real time varies, so only a bound is checked: at most 0.1 s a frame on average.
  EXPECT_LE(engine.clock().time(), 0.3 + 1e-6);
}

}  // namespace
}  // namespace ink

namespace ink {
namespace {

TEST(WindowWithoutDisplay, RefusesSdlsInvisibleFallbackWithAClearMessage) {
  // Runs in its own process (one test a process under CTest): the environment is ours to change.
  unsetenv("SDL_VIDEODRIVER");
  // With neither variable set, SDL finds no X11 or Wayland display.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  Log::setConsole(false);
  // Still receives messages while the console is off, so the refusal can be checked without
  // printing it.
  LogCapture log;
  Engine engine;
  EXPECT_EQ(WindowBackend::create(engine, {120, 200}), nullptr);
  EXPECT_TRUE(log.contains("no display to open a window on"));
  Log::setConsole(true);
}

}  // namespace
}  // namespace ink
