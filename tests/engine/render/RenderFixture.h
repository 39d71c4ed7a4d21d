#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "engine/app/Backend.h"
#include "engine/app/Engine.h"
#include "engine/app/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"

namespace ink::testing_render {

namespace fs = std::filesystem;

/// A fresh folder holding `files` (name → text).
inline fs::path writeFolder(const std::string& tag, const std::map<std::string, std::string>& files) {
  fs::path dir = fs::temp_directory_path() / ("inkwall-render-" + tag + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  for (const auto& [name, text] : files) {
    fs::create_directories((dir / name).parent_path());
    std::ofstream(dir / name) << text;
  }
  return dir;
}

inline std::string svg(int w, int h, const std::string& body) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
         "\">" + body + "</svg>";
}

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kWhite{1, 1, 1, 1};

using Rgb = std::array<int, 3>;

/// Checks a pixel against a colour with a tolerance per channel.
inline ::testing::AssertionResult pixelIs(const RgbImage& image, Vec2 at, Rgb want, int tolerance = 10) {
  auto got = image.at(int(at.x), int(at.y));
  for (int i = 0; i < 3; ++i) {
    if (std::abs(int(got[size_t(i)]) - want[size_t(i)]) > tolerance) {
      return ::testing::AssertionFailure() << "pixel (" << int(at.x) << "," << int(at.y) << ") is (" << int(got[0])
                                           << "," << int(got[1]) << "," << int(got[2]) << "), want (" << want[0] << ","
                                           << want[1] << "," << want[2] << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

/// A headless output of 200 x 200 pixels looking at the world origin with 20 pixels per unit,
/// and a small atlas: "white" (1 x 1 unit), "halves" (left red, right blue), "framed" (a red frame
/// a quarter unit wide around blue, with borders), "uiwhite" (a 30 x 10 design-unit UI picture).
class RenderTest : public ::testing::Test {
 protected:
  static constexpr int kSize = 200;
  static constexpr float kPixelsPerUnit = 20;

  RenderTest() {
    Log::setConsole(false);
    art = writeFolder(::testing::UnitTest::GetInstance()->current_test_info()->name(),
                      {{"white.svg", svg(20, 20, "<rect width='20' height='20' fill='#fff'/>")},
                       {"halves.svg", svg(20, 20,
                                          "<rect width='10' height='20' fill='#f00'/>"
                                          "<rect x='10' width='10' height='20' fill='#00f'/>")},
                       {"framed.svg", svg(40, 40,
                                          "<rect width='40' height='40' fill='#f00'/>"
                                          "<rect x='10' y='10' width='20' height='20' fill='#00f'/>")},
                       {"uiwhite.svg", svg(30, 10, "<rect width='30' height='10' fill='#fff'/>")},
                       {"atlas.json", R"({"white": {"units": [1, 1]}, "halves": {"units": [1, 1]},
                                          "framed": {"units": [1, 1], "border": [10, 10, 10, 10]}})"}});
    cameraObject = world().createObject("camera");
    cameraObject->addComponent<Camera>()->orthographicSize = 5;
    reopen({kSize, kSize});
  }
  ~RenderTest() override {
    backend.reset();
    fs::remove_all(art);
    Log::setConsole(true);
  }

  /// A new headless output with these options, with the atlas loaded.
  void reopen(BackendOptions options) {
    backend.reset();
    backend = HeadlessBackend::create(engine, std::move(options));
    backend->loadArt(art);
  }
  World& world() { return engine.world(); }

  /// An object at `pos` carrying a sprite with its lower-left corner on the origin.
  Object* sprite(const std::string& picture, Vec2 pos, int order = 0, Color color = kWhite, Vec2 size = {1, 1},
                 Object* parent = nullptr) {
    Object* o = world().createObject(picture, parent);
    o->setLocalPosition({pos, 0});
    auto* s = o->addComponent<SpriteRenderer>();
    s->sprite = picture;
    s->sortingOrder = order;
    s->color = color;
    s->size = size;
    return o;
  }
  static SpriteRenderer& spriteOf(Object* o) { return *o->getComponent<SpriteRenderer>(); }

  /// The screen pixel over a world point.
  static Vec2 px(Vec2 w) { return {kSize * 0.5f + w.x * kPixelsPerUnit, kSize * 0.5f - w.y * kPixelsPerUnit}; }
  RgbImage shot() { return backend->capture(); }

  Engine engine;
  fs::path art;
  std::unique_ptr<HeadlessBackend> backend;
  Object* cameraObject = nullptr;
};

}  // namespace ink::testing_render
