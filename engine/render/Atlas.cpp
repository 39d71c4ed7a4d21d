/*
 * Turns folders of SVG and PNG pictures into texture pages and hands out a SpriteFrame for each
 * name. Atlas::load gathers and sorts the files, hashes their contents into a key, and either
 * reads matching packed pages from the cache or draws the pictures on a few threads, packs them
 * onto shelves and writes the cache. Both paths yield the same Packed value, from which textures
 * and frames are made. Lookups go through sprite, which draws deferred pictures on first request
 * and falls back to a placeholder. Frames survive unload with empty textures, and the next load
 * fills them again or points them at the placeholder.
 */
#include "engine/render/Atlas.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "engine/app/Log.h"
#include "engine/app/SharedLibrary.h"

namespace ink {
namespace {

namespace fs = std::filesystem;

// Transparent texels around each picture, filled with its edge colours so linear filtering never
// reaches into a neighbour nor fades the edges of pictures that are drawn tiled or sliced.
constexpr int kGutter = 1;
// Side of the placeholder in texels, without its gutter. It also sets the smallest page load
// accepts: 16 + 2 * 1 = 18.
constexpr int kPlaceholderSize = 16;
// An SVG without a usable width and height is rasterised as if it were this big.
constexpr double kFallbackSvgSize = 100;

// librsvg, opened at the first SVG drawn: a start from the picture cache and tools that draw nothing
// never load it (nor GLib and the text stack it brings).
struct SvgApi {
  // The decltype of each real declaration gives the pointer its exact signature. The operand is
  // never evaluated, so naming the function here creates no link-time dependency on librsvg.
  decltype(&::rsvg_handle_new_from_file) newFromFile = nullptr;
  decltype(&::rsvg_handle_get_intrinsic_size_in_pixels) intrinsicSizeInPixels = nullptr;
  decltype(&::rsvg_handle_get_intrinsic_dimensions) intrinsicDimensions = nullptr;
  decltype(&::rsvg_handle_render_document) renderDocument = nullptr;
  decltype(&::g_object_unref) unref = nullptr;
  decltype(&::g_error_free) errorFree = nullptr;
  // True only when the library loaded and every pointer above was bound. Check it before the first
  // call through any of them, as rasterize does.
  bool ok = false;
};

// The local static is initialised once even when several drawing threads arrive together. A failed
// load is remembered as well, so it is tried only once per process.
const SvgApi& svgLib() {
  static const SvgApi api = [] {
    SvgApi a;
    SharedLibrary lib("librsvg-2.so.2", "SVG pictures draw as the placeholder");
    // The && chain stops at the first symbol that cannot be bound, which leaves the later pointers
    // null and ok false.
    a.ok = lib.loaded() && lib.bind(a.newFromFile, "rsvg_handle_new_from_file") &&
           lib.bind(a.intrinsicSizeInPixels, "rsvg_handle_get_intrinsic_size_in_pixels") &&
           lib.bind(a.intrinsicDimensions, "rsvg_handle_get_intrinsic_dimensions") &&
           lib.bind(a.renderDocument, "rsvg_handle_render_document") && lib.bind(a.unref, "g_object_unref") &&
           lib.bind(a.errorFree, "g_error_free");
    return a;
  }();
  return api;
}

// cairo, opened at the first picture drawn: a start from the picture cache and tools that draw nothing
// never load it (nor the X, font and image libraries it brings, a fifth of a quiet simulate's start).
struct CairoApi {
  decltype(&::cairo_create) create = nullptr;
  decltype(&::cairo_destroy) destroy = nullptr;
  decltype(&::cairo_get_source) getSource = nullptr;
  decltype(&::cairo_image_surface_create) imageSurfaceCreate = nullptr;
  decltype(&::cairo_image_surface_create_from_png) imageSurfaceCreateFromPng = nullptr;
  decltype(&::cairo_image_surface_get_data) imageSurfaceGetData = nullptr;
  decltype(&::cairo_image_surface_get_height) imageSurfaceGetHeight = nullptr;
  decltype(&::cairo_image_surface_get_stride) imageSurfaceGetStride = nullptr;
  decltype(&::cairo_image_surface_get_width) imageSurfaceGetWidth = nullptr;
  decltype(&::cairo_paint) paint = nullptr;
  decltype(&::cairo_pattern_set_filter) patternSetFilter = nullptr;
  decltype(&::cairo_scale) scale = nullptr;
  decltype(&::cairo_set_source_surface) setSourceSurface = nullptr;
  decltype(&::cairo_surface_destroy) surfaceDestroy = nullptr;
  decltype(&::cairo_surface_flush) surfaceFlush = nullptr;
  decltype(&::cairo_surface_status) surfaceStatus = nullptr;
  // Same contract as SvgApi::ok. PNG and SVG pictures both need cairo, so rasterize tests this
  // before it looks at the file type.
  bool ok = false;
};

// Built once and shared by all threads, in the same way as svgLib.
const CairoApi& cairoLib() {
  static const CairoApi api = [] {
    CairoApi a;
    SharedLibrary lib("libcairo.so.2", "pictures draw as the placeholder");
    a.ok = lib.loaded() &&
           lib.bind(a.create, "cairo_create") &&
           lib.bind(a.destroy, "cairo_destroy") &&
           lib.bind(a.getSource, "cairo_get_source") &&
           lib.bind(a.imageSurfaceCreate, "cairo_image_surface_create") &&
           lib.bind(a.imageSurfaceCreateFromPng, "cairo_image_surface_create_from_png") &&
           lib.bind(a.imageSurfaceGetData, "cairo_image_surface_get_data") &&
           lib.bind(a.imageSurfaceGetHeight, "cairo_image_surface_get_height") &&
           lib.bind(a.imageSurfaceGetStride, "cairo_image_surface_get_stride") &&
           lib.bind(a.imageSurfaceGetWidth, "cairo_image_surface_get_width") &&
           lib.bind(a.paint, "cairo_paint") &&
           lib.bind(a.patternSetFilter, "cairo_pattern_set_filter") &&
           lib.bind(a.scale, "cairo_scale") &&
           lib.bind(a.setSourceSurface, "cairo_set_source_surface") &&
           lib.bind(a.surfaceDestroy, "cairo_surface_destroy") &&
           lib.bind(a.surfaceFlush, "cairo_surface_flush") &&
           lib.bind(a.surfaceStatus, "cairo_surface_status");
    return a;
  }();
  return api;
}

// What atlas.json may say about one picture. Without units the picture keeps the size its file
// gives. The border is ordered left, right, top, bottom and counted in the file's own pixels;
// frameOf scales it to texture pixels.
struct Meta {
  std::optional<Vec2> units;
  float border[4] = {0, 0, 0, 0};
};

/// A rasterised picture with straight alpha, one 0xRRGGBBAA value a texel.
struct Raster {
  std::string name;
  // Size of the picture alone. The pixel buffer below is larger by the gutter: (width + 2 *
  // kGutter) * (height + 2 * kGutter) values, row by row.
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  Vec2 unitSize{1, 1};
  // Texture pixels per SVG pixel, to convert borders.
  Vec2 svgToPixels{1, 1};
  Meta meta;
  // Set by pack or read from the cache. The position is the corner of the gutter, so the picture
  // itself starts kGutter further right and down.
  int page = 0, x = 0, y = 0;
};

// Reads one folder's atlas.json. A file that cannot be opened gives an empty map without a log
// line, since the metadata is optional. Faults are handled per field: a bad "units" is logged and
// left unset while a good "border" of the same entry still counts.
std::map<std::string, Meta, std::less<>> readMeta(const fs::path& file) {
  std::map<std::string, Meta, std::less<>> out;
  std::ifstream in(file);
  if (!in) return out;
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // test catches together with a root that is not an object.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::error("ATLAS", file.string() + ": not a JSON object of pictures; sizes and borders ignored");
    return out;
  }
  for (auto& [name, entry] : doc.items()) {
    Meta m;
    if (!entry.is_object()) {
      Log::error("ATLAS", file.string() + ": \"" + name + "\" is not an object; ignored");
      continue;
    }
    if (auto u = entry.find("units"); u != entry.end()) {
      // The type tests must come before get<float>, which throws on a value that is not a number.
      // Both sides must be above 0 because the raster size is derived from them.
      if (u->is_array() && u->size() == 2 && (*u)[0].is_number() && (*u)[1].is_number() && (*u)[0].get<float>() > 0 &&
          (*u)[1].get<float>() > 0) {
        m.units = Vec2{(*u)[0].get<float>(), (*u)[1].get<float>()};
      } else {
        Log::error("ATLAS", file.string() + ": \"" + name + "\".units must be [w, h] above 0; ignored");
      }
    }
    if (auto b = entry.find("border"); b != entry.end()) {
      bool ok = b->is_array() && b->size() == 4;
      // Once ok turns false the loop ends, so no element is read from something that is not an
      // array of four.
      for (size_t i = 0; ok && i < 4; ++i) ok = (*b)[i].is_number() && (*b)[i].get<float>() >= 0;
      if (ok) {
        for (size_t i = 0; i < 4; ++i) m.border[i] = (*b)[i].get<float>();
      } else {
        Log::error("ATLAS", file.string() + ": \"" + name + "\".border must be [left, right, top, bottom] >= 0; ignored");
      }
    }
    out[name] = m;
  }
  return out;
}

// Prefers the size librsvg can resolve to pixels and falls back to the viewBox, as for a file
// whose size is given in percentages. A result always has both sides above 0, which rasterize
// needs because it divides by them; with nullopt the caller picks a default size.
std::optional<Vec2> svgSize(RsvgHandle* handle) {
  double w = 0, h = 0;
  if (svgLib().intrinsicSizeInPixels(handle, &w, &h) && w > 0 && h > 0) return Vec2{float(w), float(h)};
  gboolean hasViewBox = FALSE;
  RsvgRectangle viewBox{};
  svgLib().intrinsicDimensions(handle, nullptr, nullptr, nullptr, nullptr, &hasViewBox, &viewBox);
  if (hasViewBox && viewBox.width > 0 && viewBox.height > 0) return Vec2{float(viewBox.width), float(viewBox.height)};
  return std::nullopt;
}

// Divides the alpha back out, rounding to nearest: channel 64 at alpha 128 gives (64 * 255 + 64) /
// 128 = 128. The minimum guards against a channel slightly above its alpha. Alpha must not be 0,
// which toStraightRgba checks first.
uint8_t unpremultiply(uint32_t channel, uint32_t alpha) {
  return static_cast<uint8_t>(std::min<uint32_t>(255, (channel * 255 + alpha / 2) / alpha));
}

/// Copies a premultiplied cairo surface into straight RGBA with a gutter around it.
std::vector<uint32_t> toStraightRgba(cairo_surface_t* surface, int w, int h) {
  const int pw = w + 2 * kGutter, ph = h + 2 * kGutter;
  std::vector<uint32_t> out(static_cast<size_t>(pw) * static_cast<size_t>(ph), 0);
  const unsigned char* data = cairoLib().imageSurfaceGetData(surface);
  // Cairo may pad its rows, so each row is found by its stride in bytes and not by w * 4.
  const int stride = cairoLib().imageSurfaceGetStride(surface);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      // Cairo's ARGB32 is a native-endian 0xAARRGGBB with colour premultiplied by alpha.
      uint32_t p = row[x];
      uint32_t a = p >> 24;
      uint32_t v = 0;
      if (a > 0) {
        v = uint32_t(unpremultiply((p >> 16) & 0xff, a)) << 24 | uint32_t(unpremultiply((p >> 8) & 0xff, a)) << 16 |
            uint32_t(unpremultiply(p & 0xff, a)) << 8 | a;
      }
      out[static_cast<size_t>(y + kGutter) * pw + static_cast<size_t>(x + kGutter)] = v;
    }
  }
  return out;
}

