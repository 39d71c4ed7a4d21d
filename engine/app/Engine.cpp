#include "engine/app/Engine.h"

#include <chrono>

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
}

Engine::~Engine() {
  // Components release physics objects and sounds while those still exist.
  world_.reset();
  tweens_->killAll();
}

void Engine::setLocalClock(std::unique_ptr<LocalClock> clock) {
  localClock_ = std::move(clock);
  world_->services().localClock = localClock_.get();
}

void Engine::frame(float dt) {
  auto began = std::chrono::steady_clock::now();
  clock_.advance(dt);
  world_->runMessages();
  input_.sample();
  world_->runStartAndUpdate(dt);
  physics_->advance(dt);
  tweens_->advance(dt);
  world_->runDestruction();
  clock_.setFrameCost(std::chrono::duration<float>(std::chrono::steady_clock::now() - began).count());
}

void Engine::runFrames(int n) {
  for (int i = 0; i < n; ++i) frame(kVirtualFrame);
}

void Engine::runSeconds(double seconds) {
  double start = clock_.time();
  // The small margin keeps float steps from adding one frame too many.
  while (clock_.time() - start < seconds - 1e-6) frame(kVirtualFrame);
}

}  // namespace ink
