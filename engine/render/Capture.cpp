#include "engine/render/Capture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/app/Log.h"

namespace ink {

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

bool savePng(const RgbImage& image, const std::filesystem::path& file) {
  if (image.empty() || image.bytes.size() < static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3) {
    Log::error("RENDER", file.string() + ": nothing was captured; no PNG written");
    return false;
  }
  // SDL only reads the pixels while saving, so the surface may borrow them.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.bytes.data()), image.width,
                                                            image.height, 24, image.width * 3, SDL_PIXELFORMAT_RGB24);
  if (!surface) {
    Log::error("RENDER", file.string() + ": cannot wrap the picture (" + SDL_GetError() + "); no PNG written");
    return false;
  }
  // A missing folder is the caller's mistake (a mistyped path): say so rather than create it.
  std::error_code ec;
  if (file.has_parent_path() && !std::filesystem::is_directory(file.parent_path(), ec)) {
    Log::error("RENDER", file.string() + ": the folder " + file.parent_path().string() + " does not exist; no PNG written");
    SDL_FreeSurface(surface);
    return false;
  }
  bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
  if (!ok) Log::error("RENDER", file.string() + ": cannot write the PNG (" + IMG_GetError() + "); check the folder");
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace ink
