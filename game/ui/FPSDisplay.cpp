/*
 * Blends the time of each frame into a running average, writes that to the label and compares it
 * with a slowness limit. Once the limit is crossed, update() lowers the render scale and the
 * target frame rate together, and nothing here raises them again. awake() keeps the starting
 * screen size, which update() needs only for its log line.
 */
#include "game/ui/FPSDisplay.h"

#include <cstdio>

#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameContext.h"

namespace game {
namespace {
constexpr float kSlowFps = 20;
constexpr float kSettleSeconds = 5;
constexpr float kReducedScale = 0.85f;
constexpr int kReducedRate = 30;
}  // namespace

namespace {
ink::Vec2 screen() { return GameContext::engine ? GameContext::engine->screenSize() : ink::Vec2{0, 0}; }
}  // namespace

void FPSDisplay::awake() {
  initScreenW = static_cast<int32_t>(screen().x);
  initScreenH = static_cast<int32_t>(screen().y);
}

std::string FPSDisplay::readout() const {
  if (deltaTime <= 0) return {};
  char text[64];
  std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", deltaTime * 1000.0f, 1.0f / deltaTime);
  return text;
}

void FPSDisplay::update(float dt) {
  // The first frame seeds the average: starting from 0 would read as an infinite rate.
  deltaTime = deltaTime <= 0 ? dt : deltaTime + (dt - deltaTime) * 0.1f;
  tt += dt;
  if (label) {
    label->text = readout();
    // A band 2% of the screen high, its text as tall, in canvas units.
    const int h = (static_cast<int>(screen().y) * 2) / 100;
    const float perUnit = canvas ? canvas->scaleFactor() : 1.0f;
    // On a screen 1920 high, h is 38 (3840 / 100, rounded down); a canvas scale of 2 makes that 19
    // units. A missing canvas or a scale of 0 counts as 1.
    const float units = float(h) / (perUnit > 0 ? perUnit : 1.0f);
    label->fontSize = units;
    if (auto* rt = label->object().getComponent<ink::RectTransform>()) rt->sizeDelta.y = units;
  }
  // An average above 0.05 s is below 20 fps. lastTT is still 0 here, so slow frames in the first 5
  // s change nothing.
  if (deltaTime > 0 && 1.0f / deltaTime < kSlowFps && tt - lastTT > kSettleSeconds && !hadChange) {
    hadChange = true;
    lastTT = tt;
    if (GameContext::engine) {
      GameContext::engine->setRenderScale(kReducedScale);
      GameContext::engine->setTargetFrameRate(kReducedRate);
    }
    ink::Log::info("UI", "FPS: below 20 frames a second; drawing " + std::to_string(int(initScreenW * kReducedScale)) +
                             " x " + std::to_string(int(initScreenH * kReducedScale)) + " at 30 frames a second");
  }
}

}  // namespace game