/// Gives fully transparent texels next to visible ones the average neighbouring colour (alpha
/// stays 0), so straight-alpha linear filtering does not draw dark fringes around shapes.
void bleedColours(std::vector<uint32_t>& px, int w, int h) {
  // Neighbours are read from this copy, so colour spreads exactly one texel. Reading from px would
  // let texels filled earlier in the scan feed later ones.
  std::vector<uint32_t> src = px;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      size_t i = static_cast<size_t>(y) * w + x;
      if ((src[i] & 0xff) != 0) continue;
      uint32_t r = 0, g = 0, b = 0, n = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          uint32_t q = src[static_cast<size_t>(ny) * w + nx];
          // Invisible neighbours carry no meaningful colour and stay out of the average. This also
          // skips the centre texel, which is known to be invisible here.
          if ((q & 0xff) == 0) continue;
          r += q >> 24;
          g += (q >> 16) & 0xff;
          b += (q >> 8) & 0xff;
          ++n;
        }
      }
      // The low byte is left at 0, so the texel stays transparent. With no visible neighbour n is
      // 0 and the texel is left alone, which also avoids dividing by zero.
      if (n) px[i] = (r / n) << 24 | (g / n) << 16 | (b / n) << 8;
    }
  }
}

/// Repeats the outermost texels of the picture into its gutter.
void extrudeEdges(std::vector<uint32_t>& px, int w, int h) {
  const int pw = w + 2 * kGutter, ph = h + 2 * kGutter;
  auto at = [&](int x, int y) -> uint32_t& { return px[static_cast<size_t>(y) * pw + x]; };
  // The side columns are filled first. The second loop then copies whole rows including those
  // columns, and that is what gives the four corners their colour.
  for (int y = kGutter; y < kGutter + h; ++y) {
    for (int g = 0; g < kGutter; ++g) {
      at(g, y) = at(kGutter, y);
      at(pw - 1 - g, y) = at(pw - 1 - kGutter, y);
    }
  }
  for (int g = 0; g < kGutter; ++g) {
    for (int x = 0; x < pw; ++x) {
      at(x, g) = at(x, kGutter);
      at(x, ph - 1 - g) = at(x, ph - 1 - kGutter);
    }
  }
}

