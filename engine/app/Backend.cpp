#include "engine/app/SdlLibrary.h"
#include "engine/app/Backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/app/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

namespace ink {
namespace {

// A new output scale this far from the one the atlas was rasterised at rasterises it again.
constexpr float kRerasterRatio = 1.15f;

template <class T>
const T* firstActive(World& world) {
  for (Object* root : world.rootObjects()) {
    for (T* c : root->getComponentsInChildren<T>()) {
      if (c->isActiveAndEnabled()) return c;
    }
  }
  return nullptr;
}

AtlasScale scaleFor(World& world, Vec2 output, float quality) {
  AtlasScale s;
  s.quality = quality;
  if (const Camera* cam = firstActive<Camera>(world); cam && cam->orthographicSize > 0) {
    s.worldPixelsPerUnit = output.y / (2.0f * cam->orthographicSize);
  }
  // Without a scaler in the scene, UI pictures take the default reference resolution's scale.
  const CanvasScaler* scaler = firstActive<CanvasScaler>(world);
  s.designPixelsPerUnit = scaler ? scaler->scaleFactor(output) : CanvasScaler{}.scaleFactor(output);
  return s;
}

bool scaleMoved(const AtlasScale& a, const AtlasScale& b) {
  auto far = [](float x, float y) { return x <= 0 || y <= 0 || std::max(x / y, y / x) > kRerasterRatio; };
  return far(a.worldPixelsPerUnit, b.worldPixelsPerUnit) || far(a.designPixelsPerUnit, b.designPixelsPerUnit);
}

}  // namespace

Backend::Backend(Engine& engine, BackendOptions options) : engine_(engine), options_(std::move(options)) {}

Backend::~Backend() = default;

void Backend::detach() {
  // UI images stop looking up pictures here before the renderer goes.
  if (renderer_) releaseUiRenderer(engine_.world(), *renderer_);
  if (reducedTarget_) sdl().SDL_DestroyTexture(reducedTarget_);
  reducedTarget_ = nullptr;
  renderer_.reset();
}

void Backend::attach(SDL_Renderer* renderer) {
  sdlRenderer_ = renderer;
  renderer_ = std::make_unique<SdlRenderer>(renderer);
  knownSize_ = outputSize();
  engine_.setScreenSize(knownSize_);
}

int Backend::loadArt(AtlasSources sources, float quality) {
  artQuality_ = quality;
  artSources_ = std::move(sources);
  loadedScale_ = scaleFor(engine_.world(), outputSize(), quality);
  int loaded = atlas().load(*renderer_, artSources_, loadedScale_);
  engine_.ui().setSpriteSource(renderer_.get());
  return loaded;
}

void Backend::resized() {
  Vec2 size = outputSize();
  knownSize_ = size;
  engine_.setScreenSize(size);
  if (onResize) onResize(size);
  if (atlas().folder().empty()) return;
  AtlasScale now = scaleFor(engine_.world(), size, artQuality_);
  if (scaleMoved(now, loadedScale_)) loadArt(artSources_, artQuality_);
}

void Backend::draw() {
  renderer_->resetStats();
  const Vec2 out = outputSize();
  const float scale = engine_.renderScale();
  // A lowered render scale draws into a smaller picture (same coordinates, scaled by SDL) that is
  // then stretched over the whole output.
  const bool reduced = scale < 1 && beginReducedTarget(out, scale);
  renderer_->clear(options_.clearColor);
  world_.draw(engine_.world(), *renderer_);
  drawCanvases(engine_.world(), *renderer_);
  renderer_->setClip(std::nullopt);
  if (reduced) endReducedTarget();
  engine_.answerCaptures([this](PixelRect r) { return renderer_->readPixels(r); });
}

bool Backend::beginReducedTarget(Vec2 out, float scale) {
  const int w = std::max(1, int(out.x * scale)), h = std::max(1, int(out.y * scale));
  if (!reducedTarget_ || reducedSize_[0] != w || reducedSize_[1] != h) {
    if (reducedTarget_) sdl().SDL_DestroyTexture(reducedTarget_);
    reducedTarget_ = sdl().SDL_CreateTexture(sdlRenderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    reducedSize_[0] = w;
    reducedSize_[1] = h;
    if (!reducedTarget_) {
      Log::warning("APP", std::string("cannot lower the render scale (") + sdl().SDL_GetError() + "); drawing at full size");
      return false;
    }
  }
  sdl().SDL_SetRenderTarget(sdlRenderer_, reducedTarget_);
  sdl().SDL_RenderSetScale(sdlRenderer_, float(w) / out.x, float(h) / out.y);
  // SDL reports the target's size while one is set: keep drawing in the output's coordinates.
  renderer_->setLogicalOutput(out);
  return true;
}

void Backend::endReducedTarget() {
  renderer_->setLogicalOutput(std::nullopt);
  sdl().SDL_SetRenderTarget(sdlRenderer_, nullptr);
  sdl().SDL_RenderSetScale(sdlRenderer_, 1, 1);
  sdl().SDL_RenderCopy(sdlRenderer_, reducedTarget_, nullptr, nullptr);
}

RgbImage Backend::capture(std::optional<PixelRect> rect) {
  // A window's back buffer is undefined after it was shown, so the picture is always drawn afresh.
  draw();
  return renderer_->readPixels(rect);
}

bool Backend::savePng(const std::filesystem::path& file) { return ink::savePng(capture(), file); }

std::unique_ptr<WindowBackend> WindowBackend::create(Engine& engine, BackendOptions options) {
  if (!sdl().ok) return nullptr;
  sdl().SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (sdl().SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::error("APP", std::string("cannot start SDL video (") + sdl().SDL_GetError() + "); run with --headless");
    return nullptr;
  }
  // Without a display SDL falls back to its invisible drivers: a window nobody sees is no window.
  const std::string driver = sdl().SDL_GetCurrentVideoDriver() ? sdl().SDL_GetCurrentVideoDriver() : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
    sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    Log::error("APP", "no display to open a window on (set DISPLAY or WAYLAND_DISPLAY); run with --headless");
    return nullptr;
  }
  std::unique_ptr<WindowBackend> b(new WindowBackend(engine, std::move(options)));
  b->sdlVideo_ = true;
  const BackendOptions& o = b->options_;
  b->window_ = sdl().SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
  if (!b->window_) {
    Log::error("APP", std::string("cannot open a window (") + sdl().SDL_GetError() + "); run with --headless");
    return nullptr;
  }
  SDL_Renderer* r = sdl().SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r) {
    Log::warning("APP", std::string("no GPU renderer (") + sdl().SDL_GetError() + "); drawing in software");
    r = sdl().SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r) {
    Log::error("APP", std::string("cannot create a renderer (") + sdl().SDL_GetError() + "); run with --headless");
    return nullptr;
  }
  b->attach(r);
  return b;
}

