#include "engine/app/Engine.h"

#include <algorithm>
#include <chrono>

#include "engine/ui/UiSystem.h"

namespace ink {

Engine::Engine(EngineConfig config)
    : random_(config.seed),
      localClock_(config.localClock ? std::move(config.localClock) : std::make_unique<SystemLocalClock>()),
      audio_(config.audio ? std::move(config.audio) : std::make_unique<SilentAudioOutput>()),
      tweens_(std::make_unique<Tweens>()),
      world_(std::make_unique<World>()) {
  physics_ = std::make_unique<PhysicsWorld>(*world_);
  Services& s = world_->services();
  s.physics = physics_.get();
  s.tweens = tweens_.get();
  s.clock = &clock_;
  s.random = &random_;
  s.localClock = localClock_.get();
  s.input = &input_;
  s.audio = audio_.get();
  s.ui = &ui_;
  ui_.setScreenSize({450, 800});
}

Engine::~Engine() {
  // Components release physics objects and sounds while those still exist.
  world_.reset();
  physics_->detachWorld();
  tweens_->killAll();
}

void Engine::setLocalClock(std::unique_ptr<LocalClock> clock) {
  localClock_ = std::move(clock);
  world_->services().localClock = localClock_.get();
}

void Engine::requestCapture(PixelRect rect, std::function<void(const RgbImage&)> done) {
  if (done) captures_.push_back({rect, std::move(done), inFrame_});
}

void Engine::answerCaptures(const std::function<RgbImage(PixelRect)>& read) {
  // Answers may ask again; those wait for the next drawn frame.
  auto waiting = std::move(captures_);
  captures_.clear();
  for (auto& request : waiting) request.done(read(request.rect));
}

void Engine::answerUndrawnCaptures() {
  std::vector<CaptureRequest> waiting;
  for (auto it = captures_.begin(); it != captures_.end();) {
    if (it->frameRan) {
      waiting.push_back(std::move(*it));
      it = captures_.erase(it);
    } else {
      // Asked between frames: the frame starting now is the one to capture.
      it->frameRan = true;
      ++it;
    }
  }
  for (auto& request : waiting) {
    RgbImage black;
    black.width = std::max(0, int(request.rect.w));
    black.height = std::max(0, int(request.rect.h));
    black.bytes.assign(static_cast<size_t>(black.width) * static_cast<size_t>(black.height) * 3, 0);
    request.done(black);
  }
}

void Engine::frame(float dt) {
  auto began = std::chrono::steady_clock::now();
  answerUndrawnCaptures();
  inFrame_ = true;
  clock_.advance(dt);
  world_->runMessages();
  input_.sample();
  // UI elements take this frame's pointer before any component reads it.
  dispatchUiPointer(*world_, input_);
  world_->runStartAndUpdate(dt);
  physics_->advance(dt);
  tweens_->advance(dt);
  world_->runDestruction();
  inFrame_ = false;
  clock_.setFrameCost(std::chrono::duration<float>(std::chrono::steady_clock::now() - began).count());
}

void Engine::setRenderScale(float scale) { renderScale_ = std::clamp(scale, 0.1f, 1.0f); }

void Engine::runFrames(int n) {
  for (int i = 0; i < n && !quitRequested_; ++i) frame(kVirtualFrame);
}

void Engine::runSeconds(double seconds) {
  double start = clock_.time();
  // The small margin keeps float steps from adding one frame too many.
  while (!quitRequested_ && clock_.time() - start < seconds - 1e-6) frame(kVirtualFrame);
}

}  // namespace ink