/// Where a picture comes from; a PNG is drawn from its pixels, an SVG by librsvg.
struct Source {
  // At most one of the two is set. The destructor releases it on every return path of rasterize,
  // including the failing ones.
  RsvgHandle* svg = nullptr;
  cairo_surface_t* png = nullptr;
  ~Source() {
    if (svg) svgLib().unref(svg);
    if (png) cairoLib().surfaceDestroy(png);
  }
};

/// One picture; runs on worker threads, so it reports into `notes` instead of the log.
std::optional<Raster> rasterize(const fs::path& file, const std::string& name, const Meta& meta, const AtlasScale& scale,
                                int maxSide, std::vector<LogRecord>& notes) {
  // Records the failure and consumes the GError, which is freed here and must not be used
  // afterwards. A null error is allowed and reads as "unknown error".
  auto fail = [&](const std::string& what, GError* error) {
    notes.push_back({LogLevel::Error, "ATLAS",
                     file.string() + ": " + what + " (" + (error ? error->message : "unknown error") + "); \"" + name +
                         "\" draws as the placeholder"});
    if (error) svgLib().errorFree(error);
    return std::nullopt;
  };
  if (!cairoLib().ok) return fail("cairo is missing", nullptr);
  GError* error = nullptr;
  Source src;
  std::optional<Vec2> size;
  if (file.extension() == ".png") {
    src.png = cairoLib().imageSurfaceCreateFromPng(file.string().c_str());
    // Cairo reports a failed read through the status of the surface it returns, not through a null
    // pointer. That surface is still released by src.
    if (cairoLib().surfaceStatus(src.png) != CAIRO_STATUS_SUCCESS) return fail("cannot read the PNG", nullptr);
    size = Vec2{float(cairoLib().imageSurfaceGetWidth(src.png)), float(cairoLib().imageSurfaceGetHeight(src.png))};
  } else {
    if (!svgLib().ok) return fail("librsvg is missing", nullptr);
    src.svg = svgLib().newFromFile(file.string().c_str(), &error);
    if (!src.svg) return fail("cannot read the SVG", error);
    size = svgSize(src.svg);
    if (!size) {
      notes.push_back({LogLevel::Warning, "ATLAS",
                       file.string() + ": no width, height or viewBox; rasterised as " +
                           std::to_string(int(kFallbackSvgSize)) + " px square"});
      size = Vec2{float(kFallbackSvgSize), float(kFallbackSvgSize)};
    }
  }
  Raster r;
  r.name = name;
  r.meta = meta;
  // With units from the metadata the size is in world units and scaled by worldPixelsPerUnit;
  // without them the file's own pixel size is the unit size and designPixelsPerUnit applies.
  // Quality multiplies either one and is held at 0.01 or more, so the scale cannot reach zero
  // through it.
  r.unitSize = meta.units ? *meta.units : *size;
  float ppu = (meta.units ? scale.worldPixelsPerUnit : scale.designPixelsPerUnit) * std::max(scale.quality, 0.01f);
  float w = r.unitSize.x * ppu, h = r.unitSize.y * ppu;
  // Pictures bigger than a page keep their shape and lose resolution.
  float fit = std::min(1.0f, float(maxSide) / std::max(w, h));
  // The small subtraction keeps float noise from adding a texel: 64.0001 stays 64, while 511.5
  // still becomes 512. The maximum keeps very thin pictures at least one texel wide and high.
  r.width = std::max(1, int(std::ceil(w * fit - 1e-3f)));
  r.height = std::max(1, int(std::ceil(h * fit - 1e-3f)));
  // Taken from the rounded size, so the drawing fills its raster exactly. A 50 x 50 file with
  // units 2 x 1 at 100 pixels per unit becomes 200 x 100, which gives factors of 4 and 2.
  r.svgToPixels = {float(r.width) / size->x, float(r.height) / size->y};

  cairo_surface_t* surface = cairoLib().imageSurfaceCreate(CAIRO_FORMAT_ARGB32, r.width, r.height);
  cairo_t* cr = cairoLib().create(surface);
  // The picture is stretched over its box, so "units" may give it another shape than the file's.
  cairoLib().scale(cr, r.svgToPixels.x, r.svgToPixels.y);
  bool ok = true;
  if (src.png) {
    cairoLib().setSourceSurface(cr, src.png, 0, 0);
    cairoLib().patternSetFilter(cairoLib().getSource(cr), CAIRO_FILTER_BILINEAR);
    cairoLib().paint(cr);
  } else {
    // The viewport is in the file's pixels; the scale already set on the cairo context maps it
    // onto the whole surface.
    RsvgRectangle viewport{0, 0, size->x, size->y};
    ok = svgLib().renderDocument(src.svg, cr, &viewport, &error);
  }
  // The context goes first and the surface is flushed next, so all drawing has reached memory
  // before the pixels are read directly.
  cairoLib().destroy(cr);
  cairoLib().surfaceFlush(surface);
  if (ok) {
    r.pixels = toStraightRgba(surface, r.width, r.height);
    // Bleeding comes before extruding: the gutter then repeats edge texels that already have their
    // bled colour. In the other order, transparent edges would pass their black into the gutter.
    bleedColours(r.pixels, r.width + 2 * kGutter, r.height + 2 * kGutter);
    extrudeEdges(r.pixels, r.width, r.height);
  }
  cairoLib().surfaceDestroy(surface);
  if (!ok) return fail("cannot draw the SVG", error);
  return r;
}