WindowBackend::~WindowBackend() {
  // The renderer's textures go before the SDL renderer that made them.
  detach();
  if (sdlRenderer_) sdl().SDL_DestroyRenderer(sdlRenderer_);
  if (window_) sdl().SDL_DestroyWindow(window_);
  if (sdlVideo_) sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Vec2 WindowBackend::toDrawable(float windowX, float windowY) const {
  int ww = 0, wh = 0;
  sdl().SDL_GetWindowSize(window_, &ww, &wh);
  Vec2 out = outputSize();
  if (ww <= 0 || wh <= 0) return {windowX, windowY};
  return {windowX * out.x / float(ww), windowY * out.y / float(wh)};
}

bool WindowBackend::pollEvents() {
  Input& input = engine_.input();
  SDL_Event e;
  while (sdl().SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      // The phone's back key (SDLK_AC_BACK) is the host's, and the host leaves the application on it;
      // Escape is the desktop's back.
      case SDL_KEYDOWN:
        if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
          Log::info("APP", "back pressed: leaving the game");
          quit_ = true;
        }
        break;
      // Touches also arrive as synthesised mouse events (which == SDL_TOUCH_MOUSEID): those are skipped.
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && finger_ == 0) {
          mouseHeld_ = true;
          input.pressAt(toDrawable(float(e.button.x), float(e.button.y)));
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && finger_ == 0) {
          input.moveTo(toDrawable(float(e.motion.x), float(e.motion.y)));
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && mouseHeld_) {
          mouseHeld_ = false;
          input.moveTo(toDrawable(float(e.button.x), float(e.button.y)));
          input.release();
        }
        break;
      // The first finger down is the pointer until it lifts; other fingers are ignored.
      case SDL_FINGERDOWN:
        if (finger_ == 0 && !mouseHeld_) {
          finger_ = static_cast<long long>(e.tfinger.fingerId) + 1;
          Vec2 out = outputSize();
          input.pressAt({e.tfinger.x * out.x, e.tfinger.y * out.y});
        }
        break;
      case SDL_FINGERMOTION:
        if (finger_ == static_cast<long long>(e.tfinger.fingerId) + 1) {
          Vec2 out = outputSize();
          input.moveTo({e.tfinger.x * out.x, e.tfinger.y * out.y});
        }
        break;
      case SDL_FINGERUP:
        if (finger_ == static_cast<long long>(e.tfinger.fingerId) + 1) {
          finger_ = 0;
          Vec2 out = outputSize();
          input.moveTo({e.tfinger.x * out.x, e.tfinger.y * out.y});
          input.release();
        }
        break;
      default:
        break;
    }
  }
  // Renderers learn of a new size as soon as SDL does, so the size is compared, not the events.
  if (outputSize() != knownSize_) resized();
  return !quit_;
}

