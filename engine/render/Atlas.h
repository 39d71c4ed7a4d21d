#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Renderer.h"

namespace ink {

/// How large pictures are rasterised: screen pixels per unit of each kind of picture.
struct AtlasScale {
  /// For pictures given "units" in atlas.json (world pictures).
  float worldPixelsPerUnit = 100;
  /// For the others, whose natural size is the SVG's own size in design units (UI pictures).
  float designPixelsPerUnit = 1;
  /// Extra resolution on both; 1 rasterises at exactly the screen's size.
  float quality = 1;
};

/// A yes or no about a picture, by name.
using PictureFilter = std::function<bool(std::string_view name)>;

/// Where an atlas takes its pictures from.
struct AtlasSources {
  /// Folders in order; a name found in an earlier folder hides later ones.
  std::vector<std::filesystem::path> folders;
  /// Which pictures to take; every picture when empty.
  PictureFilter accept;
  /// Which of them wait until they are first looked up (each then gets a texture of its own), so a
  /// start-up does not pay for pictures a session may never show; none when empty. They ignore
  /// atlas.json.
  PictureFilter deferred;
  /// Where the rasterised pictures are kept between starts (`atlas.cache`), keyed by the files'
  /// contents and the scale; none when empty. A cache that does not match is drawn again.
  std::filesystem::path cacheFolder;
};

/// The pictures of folders of SVG (and PNG) files, rasterised at start-up (librsvg + cairo) and packed
/// into a few large textures. A picture's name is its path below its folder without the extension
/// ("dog_skin1", "cover_0_1"); a PNG's natural size is its size in pixels, in design units. The optional `atlas.json` of the folder maps names to
/// `{"units": [w, h], "border": [left, right, top, bottom]}`: "units" makes it a world picture
/// covering w x h world units; "border" (in the SVG's own pixels) stays unscaled when drawn sliced.
/// Unreadable files and unknown names draw as a magenta placeholder, logged once per name.
class Atlas {
 public:
  static constexpr int kMaxPageSize = 2048;

  Atlas() = default;
  Atlas(const Atlas&) = delete;
  Atlas& operator=(const Atlas&) = delete;

  /// Rasterises every SVG below `folder`, replacing what was loaded before; frames already handed
  /// out stay valid and show the new pictures. Returns the number of pictures loaded.
  int load(Renderer& renderer, const std::filesystem::path& folder, const AtlasScale& scale,
           int maxPageSize = kMaxPageSize) {
    return load(renderer, AtlasSources{{folder}, {}, {}}, scale, maxPageSize);
  }
  /// As above from several sources. Returns the number of pictures rasterised now.
  /// @warning The renderer must outlive the atlas's loaded state (deferred pictures use it later).
  int load(Renderer& renderer, const AtlasSources& sources, const AtlasScale& scale, int maxPageSize = kMaxPageSize);
  /// Releases the textures; every frame then shows nothing until the next load.
  void unload(Renderer& renderer);

  /// The picture by name, or nullptr when there is none; a deferred picture is rasterised now.
  [[nodiscard]] const SpriteFrame* find(std::string_view name) const;
  /// The picture by name; an unknown name logs once and gets the placeholder; nullptr for "".
  [[nodiscard]] const SpriteFrame* sprite(std::string_view name) const;
  [[nodiscard]] const SpriteFrame& placeholder() const { return placeholder_; }

  [[nodiscard]] int spriteCount() const { return static_cast<int>(frames_.size()); }
  [[nodiscard]] int pageCount() const { return static_cast<int>(pages_.size()); }
  [[nodiscard]] const std::vector<TextureRef>& pages() const { return pages_; }
  [[nodiscard]] const AtlasScale& scale() const { return scale_; }
  /// The first folder of the last load.
  [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }
  /// Wall time of the last load, in seconds.
  [[nodiscard]] double loadSeconds() const { return loadSeconds_; }
  /// Whether the last load took its pictures from the cache instead of drawing them.
  [[nodiscard]] bool loadedFromCache() const { return fromCache_; }

 private:
  std::filesystem::path folder_;
  AtlasScale scale_;
  // A map keeps frame addresses stable across loads, so renderers may keep pointers. Mutable: a
  // lookup of a deferred picture adds its frame.
  mutable std::map<std::string, SpriteFrame, std::less<>> frames_;
  SpriteFrame placeholder_;
  std::vector<TextureRef> pages_;
  mutable std::set<std::string, std::less<>> reportedMissing_;
  // Deferred pictures not looked up yet, and the textures of those that were.
  Renderer* renderer_ = nullptr;
  mutable std::map<std::string, std::filesystem::path, std::less<>> deferred_;
  mutable std::vector<TextureRef> ownTextures_;
  const SpriteFrame* rasterizeDeferred(std::string_view name) const;
  double loadSeconds_ = 0;
  bool fromCache_ = false;
};

}  // namespace ink