/// Draws every picture in parallel (librsvg handles are per thread), in the files' order, logging
/// their notes; returns whether none had any.
bool rasterizeAll(const std::vector<fs::path>& files, const std::vector<std::string>& names,
                  const std::function<Meta(size_t)>& metaOf, const AtlasScale& scale, int maxSide,
                  std::vector<Raster>& rasters, std::set<std::string, std::less<>>& broken) {
  // Each picture has its own slot in both vectors, and a worker touches only the slots whose index
  // it drew from the counter. This needs no lock and keeps the results in file order whichever
  // thread finishes first.
  std::vector<std::optional<Raster>> results(files.size());
  std::vector<std::vector<LogRecord>> notes(files.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < files.size(); i = next++) {
      results[i] = rasterize(files[i], names[i], metaOf(i), scale, maxSide, notes[i]);
    }
  };
  // Counts the calling thread too, so at most three more are started. An unknown hardware
  // concurrency is reported as 0 and clamped to 1.
  const size_t workers = std::min<size_t>(files.size(), std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
  // The first picture alone: librsvg and its libraries set themselves up on first use.
  if (!files.empty()) {
    next = 1;
    results[0] = rasterize(files[0], names[0], metaOf(0), scale, maxSide, notes[0]);
  }
  std::vector<std::thread> threads;
  for (size_t t = 1; t < workers; ++t) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();

  bool clean = true;
  for (size_t i = 0; i < files.size(); ++i) {
    // Logged only after all threads have joined, so messages appear in file order. A warning alone
    // makes the result not clean although its picture is kept; a picture goes into broken only
    // when it has no raster.
    for (const LogRecord& note : notes[i]) Log::write(note.level, note.tag, note.text);
    clean = clean && notes[i].empty();
    if (results[i]) {
      rasters.push_back(std::move(*results[i]));
    } else {
      broken.insert(names[i]);
    }
  }
  return clean;
}

// The empty name marks the placeholder: load recognises it by that, and readCache expects it as
// the last entry.
Raster makePlaceholder() {
  Raster r;
  r.name = "";
  r.width = r.height = kPlaceholderSize;
  const int pw = kPlaceholderSize + 2 * kGutter;
  r.pixels.assign(static_cast<size_t>(pw) * pw, 0);
  // Magenta and black quarters: unmistakably a missing picture at any size.
  for (int y = 0; y < kPlaceholderSize; ++y) {
    for (int x = 0; x < kPlaceholderSize; ++x) {
      // Texels (0, 0) and (8, 8) come out magenta, (8, 0) and (0, 8) black.
      bool magenta = (x < kPlaceholderSize / 2) == (y < kPlaceholderSize / 2);
      r.pixels[static_cast<size_t>(y + kGutter) * pw + x + kGutter] = magenta ? 0xff00ffffu : 0x000000ffu;
    }
  }
  extrudeEdges(r.pixels, r.width, r.height);
  r.unitSize = {1, 1};
  return r;
}

