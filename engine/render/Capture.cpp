#include "engine/app/SdlLibrary.h"
#include "engine/render/Capture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <algorithm>
#include <cmath>

#include "engine/app/Log.h"
#include "engine/app/SharedLibrary.h"

namespace ink {
namespace {

// SDL_image reports no error when the file's last buffered bytes fail to reach the disk, so the PNG
// is encoded into memory and written by us, where every failing step is seen.
SDL_RWops* memorySink(std::string& bytes) {
  SDL_RWops* rw = sdl().SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &bytes;
  rw->size = [](SDL_RWops* c) -> Sint64 { return Sint64(static_cast<std::string*>(c->hidden.unknown.data1)->size()); };
  rw->seek = [](SDL_RWops* c, Sint64, int) -> Sint64 {
    return Sint64(static_cast<std::string*>(c->hidden.unknown.data1)->size());
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* c, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(c->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
  };
  rw->close = [](SDL_RWops* c) -> int {
    sdl().SDL_FreeRW(c);
    return 0;
  };
  return rw;
}

// Writes beside the target and renames over it: a failed write leaves no empty or partial picture.
bool writeWhole(const std::filesystem::path& file, const std::string& bytes, std::string& why) {
  std::filesystem::path temp = file;
  temp += ".tmp" + std::to_string(::getpid());
  std::FILE* out = std::fopen(temp.c_str(), "wb");
  if (!out) {
    why = std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0 &&
            ::fsync(::fileno(out)) == 0;
  if (!ok) why = std::strerror(errno);
  if (std::fclose(out) != 0 && ok) {
    ok = false;
    why = std::strerror(errno);
  }
  std::error_code ec;
  if (ok) {
    std::filesystem::rename(temp, file, ec);
    if (ec) {
      ok = false;
      why = ec.message();
    }
  }
  if (!ok) std::filesystem::remove(temp, ec);
  return ok;
}

}  // namespace

RgbImage scaled(const RgbImage& image, int width, int height) {
  RgbImage out;
  if (image.empty() || width <= 0 || height <= 0) return out;
  out.width = width;
  out.height = height;
  out.bytes.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  const double sx = double(image.width) / width, sy = double(image.height) / height;
  for (int y = 0; y < height; ++y) {
    const int y0 = int(std::floor(y * sy)), y1 = std::max(y0 + 1, int(std::ceil((y + 1) * sy - 1e-9)));
    for (int x = 0; x < width; ++x) {
      const int x0 = int(std::floor(x * sx)), x1 = std::max(x0 + 1, int(std::ceil((x + 1) * sx - 1e-9)));
      unsigned sum[3] = {0, 0, 0};
      unsigned n = 0;
      for (int v = y0; v < std::min(y1, image.height); ++v) {
        for (int u = x0; u < std::min(x1, image.width); ++u) {
          auto p = image.at(u, v);
          for (int c = 0; c < 3; ++c) sum[c] += p[c];
          ++n;
        }
      }
      uint8_t* dst = &out.bytes[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
      for (int c = 0; c < 3; ++c) dst[c] = static_cast<uint8_t>((sum[c] + n / 2) / std::max(n, 1u));
    }
  }
  return out;
}

namespace {

// SDL_image (and its TIFF, WebP and JPEG libraries) is opened at the first PNG written, so programs that
// write none do not load it at start.
decltype(&::IMG_SavePNG_RW) savePngRw() {
  static const auto fn = [] {
    decltype(&::IMG_SavePNG_RW) f = nullptr;
    SharedLibrary lib("libSDL2_image-2.0.so.0", "no PNG can be written");
    if (lib.loaded()) lib.bind(f, "IMG_SavePNG_RW");
    return f;
  }();
  return fn;
}

}  // namespace

bool savePng(const RgbImage& image, const std::filesystem::path& file) {
  if (image.empty() || image.bytes.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3) {
    Log::error("RENDER", file.string() + ": nothing was captured; no PNG written");
    return false;
  }
  if (!sdl().ok) {
    Log::error("RENDER", file.string() + ": SDL is missing; no PNG written");
    return false;
  }
  // SDL only reads the pixels while saving, so the surface may borrow them.
  SDL_Surface* surface = sdl().SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.bytes.data()), image.width,
                                                            image.height, 24, image.width * 3, SDL_PIXELFORMAT_RGB24);
  if (!surface) {
    Log::error("RENDER", file.string() + ": cannot wrap the picture (" + sdl().SDL_GetError() + "); no PNG written");
    return false;
  }
  // A missing folder is the caller's mistake (a mistyped path): say so rather than create it.
  std::error_code ec;
  if (file.has_parent_path() && !std::filesystem::is_directory(file.parent_path(), ec)) {
    Log::error("RENDER", file.string() + ": the folder " + file.parent_path().string() + " does not exist; no PNG written");
    sdl().SDL_FreeSurface(surface);
    return false;
  }
  const auto encodePng = savePngRw();
  if (!encodePng) {
    Log::error("RENDER", file.string() + ": cannot encode the PNG (SDL_image is missing)");
    sdl().SDL_FreeSurface(surface);
    return false;
  }
  std::string png;
  SDL_RWops* sink = memorySink(png);
  const bool encoded = sink && encodePng(surface, sink, 1) == 0 && !png.empty();
  sdl().SDL_FreeSurface(surface);
  if (!encoded) {
    Log::error("RENDER", file.string() + ": cannot encode the PNG (" + sdl().SDL_GetError() + ")");
    return false;
  }
  std::string why;
  if (!writeWhole(file, png, why)) {
    Log::error("RENDER", file.string() + ": cannot write the PNG (" + why + "); check the folder and free space");
    return false;
  }
  return true;
}

}  // namespace ink
