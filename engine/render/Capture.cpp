#include "engine/render/Capture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/app/Log.h"

namespace ink {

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