struct PageSize {
  int width = 0, height = 0;
};

/// Shelf packing, tallest first; returns the used size of each page.
std::vector<PageSize> pack(std::vector<Raster*>& items, int pageSize) {
  // A stable sort keeps pictures of equal height in file order, so the same input gives the same
  // layout.
  std::stable_sort(items.begin(), items.end(), [](const Raster* a, const Raster* b) { return a->height > b->height; });
  std::vector<PageSize> pages(1);
  int x = 0, y = 0, shelf = 0;
  for (Raster* r : items) {
    int w = r->width + 2 * kGutter, h = r->height + 2 * kGutter;
    // A full row opens a new shelf below the current one. This must happen before the height test,
    // which then decides whether that new shelf still fits the page.
    if (x + w > pageSize) {
      y += shelf;
      x = shelf = 0;
    }
    if (y + h > pageSize) {
      pages.emplace_back();
      x = y = shelf = 0;
    }
    r->page = static_cast<int>(pages.size()) - 1;
    r->x = x;
    r->y = y;
    x += w;
    shelf = std::max(shelf, h);
    PageSize& p = pages.back();
    p.width = std::max(p.width, x);
    p.height = std::max(p.height, y + h);
  }
  return pages;
}

// Bump when the layout of a cached raster or the way pictures are drawn changes.
constexpr char kCacheMagic[8] = {'I', 'N', 'K', 'A', 'T', 'L', 'S', '1'};
constexpr const char* kCacheFileName = "atlas.cache";
// Bounds the allocation made for a name whose length comes from a damaged cache file.
constexpr uint32_t kMaxCachedName = 4096;

/// FNV-1a, 64 bits: stable across runs and builds, unlike std::hash.
struct KeyHash {
  uint64_t value = 14695981039346656037ull;
  void add(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 1099511628211ull;
  }
  template <typename T>
  void addValue(const T& v) {
    // Hashes the raw bytes of the value, so use it only for types without padding; otherwise equal
    // values could give different keys.
    add(&v, sizeof v);
  }
  void addString(std::string_view text) {
    // The length goes in first, so that "ab" followed by "c" and "a" followed by "bc" feed
    // different bytes to the hash.
    addValue(uint64_t(text.size()));
    add(text.data(), text.size());
  }
};

/// A whole file's bytes in one read; none when it cannot be read.
std::optional<std::string> readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  // The stream was opened at its end, so the position is the file size. An empty file yields an
  // empty string, not nullopt.
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  std::string bytes(static_cast<size_t>(size), '\0');
  in.seekg(0);
  if (!in.read(bytes.data(), size)) return std::nullopt;
  return bytes;
}

/// The key of a set of pictures: their names, files' bytes, sizes and borders, and the scale.
std::optional<uint64_t> cacheKey(const std::vector<fs::path>& files, const std::vector<std::string>& names,
                                 const std::vector<Meta>& metas, const AtlasScale& scale, int maxSide) {
  KeyHash h;
  h.add(kCacheMagic, sizeof kCacheMagic);
  h.addValue(scale.worldPixelsPerUnit);
  h.addValue(scale.designPixelsPerUnit);
  h.addValue(scale.quality);
  h.addValue(maxSide);
  for (size_t i = 0; i < files.size(); ++i) {
    std::optional<std::string> bytes = readBytes(files[i]);
    // Without the bytes of every picture there is no key, and load then neither reads nor writes
    // the cache.
    if (!bytes) return std::nullopt;
    h.addString(names[i]);
    h.addString(files[i].extension().string());
    h.addString(*bytes);
    // Whether units exist is hashed as well, so an entry without them feeds a different byte
    // sequence from one that has them.
    h.addValue(metas[i].units.has_value());
    if (metas[i].units) h.addValue(*metas[i].units);
    h.add(metas[i].border, sizeof metas[i].border);
  }
  return h.value;
}

/// Reads fields from a cache file; any read past its end marks it bad.
struct CacheReader {
  std::ifstream in;
  uint64_t left = 0;
  bool ok = true;
  bool bytes(void* out, uint64_t size) {
    // The size is checked against the bytes left before anything is read. After one failure every
    // later read fails too, so callers may read several fields and test ok once.
    if (!ok || size > left || !in.read(static_cast<char*>(out), std::streamsize(size))) return ok = false;
    left -= size;
    return true;
  }
  template <typename T>
  T read() {
    T v{};
    bytes(&v, sizeof v);
    return v;
  }
};

/// Packed pages and where each picture lies on them (rasters without their own pixels).
struct Packed {
  std::vector<Raster> rasters;
  std::vector<PageSize> sizes;
  std::vector<std::vector<uint32_t>> pages;
};

