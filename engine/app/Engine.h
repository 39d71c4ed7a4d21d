#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/app/Input.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Capture.h"
#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"
#include "engine/time/Random.h"
#include "engine/time/Tween.h"
#include "engine/ui/UiSystem.h"

namespace ink {

struct EngineConfig {
  uint64_t seed = 1;
  /// Local date and time; the machine's clock when empty.
  std::unique_ptr<LocalClock> localClock;
  /// Sound output; a silent recorder when empty.
  std::unique_ptr<AudioOutput> audio;
};

/// Owns the world and every facility, and runs the frame in its fixed order:
/// host messages, input, first-frame and per-frame calls, physics steps with contact dispatch,
/// tweens, end-of-frame destruction (and scene switches). Drawing is the back end's, after frame().
class Engine {
 public:
  /// The virtual clock's frame length in headless runs.
  static constexpr float kVirtualFrame = 1.0f / 60.0f;

  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  World& world() { return *world_; }
  PhysicsWorld& physics() { return *physics_; }
  Tweens& tweens() { return *tweens_; }
  GameClock& clock() { return clock_; }
  Random& random() { return random_; }
  Input& input() { return input_; }
  LocalClock& localClock() { return *localClock_; }
  AudioOutput& audio() { return *audio_; }
  UiSystem& ui() { return ui_; }
  void setLocalClock(std::unique_ptr<LocalClock> clock);

  /// Output size in pixels, the one the UI lays out and takes touches in; a back end keeps it
  /// current (450 x 800 until someone sets it).
  [[nodiscard]] Vec2 screenSize() const { return ui_.screenSize(); }
  void setScreenSize(Vec2 pixels) { ui_.setScreenSize(pixels); }

  /// Fraction of the output's pixels the back end renders (then stretches to the output): slow
  /// devices trade sharpness for speed; the window and the display mode stay as they are.
  [[nodiscard]] float renderScale() const { return renderScale_; }
  void setRenderScale(float scale);
  /// Frames a second a window aims at; 0 follows the display.
  [[nodiscard]] int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int rate) { targetFrameRate_ = rate < 0 ? 0 : rate; }

  /// Asks for a picture of `rect` (screen pixels) of the frame being run (between frames: of the next
  /// one); `done` runs once that frame is drawn. A frame that nobody draws leaves black pictures,
  /// handed over at the start of the frame after it.
  void requestCapture(PixelRect rect, std::function<void(const RgbImage&)> done);
  [[nodiscard]] bool hasCaptureRequests() const { return !captures_.empty(); }
  /// Answers every waiting request with `read` (back ends call it right after drawing).
  void answerCaptures(const std::function<RgbImage(PixelRect)>& read);

  /// Asks every run loop to stop after the frame being run (the host's exit); frame() still runs.
  void requestQuit() { quitRequested_ = true; }
  [[nodiscard]] bool quitRequested() const { return quitRequested_; }

  /// Runs one frame of `dt` seconds of game time.
  void frame(float dt);
  /// Runs `n` frames on the virtual clock (fewer once a quit is requested).
  void runFrames(int n);
  /// Runs virtual frames until `seconds` of game time have passed or a quit is requested.
  void runSeconds(double seconds);

 private:
  GameClock clock_;
  Random random_;
  Input input_;
  UiSystem ui_;
  std::unique_ptr<LocalClock> localClock_;
  std::unique_ptr<AudioOutput> audio_;
  std::unique_ptr<Tweens> tweens_;
  // The world goes before physics: component destructors still reach the physics world.
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<World> world_;
  float renderScale_ = 1;
  int targetFrameRate_ = 0;
  struct CaptureRequest {
    PixelRect rect;
    std::function<void(const RgbImage&)> done;
    // Set once the frame it asked for has run.
    bool frameRan = false;
  };
  std::vector<CaptureRequest> captures_;
  bool inFrame_ = false;
  bool quitRequested_ = false;

  void answerUndrawnCaptures();
};

}  // namespace ink
