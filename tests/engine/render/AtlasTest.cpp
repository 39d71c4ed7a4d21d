/*
 * Loads small folders of SVG and PNG pictures into an Atlas and checks the frames and texels that
 * come out. A recording renderer stands in for the graphics side: the atlas uploads its pages
 * there, and tests read them back through a frame's source rectangle. The fixture owns the
 * temporary folder and releases the atlas before deleting it. A derived fixture adds a cache
 * folder, where one load writes what the next may reuse. The tests cover scaling, packing,
 * placeholders, reloads, deferred pictures and stale caches, with a separate check of image
 * scaling.
 */
#include "engine/render/Atlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "RenderFixture.h"

namespace ink {
namespace {

using testing_render::svg;
using testing_render::writeFolder;

/// Keeps every uploaded texture so tests can read what the atlas packed.
class RecordingRenderer final : public Renderer {
 public:
  struct Texture {
    int width = 0, height = 0;
    std::vector<uint32_t> rgba;
  };
  [[nodiscard]] Vec2 outputSize() const override { return {100, 100}; }
  [[nodiscard]] const SpriteFrame* sprite(std::string_view) const override { return nullptr; }
  TextureRef createTexture(int width, int height, const uint32_t* rgba) override {
    // The pixels are copied, so tests can read them after the caller's buffer is gone.
    textures[next] = {width, height, std::vector<uint32_t>(rgba, rgba + size_t(width) * size_t(height))};
    // Ids count up and are not reused, so a frame still holding a destroyed texture's id makes
    // texel() throw instead of reading a newer page.
    return {next++, width, height};
  }
  // Erasing keeps the map equal to the live textures, which lets tests compare its size with the
  // page count to spot leaks.
  void destroyTexture(TextureRef t) override { textures.erase(t.id); }
  void drawTriangles(TextureRef, const std::vector<Vertex>&, const std::vector<int>&) override {}
  void setClip(std::optional<PixelRect>) override {}

  /// The texel at (x, y) of a frame's source rectangle.
  [[nodiscard]] uint32_t texel(const SpriteFrame& f, int x, int y) const {
    const Texture& t = textures.at(f.texture.id);
    // Rows are stored one after another across the whole page. On a page 64 wide, texel (3, 2) of
    // a frame at (10, 20) is index 22 * 64 + 13 = 1421. Red sits in the top byte and alpha in the
    // lowest.
    return t.rgba[size_t(int(f.source.y) + y) * size_t(t.width) + size_t(int(f.source.x) + x)];
  }

  std::map<int, Texture> textures;
  int next = 0;
};

class AtlasTest : public ::testing::Test {
 protected:
  AtlasTest() { Log::setConsole(false); }
  ~AtlasTest() override {
    // Unloading needs the renderer, which is still alive here and, being declared before the
    // atlas, is also destroyed after it.
    atlas.unload(renderer);
    if (!dir.empty()) std::filesystem::remove_all(dir);
    Log::setConsole(true);
  }
  int load(const std::map<std::string, std::string>& files, AtlasScale scale = {}, int pageSize = Atlas::kMaxPageSize) {
    // Naming the folder after the running test keeps tests of one process from sharing files.
    dir = writeFolder(::testing::UnitTest::GetInstance()->current_test_info()->name(), files);
    return atlas.load(renderer, dir, scale, pageSize);
  }