/// The packing of a cache that matches the key and holds exactly these names (then the placeholder),
/// each inside its page; none otherwise.
std::optional<Packed> readCache(const fs::path& file, uint64_t key, const std::vector<std::string>& names, int maxPage) {
  std::error_code ec;
  const uintmax_t fileSize = fs::file_size(file, ec);
  if (ec) return std::nullopt;
  // Pages are read straight into their buffers: a cache is megabytes.
  CacheReader r{std::ifstream(file, std::ios::binary), fileSize};
  if (!r.in) return std::nullopt;
  auto stale = [&](const std::string& why) {
    Log::warning("ATLAS", file.string() + ": " + why + "; drawing the pictures again");
    return std::nullopt;
  };
  char magic[sizeof kCacheMagic] = {};
  if (!r.bytes(magic, sizeof magic) || std::memcmp(magic, kCacheMagic, sizeof kCacheMagic) != 0) {
    return stale("not a picture cache");
  }
  // A different key is the ordinary case of changed pictures or scale, so it returns without a
  // warning, unlike the damage reported through stale.
  if (r.read<uint64_t>() != key) return std::nullopt;
  if (r.read<uint64_t>() != names.size() + 1) return stale("wrong number of pictures");
  const auto pageCount = r.read<uint32_t>();
  // Packing opens a further page only for a picture that needs it, so there can be no more pages
  // than pictures plus the placeholder.
  if (!r.ok || pageCount < 1 || pageCount > names.size() + 1) return stale("corrupt page count");
  Packed out;
  for (uint32_t p = 0; p < pageCount; ++p) {
    // Braced initialisation evaluates from left to right, so the width is read before the height,
    // in the order writeCache stores them.
    PageSize size{r.read<int32_t>(), r.read<int32_t>()};
    if (!r.ok || size.width < 1 || size.height < 1 || size.width > maxPage || size.height > maxPage) {
      return stale("corrupt page size");
    }
    out.sizes.push_back(size);
  }
  out.rasters.resize(names.size() + 1);
  for (size_t i = 0; i < out.rasters.size(); ++i) {
    Raster& ra = out.rasters[i];
    const auto nameSize = r.read<uint32_t>();
    if (!r.ok || nameSize > kMaxCachedName) return stale("truncated or corrupt");
    ra.name.resize(nameSize);
    if (!r.bytes(ra.name.data(), nameSize)) return stale("truncated");
    if (ra.name != (i < names.size() ? names[i] : std::string())) return stale("pictures out of order");
    ra.page = r.read<int32_t>();
    ra.x = r.read<int32_t>();
    ra.y = r.read<int32_t>();
    ra.width = r.read<int32_t>();
    ra.height = r.read<int32_t>();
    ra.unitSize = r.read<Vec2>();
    ra.svgToPixels = r.read<Vec2>();
    // Only the border of the metadata is stored. The units are already contained in unitSize, and
    // frameOf needs nothing else.
    for (float& b : ra.meta.border) b = r.read<float>();
    if (!r.ok || ra.page < 0 || ra.page >= int(pageCount) || ra.width < 1 || ra.height < 1 || ra.x < 0 || ra.y < 0 ||
        ra.x + ra.width + 2 * kGutter > out.sizes[size_t(ra.page)].width ||
        ra.y + ra.height + 2 * kGutter > out.sizes[size_t(ra.page)].height) {
      return stale("truncated or corrupt");
    }
  }
  for (const PageSize& size : out.sizes) {
    const size_t texels = size_t(size.width) * size_t(size.height);
    // Compared before the buffer is allocated, so a truncated file does not cost a page of memory.
    // Dividing the bytes left avoids multiplying the texel count.
    if (r.left / sizeof(uint32_t) < texels) return stale("truncated");
    std::vector<uint32_t>& page = out.pages.emplace_back(texels);
    if (!r.bytes(page.data(), texels * sizeof(uint32_t))) return stale("truncated");
  }
  if (r.left != 0) return stale("longer than it should be");
  return out;
}

/// Writes the cache beside itself and renames it into place, so no start reads a half-written one.
void writeCache(const fs::path& file, uint64_t key, const Packed& packed) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  // Gives two writes in one process different temporary names even at the same clock tick.
  static std::atomic<unsigned> serial{0};
  const fs::path temp = file.string() + ".tmp" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) +
                        "-" + std::to_string(serial++);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    auto put = [&](const auto& v) { out.write(reinterpret_cast<const char*>(&v), sizeof v); };
    // The order and width of these fields must match what readCache reads. Values are written in
    // the machine's own byte order.
    out.write(kCacheMagic, sizeof kCacheMagic);
    put(key);
    put(uint64_t(packed.rasters.size()));
    put(uint32_t(packed.sizes.size()));
    for (const PageSize& size : packed.sizes) {
      put(int32_t(size.width));
      put(int32_t(size.height));
    }
    for (const Raster& r : packed.rasters) {
      put(uint32_t(r.name.size()));
      out.write(r.name.data(), std::streamsize(r.name.size()));
      for (int v : {r.page, r.x, r.y, r.width, r.height}) put(int32_t(v));
      put(r.unitSize);
      put(r.svgToPixels);
      for (float b : r.meta.border) put(b);
    }
    for (const std::vector<uint32_t>& page : packed.pages) {
      out.write(reinterpret_cast<const char*>(page.data()), std::streamsize(page.size() * sizeof(uint32_t)));
    }
    // Closing flushes the buffer, so the test below also sees errors that appear only at the last
    // write, such as a full disk.
    out.close();
    if (!out) {
      Log::warning("ATLAS", temp.string() + ": cannot write the picture cache; the next start draws them again");
      fs::remove(temp, ec);
      return;
    }
  }
  fs::rename(temp, file, ec);
  if (ec) {
    Log::warning("ATLAS", file.string() + ": cannot place the picture cache (" + ec.message() + ")");
    fs::remove(temp, ec);
  }
}

