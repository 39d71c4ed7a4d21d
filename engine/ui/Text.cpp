/*
 * Draws UI text by rasterising a string with SDL_ttf on the CPU, uploading the pixels as a texture
 * and drawing that as a quad. A draw builds a request from the element's fields and rasterises
 * again only if the request, the renderer or the texture epoch differs from the last time. Fonts
 * come from one process-wide library that picks a font file on first use and caches an opened font
 * per size and outline. A dying text has no renderer at hand, so it queues its texture, and that
 * renderer's next drawing pass frees it. Call forgetRenderer before a renderer goes, so that no
 * handle outlives it.
 */
#include "engine/app/SdlLibrary.h"
#include "engine/ui/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <utility>

#include "engine/app/Log.h"
#include "engine/app/SharedLibrary.h"
#include "engine/core/Object.h"

namespace ink {
namespace {

// SDL_ttf, opened at the first text drawn: tools that draw nothing never load it.
struct TtfApi {
  decltype(&::TTF_Init) init = nullptr;
  decltype(&::TTF_WasInit) wasInit = nullptr;
  decltype(&::TTF_OpenFontIndex) openFontIndex = nullptr;
  decltype(&::TTF_CloseFont) closeFont = nullptr;
  decltype(&::TTF_SetFontOutline) setFontOutline = nullptr;
  decltype(&::TTF_SetFontWrappedAlign) setFontWrappedAlign = nullptr;
  decltype(&::TTF_RenderUTF8_Blended_Wrapped) renderWrapped = nullptr;
  decltype(&::TTF_GlyphIsProvided32) glyphIsProvided = nullptr;
  // Set only when the library loaded and each symbol bound; the pointers may be null otherwise, so
  // check this before calling through them.
  bool ok = false;
};

const TtfApi& ttf() {
  // The static initialiser runs once, so a failed load is remembered and not tried again.
  static const TtfApi api = [] {
    TtfApi a;
    SharedLibrary lib("libSDL2_ttf-2.0.so.0", "texts are not drawn");
    a.ok = lib.loaded() && lib.bind(a.init, "TTF_Init") && lib.bind(a.wasInit, "TTF_WasInit") &&
           lib.bind(a.openFontIndex, "TTF_OpenFontIndex") && lib.bind(a.closeFont, "TTF_CloseFont") &&
           lib.bind(a.setFontOutline, "TTF_SetFontOutline") &&
           lib.bind(a.setFontWrappedAlign, "TTF_SetFontWrappedAlign") &&
           lib.bind(a.renderWrapped, "TTF_RenderUTF8_Blended_Wrapped") &&
           lib.bind(a.glyphIsProvided, "TTF_GlyphIsProvided32");
    return a;
  }();
  return api;
}

struct FontFace {
  std::string path;
  int index = 0;
};

// Tests a face by really opening it, at an arbitrary size, and closes it again because
// FontLibrary::font keeps its own handles per size. SDL_ttf must be bound and started before this
// is called, which resolve() sees to.
bool opens(const FontFace& face) {
  TTF_Font* font = ttf().openFontIndex(face.path.c_str(), 16, face.index);
  if (!font) return false;
  ttf().closeFont(font);
  return true;
}

// fontconfig, opened at the first font looked up there: the first choice is opened at its path, and
// tools that draw no text never load it (nor expat).
struct FcApi {
  decltype(&::FcNameParse) nameParse = nullptr;
  decltype(&::FcConfigSubstitute) configSubstitute = nullptr;
  decltype(&::FcDefaultSubstitute) defaultSubstitute = nullptr;
  decltype(&::FcFontMatch) fontMatch = nullptr;
  decltype(&::FcPatternDestroy) patternDestroy = nullptr;
  decltype(&::FcPatternGetString) patternGetString = nullptr;
  decltype(&::FcPatternGetInteger) patternGetInteger = nullptr;
  decltype(&::FcPatternGetCharSet) patternGetCharSet = nullptr;
  decltype(&::FcCharSetHasChar) charSetHasChar = nullptr;
  bool ok = false;
};

const FcApi& fc() {
  static const FcApi api = [] {
    FcApi a;
    SharedLibrary lib("libfontconfig.so.1", "only the first font at its Debian path is tried");
    a.ok = lib.loaded() && lib.bind(a.nameParse, "FcNameParse") && lib.bind(a.configSubstitute, "FcConfigSubstitute") &&
           lib.bind(a.defaultSubstitute, "FcDefaultSubstitute") && lib.bind(a.fontMatch, "FcFontMatch") &&
           lib.bind(a.patternDestroy, "FcPatternDestroy") && lib.bind(a.patternGetString, "FcPatternGetString") &&
           lib.bind(a.patternGetInteger, "FcPatternGetInteger") &&
           lib.bind(a.patternGetCharSet, "FcPatternGetCharSet") && lib.bind(a.charSetHasChar, "FcCharSetHasChar");
    return a;
  }();
  return api;
}

// The best fontconfig match for `pattern`; with `needChinese`, only when it covers 关 and 卡.
std::optional<FontFace> matchFont(const char* pattern, bool needChinese) {
  const FcApi& f = fc();
  if (!f.ok) return std::nullopt;
  FcPattern* query = f.nameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (!query) return std::nullopt;
  // fontconfig requires both substitutions before a match: first the configured rules and aliases,
  // then defaults for whatever the pattern still leaves open. The null config means the current
  // one.
  f.configSubstitute(nullptr, query, FcMatchPattern);
  f.defaultSubstitute(query);
  FcResult result = FcResultNoMatch;
  FcPattern* match = f.fontMatch(nullptr, query, &result);
  // The match is a pattern of its own, so the query can go before the null check, and no return
  // path has to free it later.
  f.patternDestroy(query);
  if (!match) return std::nullopt;
  std::optional<FontFace> face;
  FcChar8* file = nullptr;
  int index = 0;
  FcCharSet* chars = nullptr;
  if (f.patternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    // The result is not checked: a match without an index leaves 0, the first face of the file.
    f.patternGetInteger(match, FC_INDEX, 0, &index);
    bool chinese = f.patternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch &&
                   f.charSetHasChar(chars, 0x5173) && f.charSetHasChar(chars, 0x5361);
    // The file name belongs to the match, so it is copied into the FontFace string before the
    // match is destroyed below.
    if (!needChinese || chinese) face = FontFace{reinterpret_cast<const char*>(file), index};
  }
  f.patternDestroy(match);
  return face;
}

// Chooses the font file lazily and owns every TTF_Font opened from it. Changing the override
// closes them all, so do not keep a pointer from font() across setOverride.
class FontLibrary {
 public:
  ~FontLibrary() { closeAll(); }