  RecordingRenderer renderer;
  Atlas atlas;
  std::filesystem::path dir;
};

TEST_F(AtlasTest, HalfTransparentRedComesOutStraightNotPremultiplied) {
  load({{"glass.svg", svg(8, 8, "<rect width='8' height='8' fill='#ff0000' fill-opacity='0.5'/>")}});
  const SpriteFrame* f = atlas.find("glass");
  ASSERT_NE(f, nullptr);
  uint32_t p = renderer.texel(*f, 4, 4);
  // Premultiplied colour would read about 128 here; straight colour keeps red at full strength and
  // leaves the half to alpha.
  EXPECT_EQ(p >> 24, 255u);
  EXPECT_EQ((p >> 16) & 0xff, 0u);
  EXPECT_EQ((p >> 8) & 0xff, 0u);
  EXPECT_NEAR(double(p & 0xff), 128, 1);
}

TEST_F(AtlasTest, WorldPicturesFollowTheWorldScaleAndUiPicturesTheirSvgSize) {
  load({{"prop.svg", svg(100, 50, "<rect width='100' height='50' fill='#0f0'/>")},
        {"panel.svg", svg(60, 40, "<rect width='60' height='40' fill='#0f0'/>")},
        {"atlas.json", R"({"prop": {"units": [2, 0.5]}, "panel": {"border": [6, 12, 4, 8]}})"}},
       {.worldPixelsPerUnit = 30, .designPixelsPerUnit = 0.5f, .quality = 2});
  const SpriteFrame* prop = atlas.find("prop");
  const SpriteFrame* panel = atlas.find("panel");
  ASSERT_TRUE(prop && panel);
  EXPECT_EQ(prop->unitSize, (Vec2{2, 0.5f}));
  // World pictures get 30 pixels per unit times quality 2, so 2 x 0.5 units become 120 x 30.
  EXPECT_EQ(prop->pixelSize, (Vec2{120, 30}));
  EXPECT_EQ(panel->unitSize, (Vec2{60, 40}));
  // UI pictures use 0.5 times quality 2, a factor of 1, so both the size and the borders below
  // keep their SVG numbers.
  EXPECT_EQ(panel->pixelSize, (Vec2{60, 40}));
  // Borders are given in SVG pixels and come out in texture pixels.
  EXPECT_FLOAT_EQ(panel->borderLeft, 6);
  EXPECT_FLOAT_EQ(panel->borderRight, 12);
  EXPECT_FLOAT_EQ(panel->borderTop, 4);
  EXPECT_FLOAT_EQ(panel->borderBottom, 8);
}

TEST_F(AtlasTest, PacksPicturesAcrossPagesWithoutOverlapOrMixUp) {
  std::map<std::string, std::string> files;
  std::string json = "{";
  for (int i = 0; i < 24; ++i) {
    char colour[8];
    // With i up to 23 the channels stay within 0 to 230, 25 to 255 and 0 to 161, so each fits two
    // hex digits and the buffer holds the hash, six digits and the terminator.
    std::snprintf(colour, sizeof colour, "#%02x%02x%02x", 10 * i, 255 - 10 * i, 7 * i);
    std::string name = "p" + std::to_string(i);
    files[name + ".svg"] = svg(10, 10, std::string("<rect width='10' height='10' fill='") + colour + "'/>");
    // Heights cycle through 1, 2 and 3 units, so the packer has to place pictures of different
    // heights.
    json += (i ? "," : "") + ("\"" + name + "\": {\"units\": [1, " + std::to_string(1 + i % 3) + "]}");
  }
  files["atlas.json"] = json + "}";
  ASSERT_EQ(load(files, {.worldPixelsPerUnit = 12}, 64), 24);
  // At 12 pixels per unit the pictures are 12 wide and 12, 24 or 36 high, eight of each. That is
  // 6912 pixels, more than the 4096 of one 64 x 64 page.
  EXPECT_GT(atlas.pageCount(), 1);
  std::vector<const SpriteFrame*> frames;
  for (int i = 0; i < 24; ++i) {
    const SpriteFrame* f = atlas.find("p" + std::to_string(i));
    ASSERT_NE(f, nullptr);
    EXPECT_LE(f->source.x + f->source.w, f->texture.width);
    EXPECT_LE(f->source.y + f->source.h, f->texture.height);
    // Every texel of the picture's rectangle is its own colour: nothing overwrote it.
    uint32_t want = uint32_t(10 * i) << 24 | uint32_t(255 - 10 * i) << 16 | uint32_t(7 * i) << 8 | 0xff;
    for (int y = 0; y < int(f->source.h); ++y) {
      for (int x = 0; x < int(f->source.w); ++x) ASSERT_EQ(renderer.texel(*f, x, y), want) << "p" << i;
    }
    for (const SpriteFrame* g : frames) {
      // Frames on different pages may share coordinates, so only those on the same texture are
      // compared.
      if (g->texture.id != f->texture.id) continue;
      // Two rectangles are apart if one ends before the other starts on either axis; touching
      // edges count as apart.
      bool apart = f->source.x + f->source.w <= g->source.x || g->source.x + g->source.w <= f->source.x ||
                   f->source.y + f->source.h <= g->source.y || g->source.y + g->source.h <= f->source.y;
      EXPECT_TRUE(apart) << "p" << i << " overlaps another picture";
    }
    frames.push_back(f);
  }
}

TEST_F(AtlasTest, MissingOrBrokenPicturesDrawThePlaceholderLoggedOncePerName) {
  LogCapture log;
  load({{"broken.svg", "<svg this is not"}, {"ok.svg", svg(4, 4, "<rect width='4' height='4'/>")},
        {"cover0/1.svg", svg(4, 4, "<rect width='4' height='4'/>")}});
  EXPECT_EQ(log.count("broken.svg"), 1);
  EXPECT_EQ(atlas.sprite("broken"), &atlas.placeholder());
  EXPECT_EQ(atlas.sprite("nothing"), &atlas.placeholder());
  EXPECT_EQ(atlas.sprite("nothing"), &atlas.placeholder());
  EXPECT_EQ(log.count("\"nothing\""), 1);
  // Still one: looking the picture up by name does not repeat the message from loading.
  EXPECT_EQ(log.count("broken.svg"), 1);
  // An empty name means no picture at all, so it gives null rather than the placeholder.
  EXPECT_EQ(atlas.sprite(""), nullptr);
  // find() reports absence with null, while sprite() puts the placeholder in its place.
  EXPECT_EQ(atlas.find("broken"), nullptr);
  EXPECT_NE(atlas.find("cover0/1"), nullptr);
  EXPECT_TRUE(atlas.placeholder().texture.valid());
  // Magenta, so it is seen.
  EXPECT_EQ(renderer.texel(atlas.placeholder(), 1, 1), 0xff00ffffu);
}

TEST_F(AtlasTest, ReloadingAtAnotherScaleKeepsFramesInPlace) {
  load({{"a.svg", svg(10, 10, "<rect width='10' height='10'/>")}, {"atlas.json", R"({"a": {"units": [1, 1]}})"}},
       {.worldPixelsPerUnit = 10});
  const SpriteFrame* before = atlas.find("a");
  ASSERT_NE(before, nullptr);
  // Calls the atlas directly, because the fixture's load() would write the folder anew.
  atlas.load(renderer, dir, {.worldPixelsPerUnit = 40});
  // The address must survive a reload, so that code holding a frame pointer sees the new size
  // without another lookup.
  EXPECT_EQ(atlas.find("a"), before);
  EXPECT_EQ(before->pixelSize, (Vec2{40, 40}));
  EXPECT_EQ(renderer.textures.count(before->texture.id), 1u);
  // Equal counts show that the pages of the first load were released.
  EXPECT_EQ(renderer.textures.size(), size_t(atlas.pageCount()));
}

TEST_F(AtlasTest, PngPicturesFromASecondFolderScaleAndPassTheFilter) {
  load({{"tile.svg", svg(8, 8, "<rect width='8' height='8' fill='#00f'/>")}});
  // A 40 x 20 red PNG, written through the engine's own capture writer.
  RgbImage red{40, 20, std::vector<uint8_t>(40 * 20 * 3, 0)};
  for (size_t i = 0; i < red.bytes.size(); i += 3) red.bytes[i] = 255;
  // A sibling of dir rather than a subfolder, so the first source does not contain these files.
  const std::filesystem::path extra = dir.string() + "-extra";
  std::filesystem::create_directories(extra);
  ASSERT_TRUE(savePng(red, extra / "cover_0_1.png"));
  ASSERT_TRUE(savePng(red, extra / "cover_0_2.png"));
  ASSERT_TRUE(savePng(red, extra / "tile.png"));
  // The filter turns away cover_0_2, while tile exists in both folders: blue in the first, red in
  // the second.
  AtlasSources sources{{dir, extra}, [](std::string_view name) { return name != "cover_0_2"; }, {}};
  atlas.load(renderer, sources, {.designPixelsPerUnit = 0.5f});
  // The folder can go now, since the texels checked below are in the renderer's copies.
  std::filesystem::remove_all(extra);

  const SpriteFrame* cover = atlas.find("cover_0_1");
  ASSERT_NE(cover, nullptr);
  // PNG pictures without units scale as UI pictures do: 40 x 20 at 0.5 gives 20 x 10.
  EXPECT_EQ(cover->pixelSize.x, 20);
  EXPECT_EQ(cover->pixelSize.y, 10);
  EXPECT_EQ(renderer.texel(*cover, 10, 5), 0xff0000ffu);
  EXPECT_EQ(atlas.find("cover_0_2"), nullptr);
  // The first folder's picture of a name wins.
  ASSERT_NE(atlas.find("tile"), nullptr);
  EXPECT_EQ(renderer.texel(*atlas.find("tile"), 2, 2), 0x0000ffffu);
}

TEST_F(AtlasTest, DeferredPicturesAreDrawnAtTheirFirstLookupAndAgainOnReload) {
  const std::map<std::string, std::string> files = {
      {"tile.svg", svg(8, 8, "<rect width='8' height='8' fill='#00f'/>")},
      {"cover_0_1.svg", svg(20, 10, "<rect width='20' height='10' fill='#0f0'/>")},
      {"cover_0_2.svg", svg(20, 10, "<rect width='20' height='10' fill='#0f0'/>")}};
  // Writes the folder without loading it, because the fixture's load() would draw the covers at
  // once. Setting dir still leaves the cleanup to the destructor.
  dir = testing_render::writeFolder("Deferred", files);
  AtlasSources sources{{dir}, {}, [](std::string_view name) { return name.starts_with("cover_"); }};
  EXPECT_EQ(atlas.load(renderer, sources, {}), 1) << "only the tile now";
  const size_t textures = renderer.textures.size();

  const SpriteFrame* cover = atlas.sprite("cover_0_1");
  ASSERT_NE(cover, nullptr);
  EXPECT_NE(cover, &atlas.placeholder());
  // The deferred picture arrives in a texture of its own, added to those from the load.
  EXPECT_EQ(renderer.textures.size(), textures + 1);
  EXPECT_EQ(renderer.texel(*cover, 5, 5), 0x00ff00ffu);
  EXPECT_EQ(atlas.find("cover_0_1"), cover) << "drawn once";

  // At another scale the cover in use is drawn again, at its old address; the unused one still waits.
  EXPECT_EQ(atlas.load(renderer, sources, {.designPixelsPerUnit = 2}), 2);
  EXPECT_EQ(cover->pixelSize.x, 40);
  EXPECT_EQ(renderer.texel(*cover, 20, 10), 0x00ff00ffu);
  // The destructor unloads again, so unload() has to accept an atlas that is already empty.
  atlas.unload(renderer);
  EXPECT_TRUE(renderer.textures.empty()) << "deferred textures are released with the pages";
}

/// A cached start: the same pictures come back from the cache; what does not match is drawn again.
class AtlasCacheTest : public AtlasTest {
 protected:
  AtlasCacheTest() {
    load({{"halves.svg", svg(20, 10, "<rect width='10' height='10' fill='#f00'/><rect x='10' width='10' height='10' fill='#00f'/>")},
          {"panel.svg", svg(30, 30, "<rect width='30' height='30' fill='#0f0'/>")},
          {"atlas.json", R"({"halves": {"units": [2, 1]}, "panel": {"border": [3, 6, 9, 12]}})"}},
         kScale);
    // The load above used no cache. Only from here on is a cache folder named, so the first
    // reload() draws the pictures and writes the cache.
    sources = {{dir}, {}, {}, dir / "cache"};
  }
  int reload(const AtlasScale& scale = kScale) { return atlas.load(renderer, sources, scale); }
  /// The frames' sizes and borders and the left and right texels of "halves".
  [[nodiscard]] std::vector<float> looks() const {
    // At 20 pixels per unit "halves" is 40 x 20, so x = 1 lies in its left half and x = 38 in its
    // right. Shifting out alpha leaves 24 bits, which a float holds exactly; these two colours are
    // elements 8 and 9.
    const SpriteFrame& h = *atlas.find("halves");
    const SpriteFrame& p = *atlas.find("panel");
    return {h.pixelSize.x, h.pixelSize.y, h.unitSize.x, p.pixelSize.x, p.borderLeft, p.borderRight, p.borderTop,
            p.borderBottom, float(renderer.texel(h, 1, 5) >> 8), float(renderer.texel(h, 38, 5) >> 8)};
  }
  static constexpr AtlasScale kScale{.worldPixelsPerUnit = 20, .designPixelsPerUnit = 1, .quality = 1};
  AtlasSources sources;
};

TEST_F(AtlasCacheTest, ASecondLoadTakesThePicturesFromTheCacheUnchanged) {
  EXPECT_EQ(reload(), 2);
  EXPECT_FALSE(atlas.loadedFromCache());
  const std::vector<float> drawn = looks();
  EXPECT_EQ(drawn[8], float(0xff0000));
  EXPECT_EQ(drawn[9], float(0x0000ff));
  EXPECT_EQ(reload(), 2);
  EXPECT_TRUE(atlas.loadedFromCache());
  EXPECT_EQ(looks(), drawn);
  // Nothing half-written is left beside it.
  int files = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir / "cache")) ++files;
  EXPECT_EQ(files, 1);
}