/// Packs the rasters (the placeholder last) onto pages and frees their own pixels.
Packed packRasters(std::vector<Raster> rasters, int maxPageSize) {
  Packed out;
  std::vector<Raster*> order;
  for (Raster& r : rasters) order.push_back(&r);
  out.sizes = pack(order, maxPageSize);
  for (const PageSize& size : out.sizes) out.pages.emplace_back(size_t(size.width) * size_t(size.height), 0);
  for (Raster& r : rasters) {
    const int pw = r.width + 2 * kGutter, ph = r.height + 2 * kGutter;
    std::vector<uint32_t>& dst = out.pages[static_cast<size_t>(r.page)];
    // Rows advance by the used width of this page, which may be smaller than the maximum page
    // size.
    const int stride = out.sizes[static_cast<size_t>(r.page)].width;
    for (int y = 0; y < ph; ++y) {
      std::copy_n(r.pixels.begin() + static_cast<ptrdiff_t>(y) * pw, pw,
                  dst.begin() + static_cast<ptrdiff_t>(r.y + y) * stride + r.x);
    }
    r.pixels = {};
  }
  out.rasters = std::move(rasters);
  return out;
}

// The source rectangle leaves the gutter out. Borders go from file pixels to texture pixels: a
// left border of 10 on a file 50 wide drawn 200 wide becomes 40.
SpriteFrame frameOf(const Raster& r, TextureRef page) {
  SpriteFrame f;
  f.texture = page;
  f.source = {float(r.x + kGutter), float(r.y + kGutter), float(r.width), float(r.height)};
  f.pixelSize = {float(r.width), float(r.height)};
  f.unitSize = r.unitSize;
  f.borderLeft = r.meta.border[0] * r.svgToPixels.x;
  f.borderRight = r.meta.border[1] * r.svgToPixels.x;
  f.borderTop = r.meta.border[2] * r.svgToPixels.y;
  f.borderBottom = r.meta.border[3] * r.svgToPixels.y;
  return f;
}

}  // namespace

int Atlas::load(Renderer& renderer, const AtlasSources& sources, const AtlasScale& scale, int maxPageSize) {
  auto began = std::chrono::steady_clock::now();
  const std::vector<fs::path>& folders = sources.folders;
  // Deferred pictures already on screen are drawn again now, like the others.
  std::set<std::string, std::less<>> shown;
  for (auto& [name, frame] : frames_) shown.insert(name);
  // Must come before the assignments below, because unload clears renderer_ and the deferred list.
  unload(renderer);
  renderer_ = &renderer;
  deferred_.clear();
  folder_ = folders.empty() ? fs::path() : folders.front();
  scale_ = scale;
  maxPageSize = std::max(maxPageSize, kPlaceholderSize + 2 * kGutter);

  std::vector<fs::path> files;
  std::vector<std::string> names;
  std::map<std::string, Meta, std::less<>> meta;
  std::set<std::string, std::less<>> seen;
  for (const fs::path& folder : folders) {
    std::vector<fs::path> found;
    std::error_code ec;
    if (fs::is_directory(folder, ec)) {
      for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
           it.increment(ec)) {
        const fs::path ext = it->path().extension();
        if (it->is_regular_file(ec) && (ext == ".svg" || ext == ".png")) found.push_back(it->path());
      }
    } else {
      Log::error("ATLAS", folder.string() + ": no such folder of pictures; its sprites draw as the placeholder");
    }
    // Directory order is unspecified. Sorting makes the cache key, the packing and the winner
    // among equal names repeatable.
    std::sort(found.begin(), found.end());
    // A picture's name is its path below the folder without the extension: ui/button.svg becomes
    // "ui/button".
    for (const fs::path& file : found) {
      // Lexically: the iterator's paths all begin with the folder, and resolving links costs a call a part.
      std::string name = file.lexically_relative(folder).replace_extension().generic_string();
      if (sources.accept && !sources.accept(name)) continue;
      // The first file with a name wins, so earlier folders take precedence, and within one folder
      // hero.png sorts before hero.svg. Deferred names are recorded here too and block later
      // duplicates.
      if (!seen.insert(name).second) {
        Log::warning("ATLAS", file.string() + ": \"" + name + "\" is already loaded from another file; ignored");
        continue;
      }
      if (sources.deferred && sources.deferred(name) && !shown.count(name)) {
        deferred_[name] = file;
        continue;
      }
      files.push_back(file);
      names.push_back(std::move(name));
    }
    for (auto& [name, m] : readMeta(folder / "atlas.json")) {
      if (std::find(names.begin(), names.end(), name) == names.end()) {
        Log::warning("ATLAS", (folder / "atlas.json").string() + ": \"" + name + "\" has no SVG file; entry unused");
      }
      // emplace leaves an existing entry untouched, so metadata from an earlier folder wins, as
      // its pictures do.
      meta.emplace(name, m);
    }
  }

  auto metaOf = [&](size_t i) {
    auto m = meta.find(names[i]);
    return m != meta.end() ? m->second : Meta{};
  };
  // The longest picture side that still fits a page together with its gutter on both sides.
  const int maxSide = maxPageSize - 2 * kGutter;
  std::set<std::string, std::less<>> broken;
  std::optional<uint64_t> key;
  std::optional<Packed> packed;
  if (!sources.cacheFolder.empty()) {
    std::vector<Meta> metas;
    for (size_t i = 0; i < files.size(); ++i) metas.push_back(metaOf(i));
    key = cacheKey(files, names, metas, scale, maxSide);
    if (key) packed = readCache(sources.cacheFolder / kCacheFileName, *key, names, maxPageSize);
  }
  fromCache_ = packed.has_value();
  if (!packed) {
    std::vector<Raster> rasters;
    rasters.reserve(files.size() + 1);
    const bool clean = rasterizeAll(files, names, metaOf, scale, maxSide, rasters, broken);
    rasters.push_back(makePlaceholder());
    packed = packRasters(std::move(rasters), maxPageSize);
    // Only a clean drawing is kept: pictures with notes are drawn (and reported) again next time.
    if (clean && key) writeCache(sources.cacheFolder / kCacheFileName, *key, *packed);
  }
  const std::vector<Raster>& rasters = packed->rasters;
  pages_.resize(packed->sizes.size());
  for (size_t p = 0; p < pages_.size(); ++p) {
    pages_[p] = renderer.createTexture(packed->sizes[p].width, packed->sizes[p].height, packed->pages[p].data());
    if (!pages_[p].valid()) Log::error("ATLAS", "page " + std::to_string(p) + ": the renderer refused the texture");
  }

  for (const Raster& r : rasters) {
    SpriteFrame f = frameOf(r, pages_[static_cast<size_t>(r.page)]);
    if (r.name.empty()) {
      placeholder_ = f;
    } else {
      // An existing entry is overwritten in place, so a frame pointer handed out before the reload
      // now shows the new picture.
      frames_[r.name] = f;
    }
  }
  // Broken pictures were reported when read; they draw as the placeholder without another line.
  for (const std::string& name : broken) reportedMissing_.insert(name);
  // Pictures removed since the last load keep their frame address but show the placeholder.
  for (auto& [name, frame] : frames_) {
    // This also covers pictures whose page the renderer refused, since their frames were just
    // given an invalid texture.
    if (!frame.texture.valid()) frame = placeholder_;
  }
  loadSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  // The placeholder is not counted, and neither are broken pictures, which never became rasters.
  int loaded = static_cast<int>(rasters.size()) - 1;
  Log::info("ATLAS", std::to_string(loaded) + (fromCache_ ? " cached" : "") + " pictures from " + folder_.string() +
                         (folders.size() > 1 ? " and " + std::to_string(folders.size() - 1) + " more folders" : "") +
                         (deferred_.empty() ? "" : " (" + std::to_string(deferred_.size()) + " more when first shown)") + " in " +
                         std::to_string(pages_.size()) + " textures, " +
                         std::to_string(int(std::lround(loadSeconds_ * 1000))) + " ms");
  return loaded;
}

