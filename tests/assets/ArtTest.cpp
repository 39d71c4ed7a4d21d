// The pictures of assets/art: they parse, atlas.json describes only pictures that exist, every sprite
// the templates name is there as a world picture shaped for the box it is drawn in, and solid props
// cover their boxes.
#include <cairo.h>
#include <gtest/gtest.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/render/Sprite.h"
#include "scene/Props.h"
#include "scene/Scenes.h"

namespace {

namespace fs = std::filesystem;
using ink::Object;
using ink::Vec2;

const fs::path kArt = fs::path(INKWALL_ASSET_DIR) / "art";

fs::path svgOf(const std::string& name) { return kArt / (name + ".svg"); }

// Owns the librsvg handle of one file. When loading fails, `handle` stays null and `message` says
// why, so check `handle` before use.
struct Handle {
  explicit Handle(const fs::path& file) {
    GError* error = nullptr;
    handle = rsvg_handle_new_from_file(file.string().c_str(), &error);
    if (error) {
      // The text is copied because the GError, which the caller has to free, goes away on the next
      // line.
      message = error->message;
      g_error_free(error);
    }
  }
  ~Handle() {
    // g_object_unref complains about a null pointer, which is what a failed load leaves.
    if (handle) g_object_unref(handle);
  }
  // A copy would release the same handle a second time.
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  RsvgHandle* handle = nullptr;
  std::string message;
};

// Width and height of the view box; its origin is dropped. An unreadable file, a missing view box
// and an empty one all give nullopt, so callers that need the cause must open a Handle themselves.
std::optional<Vec2> viewBoxOf(const fs::path& file) {
  Handle h(file);
  if (!h.handle) return std::nullopt;
  gboolean hasViewBox = FALSE;
  RsvgRectangle box{};
  rsvg_handle_get_intrinsic_dimensions(h.handle, nullptr, nullptr, nullptr, nullptr, &hasViewBox, &box);
  if (!hasViewBox || box.width <= 0 || box.height <= 0) return std::nullopt;
  return Vec2{float(box.width), float(box.height)};
}

// With exceptions off, a missing or malformed file gives a discarded value instead of a throw.
// Callers must check for an object before looking anything up.
nlohmann::json atlas() {
  std::ifstream in(kArt / "atlas.json");
  return nlohmann::json::parse(in, nullptr, false);
}

// Opacity (0..1) of the picture at (u, v) of its box, v counted upwards as in the world.
float alphaAt(const std::string& name, float u, float v) {
  constexpr int kSize = 64;
  Handle h(svgOf(name));
  // No opacity is negative, so -1 tells an unreadable picture from a transparent one.
  if (!h.handle) return -1;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
  cairo_t* cr = cairo_create(surface);
  RsvgRectangle viewport{0, 0, kSize, kSize};
  rsvg_handle_render_document(h.handle, cr, &viewport, nullptr);
  cairo_destroy(cr);
  // Cairo requires a flush before the pixels are read directly from memory.
  cairo_surface_flush(surface);
  // Image rows run downwards, hence 1 - v: v = 0.995 gives 0.32, row 0 at the top, and v = 0.005
  // gives row 63. The clamp matters at u = 1 or v = 0, which would give 64, one past the end.
  int x = std::min(kSize - 1, int(u * kSize)), y = std::min(kSize - 1, int((1 - v) * kSize));
  // The stride is in bytes and may include padding, so the row is found on the byte pointer before
  // the cast to pixels.
  const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
  uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
  cairo_surface_destroy(surface);
  // ARGB32 pixels are native 32-bit words with alpha in the top eight bits, so the shift works for
  // either byte order.
  return float(pixel >> 24) / 255.0f;
}

// One row of the picture rendered at width x height, as ARGB pixels (premultiplied; opaque art is plain).
std::vector<uint32_t> rowOf(const std::string& name, int width, int height, int y) {
  Handle h(svgOf(name));
  // Empty means unreadable; callers must check before indexing. `y` counts from the top here,
  // unlike `v` in alphaAt, and must be below `height`.
  if (!h.handle) return {};
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  RsvgRectangle viewport{0, 0, double(width), double(height)};
  rsvg_handle_render_document(h.handle, cr, &viewport, nullptr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface) +
                                                      y * cairo_image_surface_get_stride(surface));
  // Copied out because the pixels belong to the surface destroyed next.
  std::vector<uint32_t> out(row, row + width);
  cairo_surface_destroy(surface);
  return out;
}