void WindowBackend::present() { sdl().SDL_RenderPresent(sdlRenderer_); }

int WindowBackend::run(const RunLimit& limit) {
  SDL_RendererInfo info{};
  sdl().SDL_GetRendererInfo(sdlRenderer_, &info);
  const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  SDL_DisplayMode mode{};
  int refresh = 60;
  if (sdl().SDL_GetCurrentDisplayMode(std::max(0, sdl().SDL_GetWindowDisplayIndex(window_)), &mode) == 0 && mode.refresh_rate > 0) {
    refresh = mode.refresh_rate;
  }
  double period = 1.0 / refresh;
  const double freq = double(sdl().SDL_GetPerformanceFrequency());
  const double start = engine_.clock().time();
  Uint64 last = sdl().SDL_GetPerformanceCounter();
  float dt = float(period);
  int frames = 0;
  while (true) {
    if (limit.frames && frames >= *limit.frames) break;
    if (engine_.quitRequested()) break;
    if (limit.seconds && engine_.clock().time() - start >= *limit.seconds - 1e-6) break;
    if (!pollEvents()) break;
    // A target below the display's rate is kept by waiting, vsync or not.
    const int target = engine_.targetFrameRate();
    period = target > 0 && target < refresh ? 1.0 / target : 1.0 / refresh;
    engine_.frame(dt);
    draw();
    present();
    ++frames;
    Uint64 now = sdl().SDL_GetPerformanceCounter();
    double spent = double(now - last) / freq;
    // Without vsync (or while minimised, when presenting does not wait) the loop waits itself.
    const bool paced = vsync && !(target > 0 && target < refresh) && !(sdl().SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN));
    if (!paced && spent < period) {
      sdl().SDL_Delay(Uint32((period - spent) * 1000.0));
      now = sdl().SDL_GetPerformanceCounter();
      spent = double(now - last) / freq;
    }
    last = now;
    // A stall (a dragged window, a breakpoint) must not throw the simulation far ahead.
    dt = float(std::min(spent, 0.1));
  }
  return frames;
}

std::unique_ptr<HeadlessBackend> HeadlessBackend::create(Engine& engine, BackendOptions options) {
  // No display and no sound device: SDL must never pick X11 or ALSA here.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (!sdl().ok) return nullptr;
  sdl().SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  std::unique_ptr<HeadlessBackend> b(new HeadlessBackend(engine, std::move(options)));
  const BackendOptions& o = b->options_;
  b->surface_ = sdl().SDL_CreateRGBSurfaceWithFormat(0, std::max(1, o.width), std::max(1, o.height), 32, SDL_PIXELFORMAT_RGB888);
  if (!b->surface_) {
    Log::error("APP", std::string("cannot make an offscreen picture (") + sdl().SDL_GetError() + ")");
    return nullptr;
  }
  SDL_Renderer* r = sdl().SDL_CreateSoftwareRenderer(b->surface_);
  if (!r) {
    Log::error("APP", std::string("cannot make the software renderer (") + sdl().SDL_GetError() + ")");
    return nullptr;
  }
  b->attach(r);
  return b;
}

HeadlessBackend::~HeadlessBackend() {
  detach();
  if (sdlRenderer_) sdl().SDL_DestroyRenderer(sdlRenderer_);
  if (surface_) sdl().SDL_FreeSurface(surface_);
}

void HeadlessBackend::frame(bool lastOfRun) {
  engine_.frame(Engine::kVirtualFrame);
  if (lastOfRun || !options_.drawOnlyLastFrame || engine_.hasCaptureRequests()) {
    draw();
    // The software renderer queues commands; drawing them now keeps the queue small.
    sdl().SDL_RenderFlush(sdlRenderer_);
    ++drawnFrames_;
  }
}

int HeadlessBackend::run(const RunLimit& limit) {
  int frames = 0;
  if (limit.frames) {
    for (; frames < *limit.frames && !engine_.quitRequested(); ++frames) frame(frames + 1 == *limit.frames);
    return frames;
  }
  const double seconds = limit.seconds.value_or(1.0);
  const double start = engine_.clock().time();
  // The small margin keeps float steps from adding one frame too many (as Engine::runSeconds).
  auto more = [&] { return engine_.clock().time() - start < seconds - 1e-6; };
  while (more() && !engine_.quitRequested()) {
    // The clock adds the same fixed step, so whether this frame ends the run is known before it.
    bool last = engine_.clock().time() + Engine::kVirtualFrame - start >= seconds - 1e-6;
    frame(last);
    ++frames;
  }
  return frames;
}

}  // namespace ink