void Atlas::unload(Renderer& renderer) {
  for (TextureRef page : pages_) {
    if (page.valid()) renderer.destroyTexture(page);
  }
  pages_.clear();
  for (TextureRef own : ownTextures_) {
    if (own.valid()) renderer.destroyTexture(own);
  }
  ownTextures_.clear();
  deferred_.clear();
  renderer_ = nullptr;
  // Frames stay where they are (renderers may hold them) but show nothing until the next load.
  for (auto& [name, frame] : frames_) frame.texture = {};
  placeholder_.texture = {};
}

// Returns null for an unknown name and for a deferred picture that cannot be drawn; sprite turns
// both into the placeholder. The first request for a deferred picture draws it on the calling
// thread, so that call takes longer.
const SpriteFrame* Atlas::find(std::string_view name) const {
  auto it = frames_.find(name);
  if (it != frames_.end()) return &it->second;
  return deferred_.count(name) ? rasterizeDeferred(name) : nullptr;
}

// The name must be in deferred_, as find has checked. Success stores a frame, so later lookups
// take the quick path in find.
const SpriteFrame* Atlas::rasterizeDeferred(std::string_view name) const {
  auto pending = deferred_.find(name);
  const fs::path file = pending->second;
  // Removed before drawing, so a picture that fails is not tried again at each lookup. The path
  // was copied because the entry ends here, and name must not refer to the erased key since it is
  // still used below.
  deferred_.erase(pending);
  std::vector<LogRecord> notes;
  std::optional<Raster> r = rasterize(file, std::string(name), Meta{}, scale_, kMaxPageSize - 2 * kGutter, notes);
  for (const LogRecord& note : notes) Log::write(note.level, note.tag, note.text);
  if (!r || !renderer_) {
    // Marks the name as reported, so sprite returns the placeholder without logging a second line.
    reportedMissing_.insert(std::string(name));
    return nullptr;
  }
  // The texture holds just this picture and its gutter. The raster's x and y are still 0, so
  // frameOf computes the right source rectangle without any packing.
  TextureRef texture = renderer_->createTexture(r->width + 2 * kGutter, r->height + 2 * kGutter, r->pixels.data());
  if (!texture.valid()) {
    Log::error("ATLAS", file.string() + ": the renderer refused the texture; \"" + std::string(name) + "\" draws as the placeholder");
    reportedMissing_.insert(std::string(name));
    return nullptr;
  }
  // Kept so that unload can destroy it, as it belongs to no page.
  ownTextures_.push_back(texture);
  return &(frames_[std::string(name)] = frameOf(*r, texture));
}

// Null only for an empty name; any other name yields a frame, if need be the placeholder. The
// insert succeeds once per name, so a missing picture requested every frame is logged a single
// time.
const SpriteFrame* Atlas::sprite(std::string_view name) const {
  if (name.empty()) return nullptr;
  if (const SpriteFrame* f = find(name)) return f;
  if (reportedMissing_.insert(std::string(name)).second) {
    Log::error("ATLAS", "no picture \"" + std::string(name) + "\" in " + folder_.string() + " (add " +
                            std::string(name) + ".svg there); drawing a magenta placeholder");
  }
  return &placeholder_;
}

}  // namespace ink