TEST_F(AtlasCacheTest, AStaleOrDamagedCacheIsDrawnAgainAndReplaced) {
  const std::filesystem::path file = dir / "cache" / "atlas.cache";
  struct Case {
    const char* what;
    std::function<void()> spoil;
    AtlasScale scale;
  };
  const std::vector<Case> cases = {
      {"truncated", [&] { std::filesystem::resize_file(file, std::filesystem::file_size(file) - 7); }, kScale},
      {"longer", [&] { std::ofstream(file, std::ios::app) << "tail"; }, kScale},
      {"garbage", [&] { std::ofstream(file, std::ios::trunc) << "not a cache at all"; }, kScale},
      {"empty", [&] { std::ofstream(file, std::ios::trunc); }, kScale},
      {"svg edited", [&] {
         std::ofstream(dir / "halves.svg", std::ios::trunc)
             << svg(20, 10, "<rect width='10' height='10' fill='#0f0'/><rect x='10' width='10' height='10' fill='#00f'/>");
       }, kScale},
      {"another scale", [] {}, {.worldPixelsPerUnit = 40, .designPixelsPerUnit = 1, .quality = 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a good cache at kScale, spoils it, then expects one load that draws
    // and a second that is served from the replaced cache with the same looks.
    reload();
    c.spoil();
    EXPECT_EQ(reload(c.scale), 2);
    EXPECT_FALSE(atlas.loadedFromCache());
    const std::vector<float> drawn = looks();
    EXPECT_EQ(reload(c.scale), 2);
    EXPECT_TRUE(atlas.loadedFromCache());
    EXPECT_EQ(looks(), drawn);
  }
  // The last case leaves 40 pixels per unit, so 2 units are 80 wide. The green left half remains
  // from the edited SVG, since the cases share one folder.
  EXPECT_EQ(looks()[0], 80.0f);
  EXPECT_EQ(looks()[8], float(0x00ff00));
}

TEST_F(AtlasCacheTest, PicturesThatFailedAreNotCached) {
  std::ofstream(dir / "broken.svg") << "<svg";
  LogCapture log;
  reload();
  reload();
  // One failed picture is enough to keep the second load from being served by the cache, so the
  // good pictures are drawn again too.
  EXPECT_FALSE(atlas.loadedFromCache());
  // Drawn, and reported, at each load.
  EXPECT_EQ(log.count("broken.svg"), 2);
  EXPECT_EQ(atlas.sprite("broken"), &atlas.placeholder());
}

TEST(RgbImageScaled, AveragesThePixelsEachNewPixelCovers) {
  // Two columns, black and white: halved, they blend; the same size keeps them.
  RgbImage image{2, 1, {0, 0, 0, 255, 255, 255}};
  RgbImage half = scaled(image, 1, 1);
  ASSERT_EQ(half.width, 1);
  // The mean of 0 and 255 is 127.5, which rounds up.
  EXPECT_EQ(half.at(0, 0)[0], 128);
  EXPECT_EQ(scaled(image, 2, 1).bytes, image.bytes);
  EXPECT_TRUE(scaled(RgbImage{}, 4, 4).empty());
}

}  // namespace
}  // namespace ink