// The largest difference in a single channel, not the sum: 0xff102030 against 0xff122130 gives 2.
// The bytes become int before subtracting, since unsigned values would wrap.
int channelGap(uint32_t a, uint32_t b) {
  int gap = 0;
  for (int shift : {0, 8, 16, 24}) gap = std::max(gap, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
  return gap;
}

// One drawing of a picture: the box it fills and, for failure messages, the path of the object
// that draws it.
struct Use {
  std::string sprite;
  Vec2 size;
  bool tiled;
  std::string where;
};

// Walks the object and its children depth first. Masks are recorded as not tiled, so their shape
// is checked like that of a stretched sprite.
void collect(const Object& o, const std::string& path, std::vector<Use>& out) {
  for (auto* s : o.getComponents<ink::SpriteRenderer>()) {
    out.push_back({s->sprite, s->size, s->drawMode == ink::DrawMode::Tiled, path});
  }
  for (auto* m : o.getComponents<ink::SpriteMask>()) out.push_back({m->sprite, m->size, false, path + " (mask)"});
  for (const Object* c : o.children()) collect(*c, path + "/" + c->name(), out);
}

// Every picture that the prop, bee, bubble and rain drop templates draw.
std::vector<Use> templateSprites() {
  ink::Engine engine;
  scene::configurePhysics(engine.physics());
  std::vector<ink::Template> all = scene::propTemplates();
  all.push_back(scene::beeTemplate());
  all.push_back(scene::bubbleTemplate());
  all.push_back(scene::rainDropTemplate());
  // Holds copies of names and sizes, because the instantiated objects live in the local engine and
  // end with it.
  std::vector<Use> out;
  for (const ink::Template& t : all) collect(*engine.world().instantiate(t), t.name, out);
  return out;
}

TEST(Art, EverySvgParsesAndHasAViewBox) {
  // Iterating over a missing directory would throw, so stop here with the path instead.
  ASSERT_TRUE(fs::is_directory(kArt)) << kArt;
  for (const auto& entry : fs::directory_iterator(kArt)) {
    if (entry.path().extension() != ".svg") continue;
    SCOPED_TRACE(entry.path().filename().string());
    Handle h(entry.path());
    EXPECT_NE(h.handle, nullptr) << h.message;
    EXPECT_TRUE(viewBoxOf(entry.path()).has_value());
  }
}

TEST(Art, AtlasDescribesOnlyPicturesThatExist) {
  nlohmann::json doc = atlas();
  ASSERT_FALSE(doc.is_discarded()) << "atlas.json is not valid JSON";
  ASSERT_TRUE(doc.is_object());
  for (auto& [name, entry] : doc.items()) {
    SCOPED_TRACE(name);
    std::optional<Vec2> box = viewBoxOf(svgOf(name));
    // Records the failure and moves on, so one bad entry does not hide the others; it also
    // protects the later uses of `box`.
    if (!box || !entry.is_object()) {
      ADD_FAILURE() << "no picture " << svgOf(name) << " or not an object";
      continue;
    }
    // Only these two keys are accepted, which catches a misspelt one.
    for (auto& [key, value] : entry.items()) EXPECT_TRUE(key == "units" || key == "border") << key;
    if (entry.contains("units")) {
      const auto& u = entry["units"];
      // The types are checked first because get on a non-number would throw. A failed ASSERT ends
      // the whole test, not just this entry.
      ASSERT_TRUE(u.is_array() && u.size() == 2 && u[0].is_number() && u[1].is_number());
      EXPECT_GT(u[0].get<float>(), 0);
      EXPECT_GT(u[1].get<float>(), 0);
    }
    // The first two borders share the width and the last two the height. On a box 100 wide, 40 +
    // 40 passes and leaves 20; 50 + 50 fails.
    if (entry.contains("border")) {
      const auto& b = entry["border"];
      ASSERT_TRUE(b.is_array() && b.size() == 4);
      for (const auto& v : b) ASSERT_TRUE(v.is_number() && v.get<float>() >= 0);
      // The borders are in the SVG's units and must leave a middle to stretch.
      EXPECT_LT(b[0].get<float>() + b[1].get<float>(), box->x);
      EXPECT_LT(b[2].get<float>() + b[3].get<float>(), box->y);
    }
  }
}

TEST(Art, EveryTemplateSpriteIsAWorldPictureShapedForItsBox) {
  nlohmann::json doc = atlas();
  ASSERT_TRUE(doc.is_object());
  for (const Use& use : templateSprites()) {
    SCOPED_TRACE(use.where + " draws \"" + use.sprite + "\"");
    EXPECT_TRUE(viewBoxOf(svgOf(use.sprite)).has_value()) << "missing or unreadable " << svgOf(use.sprite);
    // Pictures without "units" are UI pictures measured in design pixels.
    if (!doc.contains(use.sprite) || !doc[use.sprite].contains("units")) {
      ADD_FAILURE() << "no \"units\" in atlas.json";
      continue;
    }
    Vec2 units{doc[use.sprite]["units"][0].get<float>(), doc[use.sprite]["units"][1].get<float>()};
    if (use.tiled) {
      // Tiles repeat at their natural size along the strip; only the height must match.
      EXPECT_NEAR(units.y, use.size.y, 1e-3f);
    } else {
      // Only the proportions must agree, since even scaling does not distort: units of 2 x 1 fit a
      // box of 4 x 2.
      EXPECT_NEAR(units.x / units.y, use.size.x / use.size.y, 1e-3f) << "the picture would be squashed";
    }
  }
}

TEST(Art, PicturesNamedOutsideTheTemplatesExist) {
  std::vector<std::string> names = {
      "board_background", "stone_crack1", "stone_crack2", "stone_crack3", "balloon_burst",
      "timer_badge", "timer_ring", "btn_restart", "btn_home", "btn_back", "btn_hint", "btn_skip",
      "btn_plate_orange", "btn_plate_green", "btn_plate_yellow", "btn_plate_blue", "btn_plate_red",
      "icon_restart", "icon_home", "icon_back", "icon_bulb", "icon_skip", "icon_video", "icon_key",
      "icon_stamina", "icon_coin", "star_full", "star_empty", "starbar_frame", "starbar_fill",
      "hand_pointer", "tutorial_arrow", "panel", "hud_plate", "tip_badge", "result_win", "result_lose"};
  // Ten skins with six frames each add 60 names, dog1_idle0 to dog10_eat1.
  for (int skin = 1; skin <= 10; ++skin) {
    for (const char* frame : {"idle0", "idle1", "hit1", "hit2", "eat0", "eat1"}) {
      names.push_back("dog" + std::to_string(skin) + "_" + frame);
    }
  }
  for (const std::string& name : names) {
    EXPECT_TRUE(viewBoxOf(svgOf(name)).has_value()) << "missing or unreadable " << svgOf(name);
  }
}

TEST(Art, SolidPropsCoverTheirBoxesAndTrianglesOnlyTheirHalf) {
  // A point of the picture's box, `v` counted upwards, and whether it must be covered. For the
  // triangles a point is inside when u + v is below 1: (0.45, 0.45) sums to 0.9 and is opaque,
  // (0.6, 0.6) sums to 1.2 and is clear.
  struct Probe {
    const char* sprite;
    float u, v;
    bool opaque;
  };
  const Probe probes[] = {
      // Right triangles with the right angle at the lower left: (0,0)-(1,0)-(0,1).
      {"slope_earth", 0.1f, 0.1f, true},  {"slope_earth", 0.7f, 0.7f, false}, {"slope_earth", 0.45f, 0.45f, true},
      {"slope_ice", 0.1f, 0.1f, true},    {"slope_ice", 0.7f, 0.7f, false},   {"slope_ice", 0.02f, 0.9f, true},
      {"slope_wall", 0.1f, 0.1f, true},   {"slope_wall", 0.7f, 0.7f, false},  {"slope_wall", 0.9f, 0.02f, true},
      {"wedge", 0.1f, 0.1f, true},        {"wedge", 0.7f, 0.7f, false},       {"slope_mask", 0.45f, 0.45f, true},
      {"slope_mask", 0.6f, 0.6f, false},
      // Cell blocks reach every edge of their cell.
      {"wall", 0.5f, 0.005f, true},       {"wall", 0.5f, 0.995f, true},       {"wall", 0.005f, 0.5f, true},
      {"wall", 0.995f, 0.5f, true},       {"block_earth", 0.5f, 0.995f, true}, {"block_earth", 0.005f, 0.5f, true},
      {"platform", 0.5f, 0.995f, true},   {"platform", 0.995f, 0.5f, true},   {"crate", 0.5f, 0.005f, true},
      {"stone", 0.5f, 0.995f, true},      {"water", 0.5f, 0.995f, true},      {"water", 0.005f, 0.5f, true},
      {"ground_lava", 0.5f, 0.995f, true}, {"ground_lava", 0.995f, 0.5f, true}, {"bubble_gun", 0.995f, 0.5f, true},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(std::string(p.sprite) + " at (" + std::to_string(p.u) + ", " + std::to_string(p.v) + ")");
    float a = alphaAt(p.sprite, p.u, p.v);
    // Has to come first: -1 is below 0.1 and would pass as transparent.
    if (a < 0) {
      ADD_FAILURE() << "unreadable " << svgOf(p.sprite);
    } else if (p.opaque) {
      EXPECT_GT(a, 0.9f);
    } else {
      EXPECT_LT(a, 0.1f);
    }
  }
}

// Screens taller than the design show plain bands above and below the background: each edge row of
// the background must be that band's colour all along, or a seam shows (a cut-off sun glow did).
TEST(Art, TheBackgroundsEdgesMeetTheBandsAboveAndBelowWithoutASeam) {
  // Exactly 9:16 (304 * 9 / 16 = 171), so a picture of that shape fills the render without
  // margins.
  constexpr int kWidth = 171, kHeight = 304;
  // `row` counts from the top: row 0 meets the upper band, row 303 the lower one.
  struct Edge {
    const char* band;
    int row;
  };
  for (const Edge& e : {Edge{"board_background_top", 0}, Edge{"board_background_bottom", kHeight - 1}}) {
    SCOPED_TRACE(e.band);
    // A band is one plain colour, so a pixel from the middle row of a small render stands for all
    // of it.
    const std::vector<uint32_t> band = rowOf(e.band, 10, 10, 5);
    const std::vector<uint32_t> edge = rowOf("board_background", kWidth, kHeight, e.row);
    // Both checks guard the indexing below, as rowOf returns nothing for an unreadable picture.
    ASSERT_FALSE(band.empty());
    ASSERT_EQ(edge.size(), size_t(kWidth));
    int worst = 0, at = 0;
    for (int x = 0; x < kWidth; ++x) {
      // Keeps only the worst column, so a seam gives one message with its place instead of up to
      // 171.
      if (int gap = channelGap(edge[size_t(x)], band[0]); gap > worst) {
        worst = gap;
        at = x;
      }
    }
    // Up to 3 steps of 255 in a channel are tolerated.
    EXPECT_LE(worst, 3) << "column " << at << " of " << kWidth;
  }
}

}  // namespace
