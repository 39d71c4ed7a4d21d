#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/Engine.h"
#include "engine/render/Capture.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/WorldRenderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace ink {

struct BackendOptions {
  /// Window size in screen points (the drawable may have more pixels on high-DPI screens);
  /// headless, the picture's size in pixels.
  int width = 450;
  int height = 800;
  std::string title = "Inkwall";
  /// Headless only: draw just the frames that end a run or answer a capture, not every frame.
  bool drawOnlyLastFrame = false;
  /// What shows where nothing is drawn.
  Color clearColor{0, 0, 0, 1};
};

/// When a run ends: after `frames` frames or `seconds` of game time, whichever is given
/// (neither: a window runs until it is closed, headless runs one second).
struct RunLimit {
  std::optional<int> frames;
  std::optional<double> seconds;
};

/// Shows an Engine's world: owns the SDL renderer, the atlas and the world pass, draws each frame
/// (world, then UI canvases), keeps the engine's screen size current and captures the screen.
/// @warning The engine must outlive the back end.
class Backend {
 public:
  virtual ~Backend();
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;

  [[nodiscard]] Engine& engine() const { return engine_; }
  [[nodiscard]] SdlRenderer& renderer() const { return *renderer_; }
  [[nodiscard]] Atlas& atlas() const { return renderer_->atlas(); }
  /// Output size in pixels (the window's drawable).
  [[nodiscard]] Vec2 outputSize() const { return renderer_->outputSize(); }

  /// Rasterises the pictures of `folder` at the scale of this output: world pictures at the first
  /// active camera's pixels per unit, UI pictures at the first CanvasScaler's factor, times `quality`.
  /// Build the scene first. Returns the number of pictures loaded.
  int loadArt(const std::filesystem::path& folder, float quality = 1) { return loadArt(AtlasSources{{folder}, {}, {}}, quality); }
  /// As above from several folders, filtered and partly deferred (see AtlasSources).
  int loadArt(AtlasSources sources, float quality = 1);

  /// Draws the current state: clear, world pass, UI canvases; then answers capture requests.
  void draw();
  /// The current state as a picture of `rect` (the whole output when empty); drawn afresh.
  [[nodiscard]] RgbImage capture(std::optional<PixelRect> rect = std::nullopt);
  /// Writes the current state as a PNG; false (logged) when it cannot.
  bool savePng(const std::filesystem::path& file);

  /// Runs frames until the limit, until the window closes or until the engine is asked to quit. Returns the frames run.
  virtual int run(const RunLimit& limit) = 0;

  /// Runs after the output changed size, before the next frame (with the new size in pixels);
  /// the atlas is rasterised again afterwards if the scale moved noticeably.
  std::function<void(Vec2)> onResize;

 protected:
  Backend(Engine& engine, BackendOptions options);
  /// Takes the renderer made by the derived class; sets the engine's screen size.
  void attach(SDL_Renderer* renderer);
  /// Tells the engine and the owner about a new output size.
  void resized();
  /// Releases the renderer and its textures; derived destructors call it before freeing SDL's objects.
  void detach();

  Engine& engine_;
  BackendOptions options_;
  SDL_Texture* reducedTarget_ = nullptr;
  int reducedSize_[2] = {0, 0};
  bool beginReducedTarget(Vec2 out, float scale);
  void endReducedTarget();
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  WorldRenderer world_;
  float artQuality_ = 1;
  AtlasSources artSources_;
  AtlasScale loadedScale_;
  // The output size the engine was last told about.
  Vec2 knownSize_;
};

/// A window on the desktop (portrait, resizable, high-DPI aware) with mouse and touch as the
/// primary pointer, a real clock (frame time clamped to 0.1 s) and the display's frame rate.
class WindowBackend final : public Backend {
 public:
  /// Opens the window; nullptr (logged) when no display or renderer is available.
  static std::unique_ptr<WindowBackend> create(Engine& engine, BackendOptions options = {});
  ~WindowBackend() override;

  /// Frames with real time until the limit (game time) or until the window is closed.
  int run(const RunLimit& limit) override;
  /// Handles the pending window events (pointer, resize, close; Escape and the back key leave as
  /// closing does); false once the window was closed.
  bool pollEvents();
  /// Shows what draw() drew.
  void present();
  [[nodiscard]] SDL_Window* window() const { return window_; }

 private:
  WindowBackend(Engine& engine, BackendOptions options) : Backend(engine, std::move(options)) {}
  [[nodiscard]] Vec2 toDrawable(float windowX, float windowY) const;

  SDL_Window* window_ = nullptr;
  bool quit_ = false;
  // The touch finger that drives the pointer while it is down (0: none).
  long long finger_ = 0;
  bool mouseHeld_ = false;
  bool sdlVideo_ = false;
};

/// No window: the SDL software renderer on an offscreen surface, the virtual clock
/// (Engine::kVirtualFrame a frame) and no audio device.
class HeadlessBackend final : public Backend {
 public:
  /// Sets SDL_VIDEODRIVER and SDL_AUDIODRIVER to "dummy" when they are unset.
  static std::unique_ptr<HeadlessBackend> create(Engine& engine, BackendOptions options = {});
  ~HeadlessBackend() override;

  /// Virtual frames until the limit (one second when none is given) or a quit request.
  int run(const RunLimit& limit) override;
  /// One virtual frame, drawn unless drawOnlyLastFrame (a capture request still draws it).
  void frame(bool lastOfRun = false);
  /// Frames drawn so far.
  [[nodiscard]] int drawnFrames() const { return drawnFrames_; }

 private:
  HeadlessBackend(Engine& engine, BackendOptions options) : Backend(engine, std::move(options)) {}

  SDL_Surface* surface_ = nullptr;
  int drawnFrames_ = 0;
};

}  // namespace ink