  void setOverride(std::string path, int index) {
    closeAll();
    override_ = {std::move(path), index};
    resolved_ = false;
  }

  const FontFace& face() {
    if (!resolved_) resolve();
    return face_;
  }

  // The font at `pixelSize` with an outline of `outline` pixels, opened once; nullptr without a font.
  TTF_Font* font(int pixelSize, int outline) {
    // Calling face() first also runs the search, which starts SDL_ttf; a non-empty path therefore
    // means that the calls below may be made.
    if (face().path.empty()) return nullptr;
    auto key = std::make_pair(pixelSize, outline);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    TTF_Font* font = ttf().openFontIndex(face_.path.c_str(), pixelSize, face_.index);
    if (!font) {
      Log::error("UI", "font \"" + face_.path + "\" stopped opening: " + sdl().SDL_GetError());
    } else if (outline > 0) {
      ttf().setFontOutline(font, outline);
    }
    // A failed open is stored as nullptr too, so the error is logged once per size and outline and
    // not at each draw. closeAll skips these entries.
    open_[key] = font;
    return font;
  }

 private:
  void closeAll() {
    for (auto& [key, font] : open_) {
      if (font) ttf().closeFont(font);
    }
    open_.clear();
  }

  void resolve() {
    // Set before the search, so that a search that finds nothing is not repeated at each draw.
    // Only setOverride clears it.
    resolved_ = true;
    face_ = {};
    if (!ttf().ok || !sdl().ok) return;
    // The search can run again after setOverride, so SDL_ttf is started only if it is not running
    // yet.
    if (!ttf().wasInit() && ttf().init() != 0) {
      Log::error("UI", std::string("SDL_ttf does not start: ") + sdl().SDL_GetError() + "; texts are not drawn");
      return;
    }
    // The sources are tried from the most explicit to the most general: the override,
    // INKWALL_FONT, the fixed WenQuanYi path, fontconfig with Chinese coverage, then sans-serif
    // without it. The first that opens wins, and an explicit choice that fails is logged before
    // the search goes on.
    if (!override_.path.empty()) {
      if (opens(override_)) return use(override_, "Text::setFontPath");
      Log::warning("UI",
                   "font \"" + override_.path + "\" (Text::setFontPath) cannot be opened; searching the system fonts");
    }
    if (const char* env = std::getenv("INKWALL_FONT"); env && *env) {
      FontFace face{env, 0};
      if (opens(face)) return use(face, "INKWALL_FONT");
      Log::warning("UI",
                   std::string("font \"") + env + "\" (INKWALL_FONT) cannot be opened; searching the system fonts");
    }
    // The first choice where Debian installs it: asking fontconfig first costs a start its whole set-up.
    if (FontFace wqy{"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0}; opens(wqy)) return use(wqy, "fixed path");
    // fontconfig answers with its closest font even when the named family is not installed, so a
    // result alone proves nothing. matchFont checks the characters, and opens() checks that
    // SDL_ttf can read the file.
    for (const char* pattern :
         {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Source Han Sans SC", "WenQuanYi Zen Hei", ":lang=zh-cn"}) {
      if (auto face = matchFont(pattern, true); face && opens(*face)) return use(*face, "fontconfig");
    }
    if (auto face = matchFont("sans-serif", false); face && opens(*face)) {
      Log::warning("UI",
                   "no font with Simplified Chinese found; Chinese texts show as boxes (install "
                   "fonts-wqy-microhei or set INKWALL_FONT)");
      return use(*face, "fontconfig");
    }
    Log::error("UI", "no font found; texts are not drawn (install fonts-wqy-microhei or set INKWALL_FONT)");
  }

  void use(const FontFace& face, const char* from) {
    face_ = face;
    Log::info("UI", "text font " + face.path + " face " + std::to_string(face.index) + " (" + from + ")");
  }

  FontFace override_;
  FontFace face_;
  bool resolved_ = false;
  // Keyed by pixel size and outline. The outline is a setting of the TTF_Font itself, so letters
  // and outline use separate handles instead of switching one back and forth.
  std::map<std::pair<int, int>, TTF_Font*> open_;
};

FontLibrary& fonts() {
  static FontLibrary library;
  return library;
}

// The owner is only compared by address, never dereferenced.
struct PendingTexture {
  const Renderer* owner;
  TextureRef texture;
};

// Textures of destroyed texts, freed at the next draw with their renderer.
std::vector<PendingTexture>& pendingTextures() {
  static std::vector<PendingTexture> pending;
  return pending;
}

// Bumped by forgetRenderer, so texts drop textures that died with a renderer.
int gTextureEpoch = 0;

// Coverage (0..1) of each pixel of a white SDL_ttf rendering, or nothing when it fails.
struct Coverage {
  int width = 0, height = 0;
  std::vector<float> alpha;
};

// Draws the text in opaque white and keeps just the alpha, so the caller can colour letters and
// outline separately. The result is empty when the font is null or SDL fails.
Coverage render(TTF_Font* font, const TextRequest& request) {
  Coverage out;
  if (!font) return out;
  const int align = request.align == HAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                    : request.align == HAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                     : TTF_WRAPPED_ALIGN_CENTER;
  ttf().setFontWrappedAlign(font, align);
  // The wrap width is unsigned in SDL_ttf, so a negative value is raised to 0, which breaks lines
  // only at newlines, instead of turning into a huge width.
  SDL_Surface* raw = ttf().renderWrapped(font, request.text.c_str(), SDL_Color{255, 255, 255, 255},
                                         std::max(0, request.wrapWidth));
  if (!raw) {
    Log::warning("UI", "text \"" + request.text + "\" cannot be rendered: " + sdl().SDL_GetError());
    return out;
  }
  SDL_Surface* s = sdl().SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  sdl().SDL_FreeSurface(raw);
  if (!s) return out;
  out.width = s->w;
  out.height = s->h;
  out.alpha.resize(size_t(s->w) * size_t(s->h));
  sdl().SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond width * 4.
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    // ARGB8888 keeps alpha in the top byte: 0x80FFFFFF gives 128 / 255, about 0.5.
    for (int x = 0; x < s->w; ++x) out.alpha[size_t(y) * size_t(s->w) + size_t(x)] = float(row[x] >> 24) / 255.0f;
  }
  sdl().SDL_UnlockSurface(s);
  sdl().SDL_FreeSurface(s);
  return out;
}

// Clamps each channel and rounds it to a byte, red highest: (1, 0.5, 0, 1) becomes 0xFF8000FF, as
// 127.5 rounds up to 128.
uint32_t pack(float r, float g, float b, float a) {
  auto byte = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return byte(r) << 24 | byte(g) << 16 | byte(b) << 8 | byte(a);
}

}  // namespace

Text::Text() { raycastTarget = false; }

Text::~Text() {
  // A texture from an older epoch is not queued, because its handle may belong to a renderer that
  // is gone.
  if (texture_.valid() && textureEpoch_ == gTextureEpoch) pendingTextures().push_back({textureOwner_, texture_});
}

// Renders the letters and, if asked, a second outlined version, then blends both into one bitmap.
// If the letters fail the result is empty; if only the outline fails, the letters are still
// returned.
TextBitmap Text::rasterize(const TextRequest& request) {
  TextBitmap out;
  if (request.text.empty() || request.pixelSize <= 0) return out;
  Coverage body = render(fonts().font(request.pixelSize, 0), request);
  if (body.alpha.empty()) return out;
  Coverage edge;
  if (request.outlinePixels > 0) {
    // Outlined glyphs are wider by the outline on both sides: wrap them at a width widened to match,
    // so the outline breaks its lines at the same words as the letters.
    TextRequest widened = request;
    // A width of 0 means no wrapping and must stay 0. Otherwise a width of 200 with a 3 pixel
    // outline becomes 206.
    if (widened.wrapWidth > 0) widened.wrapWidth += 2 * request.outlinePixels;
    edge = render(fonts().font(request.pixelSize, request.outlinePixels), widened);
  }
  // The outlined rendering is larger by the outline on every side; the body sits inside it.
  const int inset = edge.alpha.empty() ? 0 : request.outlinePixels;
  // With a 2 pixel outline, a body of 100x30 needs at least 104x34, and its first pixel lands at
  // (2, 2). Taking the maximum keeps both renderings whole when their sizes do not match exactly.
  out.width = std::max(body.width + 2 * inset, edge.width);
  out.height = std::max(body.height + 2 * inset, edge.height);
  out.pixels.assign(size_t(out.width) * size_t(out.height), 0);
  const Color fill = request.color, line = request.outlineColor;
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      int bx = x - inset, by = y - inset;
      float fa = bx >= 0 && by >= 0 && bx < body.width && by < body.height
                     ? body.alpha[size_t(by) * size_t(body.width) + size_t(bx)] * fill.a
                     : 0;
      float ea =
          x < edge.width && y < edge.height ? edge.alpha[size_t(y) * size_t(edge.width) + size_t(x)] * line.a : 0;
      // Text over its outline, in straight alpha.
      float a = fa + ea * (1 - fa);
      // Uncovered pixels stay 0, and the divisions by a below never see zero.
      if (a <= 0) continue;
      // Dividing by the combined alpha undoes the premultiplication. With fa and ea both 0.5, a is
      // 0.75, so the fill weighs 0.5 / 0.75 = 2/3 and the outline 0.25 / 0.75 = 1/3.
      float r = (fill.r * fa + line.r * ea * (1 - fa)) / a;
      float g = (fill.g * fa + line.g * ea * (1 - fa)) / a;
      float b = (fill.b * fa + line.b * ea * (1 - fa)) / a;
      out.pixels[size_t(y) * size_t(out.width) + size_t(x)] = pack(r, g, b, a);
    }
  }
  return out;
}

void Text::setFontPath(std::string path, int faceIndex) { fonts().setOverride(std::move(path), faceIndex); }

std::string Text::fontPath() { return fonts().face().path; }

bool Text::fontHasGlyph(char32_t codepoint) {
  // Which glyphs a font has does not depend on the size, so any size will do here.
  TTF_Font* font = fonts().font(16, 0);
  return font && ttf().glyphIsProvided(font, Uint32(codepoint));
}

void Text::releaseTextures(Renderer& renderer) {
  auto& pending = pendingTextures();
  // The predicate destroys a texture in the same step that removes its entry, so none is freed
  // twice. Entries of other renderers wait for their own pass.
  std::erase_if(pending, [&](const PendingTexture& p) {
    if (p.owner != &renderer) return false;
    renderer.destroyTexture(p.texture);
    return true;
  });
}

void Text::forgetRenderer(const Renderer& renderer) {
  std::erase_if(pendingTextures(), [&](const PendingTexture& p) { return p.owner == &renderer; });
  // Texts that are still alive hold handles this function cannot reach. The new epoch makes draw()
  // and the destructor treat those handles as stale.
  ++gTextureEpoch;
}

void Text::draw(const UiDrawContext& context) {
  const float ppu = context.pixelsPerUnit;
  const Rect r = rect();
  // Sizes are turned from canvas units into screen pixels, so the glyphs are not rescaled: a font
  // size of 32 at 1.5 pixels per unit is rasterised at 48. An enabled outline or wrap is at least
  // 1 pixel, because 0 would switch it off. The colour goes in with alpha 1, which keeps fades out
  // of the comparison below.
  TextRequest request{text,
                      std::max(1, int(std::lround(fontSize * ppu))),
                      {color.r, color.g, color.b, 1},
                      outline ? std::max(1, int(std::lround(outlineWidth * ppu))) : 0,
                      outlineColor,
                      wrap ? std::max(1, int(r.width * ppu)) : 0,
                      hAlign};
  // Opacity is applied when drawing, so fades reuse the texture.
  bool current = textureOwner_ == &context.renderer && textureEpoch_ == gTextureEpoch && request == drawn_;
  if (!current) {
    // The old texture is destroyed only through the renderer that made it and within the same
    // epoch; otherwise the handle is just dropped.
    if (texture_.valid() && textureOwner_ == &context.renderer && textureEpoch_ == gTextureEpoch) {
      context.renderer.destroyTexture(texture_);
    }
    texture_ = {};
    TextBitmap bitmap = rasterize(request);
    if (!bitmap.empty()) {
      texture_ = context.renderer.createTexture(bitmap.width, bitmap.height, bitmap.pixels.data());
      texture_.width = bitmap.width;
      texture_.height = bitmap.height;
    }
    // Recorded even when the bitmap came out empty, so a text that cannot be drawn is not
    // rasterised again each frame.
    drawn_ = std::move(request);
    textureOwner_ = &context.renderer;
    textureEpoch_ = gTextureEpoch;
  }
  if (!texture_.valid()) return;
  // Back to canvas units: a bitmap 300 pixels wide at 1.5 pixels per unit covers 200 units.
  const Vec2 size = Vec2{float(texture_.width), float(texture_.height)} / ppu;
  float x = hAlign == HAlign::Left    ? r.x
            : hAlign == HAlign::Right ? r.x + r.width - size.x
                                      : r.center().x - size.x * 0.5f;
  // Canvas y points up, so Top puts the quad's upper edge at r.y + r.height.
  float y = vAlign == VAlign::Bottom ? r.y
            : vAlign == VAlign::Top  ? r.y + r.height - size.y
                                     : r.center().y - size.y * 0.5f;
  const Color tint{1, 1, 1, color.a};
  UiMesh quad;
  // The first bitmap row is the top of the text, so the lower corners take v = 1 and the upper
  // ones v = 0.
  quad.vertices = {{{x, y}, tint, {0, 1}},
                   {{x, y + size.y}, tint, {0, 0}},
                   {{x + size.x, y + size.y}, tint, {1, 0}},
                   {{x + size.x, y}, tint, {1, 1}}};
  quad.indices = {0, 1, 2, 0, 2, 3};
  drawUiMesh(context, texture_, std::move(quad));
}

}  // namespace ink
