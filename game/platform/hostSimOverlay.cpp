#include "game/platform/hostSimOverlay.h"

#include <cmath>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace game {

void hostSimOverlay::start() { showSeconds(); }

void hostSimOverlay::update(float dt) {
  if (ended_) return;
  if (skipAtOnce) return end(false);
  secondsLeft -= dt;
  // A hair of slack: sixty virtual frames add up to just under a second.
  if (secondsLeft <= 1e-4f) return end(true);
  showSeconds();
}

void hostSimOverlay::skip() {
  if (!ended_) end(false);
}

void hostSimOverlay::end(bool finished) {
  ended_ = true;
  object().destroy();
  // Taken out first: the handler may open the next overlay.
  auto done = std::move(onEnd);
  onEnd = nullptr;
  if (done) done(finished);
}

void hostSimOverlay::showSeconds() {
  if (countdown) countdown->text = std::to_string(static_cast<int>(std::ceil(std::max(0.0f, secondsLeft - 1e-4f))));
}

}  // namespace game
